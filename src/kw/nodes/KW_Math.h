// Sine and exponential for the audio path, in plain double arithmetic (+, -, *, / and conversions only):
// every SSE2 build computes the same bits, where the C libraries of the builds do not, and no sample
// costs a library call. Both stay within about one unit in the last place of the true value.
#pragma once
#include <bit>
#include <cstdint>
#include <limits>

namespace KW_math {

// pi rounded to a double: the one place it is written.
constexpr double PI = 3.141592653589793;

// Adding and subtracting 1.5 * 2^52 rounds a double below 2^51 in magnitude to the nearest integer.
constexpr double ROUND = 6755399441055744.0;

// s + e = a + b exactly (e is what the rounded sum s lost).
inline void twoSum(double a, double b, double& s, double& e) {
    s = a + b;
    const double bb = s - a;
    e = (a - (s - bb)) + (b - bb);
}

// pi / 2 as P1 + P2 + P3 + P4: the first three of 27 significant bits each, so that k * Pi is exact for
// |k| < 2^26, the last one rounded; 142 bits in all.
constexpr double TWO_BY_PI = 0x1.45f306dc9c883p-1;
constexpr double P1 = 0x1.921fb54p+0, P2 = 0x1.10b461p-30, P3 = 0x1.a62633p-58, P4 = 0x1.45c06e0e68948p-86;

// Taylor coefficients 1/n! with alternating signs: sine r^3 .. r^17, cosine r^4 .. r^18 (on |r| <= pi/4
// the first term left out is below 2^-60 of the result).
constexpr double S3 = -0.16666666666666666, S5 = 0.008333333333333333, S7 = -0.0001984126984126984,
                 S9 = 2.7557319223985893e-06, S11 = -2.505210838544172e-08, S13 = 1.6059043836821613e-10,
                 S15 = -7.647163731819816e-13, S17 = 2.8114572543455206e-15;
constexpr double C4 = 0.041666666666666664, C6 = -0.001388888888888889, C8 = 2.48015873015873e-05,
                 C10 = -2.755731922398589e-07, C12 = 2.08767569878681e-09, C14 = -1.1470745597729725e-11,
                 C16 = 4.779477332387385e-14, C18 = -1.5619206968586225e-16;

// sin(r + rl) and cos(r + rl) for |r| <= pi/4 (a little more is fine) and |rl| at most half an ulp of r.
inline double sinReduced(double r, double rl) {
    const double z = r * r;
    const double s = S3 + z * (S5 + z * (S7 + z * (S9 + z * (S11 + z * (S13 + z * (S15 + z * S17))))));
    return r + (r * z * s + rl * (1.0 - 0.5 * z));
}
inline double cosReduced(double r, double rl) {
    const double z = r * r, hz = 0.5 * z, w = 1.0 - hz;
    const double c = C4 + z * (C6 + z * (C8 + z * (C10 + z * (C12 + z * (C14 + z * (C16 + z * C18))))));
    // 1 - hz loses bits when hz is near 1/2: they are added back with the small terms.
    return w + (((1.0 - w) - hz) + (z * z * c - r * rl));
}

// ln 2 as L1 + L2, L1 of 32 significant bits so that k * L1 is exact for every k an exponent needs.
constexpr double INV_LN2 = 1.4426950408889634, L1 = 0x1.62e42feep-1, L2 = 0x1.a39ef35793c76p-33;
// Taylor coefficients 1/n!, r^2 .. r^13 (on |r| <= ln(2) / 2 the first left out is below 2^-57).
constexpr double E2 = 0.5, E3 = 0.16666666666666666, E4 = 0.041666666666666664, E5 = 0.008333333333333333,
                 E6 = 0.001388888888888889, E7 = 0.0001984126984126984, E8 = 2.48015873015873e-05,
                 E9 = 2.7557319223985893e-06, E10 = 2.755731922398589e-07, E11 = 2.505210838544172e-08,
                 E12 = 2.08767569878681e-09, E13 = 1.6059043836821613e-10;

// 2^k for -1022 <= k <= 1023.
inline double power2(int32_t k) { return std::bit_cast<double>(uint64_t(k + 1023) << 52); }

}  // namespace KW_math

// The largest argument KW_sin takes; beyond it (and for infinities and NaN) it answers NaN.
constexpr double KW_SIN_LIMIT = 0x1p26;

// sin(x) for |x| <= 2^26: x less the nearest multiple k of pi / 2, with pi / 2 to 142 bits, then the
// series of the sine or the cosine by the quadrant k mod 4.
inline double KW_sin(double x) {
    using namespace KW_math;
    if (!((x < 0.0 ? -x : x) <= KW_SIN_LIMIT)) return std::numeric_limits<double>::quiet_NaN();
    const double k = (x * TWO_BY_PI + ROUND) - ROUND;
    const double t = x - k * P1;  // exact: k * P1 is, and it lies within a factor 2 of x
    double r, e1, e2;
    twoSum(t, -(k * P2), r, e1);
    twoSum(r, -(k * P3), r, e2);
    double rl;
    twoSum(r, (e1 + e2) - k * P4, r, rl);
    switch (int32_t(k) & 3) {
    case 0: return sinReduced(r, rl);
    case 1: return cosReduced(r, rl);
    case 2: return -sinReduced(r, rl);
    default: return -cosReduced(r, rl);
    }
}

// e^x: x less the nearest multiple k of ln 2, the series of e^r, scaled by 2^k. Below -746 it is 0,
// above 710 infinity; NaN stays NaN.
inline double KW_exp(double x) {
    using namespace KW_math;
    if (!(x >= -746.0)) return x == x ? 0.0 : x;
    if (x > 710.0) return std::numeric_limits<double>::infinity();
    const double k = (x * INV_LN2 + ROUND) - ROUND;
    const double hi = x - k * L1, lo = k * L2;  // hi is exact
    const double r = hi - lo, rl = (hi - r) - lo;
    const double p = E2 + r * (E3 + r * (E4 + r * (E5 + r * (E6 + r * (E7 + r * (E8 + r * (E9 + r * (E10 +
                     r * (E11 + r * (E12 + r * E13))))))))));
    // 1 + r rounded, and what that lost added back with the small terms: one rounding of the sum.
    const double one = 1.0 + r, lost = r - (one - 1.0);
    const double y = one + (lost + (r * r * p + rl));
    const int32_t n = int32_t(k);
    // 2^n in two steps where it is not a normal double itself.
    if (n < -1021) return y * power2(n + 1000) * power2(-1000);
    if (n > 1023) return y * power2(n - 1) * 2.0;
    return y * power2(n);
}
