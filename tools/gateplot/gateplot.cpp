// Plots the power spectra that go into the spectral noise gate and come out of it (noise plus a 1 kHz tone
// 20 dB above it, after the gate has learnt the noise) as a PNG file, and prints the figures.
//     kw_gateplot out.png
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>
#include "Gate_demo.h"
#include "editorshot/Png.h"

namespace {

constexpr int32_t WIDTH = 1026, HEIGHT = 400;
constexpr double TOP_DB = 170.0, RANGE_DB = 120.0;  // the plot's dB scale (power of 32-bit spectra)
constexpr uint32_t BACKGROUND = 0xFFFFFFFF, GRID = 0xFFDDDDDD, INPUT = 0xFF3060D0, OUTPUT = 0xFFD03030;

struct Picture {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(size_t(WIDTH) * HEIGHT, BACKGROUND);
    void set(int32_t x, int32_t y, uint32_t colour) {
        if (x >= 0 && x < WIDTH && y >= 0 && y < HEIGHT) pixels[size_t(y) * WIDTH + size_t(x)] = colour;
    }
    int32_t row(double power) const {
        const double db = power > 0.0 ? 10.0 * std::log10(power) : TOP_DB - RANGE_DB;
        return int32_t(std::lround((TOP_DB - db) / RANGE_DB * (HEIGHT - 1)));
    }
    // A line through the bins, two pixels per bin, joined vertically.
    void trace(const std::vector<double>& power, uint32_t colour) {
        for (size_t i = 0; i + 1 < power.size(); ++i) {
            const int32_t a = row(power[i]), b = row(power[i + 1]);
            for (int32_t y = std::min(a, b); y <= std::max(a, b); ++y) set(int32_t(2 * i + 1), y, colour);
            set(int32_t(2 * i), a, colour);
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kw_gateplot out.png\n");
        return 2;
    }
    constexpr double TONE_HZ = 1000.0, ABOVE_DB = 20.0;
    Gate_demo demo;
    demo.learn(100);
    const Gate_demo::Spectra s = demo.measure(50, TONE_HZ, ABOVE_DB);
    const Gate_demo::Figures f = Gate_demo::figures(s, TONE_HZ);
    Picture p;
    for (double db = TOP_DB; db >= TOP_DB - RANGE_DB; db -= 20.0)
        for (int32_t x = 0; x < WIDTH; ++x) p.set(x, p.row(std::pow(10.0, db / 10.0)), GRID);
    p.trace(s.in, INPUT);
    p.trace(s.out, OUTPUT);
    if (!writePng(argv[1], reinterpret_cast<const uint8_t*>(p.pixels.data()), WIDTH, HEIGHT)) {
        std::fprintf(stderr, "kw_gateplot: cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("bins 0..%d, 46.875 Hz apart; blue: into the gate, red: out of it; grid every 20 dB\n",
                Gate_demo::BINS - 1);
    std::printf("noise (bins away from the tone): %.2f dB\ntone (bin %d): %.3f dB\n", f.noiseDb, f.toneBin,
                f.toneDb);
    return 0;
}
