/*
 * Hands a generator its block's output samples and count, with no input; an empty span when the
 * output port has no buffer.
 */
#include "nodes/KW_Gener.h"

const KW_Option KW_Gener::options[] = {
    KW_Option(static_cast<KW_Factory>(nullptr)),
    KW_Option(KW_Effect::options),
};

KW_Effect::Io KW_Gener::output() {
    int32_t* out = access(ports[OUT]);
    if (!out) return {nullptr, nullptr, 0};
    return {nullptr, out, ports[OUT]->length()};
}
