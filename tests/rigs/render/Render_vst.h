// The fixed programme's target for a VST 2.4 plug-in: its record, driven as a host drives it.
#pragma once
#include "render/Render_programme.h"
#include "formats/vst2/AEffect.h"

// Adapts a VST 2.4 AEffect record to Render_target, forwarding each call through the record's
// function pointers.
class Render_vst : public Render_target {
public:
    explicit Render_vst(AEffect* e) : effect(e) {}

    // Mains off (value 0) before the rate changes and on (value 1) after it, in the order a host
    // uses.
    void setRate(float rate) override {
        effect->dispatcher(effect, effMainsChanged, 0, 0, nullptr, 0.0f);
        effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr, rate);
        effect->dispatcher(effect, effMainsChanged, 0, 1, nullptr, 0.0f);
    }
    float parameter(int32_t index) override { return effect->getParameter(effect, index); }
    void setParameter(int32_t index, float x) override { effect->setParameter(effect, index, x); }
    // One mono input and two outputs, passed as the channel-pointer arrays processReplacing takes.
    void process(float* in, float* left, float* right, int32_t frames) override {
        float* inputs[] = {in};
        float* outputs[] = {left, right};
        effect->processReplacing(effect, inputs, outputs, frames);
    }

private:
    AEffect* effect;
};
