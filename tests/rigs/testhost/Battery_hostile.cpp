// Input no audio should hold (not-a-numbers, infinities, denormals, huge values, full-scale squares) at
// several rates, cutoffs and both states, in blocks of 1 to 4096 frames: the output stays finite and
// bounded, the audio path calls nothing a real-time thread must not (no allocation, no lock, no wait,
// no output), and after a second of silence the output swings no more, without a reset. A block with a
// channel missing gives silence in the channels passed.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <vector>
#include "Battery.h"
#include "Check.h"

namespace {

struct Pattern {
    const char* name;
    float (*sample)(size_t i);
};

const Pattern patterns[] = {
    {"NaN", [](size_t) { return NAN; }},
    {"+inf", [](size_t) { return INFINITY; }},
    {"-inf", [](size_t) { return -INFINITY; }},
    {"+-inf", [](size_t i) { return i % 2 ? INFINITY : -INFINITY; }},
    {"denormals", [](size_t i) { return (i % 2 ? 1.0f : -1.0f) * (i % 3 ? 1e-40f : 1.4e-45f); }},
    {"huge", [](size_t i) { return (i % 2 ? 1.0f : -1.0f) * (i % 3 ? FLT_MAX : 1e30f); }},
    {"full-scale square", [](size_t i) { return (i / 8) % 2 ? 1.0f : -1.0f; }},
    {"tone with spikes", [](size_t i) {
         const float odd[] = {NAN, INFINITY, -INFINITY, 1e-40f, -FLT_MAX, 3.0f};
         return i % 5 == 0 ? odd[(i / 5) % 6] : float(std::sin(double(i) * 0.05));
     }},
    {"silence", [](size_t) { return 0.0f; }},
};

const int32_t lengths[] = {1, 7, 512, 4096};

}  // namespace

void checkHostileInput(Battery& b) {
    const std::vector<float> rates =
        b.thorough ? std::vector<float>{8000, 11025, 16000, 22050, 32000, 44100, 48000, 88200, 96000, 176400, 192000,
                                        352800, 384000}
                   : std::vector<float>{8000, 22050, 44100, 48000, 96000, 192000, 384000};
    const std::vector<float> cutoffs = b.thorough
                                           ? std::vector<float>{0, 0.005f, 0.01f, 0.05f, 0.15f, 0.3f, 0.5f, 0.7f, 0.9f, 0.99f, 1}
                                           : std::vector<float>{0, 0.01f, 0.15f, 0.5f, 0.9f, 1};
    Plugin p = b.create();
    if (!p.effect) return;
    std::vector<float> in(4096), left(4096), right(4096);
    long blocks = 0, insane = 0, ringing = 0;
    float offset = 0, offsetAt = 0, offsetCutoff = 0, wiggle = 0;
    b.imports.clear();
    for (float rate : rates) {
        p.call(effMainsChanged, 0, 0);
        p.call(effSetSampleRate, 0, 0, nullptr, rate);
        p.call(effMainsChanged, 0, 1);
        for (float cutoff : cutoffs)
            for (float state : {1.0f, 0.0f}) {
                p.effect->setParameter(p.effect, 1, cutoff);
                p.effect->setParameter(p.effect, 0, state);
                size_t n = 0;
                b.imports.watchThisThread();
                for (const Pattern& pattern : patterns)
                    for (int32_t frames : lengths) {
                        for (int32_t i = 0; i < frames; i++) in[size_t(i)] = pattern.sample(n++);
                        p.process(in.data(), left.data(), right.data(), frames);
                        blocks++;
                        if (!soundIsSane(left.data(), right.data(), frames)) {
                            if (insane++ < 5)
                                std::printf("FAILED: %s at %.0f Hz, cutoff %.2f, state %.0f, %d frames\n", pattern.name,
                                            double(rate), double(cutoff), double(state), frames);
                        }
                    }
                // A second of silence: the filter settles. What may remain is the fixed-point filter's own
                // trace (a constant offset and a wiggle of a few of its steps at the lowest cutoffs and
                // highest rates, measured up to 0.0043 and 3.7e-5); a swing of more than 1e-4 (-80 dB) is an
                // oscillation of its own.
                std::fill(in.begin(), in.end(), 0.0f);
                for (int32_t done = 0; done < int32_t(rate); done += 4096)
                    p.process(in.data(), left.data(), right.data(), 4096);
                b.imports.stop();
                const auto [low, high] = std::minmax_element(left.begin(), left.end());
                wiggle = std::max(wiggle, *high - *low);
                if (*high - *low > 1e-4f && ringing++ < 5)
                    std::printf("FAILED: swinging %g to %g after a second of silence at %.0f Hz, cutoff %.2f, state %.0f\n",
                                double(*low), double(*high), double(rate), double(cutoff), double(state));
                // What it settles to: the fixed-point filter may keep a small constant offset.
                for (float y : {*low, *high})
                    if (std::fabs(y) > std::fabs(offset)) offset = y, offsetAt = rate, offsetCutoff = cutoff;
            }
    }
    // A block with a channel missing: the channels passed get silence.
    long unsilent = 0;
    for (int missing = 0; missing < 3; missing++) {
        std::fill(left.begin(), left.end(), 7.0f);
        std::fill(right.begin(), right.end(), 7.0f);
        float* inputs[] = {missing == 0 ? nullptr : in.data()};
        float* outputs[] = {missing == 1 ? nullptr : left.data(), missing == 2 ? nullptr : right.data()};
        p.effect->processReplacing(p.effect, inputs, outputs, 512);
        for (int32_t i = 0; i < 512; i++)
            unsilent += (outputs[0] && left[size_t(i)] != 0.0f) + (outputs[1] && right[size_t(i)] != 0.0f);
    }
    Battery::close(p);
    std::printf("missing channels: input, left or right output missing; %ld samples of the channels passed not silent\n",
                unsilent);
    CHECK(unsilent == 0);
    std::printf("hostile input: %zu patterns x %zu rates x %zu cutoffs x 2 states x %zu block lengths = %ld blocks; "
                "%ld not sane, %ld settings still swinging after a second of silence; left: offsets up to %g "
                "(%.0f Hz, cutoff %.2f), swings up to %g\n",
                sizeof patterns / sizeof *patterns, rates.size(), cutoffs.size(), sizeof lengths / sizeof *lengths,
                blocks, insane, ringing, double(offset), double(offsetAt), double(offsetCutoff), double(wiggle));
    CHECK(insane == 0 && ringing == 0);
    CHECK(onlyRealTimeCalls(b.imports, "hostile input"));
}
