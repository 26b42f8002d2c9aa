#include "nodes/KW_Effect_Dist.h"
#include <cmath>
#include "nodes/KW_Truncate.h"

const KW_Option KW_Effect_Dist::options[] = {
    KW_Option(&KW_Effect_Dist::create),
    KW_Effect::ROW_IN,
    KW_Effect::ROW_OUT,
    KW_Option("d", KW_member<KW_Effect_Dist, &KW_Effect_Dist::m_d>),
    KW_Option("s", KW_member<KW_Effect_Dist, &KW_Effect_Dist::m_s>),
    KW_Option("k", KW_member<KW_Effect_Dist, &KW_Effect_Dist::m_k>),
    KW_Option("l", KW_member<KW_Effect_Dist, &KW_Effect_Dist::m_l>),
    KW_Option(KW_Effect::options),
};

KW_Object* KW_Effect_Dist::create() { return new KW_Effect_Dist; }

void KW_Effect_Dist::processBlock() {
    const Io b = io();
    const uint64_t s = shape.load(std::memory_order_relaxed);
    if (asymmetric.load(std::memory_order_relaxed) & 1) clip<true>(b, s);
    else clip<false>(b, s);
}

// With 0 <= A, 0 <= B and A + 2B <= ceiling < 2^31: t lies in [-2^30, 2^30) and the lower limit in
// [-A - B, A], so in 64 bits e, G + |e|, G e and (t - y) R are exact, and y lies within (-ceiling,
// ceiling). Only four times y can leave the 32 bits; y is held where it would.
template <bool Asymmetric>
void KW_Effect_Dist::clip(const Io& b, uint64_t s) {
    const int64_t A = unpackLimit(s), B = unpackKnee(s);
    const int64_t R = rate();
    const int64_t W = 4 * B;
    const int64_t above = W >> KNEE_SHIFT;
    const int64_t below = (W - (W >> KNEE_SHIFT)) >> (Asymmetric ? 3 : 0);
    uint32_t F = offset;
    for (int32_t k = 0; k < b.n; ++k) {
        const int64_t t = int32_t(uint32_t(b.in[k] >> 1) - F) >> 1;
        int64_t lower = -A;
        if constexpr (Asymmetric) {
            const int64_t f = int32_t(F) < A ? int32_t(F) : A;
            lower = f > -A - B ? f : -A - B;
        }
        const int64_t h = t > A ? A : t < lower ? lower : t;
        const int64_t e = t - h;
        const int64_t G = e > 0 ? above : below;
        const int64_t den = G + (e < 0 ? -e : e);
        // den is 0 only where G and e both are, and then so is the quotient.
        const int64_t y = h + G * e / (den + (den == 0));
        F += uint32_t(uint64_t(((t - y) * R) >> 32));
        const int64_t held = y < MIN_CLIPPED ? MIN_CLIPPED : y > MAX_CLIPPED ? MAX_CLIPPED : y;
        b.out[k] = int32_t(uint32_t(held) << 2);
    }
    offset = F;
}

// A = ceiling (1 - s) truncated, B = (ceiling - A) / 2.
void KW_Effect_Dist::reshape() {
    const int32_t A = KW_truncate(double(ceiling) * (1.0 - softness));
    shape.store(pack(A, (ceiling - A) / 2), std::memory_order_relaxed);
}

// R = k 48000 / fs (2^31 - 1), kept in 0 .. 2^31 - 1: a negative rate would push the offset away
// from the middle, and one from 2^31 on would overshoot it. No clock yet keeps R.
void KW_Effect_Dist::retune() {
    const int32_t fs = clock();
    if (fs == 0) return;
    const int32_t r = KW_truncate(double(rateParameter) * 48000.0 / fs * 2147483647.0);
    adaptation.store(r < 0 ? 0 : r, std::memory_order_relaxed);
}

// A number that is not one leaves the settings as they are; the ceiling is held in 0 .. 2^31 - 1
// ("d" 0 to 4) and the softness in 0 .. 1. "d" answers the value set, as far as the ceiling holds it.
KW_value KW_Effect_Dist::m_d(KW_Effect_Dist& e, const KW_value& arg) {
    double v;
    if (arg.given() && arg.toDouble(v) && !std::isnan(v)) {
        const int32_t c = KW_truncate(v * CEILING_SCALE);
        e.ceiling = c < 0 ? 0 : c;
        e.reshape();
    }
    return KW_value::real(float(e.ceiling / CEILING_SCALE));
}

KW_value KW_Effect_Dist::m_s(KW_Effect_Dist& e, const KW_value& arg) {
    double v;
    if (arg.given() && arg.toDouble(v) && !std::isnan(v)) {
        e.softness = v < 0.0 ? 0.0 : v > 1.0 ? 1.0 : v;
        e.reshape();
    }
    return KW_value::real(float(e.softness));
}

KW_value KW_Effect_Dist::m_k(KW_Effect_Dist& e, const KW_value& arg) {
    float v;
    if (arg.given() && arg.toFloat(v) && !std::isnan(v)) {
        e.rateParameter = v;
        e.retune();
    }
    return KW_value::real(e.rateParameter);
}

KW_value KW_Effect_Dist::m_l(KW_Effect_Dist& e, const KW_value& arg) {
    int32_t v;
    if (KW_raw(arg, v)) e.asymmetric.store(v, std::memory_order_relaxed);
    return KW_value::integer(e.asymmetric.load(std::memory_order_relaxed));
}
