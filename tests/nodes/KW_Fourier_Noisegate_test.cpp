#include "nodes/KW_Fourier_Noisegate.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>
#include "core/KW_command.h"
#include "gateplot/Gate_demo.h"
#include "graph/Graph_fixture.h"
#include "support/Allocation_counter.h"

template <>
struct KW_Seam<KW_Fourier_Noisegate> {
    using Gate = KW_Fourier_Noisegate;
    static KW_Buffer* gains(const Gate& g) { return g.gains; }
    static KW_Buffer* delayed(const Gate& g) { return g.delayed; }
    static KW_Fourier_Transform* analysis(const Gate& g) { return g.analysis; }
    // The spectra the outputs are made of: the delayed signal's, the causal and the anti-causal half's.
    static const int32_t* delayedSpectrum(const Gate& g) { return g.delayedSpectrum->work()->samples(); }
    static const int32_t* causal(const Gate& g) { return g.causalTransform->work()->samples(); }
    static const int32_t* anticausal(const Gate& g) { return g.anticausalTransform->work()->samples(); }
    static std::vector<KW_Effect*> nodes(const Gate& g) {
        std::vector<KW_Effect*> n{g.delayLine};
        for (KW_Fourier_Transform* t : g.transforms()) n.push_back(t);
        return n;
    }
    // The buffers the gate made: its own, its transforms' results and the outputs it made.
    static std::vector<KW_Buffer*> buffers(const Gate& g) {
        std::vector<KW_Buffer*> b{g.noiseProfile, g.gains, g.delayed, g.made[0], g.made[1], g.made[2]};
        for (KW_Fourier_Transform* t : g.transforms()) b.push_back(t->work());
        return b;
    }
};

namespace {

using Seam = KW_Seam<KW_Fourier_Noisegate>;
using Samples = std::vector<int32_t>;
constexpr double PI = 3.141592653589793;
constexpr int32_t UNITY = KW_Fourier_Noisegate::UNITY_GAIN;

KW_Buffer* query(void* o, const char* option) {
    KW_Buffer* b = nullptr;
    KW_command((std::string("%o -") + option).c_str(), o, &b);
    return b;
}

// A gate in a sound pipe: a supplied spectrum of length l, a signal that follows the block and the three
// outputs made by the gate.
struct Gate {
    Gate(int32_t l, int32_t block) : g(block) {
        spectrum = g.make<KW_Buffer>("KW_Buffer -l %i", l);
        signal = g.buffer();
        gate = g.make<KW_Fourier_Noisegate>("KW_Fourier_Noisegate -i %o -s %o -o1 % -o2 % -o3 %", spectrum, signal);
        g.end();
        out1 = query(gate, "o1");
        out2 = query(gate, "o2");
        out3 = query(gate, "o3");
    }
    template <class F>
    void run(F f) {
        Graph::fill(signal, f);
        g.pipe->process();
    }
    int32_t gain(int32_t bin) const { return Seam::gains(*gate)->samples()[2 * bin]; }
    // The magnitude of a bin of the signal's windowed spectrum, as the gate measured it this block.
    double magnitude(int32_t bin) const {
        const int32_t* a = Seam::analysis(*gate)->work()->samples();
        const double re = a[2 * bin], im = a[2 * bin + 1];
        return std::sqrt(re * re + im * im);
    }
    int32_t* profile() const { return query(gate, "w")->samples(); }

