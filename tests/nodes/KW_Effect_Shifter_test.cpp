#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <string>
#include <vector>
#include "core/KW_command.h"
#include "graph/Graph_fixture.h"
#include "support/Allocation_counter.h"
#include "nodes/KW_Effect_Nshift.h"
#include "nodes/KW_Effect_Shifter_seam.h"

namespace {

const char* const CLASSES[] = {"KW_Effect_Shift", "KW_Effect_Nshift"};
constexpr uint32_t P48 = KW_Effect_Shifter::PERIOD_48000;

// Full 32-bit range, every bit busy.
int32_t noise(int64_t t) { return int32_t(uint32_t(t + 1) * 2654435761u); }

// One shifter between two buffers of its own graph.
struct Shifter {
    Shifter(const char* cls, int32_t n, const std::string& options = "") : g(n) {
        in = g.buffer();
        out = g.buffer();
        node = g.make<KW_Effect_Shifter>((cls + std::string(" -i %o -o %o") + options).c_str(), in, out);
        g.end();
    }
    // Runs x through, block by block, and returns what came out.
    std::vector<int32_t> run(int64_t samples, const std::function<int32_t(int64_t)>& x) {
        std::vector<int32_t> y;
        for (int64_t start = 0; start < samples; start += in->length()) {
            Graph::fill(in, [&](int32_t k) { return x(start + k); });
            g.pipe->process();
            y.insert(y.end(), out->samples(), out->samples() + out->length());
        }
        return y;
    }
    std::string query(const char* options) { return answer((std::string("%o ") + options).c_str(), node); }
    Graph g;
    KW_Buffer* in;
    KW_Buffer* out;
    KW_Effect_Shifter* node;
};

bool exact(const char* cls) { return std::string(cls) == "KW_Effect_Shift"; }

TEST(Shifter, StepAndPhaseOptions) {
    for (const char* cls : CLASSES) {
        Shifter s(cls, 16);
        EXPECT_EQ(s.query("-s -p"), "0 0") << cls;
        KW_command("%o -s -1638 -p 100", s.node);
        EXPECT_EQ(s.query("-s -p"), "-1638 100") << cls;
        KW_command("%o -s %f -p %f", s.node, 16.9, -2.5);
        EXPECT_EQ(s.query("-s -p"), "16 -2") << cls << ": converted";
        // A step of one whole sample (pitch factor 0) is refused; a text sets nothing.
        KW_command("%o -s 16384", s.node);
        KW_command("%o -s word -p word", s.node);
        EXPECT_EQ(s.query("-s -p"), "16 -2") << cls;
        KW_command("%o -s -16384 -p %i", s.node, INT32_MIN);
        EXPECT_EQ(s.query("-s -p"), "-16384 -2147483648") << cls << ": not reduced into range";
    }
}

// The period as the clock gives it: a sweep lasts 512 samples at 48000 Hz at any clock, up to the
// longest the ring holds; a clock that is not positive keeps the period it had.
TEST(Shifter, PeriodFollowsTheClock) {
    const struct {
        int32_t clock;
        uint32_t period;
    } steps[] = {
        {44100, 7707033},  {48000, P48},      {96000, 16777216}, {1, 174},
        {0, 174},          {-48000, 174},     {383953, 67100650}, {384000, KW_Effect_Shifter::PERIOD_MAX},
        {INT32_MAX, KW_Effect_Shifter::PERIOD_MAX}, {0, KW_Effect_Shifter::PERIOD_MAX},
    };
    EXPECT_EQ(KW_Effect_Shifter::PERIOD_MAX, 67100672u) << "8191 x 8192: the farther tap reads the oldest sample";
    for (const char* cls : CLASSES) {
        Shifter s(cls, 16);
        EXPECT_EQ(Shifter_seam::period(*s.node), P48) << cls << ": the 48000 Hz period before any clock";
        for (const auto& c : steps) {
            KW_command("KW_Effect %o -clock %i", s.node, c.clock);
            EXPECT_EQ(Shifter_seam::period(*s.node), c.period) << cls << " " << c.clock;
        }
    }
}

// Step 0, phase 0: the first tap weighs 0 and the second, one sweep back, 1. Nshift drops the 14 low
// bits of each sample, Shift keeps them.
TEST(Shifter, StillSweepDelaysByOnePeriod) {
    const struct {
        int32_t clock;
        int32_t delay;
    } clocks[] = {{0, 512}, {48000, 512}, {96000, 1024}, {24000, 256}};
    for (const char* cls : CLASSES) {
        for (const auto& c : clocks) {
            Shifter s(cls, 512);
            KW_command("KW_Effect %o -clock %i", s.node, c.clock);
            const std::vector<int32_t> y = s.run(2048, noise);
            for (int32_t t = 0; t < 2048; ++t) {
                const int32_t x = t < c.delay ? 0 : noise(t - c.delay);
                ASSERT_EQ(y[size_t(t)], exact(cls) ? x : int32_t(uint32_t(x) & ~16383u)) << cls << " " << c.clock << " " << t;
            }
        }
    }
}

TEST(Shifter, WeightsAreComplementarySquaredSines) {
    EXPECT_EQ(Shifter_seam::weights(0, P48), (std::pair<double, double>{0.0, 1.0}));
    const auto half = Shifter_seam::weights(int32_t(P48 / 2), P48);
    EXPECT_NEAR(half.first, 0.5, 1e-15);
    EXPECT_NEAR(half.second, 0.5, 1e-15);
    for (uint32_t period : {174u, 7707033u, P48, KW_Effect_Shifter::PERIOD_MAX}) {
        for (uint32_t phase = 0; phase < period; phase += period / 997 + 1) {
            const auto w = Shifter_seam::weights(int32_t(phase), period);
            ASSERT_NEAR(w.first + w.second, 1.0, 1e-15) << period << " " << phase;
            ASSERT_GE(w.first, 0.0);
            ASSERT_GE(w.second, 0.0);
        }
    }
}

// Phase held at half a sweep: both taps (a quarter and three quarters of a sweep back) weigh one half.
// Nshift gives two half-size echoes; Shift divides by the larger weight and subtracts its own output of
// a sweep before with a ratio of about 1, which cancels the second echo.
TEST(Shifter, HalfSweepWeighsBothTapsEqually) {
    const int32_t X = 1 << 30;
    for (const char* cls : CLASSES) {
        Shifter s(cls, 512, " -p 4194304");
        const std::vector<int32_t> y = s.run(2048, [&](int64_t t) { return t == 0 ? X : 0; });
        for (int32_t t = 0; t < 2048; ++t) {
            if (t == 256) {
                EXPECT_NEAR(y[256], exact(cls) ? X : X / 2, 1) << cls;
            } else if (t == 768) {
                EXPECT_NEAR(y[768], exact(cls) ? 0 : X / 2, exact(cls) ? 2 : 1) << cls;
            } else {
                ASSERT_EQ(y[size_t(t)], 0) << cls << " " << t;
            }
        }
    }
}

// Shift reads its own output one sweep back in output samples: period / (1 - step / 2^14), stopped at
// the ends of the range where the step nears or passes one sample.
TEST(Shifter, FeedbackDistance) {
    const struct {
        int32_t step;
        uint32_t period;
        int32_t back;
    } cases[] = {
        {0, P48, int32_t(P48)},          {-16384, P48, int32_t(P48 / 2)},  {8192, P48, int32_t(2 * P48)},
        {-16384, 7707033, 3853516},      {16383, P48, INT32_MAX},          {16385, P48, INT32_MIN},
        {INT32_MIN, P48, 63},            {INT32_MAX, P48, -64},
    };
    for (const auto& c : cases) EXPECT_EQ(Shift_seam::back(c.step, c.period), c.back) << c.step << " " << c.period;
}

// The phase moves by the step each sample and wraps within the period: step 16 comes back to 0 after
// 2^23 / 16 = 524288 samples.
TEST(Shifter, PhaseWrapsOncePerSweep) {
    Shifter s("KW_Effect_Nshift", 4096, " -s 16");
    s.run(127 * 4096, noise);
    EXPECT_EQ(s.query("-p"), std::to_string(P48 - 16 * 4096));
    s.run(4096, noise);
    EXPECT_EQ(s.query("-p"), "0");
    s.run(4096, noise);
    EXPECT_EQ(s.query("-p"), "65536");
}

// The frequency, in whole hertz within 15% of f, where one second of y (from its second second on, at
// 48000 Hz) is strongest: the Goertzel recurrence at each frequency.
int strongest(const std::vector<int32_t>& y, double f) {
    int best = 0;
    double most = -1;
    for (int h = int(f * 0.85); h <= int(f * 1.15); ++h) {
        const double c = 2 * std::cos(2 * 3.141592653589793 * h / 48000);
        double s1 = 0, s2 = 0;
        for (size_t t = 48000; t < 96000; ++t) {
            const double s0 = y[t] + c * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        const double power = s1 * s1 + s2 * s2 - c * s1 * s2;
        if (power > most) {
            most = power;
            best = h;
        }
    }
    return best;
}

// The pitch factor is 1 - step / 2^14. The tone is 468.75 Hz, five periods in the 512 samples between
// the taps: both taps then carry it in the same phase, and the crossfade between them moves no phase
// (with other tones it adds a drift of up to half a cycle per sweep, which skews the pitch).
TEST(Shifter, ShiftsThePitch) {
    auto tone = [](int64_t t) { return int32_t(std::lround(5e8 * std::sin(2 * 3.141592653589793 * 468.75 * double(t) / 48000))); };
    for (const char* cls : CLASSES) {
        for (int32_t step : {-1638, 1638, -8192, 4096}) {
            Shifter s(cls, 512, " -s " + std::to_string(step));
            const double f = 468.75 * (1 - step / 16384.0);
            EXPECT_NEAR(strongest(s.run(96000, tone), f), f, 1.0) << cls << " " << step;
        }
    }
}

// A phase out of range comes back by one period per sample; each sample reads inside the ring whatever
// the phase (the sanitizer run checks that no read leaves it).
TEST(Shifter, PhaseOutOfRangeComesBackOnePeriodASample) {
    const int64_t P = P48;
    const struct {
        int64_t set, first, second, third;
    } cases[] = {
        {3 * P + 5, 2 * P + 5, P + 5, 5},
        {-2 * P - 7, -P - 7, -7, P - 7},
        {P, 0, 0, 0},
        {-1, P - 1, P - 1, P - 1},
        {INT32_MAX, INT32_MAX - P, INT32_MAX - 2 * P, INT32_MAX - 3 * P},
        {INT32_MIN, INT32_MIN + P, INT32_MIN + 2 * P, INT32_MIN + 3 * P},
    };
    for (const char* cls : CLASSES) {
        for (const auto& c : cases) {
            Shifter s(cls, 1, " -p " + std::to_string(c.set));
            for (int64_t expect : {c.first, c.second, c.third}) {
                s.run(1, noise);
                EXPECT_EQ(s.query("-p"), std::to_string(expect)) << cls << " " << c.set;
            }
            s.run(300, noise);
            const int64_t settled = std::stoll(s.query("-p"));
            EXPECT_TRUE(settled >= 0 && settled < P) << cls << " " << c.set << ": " << settled;
        }
    }
}

// A phase given by command waits for the next block, which starts from it.
TEST(Shifter, GivenPhaseStartsTheNextBlock) {
    for (const char* cls : CLASSES) {
        Shifter s(cls, 4, " -s 10");
        s.run(4, noise);
        EXPECT_EQ(s.query("-p"), "40") << cls;
        KW_command("%o -p 1000", s.node);
        EXPECT_EQ(s.query("-p"), "1000") << cls;
        s.run(4, noise);
        EXPECT_EQ(s.query("-p"), "1040") << cls;
    }
}

// Reset clears the rings (what the node plays next comes from samples after the reset) and keeps the
// phase.
TEST(Shifter, ResetClearsTheRingsAndKeepsThePhase) {
    for (const char* cls : CLASSES) {
        Shifter s(cls, 512);
        s.run(1024, noise);
        s.node->reset();
        std::vector<int32_t> y = s.run(1024, noise);
        for (int32_t t = 0; t < 512; ++t) ASSERT_EQ(y[size_t(t)], 0) << cls << " " << t;
        EXPECT_EQ(y[512] & ~16383, noise(0) & ~16383) << cls;

        Shifter moving(cls, 512, " -s -1638");
        moving.run(1024, noise);
        const std::string phase = moving.query("-p");
        moving.node->reset();
        EXPECT_EQ(moving.query("-p"), phase) << cls;
    }
}

TEST(Shifter, OverwritesWhateverTheMode) {
    for (const char* cls : CLASSES) {
        Shifter set(cls, 256, " -s -1638"), add(cls, 256, " -s -1638");
        KW_command("KW_Effect %o -mode add", add.node);
        Graph::fill(add.out, [](int32_t k) { return 77 * k + 1; });
        EXPECT_EQ(add.run(1024, noise), set.run(1024, noise)) << cls;
    }
}

TEST(Shifter, InPlaceEqualsSeparateBuffers) {
    for (const char* cls : CLASSES) {
        Shifter apart(cls, 256, " -s 1000 -p 77");
        Graph g(256);
        KW_Buffer* io = g.buffer();
        g.make<KW_Effect_Shifter>((cls + std::string(" -i %o -o %o -s 1000 -p 77")).c_str(), io, io);
        g.end();
        for (int block = 0; block < 6; ++block) {
            Graph::fill(apart.in, [&](int32_t k) { return noise(block * 256 + k); });
            Graph::fill(io, [&](int32_t k) { return noise(block * 256 + k); });
            apart.g.pipe->process();
            g.pipe->process();
            ASSERT_EQ(Graph::contents(io), Graph::contents(apart.out)) << cls << " " << block;
        }
    }
}

// Without both buffers nothing moves; with buffers of different lengths only the shorter length is
// processed (the phase moves that many steps).
TEST(Shifter, BuffersMissingOrOfDifferentLengths) {
    for (const char* cls : CLASSES) {
        for (const char* wiring : {" -i %o", " -o %o", ""}) {
            Graph g(64);
            KW_Buffer* b = g.buffer();
            Graph::fill(b, [](int32_t k) { return k + 5; });
            KW_Effect_Shifter* e = g.make<KW_Effect_Shifter>((cls + std::string(wiring) + " -s 100").c_str(), b);
            g.end();
            g.pipe->process();
            EXPECT_EQ(answer("%o -p", e), "0") << cls << wiring;
            EXPECT_EQ(b->samples()[63], 68) << cls << wiring;
        }
        Shifter shortOut(cls, 64, " -s 100");
        KW_command("KW_Buffer %o -l 8", shortOut.out);
        shortOut.run(64, noise);
        EXPECT_EQ(shortOut.query("-p"), "800") << cls;
        Shifter shortIn(cls, 64, " -s 100");
        KW_command("KW_Buffer %o -l 5", shortIn.in);
        Graph::fill(shortIn.out, [](int32_t) { return -9; });
        shortIn.g.pipe->process();
        EXPECT_EQ(shortIn.query("-p"), "500") << cls;
        EXPECT_EQ(shortIn.out->samples()[5], -9) << cls << ": past the input's length";
    }
}

TEST(Shifter, ProcessingAllocatesNothing) {
    for (const char* cls : CLASSES) {
        Shifter s(cls, 512, " -s -1638");
        s.run(512, noise);
        EXPECT_EQ(allocationsDuring([&] {
                      for (int block = 0; block < 4; ++block) s.g.pipe->process();
                  }), 0) << cls;
    }
}

// The samples themselves, identical on every build: a digest of a sweep at 44100 Hz with a raised pitch.
TEST(Shifter, SameSamplesOnEveryBuild) {
    const struct {
        const char* cls;
        uint64_t digest;
    } expected[] = {{"KW_Effect_Shift", 18255197602831102791u}, {"KW_Effect_Nshift", 17016096553818388498u}};
    for (const auto& e : expected) {
        Shifter s(e.cls, 500, " -s -1638 -p 12345");
        KW_command("KW_Effect %o -clock 44100", s.node);
        uint64_t h = 14695981039346656037u;
        for (int32_t y : s.run(20000, [](int64_t t) { return noise(t) >> 2; })) h = (h ^ uint32_t(y)) * 1099511628211u;
        EXPECT_EQ(h, e.digest) << e.cls;
    }
}

}  // namespace
