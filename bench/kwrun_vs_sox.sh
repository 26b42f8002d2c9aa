#!/usr/bin/env bash
# kwrun's filter graph against sox's lowpass on the same stereo file, timed in one run: a file made by
# sox (noise on the left, a tone on the right; 44100 Hz, 16 bit), then each program twice in turn; the
# faster run of each counts. Prints wall and CPU times and their ratios.
#   bench/kwrun_vs_sox.sh BUILD_DIR [SECONDS]   (SECONDS: the file's length, 600 unless given)
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
kwrun=$1/bin/kwrun
seconds=${2:-600}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sox -n -r 44100 -b 16 -c 2 "$work/in.wav" synth "$seconds" whitenoise sine 440 vol 0.5
TIMEFORMAT='%R %U %S'
best() {  # "wall cpu" in seconds of the faster of two runs (cpu: user and system)
  local a b
  a=$( { time "$@" >/dev/null 2>&1; } 2>&1 )
  b=$( { time "$@" >/dev/null 2>&1; } 2>&1 )
  printf '%s\n%s\n' "$a" "$b" | sort -n | head -1 | awk '{ printf "%.3f %.3f\n", $1, $2 + $3 }'
}
read -r kw kc < <(best "$kwrun" "$top/examples/filter-stereo.kw" -i "$work/in.wav" -o "$work/kwrun.wav")
read -r sw sc < <(best sox "$work/in.wav" "$work/sox.wav" lowpass 1000)
echo "file: $seconds s, stereo, 44100 Hz, 16 bit; load $(cut -d' ' -f1 /proc/loadavg)"
echo "kwrun examples/filter-stereo.kw: $kw s wall, $kc s cpu"
echo "sox lowpass 1000:                $sw s wall, $sc s cpu"
awk -v a="$kw" -v b="$sw" -v c="$kc" -v d="$sc" 'BEGIN { printf "ratio kwrun / sox:               %.2f wall, %.2f cpu\n", a / b, c / d }'
