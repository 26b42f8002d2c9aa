#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>
#include "core/KW_command.h"
#include "graph/Graph_fixture.h"
#include "nodes/KW_Effect_Dist.h"

template <>
struct KW_Seam<KW_Effect_Dist> {
    static int32_t offset(const KW_Effect_Dist& d) { return int32_t(d.offset); }
};

namespace {

using Seam = KW_Seam<KW_Effect_Dist>;

// One clipper between two buffers of its own graph.
struct Clipper {
    explicit Clipper(int32_t n = 1, const char* options = "") : g(n) {
        in = g.buffer();
        out = g.buffer();
        node = g.make<KW_Effect_Dist>((std::string("KW_Effect_Dist -i %o -o %o") + options).c_str(), in, out);
        g.end();
    }
    // One block of these samples (as many as the block length); the outputs.
    std::vector<int32_t> run(const std::vector<int32_t>& x) {
        std::copy(x.begin(), x.end(), in->samples());
        g.pipe->process();
        return Graph::contents(out);
    }
    int32_t offset() const { return Seam::offset(*node); }
    Graph g;
    KW_Buffer* in;
    KW_Buffer* out;
    KW_Effect_Dist* node;
};

TEST(Dist, Defaults) {
    Clipper c;
    EXPECT_EQ(answer("%o -d -s -k -l -mode", c.node), "0.031250 0.500000 0.000000 0 set");
    EXPECT_EQ(c.node->hardLimit(), 8388608);
    EXPECT_EQ(c.node->knee(), 4194304);
    EXPECT_EQ(c.node->rate(), 67108864);
    EXPECT_EQ(c.offset(), 0);
}

// Sample by sample from a fresh node: the output and the offset after it.
struct Step {
    int32_t x, out, offset;
};
struct Steps {
    const char* options;
    std::vector<Step> steps;
};

class DistRun : public ::testing::TestWithParam<Steps> {};

TEST_P(DistRun, SampleBySample) {
    const Steps r = GetParam();
    Clipper c(1, r.options);
    for (const Step& s : r.steps) {
        EXPECT_EQ(c.run({s.x})[0], s.out) << r.options << " x " << s.x;
        EXPECT_EQ(c.offset(), s.offset) << r.options << " x " << s.x;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Dist, DistRun,
    ::testing::Values(
        // t = 2^28, h = A, e = 260046848, G = 2B, y = 16515072; the offset takes (t - y) R / 2^32, and the
        // next full-scale sample comes out slightly smaller.
        Steps{"", {{1 << 30, 66060288, 3936256}, {1 << 30, 66052540, 7841790}, {1 << 30, 66044744, 11716842}}},
        Steps{"", {{0, 0, 0}, {1 << 28, 62914560, 802816}}},
        Steps{"", {{-(1 << 28), -62914560, -802816}}},
        // s = 0: no knee. Inside the limits the quarter-scale sample passes and the offset stays; beyond
        // them the output is the limit.
        Steps{" -d .5 -s 0", {{1000, 1000, 0}, {-1000, -1000, 0}, {INT32_MAX, 1 << 30, 4194303},
                            {INT32_MIN, -(1 << 30), -32769}, {1000, 66536, -32769}}},
        // Asymmetric, offset 0: the lower limit is 0 and the knee below is B / 4 = 1048576 wide.
        Steps{" -l 1", {{-(1 << 28), -4129776, -1032445}, {-(1 << 28), -8258052, -2040698},
                      {1 << 28, 62977376, -1222185}, {-1000, 2443368, -1222185}}},
        // The largest ceiling, hard, with the lower limit following an offset driven down at the fastest
        // rate: the limit is reached from above and four times it stops 4 short of 2^31 instead of wrapping.
        Steps{" -d 9 -s 0 -l 1 -k 1 -clock 48000", {{INT32_MIN, 0, -268435456}, {INT32_MAX, 2147483644, -268435456}}},
        // Only bit 0 counts.
        Steps{" -l 2", {{-(1 << 28), -62914560, -802816}}}));

TEST(Dist, RateFollowsKAndTheClock) {
    Clipper c;
    KW_command("%o -k 1", c.node);
    EXPECT_EQ(c.node->rate(), 67108864) << "no clock yet: the default stays";
    KW_command("KW_Effect %o -clock 48000", c.node);
    EXPECT_EQ(c.node->rate(), 2147483647);
    KW_command("KW_Effect %o -clock 96000", c.node);
    EXPECT_EQ(c.node->rate(), 1073741823);
    KW_command("%o -k .01", c.node);
    EXPECT_EQ(c.node->rate(), 10737417);
    KW_command("KW_Effect %o -clock 0", c.node);
    KW_command("%o -k .5", c.node);
    EXPECT_EQ(c.node->rate(), 10737417) << "clock 0 keeps the rate";
    EXPECT_EQ(answer("%o -k", c.node), "0.500000");
    KW_command("%o -k 0 -clock 44100", c.node);
    EXPECT_EQ(c.node->rate(), 0);
}

// Rates are held in 0 .. 2^31 - 1; a value that is not a number changes nothing.
TEST(Dist, RateStaysInRange) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    struct Case {
        int32_t clock;
        double k;
        int32_t rate;
        const char* query;
    };
    const Case cases[] = {
        {48000, -0.5, 0, "-0.500000"},       {48000, 1.5, 2147483647, "1.500000"},
        {48000, 1e30, 2147483647, "1000000015047466219876688855040.000000"},
        {1, 1.0, 2147483647, "1.000000"},    {-48000, 0.5, 0, "0.500000"},
        {48000, inf, 2147483647, "inf"},     {48000, -inf, 0, "-inf"},
        {48000, nan, 1073741823, "0.500000"},
    };
    for (const Case& k : cases) {
        Clipper c;
        KW_command("%o -k .5 -clock 48000", c.node);
        KW_command("%o -clock %i -k %f", c.node, k.clock, k.k);
        EXPECT_EQ(c.node->rate(), k.rate) << k.clock << " " << k.k;
        EXPECT_EQ(answer("%o -k", c.node), k.query) << k.k;
    }
}

// "d" v sets the ceiling v 2^29, held in 0 .. 2^31 - 1 ("d" 0 to 4); the query answers ceiling / 2^29,
// the value set. The softness is held in 0 .. 1.
TEST(Dist, CeilingAndSoftness) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* options;
        int32_t limit, knee;
        const char* query;
    };
    const Case cases[] = {
        {"-d .5", 134217728, 67108864, "0.500000 0.500000"},
        {"-d .5 -s .25", 201326592, 33554432, "0.500000 0.250000"},
        {"-d .1 -s .3", 37580963, 8053064, "0.100000 0.300000"},
        {"-d 1", 268435456, 134217728, "1.000000 0.500000"},
        {"-d 1.5", 402653184, 201326592, "1.500000 0.500000"},
        {"-d 3.99", 1071057472, 535528736, "3.990000 0.500000"},  // 3.99 as a float
        {"-d 4 -s 1", 0, 1073741823, "4.000000 1.000000"},
        {"-d 1e30 -s 0", 2147483647, 0, "4.000000 0.000000"},
        {"-d 3", 805306368, 402653184, "3.000000 0.500000"},  // an integer argument
        {"-d -1", 0, 0, "0.000000 0.500000"},
        {"-d .5 -s 2", 0, 134217728, "0.500000 1.000000"},
        {"-d .5 -s -1", 268435456, 0, "0.500000 0.000000"},
        {"-d word -s word", 8388608, 4194304, "0.031250 0.500000"},
    };
    for (const Case& k : cases) {
        Clipper c;
        KW_command((std::string("%o ") + k.options).c_str(), c.node);
        EXPECT_EQ(c.node->hardLimit(), k.limit) << k.options;
        EXPECT_EQ(c.node->knee(), k.knee) << k.options;
        EXPECT_EQ(answer("%o -d -s", c.node), k.query) << k.options;
    }
    Clipper c(1, " -d .5 -s .25");
    KW_command("%o -d %f -s %f", c.node, nan, nan);
    EXPECT_EQ(answer("%o -d -s", c.node), "0.500000 0.250000");
    EXPECT_EQ(c.node->hardLimit(), 201326592);
}

