// Sound files of every type and encoding through a copy: the type, encoding, rate and channels kept, and the
// samples as the encoding holds them.
#include <algorithm>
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
        EXPECT_EQ(3001, reader.read(ours.data(), 5000, error));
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
}

namespace {

// A WAV file of chunks: each its id and bytes, its size field as given (or the bytes' count).
std::string wav(std::initializer_list<std::pair<std::string, std::string>> chunks, int64_t claimed = -1) {
    const auto le = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    std::string body = "WAVE";
    for (const auto& [id, bytes] : chunks) body += id + le(uint32_t(claimed >= 0 ? claimed : int64_t(bytes.size()))) + bytes;
    return "RIFF" + le(uint32_t(body.size())) + body;
}

std::string format(uint16_t tag, uint16_t channels, uint16_t bits, uint16_t align) {
    std::string f(16, '\0');
    f[0] = char(tag), f[1] = char(tag >> 8), f[2] = char(channels), f[3] = char(channels >> 8);
    f[4] = char(0x44), f[5] = char(0xAC);  // 44100
    f[12] = char(align), f[13] = char(align >> 8), f[14] = char(bits), f[15] = char(bits >> 8);
    return f;
}

}  // namespace

TEST_F(KwrunTest, OwnWavReaderRefusesBrokenFiles) {
    const std::string data(64, '\1');
    struct Case {
        std::string bytes, message;
    };
    const Case cases[] = {
        {std::string("RIFF\4\0\0\0WAVE", 12), "corrupt WAV file (no usable format and data)"},
        {std::string("RIFX\4\0\0\0WAVE", 12), "not a WAV file"},
        {wav({{"fmt ", format(1, 1, 16, 2).substr(0, 10)}, {"data", data}}), "corrupt WAV file"},
        {wav({{"data", data}, {"fmt ", format(1, 1, 16, 2)}}), "corrupt WAV file"},
        {wav({{"fmt ", format(1, 0, 16, 0)}, {"data", data}}), "corrupt WAV file"},
        {wav({{"fmt ", format(1, 2, 16, 3)}, {"data", data}}), "corrupt WAV file"},
        {wav({{"fmt ", format(1, 1, 8, 1)}, {"data", data}}), "unsupported WAV encoding (format 1, 8 bits)"},
        {wav({{"fmt ", format(3, 1, 64, 8)}, {"data", data}}), "unsupported WAV encoding (format 3, 64 bits)"},
        {wav({{"fmt ", format(1, 1, 16, 2)}, {"LIST", "abcd"}}, 0xFFFFFFF0), "corrupt WAV file"},
    };
    for (const Case& c : cases) {
        std::ofstream(path("bad.wav"), std::ios::binary) << c.bytes;
        Wav_in reader;
        std::string error;
        EXPECT_FALSE(reader.open(path("bad.wav"), error)) << c.message;
        EXPECT_EQ(0u, error.find(path("bad.wav") + ": " + c.message)) << error;
    }
    // A data chunk that claims more than the file holds (32 frames, and 5 and a half there): what is there
    // is read, and the frames missing are counted.
    std::ofstream(path("short.wav"), std::ios::binary) << wav({{"fmt ", format(1, 1, 16, 2)}, {"data", data}}).substr(0, 44 + 11);
    Wav_in reader;
    std::string error;
    ASSERT_TRUE(reader.open(path("short.wav"), error)) << error;
    std::vector<float> samples(64);
    EXPECT_EQ(3, reader.read(samples.data(), 3, error));
    EXPECT_EQ(2, reader.read(samples.data(), 64, error));
    EXPECT_EQ(0, reader.read(samples.data(), 64, error));
    EXPECT_EQ(27, reader.missing());
    EXPECT_EQ("", error);
}

