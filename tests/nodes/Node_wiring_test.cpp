// Every node of the catalogue, wired oddly: buffers missing, empty buffers, buffers of different lengths
// and a block length above the storage. Nothing is read or written outside a buffer's samples: the
// second half of each buffer (where a switching node would write) is watched for stray writes. Without its
// inputs, or with them empty, a node that reads them leaves its output as it was.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>
#include "core/KW_command.h"
#include "graph/Graph_fixture.h"
#include "nodecatalogue/Node_catalogue.h"

namespace {

struct Wiring {
    const char* name;
    int32_t inLength, outLength;  // -1 follows the block length, 0 is empty; -2 deletes the buffer after wiring
    int32_t block;                // the block length while processing
    bool keepsOutput;             // a node that reads an input leaves its output's samples as they were
};

class OddWiring : public ::testing::TestWithParam<Wiring> {};

TEST_P(OddWiring, StaysInsideItsBuffers) {
    const Wiring w = GetParam();
    for (size_t n = 0; n < nodeCatalogueSize; ++n) {
        const Node_entry& entry = nodeCatalogue[n];
        Graph g(16);
        KW_Buffer *in = nullptr, *second = nullptr;
        KW_command("KW_Buffer", &in);
        KW_command("KW_Buffer", &second);
        Node_made made = makeNode(entry, in, second);
        g.end();
        KW_Effect* e = made.node;
        ASSERT_NE(nullptr, e) << entry.label;
        ASSERT_FALSE(made.outputs.empty()) << entry.label;
        KW_command("KW_Effect %o -clock 44100", e);
        std::vector<KW_Buffer*> live{in, second};
        live.insert(live.end(), made.outputs.begin(), made.outputs.end());
        for (auto [b, length] : {std::pair{in, w.inLength}, std::pair{second, w.inLength}, std::pair{made.outputs[0], w.outLength}}) {
            if (length == -2) {
                KW_command("%o -delete", b);
                live.erase(std::find(live.begin(), live.end(), b));
                continue;
            }
            if (length != -1) KW_command("KW_Buffer %o -l %i", b, length);
            Graph::fill(b, [](int32_t k) { return int32_t(uint32_t(k) * 40000000u); });
        }
        // Watch the second half of each buffer that has storage.
        std::vector<std::pair<int32_t*, int32_t>> watched;
        for (KW_Buffer* b : live) {
            if (!b->samples()) continue;
            b->xfade = 0;
            int32_t* spare = b->view(1);
            b->xfade = 0;
            std::fill(spare, spare + b->length(), 0x5A5A5A5A);
            watched.push_back({spare, b->length()});
        }
        KW_Buffer* out = made.outputs[0];
        // A node whose inputs are all ones a row takes away (a spectrum input "S" stays as it was made).
        const bool reads = std::strpbrk(entry.ports, "ij") != nullptr && !std::strchr(entry.ports, 'S');
        std::vector<int32_t> before;
        if (KW_Object::live(out) && out->samples()) before.assign(out->samples(), out->samples() + out->length());
        KW_command("KW_Soundpipe %o -bl %i", g.pipe, w.block);
        for (const char* mode : {"set", "add", "sbn"}) {
            KW_command("KW_Effect %o -mode %s", e, mode);
            g.pipe->process();
        }
        if (w.keepsOutput && reads) {
            for (size_t k = 0; k < before.size(); ++k)
                ASSERT_EQ(out->samples()[k], before[k]) << entry.label << " " << w.name << " sample " << k;
        }
        KW_command("KW_Soundpipe %o -bl 16", g.pipe);
        for (auto [spare, count] : watched)
            for (int32_t k = 0; k < count; ++k) ASSERT_EQ(spare[k], 0x5A5A5A5A) << entry.label << " " << w.name << " sample " << k;
        deleteNode(made);
        for (KW_Buffer* b : {in, second})
            if (KW_Object::live(b)) KW_command("%o -delete", b);
    }
}

INSTANTIATE_TEST_SUITE_P(Nodes, OddWiring,
                         ::testing::Values(Wiring{"unwired", -2, -2, 16, false}, Wiring{"no_output", -1, -2, 16, false},
                                           Wiring{"no_input", -2, -1, 16, true}, Wiring{"empty_input", 0, -1, 16, true},
                                           Wiring{"empty_output", -1, 0, 16, false}, Wiring{"longer_input", 64, 8, 16, false},
                                           Wiring{"longer_output", 4, 64, 16, false},
                                           Wiring{"block_above_storage", -1, -1, 4096, false},
                                           Wiring{"negative_block", -1, -1, -5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
