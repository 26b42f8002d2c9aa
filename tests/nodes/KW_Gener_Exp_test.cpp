#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <string>
#include <vector>
#include "core/KW_command.h"
#include "graph/Graph_fixture.h"
#include "support/Allocation_counter.h"
#include "nodes/KW_Gener_Exp_seam.h"
#include "nodes/KW_Gener_White.h"

namespace {

constexpr int32_t START = KW_Gener_Exp::START;

// One envelope into a buffer of its own graph.
struct Envelope {
    explicit Envelope(int32_t n, const std::string& options = "") : g(n) {
        out = g.buffer();
        node = g.make<KW_Gener_Exp>(("KW_Gener_Exp -o %o" + options).c_str(), out);
        g.end();
    }
    // The next blocks' samples.
    std::vector<int32_t> run(int blocks) {
        std::vector<int32_t> y;
        for (int b = 0; b < blocks; ++b) {
            g.pipe->process();
            y.insert(y.end(), out->samples(), out->samples() + out->length());
        }
        return y;
    }
    Graph g;
    KW_Buffer* out;
    KW_Gener_Exp* node;
};

TEST(Exp, BeginAndTimeOptions) {
    Envelope e(4);
    EXPECT_EQ(answer("%o -beg -time", e.node), "0.000000 1.000000");
    void* out = nullptr;
    KW_command("%o -o", e.node, &out);
    EXPECT_EQ(out, e.out);
    KW_command("%o -beg .5 -time .1", e.node);
    EXPECT_EQ(answer("%o -beg -time", e.node), "0.500000 0.100000");
    KW_command("%o -beg 2 -time 3", e.node);
    EXPECT_EQ(answer("%o -beg -time", e.node), "2.000000 3.000000");
    KW_command("%o -beg word -time word", e.node);
    EXPECT_EQ(answer("%o -beg -time", e.node), "2.000000 3.000000");
}

// begin 0.5 s, time constant 0.1 s, 48000 Hz: level 2^25 up to t = 0.5 s exactly (24001 samples), then
// the decay: e^-1 of it at t = 0.6 s.
TEST(Exp, StaysThenDecays) {
    Envelope e(4800, " -beg .5 -time .1 -clock 48000");
    const std::vector<int32_t> y = e.run(10);
    for (int32_t t = 0; t < 24001; ++t) ASSERT_EQ(y[size_t(t)], START) << t;
    EXPECT_LT(y[24001], START);
    EXPECT_EQ(y[28800], 12343985);
    for (size_t t = 24002; t < y.size(); ++t) ASSERT_LE(y[t], y[t - 1]) << t;
}

TEST(Exp, DefaultsDecayFromTheStartWithOneSecond) {
    Envelope e(4800, " -clock 48000");
    const std::vector<int32_t> y = e.run(11);
    EXPECT_EQ(y[0], START);
    EXPECT_LT(y[1], START);
    EXPECT_NEAR(y[48000], START * std::exp(-1.0), 1);
}

// restart starts the curve again at its next block, whichever way it is reached.
TEST(Exp, RestartStartsTheCurveAgain) {
    Envelope e(480, " -beg .005 -time .01 -clock 48000"), fresh(480, " -beg .005 -time .01 -clock 48000");
    const std::vector<int32_t> first = e.run(3);
    EXPECT_LT(first.back(), START / 4);
    KW_Gener& g = *e.node;
    g.restart();
    EXPECT_EQ(e.run(3), fresh.run(3));
    EXPECT_EQ(Exp_seam::count(*e.node), 3u * 480);
    // The base's reset (switching off) leaves the curve where it is.
    e.node->reset();
    EXPECT_EQ(e.run(1), fresh.run(1));
}

// Without a positive clock, or with a time constant of 0 or not a number, the node holds: it repeats
// the level it reached and its time stands still; once both are usable the curve goes on from there.
TEST(Exp, HoldsWithoutAClockOrATimeConstant) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* hold;
        const char* resume;
        double value;
    } cases[] = {
        {"KW_Effect %o -clock 0", "KW_Effect %o -clock 48000", 0},
        {"KW_Effect %o -clock -48000", "KW_Effect %o -clock 48000", 0},
        {"%o -time 0", "%o -time .01", 0},
        {"%o -time %f", "%o -time .01", nan},
    };
    for (const auto& c : cases) {
        Envelope e(480, " -beg 0 -time .01 -clock 48000"), reference(480, " -beg 0 -time .01 -clock 48000");
        std::vector<int32_t> y = e.run(2);
        reference.run(2);
        const int32_t reached = y.back();
        EXPECT_LT(reached, START) << c.hold;
        KW_command(c.hold, e.node, c.value);
        y = e.run(3);
        EXPECT_EQ(y, std::vector<int32_t>(3 * 480, reached)) << c.hold;
        EXPECT_EQ(Exp_seam::count(*e.node), 2u * 480) << c.hold;
        KW_command(c.resume, e.node);
        EXPECT_EQ(e.run(2), reference.run(2)) << c.hold;
    }
    // Before any clock the level is the starting one, and the whole start time is still ahead.
    Envelope late(4800, " -beg .0625 -time .01");
    EXPECT_EQ(late.run(2), std::vector<int32_t>(9600, START));
    KW_command("KW_Effect %o -clock 48000", late.node);
    const std::vector<int32_t> y = late.run(1);
    EXPECT_EQ(y[3000], START);
    EXPECT_LT(y[3001], START);
}

// The sample counter is signed 32-bit and wraps: time then reads as negative, before the start.
TEST(Exp, CounterWraps) {
    Envelope e(4, " -beg .5 -time .1 -clock 48000");
    Exp_seam::setCount(*e.node, 0x7FFFFFFEu);
    EXPECT_EQ(e.run(1), (std::vector<int32_t>{0, 0, START, START}));
}

TEST(Exp, OverwritesWhateverTheModeAndNeedsAnOutput) {
    Envelope e(8, " -clock 48000"), set(8, " -clock 48000");
    KW_command("KW_Effect %o -mode sbn", e.node);
    Graph::fill(e.out, [](int32_t k) { return 1000 * k; });
    EXPECT_EQ(e.run(2), set.run(2));

    Graph g(8);
    KW_Gener_Exp* none = g.make<KW_Gener_Exp>("KW_Gener_Exp -clock 48000");
    g.end();
    g.pipe->process();
    EXPECT_EQ(Exp_seam::count(*none), 0u);
}

TEST(Exp, ProcessingAllocatesNothing) {
    Envelope e(512, " -clock 48000");
    EXPECT_EQ(allocationsDuring([&] {
                  for (int block = 0; block < 4; ++block) e.g.pipe->process();
              }), 0);
}

// The base class cannot be created; its table leads on to the effect options.
TEST(Gener, BaseIsAbstractAndLeadsToTheEffectOptions) {
    void* made = nullptr;
    KW_command("KW_Gener", &made);
    EXPECT_EQ(made, nullptr);
    Envelope e(4);
    KW_command("KW_Gener %o -clock 44100", e.node);
    EXPECT_EQ(answer("KW_Gener %o -clock -on", e.node), "44100 1");
}

}  // namespace
