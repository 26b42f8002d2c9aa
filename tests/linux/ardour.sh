#!/bin/bash
# Ardour plays a tone through the plug-in on a track and exports the session (ardour.lua); the export must
# show the filter's response at 100 Hz, the cutoff and twice the cutoff ("Frequency" at 1500), within
# 0.5 dB of the analog curve as the Windows plug-in's own check allows, and the automation of
# "Frequency" from 200 to 5000: a 2 kHz tone at least 40 dB louder in the second half.
#   ardour.sh LV2 BUNDLE URI
#   ardour.sh LXVST OBJECT NAME    (Ardour's own scanner indexes the object first, as Ardour does)
# Ardour's home, configuration and caches live in a temporary folder.
set -euo pipefail
kind=$1 path=$(realpath "$2") id=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/measure.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home
mkdir -p "$HOME" "$work/export"
if [ "$kind" = LV2 ]; then
  export LV2_PATH=$(dirname "$path")
else
  export LXVST_PATH=$(dirname "$path")
  LD_LIBRARY_PATH=/usr/lib/ardour7 /usr/lib/ardour7/ardour-vst-scanner -q "$path"
fi
# Ardour 7.3's headless session tool often corrupts its own heap while it tears the session down after the
# export (measured here: 1 run in 8 with our LV2, 4 in 10 with swh's buttlow_iir; the process aborts after
# the export file is complete). A run that ends by a signal after saying "exported" counts, with a note;
# one that ends by a signal earlier goes again, up to three times in all. A script error or a failed check
# is not retried.
for attempt in 1 2 3; do
  rm -rf "$work/session" "$work/export"/*
  status=0
  KIRN_TYPE=$kind KIRN_ID=$id KIRN_SESSION=$work/session KIRN_EXPORT=$work/export \
    ardour7-lua "$here/ardour.lua" > "$work/log" 2>&1 || status=$?
  [ "$status" -gt 128 ] || break
  if grep -qx exported "$work/log"; then
    echo "ardour7-lua ended by signal $((status - 128)) while closing, after the export was complete"
    status=0
    break
  fi
  echo "ardour7-lua ended by signal $((status - 128)) before the export was complete (attempt $attempt)"
done
[ "$status" -eq 0 ] || { cat "$work/log"; echo "FAIL: ardour7-lua"; exit 1; }
out=$work/export/kirn.wav
[ -s "$out" ] || { cat "$work/log"; echo "FAIL: no export"; exit 1; }

failures=0
# SinGen plays at -6 dBFS: an RMS level of -6 - 3.01 dB.
reference=$(awk 'BEGIN {printf "%.4f", -6 - 10 * log(2) / log(10)}')
# Each part lasts 1.5 s; the last second of each is measured.
for part in "0 100" "1 $KIRN_FC" "2 $(awk -v f=$KIRN_FC 'BEGIN {print 2 * f}')"; do
  set -- $part
  level=$(rms_db "$out" "$(awk -v p=$1 'BEGIN {print 1.5 * p + 0.5}')" 1)
  gain=$(awk -v l="$level" -v r="$reference" 'BEGIN {printf "%.2f", l - r}')
  want=$(analog_db "$2" "$KIRN_FC")
  printf '%s in Ardour: %9.3f Hz %7s dB (analog %7s dB)\n' "$kind" "$2" "$gain" "$want"
  within "$gain" "$want" 0.5 || { echo "FAIL: response at $2 Hz"; failures=$((failures + 1)); }
done
low=$(rms_db "$out" 5 1)
high=$(rms_db "$out" 6.5 1)
echo "$kind in Ardour: 2000 Hz with Frequency automated to 200: $low dB, to 5000: $high dB"
awk -v l="$low" -v h="$high" 'BEGIN {exit !(h - l > 40)}' || { echo "FAIL: the automation is not heard"; failures=$((failures + 1)); }
echo "$failures failure(s)"
[ "$failures" -eq 0 ]
