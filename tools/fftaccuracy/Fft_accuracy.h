// How close the fixed-point forward transform comes to the exact one: the signal-to-error ratio of its
// N bins against a double-precision DFT of the same input, X[k] = (1/N) sum x[n] e^(+2 pi i nk / N)
// (the transform's own sign and scaling).
#pragma once
#include <cstdint>
#include <vector>

namespace Fft_accuracy {

enum Signal { SINE, NOISE };

// N samples of a sine of amplitude 2^30 - 1 (full scale) at 1000 Hz for a clock of 48000 Hz, or of
// white noise spread evenly over -2^30 .. 2^30 - 1 (a fixed sequence).
std::vector<int32_t> input(Signal signal, int32_t points);

// 10 log10(sum |X|^2 / sum |X - Y|^2) in dB, X exact and Y the fixed-point bins, for N = 2^(s+1).
double ratio(Signal signal, int32_t s);

}  // namespace Fft_accuracy
