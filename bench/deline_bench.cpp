// Time per sample of a delay line with 1, 8 and 64 taps in one group (feedback on), at block 512 and
// 44100 Hz, fed with noise. The taps are spread over 0.5 ms to 0.83 s, so they read all over the ring.
#include <benchmark/benchmark.h>
#include <cstdint>
#include "core/KW_command.h"
#include "graph/KW_Buffer.h"
#include "graph/KW_Soundpipe.h"

namespace {

constexpr int32_t BLOCK = 512;

void taps(benchmark::State& state) {
    const int32_t count = int32_t(state.range(0));
    KW_Soundpipe* pipe = nullptr;
    KW_Buffer *in = nullptr, *out = nullptr;
    void* line = nullptr;
    int32_t scratch = 0;
    KW_command("KW_Soundpipe -bl %i -b", &pipe, BLOCK, &scratch);
    KW_command("KW_Buffer", &in);
    KW_command("KW_Buffer", &out);
    KW_command("KW_Effect_Deline -i %o -clock 44100 -g % -go %o -ga 1.0 -gf 0.3", &line, in, out);
    for (int32_t k = 0; k < count; ++k) KW_command("%o -d % -dt %f -da %f", line, 0.0005 + 0.0131 * k, 0.9 / count);
    KW_command("KW_Soundpipe %o -e", pipe, &scratch);
    uint32_t s = 12345;
    for (int32_t k = 0; k < BLOCK; ++k) in->samples()[k] = int32_t(s = s * 1664525u + 1013904223u) >> 2;
    for (auto _ : state) pipe->process();
    state.counters["per_sample"] =
        benchmark::Counter(BLOCK, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    for (void* o : {line, (void*)out, (void*)in, (void*)pipe}) KW_command("%o -delete", o);
}

}  // namespace

BENCHMARK(taps)->Arg(1)->Arg(8)->Arg(64);
BENCHMARK_MAIN();
