// Runs the kwrun program on files made for the test in a folder of its own, and measures what it wrote.
#pragma once
#include <gtest/gtest.h>
#include <sndfile.h>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <string>
#include <vector>

namespace kwrun_test {

constexpr double PI = 3.141592653589793;

// Interleaved samples and how to read them.
struct Sound {
    std::vector<float> samples;
    int channels = 1;
    int rate = 44100;
    int format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;

    int64_t frames() const { return int64_t(samples.size()) / channels; }
    float at(int64_t frame, int channel = 0) const { return samples[size_t(frame * channels + channel)]; }
    // One channel's samples.
    std::vector<double> channel(int c = 0) const {
        std::vector<double> x(static_cast<size_t>(frames()));
        for (int64_t i = 0; i < frames(); ++i) x[size_t(i)] = at(i, c);
        return x;
    }
};

inline void write(const std::string& path, const Sound& s) {
    SF_INFO info{};
    info.channels = s.channels;
    info.samplerate = s.rate;
    info.format = s.format;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(nullptr, f) << path << ": " << sf_strerror(nullptr);
    EXPECT_EQ(s.frames(), sf_writef_float(f, s.samples.data(), s.frames()));
    sf_close(f);
}

inline Sound read(const std::string& path) {
    Sound s;
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    EXPECT_NE(nullptr, f) << path << ": " << sf_strerror(nullptr);
    if (!f) return s;
    s.channels = info.channels;
    s.rate = info.samplerate;
    s.format = info.format;
    s.samples.resize(size_t(info.frames * info.channels));
    EXPECT_EQ(info.frames, sf_readf_float(f, s.samples.data(), info.frames));
    sf_close(f);
    return s;
}

// A sine of amplitude a and frequency f, frames long, in every channel.
inline Sound sine(double f, double a, int64_t frames, int rate = 44100, int channels = 1) {
    Sound s;
    s.rate = rate;
    s.channels = channels;
    s.samples.resize(size_t(frames * channels));
    for (int64_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) s.samples[size_t(i * channels + c)] = float(a * std::sin(2 * PI * f * i / rate));
    return s;
}

// Uniform noise in -a ... a from a fixed sequence.
inline Sound noise(double a, int64_t frames, int rate = 44100, uint64_t seed = 1) {
    Sound s;
    s.rate = rate;
    s.samples.resize(size_t(frames));
    for (float& x : s.samples) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        x = float(a * (double(seed >> 11) / double(1ULL << 53) * 2.0 - 1.0));
    }
    return s;
}

// The sine of frequency f that best fits x[from, from + n) (least squares against cosine and sine).
struct Sine {
    double f, c, s;  // x[i] ~ c cos(2 pi f i / rate) + s sin(2 pi f i / rate)
    int rate;
    double amplitude() const { return std::hypot(c, s); }
    double at(int64_t i) const {
        const double w = 2 * PI * f * double(i) / rate;
        return c * std::cos(w) + s * std::sin(w);
    }
};

inline Sine fit(const std::vector<double>& x, int rate, double f, int64_t from, int64_t n) {
    double c = 0, s = 0, cc = 0, ss = 0, cs = 0;
    for (int64_t i = from; i < from + n; ++i) {
        const double w = 2 * PI * f * double(i) / rate, ci = std::cos(w), si = std::sin(w);
        c += x[size_t(i)] * ci, s += x[size_t(i)] * si;
        cc += ci * ci, ss += si * si, cs += ci * si;
    }
    const double det = cc * ss - cs * cs;
    return {f, (c * ss - s * cs) / det, (s * cc - c * cs) / det, rate};
}

// The amplitude of the sine of frequency f in x[from, from + n).
inline double amplitude(const std::vector<double>& x, int rate, double f, int64_t from, int64_t n) {
    return fit(x, rate, f, from, n).amplitude();
}

inline double rms(const std::vector<double>& x, int64_t from, int64_t n) {
    double sum = 0;
    for (int64_t i = from; i < from + n; ++i) sum += x[size_t(i)] * x[size_t(i)];
    return std::sqrt(sum / double(n));
}

inline double peak(const std::vector<double>& x, int64_t from, int64_t n) {
    double p = 0;
    for (int64_t i = from; i < from + n; ++i) p = std::max(p, std::abs(x[size_t(i)]));
    return p;
}

inline double db(double ratio) { return 20.0 * std::log10(ratio); }

inline std::string text(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream all;
    all << f.rdbuf();
    return all.str();
}

struct Result {
    int status;
    std::string out, err;
};

class KwrunTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("kwrun-test-" + std::to_string(getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        if (!HasFailure()) std::filesystem::remove_all(dir);
    }

    std::string dirText() const { return dir.string(); }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    static std::string example(const std::string& name) { return std::string(KWRUN_EXAMPLES) + "/" + name; }

    std::string script(const std::string& body, const std::string& name = "script.kw") {
        std::ofstream(path(name), std::ios::binary) << body;
        return path(name);
    }

    // kwrun with these arguments (each quoted), its standard output and error kept apart; shell commands
    // before it (limits) in before.
    Result run(const std::vector<std::string>& args, const std::string& before = "") {
        std::string command = before + quote(KWRUN_PROGRAM);
        for (const std::string& a : args) command.append(" ").append(quote(a));
        command.append(" >").append(quote(path("stdout.txt"))).append(" 2>").append(quote(path("stderr.txt")));
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text(path("stdout.txt")), text(path("stderr.txt"))};
    }

    static std::string quote(const std::string& s) {
        std::string q = "'";
        for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return q + "'";
    }

    std::filesystem::path dir;
};

}  // namespace kwrun_test
