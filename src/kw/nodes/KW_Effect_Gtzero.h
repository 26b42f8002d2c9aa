// Writes the larger of each input sample and the bound (a half-wave rectifier at bound 0).
#pragma once
#include "nodes/KW_Effect_Bound.h"

class KW_Effect_Gtzero : public KW_Effect_Bound {
public:
    static KW_Object* create();
    static const KW_Option options[];

protected:
    void processBlock() override;
};
