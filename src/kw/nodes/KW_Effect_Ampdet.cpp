#include "nodes/KW_Effect_Ampdet.h"
#include <cmath>
#include "graph/KW_Mode.h"
#include "nodes/KW_Onepole_coefficient.h"

const KW_Option KW_Effect_Ampdet::options[] = {
    KW_Option(&KW_Effect_Ampdet::create),
    KW_Effect::ROW_IN,
    KW_Effect::ROW_OUT,
    KW_Option("a", KW_member<KW_Effect, &KW_Effect::m_port<KW_Effect_Ampdet::RECTIFIED>>),
    KW_Option("f1", KW_member<KW_Effect_Ampdet, &KW_Effect_Ampdet::m_f<&KW_Effect_Ampdet::attack>>),
    KW_Option("f2", KW_member<KW_Effect_Ampdet, &KW_Effect_Ampdet::m_f<&KW_Effect_Ampdet::release>>),
    KW_Option(KW_Effect::options),
};

KW_Object* KW_Effect_Ampdet::create() { return new KW_Effect_Ampdet; }

void KW_Effect_Ampdet::processBlock() {
    int32_t* out = access(ports[OUT]);
    int32_t* rect = access(ports[RECTIFIED]);
    const int32_t* in = access(ports[IN]);
    if (!in) return;
    // No more samples than every buffer in use holds.
    int32_t n = ports[IN]->length();
    for (int p : {int(OUT), int(RECTIFIED)}) {
        if (ports[p] && ports[p]->length() < n) n = ports[p]->length();
    }
    if (!out) {
        if (rect) {
            for (int32_t k = 0; k < n; ++k) rect[k] = int32_t(magnitude(in[k]));
        }
        return;
    }
    KW_Mode::with(mode(), [&](auto combine) {
        if (rect) follow<true>(in, out, rect, n, combine);
        else follow<false>(in, out, nullptr, n, combine);
    });
}

// E += floor((r - E) K / 2^31), r - E taken as a signed 32-bit difference.
template <bool Rectify, class Combine>
void KW_Effect_Ampdet::follow(const int32_t* in, int32_t* out, int32_t* rect, int32_t n, Combine combine) {
    const int64_t up = attackCoefficient(), down = releaseCoefficient();
    uint32_t E = envelope;
    for (int32_t k = 0; k < n; ++k) {
        const uint32_t r = magnitude(in[k]);
        if constexpr (Rectify) rect[k] = int32_t(r);
        const int64_t K = r < E ? down : up;
        E += uint32_t(uint64_t((int64_t(int32_t(r - E)) * K) >> 31));
        out[k] = combine(out[k], int32_t(E));
    }
    envelope = E;
}

void KW_Effect_Ampdet::clockChanged() {
    retune(attack);
    retune(release);
}

// K = 2^31 a (KW_onepole_coefficient), truncated; f = 0 gives 2^31 - 1 (the envelope
// jumps to the input). Kept in 0 .. 2^31 - 1: a negative frequency gives 0 (that side of the envelope
// holds), one so high that K rounds up to 2^31, or an infinite one, gives 2^31 - 1. A clock that is not
// positive keeps the coefficient.
void KW_Effect_Ampdet::retune(Side& s) {
    const int32_t fs = clock();
    const float f = s.frequency;
    if (fs <= 0) return;
    int32_t k = INT32_MAX;
    if (f < 0.0f) {
        k = 0;
    } else if (f > 0.0f) {
        const long double v = KW_onepole_coefficient<31>(f, fs);
        if (v < 2147483647.0L) k = int32_t(v);
    }
    s.coefficient.store(k, std::memory_order_relaxed);
}

// A value that is not a number leaves the frequency and its coefficient as they are.
template <KW_Effect_Ampdet::Side KW_Effect_Ampdet::*S>
KW_value KW_Effect_Ampdet::m_f(KW_Effect_Ampdet& e, const KW_value& arg) {
    Side& s = e.*S;
    float v;
    if (arg.given() && arg.toFloat(v) && !std::isnan(v)) {
        s.frequency = v;
        e.retune(s);
    }
    return KW_value::real(s.frequency);
}
