/*
 * Builds the gate demo by command and drives it. The constructor makes the pipe, buffers and nodes
 * and records each in made for teardown in reverse. block writes tone samples and processes one
 * block. learn turns learning on and feeds silence as the tone, so the gate hears only noise.
 * measure turns learning off and averages the input and output power spectra over several blocks.
 * The order used is construct, learn, then measure.
 */
#include "Gate_demo.h"
#include <cmath>
#include "core/KW_command.h"
#include "graph/KW_Buffer.h"
#include "graph/KW_Soundpipe.h"
#include "nodes/KW_Fourier_Noisegate.h"
#include "nodes/KW_Fourier_Transform.h"

namespace {

constexpr double PI = 3.141592653589793;
// This matches POINTS, so one transform frame is one block.
constexpr int32_t EXPONENT = 9;  // "s": N = 2^(s+1) = 1024

// The power of bin i of a spectrum (real part, then imaginary part).
double power(const int32_t* spectrum, int32_t i) {
    const double re = spectrum[2 * i], im = spectrum[2 * i + 1];
    return re * re + im * im;
}

double decibels(double ratio) { return 10.0 * std::log10(ratio); }

}  // namespace

Gate_demo::Gate_demo() {
    int32_t began = 0;
    KW_command("KW_Soundpipe -bl %i -b", &pipe, POINTS, &began);
    // Each buffer is pushed into made in creation order.
    for (KW_Buffer** b : {&noise, &scaled, &tone, &signal}) {
        KW_command("KW_Buffer", b);
        made.push_back(*b);
    }
    void* node = nullptr;
    // The chain is: white noise into noise, multiplied by NOISE_SCALE into scaled, then added to
    // tone into signal.
    KW_command("KW_Gener_White -o %o", &node, noise);
    made.push_back(node);
    KW_command("KW_Effect_Koef -oper mul -k %f -i %o -o %o", &node, NOISE_SCALE, noise, scaled);
    made.push_back(node);
    KW_command("KW_Effect_Oper -oper add -i1 %o -i2 %o -o %o", &node, scaled, tone, signal);
    made.push_back(node);
    KW_command("KW_Fourier_Transform -s %i -win sin -i %o", &forward, EXPONENT, signal);
    made.push_back(forward);
    // The gate's spectrum input is the forward transform's work buffer.
    KW_Buffer* spectrum = forward->work();
    KW_command("KW_Fourier_Noisegate -i %o -s %o -o1 % -o2 %", &noisegate, spectrum, signal);
    made.push_back(noisegate);
    KW_Buffer* output = nullptr;
    // Fetches the gate's o2 output buffer, which the backward transform reads; measure reads the
    // same buffer.
    KW_command("%o -o2", noisegate, &output);
    KW_command("KW_Fourier_Transform -s %i -d backward -i %o", &backward, EXPONENT, output);
    made.push_back(backward);
    int32_t ended = 0;
    KW_command("KW_Soundpipe %o -e", pipe, &ended);
}

// Newest first; the gate takes its outputs with it.
Gate_demo::~Gate_demo() {
    for (auto o = made.rbegin(); o != made.rend(); ++o)
        if (KW_Object::live(*o)) KW_command("%o -delete", *o);
    // The pipe is not in made, so it is deleted last.
    KW_command("%o -delete", pipe);
}

void Gate_demo::block(double toneAmplitude, double toneHz) {
    int32_t* t = tone->samples();
    // position carries on across blocks, so the tone's phase is continuous; 1024 samples is not a
    // whole number of 48-sample periods at 1 kHz.
    for (int32_t k = 0; k < POINTS; ++k, ++position)
        t[k] = int32_t(std::lround(toneAmplitude * std::sin(2.0 * PI * toneHz * double(position) / RATE)));
    pipe->process();
}

void Gate_demo::learn(int32_t blocks) {
    // Turns learning on.
    KW_command("%o -a 1", noisegate);
    // The tone is 0, so the signal is the scaled noise alone.
    for (int32_t b = 0; b < blocks; ++b) block(0.0, 0.0);
}

Gate_demo::Spectra Gate_demo::measure(int32_t blocks, double toneHz, double aboveNoiseDb) {
    // Turns learning off.
    KW_command("%o -a 0", noisegate);
    // The noise is uniform over +-2^30 before scaling: its RMS is 2^30 / sqrt(3) times the scale; a sine
    // of amplitude A has the RMS A / sqrt(2).
    const double noiseRms = NOISE_SCALE * double(KW_Buffer::UNITY) / std::sqrt(3.0);
    // Amplitude is RMS times sqrt(2), scaled by 10^(dB/20); 20 dB gives ten times the amplitude.
    const double amplitude = noiseRms * std::sqrt(2.0) * std::pow(10.0, aboveNoiseDb / 20.0);
    // Both vectors start at zero, with BINS = 513 entries.
    Spectra s{std::vector<double>(BINS), std::vector<double>(BINS)};
    KW_Buffer* output = nullptr;
    KW_command("%o -o2", noisegate, &output);
    for (int32_t b = 0; b < blocks; ++b) {
        block(amplitude, toneHz);
        for (int32_t i = 0; i < BINS; ++i) {
            // Dividing each block's power by blocks gives the mean; with zero blocks the spectra
            // stay zero.
            s.in[i] += power(forward->work()->samples(), i) / blocks;
            s.out[i] += power(output->samples(), i) / blocks;
        }
    }
    return s;
}

Gate_demo::Figures Gate_demo::figures(const Spectra& s, double toneHz) {
    // The tone bin is round(1000 * 1024 / 48000) = round(21.33) = 21.
    Figures f{int32_t(std::lround(toneHz * POINTS / RATE)), 0.0, 0.0};
    double in = 0.0, out = 0.0;
    // With tone bin 21, bins up to 85 are skipped, so bins 86 .. 512 are summed.
    for (int32_t i = 5; i < BINS; ++i) {
        if (std::abs(i - f.toneBin) <= AWAY) continue;
        in += s.in[i];
        out += s.out[i];
    }
    // A negative value means the gate lowered the noise.
    f.noiseDb = decibels(out / in);
    f.toneDb = decibels(s.out[f.toneBin] / s.in[f.toneBin]);
    return f;
}
