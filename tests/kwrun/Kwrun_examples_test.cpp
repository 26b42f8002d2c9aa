// The examples run on generated files, their effect measured.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include "formats/vst2/KW_Main_Vst.h"
#include "core/KW_command.h"
#include "kwrun/Kwrun_fixture.h"

using namespace kwrun_test;

namespace {

// |H| of the analog third-order Butterworth low-pass, in dB.
double butterworthDb(double f, double fc) { return -10.0 * std::log10(1.0 + std::pow(f / fc, 6.0)); }

}  // namespace

TEST_F(KwrunTest, FilterFollowsTheButterworthResponse) {
    struct Case {
        double f, toleranceDb;
    };
    for (const Case c : {Case{250, 0.1}, Case{500, 0.2}, Case{1000, 0.4}, Case{2000, 0.5}}) {
        write(path("in.wav"), sine(c.f, 0.5, 44100));
        ASSERT_EQ(0, run({example("filter.kw"), "-i", path("in.wav"), "-o", path("out.wav")}).status);
        const Sound out = read(path("out.wav"));
        ASSERT_EQ(44100, out.frames());
        // After the filter has settled, over the second half.
        const double gain = db(amplitude(out.channel(), 44100, c.f, 22050, 22050) / 0.5);
        EXPECT_NEAR(butterworthDb(c.f, 1000), gain, c.toleranceDb) << c.f << " Hz";
    }
    write(path("in.wav"), sine(8000, 0.5, 44100));
    ASSERT_EQ(0, run({example("filter.kw"), "-i", path("in.wav"), "-o", path("out.wav")}).status);
    // Far out the stop band levels off (near -24 dB for this cutoff at 44100 Hz).
    EXPECT_LT(db(amplitude(read(path("out.wav")).channel(), 44100, 8000, 22050, 22050) / 0.5), -20.0);
}

// The plug-in object with its cutoff at 1000 Hz, given the whole file in one call (it runs blocks of 512),
// and kwrun with the example at its default block of 512: the same floats.
TEST_F(KwrunTest, FilterGivesThePluginsSamplesBitForBit) {
    Sound in = noise(0.7, 3 * 44100 + 333);
    const Sound sweep = sine(3000, 0.3, in.frames());
    for (size_t i = 0; i < in.samples.size(); ++i) in.samples[i] += sweep.samples[i] * float(i) / in.samples.size();
    in.samples[100] = 1.5f;  // beyond full scale: held by the same conversion
    in.samples[101] = -2.0f;
    write(path("in.wav"), in);
    ASSERT_EQ(0, run({example("filter.kw"), "-i", path("in.wav"), "-o", path("out.wav")}).status);
    const Sound out = read(path("out.wav"));
    ASSERT_EQ(SF_FORMAT_FLOAT, out.format & SF_FORMAT_SUBMASK);
    ASSERT_EQ(in.frames(), out.frames());

    KW_Main_Vst fx(nullptr);
    fx.setSampleRate(44100.0f);
    for (int slot : {KW_Application::LOWPASS, KW_Application::BANDPASS})
        KW_command("%o -f %f", fx.plugin.application.objects[slot], 1000.0);
    std::vector<float> left(in.samples.size()), right(left.size());
    float* inputs[] = {in.samples.data()};
    float* outputs[] = {left.data(), right.data()};
    fx.processReplacing(inputs, outputs, int32_t(in.frames()));

    EXPECT_EQ(0, std::memcmp(left.data(), out.samples.data(), left.size() * sizeof(float)));
    size_t differ = 0;
    for (size_t i = 0; i < left.size(); ++i) differ += left[i] != out.samples[i];
    EXPECT_EQ(0u, differ);
}

// The stereo example gives each channel the samples the one-channel example gives that channel alone.
TEST_F(KwrunTest, FilterStereoGivesEachChannelTheOneChannelSamples) {
    const Sound left = noise(0.6, 44100 + 77), right = sine(1500, 0.8, left.frames());
    Sound both;
    both.channels = 2;
    for (int64_t i = 0; i < left.frames(); ++i) both.samples.insert(both.samples.end(), {left.at(i), right.at(i)});
    write(path("both.wav"), both);
    ASSERT_EQ(0, run({example("filter-stereo.kw"), "-i", path("both.wav"), "-o", path("out.wav")}).status);
    const Sound out = read(path("out.wav"));
    ASSERT_EQ(2, out.channels);
    const Sound* const inputs[] = {&left, &right};
    for (int c = 0; c < 2; ++c) {
        write(path("one.wav"), *inputs[c]);
        ASSERT_EQ(0, run({example("filter.kw"), "-i", path("one.wav"), "-o", path("alone.wav")}).status);
        const Sound alone = read(path("alone.wav"));
        ASSERT_EQ(alone.frames(), out.frames());
        std::vector<float> channel;
        for (int64_t i = 0; i < out.frames(); ++i) channel.push_back(out.at(i, c));
        EXPECT_EQ(alone.samples, channel) << "channel " << c;
    }
}