    Graph g;
    KW_Buffer *spectrum, *signal, *out1 = nullptr, *out2 = nullptr, *out3 = nullptr;
    KW_Fourier_Noisegate* gate;
};

// A steady tone on bin `bin` of N points: every frame of N samples is the same.
auto tone(int32_t bin, int32_t n, double amplitude = 1 << 28) {
    return [=](int32_t k) { return int32_t(std::lround(amplitude * std::sin(2.0 * PI * bin * k / n))); };
}
int32_t silence(int32_t) { return 0; }

struct Size {
    int32_t length, points, profile;
};

class NoisegateSize : public ::testing::TestWithParam<Size> {};

// "i" sizes everything to L: N = L / 2 points, a cleared profile of N / 2 + 1 bins, unity gains.
TEST_P(NoisegateSize, FollowsTheSuppliedSpectrum) {
    const Size s = GetParam();
    Gate t(s.length, 16);
    EXPECT_EQ(s.points, t.gate->points());
    KW_Buffer* profile = query(t.gate, "w");
    ASSERT_NE(nullptr, profile);
    EXPECT_EQ(Samples(size_t(s.profile), 0), Graph::contents(profile));
    Samples unity;
    for (int32_t i = 0; i < s.points; ++i) unity.insert(unity.end(), {UNITY, 0});
    EXPECT_EQ(unity, Graph::contents(Seam::gains(*t.gate)));
    for (KW_Effect* e : Seam::nodes(*t.gate)) {
        if (auto* f = dynamic_cast<KW_Fourier_Transform*>(e)) {
            EXPECT_EQ(2 * s.points, f->work()->length());
        }
    }
    EXPECT_EQ(s.length, t.out1->length());
    EXPECT_EQ(s.length, t.out2->length());
    // And it runs at that size: unity gains pass the spectrum.
    Graph::fill(t.spectrum, [](int32_t k) { return (k % 3 - 1) * (1 << 28); });
    t.run(silence);
    for (int32_t k = 0; k < s.length; ++k) EXPECT_NEAR(t.spectrum->samples()[k], t.out2->samples()[k], 1500.0) << k;
}

INSTANTIATE_TEST_SUITE_P(Noisegate, NoisegateSize, ::testing::Values(Size{2048, 1024, 513}, Size{64, 32, 17}, Size{4, 2, 2}));

// Unity gains everywhere (no profile, no learning): the second output is the supplied spectrum times
// about 0.9999995 (the transforms' roundings leave a few millionths); the first output, a block behind,
// starts at 0 and then matches it exactly.
TEST(Noisegate, UnityGainsPassTheSpectrum) {
    Gate t(2048, 1024);
    for (int32_t block = 0; block < 2; ++block) {
        Graph::fill(t.spectrum, [&](int32_t k) { return int32_t((uint32_t(k + block) * 2654435761u) >> 4) - (1 << 27); });
        t.run(silence);
        const Samples f = Graph::contents(t.spectrum), o1 = Graph::contents(t.out1), o2 = Graph::contents(t.out2);
        double worst = 0.0;
        for (int32_t k = 0; k < 2048; k += 2) {
            const double in = std::hypot(f[k], f[k + 1]);
            const double off = std::hypot(f[k] * 0.9999995 - o2[k], f[k + 1] * 0.9999995 - o2[k + 1]);
            worst = std::max(worst, off / in);
        }
        EXPECT_LT(worst, 6e-6);
        EXPECT_EQ(block == 0 ? Samples(2048, 0) : o2, o1);
    }
}

// Learning a steady tone: the profile moves 10 % of the way toward its magnitude each block, so the
// tone's gain falls by the factor 0.9 block by block.
TEST(Noisegate, LearningATonePullsItsGainDown) {
    Gate t(2048, 1024);
    KW_command("%o -a 1", t.gate);
    int32_t last = UNITY + 1;
    double expected = 2097152.0;
    for (int32_t block = 0; block < 12; ++block) {
        t.run(tone(64, 1024));
        const int32_t g = t.gain(64);
        EXPECT_LT(g, last) << block;
        EXPECT_NEAR(expected, g, 3.0) << block;
        EXPECT_EQ(g, t.gain(1024 - 64));
        last = g;
        expected *= 0.9;
    }
    EXPECT_NEAR(1.0 - std::pow(0.9, 12), t.profile()[64] / t.magnitude(64), 1e-6);
}

// Both outputs are F conj(P) g + D conj(Q) g with g = 1024 / (2^31 - 1): the supplied spectrum through the
// causal half's spectrum and the delayed signal's spectrum through the anti-causal half's, conjugated;
// the products in double precision, each part truncated. The first output takes P and Q of the block
// before. Learning a tone first makes the gains uneven, so that P and Q have imaginary parts.
TEST(Noisegate, OutputsFilterBothSpectra) {
    Gate t(256, 128);
    KW_command("%o -a 1", t.gate);
    for (int32_t block = 0; block < 5; ++block) t.run(tone(9, 128));
    auto signal = [](int32_t k) { return tone(9, 128)(k) + tone(40, 128, 1 << 25)(k) + int32_t((uint32_t(k) * 2654435761u) >> 8); };
    t.run(signal);
    const int32_t* d = Seam::delayedSpectrum(*t.gate);
    const Samples p0(Seam::causal(*t.gate), Seam::causal(*t.gate) + 256);
    const Samples q0(Seam::anticausal(*t.gate), Seam::anticausal(*t.gate) + 256);
    Graph::fill(t.spectrum, [](int32_t k) { return int32_t((uint32_t(k) * 2246822519u) >> 3) - (1 << 28); });
    t.run(signal);
    const double g = 1024.0 / 2147483647.0;
    auto expected = [&](const int32_t* p, const int32_t* q) {
        const int32_t* f = t.spectrum->samples();
        Samples out;
        bool complex = false;
        for (int32_t k = 0; k < 256; k += 2) {
            const double br = p[k] * g, bi = -double(p[k + 1]) * g, qr = q[k] * g, qi = -double(q[k + 1]) * g;
            out.push_back(int32_t((f[k] * br - f[k + 1] * bi) + (d[k] * qr - d[k + 1] * qi)));
            out.push_back(int32_t((f[k] * bi + f[k + 1] * br) + (d[k] * qi + d[k + 1] * qr)));
            complex = complex || (std::abs(p[k + 1]) > 100000 && std::abs(q[k + 1]) > 100000);
        }
        EXPECT_TRUE(complex);
        return out;
    };
    EXPECT_EQ(expected(p0.data(), q0.data()), Graph::contents(t.out1));
    EXPECT_EQ(expected(Seam::causal(*t.gate), Seam::anticausal(*t.gate)), Graph::contents(t.out2));
}

// Noise that differs in every block: the sample at time t.
int32_t noiseAt(int64_t t) { return int32_t(uint32_t(t * 2654435761u) >> 4) - (1 << 27); }

// A signal in blocks shorter than the length it had when "s" was given: the delayed signal's spectrum takes
// only the samples the delay line wrote each block, as that of a gate whose signal was that short from the
// start.
TEST(Noisegate, ShortBlocksTakeOnlyTheDelayedSamplesWritten) {
    Gate longer(64, 64), exact(64, 16);
    KW_command("KW_Soundpipe %o -bl 16", longer.g.pipe);
    ASSERT_EQ(Seam::delayed(*longer.gate)->length(), 64);
    ASSERT_EQ(longer.signal->length(), 16);
    for (int64_t start = 0; start < 16 * 48; start += 16) {
        longer.run([&](int32_t k) { return noiseAt(start + k); });
        exact.run([&](int32_t k) { return noiseAt(start + k); });
        ASSERT_EQ(Samples(Seam::delayedSpectrum(*longer.gate), Seam::delayedSpectrum(*longer.gate) + 64),
                  Samples(Seam::delayedSpectrum(*exact.gate), Seam::delayedSpectrum(*exact.gate) + 64))
            << "block at " << start;
    }
}

// Switched off and on again, or with its pipe reset, the gate forgets the sound before (its delay line holds
// 513 samples, eight blocks here): from its first block back it computes what a fresh gate computes (no
// noise profile learned in either).
TEST(Noisegate, StartsAfreshAfterSwitchingOrAReset) {
    for (const bool switching : {true, false}) {
        Gate used(64, 64), fresh(64, 64);
        Graph::fill(used.spectrum, [](int32_t k) { return noiseAt(k + 5000); });
        for (int64_t start = 0; start < 64 * 12; start += 64) used.run([&](int32_t k) { return noiseAt(start + k); });
        if (switching) {
            KW_command("KW_Effect %o -on 0", used.gate);
            used.run(silence);  // the block after switching off still runs; then the gate is reset
            KW_command("KW_Effect %o -on 1", used.gate);
        } else {
            used.g.pipe->reset();
        }
        // The first block back fades in; the second is the gate's own output.
        for (int32_t block = 0; block < 2; ++block) {
            auto back = [&](int32_t k) { return tone(3, 32)(k) + noiseAt(block * 64 + k) / 16; };
            // (A pipe reset also clears the supplied spectrum.)
            for (KW_Buffer* b : {used.spectrum, fresh.spectrum}) Graph::fill(b, [](int32_t k) { return noiseAt(k + 5000); });
            used.run(back);
            fresh.run(back);
            const std::string how = std::string(switching ? "switched" : "reset") + ", block " + std::to_string(block);
            EXPECT_EQ(Samples(Seam::delayedSpectrum(*used.gate), Seam::delayedSpectrum(*used.gate) + 64),
                      Samples(Seam::delayedSpectrum(*fresh.gate), Seam::delayedSpectrum(*fresh.gate) + 64))
                << how;
            if (block == 0) continue;
            EXPECT_EQ(Graph::contents(used.out1), Graph::contents(fresh.out1)) << how;
            EXPECT_EQ(Graph::contents(used.out2), Graph::contents(fresh.out2)) << how;
        }
    }
}

struct Level {
    const char* name;
    int32_t offset;          // from the tone's bin
    double profileOverMagnitude;  // the profile is set to this times the magnitude, rounded up
    int32_t gain;
};

class NoisegateLevel : public ::testing::TestWithParam<Level> {};

// A bin at (or below) its noise level gets 0, one at twice the level 1048575 (g = 0.5), one with no
// profile unity. The third output weighs the supplied spectrum's bin by the square of its gain, each part
// truncated.
TEST_P(NoisegateLevel, SetsTheGain) {
    const Level c = GetParam();
    Gate t(2048, 1024);
    const int32_t bin = 64 + c.offset;
    t.run(tone(64, 1024));
    t.profile()[bin] = int32_t(std::ceil(t.magnitude(bin) * c.profileOverMagnitude));
    Graph::fill(t.spectrum, [](int32_t k) { return int32_t((uint32_t(k) * 2246822519u) >> 3) - (1 << 28); });
    t.run(tone(64, 1024));
    EXPECT_EQ(c.gain, t.gain(bin));
    EXPECT_EQ(c.gain, t.gain(1024 - bin));
    const double weight = std::pow(c.gain / double(UNITY), 2.0);
    for (int32_t k : {2 * bin, 2 * bin + 1, 2 * (1024 - bin), 2 * (1024 - bin) + 1})
        EXPECT_EQ(int32_t(t.spectrum->samples()[k] * weight), t.out3->samples()[k]) << k;
}

INSTANTIATE_TEST_SUITE_P(Noisegate, NoisegateLevel,
                         ::testing::Values(Level{"at_level", 0, 1.0, 0}, Level{"below_level", 0, 1.5, 0},
                                           Level{"twice_level", 0, 0.5, 1048575}, Level{"neighbour_at_level", 1, 1.0, 0},
                                           Level{"neighbour_twice_level", 1, 0.5, 1048575},
                                           Level{"no_profile", 0, 0.0, UNITY}),
                         [](const auto& info) { return std::string(info.param.name); });

// "a": the payload decides, so 0.0 clears it; the query answers 0 or 1.
TEST(Noisegate, AdaptIsAFlag) {
    Gate t(64, 16);
    for (auto [set, answer] : {std::pair{"1", 1}, std::pair{"0.0", 0}, std::pair{"0.5", 1}, std::pair{"0", 0},
                               std::pair{"-3", 1}, std::pair{"\"text\"", 1}}) {
        int32_t a = -1;
        KW_command((std::string("%o -a ") + set).c_str(), t.gate);
        KW_command("%o -a", t.gate, &a);
        EXPECT_EQ(answer, a) << set;
    }
}

TEST(Noisegate, OptionsAnswerTheirBuffers) {
    Gate t(64, 16);
    EXPECT_EQ(t.spectrum, query(t.gate, "i"));
    EXPECT_EQ(t.signal, query(t.gate, "s"));
    EXPECT_NE(t.out1, t.out2);
    EXPECT_EQ(t.out1, query(t.gate, "o1"));  // an output is made once
    KW_Buffer* mine = t.g.buffer();
    KW_command("%o -o2 %o", t.gate, mine);
    EXPECT_EQ(mine, query(t.gate, "o2"));
    EXPECT_EQ(Seam::delayed(*t.gate)->length(), 16);  // as long as the signal
}

// Without a supplied spectrum "o1" and "o2" make nothing.
TEST(Noisegate, MakesNoOutputWithoutASpectrum) {
    Graph g(16);
    auto* gate = g.make<KW_Fourier_Noisegate>("KW_Fourier_Noisegate");
    g.end();
    EXPECT_EQ(nullptr, query(gate, "o1"));
    EXPECT_EQ(nullptr, query(gate, "o2"));
    EXPECT_EQ(0, gate->points());
}

struct Missing {
    const char* name;
    int32_t length;   // of the supplied spectrum
    bool spectrum, signal, out1, out2;  // which buffers the gate gets
};

class NoisegateMissing : public ::testing::TestWithParam<Missing> {};

// Without one of its four buffers, or with a spectrum of a length it cannot work with, the gate processes
// nothing: the outputs keep what they held, the delay line does not run.
TEST_P(NoisegateMissing, ProcessesNothing) {
    const Missing c = GetParam();
    Graph g(256);
    KW_Buffer* spectrum = g.make<KW_Buffer>("KW_Buffer -l %i", c.length);
    KW_Buffer* signal = g.buffer();
    KW_Buffer *out1 = nullptr, *out2 = nullptr;  // the gate deletes those it gets
    KW_command("KW_Buffer -l %i", &out1, c.length);
    KW_command("KW_Buffer -l %i", &out2, c.length);
    KW_Fourier_Noisegate* gate = nullptr;
    KW_command("KW_Fourier_Noisegate -i %o -s %o -o1 %o -o2 %o", &gate, c.spectrum ? spectrum : nullptr,
               c.signal ? signal : nullptr, c.out1 ? out1 : nullptr, c.out2 ? out2 : nullptr);
    g.end();
    KW_Buffer* delayed = Seam::delayed(*gate);
    for (KW_Buffer* b : {spectrum, signal, out1, out2}) Graph::fill(b, [](int32_t k) { return 1000000 + k; });
    const Samples before1 = Graph::contents(out1), before2 = Graph::contents(out2);
    for (int32_t block = 0; block < 3; ++block) g.pipe->process();
    EXPECT_EQ(before1, Graph::contents(out1));
    EXPECT_EQ(before2, Graph::contents(out2));
    EXPECT_EQ(Samples(size_t(delayed->length()), 0), Graph::contents(delayed));
    KW_command("%o -delete", gate);
    for (KW_Buffer* b : {out1, out2})
        if (KW_Object::live(b)) KW_command("%o -delete", b);
}

INSTANTIATE_TEST_SUITE_P(Noisegate, NoisegateMissing,
                         ::testing::Values(Missing{"no_spectrum", 512, false, true, true, true},
                                           Missing{"no_signal", 512, true, false, true, true},
                                           Missing{"no_output1", 512, true, true, false, true},
                                           Missing{"no_output2", 512, true, true, true, false},
                                           Missing{"above_2048", 4096, true, true, true, true},
                                           Missing{"not_a_power_of_two", 96, true, true, true, true},
                                           Missing{"below_smallest", 2, true, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The gate's network is its own: the pipe holds only the gate, none of the gate's buffers, and stays
// current while the gate is made and sized. Each internal node runs once per block, so the delay line
// delays by exactly 513 samples.
TEST(Noisegate, RunsItsNetworkOncePerBlock) {
    Graph g(256);
    KW_Buffer* spectrum = g.make<KW_Buffer>("KW_Buffer -l %i", 512);
    KW_Buffer* signal = g.buffer();
    auto* gate = g.make<KW_Fourier_Noisegate>("KW_Fourier_Noisegate -i %o -s %o -o1 % -o2 %", spectrum, signal);
    EXPECT_EQ(g.pipe, KW_Soundpipe::current());
    KW_command("%o -i %o", gate, spectrum);
    EXPECT_EQ(g.pipe, KW_Soundpipe::current());
    g.end();
    EXPECT_EQ(1, g.pipe->effects.count);
    for (KW_Chain_Item* i = g.pipe->buffers.first(); i != g.pipe->buffers.end(); i = i->next)
        for (KW_Buffer* own : Seam::buffers(*gate)) EXPECT_NE(own, i->data);
    EXPECT_EQ(2, g.pipe->buffers.count);  // the spectrum and the signal

    KW_Buffer* delayed = Seam::delayed(*gate);
    Samples out;
    for (int32_t block = 0; block < 4; ++block) {
        Graph::fill(signal, [&](int32_t k) { return block == 0 && k == 0 ? 1 << 30 : 0; });
        g.pipe->process();
        const Samples d = Graph::contents(delayed);
        out.insert(out.end(), d.begin(), d.end());
    }
    Samples expected(out.size(), 0);
    expected[513] = (1 << 30) - 129;
    EXPECT_EQ(expected, out);
}

struct Handed {
    const char* name;
    bool same;          // one buffer for both outputs
    bool deletedFirst;  // the user deletes the first output before the gate
};

class NoisegateOutputs : public ::testing::TestWithParam<Handed> {};

// The gate takes the outputs handed to it along when it goes, each once, and the outputs it made; it
// leaves the spectrum and the signal.
TEST_P(NoisegateOutputs, GoWithTheGate) {
    const Handed c = GetParam();
    Graph g(64);
    KW_Buffer* spectrum = g.make<KW_Buffer>("KW_Buffer -l %i", 128);
    KW_Buffer* signal = g.buffer();
    KW_Buffer *out1 = nullptr, *out2 = nullptr, *madeOut = nullptr;
    KW_command("KW_Buffer -l 128", &out1);
    KW_command("KW_Buffer -l 128", &out2);
    KW_Fourier_Noisegate* gate = nullptr;
    KW_command("KW_Fourier_Noisegate -i %o -s %o -o2 % -o3 % -o1 %o", &gate, spectrum, signal, out1);
    madeOut = query(gate, "o2");
    KW_command("%o -o2 %o", gate, c.same ? out1 : out2);
    g.end();
    if (c.deletedFirst) KW_command("%o -delete", out1);
    g.pipe->process();
    const std::vector<KW_Buffer*> internal = Seam::buffers(*gate);
    KW_command("%o -delete", gate);
    EXPECT_FALSE(KW_Object::live(out1));
    EXPECT_EQ(c.same, KW_Object::live(out2));
    EXPECT_FALSE(KW_Object::live(madeOut));
    for (KW_Buffer* b : internal) EXPECT_FALSE(KW_Object::live(b));
    EXPECT_TRUE(KW_Object::live(spectrum));
    EXPECT_TRUE(KW_Object::live(signal));
    if (c.same) KW_command("%o -delete", out2);
}

INSTANTIATE_TEST_SUITE_P(Noisegate, NoisegateOutputs,
                         ::testing::Values(Handed{"two", false, false}, Handed{"one_for_both", true, false},
                                           Handed{"deleted_by_the_user", false, true},
                                           Handed{"one_for_both_deleted", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Noisegate, AllocatesNothingWhileProcessing) {
    Gate t(2048, 1024);
    KW_command("%o -a 1", t.gate);
    t.run(tone(30, 1024));
    EXPECT_EQ(0, allocationsDuring([&] {
                  for (int32_t block = 0; block < 4; ++block) t.run(tone(30, 1024));
              }));
}

// The gate in a user's graph: after learning white noise, noise plus a 1 kHz tone 20 dB above it. The
// noise away from the tone loses about 9 dB; the tone's bin gains about 1 dB (the output also holds the
// unwindowed spectrum of the delayed signal).
TEST(Noisegate, GatesNoiseAroundATone) {
    Gate_demo demo;
    demo.learn(100);
    const Gate_demo::Figures f = Gate_demo::figures(demo.measure(50, 1000.0, 20.0), 1000.0);
    EXPECT_EQ(21, f.toneBin);
    EXPECT_NEAR(-9.1, f.noiseDb, 0.5);
    EXPECT_NEAR(1.0, f.toneDb, 0.25);
}

}  // namespace
