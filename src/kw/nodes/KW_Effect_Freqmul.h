// Raises the pitch of a roughly periodic signal k times: every period between upward zero crossings is
// repeated unchanged k times and read back k samples at a time. The output is overwritten, whatever the mode.
#pragma once
#include "nodes/KW_Effect_Repeater.h"

class KW_Effect_Freqmul : public KW_Effect_Repeater<16384> {
public:
    using Repeater = KW_Effect_Repeater<16384>;

    static KW_Object* create();
    static const KW_Option options[];

protected:
    void processBlock() override;
};
