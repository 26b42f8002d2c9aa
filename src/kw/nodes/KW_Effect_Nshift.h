// Pitch shifter without feedback: the weighted sum of the two taps, each sample with its 14 low bits
// dropped before weighting so that the reads stay in 32 bits. Outputs are overwritten whatever the mode.
#pragma once
#include "nodes/KW_Effect_Shifter.h"

class KW_Effect_Nshift : public KW_Effect_Shifter {
public:
    static KW_Object* create();
    static const KW_Option options[];

protected:
    void processBlock() override;
};
