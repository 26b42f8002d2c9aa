// Float samples (full scale 1.0) to the buffers' fixed point and back, as the plug-in converts its host's
// blocks: input beyond full scale is held there and NaN counts as minus full scale; 2^30 and 2^-30 are
// exact in both types, so the way back is exact. The block forms give the same samples as the sample
// forms, several samples per instruction.
#pragma once
#include <cstdint>
#include "graph/KW_Buffer.h"
#ifdef __SSE2__
#include <emmintrin.h>
#endif

struct KW_Fixed {
    static int32_t fromFloat(float s) {
        constexpr float TO_FIXED = float(KW_Buffer::UNITY);
        const float low = s >= -1.0f ? s : -1.0f;  // NaN fails the comparison
        return int32_t((low > 1.0f ? 1.0f : low) * TO_FIXED);
    }

    // Rounding v to float and then scaling by a power of two rounds the same as scaling exactly first.
    static float toFloat(int32_t v) {
        constexpr float TO_FLOAT = 1.0f / float(KW_Buffer::UNITY);
        return float(v) * TO_FLOAT;
    }

    // Four samples at a time where the processor has SSE2 (the compiler does not turn the NaN-safe clamp
    // into vector code by itself): the larger of the sample and -1 is -1 for NaN, as MAXPS gives its
    // second operand when either is NaN.
    static void fromFloats(const float* in, int32_t* out, int32_t n) {
        int32_t i = 0;
#ifdef __SSE2__
        const __m128 low = _mm_set1_ps(-1.0f), high = _mm_set1_ps(1.0f), scale = _mm_set1_ps(float(KW_Buffer::UNITY));
        for (; i + 4 <= n; i += 4) {
            const __m128 held = _mm_min_ps(_mm_max_ps(_mm_loadu_ps(in + i), low), high);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_cvttps_epi32(_mm_mul_ps(held, scale)));
        }
#endif
        for (; i < n; ++i) out[i] = fromFloat(in[i]);
    }

    // The same samples into two outputs (which may be one).
    static void toFloats(const int32_t* in, float* a, float* b, int32_t n) {
        for (int32_t i = 0; i < n; ++i) {
            const float v = toFloat(in[i]);
            a[i] = v;
            b[i] = v;
        }
    }
};