// A burst, then repeats at 250 ms, each at half the level of the one before.
TEST_F(KwrunTest, EchoRepeatsAtTheDelayWithTheFeedbackDecay) {
    const int rate = 44100;
    Sound in = sine(1000, 0.8, rate * 2);
    const int64_t start = rate / 10, burst = rate / 50;
    for (int64_t i = 0; i < in.frames(); ++i)
        if (i < start || i >= start + burst) in.samples[size_t(i)] = 0.0f;
    write(path("in.wav"), in);
    ASSERT_EQ(0, run({example("echo.kw"), "-i", path("in.wav"), "-o", path("out.wav")}).status);
    const std::vector<double> y = read(path("out.wav")).channel();
    const int64_t delay = rate / 4;
    double level = 0.8;
    for (int repeat = 0; repeat < 5; ++repeat) {
        const int64_t at = start + repeat * delay;
        // The repeat begins at the delay (the tap reads one sample further back), and it is silent before.
        EXPECT_LT(peak(y, at - 200, 190), 1e-4) << "before repeat " << repeat;
        EXPECT_NEAR(level, amplitude(y, rate, 1000, at + 2, burst - 4), level * 0.01) << "repeat " << repeat;
        level *= 0.5;
    }
}

// The echo states its tail: a burst just before the input ends goes on repeating after it, to 2.5 s past
// the end. "--tail" sets another length, 0 none.
TEST_F(KwrunTest, EchoGoesOnPastTheInputsEnd) {
    const int rate = 44100;
    Sound in = sine(1000, 0.8, rate);
    const int64_t start = rate - rate / 10, burst = rate / 50;
    for (int64_t i = 0; i < in.frames(); ++i)
        if (i < start || i >= start + burst) in.samples[size_t(i)] = 0.0f;
    write(path("in.wav"), in);
    ASSERT_EQ(0, run({example("echo.kw"), "-i", path("in.wav"), "-o", path("out.wav")}).status);
    const std::vector<double> y = read(path("out.wav")).channel();
    ASSERT_EQ(size_t(rate + rate * 5 / 2), y.size());
    double level = 0.8;
    for (int repeat = 0; repeat < 10; ++repeat) {
        const int64_t at = start + repeat * rate / 4;
        EXPECT_NEAR(level, amplitude(y, rate, 1000, at + 2, burst - 4), level * 0.01) << "repeat " << repeat;
        level *= 0.5;
    }
    for (const auto& [tail, frames] : {std::pair{"0", rate}, std::pair{"0.5", rate + rate / 2}}) {
        ASSERT_EQ(0, run({example("echo.kw"), "-i", path("in.wav"), "-o", path("out.wav"), "--tail", tail}).status);
        EXPECT_EQ(frames, read(path("out.wav")).frames()) << tail;
    }
}

// Peaks are held under half of full scale: a tone 50 % louder peaks 9 % higher, with its third harmonic
// grown; a quiet tone passes unchanged.
TEST_F(KwrunTest, SoftClipperHoldsThePeakAndAddsHarmonics) {
    const int rate = 44100;
    struct Measured {
        double peak, third;  // the third harmonic against the fundamental, dB
    };
    const auto clip = [&](double a) {
        write(path("in.wav"), sine(441, a, rate));
        EXPECT_EQ(0, run({example("softclip.kw"), "-i", path("in.wav"), "-o", path("out.wav")}).status);
        const std::vector<double> y = read(path("out.wav")).channel();
        const double fundamental = amplitude(y, rate, 441, rate / 2, rate / 2);
        return Measured{peak(y, rate / 2, rate / 2), db(amplitude(y, rate, 3 * 441, rate / 2, rate / 2) / fundamental)};
    };
    const Measured loud = clip(0.6), louder = clip(0.9), quiet = clip(0.1);
    EXPECT_LT(louder.peak, 0.5);
    EXPECT_LT(louder.peak, loud.peak * 1.15);
    EXPECT_GT(loud.third, -30.0);
    EXPECT_GT(louder.third, loud.third + 3.0);
    EXPECT_NEAR(0.1, quiet.peak, 0.001);
    EXPECT_LT(quiet.third, -60.0);
}

TEST_F(KwrunTest, OctaveUpDoublesTheDominantFrequency) {
    const int rate = 44100;
    for (double f : {220.0, 330.0}) {
        write(path("in.wav"), sine(f, 0.5, rate));
        ASSERT_EQ(0, run({example("octave.kw"), "-i", path("in.wav"), "-o", path("out.wav")}).status);
        const std::vector<double> y = read(path("out.wav")).channel();
        double best = 0, strongest = 0;
        for (double g = 100; g <= 2000; g += 5) {
            const double a = amplitude(y, rate, g, rate / 2, rate / 4);
            if (a > strongest) strongest = a, best = g;
        }
        EXPECT_NEAR(2 * f, best, 5.0);
        EXPECT_GT(db(strongest / amplitude(y, rate, f, rate / 2, rate / 4)), 20.0);
    }
}

