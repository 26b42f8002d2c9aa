// What KW_Effect_Gtzero and KW_Effect_Ltzero share: the bound, its option and the block loop that holds
// every input sample on one side of it. The mode is not used.
#pragma once
#include <atomic>
#include <cstdint>
#include "graph/KW_Effect.h"

class KW_Effect_Bound : public KW_Effect {
public:
    int32_t bound() const { return limit.load(std::memory_order_relaxed); }

    static KW_value m_l(KW_Effect_Bound& e, const KW_value& arg);
    static constexpr KW_Option ROW_L{"l", KW_member<KW_Effect_Bound, &KW_Effect_Bound::m_l>};

protected:
    // out[k] = pick(in[k], bound) over the block.
    template <class Pick>
    void hold(Pick pick) {
        const Io b = io();
        const int32_t l = bound();
        for (int32_t k = 0; k < b.n; ++k) b.out[k] = pick(b.in[k], l);
    }

private:
    std::atomic<int32_t> limit{0};
};
