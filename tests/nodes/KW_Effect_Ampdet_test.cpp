#include <gtest/gtest.h>
#include <algorithm>
#include <limits>
#include <vector>
#include "core/KW_command.h"
#include "graph/Graph_fixture.h"
#include "nodes/KW_Effect_Ampdet.h"

namespace {

// One envelope follower with an input, an envelope output and a rectified output in its own graph.
struct Follower {
    explicit Follower(int32_t n = 1) : g(n) {
        in = g.buffer();
        out = g.buffer();
        rect = g.buffer();
        node = g.make<KW_Effect_Ampdet>("KW_Effect_Ampdet -i %o -o %o -a %o", in, out, rect);
        g.end();
    }
    std::vector<int32_t> run(const std::vector<int32_t>& x) {
        std::copy(x.begin(), x.end(), in->samples());
        g.pipe->process();
        return Graph::contents(out);
    }
    Graph g;
    KW_Buffer* in;
    KW_Buffer* out;
    KW_Buffer* rect;
    KW_Effect_Ampdet* node;
};

const int32_t JUMP = 2147483647;  // the coefficient of f = 0: the envelope follows the input at once

TEST(Ampdet, DefaultsHoldTheEnvelope) {
    Follower f(2);
    EXPECT_EQ(answer("%o -f1 -f2 -mode", f.node), "0.000000 0.000000 set");
    EXPECT_EQ(f.node->attackCoefficient(), 0);
    EXPECT_EQ(f.node->releaseCoefficient(), 0);
    EXPECT_EQ(f.run({1 << 30, -5}), (std::vector<int32_t>{0, 0})) << "coefficients 0: a frozen envelope";
    EXPECT_EQ(Graph::contents(f.rect), (std::vector<int32_t>{1 << 30, 5}));
    void* rect = nullptr;
    KW_command("%o -a", f.node, &rect);
    EXPECT_EQ(rect, f.rect);
}

struct Tuning {
    int32_t clock;
    double f;
    int32_t coefficient;
};

class AmpdetCoefficient : public ::testing::TestWithParam<Tuning> {};

TEST_P(AmpdetCoefficient, IsExact) {
    const Tuning t = GetParam();
    Follower a;
    KW_command("%o -clock %i -f1 %f -f2 %f", a.node, t.clock, t.f, t.f);
    EXPECT_EQ(a.node->attackCoefficient(), t.coefficient) << t.f;
    EXPECT_EQ(a.node->releaseCoefficient(), t.coefficient) << t.f;
}

// The row at 14071.52 Hz needs extended precision: in doubles it comes out one higher. Negative
// frequencies give 0; those so high that the coefficient rounds up to 2^31, and infinity, give 2^31 - 1.
INSTANTIATE_TEST_SUITE_P(Ampdet, AmpdetCoefficient,
                         ::testing::Values(Tuning{48000, 0.0, JUMP}, Tuning{48000, 100, 27747284},
                                           Tuning{48000, 1000, 248567537}, Tuning{44100, 20, 6101903},
                                           Tuning{48000, 14071.52, 1391848289}, Tuning{48000, 1e7, 2145844343},
                                           Tuning{48000, 1e30, JUMP},
                                           Tuning{48000, std::numeric_limits<double>::infinity(), JUMP},
                                           Tuning{48000, -100, 0}, Tuning{48000, -1e30, 0}));

TEST(Ampdet, CoefficientsWaitForAClock) {
    Follower a;
    KW_command("%o -f1 100 -f2 0", a.node);
    EXPECT_EQ(a.node->attackCoefficient(), 0) << "clock 0 keeps the coefficient";
    EXPECT_EQ(a.node->releaseCoefficient(), 0);
    EXPECT_EQ(answer("%o -f1 -f2", a.node), "100.000000 0.000000");
    KW_command("KW_Effect %o -clock 48000", a.node);
    EXPECT_EQ(a.node->attackCoefficient(), 27747284);
    EXPECT_EQ(a.node->releaseCoefficient(), JUMP);
    // A clock that is not positive, and values that are not numbers, keep both.
    KW_command("KW_Effect %o -clock -48000", a.node);
    KW_command("%o -f1 %f -f2 %f -f1 word", a.node, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN());
    KW_command("KW_Effect %o -clock 0", a.node);
    KW_command("%o -f1 1000", a.node);
    EXPECT_EQ(a.node->attackCoefficient(), 27747284);
    EXPECT_EQ(a.node->releaseCoefficient(), JUMP);
    EXPECT_EQ(answer("%o -f1 -f2", a.node), "1000.000000 0.000000");
    KW_command("KW_Effect %o -clock 48000", a.node);
    EXPECT_EQ(a.node->attackCoefficient(), 248567537);
}

// E += floor((r - E) K / 2^31), the attack coefficient from the envelope up, the release one below it.
struct Follow {
    const char* name;
    double f1, f2;
    std::vector<int32_t> x, envelope;
};

class AmpdetFollow : public ::testing::TestWithParam<Follow> {};

TEST_P(AmpdetFollow, SampleBySample) {
    const Follow p = GetParam();
    Follower a(int32_t(p.x.size()));
    KW_command("%o -clock 48000 -f1 %f -f2 %f", a.node, p.f1, p.f2);
    EXPECT_EQ(a.run(p.x), p.envelope);
}

INSTANTIATE_TEST_SUITE_P(
    Ampdet, AmpdetFollow,
    ::testing::Values(
        Follow{"Jumps", 0, 0, {1000, 0, -1000}, {999, 0, 999}},
        // Rises slowly, drops to the input at once, rises slowly again.
        Follow{"FallsAtOnceRisesSlowly",
               100,
               0,
               {1 << 30, 1 << 30, 1 << 30, 1 << 30, 1 << 20, 1 << 20, 1 << 30, 1 << 30},
               {13873642, 27568024, 41085464, 54428247, 1048576, 1048576, 14908669, 28589678}},
        // The magnitude of -2^31 is 2^31, which as a signed difference is -2^31.
        Follow{"MostNegative", 0, 0, {INT32_MIN, 7, -7}, {-2147483647, 7, 7}}),
    [](const auto& info) { return std::string(info.param.name); });

// The envelope 5 (from an input of 6) combined into an output that held 3, in each mode; the rectified
// output ignores the mode.
TEST(Ampdet, CombinesTheEnvelopeByTheMode) {
    const std::pair<const char*, int32_t> modes[] = {{"set", 5}, {"add", 8}, {"sub", -2}, {"stn", -5}, {"adn", -8}, {"sbn", 2}};
    for (auto [mode, expect] : modes) {
        Follower a;
        KW_command("%o -clock 48000 -f1 0 -f2 0 -mode %s", a.node, mode);
        Graph::fill(a.out, [](int32_t) { return 3; });
        Graph::fill(a.rect, [](int32_t) { return 3; });
        EXPECT_EQ(a.run({-6})[0], expect) << mode;
        EXPECT_EQ(a.rect->samples()[0], 6) << mode;
    }
    Follower zero;
    KW_command("%o -clock 48000 -f1 0 -f2 0 -mode sub", zero.node);
    EXPECT_EQ(zero.run({6})[0], -5) << "sub into silence writes -E";
}

// Without an envelope output the rectified output is still written and the envelope holds; with the
// output set again it goes on from there.
TEST(Ampdet, OnlyRectifiedLeavesTheEnvelope) {
    Follower a(3);
    KW_command("%o -clock 48000 -f1 0 -f2 0 -o 0", a.node);
    a.run({-7, INT32_MIN, 9});
    EXPECT_EQ(Graph::contents(a.rect), (std::vector<int32_t>{7, INT32_MIN, 9}));
    EXPECT_EQ(Graph::contents(a.out), std::vector<int32_t>(3, 0));
    KW_command("%o -o %o -a 0", a.node, a.out);
    Graph::fill(a.rect, [](int32_t) { return 44; });
    EXPECT_EQ(a.run({1000, 1000, 0}), (std::vector<int32_t>{999, 999, 0})) << "from an envelope of 0";
    EXPECT_EQ(Graph::contents(a.rect), std::vector<int32_t>(3, 44));
}

TEST(Ampdet, ResetClearsTheEnvelope) {
    Follower a(2);
    KW_command("%o -clock 48000 -f1 100 -f2 10", a.node);
    const std::vector<int32_t> first = a.run({1 << 30, 1 << 30});
    EXPECT_NE(a.run({1 << 30, 1 << 30}), first);
    a.node->reset();
    EXPECT_EQ(a.run({1 << 30, 1 << 30}), first);
}

TEST(Ampdet, WithoutInputNothingIsWritten) {
    Follower a(2);
    KW_command("%o -clock 48000 -i 0", a.node);
    Graph::fill(a.out, [](int32_t) { return 5; });
    Graph::fill(a.rect, [](int32_t) { return 6; });
    a.g.pipe->process();
    EXPECT_EQ(Graph::contents(a.out), std::vector<int32_t>(2, 5));
    EXPECT_EQ(Graph::contents(a.rect), std::vector<int32_t>(2, 6));
    EXPECT_EQ(a.node->port(KW_Effect::IN), nullptr);
}

// Outputs shorter than the input: no sample beyond either is written, and both get the same count.
TEST(Ampdet, StopsAtTheShortestBuffer) {
    for (KW_Buffer* Follower::*shorter : {&Follower::out, &Follower::rect}) {
        Follower a(8);
        KW_command("%o -clock 48000 -f1 0 -f2 0", a.node);
        KW_command("KW_Buffer %o -l 3", a.*shorter);
        int32_t* beyond = (a.*shorter)->samples() + 3;
        std::fill(beyond, beyond + 3, 55);
        Graph::fill(a.out, [](int32_t) { return -1; });
        Graph::fill(a.rect, [](int32_t) { return -1; });
        std::fill(a.in->samples(), a.in->samples() + 8, -100);
        a.g.pipe->process();
        EXPECT_EQ(std::vector<int32_t>(beyond, beyond + 3), std::vector<int32_t>(3, 55));
        KW_Buffer* other = a.*shorter == a.out ? a.rect : a.out;
        const int32_t v = other == a.rect ? 100 : 99;  // |x|, or the envelope reaching it
        EXPECT_EQ(std::vector<int32_t>(other->samples(), other->samples() + 4), (std::vector<int32_t>{v, v, v, -1}));
    }
}

}  // namespace
