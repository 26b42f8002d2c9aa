// Writes the smaller of each input sample and the bound.
#pragma once
#include "nodes/KW_Effect_Bound.h"

class KW_Effect_Ltzero : public KW_Effect_Bound {
public:
    static KW_Object* create();
    static const KW_Option options[];

protected:
    void processBlock() override;
};
