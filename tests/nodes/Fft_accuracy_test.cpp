// The fixed-point forward transform against a double-precision DFT of the same input: the ratios
// kw_fftaccuracy measured, less 3 dB.
#include <gtest/gtest.h>
#include "fftaccuracy/Fft_accuracy.h"

namespace {

struct Measured {
    int32_t s;
    double sine, noise;  // dB
};

class FftAccuracy : public ::testing::TestWithParam<Measured> {};

TEST_P(FftAccuracy, KeepsTheMeasuredSignalToErrorRatio) {
    const Measured& m = GetParam();
    EXPECT_GE(Fft_accuracy::ratio(Fft_accuracy::SINE, m.s), m.sine - 3.0) << "N = " << (2 << m.s);
    EXPECT_GE(Fft_accuracy::ratio(Fft_accuracy::NOISE, m.s), m.noise - 3.0) << "N = " << (2 << m.s);
}

INSTANTIATE_TEST_SUITE_P(Fourier, FftAccuracy,
                         ::testing::Values(Measured{5, 152.7, 150.3}, Measured{7, 145.7, 144.2},
                                           Measured{9, 139.1, 137.1}, Measured{10, 135.8, 134.1}));

}  // namespace
