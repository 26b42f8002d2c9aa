// The LV2 plug-ins, every call handed to the port-driven effect: the filter of one input into two
// identical outputs, and the stereo filter. The ports and their numbers are those of KW_Main_Port;
// kirn.ttl describes them.
#include <lv2/core/lv2.h>
#include "formats/ports/KW_Main_Port.h"

namespace {

KW_Main_Port* portOf(LV2_Handle handle) {
    return static_cast<KW_Main_Port*>(handle);
}

template <bool STEREO>
LV2_Handle instantiate(const LV2_Descriptor*, double rate, const char*, const LV2_Feature* const*) {
    return KW_Main_Port::create(rate, STEREO);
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

const LV2_Descriptor descriptors[] = {
    {KW_LV2_URI, instantiate<false>, connectPort, activate, run, nullptr, cleanup, extensionData},
    {KW_LV2_STEREO_URI, instantiate<true>, connectPort, activate, run, nullptr, cleanup, extensionData},
};

}  // namespace

extern "C" LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor(uint32_t index) {
    return index < sizeof descriptors / sizeof descriptors[0] ? &descriptors[index] : nullptr;
}
