// The stereo filter: each channel is filtered on its own, to the sample as the one-channel filter does
// it, through everything a host does meanwhile (blocks of every length, parameters moving, the switch,
// a restart); a channel without its input or output leaves the other as it is.
#include <gtest/gtest.h>
#include <bit>
#include <cmath>
#include <memory>
#include <random>
#include <vector>
#include "formats/ports/KW_Main_Port.h"

namespace {

struct Controls {
    float state = 1.0f, frequency = 1500.0f;
};

// An instance with its control ports connected to `c`.
std::unique_ptr<KW_Main_Port> make(bool stereo, Controls& c) {
    std::unique_ptr<KW_Main_Port> port(KW_Main_Port::create(48000.0, stereo));
    if (!port) return port;
    port->connect(KW_Main_Port::STATE, &c.state);
    port->connect(KW_Main_Port::FREQUENCY, &c.frequency);
    port->activate();
    return port;
}

// One channel of sound of each kind the test feeds: a tone, noise, silence, a held value, beyond full
// scale, not a number.
float sample(int kind, long k, std::mt19937& random) {
    switch (kind) {
    case 0: return float(0.7 * std::sin(k * 0.031));
    case 1: return std::uniform_real_distribution<float>(-1.0f, 1.0f)(random);
    case 2: return 0.0f;
    case 3: return 0.25f;
    case 4: return k % 2 ? 3.0f : -7.0f;
    default: return k % 5 ? 0.1f : NAN;
    }
}

TEST(Stereo, EachChannelIsTheOneChannelFiltersSamples) {
    Controls controls;
    auto stereo = make(true, controls);
    auto left = make(false, controls), right = make(false, controls);
    ASSERT_TRUE(stereo && left && right);
    std::mt19937 random(20261214);
    const uint32_t lengths[] = {512, 1, 0, 64, 1500, 37, 4096, 511, 2};
    long t = 0;
    for (int block = 0; block < 200; ++block) {
        const uint32_t n = lengths[random() % std::size(lengths)];
        const int kinds[2] = {int(random() % 6), int(random() % 6)};
        std::vector<float> in[2], out[2], mono[2], spare(n);
        for (int c = 0; c < 2; ++c) {
            for (uint32_t k = 0; k < n; ++k) in[c].push_back(sample(kinds[c], t + k, random));
            out[c].assign(n, 9.0f);
            mono[c].assign(n, 9.0f);
        }
        t += n;
        switch (random() % 8) {  // what the host does before the block
        case 0: controls.frequency = 20.0f + float(random() % 9981); break;
        case 1: controls.state = controls.state > 0.5f ? 0.0f : 1.0f; break;
        case 2:
            for (KW_Main_Port* p : {stereo.get(), left.get(), right.get()}) p->activate();
            break;
        }
        stereo->connect(KW_Main_Port::INPUT, in[0].data());
        stereo->connect(KW_Main_Port::INPUT_RIGHT, in[1].data());
        stereo->connect(KW_Main_Port::LEFT, out[0].data());
        stereo->connect(KW_Main_Port::RIGHT, out[1].data());
        stereo->run(n);
        KW_Main_Port* const monos[2] = {left.get(), right.get()};
        for (int c = 0; c < 2; ++c) {
            monos[c]->connect(KW_Main_Port::INPUT, in[c].data());
            monos[c]->connect(KW_Main_Port::LEFT, mono[c].data());
            monos[c]->connect(KW_Main_Port::RIGHT, spare.data());
            monos[c]->run(n);
            for (uint32_t k = 0; k < n; ++k)
                ASSERT_EQ(std::bit_cast<uint32_t>(mono[c][k]), std::bit_cast<uint32_t>(out[c][k]))
                    << "block " << block << ", channel " << c << ", sample " << k;
        }
    }
}

// Without the right input the right output is silence, and without the left output nothing is written
// there; the left channel goes on as the one-channel filter alone, whatever the right one has.
TEST(Stereo, AChannelWithoutItsBuffersLeavesTheOtherAsItIs) {
    Controls controls;
    auto stereo = make(true, controls), alone = make(false, controls);
    ASSERT_TRUE(stereo && alone);
    const uint32_t n = 700;
    std::vector<float> in(n), out[2], mono(n), spare(n);
    for (uint32_t k = 0; k < n; ++k) in[k] = float(std::sin(k * 0.2));
    for (int round = 0; round < 4; ++round) {
        out[0].assign(n, 9.0f);
        out[1].assign(n, 9.0f);
        stereo->connect(KW_Main_Port::INPUT, in.data());
        stereo->connect(KW_Main_Port::INPUT_RIGHT, round == 1 ? in.data() : nullptr);
        stereo->connect(KW_Main_Port::LEFT, round == 2 ? nullptr : out[0].data());
        stereo->connect(KW_Main_Port::RIGHT, out[1].data());
        stereo->run(n);
        alone->connect(KW_Main_Port::INPUT, in.data());
        alone->connect(KW_Main_Port::LEFT, mono.data());
        alone->connect(KW_Main_Port::RIGHT, spare.data());
        alone->run(n);
        if (round != 2) EXPECT_EQ(mono, out[0]) << "round " << round;
        if (round == 2) EXPECT_EQ(std::vector<float>(n, 9.0f), out[0]) << "the left output was not connected";
        if (round != 1) EXPECT_EQ(std::vector<float>(n, 0.0f), out[1]) << "round " << round << ": no right input";
        if (round == 1) EXPECT_NE(std::vector<float>(n, 0.0f), out[1]) << "the right input is filtered";
    }
}

}  // namespace
