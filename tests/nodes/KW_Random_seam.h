// The noise source's shared state, to start the sequence where a test needs it.
#pragma once
#include "nodes/KW_Random.h"

template <>
struct KW_Seam<KW_Random> {
    static constexpr uint64_t SEED = KW_Random::SEED;
    static uint64_t state() { return KW_Random::state.load(); }
    static void setState(uint64_t s) { KW_Random::state.store(s); }
    // The state from which the next draws are the given ones' top bits: the sequence run one step back.
    static uint64_t before(uint64_t s) {
        uint64_t inverse = KW_Random::A;  // Newton's iteration doubles the correct low bits each time
        for (int i = 0; i < 6; ++i) inverse *= 2 - KW_Random::A * inverse;
        return (s - KW_Random::C) * inverse;
    }
};
using Random_seam = KW_Seam<KW_Random>;
