#include "plugin/KW_Plugin.h"
#include <algorithm>
#include <cmath>
#include <mutex>
#include "graph/KW_Buffer.h"
#include "graph/KW_Effect.h"
#include "graph/KW_Fixed.h"
#include "graph/KW_Soundpipe.h"

KW_Plugin::KW_Plugin() {
    static std::mutex building;
    std::lock_guard<std::mutex> hold(building);
    application.build();
}

KW_Plugin::~KW_Plugin() {
    application.destroy();
}

bool KW_Plugin::setSampleRate(float rate) {
    if (!(rate >= 1.0f && rate < 2147483648.0f)) return false;
    application.clock = int32_t(rate);
    if (KW_Soundpipe* pipe = application.pipe())
        for (KW_Chain_Item* item = pipe->effects.first(); item != pipe->effects.end(); item = item->next)
            static_cast<KW_Effect*>(item->data)->setClock(application.clock);
    return true;
}

void KW_Plugin::reset() {
    if (KW_Soundpipe* pipe = application.pipe()) pipe->reset();
}

void KW_Plugin::process(const float* input, float* left, float* right, int32_t frames) {
    KW_Soundpipe* pipe = application.pipe();
    KW_Buffer* in = application.input();
    KW_Buffer* out = application.output();
    if (!pipe || !in || !out || !input || !left || !right) {
        for (float* channel : {left, right})
            if (channel && frames > 0) std::fill_n(channel, frames, 0.0f);
        return;
    }
    for (int32_t pos = 0; pos < frames;) {
        const int32_t n = std::min(frames - pos, application.blockLength);
        KW_Fixed::fromFloats(input + pos, in->samples(), n);
        pipe->setBlockLength(n);
        pipe->process();
        KW_Fixed::toFloats(out->samples(), left + pos, right + pos, n);
        pos += n;
    }
}

const KW_Application::Param& KW_Plugin::param(int index) const {
    return application.param(index);
}

void KW_Plugin::setState(bool on) {
    KW_Application::Param& p = application.param(KW_Application::STATE);
    p.i = on ? 1 : 0;
    application.hostChanged(p);
}

void KW_Plugin::setFrequency(float knob) {
    KW_Application::Param& p = application.param(KW_Application::FREQUENCY);
    float low, high;
    if (std::isnan(knob) || !p.range(low, high)) return;
    p.f = std::clamp(knob, low, high);
    application.hostChanged(p);
}

bool KW_Plugin::state() const {
    return param(KW_Application::STATE).i != 0;
}

float KW_Plugin::frequency() const {
    return param(KW_Application::FREQUENCY).f;
}

float KW_Plugin::cutoff() const {
    float low = 0.0f, high = 0.0f;
    param(KW_Application::FREQUENCY).range(low, high);
    return KW_Application_Frequency::cutoff(frequency(), low, high);
}

bool KW_Plugin::ranges(Ranges& out) const {
    const KW_Application::Param& f = param(KW_Application::FREQUENCY);
    out.frequencyDefault = f.f;
    out.stateDefault = state() ? 1.0f : 0.0f;
    return f.range(out.frequencyLow, out.frequencyHigh);
}
