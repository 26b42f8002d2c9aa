// The filter as every plug-in format drives it: the application (its graph, "State" and "Frequency" in
// their own units, the editor's widgets), the sample rate, and the block loop from the host's float
// samples through the fixed-point graph: one input into two identical outputs, or two channels each
// filtered on its own (the samples of each the same as one channel's filter gives). The format adapters (VST 2.4, and
// the port-based LV2 and LADSPA) sit over it; none of them reaches into the graph.
#pragma once
#include <cstdint>
#include "app/KW_Application.h"

class KW_Plugin {
public:
    // What hosts show of the parameters: the range and default of "Frequency" (the knob's value) and the
    // default of "State" (1 on, 0 off).
    struct Ranges {
        float frequencyLow, frequencyHigh, frequencyDefault, stateDefault;
    };

    // Builds the filter for one channel or two (MOST_CHANNELS), and its editor. Instances that hosts
    // create on several threads at once build one after the other: buffers and effects join the
    // framework's one sound pipe being built.
    explicit KW_Plugin(int channels = 1);
    ~KW_Plugin();
    KW_Plugin(const KW_Plugin&) = delete;
    KW_Plugin& operator=(const KW_Plugin&) = delete;

    // A rate a clock cannot hold (none, negative, 2^31 and beyond, not a number) changes nothing: false.
    bool setSampleRate(float rate);
    // The filter from rest.
    void reset();
    // `frames` samples of input filtered into left and right. Without the input, an output or the
    // graph, the outputs given are silence, never what they held. Real-time safe.
    void process(const float* input, float* left, float* right, int32_t frames);
    // Two channels: in[c] filtered into out[c]. Without a channel's input, its output is silence; as
    // above, and for a filter of one channel, both outputs are silence. Real-time safe.
    void process(const float* const in[2], float* const out[2], int32_t frames);
    static constexpr int MOST_CHANNELS = KW_Application::MOST_CHANNELS;

    // The parameters in their own units, from the host: real-time safe (no lock, no allocation); the
    // editor shows them at its next refresh. The knob's value is held within its range; a value that is
    // no number changes nothing.
    void setState(bool on);
    void setFrequency(float knob);
    bool state() const;
    float frequency() const;
    // The cutoff in Hz the knob's value gives.
    float cutoff() const;
    // False when the knob that gives Frequency its range is missing.
    bool ranges(Ranges& out) const;

    KW_Application application;

private:
    const KW_Application::Param& param(int index) const;
    // The block loop: inputs[c] into the graph's channel c, the graph's channel c into outputs[c][0]
    // and outputs[c][1] (which may be one), for every channel there is.
    void run(const float* const* inputs, float* const (*outputs)[2], int32_t frames);
    static void silence(float* const* channels, int count, int32_t frames);
};
