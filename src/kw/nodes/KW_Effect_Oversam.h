// Eight-fold oversampler: between every two input samples it interpolates seven more by blending the
// tangent lines at both ends, with slopes from the central differences, so that the curve passes
// through the input samples (two input samples late) and bends smoothly. The output is a buffer with
// a length of its own, eight samples per input sample.
#pragma once
#include <cstdint>
#include "graph/KW_Effect.h"

class KW_Effect_Oversam : public KW_Effect {
public:
    static constexpr int32_t FACTOR = 8;

    void reset() override { p0 = p1 = p2 = m0 = m1 = 0; }

    static KW_Object* create();
    static KW_value m_k(KW_Effect_Oversam& e, const KW_value& arg);
    static const KW_Option options[];

protected:
    void processBlock() override;

private:
    int32_t factor = 1;  // "k": accepted and reported; the factor is always FACTOR
    // The last three input samples divided by 8, oldest first, and the slopes at p0 and p1 per output step.
    uint32_t p0 = 0, p1 = 0, p2 = 0, m0 = 0, m1 = 0;
};
