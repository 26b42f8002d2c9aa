#include "nodes/KW_Effect_Shift.h"
#include <algorithm>
#include "nodes/KW_Truncate.h"

const KW_Option KW_Effect_Shift::options[] = {
    KW_Option(&KW_Effect_Shift::create),
    KW_Effect::ROW_IN,
    KW_Effect::ROW_OUT,
    KW_Option("s", KW_member<KW_Effect_Shifter, &KW_Effect_Shifter::m_s>),
    KW_Option("p", KW_member<KW_Effect_Shifter, &KW_Effect_Shifter::m_p>),
    KW_Option(KW_Effect::options),
};

KW_Object* KW_Effect_Shift::create() { return new KW_Effect_Shift; }

void KW_Effect_Shift::reset() {
    KW_Effect_Shifter::reset();
    std::fill(output, output + RING, 0);
}

// The step of one sample is refused, so the divisor is never 0; steps near it or beyond give distances
// beyond the ring (stopped at the ends of the range), which the read wraps into it.
int32_t KW_Effect_Shift::back(const Sweep& s) {
    return KW_truncate(double(s.period) / (1.0 - s.step * 0x1p-14));
}

void KW_Effect_Shift::processBlock() {
    const Io b = io();
    if (!b.n) return;
    const Sweep s = sweep();
    const int32_t behind = back(s);
    run(b, s, [&](uint32_t slot, int32_t first, int32_t second, double w1, double w2) {
        const double a = double(readExact(input, slot, first)) * w1 + double(readExact(input, slot, second)) * w2;
        // The weights are never 0 together: only a tap at position 0 has weight 0, and the taps are a
        // period apart.
        const double larger = w1 < w2 ? w2 : w1, ratio = (w1 < w2 ? w1 : w2) / larger, scale = 1.0 / larger;
        const double z = double(readExact(output, slot, behind));
        const int32_t y = KW_truncate(scale * a - ratio * z);
        output[slot] = y;
        return y;
    });
}
