/*
 * Tests for KW_Effect_Oper, a node that combines two input buffers into an output sample by sample
 * with add, sub, mul or div. The Oper fixture builds one graph with two input buffers and an
 * output buffer, wires the node to them and then closes the graph. Each run picks the operation by
 * command, loads the inputs and processes one block. The tests cover option queries, exact
 * edge-case results, every operation in every output mode against Arith's reference arithmetic,
 * in-place wiring, uneven buffer lengths and missing buffers.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include "support/Allocation_counter.h"
#include "core/KW_command.h"
#include "graph/Graph_fixture.h"
#include "nodes/Arith_fixture.h"
#include "nodes/KW_Effect_Oper.h"

namespace {

// Every buffer follows the graph's block length n; the node has to be made before g.end() closes
// the graph.
struct Oper {
    explicit Oper(int32_t n) : g(n) {
        a = g.buffer();
        b = g.buffer();
        out = g.buffer();
        node = g.make<KW_Effect_Oper>("KW_Effect_Oper -i1 %o -i2 %o -o %o", a, b, out);
        g.end();
    }
    // One block of the operation in mode set, sample by sample over the pairs.
    std::vector<int32_t> run(const char* op, const std::vector<int32_t>& x, const std::vector<int32_t>& y) {
        // The operation is set before the inputs are loaded, so one fixture can run several
        // operations in turn.
        KW_command("%o -oper %s", node, op);
        std::copy(x.begin(), x.end(), a->samples());
        std::copy(y.begin(), y.end(), b->samples());
        g.pipe->process();
        return Graph::contents(out);
    }
    Graph g;
    KW_Buffer* a;
    KW_Buffer* b;
    KW_Buffer* out;
    KW_Effect_Oper* node;
};

TEST(Oper, OptionsSetAndQuery) {
    Oper o(4);
    EXPECT_EQ(answer("%o -oper", o.node), "add") << "the default";
    EXPECT_EQ(answer("%o -i1 -i2 -o", o.node), Arith::objects({o.a, o.b, o.out}));
    // Giving 0 for -i2 unwires it, and the query then reports nullptr in that slot while -i1 now
    // names b.
    KW_command("%o -i1 %o -i2 0", o.node, o.b);
    EXPECT_EQ(answer("%o -i1 -i2 -o", o.node), Arith::objects({o.b, nullptr, o.out}));
    // The loop leaves the operation set to the last name in OPERATIONS, which the checks below
    // expect to be div.
    for (const char* op : Arith::OPERATIONS) EXPECT_EQ(answer("%o -oper %s -oper", o.node, op), op);
    // Only a whole name counts: a prefix, another case, a mode's name or a number leave the operation.
    for (const char* other : {"di", "DIV", "divide", "set", "", "3"}) {
        EXPECT_EQ(answer("%o -oper %s -oper", o.node, other), "div") << '"' << other << '"';
    }
    // A bare number on its own does not select an operation either; div stays.
    EXPECT_EQ(answer("%o -oper 2 -oper", o.node), "div");
}

struct Case {
    const char* op;
    int32_t a, b, y;
};

// The figures every build must give.
TEST(Oper, EdgeCases) {
    // The mul and div rows treat 1 << 24 as one: 2^30 times 2^24 gives 2^30, and 2^30 over 2^30
    // gives 2^24. Results that leave the 32-bit range are held at INT32_MAX or INT32_MIN, except
    // where a row says it wraps.
    const Case cases[] = {
        {"add", 1 << 30, 1 << 30, INT32_MAX},
        {"add", -(1 << 30) - 1, -(1 << 30), INT32_MIN},
        {"add", INT32_MAX, 1, INT32_MAX},
        {"add", INT32_MIN, -1, INT32_MIN},
        {"add", INT32_MAX, INT32_MIN, -1},
        {"sub", INT32_MIN, 1, INT32_MAX},  // wraps
        {"sub", 0, INT32_MIN, INT32_MIN},
        {"mul", 1 << 30, 1 << 24, 1 << 30},
        {"mul", 1 << 30, 1 << 30, INT32_MAX},
        {"mul", -(1 << 30), 1 << 30, INT32_MIN},
        {"mul", -1, 1, -1},  // rounds toward minus infinity
        {"mul", 1 << 30, (1 << 25) - 1, 2147483584},
        {"mul", 1 << 30, 1 << 25, INT32_MAX},
        {"mul", INT32_MIN, INT32_MIN, INT32_MAX},
        {"mul", INT32_MIN, 1 << 24, INT32_MIN},
        {"div", 0, 0, 1 << 24},
        {"div", 1 << 30, 1 << 30, 1 << 24},
        {"div", 1000, 0, INT32_MAX},
        {"div", -1000, 0, INT32_MIN},
        {"div", 0, -5, -2796202},
        {"div", 16383, 127, INT32_MAX},  // q = 2^31 exactly
        {"div", -16383, 127, INT32_MIN},
        {"div", 16382, 127, 2147352576},
        {"div", INT32_MIN, INT32_MIN, 1 << 24},  // a divisor of -2^31 weighs 2^31 + 1
        {"div", INT32_MAX, INT32_MIN, -16777215},
        {"div", 1000, INT32_MIN, -7},
        {"div", INT32_MIN, -1, INT32_MAX},
    };
    // A block of one sample, so each case is one pair through a single process call.
    Oper o(1);
    for (const Case& c : cases) {
        EXPECT_EQ(o.run(c.op, {c.a}, {c.b})[0], c.y) << c.a << ' ' << c.op << ' ' << c.b;
    }
}

// Every operation in every mode, on every pair of edge values and on random pairs, against the plain
// arithmetic.
TEST(Oper, EveryOperationInEveryMode) {
    const std::vector<int32_t> edges = Arith::edges();
    std::vector<int32_t> x, y;
    for (int32_t p : edges)
        for (int32_t q : edges) {
            x.push_back(p);
            y.push_back(q);
        }
    // The first edges.size() values of more are left out of x and the last edges.size() are left
    // out of y. x reads forward and y reads backward, so both gain the same count and the random
    // pairs differ.
    const std::vector<int32_t> more = Arith::operands(2 * x.size(), 7);
    x.insert(x.end(), more.begin() + edges.size(), more.end());
    y.insert(y.end(), more.rbegin(), more.rend() - edges.size());
    // Stands in for what the output held before the block, which the non-set modes combine with
    // the result.
    const std::vector<int32_t> before = Arith::operands(x.size(), 8);
    Oper o(int32_t(x.size()));
    int allocations = 0;
    for (int op = 0; op < 4; ++op) {
        for (int mode = 0; mode < 6; ++mode) {
            KW_command("%o -oper %s", o.node, Arith::OPERATIONS[op]);
            KW_command("KW_Effect %o -mode %s", o.node, Arith::MODES[mode]);
            std::copy(x.begin(), x.end(), o.a->samples());
            std::copy(y.begin(), y.end(), o.b->samples());
            // The output is refilled on every pass, because a mode's result depends on the prior
            // contents.
            std::copy(before.begin(), before.end(), o.out->samples());
            // Only process is counted, so setting commands and copies may allocate.
            allocations += allocationsDuring([&] { o.g.pipe->process(); });
            EXPECT_EQ(Arith::mismatch(o.out, [&](int32_t k) {
                          return Arith::combined(mode, before[k], Arith::expected(op, x[k], y[k], Arith::OPER));
                      }, x, y), "") << Arith::OPERATIONS[op] << " in mode " << Arith::MODES[mode];
        }
    }
    EXPECT_EQ(0, allocations) << "while processing";
}

// One buffer as an input and the output, and as both inputs.
TEST(Oper, InPlace) {
    const std::vector<int32_t> x = Arith::operands(64, 3), y = Arith::operands(64, 4);
    for (int op = 0; op < 4; ++op) {
        Graph g(64);
        KW_Buffer* a = g.buffer();
        KW_Buffer* b = g.buffer();
        // a is both the first input and the output; the expectation still pairs x with the
        // original y, so this node must run before the next one rewrites b.
        g.make<KW_Effect_Oper>("KW_Effect_Oper -i1 %o -i2 %o -o %o -oper %s", a, b, a, Arith::OPERATIONS[op]);
        // Both inputs and the output are one buffer, giving y op y.
        g.make<KW_Effect_Oper>("KW_Effect_Oper -i1 %o -i2 %o -o %o -oper %s", b, b, b, Arith::OPERATIONS[op]);
        g.end();
        std::copy(x.begin(), x.end(), a->samples());
        std::copy(y.begin(), y.end(), b->samples());
        g.pipe->process();
        EXPECT_EQ(Arith::mismatch(a, [&](int32_t k) { return Arith::expected(op, x[k], y[k], Arith::OPER); }, x, y), "")
            << Arith::OPERATIONS[op];
        EXPECT_EQ(Arith::mismatch(b, [&](int32_t k) { return Arith::expected(op, y[k], y[k], Arith::OPER); }, y, y), "")
            << Arith::OPERATIONS[op];
    }
}

// The block is as long as the shortest of the three buffers; the output past it stays as it was, and
// so does its second half.
TEST(Oper, ShortestBufferSetsTheCount) {
    for (int shortest = 0; shortest < 3; ++shortest) {
        Oper o(8);
        KW_Buffer* buffers[] = {o.a, o.b, o.out};
        KW_command("KW_Buffer %o -l 5", buffers[shortest]);
        Graph::fill(o.a, [](int32_t k) { return 10 * k; });
        Graph::fill(o.b, [](int32_t k) { return k; });
        // Twice the output's length is filled, so the check sees the samples past the block and
        // the second half stay -1.
        const int32_t storage = 2 * o.out->length();
        std::fill(o.out->samples(), o.out->samples() + storage, -1);
        o.g.pipe->process();
        std::vector<int32_t> want(size_t(storage), -1);
        // With the default add, 10 k plus k gives 11 k for the first five samples.
        for (int32_t k = 0; k < 5; ++k) want[k] = 11 * k;
        EXPECT_EQ(std::vector<int32_t>(o.out->samples(), o.out->samples() + storage), want) << "buffer " << shortest;
    }
}

TEST(Oper, WithoutAnyOfItsBuffersProcessesNothing) {
    // A fresh fixture for each wire cleared; with any one of the three missing, the output keeps
    // its -3.
    for (const char* clear : {"%o -i1 0", "%o -i2 0", "%o -o 0"}) {
        Oper o(4);
        Graph::fill(o.a, [](int32_t k) { return k + 1; });
        Graph::fill(o.b, [](int32_t k) { return k + 1; });
        Graph::fill(o.out, [](int32_t) { return -3; });
        KW_command(clear, o.node);
        o.g.pipe->process();
        EXPECT_EQ(Graph::contents(o.out), std::vector<int32_t>(4, -3)) << clear;
    }
}

}  // namespace
