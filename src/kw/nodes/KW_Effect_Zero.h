// Clears its output buffer every block. The mode is not used.
#pragma once
#include "graph/KW_Effect.h"

class KW_Effect_Zero : public KW_Effect {
public:
    static KW_Object* create();
    static const KW_Option options[];

protected:
    void processBlock() override;
};
