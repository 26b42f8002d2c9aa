// Raises the pitch of a roughly periodic signal k times, with fewer seams than KW_Effect_Freqmul: zero
// crossings whose rise is out of line with the recent ones are not taken as period starts (unless the
// period has lasted longer than the read lag), and the repeats alternate between the period reversed and
// inverted, bent back into line at its ends, and the period as recorded, the last one fading from the
// reversed period into the recorded one. The result is combined with the output by the mode.
#pragma once
#include <atomic>
#include "nodes/KW_Effect_Repeater.h"

class KW_Effect_Nefreqmul : public KW_Effect_Repeater<32768> {
public:
    using Repeater = KW_Effect_Repeater<32768>;

    // The lowest rise, relative to the running average of accepted rises, still taken as a period start.
    double rand() const { return lower.load(std::memory_order_relaxed); }
    // The weight of the old average when a new rise joins it.
    double stab() const { return smoothing.load(std::memory_order_relaxed); }
    // Clears the ring and forgets the average rise; the indices stay.
    void reset() override;

    static KW_Object* create();
    // -rand, -stab
    template <std::atomic<double> KW_Effect_Nefreqmul::*Field>
    static KW_value m_weight(KW_Effect_Nefreqmul& e, const KW_value& arg);
    static const KW_Option options[];

protected:
    void processBlock() override;

private:
    friend struct KW_Seam<KW_Effect_Nefreqmul>;

    std::atomic<double> lower{0.6}, smoothing{0.7};
    double slopeAverage = 0.0;  // running average of the rise across accepted crossings
};
