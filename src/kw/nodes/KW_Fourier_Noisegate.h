// A spectral noise gate. Once per block it measures the magnitude of every frequency bin of a signal,
// compares it with a noise profile learned while adaptation is on, and turns the resulting gains (spectral
// subtraction) into a symmetric impulse response. The response's causal half filters a spectrum supplied
// through "i"; its half at negative times filters the spectrum of the signal delayed by 513 samples. The
// sum goes to two output spectra: "o1" with the previous block's gains, "o2" with this block's. A third,
// optional output, "o3", is the supplied spectrum with every bin weighted by its gain applied twice (g^2):
// plain bin-by-bin gating for a caller that overlaps windowed frames itself, where the halves' filtering
// would spread each frame past its window. Applying the gain twice takes what the subtraction leaves of the
// noise (bins the noise lifts just above its profile) down further, while a bin well above the noise keeps
// nearly all of it.
//
// Spectra hold N complex values (real part, then imaginary part) in L = 2N samples, as the Fourier
// transform's work buffer does. The gate runs a network of its own, which no sound pipe holds (so nothing
// runs twice per block): a delay line and five transforms (the signal's windowed spectrum, the delayed
// signal's spectrum, the backward transform of the gains and the spectra of its two halves).
//
// The gate works for L a power of two from 4 to 2048: the backward transform of N unity gains
// (2097151 each) stays below 2^31 up to N = 1024. Without its four buffers, or with another L, it
// processes nothing.
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include "core/KW_Seam.h"
#include "graph/KW_Effect.h"
#include "nodes/KW_Effect_Deline.h"
#include "nodes/KW_Fourier_Transform.h"

class KW_Fourier_Noisegate : public KW_Effect {
public:
    static constexpr int32_t UNITY_GAIN = 2097151;  // (2^31 - 1) / 1024
    static constexpr int32_t MIN_LENGTH = 4, MAX_LENGTH = 2048;  // L
    static constexpr int32_t DELAY_TAP = 512;  // the delay line's tap: 513 samples of delay
    enum : int { OUT2 = 2, SIGNAL = 3 };  // ports: IN the supplied spectrum, OUT "o1", then "o2" and "s"
    static constexpr int OUT3 = PORTS;     // "o3", kept outside the ports

    ~KW_Fourier_Noisegate() override;

    // N, or 0 while the gate has no size it can work with.
    int32_t points() const { return bins.load(std::memory_order_relaxed); }
    bool adapts() const { return adapt.load(std::memory_order_relaxed); }
    // Switched off or with its pipe reset, the gate starts afresh: the delay line and the transforms forget
    // the sound before. The learned noise profile stays.
    void reset() override;

    static KW_Object* create();
    static KW_value m_i(KW_Fourier_Noisegate& e, const KW_value& arg);
    // "o1" (OUT), "o2" (OUT2) and "o3" (OUT3).
    template <int I>
    static KW_value m_o(KW_Fourier_Noisegate& e, const KW_value& arg);
    static KW_value m_s(KW_Fourier_Noisegate& e, const KW_value& arg);
    static KW_value m_a(KW_Fourier_Noisegate& e, const KW_value& arg);
    static KW_value m_w(KW_Fourier_Noisegate& e, const KW_value& arg);
    static const KW_Option options[];

protected:
    void processBlock() override;

private:
    friend struct KW_Seam<KW_Fourier_Noisegate>;

    KW_Fourier_Noisegate();
    // Sizes the gate to the supplied spectrum's length: the profile (cleared), the gains (unity) and the
    // transforms. Allocates: not while the gate runs.
    void size();
    // Whether every buffer and transform holds the sizes of N this block.
    bool ready(int32_t n) const;
    // Learns the profile (when adapting) and computes the gains from the signal's spectrum.
    void computeGains(int32_t n, bool learn);
    // The gains' impulse response, split into its causal half and its half at negative times, and their
    // spectra.
    void splitResponse(int32_t n);
    // "o3": the supplied spectrum weighted by the squares of this block's gains, when it is set and long
    // enough.
    void weigh(const int32_t* f, int32_t n);
    // The buffer reference of an output.
    template <int I>
    KW_Ref<KW_Buffer>& output() {
        if constexpr (I == OUT3) return output3;
        else return ports[I];
    }
    // In the order in which "i" sizes them.
    std::array<KW_Fourier_Transform*, 5> transforms() const {
        return {gainTransform, causalTransform, anticausalTransform, analysis, delayedSpectrum};
    }

    // Owned. References, so that a buffer deleted by command is neither used nor deleted again.
    KW_Ref<KW_Buffer> noiseProfile, gains, delayed;
    KW_Ref<KW_Buffer> output3;
    KW_Ref<KW_Buffer> made[3];  // the outputs "o1", "o2" and "o3" made last
    KW_Ref<KW_Fourier_Transform> gainTransform, causalTransform, anticausalTransform, analysis, delayedSpectrum;
    KW_Ref<KW_Effect_Deline> delayLine;
    std::atomic<int32_t> bins{0};
    std::atomic<bool> adapt{false};
};
