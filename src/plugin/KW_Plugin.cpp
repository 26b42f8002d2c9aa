/*
 * Drives the application's sound pipe from host calls. The constructor builds the graph under a
 * lock shared by every instance; setSampleRate passes the clock on to every effect; each process
 * overload checks the channel count and buffers, then run copies float input into each channel's
 * fixed-point input a block at a time, runs the pipe and copies each channel's output back to
 * float. The parameter setters write the application's Param and hand it to hostChanged.
 */
#include "plugin/KW_Plugin.h"
#include <algorithm>
#include <cmath>
#include <mutex>
#include "graph/KW_Buffer.h"
#include "graph/KW_Effect.h"
#include "graph/KW_Fixed.h"
#include "graph/KW_Soundpipe.h"

KW_Plugin::KW_Plugin(int channels) : application(channels) {
    // A function-local static, so one lock serves every instance and no two builds overlap.
    static std::mutex building;
    std::lock_guard<std::mutex> hold(building);
    application.build();
}

KW_Plugin::~KW_Plugin() {
    application.destroy();
}

bool KW_Plugin::setSampleRate(float rate) {
    // Written as a negation so NaN fails too; 2147483648 is the first rate an int32_t cannot hold.
    if (!(rate >= 1.0f && rate < 2147483648.0f)) return false;
    application.clock = int32_t(rate);
    // Every effect in the pipe gets the new clock; without a pipe only the application's clock
    // changes.
    if (KW_Soundpipe* pipe = application.pipe())
        for (KW_Chain_Item* item = pipe->effects.first(); item != pipe->effects.end(); item = item->next)
            static_cast<KW_Effect*>(item->data)->setClock(application.clock);
    return true;
}

void KW_Plugin::reset() {
    if (KW_Soundpipe* pipe = application.pipe()) pipe->reset();
}

void KW_Plugin::process(const float* input, float* left, float* right, int32_t frames) {
    float* const outputs[1][2] = {{left, right}};
    // One channel's output goes to both left and right; with a two-channel application, or any
    // buffer missing, both outputs are silenced.
    if (!input || !left || !right || application.channels() != 1) return silence(outputs[0], 2, frames);
    run(&input, outputs, frames);
}

void KW_Plugin::process(const float* const in[2], float* const out[2], int32_t frames) {
    if (application.channels() != MOST_CHANNELS) return silence(out, MOST_CHANNELS, frames);
    // Each channel's pair names one buffer twice, so toFloats writes out[c] alone and silence
    // clears it once.
    float* const outputs[MOST_CHANNELS][2] = {{out[0], out[0]}, {out[1], out[1]}};
    run(in, outputs, frames);
}

void KW_Plugin::silence(float* const* channels, int count, int32_t frames) {
    for (int c = 0; c < count; ++c)
        if (channels[c] && frames > 0) std::fill_n(channels[c], frames, 0.0f);
}

void KW_Plugin::run(const float* const* inputs, float* const (*outputs)[2], int32_t frames) {
    const int channels = application.channels();
    KW_Soundpipe* pipe = application.pipe();
    bool whole = pipe != nullptr;
    // The graph runs only when the pipe exists and every channel has both its input and output
    // buffers.
    for (int c = 0; c < channels; ++c) whole = whole && application.input(c) && application.output(c);
    for (int c = 0; c < channels; ++c)
        if (!whole || !inputs[c] || !outputs[c][0]) silence(outputs[c], outputs[c][0] == outputs[c][1] ? 1 : 2, frames);
    if (!whole) return;
    for (int32_t pos = 0; pos < frames;) {
        // Blocks are at most blockLength frames: 1000 frames at 512 go as 512, then 488.
        const int32_t n = std::min(frames - pos, application.blockLength);
        for (int c = 0; c < channels; ++c) {
            int32_t* samples = application.input(c)->samples();
            // A missing input is fed zeros, so the graph keeps running for the other channel.
            if (inputs[c])
                KW_Fixed::fromFloats(inputs[c] + pos, samples, n);
            else
                std::fill_n(samples, n, 0);
        }
        pipe->setBlockLength(n);
        pipe->process();
        // Only channels with both an input and an output are copied back; the others were silenced
        // above.
        for (int c = 0; c < channels; ++c)
            if (inputs[c] && outputs[c][0])
                KW_Fixed::toFloats(application.output(c)->samples(), outputs[c][0] + pos, outputs[c][1] + pos, n);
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
    // NaN is refused above because clamp would pass it through; any other value out of range
    // becomes the nearer end.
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
    // Without a range, low and high stay 0 for cutoff.
    param(KW_Application::FREQUENCY).range(low, high);
    return KW_Application_Frequency::cutoff(frequency(), low, high);
}

bool KW_Plugin::ranges(Ranges& out) const {
    const KW_Application::Param& f = param(KW_Application::FREQUENCY);
    out.frequencyDefault = f.f;
    out.stateDefault = state() ? 1.0f : 0.0f;
    return f.range(out.frequencyLow, out.frequencyHigh);
}
