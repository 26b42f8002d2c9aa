// Plots the power spectra that go into the spectral noise gate and come out of it (noise plus a 1 kHz tone
// 20 dB above it, after the gate has learnt the noise) as a PNG file drawn by gnuplot, and prints the figures.
//     kw_gateplot out.png
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>
#include "Gate_demo.h"

namespace {

constexpr double TONE_HZ = 1000.0, ABOVE_DB = 20.0;

// A text as a gnuplot string in single quotes (in which a quote is written twice).
std::string quoted(const std::string& text) {
    std::string q = "'";
    for (char c : text) q += c == '\'' ? std::string("''") : std::string(1, c);
    return q + "'";
}

// One curve as inline data: frequency in Hz, level in dB against the reference power; bins with no power
// are left out (NaN: a gap in the line).
void curve(FILE* g, const std::vector<double>& power, double reference) {
    const double binHz = double(Gate_demo::RATE) / Gate_demo::POINTS;
    for (size_t i = 0; i < power.size(); ++i) {
        if (power[i] > 0.0)
            std::fprintf(g, "%.3f %.3f\n", double(i) * binHz, 10.0 * std::log10(power[i] / reference));
        else
            std::fprintf(g, "%.3f NaN\n", double(i) * binHz);
    }
    std::fprintf(g, "e\n");
}

// Draws both spectra with gnuplot; the levels are in dB against the tone's bin going into the gate.
bool plot(const std::string& path, const Gate_demo::Spectra& s, int32_t toneBin) {
    FILE* g = popen("gnuplot", "w");
    if (!g) return false;
    std::fprintf(g, "set terminal pngcairo size 1000,520 font 'sans,10'\nset output %s\n", quoted(path).c_str());
    std::fprintf(g,
                 "set title 'Spectral noise gate: white noise with a %.0f Hz tone %.0f dB above it, "
                 "after learning the noise (%d Hz, %d-point frames)'\n",
                 TONE_HZ, ABOVE_DB, Gate_demo::RATE, Gate_demo::POINTS);
    std::fprintf(g,
                 "set xlabel 'Frequency (Hz)'\nset ylabel 'Level (dB; 0 dB: the tone going in)'\n"
                 "set xrange [0:%d]\nset xtics 2000\nset mxtics 2\nset ytics 10\nset grid xtics ytics\n"
                 "set key top right box opaque\n",
                 Gate_demo::RATE / 2);
    std::fprintf(g, "plot '-' with lines lw 1.2 lc rgb '#3060d0' title 'into the gate (before)', "
                    "'-' with lines lw 1.2 lc rgb '#d03030' title 'out of the gate (after)'\n");
    const double reference = s.in[size_t(toneBin)];
    curve(g, s.in, reference);
    curve(g, s.out, reference);
    return pclose(g) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kw_gateplot out.png\n");
        return 2;
    }
    Gate_demo demo;
    demo.learn(100);
    const Gate_demo::Spectra s = demo.measure(50, TONE_HZ, ABOVE_DB);
    const Gate_demo::Figures f = Gate_demo::figures(s, TONE_HZ);
    if (!plot(argv[1], s, f.toneBin)) {
        std::fprintf(stderr, "kw_gateplot: gnuplot could not draw %s (is gnuplot installed?)\n", argv[1]);
        return 1;
    }
    std::printf("wrote %s: bins 0..%d, %.3f Hz apart\n", argv[1], Gate_demo::BINS - 1,
                double(Gate_demo::RATE) / Gate_demo::POINTS);
    std::printf("noise (bins away from the tone): %.2f dB\ntone (bin %d): %.3f dB\n", f.noiseDb, f.toneBin,
                f.toneDb);
    return 0;
}
