// A fixed programme through a plug-in's processing: input with sweeps, noise and values no audio should
// hold, parameter moves and on/off switches between blocks of odd lengths, at three sample rates. Every
// build of the product, and every native plug-in, must give the same output for it, bit for bit.
#pragma once
#include <cstdint>
#include <vector>
#include "render/Render_file.h"

// What the programme drives: a plug-in through its host's interface.
class Render_target {
public:
    virtual ~Render_target() = default;
    // Stops the stream, sets the sample rate and starts the stream again.
    virtual void setRate(float rate) = 0;
    // The host's parameters (0 "State", 1 "Frequency"), normalised to 0 ... 1.
    virtual float parameter(int32_t index) = 0;
    virtual void setParameter(int32_t index, float x) = 0;
    virtual void process(float* in, float* left, float* right, int32_t frames) = 0;
};

// The programme's rates, in the order it plays them.
constexpr float RENDER_RATES[] = {44100.0f, 48000.0f, 96000.0f};

// Both output channels of the programme, interleaved, for its first `rates` rates (the output of fewer
// rates is the beginning of the whole). Call it on a freshly opened plug-in; it leaves the parameters as it
// found them.
std::vector<float> render(Render_target& target, int rates = 3);
// Compares the rendered output with a file written by writeRender (render/Render_file.h), bit for bit
// (with `whole` false, with the file's beginning); prints the first difference and the number of differing
// values. True when they are identical.
bool sameRender(const std::vector<float>& output, const char* file, bool whole = true);
