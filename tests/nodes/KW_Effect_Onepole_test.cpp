/*
 * Tests for the low-pass and high-pass one-pole nodes, used through their common KW_Effect_Onepole
 * type. Most tests check the unsigned coefficient derived from -clock and -f, with exact expected
 * values. One test checks that this coefficient does not depend on the x87 precision the caller
 * set. The others check that the coefficient is kept when an option is not positive, and test the
 * output. That covers the first step, untuned behaviour, settling on a constant, modes, in-place
 * buffers and a change of frequency while the filter runs.
 */
#include <gtest/gtest.h>
#include "core/KW_command.h"
#include "graph/Graph_fixture.h"
#include "nodes/KW_Effect_Hipass.h"
#include "nodes/KW_Effect_Lopass.h"

namespace {

// One row of the coefficient table: the clock, the frequency as given to -f, and the exact
// coefficient expected.
struct Tuning {
    int32_t clock;
    double f;
    uint32_t g;
};

class OnepoleCoefficient : public ::testing::TestWithParam<Tuning> {};

TEST_P(OnepoleCoefficient, IsExact) {
    const Tuning t = GetParam();
    // Both classes must derive the same coefficient from the same clock and frequency.
    for (const char* cls : {"KW_Effect_Lopass", "KW_Effect_Hipass"}) {
        Graph g(4);
        KW_Effect_Onepole* e = g.make<KW_Effect_Onepole>((std::string(cls) + " -clock %i -f %f").c_str(), t.clock, t.f);
        EXPECT_EQ(e->coefficient(), t.g) << cls;
        // The frequency is stored as an integer, so 999.9 is answered as 999.
        EXPECT_EQ(e->frequency(), int32_t(t.f)) << "converted";
    }
}

// The last row needs extended precision: in doubles it comes out one higher.
INSTANTIATE_TEST_SUITE_P(Onepole, OnepoleCoefficient,
                         ::testing::Values(Tuning{44100, 1000, 535616699}, Tuning{44100, 20, 12203807},
                                           Tuning{44100, 10000, 2523670415u}, Tuning{44100, 999.9, 535147819},
                                           Tuning{59936, 720270, 4238829097u}));

#if defined(__i386__) || defined(__x86_64__)
// A host may run its threads with the x87 unit at 53-bit precision (Windows does by default).
TEST(Onepole, CoefficientDoesNotDependOnTheCallersPrecision) {
    uint16_t saved, low;
    __asm__ volatile("fnstcw %0" : "=m"(saved));
    // Bits 8 and 9 of the x87 control word select precision; 0x0200 sets 53-bit, the double
    // mantissa.
    low = uint16_t((saved & ~0x0300) | 0x0200);
    __asm__ volatile("fldcw %0" : : "m"(low));
    Graph g(4);
    KW_Effect_Lopass* e = g.make<KW_Effect_Lopass>("KW_Effect_Lopass -clock 59936 -f 720270");
    // The control word is read right after the node is made, to see whether the computation gave
    // the caller's setting back.
    uint16_t after;
    __asm__ volatile("fnstcw %0" : "=m"(after));
    __asm__ volatile("fldcw %0" : : "m"(saved));
    EXPECT_EQ(e->coefficient(), 4238829097u);
    EXPECT_EQ(after, low) << "the caller's precision is given back";
}
#endif

TEST(Onepole, KeepsItsCoefficientWithoutAPositiveFrequencyAndClock) {
    Graph g(4);
    KW_Effect_Lopass* e = g.make<KW_Effect_Lopass>("KW_Effect_Lopass -f 1000");
    // Without a clock no coefficient is derived, and it stays 0.
    EXPECT_EQ(e->coefficient(), 0u) << "no clock yet";
    KW_command("KW_Effect %o -clock 44100", e);
    EXPECT_EQ(e->coefficient(), 535616699u);
    KW_command("%o -f 0", e);
    KW_command("%o -f -5", e);
    KW_command("%o -f nan", e);
    KW_command("KW_Effect %o -clock 0", e);
    KW_command("KW_Effect %o -clock -44100", e);
    EXPECT_EQ(e->coefficient(), 535616699u);
    // -f -5 is stored although it leaves the coefficient alone, and the NaN after it is not
    // stored.
    EXPECT_EQ(answer("%o -f", e), "-5");
}

struct OnepoleGraph {
    // Builds blocks of 8 samples by default, with separate input and output buffers.
    explicit OnepoleGraph(const char* cls, int32_t n = 8) : g(n) {
        in = g.buffer();
        out = g.buffer();
        node = g.make<KW_Effect_Onepole>((std::string(cls) + " -i %o -o %o").c_str(), in, out);
        g.end();
    }
    Graph g;
    KW_Buffer* in;
    KW_Buffer* out;
    KW_Effect_Onepole* node;
};

TEST(Onepole, FirstLowPassOutputOfAFullScaleStep) {
    OnepoleGraph l("KW_Effect_Lopass");
    KW_command("%o -f 1000", l.node);
    KW_command("KW_Effect %o -clock 44100", l.node);
    Graph::fill(l.in, [](int32_t) { return KW_Buffer::UNITY; });
    l.g.pipe->process();
    // This is the first output sample of a full-scale step from a zero state with the 1000 Hz,
    // 44100 Hz coefficient.
    EXPECT_EQ(l.out->samples()[0], 133904175);
}

TEST(Onepole, UntunedLowPassHoldsAndHighPassPasses) {
    OnepoleGraph l("KW_Effect_Lopass"), h("KW_Effect_Hipass");
    auto signal = [](int32_t k) { return (k - 3) * 123456789; };
    for (OnepoleGraph* o : {&l, &h}) {
        Graph::fill(o->in, signal);
        Graph::fill(o->out, [](int32_t) { return 99; });
        o->g.pipe->process();
    }
    // With coefficient 0 the low-pass writes zeros over the 99s, and the high-pass copies its
    // input.
    EXPECT_EQ(Graph::contents(l.out), std::vector<int32_t>(8, 0));
    EXPECT_EQ(Graph::contents(h.out), Graph::contents(h.in));
}

TEST(Onepole, ConstantInputIsReachedByTheLowPassAndRemovedByTheHighPass) {
    OnepoleGraph l("KW_Effect_Lopass", 512), h("KW_Effect_Hipass", 512);
    const int32_t x = -700000000;
    for (OnepoleGraph* o : {&l, &h}) {
        KW_command("%o -f 2000", o->node);
        KW_command("KW_Effect %o -clock 48000", o->node);
        Graph::fill(o->in, [&](int32_t) { return x; });
        // Four blocks of 512 samples at 2000 Hz and 48000 Hz leave both filters within 2 of where
        // they settle.
        for (int i = 0; i < 4; ++i) o->g.pipe->process();
    }
    EXPECT_NEAR(l.out->samples()[511], x, 2);
    EXPECT_NEAR(h.out->samples()[511], 0, 2);
}

TEST(Onepole, LowPassHonoursTheModeAndHighPassOverwrites) {
    OnepoleGraph l("KW_Effect_Lopass"), h("KW_Effect_Hipass"), ref("KW_Effect_Lopass"), href("KW_Effect_Hipass");
    for (OnepoleGraph* o : {&l, &h, &ref, &href}) {
        KW_command("%o -f 3000", o->node);
        KW_command("KW_Effect %o -clock 44100", o->node);
        Graph::fill(o->in, [](int32_t k) { return k * 100000000; });
        Graph::fill(o->out, [](int32_t k) { return 5 - k; });
    }
    KW_command("KW_Effect %o -mode add", l.node);
    KW_command("KW_Effect %o -mode add", h.node);
    for (OnepoleGraph* o : {&l, &h, &ref, &href}) o->g.pipe->process();
    // The ref nodes run in the default mode, so the add-mode low-pass must equal ref plus the
    // earlier output 5 - k.
    for (int32_t k = 0; k < 8; ++k) EXPECT_EQ(l.out->samples()[k], ref.out->samples()[k] + 5 - k);
    // The high-pass in add mode equals its default-mode twin, so it ignores the mode.
    EXPECT_EQ(Graph::contents(h.out), Graph::contents(href.out));
}

TEST(Onepole, InPlaceEqualsSeparateBuffers) {
    for (const char* cls : {"KW_Effect_Lopass", "KW_Effect_Hipass"}) {
        OnepoleGraph apart(cls, 64);
        Graph g(64);
        KW_Buffer* io = g.buffer();
        KW_Effect_Onepole* same = g.make<KW_Effect_Onepole>((std::string(cls) + " -i %o -o %o").c_str(), io, io);
        g.end();
        for (KW_Effect_Onepole* e : {apart.node, same}) KW_command("%o -f 5000 -clock 96000", e);
        // The hashed index, shifted right by 2, stays within plus or minus 2^29.
        auto noise = [](int32_t k) { return int32_t(uint32_t(k) * 2654435761u) >> 2; };
        // Three blocks in a row, so the filter state carried from block to block is compared too.
        for (int block = 0; block < 3; ++block) {
            Graph::fill(apart.in, noise);
            Graph::fill(io, noise);
            apart.g.pipe->process();
            g.pipe->process();
            EXPECT_EQ(Graph::contents(io), Graph::contents(apart.out)) << cls;
        }
    }
}

TEST(Onepole, NewFrequencyKeepsTheState) {
    OnepoleGraph l("KW_Effect_Lopass", 256);
    KW_command("%o -f 200 -clock 44100", l.node);
    Graph::fill(l.in, [](int32_t) { return 1 << 29; });
    l.g.pipe->process();
    const int32_t last = l.out->samples()[255];
    // A new frequency must not reset the state: the next block starts just above the last sample,
    // closer than last / 50.
    KW_command("%o -f 100", l.node);
    l.g.pipe->process();
    EXPECT_GT(l.out->samples()[0], last) << "glides on from where it was";
    EXPECT_LT(l.out->samples()[0] - last, last / 50);
}

}  // namespace
