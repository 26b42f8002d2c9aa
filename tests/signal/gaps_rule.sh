#!/usr/bin/env bash
# The gaps rule on made-up recordings: 8 s of a tone with silences cut in where a table says. A settling
# silence in the first second of sound is printed but does not decide; the same silence later does, and
# so do many short ones that add up to more than a twentieth of what follows the settling.
#   gaps_rule.sh SIGNAL_TOOL
set -u
signal=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$signal" gen 8 0.3 440 1000 >"$work/tone.raw" || exit 1
fails=0

# NAME SETTLE EXPECTED(pass|fail) GAP...: each GAP is START_MS:LENGTH_MS of silence written over the tone.
case_() {
    local name=$1 settle=$2 expected=$3; shift 3
    cp "$work/tone.raw" "$work/$name.raw"
    for g in "$@"; do
        local start=${g%:*} length=${g#*:}
        dd if=/dev/zero of="$work/$name.raw" bs=192 seek="$start" count="$length" conv=notrunc status=none
    done
    local out rc=0
    out=$("$signal" gaps "$work/$name.raw" $settle) || rc=$?
    local got=pass; [ $rc = 0 ] || got=fail
    echo "$name (settle ${settle:-none}): $got: $out"
    [ "$got" = "$expected" ] || { echo "FAIL: $name should $expected"; fails=$((fails + 1)); }
    for g in "$@"; do  # every gap printed, settling or not
        grep -q "${g#*:} ms at" <<<"$out" || { echo "FAIL: $name: the gap $g is not printed"; fails=$((fails + 1)); }
    done
}

case_ settling        1  pass 590:450
case_ settling.unset  "" fail 590:450
case_ late            1  fail 3000:450
case_ straddling      1  fail 700:700
case_ many.short      1  fail 1500:100 2500:100 3500:100 4500:100
case_ few.short       1  pass 1500:60 3500:60 5500:60
[ $fails = 0 ]
