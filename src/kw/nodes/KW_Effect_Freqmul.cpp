#include "nodes/KW_Effect_Freqmul.h"
#include <algorithm>

const KW_Option KW_Effect_Freqmul::options[] = {
    KW_Option(&KW_Effect_Freqmul::create),
    KW_Effect::ROW_IN,
    KW_Effect::ROW_OUT,
    KW_Option("k", KW_member<Repeater, &Repeater::m_k>),
    KW_Option(KW_Effect::options),
};

KW_Object* KW_Effect_Freqmul::create() { return new KW_Effect_Freqmul; }

void KW_Effect_Freqmul::processBlock() {
    process([](const Repeat& r, uint32_t m0, uint32_t m1, int32_t* dst) {
        std::copy(r.period + m0, r.period + m1, dst);
    });
}

// Walks the block backward, counting the samples written after each point: one per input sample and,
// at a crossing, count x P, P being the distance from the crossing before it (known once that one is
// found; for the block's first crossing, from where the current period began). Reads the input once at
// most, writes nothing.
KW_Effect_Freqmul::Needed KW_Effect_Freqmul::needed(const Block& b, uint32_t count) const {
    // The block's periods add up to at most n plus the period begun before it: when even that many
    // repeats fit the ring, every crossing writes all of its own (the usual case, without a walk).
    const uint64_t begun = (writeIndex - periodStart) & MASK;
    if (count == 0 || uint64_t(b.n) + uint64_t(count) * (uint64_t(b.n) + begun) <= RING) return {-1, RING};
    uint64_t after = 0;          // samples written after the point reached
    int32_t crossing = -1;       // the earliest crossing found so far, its period's start still unknown
    uint64_t afterCrossing = 0;  // samples written after that crossing's repeats
    for (int32_t i = b.n - 1;; --i) {
        const bool starts = i < 0 || ((i > 0 ? b.in[i - 1] : previous) < 0 && b.in[i] >= 0);
        if (starts && crossing >= 0) {
            const uint32_t length = i < 0 ? (writeIndex + uint32_t(crossing) + 1 - periodStart) & MASK
                                          : uint32_t(crossing - i) & MASK;
            const uint64_t repeats = uint64_t(count) * length;
            if (afterCrossing + repeats >= RING) return {crossing, RING - afterCrossing};
            after += repeats;
        }
        if (i < 0) return {-1, RING};
        ++after;  // the sample itself, stored after any repeats
        if (starts) {
            crossing = i;
            afterCrossing = after;
            if (after >= RING) return {i, 0};
        } else if (crossing < 0 && after >= RING) {
            return {i, 0};  // no crossing here, none after: every earlier one writes nothing
        }
    }
}
