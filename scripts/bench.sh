#!/usr/bin/env bash
# The Wine test bench: one virtual display, one PulseAudio server with two null sinks ("kin": what the
# program records, "kout": what the program plays), one Wine prefix created once and reused, and one
# wineserver kept alive for the whole test run.
#
#   bench.sh start DIR          start everything (idempotent), write DIR/env
#   bench.sh run DIR PROG ARGS  run a Windows program under wine64 on the bench (bounded in time); with
#                               KW_BENCH_REALTIME=1 at real-time priority, as programs that stream audio
#   bench.sh stop DIR           stop the servers the bench started
#
# Real time: Wine's wave output reaches the sound server through the wineserver and two threads of the
# program that must wake every 10 ms. At normal priority, beside a build or an emulated PC on two cores,
# they wake late and the null sink plays silence meanwhile (measured: a program that only plays a tone,
# 8 buffers queued, lost 5 to 25 % of it in runs of 5 to 150 ms). The sound server, the wineserver and
# the programs that stream therefore run at real-time priority when this machine allows it (then: no
# run of silence after the stream's start); the env file's KW_REALTIME is the prefix that does it.
set -u
cmd=${1:?usage: bench.sh start|run|stop DIR ...}; dir=${2:?bench directory}; shift 2
mkdir -p "$dir"; dir=$(cd "$dir" && pwd)
envfile=$dir/env

base_env() {
  export WINEPREFIX=$dir/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
         XDG_RUNTIME_DIR=$dir/xdg HOME=$dir/home PULSE_RUNTIME_PATH=$dir/xdg/pulse
  mkdir -p "$XDG_RUNTIME_DIR" "$HOME"; chmod 700 "$XDG_RUNTIME_DIR"
}

alive() { [ -f "$1" ] && kill -0 "$(cat "$1")" 2>/dev/null; }

# The real-time prefix: first-in-first-out scheduling at a middle priority (the kernel keeps 5 % of each
# second for everything else), or nothing where the right to it is missing.
RT_PRIORITY=20
realtime_prefix() { chrt -f $RT_PRIORITY true 2>/dev/null && echo "chrt -f $RT_PRIORITY"; }

start() {
  base_env
  local t0=$(date +%s%N)
  # Display: the caller's when it has one that answers, otherwise our own Xvfb.
  if [ -n "${DISPLAY:-}" ] && [ ! -f "$dir/xvfb.pid" ] && xdpyinfo >/dev/null 2>&1; then
    echo "bench: using the display $DISPLAY"
  else
    if ! alive "$dir/xvfb.pid"; then
      rm -f "$dir/xvfb.pid" "$dir/display"
      exec 3>"$dir/display"
      setsid Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp </dev/null >"$dir/xvfb.log" 2>&1 &
      echo $! > "$dir/xvfb.pid"; exec 3>&-
      for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.1; done
      [ -s "$dir/display" ] || { echo "bench: Xvfb did not start"; cat "$dir/xvfb.log"; return 1; }
    fi
    export DISPLAY=:$(head -1 "$dir/display")
  fi
  local rt; rt=$(realtime_prefix) || echo "bench: no real-time priority here: audio may drop out under load"
  # Sound server with the two null sinks, at the rate every test plays and records (no resampling between
  # what a program plays and what is recorded).
  if ! alive "$dir/pulse.pid"; then
    setsid pulseaudio --daemonize=no --exit-idle-time=-1 -n --use-pid-file=no \
      --load=module-native-protocol-unix \
      --load="module-null-sink sink_name=kin rate=48000" --load="module-null-sink sink_name=kout rate=48000" \
      </dev/null >"$dir/pulse.log" 2>&1 &
    echo $! > "$dir/pulse.pid"
    for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
    pactl info >/dev/null 2>&1 || { echo "bench: PulseAudio did not start"; cat "$dir/pulse.log"; return 1; }
    pactl set-default-source kin.monitor; pactl set-default-sink kout
    # All its threads: it lowers its main thread, which serves the clients' streams, to a nice level.
    [ -z "$rt" ] || chrt -a -f -p $RT_PRIORITY "$(cat "$dir/pulse.pid")" >/dev/null
  fi
  # Wine prefix, created once; one wineserver for the whole run.
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "bench: creating the Wine prefix"
    # Within the bench's limit a program where that is longer: in the emulated PC on a busy machine the
    # first wineboot took more than 120 s.
    local limit=${KW_BENCH_TIMEOUT:-120}; [ "$limit" -ge 120 ] || limit=120
    timeout "$limit" wineboot -i >"$dir/wineboot.log" 2>&1 || { echo "bench: wineboot failed"; tail "$dir/wineboot.log"; return 1; }
    timeout 30 wineserver -w 2>/dev/null
  fi
  setsid $rt wineserver -p </dev/null >/dev/null 2>&1
  { echo "export KW_REALTIME='$rt'"
    echo "export WINEPREFIX='$WINEPREFIX' WINEDEBUG=-all WINEDLLOVERRIDES='$WINEDLLOVERRIDES'"
    echo "export XDG_RUNTIME_DIR='$XDG_RUNTIME_DIR' HOME='$HOME' PULSE_RUNTIME_PATH='$PULSE_RUNTIME_PATH'"
    echo "export DISPLAY='$DISPLAY'"; } > "$envfile"
  echo "bench: ready in $(( ($(date +%s%N) - t0) / 1000000 )) ms (display $DISPLAY)"
}

run() {
  [ -f "$envfile" ] || { echo "bench: not started (run bench.sh start $dir)"; return 1; }
  . "$envfile"
  local prog=${1:?program}; shift
  [ -f "$prog" ] || { echo "bench: $prog was not built"; return 1; }
  # Wine starts helper processes (services, the desktop) that outlive the program and would keep the
  # caller's pipe open: the program writes to a file, which is shown when it ends.
  local out; out=$(mktemp "$dir/run.XXXXXX")
  local rt=; [ "${KW_BENCH_REALTIME:-}" = 1 ] && rt=$KW_REALTIME
  (cd "$(dirname "$prog")" && exec $rt timeout -k 5 "${KW_BENCH_TIMEOUT:-110}" wine "$prog" "$@") >"$out" 2>&1 </dev/null
  local rc=$?
  tr -d '\r' <"$out"; rm -f "$out"
  [ $rc = 124 ] && echo "bench: $prog did not finish in time"
  return $rc
}

stop() {
  if [ -f "$envfile" ]; then . "$envfile"; timeout 20 wineserver -k 2>/dev/null; fi
  for p in pulse xvfb; do
    if alive "$dir/$p.pid"; then kill "$(cat "$dir/$p.pid")" 2>/dev/null; fi
    rm -f "$dir/$p.pid"
  done
  rm -f "$envfile"
  echo "bench: stopped"
}

case $cmd in
  start) start ;;
  run) run "$@" ;;
  stop) stop ;;
  *) echo "bench.sh: unknown command $cmd"; exit 2 ;;
esac
