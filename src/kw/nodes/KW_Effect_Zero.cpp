/*
 * Registers a node that, each block, fills its output buffer with zeros whenever access hands it
 * one.
 */
#include "nodes/KW_Effect_Zero.h"
#include <algorithm>

const KW_Option KW_Effect_Zero::options[] = {
    KW_Option(&KW_Effect_Zero::create),
    KW_Effect::ROW_OUT,
    KW_Option(KW_Effect::options),
};

KW_Object* KW_Effect_Zero::create() { return new KW_Effect_Zero; }

void KW_Effect_Zero::processBlock() {
    int32_t* out = access(ports[OUT]);
    if (out) std::fill_n(out, ports[OUT]->length(), 0);
}
