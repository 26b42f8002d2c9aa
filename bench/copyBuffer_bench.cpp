// Cost of the sample converter per sample, for the conversions the host makes every block.
#include <benchmark/benchmark.h>
#include <cstdint>
#include <vector>
#include "audio/KW_Rts.h"
#include "audio/KW_Rts_Format.h"

namespace {

using F = KW_Rts_Format;
constexpr int32_t F32 = F::real(4, 32);

// Device channel (format word, bytes per frame) to a float work buffer and back, 512 samples a block.
void convert(benchmark::State& state, int32_t device, bool toDevice) {
    const int n = 512;
    std::vector<uint8_t> deviceBytes(n * F::of(device).stride, 0x11);
    std::vector<float> work(n, 0.25f);
    KW_Rts::Chan dev("device", device, n), flt("work", F32, n);
    dev.data = deviceBytes.data();
    flt.data = work.data();
    KW_Rts::Chan& to = toDevice ? dev : flt;
    KW_Rts::Chan& from = toDevice ? flt : dev;
    for (auto _ : state) {
        benchmark::DoNotOptimize(KW_Rts::copyBuffer(to, from));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK_CAPTURE(convert, int16_stereo_to_float, F::integer(4, 16, 16), false);
BENCHMARK_CAPTURE(convert, float_to_int16_stereo, F::integer(4, 16, 16), true);
BENCHMARK_CAPTURE(convert, int24_stereo_to_float, F::integer(6, 24, 24), false);
BENCHMARK_CAPTURE(convert, float_to_int24_stereo, F::integer(6, 24, 24), true);
BENCHMARK_CAPTURE(convert, int32_to_float, F::integer(4, 32, 32), false);
BENCHMARK_CAPTURE(convert, float_to_int32, F::integer(4, 32, 32), true);
BENCHMARK_CAPTURE(convert, float_to_float, F32, true);
BENCHMARK_CAPTURE(convert, float64_to_float, F::real(8, 64), false);
BENCHMARK_MAIN();
