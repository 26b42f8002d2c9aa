#include "nodes/KW_Math.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

namespace {

// Distance in units in the last place: the number of doubles between a and b.
int64_t ulps(double a, double b) {
    auto ordered = [](double v) {
        int64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        return bits < 0 ? INT64_MIN - bits : bits;
    };
    const int64_t d = ordered(a) - ordered(b);
    return d < 0 ? -d : d;
}

// A fixed sequence of doubles in [0, 1), the same on every build.
struct Uniform {
    uint64_t s = 12345;
    double operator()() {
        s = s * 6364136223846793005u + 1442695040888963407u;
        return double(s >> 11) * 0x1p-53;
    }
};

// Arguments of the sine: a grid over a few turns, the shifters' tap angles pi p / (2 period) for
// the periods of some clocks (the smallest a clock gives, 44100 Hz, 48000 Hz, the largest) with p over
// both taps' ranges and beyond (a phase set out of range), and magnitudes up to the limit.
std::vector<double> sineArguments() {
    std::vector<double> x;
    for (int i = -200000; i <= 200000; ++i) x.push_back(i * 5e-5);
    for (double period : {174.0, 7707033.0, 8388608.0, 67100672.0}) {
        for (int i = 0; i <= 100000; ++i) x.push_back(3.141592653589793 * std::floor(i * period / 50000.0) / (2 * period));
        for (int i = 0; i < 1000; ++i) x.push_back(3.141592653589793 * (INT32_MIN + i * 4294967.0) / (2 * period));
    }
    Uniform u;
    for (int i = 0; i < 300000; ++i) x.push_back((u() * 2 - 1) * std::ldexp(1.0, int(u() * 27) - 1));
    return x;
}

// Arguments of the exponential: a grid over the whole range of normal results, and the envelope's
// -(t - begin) / timeConstant for the first 20 time constants at 48000 Hz.
std::vector<double> expArguments() {
    std::vector<double> x;
    for (int i = 0; i <= 400000; ++i) x.push_back(-708.0 + 1417.0 * i / 400000);
    const double tau = double(0.1f);
    for (int n = 24001; n < 24001 + 96000; ++n) x.push_back(-(n / 48000.0 - 0.5) / tau);
    Uniform u;
    for (int i = 0; i < 200000; ++i) x.push_back(-40 * u());
    return x;
}

// The largest distance in ulps from the library's result over the arguments within the bound.
int64_t largestDistance(const std::vector<double>& x, double (*ours)(double), double (*library)(double), double bound,
                        double& where) {
    int64_t worst = 0;
    for (double v : x) {
        if (!(std::fabs(v) <= bound)) continue;
        const int64_t d = ulps(ours(v), library(v));
        if (d > worst) {
            worst = d;
            where = v;
        }
    }
    return worst;
}

double librarySin(double x) { return std::sin(x); }
double libraryExp(double x) { return std::exp(x); }

// Within 1 ulp of the C library wherever the library itself is within half an ulp: glibc's sine reduces
// its argument exactly, the sine of the Windows builds' library only for small arguments (it is
// thousands of ulps off near multiples of pi from 2^5 on); the exponentials are good everywhere.
TEST(Math, WithinOneUlpOfTheLibrary) {
#if defined(__GLIBC__)
    const double sineBound = KW_SIN_LIMIT;
#else
    const double sineBound = 1.0;
#endif
    double where = 0;
    EXPECT_LE(largestDistance(sineArguments(), KW_sin, librarySin, sineBound, where), 1) << "sin(" << where << ")";
    EXPECT_LE(largestDistance(expArguments(), KW_exp, libraryExp, 1e300, where), 1) << "exp(" << where << ")";
}

#if defined(__GLIBC__) && defined(__x86_64__)
// The error itself, in ulps of the result, against glibc's long double functions (64-bit significands):
// the reduction, the series and the last rounding together stay below 0.8 ulp.
double largestError(const std::vector<double>& x, double (*ours)(double), long double (*exact)(long double), double& where) {
    double worst = 0;
    for (double v : x) {
        const long double truth = exact(v);
        const double nearest = double(truth);
        if (std::fabs(nearest) < 0x1p-1022) continue;  // subnormal results have a coarser step
        const double step = std::nextafter(std::fabs(nearest), INFINITY) - std::fabs(nearest);
        const double e = double(std::fabs((static_cast<long double>(ours(v)) - truth) / step));
        if (e > worst) {
            worst = e;
            where = v;
        }
    }
    return worst;
}

long double exactSin(long double x) { return sinl(x); }
long double exactExp(long double x) { return expl(x); }

TEST(Math, ErrorBelowEightTenthsOfAnUlp) {
    double where = 0;
    EXPECT_LT(largestError(sineArguments(), KW_sin, exactSin, where), 0.8) << "sin(" << where << ")";
    EXPECT_LT(largestError(expArguments(), KW_exp, exactExp, where), 0.8) << "exp(" << where << ")";
}
#endif

// The same bits on every build: a digest of every result of both sweeps.
TEST(Math, SameBitsOnEveryBuild) {
    auto digest = [](const std::vector<double>& x, double (*f)(double)) {
        uint64_t h = 14695981039346656037u;
        for (double v : x) {
            const double y = f(v);
            uint64_t bits;
            std::memcpy(&bits, &y, sizeof bits);
            h = (h ^ bits) * 1099511628211u;
        }
        return h;
    };
    EXPECT_EQ(digest(sineArguments(), KW_sin), 4935832434911252055u);
    EXPECT_EQ(digest(expArguments(), KW_exp), 13602303573800625860u);
}

TEST(Math, ExactPointsAndEnds) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const double pi = 3.141592653589793;
    EXPECT_EQ(KW_sin(0.0), 0.0);
    EXPECT_EQ(KW_sin(pi / 2), 1.0);
    EXPECT_EQ(KW_sin(-pi / 2), -1.0);
    EXPECT_EQ(KW_sin(1e-300), 1e-300);
    EXPECT_EQ(KW_sin(KW_SIN_LIMIT), std::sin(KW_SIN_LIMIT));
    for (double outside : {std::nextafter(KW_SIN_LIMIT, inf), -1e300, inf, -inf, nan}) EXPECT_TRUE(std::isnan(KW_sin(outside))) << outside;

    EXPECT_EQ(KW_exp(0.0), 1.0);
    EXPECT_LE(ulps(KW_exp(709.78), std::exp(709.78)), 1);
    EXPECT_EQ(KW_exp(709.79), inf);
    EXPECT_EQ(KW_exp(1e300), inf);
    EXPECT_EQ(KW_exp(-746.0), 0.0);
    EXPECT_EQ(KW_exp(-inf), 0.0);
    EXPECT_TRUE(std::isnan(KW_exp(nan)));
    // Below the normal range the result is a subnormal number or 0, within a step of the library's.
    for (double x : {-709.0, -720.5, -740.0, -745.0}) EXPECT_LE(ulps(KW_exp(x), std::exp(x)), 1) << x;
}

}  // namespace
