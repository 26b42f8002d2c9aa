// The tables every Fourier transform shares. The compiler computes them (see KW_Sine_Extended.h), so
// they sit in read-only data: the same bits on every build, no start-up code, nothing to build at run
// time and nothing to race for.
#pragma once
#include <cstdint>

struct KW_Fourier_Tables {
    static constexpr int32_t BITS = 12;
    static constexpr int32_t MAX_POINTS = 1 << BITS;     // the largest transform, 4096 points
    static constexpr int32_t TWIDDLES = MAX_POINTS / 2;  // angles in steps of pi / 2048 up to pi
    static constexpr int32_t UNITY = 2147483647;         // the twiddles' 1.0

    struct Twiddle {
        int32_t c, s;
    };
    // Entry j: cos and sin of pi j / 2048, times UNITY, computed in extended precision and truncated
    // toward zero.
    Twiddle twiddle[TWIDDLES];
    // Entry j: the periodic Hann window sin^2(pi j / 4096), the angle taken in double precision with
    // pi = 3.141592653589793 and the sine rounded to double before it is squared. The window of N
    // points takes every (4096 / N)-th entry.
    double hann[MAX_POINTS];
    // Entry j: j with its 12 bits in reverse order. Shifted right by 12 - b, it reverses b bits.
    uint16_t reversed[MAX_POINTS];

    static const KW_Fourier_Tables shared;
};
