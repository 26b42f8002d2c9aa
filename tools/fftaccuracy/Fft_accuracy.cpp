/*
 * Measures the fixed-point forward transform against a direct double-precision DFT. input makes a
 * repeatable test signal. ratio loads that signal into an interleaved work buffer and transforms
 * it in place. It then sums each exact bin directly, in O(N^2), from precomputed cosine and sine
 * tables, and adds up the signal energy and the error energy over all N bins.
 */
#include "Fft_accuracy.h"
#include <cmath>
#include <numbers>
#include "nodes/KW_Fourier_Fft.h"

namespace Fft_accuracy {

std::vector<int32_t> input(Signal signal, int32_t points) {
    std::vector<int32_t> x(size_t(points), 0);
    // The seed is fixed, so every call returns the same noise sequence.
    uint32_t state = 2463534242u;
    for (int32_t n = 0; n < points; ++n) {
        if (signal == SINE) {
            // With 48000 / 1000 = 48 samples per period.
            x[size_t(n)] = int32_t(1073741823.0 * std::sin(2.0 * std::numbers::pi * 1000.0 * n / 48000.0));
        } else {
            state ^= state << 13;  // xorshift32
            state ^= state >> 17;
            state ^= state << 5;
            // state >> 1 lies in 0 .. 2^31 - 1, so subtracting 2^30 gives -2^30 .. 2^30 - 1.
            x[size_t(n)] = int32_t(state >> 1) - (1 << 30);
        }
    }
    return x;
}

double ratio(Signal signal, int32_t s) {
    // N = 2^(s+1); for example, s = 9 gives 1024.
    const int32_t n = 2 << s;
    const std::vector<int32_t> x = input(signal, n);
    // Real and imaginary parts are interleaved, so bin k is at 2k and 2k + 1.
    std::vector<int32_t> work(size_t(2 * n));
    KW_Fourier_Fft::loadReal(x.data(), 0, false, s, work.data());
    KW_Fourier_Fft::forward(work.data(), s);
    std::vector<double> c(static_cast<size_t>(n)), sn(static_cast<size_t>(n));
    for (int32_t m = 0; m < n; ++m) {
        c[size_t(m)] = std::cos(2.0 * std::numbers::pi * m / n);
        sn[size_t(m)] = std::sin(2.0 * std::numbers::pi * m / n);
    }
    double signalEnergy = 0, errorEnergy = 0;
    for (int32_t k = 0; k < n; ++k) {
        double re = 0, im = 0;
        for (int32_t i = 0; i < n; ++i) {
            // The product is taken in 64 bits and reduced mod n, so tables of n entries cover
            // every angle.
            const size_t m = size_t((int64_t(i) * k) % n);
            re += x[size_t(i)] * c[m];
            // The sine term is added, which gives the transform's e^(+2 pi i nk / N) sign.
            im += x[size_t(i)] * sn[m];
        }
        re /= n;
        im /= n;
        const double dr = work[size_t(2 * k)] - re, di = work[size_t(2 * k + 1)] - im;
        signalEnergy += re * re + im * im;
        errorEnergy += dr * dr + di * di;
    }
    // An error energy of zero gives +infinity.
    return 10.0 * std::log10(signalEnergy / errorEnergy);
}

}  // namespace Fft_accuracy
