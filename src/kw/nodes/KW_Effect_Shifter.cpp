#include "nodes/KW_Effect_Shifter.h"
#include <algorithm>

namespace {
constexpr uint64_t GIVEN = uint64_t(1) << 32;
}

void KW_Effect_Shifter::reset() { std::fill(input, input + RING, 0); }

// clock * 2^23 / 48000, truncated; a clock that is not positive keeps the period, and one so high that
// the taps would leave the ring gets the longest period they fit.
void KW_Effect_Shifter::clockChanged() {
    const int32_t fs = clock();
    if (fs <= 0) return;
    const uint64_t p = (uint64_t(fs) << 23) / 48000;
    period.store(uint32_t(std::min<uint64_t>(p, PERIOD_MAX)), std::memory_order_relaxed);
}

uint32_t KW_Effect_Shifter::takePhase() {
    if (phaseGiven.load(std::memory_order_relaxed)) {
        const uint64_t given = phaseGiven.exchange(0, std::memory_order_relaxed);
        if (given) phase.store(int32_t(uint32_t(given)), std::memory_order_relaxed);
    }
    return uint32_t(phase.load(std::memory_order_relaxed));
}

// A step of one sample (pitch factor 0) would make the Shift's feedback read one sweep back at an
// infinite distance: it is refused and the step keeps its value.
KW_value KW_Effect_Shifter::m_s(KW_Effect_Shifter& e, const KW_value& arg) {
    int32_t v;
    if (arg.given() && arg.toInt(v) && v != ONE) e.step.store(v, std::memory_order_relaxed);
    return KW_value::integer(e.step.load(std::memory_order_relaxed));
}

// Set as given, not reduced into the sweep: the block corrects it by one period per sample.
KW_value KW_Effect_Shifter::m_p(KW_Effect_Shifter& e, const KW_value& arg) {
    int32_t v;
    if (arg.given() && arg.toInt(v)) e.phaseGiven.store(GIVEN | uint32_t(v), std::memory_order_relaxed);
    const uint64_t given = e.phaseGiven.load(std::memory_order_relaxed);
    return KW_value::integer(given ? int32_t(uint32_t(given)) : e.phase.load(std::memory_order_relaxed));
}
