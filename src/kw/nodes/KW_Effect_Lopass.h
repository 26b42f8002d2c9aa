// One-pole low-pass: combines the filter state with its output by the mode. A recursion node: it runs
// together with a recursion node that follows it (KW_Recursion).
#pragma once
#include "nodes/KW_Effect_Onepole.h"
#include "nodes/KW_Recursion.h"

class KW_Effect_Lopass : public KW_Recursive<KW_Effect_Onepole, KW_Recursion::LOWPASS> {
public:
    static KW_Object* create();
    static const KW_Option options[];
};
