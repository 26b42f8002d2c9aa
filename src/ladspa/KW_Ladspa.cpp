// The LADSPA plug-in: one descriptor with the ports of KW_Main_Port, every call handed to the port-driven
// effect. The ranges and defaults are read from the effect itself on the first call.
#include <ladspa.h>
#include <cmath>
#include "app/KW_Main_Port.h"
#include "app/KW_Main_Vst.h"

namespace {

KW_Main_Port* portOf(LADSPA_Handle handle) {
    return static_cast<KW_Main_Port*>(handle);
}

LADSPA_Handle instantiate(const LADSPA_Descriptor*, unsigned long rate) {
    return KW_Main_Port::create(double(rate));
}

void connectPort(LADSPA_Handle handle, unsigned long port, LADSPA_Data* data) {
    portOf(handle)->connect(port < KW_Main_Port::PORTS ? uint32_t(port) : KW_Main_Port::PORTS, data);
}

void activate(LADSPA_Handle handle) {
    portOf(handle)->activate();
}

void run(LADSPA_Handle handle, unsigned long frames) {
    // Hosts pass at most 32 bits of frames in practice; a longer run goes in pieces.
    for (unsigned long done = 0; done < frames;) {
        const unsigned long n = frames - done < 0xffffffffUL ? frames - done : 0xffffffffUL;
        portOf(handle)->run(uint32_t(n));
        done += n;
    }
}

void cleanup(LADSPA_Handle handle) {
    delete portOf(handle);
}

// LADSPA gives defaults only as a few fixed points: the one nearest the effect's own.
LADSPA_PortRangeHintDescriptor nearestDefault(float value, float low, float high) {
    const struct {
        LADSPA_PortRangeHintDescriptor hint;
        float at;
    } points[] = {{LADSPA_HINT_DEFAULT_MINIMUM, low},
                  {LADSPA_HINT_DEFAULT_LOW, low * 0.75f + high * 0.25f},
                  {LADSPA_HINT_DEFAULT_MIDDLE, low * 0.5f + high * 0.5f},
                  {LADSPA_HINT_DEFAULT_HIGH, low * 0.25f + high * 0.75f},
                  {LADSPA_HINT_DEFAULT_MAXIMUM, high},
                  {LADSPA_HINT_DEFAULT_100, 100.0f},
                  {LADSPA_HINT_DEFAULT_440, 440.0f}};
    LADSPA_PortRangeHintDescriptor best = LADSPA_HINT_DEFAULT_MINIMUM;
    float miss = INFINITY;
    for (const auto& p : points)
        if (p.at >= low && p.at <= high && std::fabs(p.at - value) < miss) {
            miss = std::fabs(p.at - value);
            best = p.hint;
        }
    return best;
}

struct Descriptor {
    LADSPA_PortDescriptor kinds[KW_Main_Port::PORTS] = {
        LADSPA_PORT_INPUT | LADSPA_PORT_AUDIO,   LADSPA_PORT_OUTPUT | LADSPA_PORT_AUDIO,
        LADSPA_PORT_OUTPUT | LADSPA_PORT_AUDIO,  LADSPA_PORT_INPUT | LADSPA_PORT_CONTROL,
        LADSPA_PORT_INPUT | LADSPA_PORT_CONTROL, LADSPA_PORT_OUTPUT | LADSPA_PORT_CONTROL};
    const char* names[KW_Main_Port::PORTS] = {"Input", "Output L", "Output R", "State", "Frequency", "latency"};
    LADSPA_PortRangeHint hints[KW_Main_Port::PORTS] = {};
    LADSPA_Descriptor d = {};
    bool ready = false;

    Descriptor() {
        KW_Main_Port::Ranges r;
        if (!KW_Main_Port::ranges(r)) return;
        hints[KW_Main_Port::STATE] = {LADSPA_HINT_TOGGLED | (r.stateDefault > 0.5f ? LADSPA_HINT_DEFAULT_1
                                                                                    : LADSPA_HINT_DEFAULT_0),
                                      0.0f, 1.0f};
        hints[KW_Main_Port::FREQUENCY] = {LADSPA_HINT_BOUNDED_BELOW | LADSPA_HINT_BOUNDED_ABOVE |
                                              nearestDefault(r.frequencyDefault, r.frequencyLow, r.frequencyHigh),
                                          r.frequencyLow, r.frequencyHigh};
        d.UniqueID = unsigned(KW_Main_Vst::UNIQUE_ID);
        d.Label = "kirn";
        d.Properties = LADSPA_PROPERTY_HARD_RT_CAPABLE;
        d.Name = KW_Main_Vst::EFFECT_NAME;
        d.Maker = KW_Main_Vst::VENDOR;
        d.Copyright = "None";
        d.PortCount = KW_Main_Port::PORTS;
        d.PortDescriptors = kinds;
        d.PortNames = names;
        d.PortRangeHints = hints;
        d.instantiate = instantiate;
        d.connect_port = connectPort;
        d.activate = activate;
        d.run = run;
        d.cleanup = cleanup;
        ready = true;
    }
};

}  // namespace

extern "C" const LADSPA_Descriptor* ladspa_descriptor(unsigned long index) {
    // Made on the first call, whatever the thread: the effect is built once to read its ranges.
    static const Descriptor descriptor;
    return index == 0 && descriptor.ready ? &descriptor.d : nullptr;
}
