/*
 * Drives a Render_target through a fixed schedule and collects its stereo output. render plays
 * each rate in turn and, for 40 blocks a rate, moves the two parameters on a fixed pattern. It
 * feeds each block a continuous sweep with noise and occasional odd values, and appends the
 * outputs interleaved. It restores the parameters it read at the start.
 */
#include "render/Render_programme.h"
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

// A small generator of its own, so that every build makes the same input.
struct Noise {
    // A fixed seed, so the sequence starts the same on every run.
    uint32_t state = 0x4b49524e;
    float next() {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits, centred on zero and divided by 2^23, give a value in [-1, 1): state >>
        // 8 equal to 0 gives -1.
        return float(int32_t(state >> 8) - (1 << 23)) / float(1 << 23);
    }
};

// Indexed by step % 8, so each rate's 40 steps cycle these lengths five times.
const int32_t blockLengths[] = {512, 1, 64, 1000, 37, 4096, 255, 2};
// Frequency parameter values (0..1 spans 20 Hz..10 kHz), the ends included.
const float frequencies[] = {0.14829659f, 0.0f, 1.0f, 0.5f, 0.031f, 0.75f, 0.002f};
// Every 997th input sample is replaced by one of these, taken in turn.
const float odd[] = {NAN, INFINITY, -INFINITY, 1e30f, -3.0f, 1.0f, -1.0f, 1e-40f};

}  // namespace

std::vector<float> render(Render_target& p, int rates) {
    std::vector<float> output;
    Noise noise;
    double phase = 0;
    long sample = 0;
    const float state = p.parameter(0), frequency = p.parameter(1);
    // Capped at three, the number of RENDER_RATES entries.
    for (int r = 0; r < rates && r < 3; r++) {
        const float rate = RENDER_RATES[r];
        p.setRate(rate);
        for (int step = 0; step < 40; step++) {
            // Every third step takes the next of the seven frequencies: step 9 picks
            // frequencies[3] = 0.5.
            if (step % 3 == 0) p.setParameter(1, frequencies[(step / 3) % 7]);
            // Steps 2, 12, 22 and 32 switch the state to 0; steps 7, 17, 27 and 37 switch it to 1.
            if (step % 5 == 2) p.setParameter(0, step % 10 == 2 ? 0.0f : 1.0f);
            const int32_t frames = blockLengths[step % 8];
            std::vector<float> in(static_cast<size_t>(frames)), left(in.size()), right(in.size());
            for (float& x : in) {
                // A sweep from 20 Hz up, with noise under it and now and then a value from the odd list.
                phase += 2 * 3.141592653589793 * (20.0 + double(sample % 20000)) / rate;
                x = float(0.6 * std::sin(phase)) + 0.3f * noise.next();
                if (sample % 997 == 0) x = odd[(sample / 997) % 8];
                sample++;
            }
            p.process(in.data(), left.data(), right.data(), frames);
            for (int32_t i = 0; i < frames; i++) {
                output.push_back(left[size_t(i)]);
                output.push_back(right[size_t(i)]);
            }
        }
    }
    p.setParameter(0, state);
    p.setParameter(1, frequency);
    return output;
}

bool sameRender(const std::vector<float>& output, const char* file, bool whole) {
    return sameRender(
        output, file,
        [](size_t i, float here, float there) {
            // i counts interleaved values, so i / 2 is the frame, and an odd i is the right
            // channel.
            std::printf("first difference at frame %zu, %s channel: %.9g here, %.9g there\n", i / 2,
                        i % 2 ? "right" : "left", double(here), double(there));
        },
        whole);
}