namespace {

// What the noise reduction did to a 1 kHz tone of 0.3 that enters at 4 s, over 4.5 s to 6.5 s: the tone's
// change, how far the rest (noise and distortion) lies below the tone, and the widest swing of the tone's
// level from one half-frame (512 samples) to the next.
struct Denoised {
    double toneDb, residueDb, swingDb;
};

Denoised measureTone(const std::vector<double>& y, int rate) {
    const int64_t from = 9 * rate / 2, n = 2 * rate;
    const Sine tone = fit(y, rate, 1000, from, n);
    double rest = 0;
    for (int64_t i = from; i < from + n; ++i) rest += std::pow(y[size_t(i)] - tone.at(i), 2);
    double low = 1e9, high = -1e9;
    for (int64_t at = from; at + 512 <= from + n; at += 512) {
        const double level = db(amplitude(y, rate, 1000, at, 512) / 0.3);
        low = std::min(low, level), high = std::max(high, level);
    }
    return {db(tone.amplitude() / 0.3), db(tone.amplitude() / std::sqrt(2.0) / std::sqrt(rest / double(n))), high - low};
}

}  // namespace

// The gates learn for two seconds, then lower the noise; a tone that joins the noise at 4 s keeps its
// level, and what is left besides it lies far lower than in the input. A clean tone that starts as the
// learning ends (after two seconds of silence, the last frame learnt holding its first samples) comes
// through unchanged, its level steady from frame to frame. The script
// states the block length it needs (a frame a block); another one given is refused.
TEST_F(KwrunTest, NoiseReductionKeepsTheToneAndLowersTheNoise) {
    const int rate = 48000;
    const Sound tone = sine(1000, 0.3, 7 * rate, rate);
    Sound noisy = noise(0.05, tone.frames(), rate), clean = tone;
    for (int64_t i = 0; i < tone.frames(); ++i) {
        if (i >= 4 * rate) noisy.samples[size_t(i)] += tone.samples[size_t(i)];
        if (i < 2 * rate) clean.samples[size_t(i)] = 0.0f;
    }
    write(path("noisy.wav"), noisy);
    write(path("clean.wav"), clean);
    const Result refused = run({example("denoise.kw"), "-i", path("noisy.wav"), "-o", path("out.wav"), "--block", "2048"});
    EXPECT_EQ(1, refused.status);
    EXPECT_NE(std::string::npos, refused.err.find("denoise.kw:10: the script needs blocks of 1024 frames; --block 2048 conflicts"))
        << refused.err;

    Result r = run({example("denoise.kw"), "-i", path("noisy.wav"), "-o", path("out.wav")});
    ASSERT_EQ(0, r.status) << r.err;
    EXPECT_EQ("", r.out);
    const std::vector<double> x = noisy.channel(), y = read(path("out.wav")).channel();
    ASSERT_EQ(x.size(), y.size());
    const double noiseDb = db(rms(y, 5 * rate / 2, 3 * rate / 2) / rms(x, 5 * rate / 2, 3 * rate / 2));
    const Denoised in = measureTone(x, rate), out = measureTone(y, rate);
    std::printf("noise %.1f dB; tone %+.2f dB; the rest %.1f dB below the tone (input: %.1f dB)\n", noiseDb,
                out.toneDb, out.residueDb, in.residueDb);
    EXPECT_LT(noiseDb, -10.0);
    EXPECT_NEAR(0.0, out.toneDb, 1.0);
    EXPECT_GT(out.residueDb, 20.0);
    EXPECT_GT(out.residueDb, in.residueDb + 6.0);

    r = run({example("denoise.kw"), "-i", path("clean.wav"), "-o", path("out.wav")});
    ASSERT_EQ(0, r.status) << r.err;
    const Denoised kept = measureTone(read(path("out.wav")).channel(), rate);
    std::printf("clean tone %+.3f dB, the rest %.1f dB below it, level swing %.3f dB\n", kept.toneDb, kept.residueDb,
                kept.swingDb);
    EXPECT_NEAR(0.0, kept.toneDb, 1.0);
    EXPECT_GT(kept.residueDb, 30.0);
    EXPECT_LT(kept.swingDb, 0.5);
}

// The Windows build's output of the filter example (run under Wine by the tests, which name both files):
// the same samples as this build's for the same input.
TEST_F(KwrunTest, WindowsBuildGivesTheSameSamples) {
    const char* input = std::getenv("KWRUN_WINDOWS_INPUT");
    const char* output = std::getenv("KWRUN_WINDOWS_OUTPUT");
    if (!input || !output) GTEST_SKIP() << "KWRUN_WINDOWS_INPUT and KWRUN_WINDOWS_OUTPUT name no files";
    ASSERT_EQ(0, run({example("filter.kw"), "-i", input, "-o", path("native.wav")}).status);
    const Sound native = read(path("native.wav")), windows = read(output);
    EXPECT_EQ(native.format, windows.format);
    EXPECT_EQ(native.rate, windows.rate);
    ASSERT_GT(native.frames(), 0);
    ASSERT_EQ(native.samples.size(), windows.samples.size());
    EXPECT_EQ(0, std::memcmp(native.samples.data(), windows.samples.data(), native.samples.size() * sizeof(float)));
}
