// Keeps what is made while it lives out of every sound pipe: for a node that runs a network of its own,
// which must not run again in the pipe. The pipe that was current is current again afterwards.
#pragma once
#include "graph/KW_Soundpipe.h"

class KW_Detached {
public:
    KW_Detached() : pipe(KW_Soundpipe::current()) {
        if (pipe) pipe->end();
    }
    ~KW_Detached() {
        if (pipe) pipe->begin();
    }
    KW_Detached(const KW_Detached&) = delete;
    KW_Detached& operator=(const KW_Detached&) = delete;

private:
    KW_Soundpipe* const pipe;
};
