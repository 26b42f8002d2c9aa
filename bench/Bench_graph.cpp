/*
 * Sets up what the benchmark times. For "graph" it borrows the filter graph's own pipe and input.
 * For a catalogue label it builds a fresh pipe in which one node sits between two noise-filled
 * buffers, clocked at 44100 Hz.
 */
#include "Bench_graph.h"
#include <cstring>
#include "core/KW_command.h"

namespace {

void noise(KW_Buffer* b, uint32_t s) {
    // A fixed linear congruential sequence, so every run gets the same samples; the shift by 2
    // keeps them within a quarter of the int32 range.
    for (int32_t k = 0; k < b->length(); ++k) b->samples()[k] = int32_t(s = s * 1664525u + 1013904223u) >> 2;
}

}  // namespace

Bench_graph::Bench_graph(const char* which) {
    if (std::strcmp(which, "graph") == 0) {
        filter = std::make_unique<Filter_graph>(BLOCK);
        filter->tune(44100, 1000.0f);
        pipe = filter->pipe;
        noise(filter->input, 12345);
        return;
    }
    const Node_entry* entry = findNode(which);
    if (!entry) return;
    int32_t scratch = 0;
    KW_command("KW_Soundpipe -bl %i -b", &pipe, BLOCK, &scratch);
    KW_command("KW_Buffer", &first);
    KW_command("KW_Buffer", &second);
    node = makeNode(*entry, first, second);
    KW_command("KW_Soundpipe %o -e", pipe, &scratch);
    sizeOutputs(*entry, node, BLOCK);
    if (node.node) KW_command("KW_Effect %o -clock 44100", node.node);
    noise(first, 12345);
    noise(second, 54321);
}

Bench_graph::~Bench_graph() {
    // The filter owns the graph path's objects, and a null pipe means the label was unknown and
    // nothing was made.
    if (filter || !pipe) return;
    deleteNode(node);
    for (void* o : {(void*)second, (void*)first, (void*)pipe}) KW_command("%o -delete", o);
}
