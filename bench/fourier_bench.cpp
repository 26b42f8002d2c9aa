// Time per transform of the Fourier node, one block each: forward with the Hann window, and backward,
// for N = 64, 1024 and 2048, with N log2 N beside it.
#include <benchmark/benchmark.h>
#include <cstdint>
#include "core/KW_command.h"
#include "graph/KW_Buffer.h"
#include "graph/KW_Soundpipe.h"
#include "nodes/KW_Fourier_Transform.h"

namespace {

// A sound pipe with one transform of 2^(s+1) points reading a buffer of a block's samples (forward) or
// of 2N spectrum parts (backward), all filled with varied samples.
class Fourier_graph {
public:
    Fourier_graph(int32_t s, bool backward) {
        const int32_t n = 2 << s;
        int32_t began = 0, ended = 0;
        KW_command("KW_Soundpipe -bl %i -b", &pipe, n, &began);
        KW_command("KW_Buffer -l %i", &in, backward ? 2 * n : n);
        KW_command("KW_Fourier_Transform -i %o -s %i -win sin -d %s", &node, in, s, backward ? "backward" : "forward");
        KW_command("KW_Soundpipe %o -e", pipe, &ended);
        uint32_t v = 1;
        for (int32_t k = 0; k < in->length(); ++k) in->samples()[k] = int32_t((v = v * 1664525u + 1013904223u) >> 4) - (1 << 27);
    }
    ~Fourier_graph() {
        KW_command("%o -delete", node);
        KW_command("%o -delete", in);
        KW_command("%o -delete", pipe);
    }
    void run() { pipe->process(); }

private:
    KW_Soundpipe* pipe = nullptr;
    KW_Buffer* in = nullptr;
    KW_Fourier_Transform* node = nullptr;
};

void transform(benchmark::State& state, bool backward) {
    const int32_t s = int32_t(state.range(0)), n = 2 << s;
    Fourier_graph g(s, backward);
    for (auto _ : state) g.run();
    state.counters["N_log2_N"] = double(n) * (s + 1);
    state.counters["per_N_log2_N"] =
        benchmark::Counter(double(n) * (s + 1), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void forwardWindowed(benchmark::State& state) { transform(state, false); }
void backward(benchmark::State& state) { transform(state, true); }

}  // namespace

// s = 5, 9, 10: N = 64, 1024, 2048.
BENCHMARK(forwardWindowed)->Arg(5)->Arg(9)->Arg(10);
BENCHMARK(backward)->Arg(5)->Arg(9)->Arg(10);
BENCHMARK_MAIN();
