/*
 * Feedback-free pitch shift: each output sample is the weighted sum of the two sliding taps, both
 * read coarsely from the input ring.
 */
#include "nodes/KW_Effect_Nshift.h"
#include "nodes/KW_Truncate.h"

const KW_Option KW_Effect_Nshift::options[] = {
    KW_Option(&KW_Effect_Nshift::create),
    KW_Effect::ROW_IN,
    KW_Effect::ROW_OUT,
    KW_Option("s", KW_member<KW_Effect_Shifter, &KW_Effect_Shifter::m_s>),
    KW_Option("p", KW_member<KW_Effect_Shifter, &KW_Effect_Shifter::m_p>),
    KW_Option(KW_Effect::options),
};

KW_Object* KW_Effect_Nshift::create() { return new KW_Effect_Nshift; }

void KW_Effect_Nshift::processBlock() {
    const Io b = io();
    // An empty block returns before run, so a phase given by "p" stays pending for the next block.
    if (!b.n) return;
    run(b, sweep(), [&](uint32_t slot, int32_t first, int32_t second, double w1, double w2) {
        const int32_t u = readCoarse(input, slot, first), v = readCoarse(input, slot, second);
        return KW_truncate(u * w1 + v * w2);
    });
}
