#!/usr/bin/env bash
# The standalone program under a battery of commands. With the test ASIO drivers registered (working and
# failing ones) and a tone played into what it records, hostctl sends random menu commands one after the
# other, as fast as the program answers them, while the devices stream: driver and mode switches, adding
# and deleting instances, selecting them and connecting inputs (a fixed seed, printed; the failing drivers'
# "ERROR" boxes dismissed as they come). First a warm-up: the instance table filled to its 36 and a
# shorter round, so that what the program loads once (driver libraries, the boxes' resources) is loaded
# and its heap has grown to what the most instances take; then the measured round. It passes when:
# - every command is answered (hostctl waits 30 s for each: longer is a hang) and none is dropped (a
#   command that does not get the host's lock within 1000 ms is dropped, and the menu then shows no
#   change); commands that open or close no device are answered within 1000 ms themselves;
# - the program holds no more after the measured round than before it, both times in the same state
#   ("Windows", one instance on "Left"): handles within HANDLE_SLACK, heap in use within HEAP_SLACK,
#   committed memory within MEMORY_SLACK;
# - it still filters the live input afterwards, an ASIO driver still streams, and closing the window ends
#   the process within 10 s.
#   battery.sh BENCH_DIR KIRN_EXE HOSTCTL_EXE DRIVER_DLL SIGNAL_TOOL
#     KW_HOST_BATTERY_SECONDS  the measured round's length (default 35; by hand, 600 for the long level)
#     KW_HOST_BATTERY_SEED     the random seed (default 20261212; the warm-up uses the seed + 1)
set -u
bench=$1 exe=$2 ctl=$3 driver=$4 signal=$5
seconds=${KW_HOST_BATTERY_SECONDS:-35} seed=${KW_HOST_BATTERY_SEED:-20261212}
warmup=$(( seconds < 100 ? 10 : seconds / 10 ))
# Handles: the process holds about 55 in the compared state, and one more per instance while it lives;
# a handle leaked by a command the round repeats tens of times (a device, a thread, an event per driver
# or mode switch, one per instance) shows as tens. Measured between two visits: no difference.
# Heap in use (the busy blocks of every heap, read from inside): two visits to the same state differed
# by 1.0 to 1.6 KB in rounds of 35 s, and by 8 KB in one of 300 s. That is Wine's wave service: it keeps
# about 16 bytes for every device opened and closed (measured with a program that does nothing else), so
# about 300 bytes each time "Windows" is selected and its modes are probed; ASIO switches and the boxes
# leave nothing. 32 KB, and 64 bytes more for every second of the round (twice what the wave service
# adds), is twenty times the short rounds' difference; a round of 35 s makes 30 to 70 driver and mode
# switches and as many instances come and go, so a leak of about 1 KB per switch or instance fails it
# (a work block is 5 to 40 KB, an instance about 95 KB), the long level's ten times as many a few
# hundred bytes. Committed memory, the coarse check of all the rest (thread stacks,
# mappings): the heap keeps what it frees, at the most the program ever held (36 instances take 2.8 MB,
# of which 1.1 MB stays committed after they go), and the warm-up reaches that; two visits then
# differed by 4 to 200 KB, so 1 MB.
HANDLE_SLACK=4 HEAP_SLACK=$((32 * 1024 + 64 * seconds)) MEMORY_SLACK=$((1024 * 1024))
. "$bench/env" || exit 1
work=$(mktemp -d "$bench/battery.XXXXXX")
cp "$driver" "$work/" || exit 1
dll=$(basename "$driver")
(cd "$work" && timeout 60 wine regsvr32 /s "$dll") || { echo "FAIL: the test drivers cannot be registered"; exit 1; }
pids=()
trap '(cd "$work" && timeout 60 wine regsvr32 /s /u "$dll"); kill "${pids[@]}" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
. "$(dirname "$0")/common.sh"
format=(--raw --format=s16le --rate=48000 --channels=2)
limit=$((seconds + warmup + 120))

# 200 Hz on the left, 300 Hz on the right, for as long as the program may run.
"$signal" gen "$limit" 0.2 200 300 >"$work/in.raw" || exit 1
paplay "${format[@]}" -d kin <"$work/in.raw" & pids+=($!)
export KW_TEST_ASIO_DIR="Z:${work//\//\\}"
(cd "$(dirname "$exe")" && exec $KW_REALTIME timeout -k 5 "$limit" wine "$exe") >"$work/kirn.log" 2>&1 </dev/null & pids+=($!)
runctl() { KW_BENCH_TIMEOUT=$((seconds + 100)) "$(dirname "${BASH_SOURCE[0]}")/../../scripts/bench.sh" run "$bench" "$ctl" "$@"; }

