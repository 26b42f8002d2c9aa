// The fixed-point fast Fourier transform over an array of N = 2^(s+1) complex values (real part, then
// imaginary part, as 32-bit integers): loading the values in bit-reversed order, then the butterflies
// of one direction in place. Both directions use e^(+2 pi i nk / N); forward scales by 1/N (every stage
// halves, so it cannot overflow), backward is unscaled. All sums wrap modulo 2^32.
#pragma once
#include <cstdint>

struct KW_Fourier_Fft {
    // Places the N real samples ring[(start + i) mod N], i = 0 .. N - 1, at their bit-reversed places
    // in work with imaginary parts 0, weighted by the periodic Hann window sin^2(pi i / N) when asked
    // (in double precision, truncated toward zero).
    static void loadReal(const int32_t* ring, int32_t start, bool window, int32_t s, int32_t* work);
    // Places N complex values, the available samples of input and 0 for the rest of the 2N, at their
    // bit-reversed places in work. input may be work itself.
    static void loadComplex(const int32_t* input, int32_t available, int32_t s, int32_t* work);
    static void forward(int32_t* work, int32_t s);
    static void backward(int32_t* work, int32_t s);
};
