#!/usr/bin/env bash
# The standalone program on the bench as a user runs it: started, its menus worked by hostctl, a known
# signal played into what it records (200 Hz and 10 kHz on the left, 300 Hz on the right) and what it
# plays recorded. One instance on "Left" passes 200 Hz and cuts 10 kHz on both outputs; a second
# instance, added onto "Right", mixes 300 Hz in; the editor's button switches the filter off and on,
# without a click; after deleting it the mix is gone again. Closing the window ends the process.
#   live.sh BENCH_DIR KIRN_EXE HOSTCTL_EXE SIGNAL_TOOL [--one]
#     --one: the start, the first instance and the end only, a recording that lost sound taken again
#            (for slow machines)
set -u
bench=$1 exe=$2 ctl=$3 signal=$4 one=${5:-}
. "$bench/env" || exit 1
work=$(mktemp -d "$bench/live.XXXXXX")
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
format=(--raw --format=s16le --rate=48000 --channels=2)
. "$(dirname "$0")/common.sh"

# Every recording's gaps (runs of silence) are shown; losing more than a twentieth of its sound after the
# first second fails. A recording that has just begun settles with a silence now and then: under wine64
# one of about 27 ms some 0.6 s in, in the emulated PC one of 164 to 185 ms at 0.59 s, ending before
# 0.8 s; one such silence decided a 3.65 s recording. The program's own start is the wave stream's
# numbered-blocks test's to watch. Each recording runs long enough (6 s; 12 s for the first instance, on
# which the emulated PC decides) that what follows the settling decides.
SETTLE=1
# On a slow machine (--one) a recording that lost too much is taken again on a stream started afresh
# (the first mode chosen again, as a user would), up to TAKES times in all, and fails only when every
# take did; each take's gaps are shown. The emulated PC's two virtual CPUs are nearly full with Wine's
# and the sound server's own audio work (Wine's wave thread 40 % of one, the sound server 40 to 58 %),
# and the emulator holds Wine's wave thread up, for 100 to 330 ms at a time or in runs of short gaps (a
# minimal Wine program that only plays a tone loses sound there too). How much a stream loses that way
# stays with the stream: three takes on one stream lost 6.8, 7.8 and 7.7 %, while four program starts
# in one emulated PC lost about 7, 4.6, 0.6 and 2.8 % (the second and the fourth in the 16-bit stereo
# mode, which the sound server takes as it is: no lighter). A program that loses sound loses it on
# every stream.
TAKES=1
gaps() { "$signal" gaps "$work/$1.raw" $SETTLE; }  # RECORDING: its gaps; fails when it lost too much
counted() {  # RECORDING: its gaps shown, a failure counted
    local g; g=$(gaps "$1") && echo "$1: $g" || { echo "FAIL: $1: $g"; fails=$((fails + 1)); }
}
capture() {  # RECORDING SECONDS
    parec "${format[@]}" -d kout.monitor >"$work/$1.raw" & local r=$!
    sleep "$2"; kill $r; wait $r 2>/dev/null
}
record() {  # RECORDING [SECONDS]
    local take g
    for ((take = 1; take < TAKES; take++)); do
        capture "$1" "${2:-6}"
        g=$(gaps "$1") && { echo "$1: $g"; return; }
        echo "$1: take $take of $TAKES lost too much, taken again on a new stream: $g"
        steps wait cmd 2000 sleep 1000  # the first mode, which the program started with
    done
    capture "$1" "${2:-6}"
    counted "$1"
}
within() {  # LOW HIGH MEASURE RECORDING CHANNEL [HZ]: what signal measures lies within [LOW, HIGH]
    local lo=$1 hi=$2 what=$3 name=$4; shift 4
    local v; v=$("$signal" "$what" "$work/$name.raw" "$@") || { echo "FAIL: $name: $what $* not measured"; fails=$((fails + 1)); return; }
    if awk -v v="$v" -v lo="$lo" -v hi="$hi" 'BEGIN { exit !(v >= lo && v <= hi) }'; then
        echo "$name: $what $*: $v"
    else
        echo "FAIL: $name: $what $*: $v, not within [$lo, $hi]"; fails=$((fails + 1))
    fi
}
between() { within "$4" "$5" level "$1" "$2" "$3"; }  # RECORDING CHANNEL HZ LOW HIGH

