/*
 * Tests for the node that combines each input sample with one coefficient and writes the result
 * into its output under the effect mode. The Koef fixture builds a graph with an input buffer, an
 * output buffer and the node. Each test sets options through KW_command, fills the buffers and
 * runs one pass of the pipe. It then compares the output with values worked by hand or with the
 * Arith helpers. The tests cover option queries, how -k becomes the integer coefficient, edge
 * values, modes, in-place use, shorter buffers, missing buffers and allocation-free processing.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include "support/Allocation_counter.h"
#include "core/KW_command.h"
#include "graph/Graph_fixture.h"
#include "nodes/Arith_fixture.h"
#include "nodes/KW_Effect_Koef.h"

namespace {

struct Koef {
    // Builds a graph with blocks of n samples and wires the node to its own input and output
    // buffers; g.end() runs after the node is made, so every test can process at once.
    explicit Koef(int32_t n) : g(n) {
        in = g.buffer();
        out = g.buffer();
        node = g.make<KW_Effect_Koef>("KW_Effect_Koef -i %o -o %o", in, out);
        g.end();
    }
    Graph g;
    KW_Buffer* in;
    KW_Buffer* out;
    KW_Effect_Koef* node;
};

TEST(Koef, OptionsSetAndQuery) {
    Koef c(4);
    // The query answers the two buffers, then the operation and the coefficient: the defaults are
    // add and 0.
    EXPECT_EQ(answer("%o -i -o -oper -k", c.node), Arith::objects({c.in, c.out}) + " add 0") << "the defaults";
    for (const char* op : Arith::OPERATIONS) EXPECT_EQ(answer("%o -oper %s -oper", c.node, op), op);
    // The loop last sets the final entry of Arith::OPERATIONS, which the expectation shows to be
    // div, and the unknown name plus leaves it in place.
    EXPECT_EQ(answer("%o -oper plus -oper", c.node), "div") << "a name of none leaves the operation";
}

struct Scaling {
    const char* k;  // as the command gives it
    int32_t coefficient;
};

// K 2^31 / 127 truncated toward zero; from |K| = 127 on the ends of the range.
TEST(Koef, CoefficientIsScaledAndTruncated) {
    // Worked examples: 1.0 gives 2147483648 / 127 = 16909320.06, truncated to 16909320; -0.5 gives
    // -8454660.03, truncated toward zero to -8454660; 5.94e-6 gives 100.44, so 100.
    const Scaling cases[] = {
        {"1.0", 16909320},     {"-0.5", -8454660},          {"0", 0},
        {"1", 16909320},       {"2", 33818640},             {"0.9921875", 1 << 24},  // 127 / 128: unity gain
        {"5.94e-6", 100},      {"3.2e-7", 5},               {"-1e-7", -1},
        {"126.99", 2147314518}, {"127", INT32_MAX},         {"-127", INT32_MIN},
        {"127.5", INT32_MAX},  {"-1000000", INT32_MIN},     {"1e39", INT32_MAX},  // a float of infinity
    };
    for (const Scaling& s : cases) {
        // Each case uses a fresh node, so no earlier coefficient carries over.
        Koef c(1);
        EXPECT_EQ(answer((std::string("%o -k ") + s.k + " -k").c_str(), c.node), std::to_string(s.coefficient)) << s.k;
    }
}

TEST(Koef, NotANumberLeavesTheCoefficient) {
    Koef c(1);
    KW_command("%o -k 1.0", c.node);
    // After 1.0 is set, the NaN and the word that follow are both refused, so the query still
    // answers the coefficient of 1.0.
    KW_command("%o -k %f", c.node, double(NAN));
    KW_command("%o -k word", c.node);
    EXPECT_EQ(answer("%o -k", c.node), "16909320");
}

// op and k are given as command text; x is the one input sample and y is the output expected after
// one pass.
struct Case {
    const char* op;
    const char* k;
    int32_t x, y;
};

// The figures every build must give.
TEST(Koef, EdgeCases) {
    // Traced: add with coefficient 100 gives 2147483600 + 100 = 2147483700, which wraps to
    // -2147483596. sub gives INT32_MIN + 50 - 100, which wraps to 2147483598. mul with 1.0 gives
    // 2^30 x 16909320 / 2^24 = 1082196480.
    const Case cases[] = {
        {"add", "5.94e-6", 2147483600, -2147483596},  // a coefficient of 100, without saturation
        {"sub", "5.94e-6", INT32_MIN + 50, 2147483598},
        {"mul", "0.9921875", 1 << 30, 1 << 30},       // by 2^24
        {"mul", "1.0", 1 << 30, 1082196480},          // about 128 / 127
        {"mul", "127", 1 << 30, INT32_MAX},
        {"mul", "-127", 1 << 30, INT32_MIN},
        {"mul", "-1e-7", 1, -1},                      // rounds toward minus infinity
        {"div", "0", 1000, INT32_MIN},                // a coefficient of 0 counts as negative
        {"div", "0", 100, -1694498816},               // 101 2^24 is still below 2^31
        {"div", "3.2e-7", 0, -2796202},               // and so does a sample of 0
        {"div", "0", 0, 1 << 24},
        {"div", "-1e-7", 0, 1 << 23},
        {"div", "-127", INT32_MIN, 1 << 24},
    };
    for (const Case& c : cases) {
        // A one-sample graph for each case; the operation and k are set before the sample is
        // placed and processed.
        Koef node(1);
        KW_command("%o -oper %s", node.node, c.op);
        KW_command((std::string("%o -k ") + c.k).c_str(), node.node);
        node.in->samples()[0] = c.x;
        node.g.pipe->process();
        EXPECT_EQ(node.out->samples()[0], c.y) << c.x << ' ' << c.op << " with k " << c.k;
    }
}

TEST(Koef, ModesCombineTheResultWithTheOutput) {
    // The coefficient of 3.2e-7 is 5, so add on input 0 gives 5. Onto the output 3 the modes give
    // set 5, add 3 + 5, sub 3 - 5, stn -5, adn -3 - 5 and sbn -3 + 5.
    const int32_t want[] = {5, 8, -2, -5, -8, 2};  // y = 0 + 5 onto 3
    for (int mode = 0; mode < 6; ++mode) {
        Koef c(1);
        KW_command("%o -k 3.2e-7", c.node);
        KW_command("KW_Effect %o -mode %s", c.node, Arith::MODES[mode]);
        c.in->samples()[0] = 0;
        c.out->samples()[0] = 3;
        c.g.pipe->process();
        EXPECT_EQ(c.out->samples()[0], want[mode]) << Arith::MODES[mode];
    }
}

// Every operation in every mode and with coefficients at the ends of the rules, on the edge values and
// random samples, against the plain arithmetic.
TEST(Koef, EveryOperationInEveryMode) {
    const std::vector<int32_t> x = Arith::operands(300, 11), before = Arith::operands(300, 12);
    Koef c(int32_t(x.size()));
    int allocations = 0;
    for (const char* k : {"0", "3.2e-7", "-1e-7", "0.9921875", "1.0", "-0.5", "127", "-127", "0.37"}) {
        KW_command((std::string("%o -k ") + k).c_str(), c.node);
        // The expectation uses the coefficient read back from the node, so the test checks the
        // operation and not the scaling again.
        const int32_t coefficient = c.node->coefficient();
        for (int op = 0; op < 4; ++op) {
            for (int mode = 0; mode < 6; ++mode) {
                KW_command("%o -oper %s", c.node, Arith::OPERATIONS[op]);
                KW_command("KW_Effect %o -mode %s", c.node, Arith::MODES[mode]);
                // Both buffers are restored before every pass, because each pass overwrites the
                // output and the modes combine with its earlier contents.
                std::copy(x.begin(), x.end(), c.in->samples());
                std::copy(before.begin(), before.end(), c.out->samples());
                // Only allocations inside process are counted; the option commands around it are
                // left out.
                allocations += allocationsDuring([&] { c.g.pipe->process(); });
                const std::vector<int32_t> b(x.size(), coefficient);
                EXPECT_EQ(Arith::mismatch(c.out, [&](int32_t i) {
                              return Arith::combined(mode, before[i], Arith::expected(op, x[i], coefficient, Arith::KOEF));
                          }, x, b), "") << Arith::OPERATIONS[op] << " in mode " << Arith::MODES[mode] << " with k " << k;
            }
        }
    }
    EXPECT_EQ(0, allocations) << "while processing";
}

TEST(Koef, InPlace) {
    const std::vector<int32_t> x = Arith::operands(64, 5);
    for (int op = 0; op < 4; ++op) {
        Graph g(64);
        KW_Buffer* b = g.buffer();
        // Input and output are the same buffer, so each sample must be read before it is
        // overwritten; -0.5 scales to -8454660.
        g.make<KW_Effect_Koef>("KW_Effect_Koef -i %o -o %o -oper %s -k -0.5", b, b, Arith::OPERATIONS[op]);
        g.end();
        std::copy(x.begin(), x.end(), b->samples());
        g.pipe->process();
        const std::vector<int32_t> k(x.size(), -8454660);
        EXPECT_EQ(Arith::mismatch(b, [&](int32_t i) { return Arith::expected(op, x[i], -8454660, Arith::KOEF); }, x, k), "")
            << Arith::OPERATIONS[op];
    }
}

// The shorter of input and output sets the count; nothing past it is written.
TEST(Koef, ShorterBufferSetsTheCount) {
    for (bool shortInput : {true, false}) {
        Koef c(8);
        // One buffer is cut to 5 of its 8 samples; k 127 gives INT32_MAX, added with wrapping.
        KW_command("KW_Buffer %o -l 5", shortInput ? c.in : c.out);
        KW_command("%o -k 127", c.node);
        Graph::fill(c.in, [](int32_t k) { return k; });
        // Twice the output length is checked, so any write past the first five samples would
        // change a -1.
        const int32_t storage = 2 * c.out->length();
        std::fill(c.out->samples(), c.out->samples() + storage, -1);
        c.g.pipe->process();
        std::vector<int32_t> want(size_t(storage), -1);
        // Example: k = 1 gives 1 + INT32_MAX, which wraps to INT32_MIN; add does not saturate.
        for (int32_t k = 0; k < 5; ++k) want[k] = Arith::wrap(int64_t(k) + INT32_MAX);
        EXPECT_EQ(std::vector<int32_t>(c.out->samples(), c.out->samples() + storage), want) << shortInput;
    }
}

TEST(Koef, WithoutItsBuffersProcessesNothing) {
    // Clearing either the input or the output leaves the output at -3.
    for (const char* clear : {"%o -i 0", "%o -o 0"}) {
        Koef c(4);
        Graph::fill(c.in, [](int32_t k) { return k + 1; });
        Graph::fill(c.out, [](int32_t) { return -3; });
        KW_command(clear, c.node);
        c.g.pipe->process();
        EXPECT_EQ(Graph::contents(c.out), std::vector<int32_t>(4, -3)) << clear;
    }
}

}  // namespace
