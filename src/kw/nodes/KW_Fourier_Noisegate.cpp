#include "nodes/KW_Fourier_Noisegate.h"
#include <emmintrin.h>
#include <algorithm>
#include "graph/KW_Detached.h"
#include "graph/KW_argument.h"
#include "nodes/KW_Truncate.h"

const KW_Option KW_Fourier_Noisegate::options[] = {
    KW_Option(&KW_Fourier_Noisegate::create),
    KW_Option("i", KW_member<KW_Fourier_Noisegate, &KW_Fourier_Noisegate::m_i>),
    KW_Option("o1", KW_member<KW_Fourier_Noisegate, &KW_Fourier_Noisegate::m_o<KW_Effect::OUT>>),
    KW_Option("o2", KW_member<KW_Fourier_Noisegate, &KW_Fourier_Noisegate::m_o<KW_Fourier_Noisegate::OUT2>>),
    KW_Option("o3", KW_member<KW_Fourier_Noisegate, &KW_Fourier_Noisegate::m_o<KW_Fourier_Noisegate::OUT3>>),
    KW_Option("s", KW_member<KW_Fourier_Noisegate, &KW_Fourier_Noisegate::m_s>),
    KW_Option("a", KW_member<KW_Fourier_Noisegate, &KW_Fourier_Noisegate::m_a>),
    KW_Option("w", KW_member<KW_Fourier_Noisegate, &KW_Fourier_Noisegate::m_w>),
    KW_Object::ROW_DELETE,
    KW_Option(KW_Effect::options),
};

namespace {

// 1024 / (2^31 - 1): the transforms' spectra of the gains, whose unity is 2097151 times the forward
// transform's 1/N, back to unity 1. The double nearest the quotient, which is also the extended-precision
// reciprocal times 1024 rounded to double.
constexpr double SPECTRUM_SCALE = 0x1.00000002p-21;
constexpr double GAIN_SCALE = 0.0009765625;  // 2^-10: a gain of 1.0 times 2^31 - 1 becomes 2097151
constexpr double LEARNING = 0.1;             // how far the profile moves toward a magnitude per block

// One instruction (SQRTSD), the same bits on every SSE2 build, and no library call.
inline double squareRoot(double v) {
    const __m128d x = _mm_set_sd(v);
    return _mm_cvtsd_f64(_mm_sqrt_sd(x, x));
}

// A buffer of an own length that follows no block.
KW_Buffer* ownBuffer(int32_t length) {
    KW_Buffer* b = new KW_Buffer;
    b->setLength(length);
    return b;
}

KW_Fourier_Transform* makeTransform() { return static_cast<KW_Fourier_Transform*>(KW_Fourier_Transform::create()); }

void setInput(KW_Effect& e, KW_Buffer* b) { e.setPort(KW_Effect::IN, b); }

// out[i] = F[i] conj(P[i]) g + D[i] conj(Q[i]) g over n bins (g = SPECTRUM_SCALE), as complex products in
// double precision, each product rounded to double before the sums, each part truncated toward zero.
void filter(const int32_t* f, const int32_t* d, const int32_t* p, const int32_t* q, int32_t* out, int32_t n) {
    for (int32_t k = 0; k < 2 * n; k += 2) {
        const double br = p[k] * SPECTRUM_SCALE, bi = -double(p[k + 1]) * SPECTRUM_SCALE;
        const double qr = q[k] * SPECTRUM_SCALE, qi = -double(q[k + 1]) * SPECTRUM_SCALE;
        const double fr = f[k], fi = f[k + 1], dr = d[k], di = d[k + 1];
        const double re = (fr * br - fi * bi) + (dr * qr - di * qi);
        const double im = (fr * bi + fi * br) + (dr * qi + di * qr);
        out[k] = KW_truncate(re);
        out[k + 1] = KW_truncate(im);
    }
}

}  // namespace

KW_Object* KW_Fourier_Noisegate::create() { return new KW_Fourier_Noisegate; }

// The network is built as its options would build it, while no sound pipe is current.
KW_Fourier_Noisegate::KW_Fourier_Noisegate() {
    const KW_Detached outside;
    noiseProfile = ownBuffer(0);
    gains = ownBuffer(0);
    delayed = ownBuffer(0);

    gainTransform = makeTransform();
    setInput(*gainTransform, gains);
    gainTransform->setBackward(true);
    gainTransform->setExponent(5);
    for (KW_Ref<KW_Fourier_Transform>* half : {&causalTransform, &anticausalTransform}) {
        *half = makeTransform();
        setInput(**half, gainTransform->work());
    }
    analysis = makeTransform();
    analysis->setExponent(5);
    analysis->setWindow(true);
    delayedSpectrum = makeTransform();
    delayedSpectrum->setExponent(5);
    setInput(*delayedSpectrum, delayed);

    KW_Effect_Deline* d = static_cast<KW_Effect_Deline*>(KW_Effect_Deline::create());
    delayLine = d;
    d->addGroup(delayed, 1.0, 0.0);
    d->addTap(DELAY_TAP, 1.0);
}

