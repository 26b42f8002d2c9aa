#include "nodes/KW_Effect_Bapass.h"
#include <cmath>
#include <utility>
#include "nodes/KW_Fpu.h"
#include "nodes/KW_Math.h"

const KW_Option KW_Effect_Bapass::options[] = {
    KW_Option(&KW_Effect_Bapass::create),
    KW_Effect::ROW_IN,
    KW_Effect::ROW_OUT,
    KW_Option("f", KW_member<KW_Effect_Bapass, &KW_Effect_Bapass::m_f>),
    KW_Option("q", KW_member<KW_Effect_Bapass, &KW_Effect_Bapass::m_q>),
    KW_Option(KW_Effect::options),
};

KW_Object* KW_Effect_Bapass::create() { return new KW_Effect_Bapass; }

KW_Effect_Bapass::Coefficients KW_Effect_Bapass::coefficients() const {
    if (middle.load(std::memory_order_relaxed) & FRESH)
        reading = middle.exchange(reading, std::memory_order_acq_rel) & 3;
    return set[reading];
}

void KW_Effect_Bapass::reset() { x1 = x2 = y1 = y2 = 0; }

// In doubles, every step rounded as written. The centre frequency is held at fs / 4 at most: the
// difference equation loses stability as f approaches fs / pi, and at fs / 4 it still has a wide
// margin. q and 1 / q give the same corners, and so do negative f or q. Coefficients that cannot be
// represented (c0, c1 from 2^32, c2 from 2^31, or not numbers) leave the old ones in place.
bool KW_Effect_Bapass::compute(Coefficients& c) const {
    const int32_t fs = clock();
    const float f = freq.load(std::memory_order_relaxed), w = q.load(std::memory_order_relaxed);
    if (fs <= 0 || std::isnan(f) || std::isnan(w) || f == 0.0f || w == 0.0f || std::fabs(w) == 1.0f) return false;
    constexpr double pi = KW_math::PI, scale = 32768.0 * 65536.0;
    KW_Fpu fpu(KW_Fpu::DOUBLE);
    const double top = KW_Fpu::pin(double(fs) * 0.25);
    const double fc = std::fmin(std::fabs(KW_Fpu::pin(double(f))), top);
    double A = KW_Fpu::pin(fc * std::fabs(double(w)));
    double B = KW_Fpu::pin(fc / std::fabs(double(w)));
    if (A > B) std::swap(A, B);
    const double wA = KW_Fpu::pin(A * 2.0 * pi), wB = KW_Fpu::pin(B * 2.0 * pi);
    const double D = KW_Fpu::pin((wB - wA) / (wB * wA)), E = KW_Fpu::pin(1.0 / (wB * wA));
    const double P = KW_Fpu::pin(fs * D * 0.5), Q = KW_Fpu::pin(fs * E * fs);
    const double v0 = KW_Fpu::pin((2.0 * P + 1.0) / (P + Q) * scale * 0.5);
    const double v1 = KW_Fpu::pin(2.0 * P / (P + Q) * scale);
    const double v2 = KW_Fpu::pin(P / (P + Q) * scale);
    if (!(v0 < 4294967296.0 && v1 < 4294967296.0 && v2 < 2147483648.0)) return false;
    c = {uint32_t(v0), uint32_t(v1), int32_t(v2)};
    return true;
}

void KW_Effect_Bapass::retune() {
    again.store(true, std::memory_order_release);
    while (again.load(std::memory_order_acquire) && !busy.exchange(true, std::memory_order_acquire)) {
        again.store(false, std::memory_order_relaxed);
        if (compute(set[writing]))
            writing = middle.exchange(uint8_t(writing | FRESH), std::memory_order_acq_rel) & 3;
        busy.store(false, std::memory_order_release);
    }
}

void KW_Effect_Bapass::keep(const Kernel& k) {
    x1 = k.x1;
    x2 = k.x2;
    y1 = k.y1;
    y2 = k.y2;
}

// A frequency of 0 or NaN, or a q of 0, 1, -1 or NaN, is stored, but tunes nothing: the answer says it was
// not used.
bool KW_Effect_Bapass::setFrequency(float hz) {
    freq.store(hz, std::memory_order_relaxed);
    retune();
    return !std::isnan(hz) && hz != 0.0f;
}

KW_value KW_Effect_Bapass::m_f(KW_Effect_Bapass& e, const KW_value& arg) {
    float hz;
    if (arg.given() && (!arg.toFloat(hz) || !e.setFrequency(hz))) return KW_value::ignored();
    return KW_value::real(e.freq.load(std::memory_order_relaxed));
}

KW_value KW_Effect_Bapass::m_q(KW_Effect_Bapass& e, const KW_value& arg) {
    if (arg.given()) {
        float w = e.q.load(std::memory_order_relaxed);
        if (!arg.toFloat(w)) return KW_value::ignored();
        e.q.store(w, std::memory_order_relaxed);
        e.retune();
        if (std::isnan(w) || w == 0.0f || std::fabs(w) == 1.0f) return KW_value::ignored();
    }
    return KW_value::real(e.q.load(std::memory_order_relaxed));
}