// At the ends of the ranges, with the fastest offset and in both modes, full-scale squares and noise:
// the output stays within four times the ceiling and never wraps.
TEST(Dist, OutputStaysWithinFourTimesTheCeiling) {
    const char* settings[] = {"-d 9 -s 0", "-d 9 -s 1", "-d 9 -s .5", "-d 9 -s 0 -l 1", "-d 9 -s 1 -l 1",
                              "-d 9 -s .5 -l 1", "-d 0 -s .5", "-d 0 -s 0 -l 1", "-d .5 -s .9 -l 1"};
    const int32_t n = 256;
    for (const char* s : settings) {
        for (const char* rate : {"-k 1e9 -clock 1", "-k 0 -clock 48000", "-k .01 -clock 48000"}) {
            Clipper c(n);
            KW_command((std::string("%o ") + s + " " + rate).c_str(), c.node);
            const int64_t ceiling = int64_t(std::llround(std::stod(answer("%o -d", c.node)) * 536870912.0));
            const int64_t bound = std::min<int64_t>(4 * ceiling, int64_t(1) << 31);
            uint32_t seed = 1;
            auto noise = [&] { return int32_t(seed = seed * 1664525u + 1013904223u); };
            for (int block = 0; block < 64; ++block) {
                std::vector<int32_t> x(n);
                for (int32_t k = 0; k < n; ++k) {
                    const int phase = block % 4;
                    x[size_t(k)] = phase == 0 ? INT32_MAX : phase == 1 ? INT32_MIN : phase == 2 ? (k & 1 ? INT32_MAX : INT32_MIN) : noise();
                }
                for (int32_t y : c.run(x)) ASSERT_LE(std::llabs(y), bound) << s << " " << rate << " block " << block;
            }
        }
    }
}

