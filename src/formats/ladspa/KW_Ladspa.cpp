// The LADSPA plug-ins, every call handed to the port-driven effect: "kirn" with the ports of KW_Main_Port
// (one input, two identical outputs), "kirn_mono" with the one output, for hosts that run a plug-in
// only when it has as many outputs as inputs, and "kirn_stereo", two channels each filtered on its own.
// The ranges and defaults are read from the effect itself on the first call.
#include <ladspa.h>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include "formats/ports/KW_Main_Port.h"
#include "plugin/KW_Product.h"

namespace {

constexpr char COPYRIGHT[] = "Copyright (c) 2026 Tembrix (www.tembrix.example), MIT licence";

KW_Main_Port* portOf(LADSPA_Handle handle) {
    return static_cast<KW_Main_Port*>(handle);
}

template <bool STEREO>
LADSPA_Handle instantiate(const LADSPA_Descriptor*, unsigned long rate) {
    return KW_Main_Port::create(double(rate), STEREO);
}

// Each plug-in's port numbers, as KW_Main_Port numbers them. The stereo plug-in's right input comes last,
// so that its other ports have the numbers they have in "kirn".
constexpr uint32_t TWO_OUTPUTS[] = {KW_Main_Port::INPUT, KW_Main_Port::LEFT, KW_Main_Port::RIGHT, KW_Main_Port::STATE,
                                    KW_Main_Port::FREQUENCY, KW_Main_Port::LATENCY};
constexpr uint32_t MONO[] = {KW_Main_Port::INPUT, KW_Main_Port::LEFT, KW_Main_Port::STATE, KW_Main_Port::FREQUENCY,
                             KW_Main_Port::LATENCY};
constexpr uint32_t STEREO[] = {KW_Main_Port::INPUT,     KW_Main_Port::LEFT,    KW_Main_Port::RIGHT,
                               KW_Main_Port::STATE,     KW_Main_Port::FREQUENCY, KW_Main_Port::LATENCY,
                               KW_Main_Port::INPUT_RIGHT};

template <const auto& ports>
void connectPort(LADSPA_Handle handle, unsigned long port, LADSPA_Data* data) {
    if (port < std::size(ports)) portOf(handle)->connect(ports[port], data);
}

void activate(LADSPA_Handle handle) {
    portOf(handle)->activate();
}

void run(LADSPA_Handle handle, unsigned long frames) {
    // A run longer than 32 bits of frames goes in pieces.
    for (unsigned long done = 0; done < frames;) {
        const unsigned long n = frames - done < 0xffffffffUL ? frames - done : 0xffffffffUL;
        portOf(handle)->run(uint32_t(n));
        done += n;
    }
}

void cleanup(LADSPA_Handle handle) {
    delete portOf(handle);
}

// LADSPA gives defaults only as a few fixed points: the one whose knob value gives the cutoff nearest the
// effect's own, in octaves, as a cutoff is heard (the knob's value is not the cutoff, which follows its
// square). The logarithmic hint, which would move the points, is not given: hosts would then show the
// knob on a logarithmic scale, which it does not have.
LADSPA_PortRangeHintDescriptor nearestDefault(const KW_Main_Port::Ranges& r) {
    const float low = r.frequencyLow, high = r.frequencyHigh;
    const struct {
        LADSPA_PortRangeHintDescriptor hint;
        float at;
    } points[] = {{LADSPA_HINT_DEFAULT_MINIMUM, low},
                  {LADSPA_HINT_DEFAULT_LOW, low * 0.75f + high * 0.25f},
                  {LADSPA_HINT_DEFAULT_MIDDLE, low * 0.5f + high * 0.5f},
                  {LADSPA_HINT_DEFAULT_HIGH, low * 0.25f + high * 0.75f},
                  {LADSPA_HINT_DEFAULT_MAXIMUM, high},
                  {LADSPA_HINT_DEFAULT_0, 0.0f},
                  {LADSPA_HINT_DEFAULT_1, 1.0f},
                  {LADSPA_HINT_DEFAULT_100, 100.0f},
                  {LADSPA_HINT_DEFAULT_440, 440.0f}};
    const double wanted = KW_Main_Port::cutoffOf(r.frequencyDefault, r);
    LADSPA_PortRangeHintDescriptor best = LADSPA_HINT_DEFAULT_MINIMUM;
    double miss = INFINITY;
    for (const auto& p : points) {
        if (!(p.at >= low && p.at <= high)) continue;
        const double octaves = std::fabs(std::log2(KW_Main_Port::cutoffOf(p.at, r) / wanted));
        if (octaves < miss) {
            miss = octaves;
            best = p.hint;
        }
    }
    return best;
}

// One plug-in's descriptor over the ports `ports` (KW_Main_Port numbers in the plug-in's order); the
// stereo filter where they hold the right input.
template <const auto& ports>
struct Descriptor {
    static constexpr bool STEREO_FILTER = std::find(std::begin(ports), std::end(ports), KW_Main_Port::INPUT_RIGHT) != std::end(ports);
    static constexpr unsigned long COUNT = std::size(ports);
    LADSPA_PortDescriptor kinds[COUNT] = {};
    const char* names[COUNT] = {};
    LADSPA_PortRangeHint hints[COUNT] = {};
    LADSPA_Descriptor d = {};

