// kirn's JACK callback: the filter's work for one block of 64, 128 and 1024 frames on noise, as the
// callback calls it (the callback adds only the port buffers' lookups and a check of the sample rate).
#include <benchmark/benchmark.h>
#include <random>
#include <vector>
#include "plugin/KW_Plugin.h"

namespace {

void BM_Callback(benchmark::State& state) {
    const int32_t frames = int32_t(state.range(0));
    KW_Plugin plugin;
    plugin.setSampleRate(48000.0f);
    std::vector<float> in(static_cast<size_t>(frames));
    std::vector<float> left(in.size()), right(in.size());
    std::mt19937 random(1);
    std::uniform_real_distribution<float> noise(-0.5f, 0.5f);
    for (float& x : in) x = noise(random);
    for (auto _ : state) {
        plugin.process(in.data(), left.data(), right.data(), frames);
        benchmark::DoNotOptimize(left.data());
    }
    state.SetItemsProcessed(state.iterations() * frames);
}
BENCHMARK(BM_Callback)->Arg(64)->Arg(128)->Arg(1024);

}  // namespace

BENCHMARK_MAIN();
