// Time per sample of every node of the catalogue and of the whole filter graph, at block 512.
#include <benchmark/benchmark.h>
#include <string>
#include "Bench_graph.h"
#include "nodecatalogue/Node_catalogue.h"

namespace {

// The graph is built before the timed loop and torn down after it, so setup is not measured.
void perSample(benchmark::State& state, const std::string& which) {
    Bench_graph g(which.c_str());
    // An unknown label leaves the pipe null, and skipping reports that instead of calling run on
    // it.
    if (!g.valid()) {
        state.SkipWithError("no such graph");
        return;
    }
    for (auto _ : state) g.run();
    // Each iteration processes BLOCK samples, and the inverted rate turns time per block into time
    // per sample: 51.2 µs a block reads as 100 ns.
    state.counters["per_sample"] =
        benchmark::Counter(Bench_graph::BLOCK, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

int main(int argc, char** argv) {
    // Registered at run time, one per catalogue entry, because the names come from the catalogue
    // table.
    for (size_t i = 0; i < nodeCatalogueSize; ++i)
        benchmark::RegisterBenchmark(nodeCatalogue[i].label, perSample, std::string(nodeCatalogue[i].label));
    benchmark::RegisterBenchmark("filter_graph", perSample, std::string("graph"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
