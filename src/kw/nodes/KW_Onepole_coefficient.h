// The smoothing factor of a one-pole filter, a = 2 pi f / (2 pi f + fs), scaled by 2^BITS, in extended
// precision: f K / (f pi + fs / 2) with K = 2^BITS pi as a double (exact: a power of two times pi).
// The one-pole filters scale it by 2^32, the envelope detector by 2^31. Both the frequency and the
// clock are positive; the caller holds the result in its range.
#pragma once
#include <cstdint>
#include "nodes/KW_Fpu.h"
#include "nodes/KW_Math.h"

template <int BITS>
long double KW_onepole_coefficient(long double f, int32_t fs) {
    static_assert(BITS > 0 && BITS < 63);
    constexpr double K = KW_math::PI * double(uint64_t(1) << BITS);
    KW_Fpu fpu(KW_Fpu::EXTENDED);
    const long double lf = KW_Fpu::pin(f), lfs = KW_Fpu::pin<long double>(fs);
    return KW_Fpu::pin(lf * (long double)K / (lf * (long double)KW_math::PI + lfs * 0.5L));
}