    Descriptor(const KW_Main_Port::Ranges& r, unsigned long id, const char* label, const char* name, const char* left) {
        for (unsigned long i = 0; i < COUNT; i++) {
            switch (ports[i]) {
            case KW_Main_Port::INPUT:
                kinds[i] = LADSPA_PORT_INPUT | LADSPA_PORT_AUDIO;
                names[i] = STEREO_FILTER ? "Input L" : "Input";
                break;
            case KW_Main_Port::INPUT_RIGHT: kinds[i] = LADSPA_PORT_INPUT | LADSPA_PORT_AUDIO; names[i] = "Input R"; break;
            case KW_Main_Port::LEFT: kinds[i] = LADSPA_PORT_OUTPUT | LADSPA_PORT_AUDIO; names[i] = left; break;
            case KW_Main_Port::RIGHT:
                kinds[i] = LADSPA_PORT_OUTPUT | LADSPA_PORT_AUDIO;
                names[i] = "Output R";
                break;
            case KW_Main_Port::STATE:
                kinds[i] = LADSPA_PORT_INPUT | LADSPA_PORT_CONTROL;
                names[i] = "State";
                hints[i] = {LADSPA_HINT_TOGGLED | (r.stateDefault > 0.5f ? LADSPA_HINT_DEFAULT_1 : LADSPA_HINT_DEFAULT_0),
                            0.0f, 1.0f};
                break;
            case KW_Main_Port::FREQUENCY:
                kinds[i] = LADSPA_PORT_INPUT | LADSPA_PORT_CONTROL;
                names[i] = "Frequency";
                hints[i] = {LADSPA_HINT_BOUNDED_BELOW | LADSPA_HINT_BOUNDED_ABOVE | nearestDefault(r), r.frequencyLow,
                            r.frequencyHigh};
                break;
            case KW_Main_Port::LATENCY:
                // Some hosts ask a value of every control port that has no default, outputs included.
                kinds[i] = LADSPA_PORT_OUTPUT | LADSPA_PORT_CONTROL;
                names[i] = "latency";
                hints[i] = {LADSPA_HINT_DEFAULT_0, 0.0f, 0.0f};
                break;
            }
        }
        d.UniqueID = id;
        d.Label = label;
        d.Properties = LADSPA_PROPERTY_HARD_RT_CAPABLE;
        d.Name = name;
        d.Maker = KW_Product::VENDOR;
        d.Copyright = COPYRIGHT;
        d.PortCount = COUNT;
        d.PortDescriptors = kinds;
        d.PortNames = names;
        d.PortRangeHints = hints;
        d.instantiate = instantiate<STEREO_FILTER>;
        d.connect_port = connectPort<ports>;
        d.activate = activate;
        d.run = run;
        d.cleanup = cleanup;
    }
};

// Unique IDs below 2^24, which hosts may assume of every ID (ladspa.h): the low three bytes of the VST
// effect's ID ("e44x"), 0x343465, and the next two.
constexpr unsigned long TWO_OUTPUTS_ID = unsigned(KW_Product::UNIQUE_ID) & 0xffffffu, MONO_ID = TWO_OUTPUTS_ID + 1,
                        STEREO_ID = TWO_OUTPUTS_ID + 2;
static_assert(STEREO_ID < 0x1000000, "LADSPA IDs stay below 2^24");

struct Descriptors {
    KW_Main_Port::Ranges r = {};
    bool ready = KW_Main_Port::ranges(r);
    const std::string monoName = std::string(KW_Product::EFFECT_NAME) + " (one output)";
    const std::string stereoName = std::string(KW_Product::EFFECT_NAME) + " (stereo)";
    Descriptor<TWO_OUTPUTS> twoOutputs{r, TWO_OUTPUTS_ID, "kirn", KW_Product::EFFECT_NAME, "Output L"};
    Descriptor<MONO> mono{r, MONO_ID, "kirn_mono", monoName.c_str(), "Output"};
    Descriptor<STEREO> stereo{r, STEREO_ID, "kirn_stereo", stereoName.c_str(), "Output L"};
};

}  // namespace

extern "C" const LADSPA_Descriptor* ladspa_descriptor(unsigned long index) {
    // Made on the first call, whatever the thread: the effect is built once to read its ranges.
    static const Descriptors all;
    if (!all.ready) return nullptr;
    const LADSPA_Descriptor* const each[] = {&all.twoOutputs.d, &all.mono.d, &all.stereo.d};
    return index < std::size(each) ? each[index] : nullptr;
}
