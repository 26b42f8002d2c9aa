// The pitch shifters' sweep: the period a clock gives, the tap weights and the feedback's distance.
#pragma once
#include "nodes/KW_Effect_Shift.h"

template <>
struct KW_Seam<KW_Effect_Shifter> {
    static uint32_t period(const KW_Effect_Shifter& e) { return e.period.load(); }
    // The weights of taps at the phase and a period further, as a block computes them.
    static std::pair<double, double> weights(int32_t phase, uint32_t period) {
        const auto w = KW_Effect_Shifter::weights(phase, int32_t(uint32_t(phase) + period), double(2u * period));
        return {w.w1, w.w2};
    }
};
using Shifter_seam = KW_Seam<KW_Effect_Shifter>;

template <>
struct KW_Seam<KW_Effect_Shift> {
    static int32_t back(int32_t step, uint32_t period) { return KW_Effect_Shift::back({step, period}); }
};
using Shift_seam = KW_Seam<KW_Effect_Shift>;