// Each is deleted through its reference, so that a buffer that is also another (an output handed in twice,
// or one of the gate's own) goes once.
KW_Fourier_Noisegate::~KW_Fourier_Noisegate() {
    delete static_cast<KW_Effect_Deline*>(delayLine);
    for (KW_Ref<KW_Fourier_Transform>* t :
         {&gainTransform, &causalTransform, &anticausalTransform, &analysis, &delayedSpectrum})
        delete static_cast<KW_Fourier_Transform*>(*t);
    for (KW_Ref<KW_Buffer>* b : {&delayed, &noiseProfile, &gains, &ports[OUT], &ports[OUT2], &output3, &made[0], &made[1], &made[2]})
        delete static_cast<KW_Buffer*>(*b);
}

void KW_Fourier_Noisegate::size() {
    bins.store(0, std::memory_order_relaxed);
    KW_Buffer* in = ports[IN];
    const int32_t l = in ? in->length() : 0;
    if (l < MIN_LENGTH || l > MAX_LENGTH || (l & (l - 1)) != 0 || !noiseProfile || !gains) return;
    const KW_Detached outside;
    noiseProfile->setLength(l / 4 + 1);
    gains->setLength(l);
    int32_t bits = 0;
    while (l >> bits) ++bits;
    for (KW_Fourier_Transform* t : transforms())
        if (t) t->setExponent(bits - 3);
    int32_t* g = gains->samples();
    for (int32_t k = 0; k < gains->length(); k += 2) {
        g[k] = UNITY_GAIN;
        g[k + 1] = 0;
    }
    bins.store(l / 2, std::memory_order_relaxed);
}

bool KW_Fourier_Noisegate::ready(int32_t n) const {
    for (int i : {int(IN), int(OUT), int(OUT2)})
        if (!ports[i] || ports[i]->length() < 2 * n) return false;
    if (!ports[SIGNAL] || !delayed || !delayLine) return false;
    if (!noiseProfile || noiseProfile->length() != n / 2 + 1 || !gains || gains->length() != 2 * n) return false;
    for (const KW_Fourier_Transform* t : transforms()) {
        const KW_Buffer* w = t ? t->work() : nullptr;
        if (!w || w->length() != 2 * n || t->exponent() < 0 || (2 << t->exponent()) != n) return false;
    }
    return true;
}

// The delayed signal and its spectrum, the first output with the halves' spectra of the block before, the
// signal's spectrum and the gains, the halves' spectra of this block and the second output.
void KW_Fourier_Noisegate::processBlock() {
    const int32_t n = points();
    if (n == 0 || !ready(n)) return;
    KW_Buffer* signal = ports[SIGNAL];
    const int32_t* f = access(ports[IN]);
    int32_t* out1 = access(ports[OUT]);
    int32_t* out2 = access(ports[OUT2]);
    const int32_t* x = access(signal);
    const int32_t* d = delayedSpectrum->work()->samples();
    const int32_t* p = causalTransform->work()->samples();
    const int32_t* q = anticausalTransform->work()->samples();

    delayLine->step();
    // The delay line wrote the last samples of delayed, as many as the signal has this block (all of it
    // when the signal is longer); the samples before them are left from earlier blocks.
    const int32_t written = std::min(signal->length(), delayed->length());
    delayedSpectrum->transform(delayed->samples() + (delayed->length() - written), written);
    filter(f, d, p, q, out1, n);
    analysis->transform(x, signal->length());
    computeGains(n, adapts());
    splitResponse(n);
    filter(f, d, p, q, out2, n);
    weigh(f, n);
}

void KW_Fourier_Noisegate::weigh(const int32_t* f, int32_t n) {
    KW_Buffer* weighted = output3;
    if (!weighted || weighted->length() < 2 * n) return;
    int32_t* out = access(weighted);
    const int32_t* g = gains->samples();
    for (int32_t k = 0; k < 2 * n; k += 2) {
        const double gain = g[k] * (1.0 / UNITY_GAIN), twice = gain * gain;
        out[k] = KW_truncate(f[k] * twice);
        out[k + 1] = KW_truncate(f[k + 1] * twice);
    }
}

