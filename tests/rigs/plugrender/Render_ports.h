// The fixed programme's target for a port-based plug-in (LV2, LADSPA): parameters become the values a
// port-based host gives, the knob value in Hz for "Frequency" and 0 or 1 for "State", and each rate is a
// new instance, since such a plug-in's rate is fixed when it is made. The filter of a new instance starts
// from rest, so only the programme's first rate can match a rendering by a VST host, which keeps its
// instance across rates.
#pragma once
#include <cstdint>
#include "formats/ports/KW_Main_Port.h"
#include "render/Render_programme.h"

class Render_ports : public Render_target {
public:
    // The "Frequency" port's range, as the plug-in's description gives it. "State" starts on, as the
    // plug-in does; the programme sets "Frequency" before its first block.
    Render_ports(float frequencyLow, float frequencyHigh);
    ~Render_ports() override = default;

    void setRate(float rate) override;
    float parameter(int32_t index) override;
    void setParameter(int32_t index, float x) override;
    void process(float* in, float* left, float* right, int32_t frames) override;
    // False when an instance could not be made.
    bool running() const { return live; }

protected:
    // The plug-in's own calls; open makes a new instance, dropping the one before.
    virtual bool open(double rate) = 0;
    virtual void connect(uint32_t port, float* data) = 0;
    virtual void activate() = 0;
    virtual void run(uint32_t frames) = 0;

private:
    float low, high;
    float values[2];
    float controls[KW_Main_Port::PORTS] = {};
    bool live = false;
};
