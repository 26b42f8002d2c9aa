// What the two pitch shifters share: the ring of the last 8192 input samples read through two taps whose
// delays slide by the step every sample and wrap within one sweep (the period), half a sweep apart, with
// complementary squared-sine weights. Positions count samples with 14 fractional bits.
#pragma once
#include <atomic>
#include <cstdint>
#include "core/KW_Seam.h"
#include "graph/KW_Effect.h"
#include "nodes/KW_Math.h"

class KW_Effect_Shifter : public KW_Effect {
public:
    static constexpr int32_t RING = 8192;  // samples a ring holds
    static constexpr int32_t ONE = 16384;  // the position of one sample
    // The sweep at 48000 Hz, 512 samples; other clocks scale it so that a sweep lasts as long.
    static constexpr uint32_t PERIOD_48000 = 1u << 23;
    // The longest sweep whose farther tap (up to two sweeps back, and the sample before) stays within
    // the ring: clocks above about 383950 Hz get this one.
    static constexpr uint32_t PERIOD_MAX = uint32_t(RING - 1) * ONE / 2;

    // Clears the ring; the write position and the phase stay.
    void reset() override;

    static KW_value m_s(KW_Effect_Shifter& e, const KW_value& arg);
    static KW_value m_p(KW_Effect_Shifter& e, const KW_value& arg);

protected:
    void clockChanged() override;

    // The step and the period as a block sees them.
    struct Sweep {
        int32_t step;
        uint32_t period;
    };
    Sweep sweep() const {
        return {step.load(std::memory_order_relaxed), period.load(std::memory_order_relaxed)};
    }

    // Runs the sweep over the block: stores each input sample in the ring, moves the phase on and
    // writes emit(slot, position of the first tap, of the second, w1, w2) to the output. slot is the
    // ring slot of the newest sample.
    template <class Emit>
    void run(const Io& b, const Sweep& s, Emit emit) {
        uint32_t ph = takePhase(), w = slot;
        const uint32_t p = s.period, st = uint32_t(s.step);
        const double twoPeriod = double(2u * p);
        for (int32_t k = 0; k < b.n; ++k) {
            w = (w - 1) & (RING - 1);
            input[w] = b.in[k];
            ph += st;
            if (int32_t(ph) < 0) ph += p;
            else if (ph >= p) ph -= p;
            const Weights g = weights(int32_t(ph), int32_t(ph + p), twoPeriod);
            b.out[k] = emit(w, int32_t(ph), int32_t(ph + p), g.w1, g.w2);
        }
        slot = w;
        phase.store(int32_t(ph), std::memory_order_relaxed);
    }

    // The sample at pos behind the one in slot, between the two nearest samples: exact in 64 bits, or
    // with each sample's 14 low bits dropped before weighting, in 32 bits with wrap-around. Any position
    // reads inside the ring: a negative one (a phase set out of range) weighs with a negative fraction.
    static int64_t readExact(const int32_t* ring, uint32_t slot, int32_t pos) {
        const Tap t = tap(slot, pos);
        return (int64_t(ring[t.i1]) * t.f + int64_t(ring[t.i0]) * (ONE - t.f)) >> 14;
    }
    static int32_t readCoarse(const int32_t* ring, uint32_t slot, int32_t pos) {
        const Tap t = tap(slot, pos);
        return int32_t(uint32_t(ring[t.i1] >> 14) * uint32_t(t.f) + uint32_t(ring[t.i0] >> 14) * uint32_t(ONE - t.f));
    }

    int32_t input[RING] = {};

private:
    friend struct KW_Seam<KW_Effect_Shifter>;

    struct Tap {
        uint32_t i0, i1;  // the slots k and k + 1 samples back
        int32_t f;        // the fraction toward the older one
    };
    static Tap tap(uint32_t slot, int32_t pos) {
        const int32_t k = pos / ONE, f = pos % ONE;
        const uint32_t i0 = (slot + uint32_t(k)) & (RING - 1);
        return {i0, (i0 + 1) & (RING - 1), f};
    }

    struct Weights {
        double w1, w2;
    };
    // sin^2 of pi times each tap's position over two sweeps: they sum to 1. The angles stay within
    // KW_sin's range whatever the phase: positions are below 2^31 and two sweeps at least 348.
    static Weights weights(int32_t first, int32_t second, double twoPeriod) {
        constexpr double pi = KW_math::PI;
        const double s1 = KW_sin(pi * first / twoPeriod), s2 = KW_sin(pi * second / twoPeriod);
        return {s1 * s1, s2 * s2};
    }

    // The phase this block starts from: a phase "p" gave since the last block, or where the last ended.
    uint32_t takePhase();

    std::atomic<int32_t> step{0};
    std::atomic<uint32_t> period{PERIOD_48000};
    std::atomic<int32_t> phase{0};
    // A phase given by "p" that no block has taken up yet, marked by bit 32 (0: none). The audio thread
    // owns the phase while it runs a block; a phase set meanwhile waits here instead of being overwritten.
    std::atomic<uint64_t> phaseGiven{0};
    uint32_t slot = 0;
};
