#!/usr/bin/env bash
# kirn on a JACK server of its own without a sound card (jackd -d dummy, 48 kHz, 128 frames), its settings
# in a folder of the test's:
# - tones through it (jacktone, a client of the tests): 100 Hz, the cutoff and twice the cutoff at the
#   levels the plug-ins give (-0.04, -3.07 and -18.14 dB with Frequency 1500), with no gap; the server's
#   xruns while recording are printed (the dummy server on a loaded 2-core machine has some now and then:
#   they do not decide the run yet);
# - two instances side by side under their own names;
# - what it remembers: Frequency and State given once come back in the next run;
# - with its window (on the display display.sh gives the test): the editor as the Linux VST shows it (its
#   screenshot from linux.editor.picture), a screenshot to OUT.png; the window closed ends the program;
# - the server killed under it: it says so and ends (status 1) within seconds.
#   kirn.sh KIRN JACKTONE EDITOR.png OUT.png
set -u
# The server is killed, so it cannot clear its entry in JACK's table of servers in /dev/shm (which holds
# eight): the test runs with a /dev/shm of its own where it can (as root), which goes with it.
if [ -z "${KW_JACK_PRIVATE:-}" ] && [ "$(id -u)" = 0 ]; then
  KW_JACK_PRIVATE=1 exec unshare --mount --propagation private sh -c 'mount -t tmpfs tmpfs /dev/shm && exec "$0" "$@"' "$0" "$@"
fi
kirn=${1:?kirn}; tone=${2:?jacktone}; reference=${3:?the VST editor screenshot}; out=${4:?screenshot}
work=$(mktemp -d)
server=kirn-test-$$
export JACK_DEFAULT_SERVER=$server JACK_NO_AUDIO_RESERVATION=1 XDG_CONFIG_HOME=$work/config
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  kill "$jackd" 2>/dev/null; wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }
startServer() {
  jackd -n "$server" -d dummy -r 48000 -p 128 >"$work/jackd.log" 2>&1 &
  jackd=$!
  for _ in $(seq 50); do jack_lsp >/dev/null 2>&1 && return 0; sleep 0.2; done
  echo "FAIL: jackd did not start"; cat "$work/jackd.log"; exit 1
}
# Starts kirn without its window under the name, with the options given; waits until its ports are there.
start() {
  local name=$1; shift
  "$kirn" --no-gui --name "$name" "$@" >"$work/$name.log" 2>&1 &
  pids+=($!)
  # Joined, and said so (its first line comes just after its ports).
  for _ in $(seq 50); do
    jack_lsp 2>/dev/null | grep -qx "$name:out_left" && grep -q "^kirn: $name at" "$work/$name.log" && return 0
    sleep 0.1
  done
  fail "kirn ($name) did not join the server"; cat "$work/$name.log"
}
# The level of a tone through kirn's left output: prints jacktone's line, checks it against the wanted dB.
level() {
  local name=$1 hz=$2 want=$3
  line=$("$tone" "tone-$name" "$name:in" "$name:out_left" "$hz" 2)
  echo "$name: $line"
  echo "$line" | awk -v w="$want" '{ d = $3 - w; if (d < 0) d = -d; exit !(d <= 0.15 && $5 == 0) }' ||
    fail "$name at $hz Hz: wanted $want dB and no gap"
}

startServer
start one --frequency 1500 --state on
level one 100 -0.04
level one 239.479 -3.07
level one 478.958 -18.14
start two --frequency 1500 --state off
level two 478.958 0.00
level one 478.958 -18.14

# What the first instance remembers, once it ended as asked.
kill -TERM "${pids[1]}"; wait "${pids[1]}" 2>/dev/null
kill -TERM "${pids[0]}"; wait "${pids[0]}" 2>/dev/null
[ -s "$XDG_CONFIG_HOME/kirn/kirn.kirn" ] || fail "no settings were kept"
start three
grep -q "cutoff 239.5 Hz, filter on" "$work/three.log" ||
  { fail "the next run did not start from the kept settings"; cat "$work/three.log"; }

# With its window: the editor, and the window closed (no window manager here: destroyed) ends it.
"$kirn" --name shown >"$work/shown.log" 2>&1 &
shown=$!
pids+=($shown)
for _ in $(seq 50); do w=$(xdotool search --name '^KIRN \(shown\)$' 2>/dev/null | head -1); [ -n "$w" ] && break; sleep 0.1; done
sleep 1
if [ -z "$w" ]; then
  fail "no window of kirn's"; cat "$work/shown.log"
else
  import -window "$w" "$out"
  n=$(compare -metric AE "$out" "$reference" null: 2>&1 | cut -d' ' -f1)
  echo "kirn's window: $n pixels differ from the Linux VST editor's"
  [ "$n" = 0 ] || fail "kirn's window does not show the editor"
  xdotool windowclose "$w"
  for _ in $(seq 30); do kill -0 "$shown" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$shown" 2>/dev/null; then fail "closing the window did not end kirn"; else
    wait "$shown"; rc=$?; [ $rc = 0 ] || fail "kirn ended with status $rc after its window closed"; fi
fi

# The server killed under it.
kill -KILL "$jackd"; wait "$jackd" 2>/dev/null
for _ in $(seq 50); do kill -0 "${pids[2]}" 2>/dev/null || break; sleep 0.1; done
if kill -0 "${pids[2]}" 2>/dev/null; then
  fail "kirn still runs 5 s after the server died"
else
  wait "${pids[2]}"; rc=$?
  grep -q "the JACK server went away" "$work/three.log" || fail "kirn did not say the server went away"
  [ $rc = 1 ] || fail "kirn ended with status $rc after the server died (wanted 1)"
  echo "the server killed: kirn said so and ended with status $rc"
fi
[ $fails = 0 ] && echo "kirn: all checks passed"
exit $fails
