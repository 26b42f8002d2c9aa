// The ring and indices of the frequency multipliers, for tests that lay out a period and follow one crossing.
#pragma once
#include "nodes/KW_Effect_Repeater.h"

template <uint32_t SIZE>
struct KW_Seam<KW_Effect_Repeater<SIZE>> {
    using Node = KW_Effect_Repeater<SIZE>;
    static int32_t* ring(Node& e) { return e.ring; }
    static uint32_t& writeIndex(Node& e) { return e.writeIndex; }
    static uint32_t& readIndex(Node& e) { return e.readIndex; }
    static uint32_t& periodStart(Node& e) { return e.periodStart; }
    static int32_t& previous(Node& e) { return e.previous; }
};
