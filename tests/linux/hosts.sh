#!/bin/bash
# The Linux plug-ins in hosts from Debian: lv2info and lv2_validate accept the LV2 bundle; lv2file and
# lv2apply (LV2), sox and applyplugin (LADSPA) each filter tones at 100 Hz, the cutoff and twice the cutoff
# with "Frequency" at 1500 (cutoff 239.479 Hz); the gains must lie within 0.5 dB of the analog third-order
# Butterworth low-pass, the tolerance of the Windows plug-in's own response check (where the x86_64 build
# measures -3.07 dB at the cutoff and -18.14 dB at twice the cutoff, 48 kHz). With "State" off the tone
# passes unchanged. The stereo plug-ins (LV2 and LADSPA) give each channel of a stereo file the samples
# the one-channel plug-in gives that channel alone.
#   hosts.sh LV2_BUNDLE LV2_URI LV2_STEREO_URI LADSPA_FOLDER
set -euo pipefail
bundle=$(realpath "$1") uri=$2 stereo=$3 ladspa=$(realpath "$4")
source "$(dirname "$0")/measure.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LV2_PATH=$(dirname "$bundle") LADSPA_PATH=$ladspa
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

lv2info "$uri" > "$work/info" || fail "lv2info does not find $uri"
for line in "Symbol: *frequency" "Minimum: *20.000000" "Maximum: *10000.000000" "Default: *1500.000000" \
            "Symbol: *state" "Has latency: *yes, reported by port 5" "hardRTCapable" "Symbol: *cutoff" \
            "Name: *Cutoff"; do
  grep -q "$line" "$work/info" || fail "lv2info shows no '$line'"
done
lv2_validate "$bundle"/*.ttl > "$work/validate" 2>&1 || { cat "$work/validate"; fail "lv2_validate rejects the bundle"; }

# The description as hosts read it, parsed to triples: a released version (minor above 0 and even, micro
# even; others are development versions, which hosts hide), the MIT licence, and Hz claimed only by each
# plug-in's output "cutoff".
sordi "$bundle/kirn.ttl" "file://$bundle/kirn.ttl" > "$work/triples" || fail "sordi cannot read kirn.ttl"
lv2=http://lv2plug.in/ns/lv2core#
value() { awk -v s="<$uri>" -v p="<$1>" '$1 == s && $2 == p {sub(/^"/, "", $3); sub(/".*/, "", $3); print $3}' "$work/triples"; }
minor=$(value ${lv2}minorVersion) micro=$(value ${lv2}microVersion)
[[ "$minor" =~ ^[0-9]+$ && "$micro" =~ ^[0-9]+$ ]] && [ "$minor" -gt 0 ] && [ $((minor % 2)) -eq 0 ] &&
  [ $((micro % 2)) -eq 0 ] || fail "version minor '$minor' micro '$micro' is not a released one"
grep -q "^<$uri> <http://usefulinc.com/ns/doap#license> <http://opensource.org/licenses/MIT> \.$" "$work/triples" ||
  fail "the licence is not MIT"
hz=$(awk '$2 == "<http://lv2plug.in/ns/extensions/units#unit>" && $3 == "<http://lv2plug.in/ns/extensions/units#hz>" {print $1}' "$work/triples")
symbols=$(for node in $hz; do awk -v n="$node" -v p="<${lv2}symbol>" '$1 == n && $2 == p {print $3}' "$work/triples"; done | sort -u)
[ "$symbols" = '"cutoff"' ] || fail "ports claiming Hz: ${symbols:-none} (only \"cutoff\" may)"
for node in $hz; do
  grep -q "^$node <http://www.w3.org/1999/02/22-rdf-syntax-ns#type> <${lv2}OutputPort> \.$" "$work/triples" ||
    fail "the port claiming Hz is no output"
done

