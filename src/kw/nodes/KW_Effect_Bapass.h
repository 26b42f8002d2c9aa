// Second-order band-pass between the corners f q and f / q, in 32-bit fixed point:
//   (P + Q) y[n] = P (x[n] - x[n-2]) + (2Q - 1) y[n-1] - (Q - P) y[n-2]
// (the analog band-pass with s, s^2 and the plain term taken as central differences). A recursion
// node: it runs together with a recursion node that follows it (KW_Recursion).
#pragma once
#include <atomic>
#include <cstdint>
#include "graph/KW_Effect.h"
#include "nodes/KW_Recursion.h"

class KW_Effect_Bapass : public KW_Recursive<KW_Effect, KW_Recursion::BANDPASS> {
public:
    // c0 and c1 are scaled by 2^31 and run up to 2^32 - 1, so that they stay exact where (2P + 1) / (2(P + Q))
    // or 2P / (P + Q) reach 1 (above f = fs sqrt(2) / (2 pi) for c0); below that they equal the signed
    // 32-bit coefficients. c2 = P / (P + Q) is below 1.
    struct Coefficients {
        uint32_t c0, c1;
        int32_t c2;
        bool operator==(const Coefficients&) const = default;
    };
    // The set last published, whole: a set being published meanwhile is taken at the next call. Called by
    // one thread at a time (the one that runs the node). Never waits.
    Coefficients coefficients() const;
    // A frequency of 0 or NaN is stored but tunes nothing; false then. Real-time safe and never waits;
    // from any thread, at the same time as others: the last frequency stored is the one tuned.
    bool setFrequency(float hz);
    void reset() override;

    // The difference equation with the coefficients and state of the block, in registers: one call per
    // input sample gives the output. kernel() takes the node's state, keep() gives it back.
    struct Kernel {
        Coefficients c;
        uint32_t x1, x2, y1, y2;
        uint32_t operator()(uint32_t x) {
            // M(v, k) = floor(v k / 2^31), low 32 bits; k is unsigned for c0 and c1.
            auto M = [](int64_t v, int64_t k) { return uint32_t(uint64_t((v * k) >> 31)); };
            auto wide = [](uint32_t v) { return int64_t(int32_t(v)); };
            // The difference of the inputs is taken in 64 bits: from full scale to minus full scale it
            // is 2^31, which 32 bits would wrap to -2^31, and the filter would ring on at up to twice
            // full scale after the input ends.
            // The previous output's terms as 2 (y1 - M(y1)), the same modulo 2^32: one doubling less
            // between one output and the next.
            const uint32_t early = M(wide(x) - wide(x2), c.c2) - y2 + M(wide(y2), c.c1);
            const uint32_t y = early + 2 * (y1 - M(wide(y1), c.c0));
            x2 = x1;
            x1 = x;
            y2 = y1;
            y1 = y;
            return y;
        }
        bool operator==(const Kernel&) const = default;
    };
    Kernel kernel() const { return {coefficients(), x1, x2, y1, y2}; }
    void keep(const Kernel& k);

    static KW_Object* create();
    static KW_value m_f(KW_Effect_Bapass& e, const KW_value& arg);
    static KW_value m_q(KW_Effect_Bapass& e, const KW_value& arg);
    static const KW_Option options[];

protected:
    void clockChanged() override { retune(); }

private:
    // Computes the set from freq, q and the clock and publishes it. Every call publishes a set from the
    // values stored before it: a call that finds another publishing leaves the work to it.
    void retune();
    bool compute(Coefficients& c) const;

    std::atomic<float> freq{0.0f};
    std::atomic<float> q{0.0f};
    // Three sets, handed over whole: the writer fills its own and swaps it with the middle one, the
    // reader takes the middle one when it is newer than its own (FRESH).
    static constexpr uint8_t FRESH = 4;
    Coefficients set[3] = {};
    uint8_t writing = 1;
    mutable uint8_t reading = 0;
    mutable std::atomic<uint8_t> middle{2};
    std::atomic<bool> busy{false}, again{false};
    uint32_t x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};
