// The base of the signal generators: nodes without an input that fill their output buffer from their
// own state each block, overwriting it whatever the mode.
#pragma once
#include <cstdint>
#include "graph/KW_Effect.h"

class KW_Gener : public KW_Effect {
public:
    // Starts the generator's signal again; nothing to start again here.
    virtual void restart() {}

    static const KW_Option options[];

protected:
    // This block's output samples and how many to write (no input); none and 0 without an output buffer.
    Io output();
};
