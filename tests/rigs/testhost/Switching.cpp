#include "Switching.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>
#include "Check.h"

namespace {

const double PI = 3.141592653589793;
const double AMPLITUDE = 0.8, TONE = 1000.0;  // four times the cutoff: the filter cuts it by 30 dB and more
const int32_t PIECE = 512;                          // the longest piece the effect crossfades over
const int32_t lengths[] = {480, 512, 300, 441, 1024, 256, 333};

struct Block {
    std::vector<float> out;
    bool switched;   // the state changed just before it
    int32_t fade;    // the samples the crossfade spans
};

}  // namespace

void checkSwitching(Plugin& p) {
    AEffect& e = *p.effect;
    const float state = e.getParameter(&e, 0);
    const double rate = 48000;
    p.call(effMainsChanged, 0, 0);
    p.call(effSetSampleRate, 0, 0, nullptr, float(rate));
    p.call(effMainsChanged, 0, 1);
    e.setParameter(&e, 0, 1.0f);

    // Three blocks in each state, so every switch has settled blocks before and after it.
    std::vector<Block> blocks;
    long n = 0;
    for (int b = 0; b < 84; b++) {
        const bool switched = b > 0 && b % 3 == 0;
        if (switched) e.setParameter(&e, 0, (b / 3) % 2 ? 0.0f : 1.0f);
        const int32_t frames = lengths[b % 7];
        std::vector<float> in(static_cast<size_t>(frames)), left(in.size()), right(in.size());
        for (float& x : in) x = float(AMPLITUDE * std::sin(2 * PI * TONE * double(n++) / rate));
        p.process(in.data(), left.data(), right.data(), frames);
        blocks.push_back({left, switched, std::min(frames, PIECE)});
    }

    // The signal's own steepest step: in the blocks that neither hold a switch nor follow one.
    double own = 0, peak = 0;
    float previous = 0;
    for (size_t b = 0; b < blocks.size(); b++) {
        for (size_t i = 0; i < blocks[b].out.size(); i++) {
            const float x = blocks[b].out[i];
            const bool settled = b > 1 && !blocks[b].switched && !blocks[b - 1].switched;
            if (settled) own = std::max(own, std::fabs(double(x) - previous));
            peak = std::max(peak, std::fabs(double(x)));
            previous = x;
        }
    }
    // At each switch: from the last sample before it to the end of the crossfade's block.
    int switches = 0, clicks = 0;
    double largest = 0, worstBound = 0;
    for (size_t b = 1; b < blocks.size(); b++) {
        if (!blocks[b].switched) continue;
        switches++;
        const double bound = own + peak / blocks[b].fade;
        double step = std::fabs(double(blocks[b].out[0]) - blocks[b - 1].out.back());
        for (size_t i = 1; i < blocks[b].out.size(); i++)
            step = std::max(step, std::fabs(double(blocks[b].out[i]) - blocks[b].out[i - 1]));
        if (step > bound * 1.01) {
            std::printf("switch %d (block of %zu): a step of %.4f, more than %.4f\n", switches,
                        blocks[b].out.size(), step, bound);
            clicks++;
        }
        largest = std::max(largest, step);
        worstBound = std::max(worstBound, bound);
    }
    std::printf("switching: %d switches, largest step at a switch %.4f (allowed up to %.4f), "
                "the signal's own steepest %.4f\n", switches, largest, worstBound, own);
    CHECK(switches == 27 && clicks == 0);
    e.setParameter(&e, 0, state);
}
