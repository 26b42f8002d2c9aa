// The plug-in as port-based hosts (LV2, LADSPA) drive it: the filter (KW_Plugin) with the ports' values
// taken as its parameters, exactly as they are, before each block. One input into two identical
// outputs, or (stereo) two inputs, each filtered into its own output.
#pragma once
#include <cstdint>
#include "plugin/KW_Plugin.h"

class KW_Main_Port {
public:
    // The ports, in this order. Every port-based wrapper has the first six; CUTOFF, an output reporting
    // the cutoff in Hz, is for those whose hosts show output controls (LV2). The stereo filter takes
    // INPUT into LEFT and INPUT_RIGHT into RIGHT.
    enum : uint32_t { INPUT = 0, LEFT = 1, RIGHT = 2, STATE = 3, FREQUENCY = 4, LATENCY = 5, CUTOFF = 6,
                      INPUT_RIGHT = 7, PORTS = 8 };

    // What the ports' descriptions carry: the range and default of "Frequency" (the knob's value), the
    // default of "State".
    using Ranges = KW_Plugin::Ranges;
    // The cutoff in Hz that the knob value v gives.
    static float cutoffOf(float v, const Ranges& r);
    // Read from a fresh filter; false when none can be built.
    static bool ranges(Ranges& out);

    // A filter of one channel or two (stereo) at the host's rate (a rate a clock cannot hold leaves the
    // filter's own), or none.
    static KW_Main_Port* create(double rate, bool stereo = false);
    ~KW_Main_Port() = default;
    KW_Main_Port(const KW_Main_Port&) = delete;
    KW_Main_Port& operator=(const KW_Main_Port&) = delete;

    void connect(uint32_t port, float* data);
    // Starts the stream: the filter from rest, the ports read afresh on the next block.
    void activate();
    // One block: new port values become parameters first, then the input is filtered into both outputs.
    // Real-time safe: nothing allocated, nothing locked.
    void run(uint32_t frames);

    const KW_Plugin& filter() const { return plugin; }

private:
    explicit KW_Main_Port(bool stereo);
    void takePorts();

    KW_Plugin plugin;
    float* ports[PORTS] = {};
    // The port values last taken; NaN when the next block must read them afresh.
    float state, frequency;
    // The cutoff the knob value gives, for CUTOFF.
    float cutoff;
};
