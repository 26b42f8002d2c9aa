// Combines a buffer with a constant, sample by sample: add, sub, mul or div by the coefficient.
#pragma once
#include <atomic>
#include <cstdint>
#include "nodes/KW_Effect_Arith.h"

class KW_Effect_Koef : public KW_Effect_Arith {
public:
    int32_t coefficient() const { return coef.load(std::memory_order_relaxed); }

    static KW_Object* create();
    static KW_value m_k(KW_Effect_Koef& e, const KW_value& arg);
    static const KW_Option options[];

protected:
    void processBlock() override;

private:
    // K 2^31 / 127 truncated, held at the ends of the 32-bit range from |K| >= 127 on.
    static int32_t scale(double K);

    std::atomic<int32_t> coef{0};
};
