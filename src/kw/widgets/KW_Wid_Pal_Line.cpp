/*
 * Decodes segment numbers from pixels, picks each lit segment's colour by its place between first
 * and last, and maps a level to a segment and a fraction in integers.
 */
#include "widgets/KW_Wid_Pal_Line.h"
#include <cmath>

KW_Wid_Pal_Line::KW_Wid_Pal_Line() = default;
KW_Wid_Pal_Line::~KW_Wid_Pal_Line() = default;

int32_t KW_Wid_Pal_Line::segmentOf(KW_Pix_A32 p) const {
    const uint32_t word = p.word(), shift = 8 * uint32_t(channel);
    const int32_t k = int32_t((word >> shift) & 0xFF);
    if (k < first || k > last) return -1;
    return (word & ~(0xFFu << shift) & 0x00FFFFFFu) == key ? k : -1;
}

KW_Pix_A32 KW_Wid_Pal_Line::litColour(int64_t k) const {
    // With first 0 and last 9, segment 5 sits at t = 5/9 ≈ 0.56, so a threshold of 0.5 gives it
    // rg.
    const float t = last == first ? 0.0f : float(k - first) / float(int64_t(last) - first);
    return KW_Pix_A32::of(t < threshold ? fg : rg);
}

float KW_Wid_Pal_Line::within(float x) { return std::isnan(x) ? 0.0f : std::fmin(std::fmax(x, 0.0f), 1.0f); }

KW_Wid_Pal_Line::Position KW_Wid_Pal_Line::position(float x) const {
    // x = mantissa × 2^-shift with an integer mantissa below 2^24; the segment count is at most 2^32, so
    // their product is exact in 64 bits.
    int exponent = 0;
    const int64_t mantissa = int64_t(std::ldexp(std::frexp(within(x), &exponent), 24));
    const int shift = 24 - exponent;
    const int64_t product = (int64_t(last) - first + 1) * mantissa;
    // This shift is reached only below about 2^-38; product stays under 2^56, so whole would be 0
    // anyway.
    if (shift >= 63) return {first, std::ldexp(float(product), -shift)};
    // x = 0.5, first 0, last 9: mantissa 2^23, shift 24, product 10·2^23, whole 5, fraction 0; x =
    // 1 gives whole 10, segment last + 1.
    const int64_t whole = product >> shift;
    return {whole + first, std::ldexp(float(product - (whole << shift)), -shift)};
}
