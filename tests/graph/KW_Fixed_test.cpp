// The conversions at the plug-in's edge: what each float becomes, and the block forms, which the compiler
// turns into vector code, giving the sample forms' values bit for bit at every length.
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>
#include "graph/KW_Fixed.h"

namespace {

constexpr int32_t ONE = 1 << 30;
constexpr float INF = std::numeric_limits<float>::infinity();

TEST(Fixed, FromFloatHoldsFullScaleAndTruncates) {
    const struct {
        float in;
        int32_t out;
    } cases[] = {
        {1.0f, ONE},          {1.5f, ONE},           {INF, ONE},        {-1.0f, -ONE},
        {-2.0f, -ONE},        {-INF, -ONE},          {std::nanf(""), -ONE}, {-std::nanf(""), -ONE},
        {0.5f, ONE / 2},      {-0.0f, 0},            {0x1p-30f, 1},     {-0x1p-30f, -1},
        {0x1p-31f, 0},        {-0x1p-31f, 0},        {1e-40f, 0},       {1.0f - 0x1p-24f, ONE - 64},
        {-(1.0f - 0x1p-24f), -(ONE - 64)},
    };
    for (const auto& c : cases) EXPECT_EQ(KW_Fixed::fromFloat(c.in), c.out) << c.in;
}

TEST(Fixed, ToFloatIsTheExactValueRoundedOnce) {
    EXPECT_EQ(KW_Fixed::toFloat(ONE), 1.0f);
    EXPECT_EQ(KW_Fixed::toFloat(-ONE), -1.0f);
    EXPECT_EQ(KW_Fixed::toFloat(1), 0x1p-30f);
    EXPECT_EQ(KW_Fixed::toFloat(std::numeric_limits<int32_t>::min()), -2.0f);
    EXPECT_EQ(KW_Fixed::toFloat(ONE - 1), 1.0f) << "1 - 2^-30 rounds to 1";
    std::mt19937 random(7);
    for (int i = 0; i < 1000000; ++i) {
        const int32_t v = int32_t(random());
        ASSERT_EQ(KW_Fixed::toFloat(v), float(double(v) / ONE)) << v;
    }
}

// Bit patterns, so that NaNs, infinities and subnormals come as often as anything else, among samples
// of an ordinary signal; lengths that leave every remainder a vector loop may leave.
TEST(Fixed, BlocksEqualSamples) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> signal(-1.2f, 1.2f);
    for (int32_t n = 0; n <= 67; ++n) {
        std::vector<float> in(size_t(n) + 1);
        for (float& s : in) {
            if (random() % 2) {
                const uint32_t bits = random();
                std::memcpy(&s, &bits, sizeof s);
            } else {
                s = signal(random);
            }
        }
        std::vector<int32_t> fixed(size_t(n) + 1, 12345);
        KW_Fixed::fromFloats(in.data(), fixed.data(), n);
        for (int32_t i = 0; i < n; ++i) ASSERT_EQ(fixed[i], KW_Fixed::fromFloat(in[i])) << n << " " << i;
        EXPECT_EQ(fixed[n], 12345) << "nothing written past the block";

        std::vector<float> a(size_t(n) + 1, 7.0f), b(size_t(n) + 1, 7.0f);
        for (int32_t& v : fixed) v = int32_t(random());
        KW_Fixed::toFloats(fixed.data(), a.data(), b.data(), n);
        for (int32_t i = 0; i < n; ++i) {
            ASSERT_EQ(a[i], KW_Fixed::toFloat(fixed[i])) << n << " " << i;
            ASSERT_EQ(b[i], a[i]) << n << " " << i;
        }
        EXPECT_EQ(a[n], 7.0f);
        EXPECT_EQ(b[n], 7.0f);
    }
}

// In place, as hosts run plug-ins: the input converted is the output written, and both outputs may be one.
TEST(Fixed, OutputsMayBeTheInputAndEachOther) {
    std::vector<float> io = {0.25f, -0.5f, 2.0f, std::nanf("")};
    std::vector<int32_t> fixed(io.size());
    KW_Fixed::fromFloats(io.data(), fixed.data(), int32_t(io.size()));
    KW_Fixed::toFloats(fixed.data(), io.data(), io.data(), int32_t(io.size()));
    EXPECT_EQ(io, (std::vector<float>{0.25f, -0.5f, 1.0f, -1.0f}));
}

}  // namespace
