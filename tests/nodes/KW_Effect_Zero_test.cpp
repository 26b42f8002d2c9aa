/*
 * Tests that KW_Effect_Zero writes zeros over its output buffer, whichever KW_Effect mode it is
 * given, and writes no further than the buffer's current length; once its output is unset,
 * processing leaves the buffer untouched.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include "core/KW_command.h"
#include "graph/Graph_fixture.h"
#include "nodes/Arith_fixture.h"
#include "nodes/KW_Effect_Zero.h"

namespace {

TEST(Zero, ClearsItsOutputWhateverTheMode) {
    for (const char* mode : {"set", "add", "stn"}) {
        Graph g(6);
        KW_Buffer* out = g.buffer();
        KW_Effect_Zero* z = g.make<KW_Effect_Zero>("KW_Effect_Zero -o %o", out);
        g.end();
        EXPECT_EQ(answer("%o -o", z), Arith::objects({out}));
        KW_command("KW_Effect %o -mode %s", z, mode);
        // Values -3 to 2, so every sample must change for the zero check to pass.
        Graph::fill(out, [](int32_t k) { return k - 3; });
        g.pipe->process();
        EXPECT_EQ(Graph::contents(out), std::vector<int32_t>(6, 0)) << mode;
    }
}

TEST(Zero, StaysInsideItsOutput) {
    Graph g(8);
    KW_Buffer* out = g.buffer();
    KW_Effect_Zero* z = g.make<KW_Effect_Zero>("KW_Effect_Zero -o %o", out);
    g.end();
    // Shortened to three samples, so the zeroing must stop there; the check below expects samples
    // 3 to 5 to keep their 4.
    KW_command("KW_Buffer %o -l 3", out);
    std::fill(out->samples(), out->samples() + 6, 4);  // both halves of three samples
    g.pipe->process();
    EXPECT_EQ(std::vector<int32_t>(out->samples(), out->samples() + 6), std::vector<int32_t>({0, 0, 0, 4, 4, 4}));
    // Unsets the output.
    KW_command("%o -o 0", z);
    EXPECT_EQ(answer("%o -o", z), Arith::objects({nullptr}));
    std::fill(out->samples(), out->samples() + 3, 4);
    g.pipe->process();
    EXPECT_EQ(Graph::contents(out), std::vector<int32_t>(3, 4)) << "without a buffer it does nothing";
}

}  // namespace
