// The spectral noise gate as a user builds it, entirely by command: white noise (scaled down) plus a tone
// written block by block, its Hann-windowed spectrum (a forward transform) into the gate's "i", the signal
// into its "s", and a backward transform of its "o2". The gate learns the noise profile on the noise alone,
// then, with learning off, gets the noise plus the tone; the power spectra of what goes into the gate and
// of what comes out of it are averaged over blocks. For the node tests and the spectra plot.
//
// The block is N = 1024 samples, the length of the transforms' frame: every block each transform takes
// the last N samples once, so consecutive frames are disjoint and every sample is analysed exactly once.
// L = 2048 is the largest spectrum the gate supports.
#pragma once
#include <cstdint>
#include <vector>

class KW_Buffer;
class KW_Soundpipe;
class KW_Fourier_Noisegate;
class KW_Fourier_Transform;

class Gate_demo {
public:
    static constexpr int32_t RATE = 48000;
    static constexpr int32_t POINTS = 1024;  // N, the block length
    static constexpr int32_t BINS = POINTS / 2 + 1;
    static constexpr double NOISE_SCALE = 0.01;  // of the full-scale white noise

    Gate_demo();
    ~Gate_demo();
    Gate_demo(const Gate_demo&) = delete;
    Gate_demo& operator=(const Gate_demo&) = delete;

    // Blocks of noise alone with learning on.
    void learn(int32_t blocks);

    // Power per bin 0 to N/2, averaged over the blocks measured.
    struct Spectra {
        std::vector<double> in, out;
    };
    // Blocks of noise plus a tone of that frequency, its power this many dB above the noise's (over the
    // whole band), with learning off.
    Spectra measure(int32_t blocks, double toneHz, double aboveNoiseDb);

    // The figures of a measurement: the power of the bins away from the tone (more than AWAY bins from it,
    // and above bin 4) out against in, and the tone's bin out against in, in dB. The output spectrum also
    // holds the unwindowed spectrum of the delayed signal, whose tone leaks into the bins around it.
    static constexpr int32_t AWAY = 64;  // 3 kHz
    struct Figures {
        int32_t toneBin;
        double noiseDb, toneDb;
    };
    static Figures figures(const Spectra& s, double toneHz);

    KW_Fourier_Noisegate* gate() const { return noisegate; }

private:
    void block(double toneAmplitude, double toneHz);

    KW_Soundpipe* pipe = nullptr;
    KW_Buffer *noise = nullptr, *scaled = nullptr, *tone = nullptr, *signal = nullptr;
    KW_Fourier_Transform *forward = nullptr, *backward = nullptr;
    KW_Fourier_Noisegate* noisegate = nullptr;
    std::vector<void*> made;  // every node and buffer made by command, in order
    int64_t position = 0;     // samples of tone written so far
};
