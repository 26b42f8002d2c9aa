// Combines two buffers sample by sample: add (saturated), sub, mul or div of the first by the second.
#pragma once
#include "nodes/KW_Effect_Arith.h"

class KW_Effect_Oper : public KW_Effect_Arith {
public:
    enum : int { SECOND = 2 };  // the port of the option "i2"; "i1" is IN

    static KW_Object* create();
    static const KW_Option options[];

protected:
    void processBlock() override;
};