void KW_Fourier_Noisegate::reset() {
    if (delayLine) delayLine->reset();
    for (KW_Fourier_Transform* t : transforms())
        if (t) t->clear();
}

// Spectral subtraction per bin 0 to N/2; the gains are real and even, so the response is real and
// symmetric.
void KW_Fourier_Noisegate::computeGains(int32_t n, bool learn) {
    const int32_t* a = analysis->work()->samples();
    int32_t* profile = noiseProfile->samples();
    int32_t* g = gains->samples();
    for (int32_t i = 0; i <= n / 2; ++i) {
        const double re = a[2 * i], im = a[2 * i + 1];
        double m = squareRoot(re * re + im * im);
        const double p = profile[i];
        if (learn) profile[i] = KW_truncate((m - p) * LEARNING + p);
        if (m < p) m = p;
        const double gain = m == 0.0 ? 1.0 : (m - p) / m;
        const int32_t stored = KW_truncate(gain * 2147483647.0 * GAIN_SCALE);
        g[2 * i] = stored;
        g[2 * i + 1] = 0;
        if (i > 0) {
            g[2 * (n - i)] = stored;
            g[2 * (n - i) + 1] = 0;
        }
    }
}

// The backward transform of the gains holds h[0] to h[N - 1] in its real parts. Rearranged in place, its
// first N samples hold h[0] .. h[N/2 - 1] and its last N samples h[N/2] .. h[N - 1], each followed by
// zeros; each half, as N real samples, gives the spectrum of its transform.
void KW_Fourier_Noisegate::splitResponse(int32_t n) {
    KW_Buffer* work = gainTransform->work();
    gainTransform->transform(gains->samples(), gains->length());
    int32_t* w = work->samples();
    for (int32_t a = 0; a < n; ++a) {
        if (a < n / 2) {
            w[a] = w[2 * a];
            w[n + a] = w[2 * a + n];
        } else {
            w[a] = 0;
            w[n + a] = 0;
        }
    }
    causalTransform->transform(w, n);
    anticausalTransform->transform(w + n, n);
}

// Given a buffer, the gate sizes itself to its length; "i" answers the supplied spectrum.
KW_value KW_Fourier_Noisegate::m_i(KW_Fourier_Noisegate& e, const KW_value& arg) {
    if (arg.given()) {
        KW_reference(arg, e.ports[IN]);
        e.size();
    }
    return KW_value::object(e.ports[IN]);
}

// Without a buffer, the output is made (as long as the supplied spectrum) when there is none yet. The gate
// owns what it makes until it makes the next one or is destroyed, also after another buffer replaced it.
template <int I>
KW_value KW_Fourier_Noisegate::m_o(KW_Fourier_Noisegate& e, const KW_value& arg) {
    KW_Ref<KW_Buffer>& port = e.output<I>();
    if (arg.given()) {
        KW_reference(arg, port);
    } else if (!port && e.ports[IN]) {
        KW_Ref<KW_Buffer>& made = e.made[I == OUT ? 0 : I == OUT2 ? 1 : 2];
        delete static_cast<KW_Buffer*>(made);
        const KW_Detached outside;
        made = ownBuffer(e.ports[IN]->length());
        port = static_cast<KW_Buffer*>(made);
    }
    return KW_value::object(port);
}

// The signal feeds the analysis and the delay line; the delayed signal is as long as it is now.
KW_value KW_Fourier_Noisegate::m_s(KW_Fourier_Noisegate& e, const KW_value& arg) {
    if (arg.given()) {
        KW_reference(arg, e.ports[SIGNAL]);
        KW_Buffer* signal = e.ports[SIGNAL];
        if (e.analysis) setInput(*e.analysis, signal);
        if (e.delayLine) setInput(*e.delayLine, signal);
        if (e.delayed) e.delayed->setLength(signal ? signal->length() : 0);
    }
    return KW_value::object(e.ports[SIGNAL]);
}

KW_value KW_Fourier_Noisegate::m_a(KW_Fourier_Noisegate& e, const KW_value& arg) {
    int32_t v;
    if (KW_raw(arg, v)) e.adapt.store(v != 0, std::memory_order_relaxed);
    return KW_value::integer(e.adapts() ? 1 : 0);
}

KW_value KW_Fourier_Noisegate::m_w(KW_Fourier_Noisegate& e, const KW_value&) {
    return KW_value::object(e.noiseProfile);
}
