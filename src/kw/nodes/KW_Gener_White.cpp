/*
 * Fills each block with noise from the shared sequence, reserving one draw per output sample in a
 * single step.
 */
#include "nodes/KW_Gener_White.h"
#include "nodes/KW_Random.h"

const KW_Option KW_Gener_White::options[] = {
    KW_Option(&KW_Gener_White::create),
    KW_Effect::ROW_OUT,
    KW_Option(KW_Gener::options),
};

KW_Object* KW_Gener_White::create() { return new KW_Gener_White; }

void KW_Gener_White::processBlock() {
    const Io o = output();
    if (o.n <= 0) return;
    uint64_t s = KW_Random::reserve(uint32_t(o.n));
    // Exactly o.n draws follow the reserved state, so no other reservation can overlap them.
    for (int32_t i = o.n - 1; i >= 0; --i) o.out[i] = (int32_t(KW_Random::draw(s) & 32767) - 16384) * 65536;
}
