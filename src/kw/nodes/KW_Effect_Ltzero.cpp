/*
 * Caps each input sample at the bound; the options name the input, the output and the bound row
 * shared with KW_Effect_Bound.
 */
#include "nodes/KW_Effect_Ltzero.h"

const KW_Option KW_Effect_Ltzero::options[] = {
    KW_Option(&KW_Effect_Ltzero::create),
    KW_Effect::ROW_IN,
    KW_Effect::ROW_OUT,
    KW_Effect_Bound::ROW_L,
    KW_Option(KW_Effect::options),
};

KW_Object* KW_Effect_Ltzero::create() { return new KW_Effect_Ltzero; }

void KW_Effect_Ltzero::processBlock() {
    hold([](int32_t x, int32_t l) { return x < l ? x : l; });
}
