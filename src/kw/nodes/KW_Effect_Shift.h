// Pitch shifter with feedback: the weighted sum of the two taps divided by the larger weight, less the
// node's own output from one sweep earlier (as output samples count it) times the ratio of the weights,
// from a second ring of its outputs. Outputs are overwritten whatever the mode.
#pragma once
#include "nodes/KW_Effect_Shifter.h"

class KW_Effect_Shift : public KW_Effect_Shifter {
public:
    // Clears both rings.
    void reset() override;

    static KW_Object* create();
    static const KW_Option options[];

protected:
    void processBlock() override;

private:
    friend struct KW_Seam<KW_Effect_Shift>;
    // The sweep measured in output samples, period / (1 - step / 2^14), as a position.
    static int32_t back(const Sweep& s);

    int32_t output[RING] = {};
};
