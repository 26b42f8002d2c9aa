// The LV2 plug-in: its one descriptor, every call handed to the port-driven effect. The ports and their
// numbers are those of KW_Main_Port; kirn.ttl describes them.
#include <lv2/core/lv2.h>
#include "formats/ports/KW_Main_Port.h"

namespace {

KW_Main_Port* portOf(LV2_Handle handle) {
    return static_cast<KW_Main_Port*>(handle);
}

LV2_Handle instantiate(const LV2_Descriptor*, double rate, const char*, const LV2_Feature* const*) {
    return KW_Main_Port::create(rate);
}

void connectPort(LV2_Handle handle, uint32_t port, void* data) {
    portOf(handle)->connect(port, static_cast<float*>(data));
}

void activate(LV2_Handle handle) {
    portOf(handle)->activate();
}

void run(LV2_Handle handle, uint32_t frames) {
    portOf(handle)->run(frames);
}

void cleanup(LV2_Handle handle) {
    delete portOf(handle);
}

const void* extensionData(const char*) {
    return nullptr;
}

const LV2_Descriptor descriptor = {KW_LV2_URI, instantiate, connectPort, activate, run, nullptr, cleanup,
                                   extensionData};

}  // namespace

extern "C" LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor(uint32_t index) {
    return index == 0 ? &descriptor : nullptr;
}
