// The one conversion of float samples (full scale 1.0) to integer samples that every sound-file writer
// uses, so that all builds write the same integers: to the nearest step, held at the ends.
#pragma once
#include <cstdint>

// x as an integer of bits bits (16, 24 or 32) at full scale 2^(bits-1): rounded to nearest (halves to
// even), held at -2^(bits-1) and 2^(bits-1) - 1; NaN gives 0.
int32_t quantise(float x, int bits);
