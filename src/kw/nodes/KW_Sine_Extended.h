// Sine and cosine in extended precision for tables the compiler computes. Everything here is constexpr
// and meant to be evaluated while compiling: GCC evaluates constant long double arithmetic in the
// target's 80-bit format, rounding each operation itself, so a table comes out the same on every build,
// whatever the C library's sinl and cosl would say and whatever precision the x87 unit runs at later.
// (At run time long double arithmetic follows the x87 unit's precision setting, which hosts choose.)
#pragma once
#include <cstdint>

struct KW_Sine_Extended {
    // pi = PI_HI + PI_LO: PI_HI is pi rounded to 64 bits, PI_LO the next 64 bits.
    static constexpr long double PI_HI = 0xC90FDAA22168C235p-62L;
    static constexpr long double PI_LO = -0xECE675D1FC8F8CBBp-128L;

    // The Taylor series in Horner form, for |y| <= pi / 4, where 14 terms leave an error far below
    // the last bit. Exact at 0: sin 0 = 0, cos 0 = 1.
    static constexpr long double sinSeries(long double y) {
        const long double y2 = y * y;
        long double r = 1.0L;
        for (int k = TERMS; k >= 1; --k) r = 1.0L - y2 / (long double)((2 * k) * (2 * k + 1)) * r;
        return y * r;
    }
    static constexpr long double cosSeries(long double y) {
        const long double y2 = y * y;
        long double r = 1.0L;
        for (int k = TERMS; k >= 1; --k) r = 1.0L - y2 / (long double)((2 * k - 1) * (2 * k)) * r;
        return r;
    }

    // Cosine and sine of the angle pi j / half for 0 <= j <= half (half a multiple of 4), reduced by
    // whole eighths of a turn so that the series only see angles up to pi / 4: the values at 0, pi / 2
    // and pi are exact.
    struct Pair {
        long double cos, sin;
    };
    static constexpr Pair ofFraction(int32_t j, int32_t half) {
        const int32_t quarter = half / 2, eighth = half / 4;
        auto angle = [half](int32_t m) { return PI_HI * m / half + PI_LO * m / half; };
        if (j <= eighth) return {cosSeries(angle(j)), sinSeries(angle(j))};
        if (j <= quarter) return {sinSeries(angle(quarter - j)), cosSeries(angle(quarter - j))};
        if (j <= quarter + eighth) return {-sinSeries(angle(j - quarter)), cosSeries(angle(j - quarter))};
        return {-cosSeries(angle(half - j)), sinSeries(angle(half - j))};
    }

    // sin x for a double 0 <= x <= pi, reduced against the two-part pi: the differences PI_HI / 2 - x
    // and PI_HI - x are exact where they are taken, so even near pi the result keeps its precision.
    static constexpr long double sinOf(double x) {
        const long double v = x;
        if (v <= PI_HI / 4) return sinSeries(v);
        if (v <= PI_HI * 3 / 4) return cosSeries((PI_HI / 2 - v) + PI_LO / 2);
        return sinSeries((PI_HI - v) + PI_LO);
    }

private:
    static constexpr int TERMS = 14;
};
