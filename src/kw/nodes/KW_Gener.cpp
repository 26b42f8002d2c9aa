#include "nodes/KW_Gener.h"

const KW_Option KW_Gener::options[] = {
    KW_Option(static_cast<KW_Factory>(nullptr)),
    KW_Option(KW_Effect::options),
};

KW_Gener::Out KW_Gener::output() {
    int32_t* out = access(ports[OUT]);
    if (!out) return {nullptr, 0};
    return {out, ports[OUT]->length()};
}
