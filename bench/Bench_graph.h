// What the benchmarks time: one node of the catalogue (tools/nodecatalogue) between its buffers, or the
// whole filter graph, at block 512, at 44100 Hz and fed with noise.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>
#include "filtergraph/Filter_graph.h"
#include "nodecatalogue/Node_catalogue.h"

class Bench_graph {
public:
    static constexpr int32_t BLOCK = 512;

    // which: a label of the node catalogue, or "graph" for the filter's graph tuned to 1000 Hz.
    explicit Bench_graph(const char* which);
    ~Bench_graph();
    Bench_graph(const Bench_graph&) = delete;
    Bench_graph& operator=(const Bench_graph&) = delete;

    // One block through the sound pipe.
    void run() { pipe->process(); }
    bool valid() const { return pipe != nullptr; }

private:
    std::unique_ptr<Filter_graph> filter;
    KW_Soundpipe* pipe = nullptr;
    KW_Buffer* first = nullptr;
    KW_Buffer* second = nullptr;
    Node_made node;
};
