// A group of taps of a delay line: the sum of its taps goes, scaled by the output gain, to its own output
// buffer and, scaled by the feedback gain, back into the ring. The delay line creates and owns it; only
// the delay line's options change it.
#pragma once
#include <cstdint>
#include <vector>
#include "core/KW_Object.h"
#include "core/KW_Owned.h"
#include "core/KW_Ref.h"
#include "graph/KW_Buffer.h"

class KW_Effect_Deline;
class KW_Effect_Deline_Group_Delay;

class KW_Effect_Deline_Group : public KW_Object, public KW_Owned {
public:
    static constexpr int32_t UNITY = (1 << 23) - 1;  // the gain of 1.0

    explicit KW_Effect_Deline_Group(const KW_Effect_Deline* line) : owner(line) {}

    const KW_Effect_Deline* const owner;
    int32_t feedbackGain = 0;
    int32_t outputGain = UNITY;
    // Read by the audio thread when it compiles the program, like every buffer port.
    KW_Ref<KW_Buffer> output;
    // The taps compiled, in creation order (the delay line owns them).
    std::vector<KW_Effect_Deline_Group_Delay*> delays;
    KW_Effect_Deline_Group_Delay* currentDelay = nullptr;
};
