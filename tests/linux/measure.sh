# Level measurements for the host tests (sourced). The analog response they compare with is that of the
# third-order Butterworth low-pass, 1 / (1 + 2p + 2p^2 + p^3), whose gain is -10 log10(1 + (f/fc)^6).

# RMS level in dB of the first channel of FILE, from START for LENGTH seconds.
rms_db() {
  sox "$1" -n trim "$2" "$3" remix 1 stats 2>&1 | awk '/RMS lev dB/ {print $4}'
}

# The analog gain in dB at F Hz for the cutoff FC Hz.
analog_db() {
  awk -v f="$1" -v fc="$2" 'BEGIN {r = f / fc; printf "%.2f", -10 * log(1 + r^6) / log(10)}'
}

# True when GOT lies within TOLERANCE of WANT.
within() {
  awk -v g="$1" -v w="$2" -v t="$3" 'BEGIN {exit !(g - w < t && w - g < t)}'
}

# The gain in dB of a host's filtering of a tone at F Hz, printed: COMMAND reads FOLDER/in.wav, which this
# makes (48 kHz, 1.5 s, half of full scale), and writes FOLDER/out.wav; the gain of the first output
# channel over the input after the first half second. Fails, showing the command's output, when the
# command fails or writes nothing.
#   tone_gain FOLDER F COMMAND...
tone_gain() {
  local folder=$1 f=$2
  shift 2
  sox -n -r 48000 -b 16 -c 1 "$folder/in.wav" synth 1.5 sine "$f" vol 0.5
  rm -f "$folder/out.wav"
  if ! "$@" >"$folder/log" 2>&1 || [ ! -s "$folder/out.wav" ]; then
    cat "$folder/log" >&2
    return 1
  fi
  awk -v a="$(rms_db "$folder/out.wav" 0.5 1)" -v b="$(rms_db "$folder/in.wav" 0.5 1)" 'BEGIN {printf "%.2f", a - b}'
}

# The same, named and judged, for scripts that set work (their folder) and fail (counts a failure):
#   tone NAME F MIN MAX COMMAND...   the gain must lie within MIN .. MAX dB
tone() {
  local name=$1 f=$2 low=$3 high=$4 gain
  shift 4
  gain=$(tone_gain "$work" "$f" "$@") || { fail "$name did not filter $f Hz"; return; }
  printf '%-8s %5s Hz: %7s dB\n' "$name" "$f" "$gain"
  awk -v g="$gain" -v l="$low" -v h="$high" 'BEGIN {exit !(g >= l && g <= h)}' || fail "$name at $f Hz: $gain dB"
}

# The cutoff of "Frequency" at 1500, the knob's starting value: 20 + 9980 (1480 / 9980)^2, as a float.
KIRN_FC=239.47897338867188
