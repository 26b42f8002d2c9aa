/*
 * Fills the shared tables in a constexpr builder, so the constinit definition needs no run-time
 * initialisation.
 */
#include "nodes/KW_Fourier_Tables.h"
#include "nodes/KW_Sine_Extended.h"
#include "nodes/KW_Math.h"

namespace {

constexpr KW_Fourier_Tables build() {
    KW_Fourier_Tables t{};
    for (int32_t j = 0; j < KW_Fourier_Tables::TWIDDLES; ++j) {
        const KW_Sine_Extended::Pair p = KW_Sine_Extended::ofFraction(j, KW_Fourier_Tables::TWIDDLES);
        // Each twiddle is the extended-precision cos and sin of pi j / 2048, scaled by UNITY and
        // truncated.
        t.twiddle[j] = {int32_t(p.cos * KW_Fourier_Tables::UNITY), int32_t(p.sin * KW_Fourier_Tables::UNITY)};
    }
    for (int32_t j = 0; j < KW_Fourier_Tables::MAX_POINTS; ++j) {
        const double s = double(KW_Sine_Extended::sinOf(KW_math::PI * j / KW_Fourier_Tables::MAX_POINTS));
        t.hann[j] = s * s;
        uint32_t r = 0;
        // Moves bit b of j to bit 11 - b: 1 becomes 2048, 3 becomes 3072.
        for (int32_t b = 0; b < KW_Fourier_Tables::BITS; ++b) r |= uint32_t((j >> b) & 1) << (KW_Fourier_Tables::BITS - 1 - b);
        t.reversed[j] = uint16_t(r);
    }
    return t;
}

}  // namespace

constinit const KW_Fourier_Tables KW_Fourier_Tables::shared = build();
