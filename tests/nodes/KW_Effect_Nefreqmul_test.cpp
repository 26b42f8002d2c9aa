#include <gtest/gtest.h>
#include <algorithm>
#include "nodes/KW_Effect_Nefreqmul.h"
#include "nodes/KW_Effect_Nefreqmul_seam.h"
#include "nodes/Repeater_fixture.h"

namespace {

using Nefreqmul = Repeater<KW_Effect_Nefreqmul>;
constexpr uint32_t SIZE = KW_Effect_Nefreqmul::RING;

Nefreqmul make(int32_t block, const std::string& options = "") { return Nefreqmul("KW_Effect_Nefreqmul", block, options); }

TEST(Nefreqmul, Options) {
    Nefreqmul f = make(4);
    EXPECT_EQ(answer("%o -k -rand -stab", f.node), "2 0.600000 0.700000");
    KW_command("%o -k 4.9 -rand 0.25 -stab 1", f.node);
    EXPECT_EQ(answer("%o -k -rand -stab", f.node), "4 0.250000 1.000000");
    EXPECT_EQ(f.node->rand(), double(0.25f));
    EXPECT_EQ(f.node->stab(), 1.0);
    KW_command("%o -k 0 -rand word -stab word", f.node);
    EXPECT_EQ(answer("%o -k -rand -stab", f.node), "4 0.250000 1.000000") << "refused";
    KW_command("%o -k -7 -rand -3 -stab 0.1", f.node);
    EXPECT_EQ(answer("%o -k -rand -stab", f.node), "4 -3.000000 0.100000");
}

// The repeats after the period 0, -100, 50, -20 when 41 follows it (x + previous = 21), worked by hand:
// F is the period; R the period reversed and inverted, 21 - (-20, 50, -100, 0) = 41, -29, 121, 21, less
// the line 21 m / 4 truncated = 0, 5, 10, 15; X the cross-fade (m F + (4 - m) (41, -29, 121, 21)) / 4
// truncated toward zero: 41, -187 / 4, 342 / 4, -39 / 4.
TEST(Nefreqmul, RepeatsAlternateReversedAndPlainEndingInACrossFade) {
    const std::vector<int32_t> period = {0, -100, 50, -20};
    const std::vector<int32_t> F = period, R = {41, -34, 111, 6}, X = {41, -46, 85, -9};
    const std::vector<std::vector<int32_t>> repeats[] = {{}, {X}, {R, F}, {R, F, X}, {R, F, R, F}};
    for (int32_t k = 1; k <= 5; ++k) {
        Nefreqmul f = make(1, " -k " + std::to_string(k));
        f.layOut(300, period);
        f.run({41});
        std::vector<int32_t> expect = period;
        for (const std::vector<int32_t>& r : repeats[k - 1]) expect.insert(expect.end(), r.begin(), r.end());
        expect.push_back(41);
        EXPECT_EQ(std::vector<int32_t>(f.ring() + 300, f.ring() + 300 + expect.size()), expect) << "k " << k;
        EXPECT_EQ(f.periodStart(), 304u + 4u * uint32_t(k - 1)) << "k " << k;
        EXPECT_EQ(Nefreqmul_seam::slopeAverage(*f.node), (1 - 0.7) * 61) << "k " << k;
    }
}

// With the average rise 1000 and rand 0.6, a crossing is taken when its rise is 600 to 1000, or when the
// period has lasted longer than clock x lagTime: 881.99998 samples at 44100 Hz.
TEST(Nefreqmul, AcceptsRisesInLineWithTheAverageOrLongPeriods) {
    struct Case {
        int32_t rise;
        uint32_t length;  // of the period the crossing ends
        bool taken;
    };
    const Case cases[] = {
        {500, 100, false}, {1500, 100, false}, {800, 100, true},  {600, 100, true},  {1000, 100, true},
        {1001, 100, false}, {500, 881, false}, {500, 882, true},  {1500, 882, true}, {-2147483647, 882, true},
    };
    for (const Case& c : cases) {
        Nefreqmul f = make(1, " -clock 44100");
        Nefreqmul_seam::slopeAverage(*f.node) = 1000;
        std::vector<int32_t> period(c.length, 7);
        period.back() = -100;
        f.layOut(1000, period);
        const int32_t x = int32_t(uint32_t(c.rise) - 100u);
        f.run({x});
        const uint32_t e = 1000 + c.length;
        EXPECT_EQ(f.periodStart(), c.taken ? e + c.length : 1000) << c.rise << " after " << c.length;
        EXPECT_EQ(f.writeIndex(), c.taken ? e + c.length : e) << c.rise << " after " << c.length;
        const double average = c.taken ? (1 - 0.7) * c.rise + 0.7 * 1000 : 1000;
        EXPECT_EQ(Nefreqmul_seam::slopeAverage(*f.node), average) << c.rise << " after " << c.length;
    }
    Nefreqmul f = make(1, " -clock 44100");
    Nefreqmul_seam::slopeAverage(*f.node) = 1000;
    f.layOut(0, {5, -100});
    f.run({700});
    EXPECT_DOUBLE_EQ(Nefreqmul_seam::slopeAverage(*f.node), 940.0) << "0.3 x 800 + 0.7 x 1000";
}

// Until the average exceeds 0.1, and with clock 0 always, every upward crossing starts a period.
TEST(Nefreqmul, SmallAverageOrClockZeroAcceptsEveryCrossing) {
    struct Case {
        const char* clock;
        double average;
    };
    for (const Case c : {Case{" -clock 44100", 0.1}, Case{" -clock 0", 1000.0}}) {
        Nefreqmul f = make(1, c.clock);
        Nefreqmul_seam::slopeAverage(*f.node) = c.average;
        f.layOut(0, {3, 3, -1});
        f.run({1000000});
        EXPECT_EQ(f.periodStart(), 6u) << c.clock;
    }
}

// With k = 1 and clock 0 the lag is 0: the node delays by one sample, combined by the mode.
TEST(Nefreqmul, CombinesByTheMode) {
    struct Case {
        const char* mode;
        std::vector<int32_t> expect;  // with the output 3, 10, 17, 24 and the delayed input 0, 1000, 2000, 3000
    };
    const Case cases[] = {
        {"set", {0, 1000, 2000, 3000}},   {"add", {3, 1010, 2017, 3024}},     {"sub", {3, -990, -1983, -2976}},
        {"stn", {0, -1000, -2000, -3000}}, {"adn", {-3, -1010, -2017, -3024}}, {"sbn", {-3, 990, 1983, 2976}},
    };
    for (const Case& c : cases) {
        Nefreqmul f = make(4, " -k 1 -clock 0");
        KW_command((std::string("KW_Effect %o -mode ") + c.mode).c_str(), f.node);
        Graph::fill(f.out, [](int32_t j) { return 3 + 7 * j; });
        EXPECT_EQ(f.run({1000, 2000, 3000, 4000}), c.expect) << c.mode;
    }
}

// sample m of repeat j of count, as the plain algorithm computes it (x + previous = lift).
struct Folded {
    int32_t lift;
    int32_t operator()(uint32_t j, uint32_t count, const std::vector<int32_t>& period, uint32_t m) const {
        const uint32_t P = uint32_t(period.size());
        const int32_t fa = period[m], fb = int32_t(uint32_t(lift) - uint32_t(period[P - 1 - m]));
        if (j % 2) return fa;
        if (j == count - 1) return int32_t((double(m) * fa + double(P - m) * fb) / P);
        return int32_t(uint32_t(fb) - uint32_t(int32_t(double(lift) * m / P)));
    }
};

// A crossing after a long period with a large factor writes what the plain algorithm writes (whatever
// number of leading repeats is left out, the alternation and the cross-fade stay), also with samples at
// the ends of the range and periods that wrap round the ring.
TEST(Nefreqmul, LargeFactorsLeaveTheRingAsThePlainAlgorithm) {
    struct Case {
        uint32_t start, length;
        int32_t k;
        int32_t x;
        bool extremes;
    };
    const Case cases[] = {
        {5000, 1000, 3, 40, false},      {5000, 1000, 33, 40, false},    {5000, 1000, 41, 40, false},
        {5000, 1000, 42, 40, false},     {32000, 1000, 41, 40, false},   {100, 32767, 4, 40, false},
        {9000, 4097, 1000, 40, false},   {3, 1, 70001, 40, false},       {700, 999, 40, INT32_MAX, true},
        {700, 999, 41, INT32_MAX, true},
    };
    for (const Case& c : cases) {
        Nefreqmul f = make(1, " -k " + std::to_string(c.k));
        f.layOut(c.start, distinctPeriod(c.length, c.extremes));
        const uint32_t e = (c.start + c.length) % SIZE;
        uint32_t w = 0;
        const int32_t lift = c.x - 12345;  // every period ends at -12345
        const std::vector<int32_t> expect = repeatedPlainly(f.ringContents(), c.start, e, c.k, c.x, Folded{lift}, w);
        f.run({c.x});
        EXPECT_EQ(f.ringContents(), expect) << c.length << " x " << c.k;
        EXPECT_EQ(f.writeIndex(), w) << c.length << " x " << c.k;
        EXPECT_EQ(f.periodStart(), w) << c.length << " x " << c.k;
    }
}

// The largest factor ends each crossing at once; 2^31 - 2 repeats end reversed, plain.
TEST(Nefreqmul, LargestFactorEndsEveryCrossing) {
    Nefreqmul f = make(1, " -k 2147483647 -clock 44100");
    const std::vector<int32_t> period = distinctPeriod(1000);
    f.layOut(10, period);
    f.run({40});
    const uint32_t w = f.writeIndex();
    EXPECT_EQ(w, uint32_t((1010 + uint64_t(2147483646) * 1000) % SIZE));
    const Folded fold{40 - 12345};
    for (uint32_t m = 0; m < 1000; ++m) {
        ASSERT_EQ(f.ring()[(w - 1000 + m) % SIZE], period[m]) << m;
        ASSERT_EQ(f.ring()[(w - 2000 + m) % SIZE], fold(0, 2, period, m)) << m;
    }
    EXPECT_EQ(f.ring()[w], 40);
}

TEST(Nefreqmul, ResetClearsTheRingAndTheAverageOnly) {
    Nefreqmul f = make(64, " -k 3 -clock 48000");
    f.run([](int64_t t) { return int32_t(t % 20) * 100 - 900; }, 0);
    const uint32_t w = f.writeIndex(), start = f.periodStart();
    ASSERT_NE(Nefreqmul_seam::slopeAverage(*f.node), 0.0);
    f.node->reset();
    EXPECT_EQ(f.ringContents(), std::vector<int32_t>(SIZE, 0));
    EXPECT_EQ(Nefreqmul_seam::slopeAverage(*f.node), 0.0);
    EXPECT_EQ(f.writeIndex(), w);
    EXPECT_EQ(f.periodStart(), start);
}

// Odd clocks give the lag clock x lagTime x k all the same, taken modulo the ring.
TEST(Nefreqmul, OddClocksKeepTheLagDefined) {
    for (int32_t clock : {INT32_MIN, -1, INT32_MAX}) {
        Nefreqmul f = make(64, " -k 3 -clock " + std::to_string(clock));
        f.run([](int64_t t) { return int32_t(t % 9) - 4; }, 0);
        const std::vector<int32_t> out = f.run([](int64_t t) { return int32_t(t % 9) - 4; }, 64);
        const int64_t lag = int64_t(double(clock) * double(0.02f) * 3);
        for (int32_t j = 0; j < 64; ++j) {
            ASSERT_EQ(out[j], f.ring()[uint32_t(192 - lag + 3 * j) % SIZE]) << clock << " " << j;
        }
    }
}

TEST(Nefreqmul, MissingBuffersLeaveEverythingAlone) {
    Nefreqmul f = make(16);
    Graph::fill(f.out, [](int32_t) { return 9; });
    KW_command("%o -o 0", f.node);
    f.run(std::vector<int32_t>(16, 1));
    KW_command("%o -o %o -i 0", f.node, f.out);
    f.run(std::vector<int32_t>(16, 1));
    EXPECT_EQ(f.writeIndex(), 0u);
    EXPECT_EQ(Graph::contents(f.out), std::vector<int32_t>(16, 9));
}

}  // namespace