# The program streams at real-time priority, as audio programs run on the bench.
start() {
    "$signal" gen 150 0.2 200,10000 300 >"$work/in.raw" || exit 1
    paplay "${format[@]}" -d kin <"$work/in.raw" & pids+=($!)
    (cd "$(dirname "$exe")" && exec $KW_REALTIME timeout -k 5 140 wine "$exe") >"$work/kirn.log" 2>&1 </dev/null & pids+=($!)
    hostctl wait sleep 1500 nobox title geometry menu >"$work/menu1" || {
        echo "FAIL: the program's window did not come up as expected:"; cat "$work/menu1"
        echo "the program's output:"; cat "$work/kirn.log"; exit 1; }
    # Titled with the effect's product string; the client area is exactly the 200 x 236 editor, at (50, 50).
    expect "$work/menu1" '^www\.tembrix\.example 3-rd order Butterworth low-pass$' \
        '^at 50 50 client 200 x 236$' \
        '^  1000 1 0 Windows$' \
        '^    2000 1 0 ' \
        '^  5000 1 0 1\. Left$' \
        '^    6000 1 0 Left$' \
        '^  4000 0 1 &Delete$'
}

# The editor starts at a cutoff of 239.6 Hz: the third-order response passes 200 Hz at 0.859 and 300 Hz
# at 0.450 (each within 0.5 dB here), and 10 kHz is 30 dB down and more.
first_instance() {
    record one 12
    for c in 0 1; do
        between one $c 200 0.166 0.177
        between one $c 10000 0 0.006
        between one $c 300 0 0.004        # the right input is nobody's
    done
}

# The editor's on/off button (its centre in the editor, which fills the client area): off passes the
# input as it is, on filters again.
button() {
    steps wait click 41 79
    record off
    between off 0 10000 0.19 0.21
    between off 0 200 0.19 0.21
    steps wait click 41 79
    record on
    between on 0 10000 0 0.006
}

second_instance() {
    hostctl wait cmd 3000 sleep 500 menu >"$work/menu2"
    expect "$work/menu2" '^  5001 1 0 2\. Right$' \
        '^    6001 1 0 Right$' \
        '^  4000 0 0 &Delete$'
    record two
    for c in 0 1; do
        between two $c 200 0.166 0.177
        between two $c 300 0.085 0.095
    done
}

# Switching the second instance off and on while both play: its 300 Hz changes from 0.09 to 0.2 and
# back, which a hard switch would show as a step of up to 0.25 between two samples. The sum's own
# steepest slope is about 0.017 a sample.
# Each recording holds one switch after its first 2 s and then 5 s of the new state, which its median
# level shows. The step is measured where the 300 Hz level changes, and not at a gap's edges: a gap is
# the bench's dropout (counted by gaps), not a click.
switch() {  # RECORDING
    parec "${format[@]}" -d kout.monitor >"$work/$1.raw" & local r=$!
    sleep 2; steps wait click 41 79; sleep 5
    kill $r; wait $r 2>/dev/null
    counted "$1"
    for c in 0 1; do within 0 0.03 jump "$1" $c 300; done
}
switching() {
    switch switchoff
    between switchoff 0 300 0.19 0.21
    switch switchon
    between switchon 0 300 0.085 0.095
}

delete() {
    hostctl wait cmd 4000 sleep 500 menu >"$work/menu3"
    expect "$work/menu3" '^  5000 1 0 1\. Left$' \
        '^  4000 0 1 &Delete$'
    grep -q '5001' "$work/menu3" && { echo "FAIL: the deleted instance is still listed"; fails=$((fails + 1)); }
    record three
    between three 0 300 0 0.004
}

end() {
    t0=$(date +%s)
    hostctl wait close || { echo "FAIL: the program did not end within 10 s of closing its window"; fails=$((fails + 1)); }
    echo "closed and ended in $(( $(date +%s) - t0 )) s"
}

[ "$one" = --one ] && TAKES=3
start
first_instance
if [ "$one" != --one ]; then
    button
    second_instance
    switching
    delete
fi
end
verdict
