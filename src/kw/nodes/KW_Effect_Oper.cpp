/*
 * Combines the buffers of "i1" and "i2" sample by sample with the chosen operation, with saturated
 * addition.
 */
#include "nodes/KW_Effect_Oper.h"

const KW_Option KW_Effect_Oper::options[] = {
    KW_Option(&KW_Effect_Oper::create),
    KW_Option("i1", KW_member<KW_Effect, &KW_Effect::m_port<KW_Effect::IN>>),
    KW_Option("i2", KW_member<KW_Effect, &KW_Effect::m_port<KW_Effect_Oper::SECOND>>),
    KW_Effect::ROW_OUT,
    KW_Effect_Arith::ROW_OPER,
    KW_Option(KW_Effect::options),
};

KW_Object* KW_Effect_Oper::create() { return new KW_Effect_Oper; }

void KW_Effect_Oper::processBlock() {
    const Io b = io();
    const int32_t* second = access(ports[SECOND]);
    // Without a second buffer the block writes nothing.
    if (!second) return;
    // The shorter operand limits the count: with a 64-sample block and a 48-sample second buffer,
    // only 48 outputs are written.
    const int32_t l2 = ports[SECOND]->length();
    // An operand that counts as negative is one below 0.
    run<KW_Operation::Add_saturated, KW_Operation::Div<false>>(
        b.in, [second](int32_t k) { return second[k]; }, b.out, b.n < l2 ? b.n : l2);
}
