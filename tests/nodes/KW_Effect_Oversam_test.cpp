#include <gtest/gtest.h>
#include <algorithm>
#include <vector>
#include "core/KW_command.h"
#include "graph/Graph_fixture.h"
#include "nodes/KW_Effect_Oversam.h"

namespace {

// An oversampler from an input that follows the block to an output of its own length (or following the
// block too, with the length -1).
struct Oversampler {
    Oversampler(int32_t block, int32_t outLength) : g(block) {
        in = g.buffer();
        out = g.buffer();
        if (outLength != KW_Buffer::FOLLOW) KW_command("KW_Buffer %o -l %i", out, outLength);
        node = g.make<KW_Effect_Oversam>("KW_Effect_Oversam -i %o -o %o", in, out);
        g.end();
    }
    // One block of input; the whole output buffer, which starts each block at -1.
    std::vector<int32_t> run(const std::vector<int32_t>& x) {
        std::copy(x.begin(), x.end(), in->samples());
        Graph::fill(out, [](int32_t) { return -1; });
        g.pipe->process();
        return Graph::contents(out);
    }
    Graph g;
    KW_Buffer* in;
    KW_Buffer* out;
    KW_Effect_Oversam* node;
};

std::vector<int32_t> repeat(int32_t v, size_t n) { return std::vector<int32_t>(n, v); }

// An impulse of 8000 (p = 1000): the interpolation bends below zero before it (slope 500 / 8, toward
// zero 62), passes 8000 two input samples late and comes back symmetrically.
TEST(Oversam, ImpulseResponse) {
    Oversampler o(4, 32);
    const std::vector<int32_t> expect = {
        0,    -434, -744, -930, -992, -930, -744, -434,  // a (8 - a)(-62)
        0,    1434, 2744, 3930, 4992, 5930, 6744, 7434,  // 62 a (8 - a) + 1000 a
        8000, 7434, 6744, 5930, 4992, 3930, 2744, 1434,  // 8000 - 1000 a + 62 a (8 - a)
        0,    -434, -744, -930, -992, -930, -744, -434,
    };
    EXPECT_EQ(o.run({8000, 0, 0, 0}), expect);
}

TEST(Oversam, ConstantAndRamp) {
    Oversampler flat(4, 32);
    flat.run(repeat(800, 4));
    EXPECT_EQ(flat.run(repeat(800, 4)), repeat(800, 32)) << "p = 100, slopes 0";

    // p = 10 j, slopes 1: once the state is full, the ramp two input samples late in steps of 10.
    Oversampler ramp(4, 32);
    std::vector<int32_t> out;
    for (int32_t block = 0; block < 3; ++block) {
        std::vector<int32_t> x;
        for (int32_t j = 0; j < 4; ++j) x.push_back(80 * (4 * block + j));
        out = ramp.run(x);
    }
    for (int32_t i = 0; i < 32; ++i) ASSERT_EQ(out[size_t(i)], 10 * (64 + i - 16)) << i;
}

// Each input loses its low three bits toward zero.
TEST(Oversam, InputsAreDividedTowardZero) {
    Oversampler o(4, 32);
    o.run(repeat(-7, 4));
    EXPECT_EQ(o.run(repeat(-7, 4)), repeat(0, 32));
    o.run(repeat(-15, 4));
    EXPECT_EQ(o.run(repeat(-15, 4)), repeat(-8, 32));
}

// The output gets its own length, and no more than eight samples per input sample; the rest of its
// samples stay as they were, and no input beyond its length is read.
TEST(Oversam, OutputCountFromTheOutputsOwnLength) {
    struct Case {
        int32_t block, outLength, written;
    };
    const Case cases[] = {{4, 32, 32}, {4, 20, 20}, {4, 48, 32}, {3, 32, 24}, {1, 5, 5}, {0, 16, 0}};
    for (const Case& c : cases) {
        Oversampler o(c.block, c.outLength);
        Graph::fill(o.in, [](int32_t) { return 800; });
        std::vector<int32_t> out;
        for (int block = 0; block < 5; ++block) out = o.run(repeat(800, size_t(c.block)));
        std::vector<int32_t> expect = repeat(800, size_t(c.written));
        expect.resize(size_t(c.outLength), -1);
        EXPECT_EQ(out, expect) << c.block << " " << c.outLength;
    }
}

// A partial last step takes its input sample; the next block goes on from it.
TEST(Oversam, BlocksJoinWithoutASeam) {
    Oversampler whole(6, 48), halves(3, 20);
    std::vector<int32_t> x;
    for (int32_t j = 0; j < 6; ++j) x.push_back(int32_t(uint32_t(j + 1) * 2654435761u) >> 3);
    const std::vector<int32_t> all = whole.run(x);
    std::vector<int32_t> first = halves.run({x[0], x[1], x[2]});  // 20 outputs: inputs 0, 1 and 2
    EXPECT_EQ(first, std::vector<int32_t>(all.begin(), all.begin() + 20));
    KW_command("KW_Buffer %o -l 24", halves.out);
    const std::vector<int32_t> second = halves.run({x[3], x[4], x[5]});
    EXPECT_EQ(second, std::vector<int32_t>(all.begin() + 24, all.end()));
}

// Full-scale inputs of both signs: the interpolation overshoots beyond 32 bits and wraps. In the third
// step p0 = p1 = -2^28, m0 = -2^24, m1 = (2^29 - 1) / 2 / 8 = 33554431; at a = 4 the output is
// 4 (4 m0 + p0) + 4 (p1 - 4 m1) = -2952790000, which wraps to 1342177296.
TEST(Oversam, WrapsAtFullScale) {
    Oversampler o(4, 32);
    const std::vector<int32_t> out = o.run({INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX});
    const std::vector<int32_t> expect = {
        INT32_MIN, 1795162119,  1543503884,  1392508943, 1342177296, 1392508943, 1543503884, 1795162119,
        INT32_MIN, -1610612737, -1073741826, -536870915, -4,         536870907,  1073741818, 1610612729,
    };
    EXPECT_EQ(std::vector<int32_t>(out.begin() + 16, out.end()), expect);
}

TEST(Oversam, FactorIsReportedOnly) {
    Oversampler four(4, 32), eight(4, 32);
    EXPECT_EQ(answer("%o -k", four.node), "1");
    EXPECT_EQ(answer("%o -k 4 -k", four.node), "4");
    const std::vector<int32_t> x = {8000, -3000, 123456, 7};
    EXPECT_EQ(four.run(x), eight.run(x));
    EXPECT_EQ(answer("%o -k 2.9 -k", four.node), "2") << "converted";
    EXPECT_EQ(answer("%o -k word -k", four.node), "2");
}

TEST(Oversam, ResetClearsTheHistory) {
    Oversampler o(4, 32);
    const std::vector<int32_t> x = {8000, -3000, 123456, 7};
    const std::vector<int32_t> first = o.run(x);
    EXPECT_NE(o.run(x), first);
    o.node->reset();
    EXPECT_EQ(o.run(x), first);
}

// An output following the block, a missing buffer, or one buffer on both sides: nothing is written.
TEST(Oversam, WithoutAnOutputOfItsOwnNothingIsWritten) {
    Oversampler following(8, KW_Buffer::FOLLOW);
    EXPECT_EQ(following.out->length(), 8);
    EXPECT_EQ(following.run(repeat(800, 8)), repeat(-1, 8));

    Oversampler none(4, 32);
    KW_command("%o -i 0", none.node);
    EXPECT_EQ(none.run(repeat(800, 4)), repeat(-1, 32));
    KW_command("%o -i %o -o 0", none.node, none.in);
    none.g.pipe->process();
    KW_command("%o -o %o", none.node, none.out);
    none.node->reset();
    none.run(repeat(800, 4));
    EXPECT_EQ(none.run(repeat(800, 4)), repeat(800, 32)) << "wired again it works";

    Graph g(4);
    KW_Buffer* both = g.buffer();
    KW_command("KW_Buffer %o -l 32", both);
    g.make<KW_Effect_Oversam>("KW_Effect_Oversam -i %o -o %o", both, both);
    g.end();
    Graph::fill(both, [](int32_t k) { return k; });
    g.pipe->process();
    for (int32_t k = 0; k < 32; ++k) ASSERT_EQ(both->samples()[k], k);
}

}  // namespace
