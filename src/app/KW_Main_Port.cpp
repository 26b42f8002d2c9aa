#include "app/KW_Main_Port.h"
#include <cmath>
#include <limits>
#include <new>
#include "app/KW_Application_Frequency.h"
#include "app/KW_Main_Vst.h"
#include "app/KW_Main_Vst_entry.h"

namespace {

constexpr float NONE = std::numeric_limits<float>::quiet_NaN();

// The effect a port-based host gets sees a host of version 2.4 that answers nothing else, and writes no
// diagnostics: the host's standard output may carry its sound, and its standard error is for faults.
VstIntPtr portHost(AEffect*, int32_t opcode, int32_t, VstIntPtr, void*, float) {
    return opcode == audioMasterVersion ? 2400 : 0;
}

KW_Main_Vst* mainOf(AEffect* effect) {
    return static_cast<KW_Main_Vst*>(static_cast<AudioEffect*>(effect->object));
}

// The longest run handed to the effect at once: its frame count is a 32-bit signed number.
constexpr uint32_t MOST_FRAMES = 1u << 20;

}  // namespace

bool KW_Main_Port::ranges(Ranges& out) {
    AEffect* effect = KW_Main_Vst_entry(portHost, false, nullptr);
    if (!effect) return false;
    KW_Application& app = mainOf(effect)->application;
    const bool known = app.param(KW_Application::FREQUENCY).range(out.frequencyLow, out.frequencyHigh);
    out.frequencyDefault = app.param(KW_Application::FREQUENCY).f;
    out.stateDefault = effect->getParameter(effect, KW_Application::STATE);
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
    return known;
}

float KW_Main_Port::cutoffOf(float v, const Ranges& r) {
    return KW_Application_Frequency::cutoff(v, r.frequencyLow, r.frequencyHigh);
}

KW_Main_Port* KW_Main_Port::create(double rate) {
    AEffect* effect = KW_Main_Vst_entry(portHost, false, nullptr);
    if (!effect) return nullptr;
    KW_Main_Port* port = new (std::nothrow) KW_Main_Port(effect);
    if (!port) {
        effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
        return nullptr;
    }
    if (!(port->high > port->low)) {
        delete port;
        return nullptr;
    }
    effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0.0f);
    // The effect ignores a rate it cannot hold; a float keeps every rate hosts use exactly. Rates beyond
    // any float (and NaN) are brought within one first, which the effect then ignores as well.
    effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr, float(std::fmin(rate, 4294967296.0)));
    effect->dispatcher(effect, effSetBlockSize, 0, 512, nullptr, 0.0f);
    return port;
}

KW_Main_Port::KW_Main_Port(AEffect* e) : effect(e), state(NONE), frequency(NONE) {
    const KW_Application::Param& knob = mainOf(effect)->application.param(KW_Application::FREQUENCY);
    knob.range(low, high);
    cutoff = KW_Application_Frequency::cutoff(knob.f, low, high);
}

KW_Main_Port::~KW_Main_Port() {
    effect->dispatcher(effect, effMainsChanged, 0, 0, nullptr, 0.0f);
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
}

void KW_Main_Port::connect(uint32_t port, float* data) {
    if (port < PORTS) ports[port] = data;
}

void KW_Main_Port::activate() {
    effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0.0f);
    effect->dispatcher(effect, effMainsChanged, 0, 1, nullptr, 0.0f);
    state = frequency = NONE;
}

// A port without a connection or holding no number (NaN, infinity) changes nothing; values out of range
// are held at its ends. Only a value that differs from the last one taken becomes a parameter.
void KW_Main_Port::takePorts() {
    if (const float* p = ports[STATE]; p && std::isfinite(*p) && !(*p == state)) {
        state = *p;
        effect->setParameter(effect, KW_Application::STATE, state > 0.5f ? 1.0f : 0.0f);
    }
    if (const float* p = ports[FREQUENCY]; p && std::isfinite(*p) && !(*p == frequency)) {
        frequency = *p;
        effect->setParameter(effect, KW_Application::FREQUENCY, KW_Main_Vst::parameterFor(frequency, low, high));
        // The knob value the effect took (the port's, held in range), as the filter turns it into a cutoff.
        cutoff = KW_Application_Frequency::cutoff(mainOf(effect)->application.param(KW_Application::FREQUENCY).f,
                                                  low, high);
    }
    if (ports[LATENCY]) *ports[LATENCY] = 0.0f;
    if (ports[CUTOFF]) *ports[CUTOFF] = cutoff;
}

void KW_Main_Port::run(uint32_t frames) {
    takePorts();
    // A missing buffer stays missing in every piece, so the effect answers it as it does a host's.
    auto from = [](float* buffer, uint32_t done) { return buffer ? buffer + done : nullptr; };
    // With one output connected, the sound goes to it alone (the outputs are identical).
    float* left = ports[LEFT] ? ports[LEFT] : ports[RIGHT];
    float* right = ports[RIGHT] ? ports[RIGHT] : ports[LEFT];
    for (uint32_t done = 0; done < frames;) {
        const uint32_t n = frames - done < MOST_FRAMES ? frames - done : MOST_FRAMES;
        float* inputs[] = {from(ports[INPUT], done)};
        float* outputs[] = {from(left, done), from(right, done)};
        effect->processReplacing(effect, inputs, outputs, int32_t(n));
        done += n;
    }
}
