// Time per block of the spectral noise gate at L = 2048 (N = 1024, block 1024): its delay line, five
// transforms, 513 square roots and the two outputs' complex products, learning on and off.
#include <benchmark/benchmark.h>
#include <cstdint>
#include "core/KW_command.h"
#include "graph/KW_Buffer.h"
#include "graph/KW_Soundpipe.h"
#include "nodes/KW_Fourier_Noisegate.h"

namespace {

constexpr int32_t LENGTH = 2048, BLOCK = 1024;

void block(benchmark::State& state) {
    KW_Soundpipe* pipe = nullptr;
    KW_Buffer *spectrum = nullptr, *signal = nullptr;
    KW_Fourier_Noisegate* gate = nullptr;
    int32_t scratch = 0;
    KW_command("KW_Soundpipe -bl %i -b", &pipe, BLOCK, &scratch);
    KW_command("KW_Buffer -l %i", &spectrum, LENGTH);
    KW_command("KW_Buffer", &signal);
    KW_command("KW_Fourier_Noisegate -i %o -s %o -o1 % -o2 % -a %i", &gate, spectrum, signal, int32_t(state.range(0)));
    KW_command("KW_Soundpipe %o -e", pipe, &scratch);
    uint32_t v = 12345;
    for (KW_Buffer* b : {spectrum, signal})
        for (int32_t k = 0; k < b->length(); ++k) b->samples()[k] = int32_t((v = v * 1664525u + 1013904223u) >> 4) - (1 << 27);
    for (auto _ : state) pipe->process();
    state.counters["per_sample"] =
        benchmark::Counter(BLOCK, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    for (void* o : {(void*)gate, (void*)signal, (void*)spectrum, (void*)pipe}) KW_command("%o -delete", o);
}

}  // namespace

BENCHMARK(block)->ArgName("adapt")->Arg(0)->Arg(1);
BENCHMARK_MAIN();