# check NAME STATE F COMMAND...: the command filters $work/in.wav into $work/out.wav.
check() {
  local name=$1 state=$2 f=$3 g ideal
  shift 3
  g=$(tone_gain "$work" "$f" "$@") || { fail "$name did not render $f Hz"; return; }
  ideal=0.00
  [ "$state" = 0 ] || ideal=$(analog_db "$f" "$KIRN_FC")
  printf '%-12s State %s %9.3f Hz: %7s dB (expected %7s dB)\n' "$name" "$state" "$f" "$g" "$ideal"
  within "$g" "$ideal" 0.5 || fail "$name at $f Hz"
}
for f in 100 $KIRN_FC $(awk -v fc=$KIRN_FC 'BEGIN {printf "%.6f", 2 * fc}'); do
  check lv2file 1 "$f" lv2file -i "$work/in.wav" -o "$work/out.wav" -p frequency:1500 "$uri"
  check lv2apply 1 "$f" lv2apply -i "$work/in.wav" -o "$work/out.wav" -c frequency 1500 "$uri"
  # sox runs a LADSPA plug-in only with as many outputs as inputs: the one-output plug-in.
  check sox 1 "$f" sox "$work/in.wav" "$work/out.wav" ladspa kirn.so kirn_mono 1 1500
  check applyplugin 1 "$f" applyplugin "$work/in.wav" "$work/out.wav" kirn.so kirn 1 1500
done
# A host's standard output may carry the sound: sox writing to a pipe gives the same file.
sox -n -r 48000 -b 16 -c 1 "$work/in.wav" synth 0.5 sine 300 vol 0.5
sox -D "$work/in.wav" "$work/file.wav" ladspa kirn.so kirn_mono 1 1500 2> /dev/null
sox -D "$work/in.wav" -t wav - ladspa kirn.so kirn_mono 1 1500 2> /dev/null > "$work/piped.wav"
cmp -s <(sox "$work/file.wav" -t f32 - 2>&1) <(sox "$work/piped.wav" -t f32 - 2>&1) ||
  fail "sox writing to standard output gives other sound"
# The stereo plug-ins: a tone on the left, noise on the right; each channel bit for bit as the
# one-channel plug-in filters it alone (sox: the plug-in with one output, as above).
sox -n -r 48000 -b 32 -e floating-point -c 1 "$work/left.wav" synth 1 sine 300 vol 0.5
sox -n -r 48000 -b 32 -e floating-point -c 1 "$work/right.wav" synth 1 whitenoise vol 0.5
sox -M "$work/left.wav" "$work/right.wav" "$work/both.wav"
samples() { sox -D "$1" -t f32 - remix "$2" 2> /dev/null; }
same_as_mono() {  # NAME STEREO_FILE MONO_COMMAND... (the command filters $work/one.wav into $work/mono.wav)
  local name=$1 file=$2 channel side
  shift 2
  for channel in 1 2; do
    side=left; [ $channel = 2 ] && side=right
    cp "$work/$side.wav" "$work/one.wav"
    "$@" 2> /dev/null || { fail "$name: the one-channel plug-in did not run"; return; }
    cmp -s <(samples "$file" $channel) <(samples "$work/mono.wav" 1) ||
      fail "$name: the $side channel differs from the one-channel plug-in's"
  done
  echo "$name stereo: both channels as the one-channel plug-in gives them"
}
lv2apply -i "$work/both.wav" -o "$work/lv2.wav" -c frequency 1500 "$stereo" 2> /dev/null ||
  fail "lv2apply did not run $stereo"
same_as_mono lv2apply "$work/lv2.wav" lv2apply -i "$work/one.wav" -o "$work/mono.wav" -c frequency 1500 "$uri"
sox -D "$work/both.wav" "$work/ladspa.wav" ladspa kirn.so kirn_stereo 1 1500 2> /dev/null ||
  fail "sox did not run kirn_stereo"
same_as_mono sox "$work/ladspa.wav" sox -D "$work/one.wav" "$work/mono.wav" ladspa kirn.so kirn_mono 1 1500

check lv2apply 0 2000 lv2apply -i "$work/in.wav" -o "$work/out.wav" -c state 0 -c frequency 1500 "$uri"
check sox 0 2000 sox "$work/in.wav" "$work/out.wav" ladspa kirn.so kirn_mono 0 1500

echo "$failures failure(s)"
[ "$failures" -eq 0 ]