echo "battery: seed $seed, warm-up $warmup s, measured round $seconds s"
fill=(); for _ in $(seq 35); do fill+=(cmd 3000); done
runctl wait sleep 1500 "${fill[@]}" battery $((seed + 1)) $((warmup * 1000)) settle Windows usage \
    battery "$seed" $((seconds * 1000)) settle Windows usage >"$work/battery" 2>&1
rc=$?
cat "$work/battery"
[ $rc = 0 ] || { echo "FAIL: hostctl stopped:"; cat "$work/battery"; echo "the program's output:"; cat "$work/kirn.log"; exit 1; }

# Nothing dropped; commands that touch no device within 1000 ms.
dropped=$(awk '/^battery: [0-9]+ commands/ { n += $10 } END { print n + 0 }' "$work/battery")
[ "$dropped" = 0 ] || { echo "FAIL: $dropped commands dropped"; fails=$((fails + 1)); }
awk '$1 ~ /^(add|delete|instance|input)$/ { for (i = 1; i <= NF; i++) if ($i == "longest") { sub(/ms/, "", $(i + 1)); if ($(i + 1) + 0 > 1000) bad = bad " " $1 } }
     END { if (bad != "") { print "FAIL: answered after more than 1000 ms:" bad; exit 1 } }' "$work/battery" || fails=$((fails + 1))

# What the program held before and after the measured round.
read -r _ _ ws0 _ mem0 _ h0 < <(grep '^usage ' "$work/battery" | sed -n 1p)
read -r _ _ ws1 _ mem1 _ h1 < <(grep '^usage ' "$work/battery" | sed -n 2p)
read -r _ _ heap0 _ < <(grep '^heap ' "$work/battery" | sed -n 1p)
read -r _ _ heap1 _ < <(grep '^heap ' "$work/battery" | sed -n 2p)
echo "held before: handles $h0, heap in use $heap0 bytes, committed $mem0 bytes, working set $ws0 bytes"
echo "held after:  handles $h1, heap in use $heap1 bytes, committed $mem1 bytes, working set $ws1 bytes"
[ $((h1 - h0)) -le $HANDLE_SLACK ] || { echo "FAIL: $((h1 - h0)) handles more"; fails=$((fails + 1)); }
[ $((heap1 - heap0)) -le $HEAP_SLACK ] || { echo "FAIL: $((heap1 - heap0)) bytes more in use"; fails=$((fails + 1)); }
[ $((mem1 - mem0)) -le $MEMORY_SLACK ] || { echo "FAIL: $((mem1 - mem0)) bytes more committed"; fails=$((fails + 1)); }

# Still at work: the instance on "Left" filters its 200 Hz into both outputs (0.17 undisturbed; the bench's
# dropouts only lower a median a little), an ASIO driver streams.
parec "${format[@]}" -d kout.monitor >"$work/after.raw" & r=$!
sleep 4; kill $r; wait $r 2>/dev/null
echo "after: $("$signal" gaps "$work/after.raw")"
level=$("$signal" level "$work/after.raw" 0 200) || level=0
echo "after: 200 Hz on the left at $level"
awk -v v="$level" 'BEGIN { exit !(v >= 0.12 && v <= 0.18) }' || { echo "FAIL: the program no longer filters its input"; fails=$((fails + 1)); }
runctl wait settle "KW Test Stereo" asio sleep 1000 asio >"$work/asio" 2>&1 ||
    { echo "FAIL: KW Test Stereo cannot be selected:"; cat "$work/asio"; fails=$((fails + 1)); }
grep '^switches' "$work/asio" | awk 'NR == 1 { a = $2 } NR == 2 { b = $2 } END { exit !(NR == 2 && b > a) }' ||
    { echo "FAIL: the ASIO driver does not stream:"; cat "$work/asio"; fails=$((fails + 1)); }

runctl wait close >/dev/null || { echo "FAIL: the program did not end within 10 s of closing its window"; fails=$((fails + 1)); }
verdict
