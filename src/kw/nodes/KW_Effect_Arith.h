// What KW_Effect_Oper and KW_Effect_Koef share: the operation, its option and the block loop that
// applies it and combines the result with the output by the mode.
#pragma once
#include <atomic>
#include <cstdint>
#include "graph/KW_Effect.h"
#include "graph/KW_Mode.h"
#include "nodes/KW_Operation.h"

class KW_Effect_Arith : public KW_Effect {
public:
    int32_t operation() const { return op.load(std::memory_order_relaxed); }

    static KW_value m_oper(KW_Effect_Arith& e, const KW_value& arg);
    static constexpr KW_Option ROW_OPER{"oper", KW_member<KW_Effect_Arith, &KW_Effect_Arith::m_oper>};

protected:
    // out[k] combined by the mode with op(first[k], second(k)) for k below n. The loop of this block's
    // operation and mode is chosen once; AddOp and DivOp are the node's kinds of those two.
    template <class AddOp, class DivOp, class Second>
    void run(const int32_t* first, Second second, int32_t* out, int32_t n) {
        KW_Operation::with<AddOp, DivOp>(operation(), [&](auto oper) {
            KW_Mode::with(mode(), [&](auto combine) {
                for (int32_t k = 0; k < n; ++k) out[k] = combine(out[k], oper(first[k], second(k)));
            });
        });
    }

private:
    std::atomic<int32_t> op{KW_Operation::ADD};
};
