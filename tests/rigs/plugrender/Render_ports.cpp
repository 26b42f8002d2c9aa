/*
 * Turns the target's two parameters into control-port values and drives a port plug-in through
 * open, connect, activate and run. The control values live in this object, so setRate connects
 * them once for each new instance. Audio buffers can change with every call, so process connects
 * them again each time.
 */
#include "Render_ports.h"
#include "formats/vst2/KW_Main_Vst.h"

Render_ports::Render_ports(float frequencyLow, float frequencyHigh)
    : low(frequencyLow), high(frequencyHigh), values{1.0f, 0.0f} {
    // STATE starts at 1 and FREQUENCY at knobValue(0, low, high), before any instance exists.
    setParameter(0, values[0]);
    setParameter(1, values[1]);
}

void Render_ports::setRate(float rate) {
    live = open(rate);
    if (!live) return;
    // Each of these ports points into controls, so later setParameter calls reach the instance
    // without connecting again.
    for (uint32_t port : {KW_Main_Port::STATE, KW_Main_Port::FREQUENCY, KW_Main_Port::LATENCY})
        connect(port, &controls[port]);
    activate();
}

float Render_ports::parameter(int32_t index) {
    // Any index other than 0 or 1 reads as 0.
    return index == 0 || index == 1 ? values[index] : 0.0f;
}

// The port value is what the effect's own parameter shows for x: the knob value the VST host would set.
void Render_ports::setParameter(int32_t index, float x) {
    if (index == 0)
        controls[KW_Main_Port::STATE] = x;
    else if (index == 1)
        controls[KW_Main_Port::FREQUENCY] = KW_Main_Vst::knobValue(x, low, high);
    else
        return;
    // values keeps x as given, not the port value derived from it, so parameter returns exactly
    // what was set.
    values[index] = x;
}

void Render_ports::process(float* in, float* left, float* right, int32_t frames) {
    // Without an instance the output buffers are left as they were.
    if (!live) return;
    connect(KW_Main_Port::INPUT, in);
    connect(KW_Main_Port::LEFT, left);
    connect(KW_Main_Port::RIGHT, right);
    run(uint32_t(frames));
}
