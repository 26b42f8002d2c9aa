// Envelope follower: rectifies each sample and smooths the magnitude with a one-pole follower whose
// coefficient is the attack one while the magnitude is at or above the envelope and the release one
// while it is below. Delivers the envelope, combined by the mode, and the plain magnitude.
#pragma once
#include <atomic>
#include <cstdint>
#include "graph/KW_Effect.h"

class KW_Effect_Ampdet : public KW_Effect {
public:
    enum : int { RECTIFIED = 2 };  // the port of the option "a"

    // A corner frequency and its coefficient (scaled by 2^31).
    struct Side {
        float frequency = 0.0f;
        std::atomic<int32_t> coefficient{0};
    };

    int32_t attackCoefficient() const { return attack.coefficient.load(std::memory_order_relaxed); }
    int32_t releaseCoefficient() const { return release.coefficient.load(std::memory_order_relaxed); }
    void reset() override { envelope = 0; }

    static KW_Object* create();
    template <Side KW_Effect_Ampdet::*S>
    static KW_value m_f(KW_Effect_Ampdet& e, const KW_value& arg);
    static const KW_Option options[];

protected:
    void processBlock() override;
    void clockChanged() override;

private:
    // |x| as a 32-bit two's-complement magnitude: -2^31 stays 2^31.
    static uint32_t magnitude(int32_t x) { return x < 0 ? 0u - uint32_t(x) : uint32_t(x); }
    void retune(Side& s);
    template <bool Rectify, class Combine>
    void follow(const int32_t* in, int32_t* out, int32_t* rect, int32_t n, Combine combine);

    Side attack, release;
    uint32_t envelope = 0;
};
