// KW_Effect_Gtzero and KW_Effect_Ltzero, which share their bound and block loop.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include "core/KW_command.h"
#include "graph/Graph_fixture.h"
#include "nodes/Arith_fixture.h"
#include "nodes/KW_Effect_Gtzero.h"
#include "nodes/KW_Effect_Ltzero.h"

namespace {

// Gives each node its own graph with n-sample buffers, holding it through KW_Effect_Bound so one
// test body serves both classes.
struct Bound {
    Bound(const char* cls, int32_t n) : g(n) {
        in = g.buffer();
        out = g.buffer();
        node = g.make<KW_Effect_Bound>((std::string(cls) + " -i %o -o %o").c_str(), in, out);
        g.end();
    }
    Graph g;
    KW_Buffer* in;
    KW_Buffer* out;
    KW_Effect_Bound* node;
};

// Every loop below runs each test for both classes.
const char* const CLASSES[] = {"KW_Effect_Gtzero", "KW_Effect_Ltzero"};

TEST(Bound, OptionsSetAndQuery) {
    for (const char* cls : CLASSES) {
        Bound b(cls, 4);
        // A fresh node reports both of its ports and a bound of 0.
        EXPECT_EQ(answer("%o -i -o -l", b.node), Arith::objects({b.in, b.out}) + " 0") << cls;
        EXPECT_EQ(answer("%o -l -5 -l", b.node), "-5");
        EXPECT_EQ(answer("%o -l 2.7 -l", b.node), "2") << "converted: truncated toward zero";
        EXPECT_EQ(answer("%o -l -2.7 -l", b.node), "-2");
        EXPECT_EQ(answer("%o -l word -l", b.node), "-2") << "a text leaves the bound";
        EXPECT_EQ(answer("%o -l %f -l", b.node, double(NAN)), "-2");
    }
}

struct Case {
    const char* cls;
    int32_t bound;
    std::vector<int32_t> in, out;
};

// Gtzero writes max(x, bound) and Ltzero writes min(x, bound): with a bound of 5, -7 becomes 5 and
// 1000 stays 1000.
TEST(Bound, HoldsEverySampleOnOneSide) {
    const std::vector<int32_t> signal = {-7, 7, 0, INT32_MIN, INT32_MAX, -1, 1, 1000};
    const Case cases[] = {
        {"KW_Effect_Gtzero", 0, signal, {0, 7, 0, 0, INT32_MAX, 0, 1, 1000}},  // a half-wave rectifier
        {"KW_Effect_Ltzero", 0, signal, {-7, 0, 0, INT32_MIN, 0, -1, 0, 0}},
        {"KW_Effect_Gtzero", INT32_MIN, signal, signal},                      // a copy
        {"KW_Effect_Ltzero", INT32_MAX, signal, signal},
        {"KW_Effect_Gtzero", 5, signal, {5, 7, 5, 5, INT32_MAX, 5, 5, 1000}},
        {"KW_Effect_Ltzero", -3, signal, {-7, -3, -3, INT32_MIN, -3, -3, -3, -3}},
    };
    for (const Case& c : cases) {
        for (const char* mode : {"set", "sbn"}) {  // the mode is not used
            Bound b(c.cls, 8);
            KW_command("%o -l %i", b.node, c.bound);
            KW_command("KW_Effect %o -mode %s", b.node, mode);
            std::copy(c.in.begin(), c.in.end(), b.in->samples());
            // The 12345 filler shows that every sample is written, whatever the bound and mode.
            Graph::fill(b.out, [](int32_t) { return 12345; });
            b.g.pipe->process();
            EXPECT_EQ(Graph::contents(b.out), c.out) << c.cls << " bound " << c.bound << " mode " << mode;
        }
    }
}

// When either port is shortened to 5 samples, exactly 5 samples are written; when either port is
// cleared, the block is skipped.
TEST(Bound, ShorterBufferSetsTheCountAndMissingOnesStopIt) {
    for (const char* cls : CLASSES) {
        for (bool shortInput : {true, false}) {
            Bound b(cls, 8);
            KW_command("KW_Buffer %o -l 5", shortInput ? b.in : b.out);
            Graph::fill(b.in, [](int32_t k) { return k + 1; });
            // The check covers twice the output length, so a write past the count would show as a
            // non-zero value.
            const int32_t storage = 2 * b.out->length();
            std::fill(b.out->samples(), b.out->samples() + storage, 0);
            KW_command("%o -l 3", b.node);
            b.g.pipe->process();
            std::vector<int32_t> want(size_t(storage), 0);
            const bool gt = std::string(cls) == "KW_Effect_Gtzero";
            // With input 1 to 5 and a bound of 3, Gtzero gives {3, 3, 3, 4, 5} and Ltzero gives
            // {1, 2, 3, 3, 3}, and every later sample stays 0.
            for (int32_t k = 0; k < 5; ++k) want[k] = gt ? std::max(k + 1, 3) : std::min(k + 1, 3);
            EXPECT_EQ(std::vector<int32_t>(b.out->samples(), b.out->samples() + storage), want) << cls << shortInput;
        }
        for (const char* clear : {"%o -i 0", "%o -o 0"}) {
            Bound b(cls, 4);
            Graph::fill(b.in, [](int32_t) { return -9; });
            Graph::fill(b.out, [](int32_t) { return -3; });
            KW_command(clear, b.node);
            b.g.pipe->process();
            // With either port cleared the node writes nothing, so the output keeps its -3s.
            EXPECT_EQ(Graph::contents(b.out), std::vector<int32_t>(4, -3)) << cls << ' ' << clear;
        }
    }
}

}  // namespace
