#include <gtest/gtest.h>
#include <vector>
#include "core/KW_command.h"
#include "graph/Graph_fixture.h"
#include "support/Allocation_counter.h"
#include "nodes/KW_Gener_White.h"
#include "nodes/KW_Random_seam.h"

namespace {

struct KeepState {
    uint64_t saved = Random_seam::state();
    ~KeepState() { Random_seam::setState(saved); }
};

// One generator into a buffer of its own graph.
struct White {
    explicit White(int32_t n) : g(n) {
        out = g.buffer();
        node = g.make<KW_Gener_White>("KW_Gener_White -o %o", out);
        g.end();
    }
    Graph g;
    KW_Buffer* out;
    KW_Gener_White* node;
};

int32_t sample(uint32_t draw) { return (int32_t(draw % 32768) - 16384) * 65536; }

// The next n draws from state s, the first last: what a block of n samples holds.
std::vector<int32_t> block(uint64_t& s, int32_t n) {
    std::vector<int32_t> y(static_cast<size_t>(n));
    for (int32_t i = n - 1; i >= 0; --i) y[size_t(i)] = sample(KW_Random::draw(s));
    return y;
}

// The state from which the next draws have these 15 low bits (their upper bits as given).
uint64_t stateBefore(uint32_t first, uint32_t secondLow15) {
    for (uint64_t low = 0;; ++low) {
        uint64_t s = (uint64_t(first) << 33) | low;
        if ((KW_Random::draw(s) & 32767) == secondLow15) return Random_seam::before((uint64_t(first) << 33) | low);
    }
}

TEST(White, DrawToSample) {
    KeepState keep;
    White w(2);
    void* out = nullptr;
    KW_command("%o -o", w.node, &out);
    EXPECT_EQ(out, w.out);
    Random_seam::setState(stateBefore(346, 26782));
    w.g.pipe->process();
    EXPECT_EQ(Graph::contents(w.out), (std::vector<int32_t>{681443328, -1051066368}));
}

// The first block after the process starts holds the sequence from the seed, its first draw last.
TEST(White, FirstBlockFromTheSeedBackwards) {
    KeepState keep;
    Random_seam::setState(Random_seam::SEED);
    White w(8);
    w.g.pipe->process();
    uint64_t s = Random_seam::SEED;
    const std::vector<int32_t> expect = block(s, 8);
    EXPECT_EQ(Graph::contents(w.out), expect);
    uint64_t first = Random_seam::SEED;
    EXPECT_EQ(w.out->samples()[7], sample(KW_Random::draw(first)));
    EXPECT_EQ(w.out->samples()[6], sample(KW_Random::draw(first)));
}

// Two generators share the one sequence, each taking the draws after the other's.
TEST(White, NodesShareOneSequence) {
    KeepState keep;
    Graph g(64);
    KW_Buffer* a = g.buffer();
    KW_Buffer* b = g.buffer();
    g.make<KW_Gener_White>("KW_Gener_White -o %o", a);
    g.make<KW_Gener_White>("KW_Gener_White -o %o", b);
    g.end();
    uint64_t s = 99;
    Random_seam::setState(s);
    for (int round = 0; round < 3; ++round) {
        g.pipe->process();
        EXPECT_EQ(Graph::contents(a), block(s, 64)) << round;
        EXPECT_EQ(Graph::contents(b), block(s, 64)) << round;
    }
    EXPECT_EQ(Random_seam::state(), s);
}

// Multiples of 2^16 from -2^30 to 2^30 - 2^16, every one of the 32768 values about equally often.
TEST(White, UniformOverTheUnityRange) {
    KeepState keep;
    Random_seam::setState(7);
    White w(4096);
    std::vector<int> count(32768);
    for (int round = 0; round < 256; ++round) {
        w.g.pipe->process();
        for (int32_t y : Graph::contents(w.out)) {
            ASSERT_EQ(y % 65536, 0);
            ASSERT_GE(y, -(1 << 30));
            ASSERT_LE(y, (1 << 30) - 65536);
            ++count[size_t((y >> 16) + 16384)];
        }
    }
    // 2^20 samples, 32 for each value on average; chi-square over 256 groups of 128 values.
    double chi = 0;
    for (int group = 0; group < 256; ++group) {
        int n = 0;
        for (int v = 0; v < 128; ++v) n += count[size_t(group * 128 + v)];
        chi += double(n - 4096) * (n - 4096) / 4096;
    }
    EXPECT_LT(chi, 360) << "255 degrees of freedom";
    EXPECT_GT(count.front(), 0);
    EXPECT_GT(count.back(), 0);
}

TEST(White, OverwritesWhateverTheMode) {
    KeepState keep;
    White w(32);
    KW_command("KW_Effect %o -mode add", w.node);
    Graph::fill(w.out, [](int32_t k) { return k * 3 + 1; });
    uint64_t s = 5;
    Random_seam::setState(s);
    w.g.pipe->process();
    EXPECT_EQ(Graph::contents(w.out), block(s, 32));
}

// Without an output buffer nothing is drawn; a shorter buffer takes as many draws as it holds.
TEST(White, DrawsOnlyWhatItWrites) {
    KeepState keep;
    Graph g(64);
    KW_Gener_White* none = g.make<KW_Gener_White>("KW_Gener_White");
    KW_Buffer* shorter = g.buffer();
    KW_command("KW_Buffer %o -l 8", shorter);
    g.end();
    Random_seam::setState(11);
    g.pipe->process();
    EXPECT_EQ(Random_seam::state(), 11u);
    KW_command("%o -o %o", none, shorter);
    g.pipe->process();
    uint64_t s = 11;
    EXPECT_EQ(Graph::contents(shorter), block(s, 8));
    EXPECT_EQ(Random_seam::state(), s);
}

TEST(White, ProcessingAllocatesNothing) {
    White w(512);
    EXPECT_EQ(allocationsDuring([&] {
                  for (int block = 0; block < 4; ++block) w.g.pipe->process();
              }), 0);
}

}  // namespace
