// An envelope: 2^25 (a gain of 2 for the multiplying nodes) until the start time, then decaying as
// e^(-(t - begin) / timeConstant), t counted in samples produced since creation or the last restart.
//
// Without a positive clock or with a time constant of 0 (or not a number) the curve has no meaning:
// the node then holds it, repeating the level it reached, and its time stands still, so that the curve
// goes on from where it stood once both are usable (a curve begun before the clock is known keeps its
// whole start time).
#pragma once
#include <atomic>
#include <cstdint>
#include "core/KW_Seam.h"
#include "nodes/KW_Gener.h"

class KW_Gener_Exp : public KW_Gener {
public:
    static constexpr int32_t START = 1 << 25;  // the level before the decay

    // The curve starts again at the next block: time 0, level START.
    void restart() override { restarting.store(true, std::memory_order_relaxed); }

    static KW_Object* create();
    // -beg, -time
    template <std::atomic<float> KW_Gener_Exp::*Seconds>
    static KW_value m_seconds(KW_Gener_Exp& e, const KW_value& arg);
    static const KW_Option options[];

protected:
    void processBlock() override;

private:
    friend struct KW_Seam<KW_Gener_Exp>;

    std::atomic<float> begin{0.0f};         // seconds before the decay starts
    std::atomic<float> timeConstant{1.0f};  // seconds
    std::atomic<bool> restarting{false};
    uint32_t count = 0;     // samples produced, wrapping as a signed 32-bit counter
    int32_t level = START;  // the last sample written
};