// Integer outputs are the float result rounded to the nearest step of their encoding (held at full scale),
// the same in every file type.
TEST_F(KwrunTest, IntegerOutputsAreTheFloatResultRounded) {
    const struct {
        const char* ending;
        int format, bits;
    } cases[] = {{"wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 16},
                 {"wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 24},
                 {"flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 16}};
    for (const auto& c : cases) {
        Sound in = noise(0.99, 44100);
        in.format = c.format;
        const std::string name = std::string("in.") + c.ending, out = std::string("out.") + c.ending;
        write(path(name), in);
        Sound real = read(path(name));  // the same samples in a float file
        real.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
        write(path("in-float.wav"), real);
        ASSERT_EQ(0, run({example("filter.kw"), "-i", path(name), "-o", path(out)}).status);
        ASSERT_EQ(0, run({example("filter.kw"), "-i", path("in-float.wav"), "-o", path("out-float.wav")}).status);
        const Sound integer = read(path(out)), result = read(path("out-float.wav"));
        ASSERT_EQ(c.format, integer.format);
        ASSERT_EQ(result.samples.size(), integer.samples.size());
        const double scale = std::ldexp(1.0, c.bits - 1);
        double error = 0;
        int64_t off = 0;
        for (size_t i = 0; i < result.samples.size(); ++i) {
            const double exact = double(result.samples[i]) * scale, got = double(integer.samples[i]) * scale;
            off += got != std::clamp(std::nearbyint(exact), -scale, scale - 1);
            error += got - exact;
        }
        const double mean = error / double(result.samples.size());
        const double share = 100.0 * double(off) / double(result.samples.size());
        std::printf("%d-bit %s: mean error %+.4f steps, %.1f %% of samples not the nearest\n", c.bits, c.ending,
                    mean, share);
        EXPECT_EQ(0, off) << c.bits << "-bit " << c.ending;
        EXPECT_LT(std::abs(mean), 0.01) << c.bits << "-bit " << c.ending;
    }
}

namespace {

// The frequency of a tone from its rising zero crossings (interpolated) between from and to.
double frequency(const std::vector<double>& x, int rate, int64_t from, int64_t to) {
    double first = -1, last = 0;
    int crossings = 0;
    for (int64_t i = from; i + 1 < to; ++i)
        if (x[size_t(i)] < 0 && x[size_t(i + 1)] >= 0) {
            const double t = double(i) + x[size_t(i)] / (x[size_t(i)] - x[size_t(i + 1)]);
            if (first < 0) first = t;
            last = t;
            ++crossings;
        }
    return (crossings - 1) * rate / (last - first);
}

}  // namespace

// Files at another rate than the graph's (the one given, else the first file's) are resampled to it: each
// tone keeps its pitch, its level and its length, and the output is at the graph's rate.
TEST_F(KwrunTest, FilesAtAnotherRateAreResampled) {
    struct Tone {
        int rate;
        double f;
    };
    struct Case {
        std::vector<Tone> inputs;
        std::string rate;  // --rate, or none
        int out;
    };
    const Case cases[] = {
        {{{44100, 1000}}, "48000", 48000},
        {{{48000, 1000}}, "44100", 44100},
        {{{44100, 1000}, {48000, 500}}, "", 44100},
        {{{44100, 1000}, {22050, 500}}, "96000", 96000},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"", "-o", path("out.wav")};
        std::string copies;
        for (size_t k = 0; k < c.inputs.size(); ++k) {
            const std::string name = path("in" + std::to_string(k) + ".wav"), n = std::to_string(k + 1);
            write(name, sine(c.inputs[k].f, 0.5, 2 * c.inputs[k].rate, c.inputs[k].rate));
            args.insert(args.end(), {"-i", name});
            copies += "KW_Effect_Copy -i $in" + n + " -o $out" + n + "\n";
        }
        args[0] = script(copies);
        if (!c.rate.empty()) args.insert(args.end(), {"--rate", c.rate});
        const Result r = run(args);
        ASSERT_EQ(0, r.status) << r.err;
        const Sound out = read(path("out.wav"));
        EXPECT_EQ(c.out, out.rate);
        EXPECT_EQ(2 * c.out, out.frames());
        for (size_t k = 0; k < c.inputs.size(); ++k) {
            const std::vector<double> y = out.channel(int(k));
            const double f = frequency(y, c.out, c.out / 10, out.frames() - c.out / 10);
            const double level = amplitude(y, c.out, c.inputs[k].f, c.out / 10, out.frames() - c.out / 5);
            std::printf("%d Hz -> %d Hz: %.4f Hz, %.5f s, level %.5f\n", c.inputs[k].rate, c.out, f,
                        double(out.frames()) / out.rate, level);
            EXPECT_NEAR(c.inputs[k].f, f, 0.01) << c.inputs[k].rate << " -> " << c.out;
            EXPECT_NEAR(0.5, level, 0.001);
            // No delay at the start, and the tone lasts to the end.
            EXPECT_GT(rms(y, 0, c.out / 100), 0.3);
            EXPECT_GT(rms(y, out.frames() - c.out / 100, c.out / 100), 0.3);
        }
    }
}