// The clipper's steps in exact integers: per sample x, the clipped value y before it is scaled by 4 (the
// offset carried in F), for the ceiling d 2^29 (truncated, at most 2^31 - 1), softness s and rate R.
struct Formula {
    Formula(double d, double s, int64_t rate, bool asym) : R(rate), asymmetric(asym) {
        const int64_t ceiling = std::min<int64_t>(int64_t(d * 536870912.0), INT32_MAX);
        A = int64_t(double(ceiling) * (1.0 - s));
        B = (ceiling - A) / 2;
    }
    int64_t clipped(int32_t x) {
        const int64_t t = int32_t(uint32_t(x >> 1) - F) >> 1;
        const int64_t lower = asymmetric ? std::max(-A - B, std::min<int64_t>(int32_t(F), A)) : -A;
        const int64_t h = std::max(std::min(t, A), lower);
        const int64_t e = t - h;
        const int64_t G = e > 0 ? 2 * B : asymmetric ? 2 * B / 8 : 2 * B;
        const int64_t y = G + std::llabs(e) == 0 ? h : h + G * e / (G + std::llabs(e));
        F += uint32_t(uint64_t(((t - y) * R) >> 32));
        return y;
    }
    int64_t A, B, R;
    bool asymmetric;
    uint32_t F = 0;
};

