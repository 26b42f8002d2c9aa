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

# The cutoff of "Frequency" at 1500, the knob's starting value: 20 + 9980 (1480 / 9980)^2, as a float.
KIRN_FC=239.47897338867188
