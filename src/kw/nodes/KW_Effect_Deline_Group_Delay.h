// One tap of a delay line: reads the ring at its delay and weights what it reads by its amplitude.
// The delay line creates it in one of its groups and owns it; only the delay line's options change it.
#pragma once
#include <cstdint>
#include "core/KW_Object.h"
#include "core/KW_Owned.h"

class KW_Effect_Deline_Group;

class KW_Effect_Deline_Group_Delay : public KW_Object, public KW_Owned {
public:
    explicit KW_Effect_Deline_Group_Delay(const KW_Effect_Deline_Group* group) : owner(group) {}

    // The group the tap was made in; it stays so when the group lets its taps go ("gc").
    const KW_Effect_Deline_Group* const owner;
    int32_t amplitude = 0;   // unity 2^31
    float time = 0.0f;       // the delay, in samples or in seconds
    bool inSamples = false;  // time counts samples, not seconds
};
