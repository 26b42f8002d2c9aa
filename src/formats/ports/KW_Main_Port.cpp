#include "formats/ports/KW_Main_Port.h"
#include <cmath>
#include <limits>
#include <new>
#include "app/KW_Application_Frequency.h"
#include "core/KW_diagnostics.h"

namespace {

constexpr float NONE = std::numeric_limits<float>::quiet_NaN();

// The longest run handed to the filter at once: its frame count is a 32-bit signed number.
constexpr uint32_t MOST_FRAMES = 1u << 20;

}  // namespace

bool KW_Main_Port::ranges(Ranges& out) {
    KW_Main_Port* port = create(48000.0);
    const bool known = port && port->plugin.ranges(out);
    delete port;
    return known;
}

float KW_Main_Port::cutoffOf(float v, const Ranges& r) {
    return KW_Application_Frequency::cutoff(v, r.frequencyLow, r.frequencyHigh);
}

KW_Main_Port* KW_Main_Port::create(double rate, bool stereo) {
    KW_Main_Port* port = nullptr;
    try {
        port = new KW_Main_Port(stereo);
    } catch (...) {
        return nullptr;
    }
    Ranges r;
    if (!port->plugin.ranges(r) || !(r.frequencyHigh > r.frequencyLow)) {
        delete port;
        return nullptr;
    }
    // A float keeps every rate hosts use exactly. Rates beyond any float (and NaN) are brought within one
    // first, which the filter then ignores as it does every rate a clock cannot hold.
    port->plugin.setSampleRate(float(std::fmin(rate, 4294967296.0)));
    port->plugin.reset();
    return port;
}

// No diagnostics: the host's standard output may carry its sound, and its standard error is for faults.
KW_Main_Port::KW_Main_Port(bool stereo) : plugin(stereo ? KW_Plugin::MOST_CHANNELS : 1), state(NONE), frequency(NONE) {
    KW_setDiagnostics({&KW_discard, nullptr});
    cutoff = plugin.cutoff();
}

void KW_Main_Port::connect(uint32_t port, float* data) {
    if (port < PORTS) ports[port] = data;
}

void KW_Main_Port::activate() {
    plugin.reset();
    state = frequency = NONE;
}

// A port without a connection or holding no number (NaN, infinity) changes nothing; values out of range
// are held at its ends. Only a value that differs from the last one taken changes the filter.
void KW_Main_Port::takePorts() {
    if (const float* p = ports[STATE]; p && std::isfinite(*p) && !(*p == state)) {
        state = *p;
        plugin.setState(state > 0.5f);
    }
    if (const float* p = ports[FREQUENCY]; p && std::isfinite(*p) && !(*p == frequency)) {
        frequency = *p;
        plugin.setFrequency(frequency);
        cutoff = plugin.cutoff();
    }
    if (ports[LATENCY]) *ports[LATENCY] = 0.0f;
    if (ports[CUTOFF]) *ports[CUTOFF] = cutoff;
}

void KW_Main_Port::run(uint32_t frames) {
    takePorts();
    // A missing buffer stays missing in every piece, so the filter answers it with silence throughout.
    auto from = [](float* buffer, uint32_t done) { return buffer ? buffer + done : nullptr; };
    const bool stereo = plugin.application.channels() == KW_Plugin::MOST_CHANNELS;
    // With one output of the one-channel filter connected, the sound goes to it alone (the outputs are
    // identical).
    float* left = ports[LEFT] || stereo ? ports[LEFT] : ports[RIGHT];
    float* right = ports[RIGHT] || stereo ? ports[RIGHT] : ports[LEFT];
    for (uint32_t done = 0; done < frames;) {
        const uint32_t n = frames - done < MOST_FRAMES ? frames - done : MOST_FRAMES;
        if (stereo) {
            const float* const in[] = {from(ports[INPUT], done), from(ports[INPUT_RIGHT], done)};
            float* const out[] = {from(left, done), from(right, done)};
            plugin.process(in, out, int32_t(n));
        } else {
            plugin.process(from(ports[INPUT], done), from(left, done), from(right, done), int32_t(n));
        }
        done += n;
    }
}
