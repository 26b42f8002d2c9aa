#!/usr/bin/env bash
# The wave stream as a listener hears it, through the bench's sinks:
# - two tones (440 Hz left, 1000 Hz right) are played into what programs record, the stream's pass-through
#   test crosses the channels over in its callback, and the recording of what it plays must hold the
#   tones crossed, at their own level;
# - the stream's numbered-blocks test writes each block's number into its samples and stalls once for
#   longer than its queue lasts: the recording must hold the blocks in order, each once and whole, with
#   no silence between the first ones.
# Every recording's gaps are shown; losing more than a twentieth of its sound after the first second fails.
# The first second is the stream's and the recorder's settling under Wine; the numbered blocks hold the
# stream's own start to account (no silence between the first ten blocks). Both streams run 5 s, so that
# the numbered one's planned stall (about 110 ms just after the first second) stays far from the rule.
#   passthrough.sh BENCH_DIR TEST_EXE SIGNAL_TOOL
set -u
bench=$1 exe=$2 signal=$3
top=$(cd "$(dirname "$0")/../../.." && pwd)
. "$bench/env" || exit 1
work=$(mktemp -d "$bench/passthrough.XXXXXX")
trap 'rm -rf "$work"' EXIT
format=(--raw --format=s16le --rate=48000 --channels=2)
fails=0

# NAME TEST: records what the test plays (the stream at real-time priority, as audio programs run).
recorded() {
    parec "${format[@]}" -d kout.monitor >"$work/$1.raw" & local record=$!
    KW_BENCH_REALTIME=1 "$top/scripts/bench.sh" run "$bench" "$exe" --gtest_filter="Wave.$2" || fails=$((fails + 1))
    kill $record 2>/dev/null; wait $record 2>/dev/null
    local gaps; gaps=$("$signal" gaps "$work/$1.raw" 1) || fails=$((fails + 1))
    echo "$1: $gaps"
}

"$signal" gen 30 0.3 440 1000 >"$work/in.raw" || exit 1
paplay "${format[@]}" -d kin <"$work/in.raw" & play=$!
recorded passthrough PassesTheInputThroughTheCallback
kill $play 2>/dev/null; wait $play 2>/dev/null
"$signal" check "$work/passthrough.raw" 1000 440 0.3 || fails=$((fails + 1))

recorded numbered PlaysEveryBlockOnceInOrder
"$signal" order "$work/numbered.raw" 480 || fails=$((fails + 1))
[ $fails = 0 ]
