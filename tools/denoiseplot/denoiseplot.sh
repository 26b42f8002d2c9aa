#!/usr/bin/env bash
# The denoise example as a user hears it: a tone near 1 kHz at 0.3 in white noise at 0.05 (48 kHz; 4 s of
# noise alone to learn from, then 3 s with the tone) through kwrun. The tone is 996.09375 Hz, a whole
# number of cycles (85) in each of the analysis's 4096-sample windows, which weight every sample alike:
# so it spreads into no other bin and the noise beside it shows. The power spectra of what goes in and what
# comes out, averaged over the same 2 s once the noise is learnt, drawn by gnuplot as a PNG file, with the
# figures printed: the tone's level and the noise's away from it, each out against in.
#   denoiseplot.sh KWRUN EXAMPLES_DIR OUT.png
set -eu
kwrun=$1 examples=$2 out=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
f32=(-r 48000 -c 1 -b 32 -e floating-point)
sox -n "${f32[@]}" "$work/noise.wav" synth 7 whitenoise vol 0.05
sox -n "${f32[@]}" "$work/tone.wav" synth 3 sine 996.09375 vol 0.3 pad 4 0
sox -m -v 1 "$work/noise.wav" -v 1 "$work/tone.wav" "$work/in.wav"
"$kwrun" "$examples/denoise.kw" -i "$work/in.wav" -o "$work/out.wav"

# Power per frequency (sox's 4096-point spectra, 11.7 Hz apart), averaged over the windows of 4.5 to 6.5 s.
spectrum() { sox "$1" -n trim 4.5 2 stat -freq 2>&1 | awk 'NF == 2 && $1 ~ /^[0-9.]+$/ { p[$1] += $2; n[$1]++ }
    END { for (f in p) printf "%.3f %.6g\n", f, p[f] / n[f] }' | sort -g; }
spectrum "$work/in.wav" >"$work/in.dat"
spectrum "$work/out.wav" >"$work/out.dat"
# Levels in dB against the tone's bin going in; the figures: the tone's bin, and the mean power of the
# bins more than 500 Hz from the tone.
read -r ref tone noise < <(join "$work/in.dat" "$work/out.dat" | awk '
    { if ($2 > best) { best = $2; at = NR; tin = $2; tout = $3 }
      if ($1 < 500 || $1 > 1500) { nin += $2; nout += $3 } }
    END { printf "%g %.2f %.2f\n", tin, 10 * log(tout / tin) / log(10), 10 * log(nout / nin) / log(10) }')
gnuplot <<GNUPLOT
set terminal pngcairo size 1000,520 font 'sans,10'
set output '$out'
set title 'examples/denoise.kw: 996 Hz tone at 0.3 in white noise at 0.05, 48 kHz, after 4 s of learning'
set xlabel 'Frequency (Hz)'
set ylabel 'Level (dB; 0 dB: the tone going in)'
set logscale x
set xrange [20:24000]
set yrange [-110:5]
set ytics 10
set grid xtics ytics mxtics
set key top right box opaque
plot '$work/in.dat' using 1:(10*log10(\$2/$ref)) with lines lw 1.2 lc rgb '#3060d0' title 'into kwrun (before)', \
     '$work/out.dat' using 1:(10*log10(\$2/$ref)) with lines lw 1.2 lc rgb '#d03030' title 'out of kwrun (after)'
GNUPLOT
echo "wrote $out"
echo "tone: $tone dB; noise away from the tone: $noise dB"
