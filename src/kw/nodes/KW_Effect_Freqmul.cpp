#include "nodes/KW_Effect_Freqmul.h"
#include <algorithm>
#include "graph/KW_Mode.h"

const KW_Option KW_Effect_Freqmul::options[] = {
    KW_Option(&KW_Effect_Freqmul::create),
    KW_Effect::ROW_IN,
    KW_Effect::ROW_OUT,
    KW_Option("k", KW_member<Repeater, &Repeater::m_k>),
    KW_Option(KW_Effect::options),
};

KW_Object* KW_Effect_Freqmul::create() { return new KW_Effect_Freqmul; }

void KW_Effect_Freqmul::processBlock() {
    const Block b = buffers();
    if (!b.in || !b.out) return;
    const uint32_t k = uint32_t(factor());
    auto copy = [](const Repeat& r, uint32_t m0, uint32_t m1, int32_t* dst) {
        std::copy(r.period + m0, r.period + m1, dst);
    };
    for (int32_t i = 0; i < b.n; ++i) {
        const int32_t x = b.in[i];
        advance();
        if (previous < 0 && x >= 0) repeat(k, copy);
        store(x);
    }
    // The lag is clock x lagTime + n x k (an unsigned 32-bit product), truncated: within 2^33 either way,
    // where the conversion to 64 bits is exact.
    read(b.out, b.n, k, int64_t(lagSamples() + double(uint32_t(b.n) * k)), KW_Mode::Set{});
}
