// Sound files of every type and encoding through a copy: the type, encoding, rate and channels kept, and the
// samples as the encoding holds them.
#include "Wav_file.h"
#include "kwrun/Kwrun_fixture.h"

using namespace kwrun_test;

namespace {

struct Format {
    const char* ending;
    int format;      // written
    int kept;        // read back from the output
    double step;     // the largest difference allowed
};

const Format FORMATS[] = {
    {"wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0},
    {"wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, SF_FORMAT_WAV | SF_FORMAT_PCM_24, 0},
    {"wav", SF_FORMAT_WAV | SF_FORMAT_PCM_32, SF_FORMAT_WAV | SF_FORMAT_PCM_32, 0x1p-23},
    {"wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 0x1p-30},
    {"flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 0},
    {"flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_24, SF_FORMAT_FLAC | SF_FORMAT_PCM_24, 0},
    {"aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 0},
    {"aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_24, SF_FORMAT_AIFF | SF_FORMAT_PCM_24, 0},
    {"aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_32, SF_FORMAT_AIFF | SF_FORMAT_PCM_32, 0x1p-23},
    {"aiff", SF_FORMAT_AIFF | SF_FORMAT_FLOAT, SF_FORMAT_AIFF | SF_FORMAT_FLOAT, 0x1p-30},
};

const char STEREO_COPY[] = "KW_Effect_Copy -i $in1 -o $out1\nKW_Effect_Copy -i $in2 -o $out2\n";

// A stereo test signal: noise on the left, a sine near full scale on the right.
Sound stereo(int rate, int64_t frames) {
    const Sound l = noise(0.9, frames, rate), r = sine(997, 0.99, frames, rate);
    Sound s;
    s.channels = 2;
    s.rate = rate;
    for (int64_t i = 0; i < frames; ++i) s.samples.push_back(l.samples[size_t(i)]), s.samples.push_back(r.samples[size_t(i)]);
    return s;
}

}  // namespace

TEST_F(KwrunTest, EveryTypeAndEncodingGoesThroughUnchanged) {
    const std::string s = script(STEREO_COPY);
    int rate = 22050;
    for (const Format& f : FORMATS) {
        rate = rate == 22050 ? 96000 : 22050;
        Sound in = stereo(rate, 5000);
        in.format = f.format;
        const std::string name = std::string("in.") + f.ending, out = std::string("out.") + f.ending;
        write(path(name), in);
        const Sound written = read(path(name));  // as the encoding holds it
        const Result r = run({s, "-i", path(name), "-o", path(out)});
        ASSERT_EQ(0, r.status) << r.err;
        const Sound back = read(path(out));
        EXPECT_EQ(f.kept, back.format) << f.ending << " " << std::hex << f.format;
        EXPECT_EQ(rate, back.rate);
        ASSERT_EQ(written.samples.size(), back.samples.size());
        double worst = 0;
        for (size_t i = 0; i < written.samples.size(); ++i)
            worst = std::max(worst, double(std::abs(written.samples[i] - back.samples[i])));
        EXPECT_LE(worst, f.step) << f.ending << " " << std::hex << f.format;
    }
}

// Samples beyond full scale: held there by the input conversion; what the graph makes beyond it is kept in
// float files and held at full scale in integer ones.
TEST_F(KwrunTest, LoudSamplesAreHeldAtFullScale) {
    Sound in;
    in.samples = {1.5f, -1.5f, 0.75f, -0.25f, -1.0f};
    write(path("in.wav"), in);
    const std::string doubled = script("KW_Effect_Oper -oper add -i1 $in1 -i2 $in1 -o $out1\n");
    ASSERT_EQ(0, run({doubled, "-i", path("in.wav"), "-o", path("out.wav")}).status);
    EXPECT_EQ((std::vector<float>{2.0f, -2.0f, 1.5f, -0.5f, -2.0f}), read(path("out.wav")).samples);
    in.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    in.samples = {0.75f, -0.75f, 0.5f, -0.25f, -1.0f};
    write(path("in16.wav"), in);
    ASSERT_EQ(0, run({doubled, "-i", path("in16.wav"), "-o", path("out16.wav")}).status);
    EXPECT_EQ((std::vector<float>{32767 / 32768.0f, -1.0f, 32767 / 32768.0f, -0.5f, -1.0f}),
              read(path("out16.wav")).samples);
}

// The Windows build's own WAV reader and writer against libsndfile, both ways, every encoding.
TEST_F(KwrunTest, OwnWavFilesAgreeWithTheLibrary) {
    const struct {
        Audio_encoding encoding;
        int subtype;
    } cases[] = {{Audio_encoding::PCM16, SF_FORMAT_PCM_16},
                 {Audio_encoding::PCM24, SF_FORMAT_PCM_24},
                 {Audio_encoding::PCM32, SF_FORMAT_PCM_32},
                 {Audio_encoding::FLOAT, SF_FORMAT_FLOAT}};
    for (const auto& c : cases) {
        Sound in = stereo(48000, 3001);
        in.format = SF_FORMAT_WAV | c.subtype;
        write(path("lib.wav"), in);
        const Sound library = read(path("lib.wav"));
        // Ours reads what the library wrote as the library reads it.
        Wav_in reader;
        std::string error;
        ASSERT_TRUE(reader.open(path("lib.wav"), error)) << error;
        EXPECT_EQ(2, reader.channels);
        EXPECT_EQ(48000, reader.rate);
        EXPECT_EQ(3001, reader.frames);
        EXPECT_EQ(c.encoding, reader.encoding);
        std::vector<float> ours(library.samples.size() + 2);
        EXPECT_EQ(3001, reader.read(ours.data(), 5000));
        ours.resize(library.samples.size());
        EXPECT_EQ(library.samples, ours) << c.subtype;
        // The library reads what ours wrote as ours was given it.
        Wav_out writer;
        ASSERT_TRUE(writer.create(path("own.wav"), c.encoding, 2, 48000, error)) << error;
        ASSERT_TRUE(writer.write(library.samples.data(), 1000, error));
        ASSERT_TRUE(writer.write(library.samples.data() + 2000, 2001, error));
        ASSERT_TRUE(writer.close(error)) << error;
        const Sound back = read(path("own.wav"));
        EXPECT_EQ(SF_FORMAT_WAV | c.subtype, back.format);
        EXPECT_EQ(library.samples, back.samples) << c.subtype;
    }
    const char bad[] = "RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0";  // the format cut short, no data
    std::ofstream(path("bad.wav"), std::ios::binary).write(bad, sizeof bad - 1);
    Wav_in reader;
    std::string error;
    EXPECT_FALSE(reader.open(path("bad.wav"), error));
    EXPECT_EQ(path("bad.wav") + ": corrupt WAV file (no usable format and data)", error);
}
