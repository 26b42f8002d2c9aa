#!/usr/bin/env bash
# kwrun's filter graph against sox's lowpass on the same stereo file, timed in one run: a file made by
# sox (noise on the left, a tone on the right; 44100 Hz, 16 bit), then each program twice in turn; the
# better wall time of each counts. Prints both times and their ratio.
#   bench/kwrun_vs_sox.sh BUILD_DIR [SECONDS]   (SECONDS: the file's length, 600 unless given)
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
kwrun=$1/bin/kwrun
seconds=${2:-600}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sox -n -r 44100 -b 16 -c 2 "$work/in.wav" synth "$seconds" whitenoise sine 440 vol 0.5
TIMEFORMAT=%R
best() {  # the shortest wall time of the command in seconds, of two runs
  local a b
  a=$( { time "$@" >/dev/null 2>&1; } 2>&1 )
  b=$( { time "$@" >/dev/null 2>&1; } 2>&1 )
  awk -v a="$a" -v b="$b" 'BEGIN { print (a < b ? a : b) }'
}
k=$(best "$kwrun" "$top/examples/filter-stereo.kw" -i "$work/in.wav" -o "$work/kwrun.wav")
s=$(best sox "$work/in.wav" "$work/sox.wav" lowpass 1000)
echo "file: $seconds s, stereo, 44100 Hz, 16 bit"
echo "kwrun examples/filter-stereo.kw: $k s"
echo "sox lowpass 1000:                $s s"
awk -v k="$k" -v s="$s" 'BEGIN { printf "ratio kwrun / sox:               %.2f\n", k / s }'
