/*
 * Combines input samples into the output by the mode, reading every is-th input and writing every
 * os-th output; the options "is" and "os" set the two strides through m_step.
 */
#include "nodes/KW_Effect_Copy.h"
#include "graph/KW_Mode.h"
#include "graph/KW_argument.h"

const KW_Option KW_Effect_Copy::options[] = {
    KW_Option(&KW_Effect_Copy::create),
    KW_Effect::ROW_IN,
    KW_Effect::ROW_OUT,
    KW_Option("is", KW_member<KW_Effect_Copy, &KW_Effect_Copy::m_step<&KW_Effect_Copy::inStep>>),
    KW_Option("os", KW_member<KW_Effect_Copy, &KW_Effect_Copy::m_step<&KW_Effect_Copy::outStep>>),
    KW_Option(KW_Effect::options),
};

KW_Object* KW_Effect_Copy::create() { return new KW_Effect_Copy; }

void KW_Effect_Copy::processBlock() {
    const int32_t* in = access(ports[IN]);
    int32_t* out = access(ports[OUT]);
    const int32_t m = mode();
    if (!in || !out || (in == out && m == KW_Mode::SET)) return;
    const int32_t is = inputStep(), os = outputStep(), lo = ports[OUT]->length();
    // A step that would walk backwards, or an empty output, leaves the block untouched; the count
    // is cut so that no write lands past the output's length.
    if (is <= 0 || os < 0 || lo <= 0) return;
    // Input length 10 with is 3 gives n 3, reading samples 0, 3 and 6.
    int32_t n = ports[IN]->length() / is;
    // Output indices 0, os, ..., (n-1) os must stay below lo: with lo 5 and os 2, n is cut to
    // (5-1)/2+1 = 3, writing 0, 2 and 4. With os 0 every sample goes to out[0] and n is not cut.
    if (os && n > (lo - 1) / os + 1) n = (lo - 1) / os + 1;
    KW_Mode::with(m, [&](auto combine) {
        if (is == 1 && os == 1) {
            for (int32_t k = 0; k < n; ++k) out[k] = combine(out[k], in[k]);
        } else {
            for (int32_t k = 0; k < n; ++k) out[k * os] = combine(out[k * os], in[k * is]);
        }
    });
}

// Serves both strides. The value is stored without a range check and answered either way;
// processBlock leaves the block untouched for strides it cannot use.
template <std::atomic<int32_t> KW_Effect_Copy::*Step>
KW_value KW_Effect_Copy::m_step(KW_Effect_Copy& e, const KW_value& arg) {
    int32_t v;
    if (KW_raw(arg, v)) (e.*Step).store(v, std::memory_order_relaxed);
    return KW_value::integer((e.*Step).load(std::memory_order_relaxed));
}
