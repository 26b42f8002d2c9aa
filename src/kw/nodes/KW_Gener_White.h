// White noise over the whole sample range: multiples of 2^16 from -2^30 to 2^30 - 2^16, uniform, from
// the low 15 bits of each draw; the first draw of a block goes to its last sample.
#pragma once
#include "nodes/KW_Gener.h"

class KW_Gener_White : public KW_Gener {
public:
    static KW_Object* create();
    static const KW_Option options[];

protected:
    void processBlock() override;
};
