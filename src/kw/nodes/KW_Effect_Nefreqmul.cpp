#include "nodes/KW_Effect_Nefreqmul.h"
#include <algorithm>
#include "graph/KW_Mode.h"

const KW_Option KW_Effect_Nefreqmul::options[] = {
    KW_Option(&KW_Effect_Nefreqmul::create),
    KW_Effect::ROW_IN,
    KW_Effect::ROW_OUT,
    KW_Option("k", KW_member<Repeater, &Repeater::m_k>),
    KW_Option("rand", KW_member<KW_Effect_Nefreqmul, &KW_Effect_Nefreqmul::m_weight<&KW_Effect_Nefreqmul::lower>>),
    KW_Option("stab", KW_member<KW_Effect_Nefreqmul, &KW_Effect_Nefreqmul::m_weight<&KW_Effect_Nefreqmul::smoothing>>),
    KW_Option(KW_Effect::options),
};

KW_Object* KW_Effect_Nefreqmul::create() { return new KW_Effect_Nefreqmul; }

void KW_Effect_Nefreqmul::reset() {
    clearRing();
    slopeAverage = 0.0;
}

namespace {

// The repeats of one period, for a crossing from previous up to x; lift = x + previous. With fa the
// period's sample m and fb = lift - the sample m from its end (the period reversed and inverted, so that
// it starts at x), repeat j is: for odd j the period; for the last repeat when j is even, the cross-fade
// (m fa + (P - m) fb) / P from the reversed period into the recorded one; for other even j,
// fb - lift m / P (the reversed period with the straight line from 0 to lift taken off).
// Both fractions lie between values of 32-bit samples (m < P), so their truncation stays in range.
struct Fold {
    int32_t lift;

    template <class Repeat>
    void operator()(const Repeat& r, uint32_t m0, uint32_t m1, int32_t* dst) const {
        const int32_t* fa = r.period;
        const double length = r.length;
        auto reversed = [&](uint32_t m) { return int32_t(uint32_t(lift) - uint32_t(fa[r.length - 1 - m])); };
        if (r.j & 1) {
            std::copy(fa + m0, fa + m1, dst);
        } else if (r.j == r.count - 1) {
            for (uint32_t m = m0; m < m1; ++m) {
                const double v = (double(m) * fa[m] + double(r.length - m) * reversed(m)) / length;
                *dst++ = int32_t(v);
            }
        } else {
            for (uint32_t m = m0; m < m1; ++m) {
                *dst++ = int32_t(uint32_t(reversed(m)) - uint32_t(int32_t(double(lift) * m / length)));
            }
        }
    }
};

}  // namespace

void KW_Effect_Nefreqmul::processBlock() {
    const Block b = buffers();
    if (!b.in || !b.out) return;
    const uint32_t k = uint32_t(factor());
    const double least = rand(), weight = stab(), lag = lagSamples();
    for (int32_t i = 0; i < b.n; ++i) {
        const int32_t x = b.in[i];
        advance();
        if (previous < 0 && x >= 0) {
            const double rise = int32_t(uint32_t(x) - uint32_t(previous));
            bool accepted = true;
            if (slopeAverage > 0.1) {
                const double ratio = rise / slopeAverage;
                accepted = (least <= ratio && ratio <= 1.0) || double((writeIndex - periodStart) & MASK) > lag;
            }
            if (accepted) {
                repeat(k, Fold{x + previous});  // previous < 0 <= x: the sum cannot overflow
                slopeAverage = (1.0 - weight) * rise + weight * slopeAverage;
            }
        }
        store(x);
    }
    // The lag is clock x lagTime x k, truncated: below 2^57 in magnitude, where the conversion to 64 bits
    // is exact.
    const int64_t delay = int64_t(lag * k);
    KW_Mode::with(mode(), [&](auto combine) { read(b.out, b.n, k, delay, combine); });
}

template <std::atomic<double> KW_Effect_Nefreqmul::*Field>
KW_value KW_Effect_Nefreqmul::m_weight(KW_Effect_Nefreqmul& e, const KW_value& arg) {
    double v;
    if (arg.toDouble(v)) (e.*Field).store(v, std::memory_order_relaxed);
    return KW_value::real(float((e.*Field).load(std::memory_order_relaxed)));
}