// Ceilings from 2^29 on ("d" 1 to 4) keep the formula: every sample whose four times y fits 32 bits is
// exactly 4 y; the others are held at the ends (2^31 - 4 or -2^31) instead of wrapping round.
TEST(Dist, LargeCeilingsKeepTheFormulaAndHoldOnlyWhereFourTimesWouldWrap) {
    // Mixed samples, then full scale on one side long enough for a fast offset to carry the other side's
    // beyond 2^29 at a quarter of its scale.
    std::vector<int32_t> x = {1 << 30,    -(1 << 30), INT32_MAX,  INT32_MIN,   1 << 29,   -(1 << 29),
                              300000000,  -300000000, 100000000,  -100000000,  900000000, -900000000,
                              2000000000, 12345,      -2000000000, 0};
    x.insert(x.end(), 32, INT32_MIN);
    x.insert(x.end(), 4, INT32_MAX);
    struct Case {
        double d, s;
        const char* more;
        int held;  // how many of the samples would wrap
    };
    const Case cases[] = {{1.0, 0.5, "", 0},
                          {1.5, 0.5, "", 0},
                          {2.0, 0.5, "", 0},
                          {3.5, 0.25, "", 0},
                          {1.5, 0.5, "-k 1 -clock 48000", 2},
                          {4.0, 1.0, "-k 1 -clock 48000", 3},
                          {2.0, 0.0, "-l 1 -k 1 -clock 48000", 6},
                          {1.5, 0.5, "-l 1 -k .25 -clock 48000", 4}};
    for (const Case& k : cases) {
        Clipper c(int32_t(x.size()));
        KW_command((std::string("%o -d %f -s %f ") + k.more).c_str(), c.node, k.d, k.s);
        const std::string options = "-d " + std::to_string(k.d) + " -s " + std::to_string(k.s) + " " + k.more;
        const std::vector<int32_t> out = c.run(x);
        Formula f(k.d, k.s, c.node->rate(), answer("%o -l", c.node) == "1");
        int held = 0;
        for (size_t i = 0; i < x.size(); ++i) {
            const int64_t y = f.clipped(x[i]);
            const bool fits = y >= -(int64_t(1) << 29) && y < (int64_t(1) << 29);
            held += !fits;
            EXPECT_EQ(out[i], fits ? int32_t(4 * y) : y > 0 ? INT32_MAX - 3 : INT32_MIN) << options << ", sample " << i;
        }
        EXPECT_EQ(held, k.held) << options;
        EXPECT_EQ(uint32_t(c.offset()), f.F) << options;
        EXPECT_EQ(answer("%o -d", c.node), std::to_string(k.d)) << "the query answers what was set";
    }
}

TEST(Dist, ResetClearsTheOffset) {
    Clipper c(4);
    const std::vector<int32_t> x = {1 << 30, 1 << 30, -(1 << 29), 12345};
    const std::vector<int32_t> first = c.run(x);
    EXPECT_NE(c.offset(), 0);
    EXPECT_NE(c.run(x), first) << "the offset carries over";
    c.node->reset();
    EXPECT_EQ(c.offset(), 0);
    EXPECT_EQ(c.run(x), first);
}

TEST(Dist, OverwritesWhateverTheMode) {
    Clipper c(2, " -mode add");
    Graph::fill(c.out, [](int32_t) { return 777; });
    // The second sample: t = -offset / 2 lies within the limits and passes.
    EXPECT_EQ(c.run({1 << 30, 0}), (std::vector<int32_t>{66060288, -7872512}));
}

TEST(Dist, MissingBuffersProcessNothing) {
    Clipper c(2);
    Graph::fill(c.out, [](int32_t) { return 5; });
    KW_command("%o -i 0", c.node);
    c.run({1 << 30, 1 << 30});
    EXPECT_EQ(Graph::contents(c.out), std::vector<int32_t>(2, 5));
    KW_command("%o -i %o -o 0", c.node, c.in);
    c.run({1 << 30, 1 << 30});
    EXPECT_EQ(c.offset(), 0);
}

// An output shorter than the input: only its samples are written.
TEST(Dist, StopsAtTheShorterBuffer) {
    Clipper c(8);
    KW_command("KW_Buffer %o -l 3", c.out);
    int32_t* spare = c.out->samples() + 3;
    std::fill(spare, spare + 3, 55);
    c.run(std::vector<int32_t>(8, 1 << 30));
    EXPECT_EQ(Graph::contents(c.out), (std::vector<int32_t>{66060288, 66052540, 66044744}));
    EXPECT_EQ(std::vector<int32_t>(spare, spare + 3), std::vector<int32_t>(3, 55));
    EXPECT_EQ(c.offset(), 11716842);
}

}  // namespace
