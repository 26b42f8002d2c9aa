// Processing allocates nothing: every allocation of the program is counted while the nodes run blocks,
// switch off and on, and are reset.
#include <gtest/gtest.h>
#include "core/KW_command.h"
#include "graph/Graph_fixture.h"
#include "graph/KW_Effect.h"
#include "support/Allocation_counter.h"

namespace {

TEST(Allocation, NodesProcessWithoutAllocating) {
    Graph g(64);
    KW_Buffer* in = g.buffer();
    KW_Buffer* out = g.buffer();
    KW_Buffer* side = g.buffer();
    KW_Buffer* wide = g.buffer();
    // Lengthens wide to 512 samples; its last sample, checked after processing, shows the
    // oversampling node wrote that far.
    KW_command("KW_Buffer %o -l 512", wide);
    const char* nodes[] = {
        "KW_Effect_Dist -i %o -o %o -d .5 -s .5 -k .01 -l 1",
        "KW_Effect_Ampdet -i %o -o %o -a %o -f1 100 -f2 10 -mode add",
        "KW_Effect_Oversam -i %o -o %o",
    };
    std::vector<KW_Effect*> made;
    made.push_back(g.make<KW_Effect>(nodes[0], in, out));
    made.push_back(g.make<KW_Effect>(nodes[1], in, out, side));
    made.push_back(g.make<KW_Effect>(nodes[2], in, wide));
    g.end();
    // Each node gets its clock before the counted blocks, so setting it is not counted.
    for (KW_Effect* e : made) KW_command("KW_Effect %o -clock 48000", e);
    // Multiplying the index by 2654435761 modulo 2^32 scatters the input over the whole range, so
    // no node is fed silence.
    Graph::fill(in, [](int32_t k) { return int32_t(uint32_t(k) * 2654435761u); });
    EXPECT_EQ(0, allocationsDuring([&] {
        for (int block = 0; block < 8; ++block) {
            // Block 3 runs with every node off and block 4 turns them on again, so both switches
            // fall inside the counted stretch.
            for (KW_Effect* e : made) e->setOn(block != 3);
            g.pipe->process();
        }
    }));
    EXPECT_NE(out->samples()[1], 0) << "the nodes ran";
    EXPECT_NE(wide->samples()[511], 0);
}

}  // namespace
