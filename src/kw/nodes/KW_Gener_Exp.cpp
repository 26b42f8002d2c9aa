/*
 * Produces the envelope one block at a time. Each sample's time is the running sample count
 * divided by the clock, and the decay factor scales START. The count and the last level carry over
 * between blocks, so the curve continues across blocks and a held curve resumes where it stopped.
 */
#include "nodes/KW_Gener_Exp.h"
#include <algorithm>
#include "nodes/KW_Math.h"
#include "nodes/KW_Truncate.h"

const KW_Option KW_Gener_Exp::options[] = {
    KW_Option(&KW_Gener_Exp::create),
    KW_Option("beg", KW_member<KW_Gener_Exp, &KW_Gener_Exp::m_seconds<&KW_Gener_Exp::begin>>),
    KW_Option("time", KW_member<KW_Gener_Exp, &KW_Gener_Exp::m_seconds<&KW_Gener_Exp::timeConstant>>),
    KW_Effect::ROW_OUT,
    KW_Option(KW_Gener::options),
};

KW_Object* KW_Gener_Exp::create() { return new KW_Gener_Exp; }

void KW_Gener_Exp::processBlock() {
    const Io o = output();
    if (o.n <= 0) return;
    // The cheap relaxed load spares an atomic exchange in most blocks; the exchange clears the
    // flag, so each restart is taken once.
    if (restarting.load(std::memory_order_relaxed) && restarting.exchange(false, std::memory_order_relaxed)) {
        count = 0;
        level = START;
    }
    const int32_t fs = clock();
    const double start = begin.load(std::memory_order_relaxed), tau = timeConstant.load(std::memory_order_relaxed);
    // The negated test also catches a NaN time constant. Returning before the loop leaves count
    // unchanged, so time does not advance while the curve is held.
    if (fs <= 0 || !(tau < 0.0 || tau > 0.0)) {
        std::fill(o.out, o.out + o.n, level);
        return;
    }
    const double rate = fs;
    uint32_t c = count;
    int32_t y = level;
    for (int32_t i = 0; i < o.n; ++i, ++c) {
        // Example: at fs 48000, c = 72000 gives d = 1.5 s; with begin 0.5 and tau 1, f = e^-1,
        // about 0.368, so y is about 12.3 million.
        const double d = int32_t(c) / rate;
        const double f = d > start ? KW_exp(-(d - start) / tau) : 1.0;
        y = KW_truncate(f * START);
        o.out[i] = y;
    }
    count = c;
    level = y;
}

template <std::atomic<float> KW_Gener_Exp::*Seconds>
KW_value KW_Gener_Exp::m_seconds(KW_Gener_Exp& e, const KW_value& arg) {
    // The value is stored only when an argument is given and parses as a number; the current value
    // is returned either way.
    float v;
    if (arg.given() && arg.toFloat(v)) (e.*Seconds).store(v, std::memory_order_relaxed);
    return KW_value::real((e.*Seconds).load(std::memory_order_relaxed));
}
