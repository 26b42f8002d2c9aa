// The pseudo-random source of the noise generator: draws of 31 bits (0 to 2^31 - 1), the top bits of a
// 64-bit linear congruential sequence, one sequence per process from a fixed seed. Users reserve the
// draws they need at once and make them themselves: no lock, no atomic operation per draw, and two
// threads never get the same draws. The C library's generator is left alone: the host may depend on its
// sequence, and the builds' libraries differ.
#pragma once
#include <atomic>
#include <cstdint>
#include "core/KW_Seam.h"

class KW_Random {
public:
    // Reserves the next n draws of the sequence; returns the state before the first of them.
    static uint64_t reserve(uint32_t n);
    // The draw after state s; s moves on to it.
    static uint32_t draw(uint64_t& s) {
        s = s * A + C;
        return uint32_t(s >> 33);
    }

private:
    friend struct KW_Seam<KW_Random>;
    static constexpr uint64_t A = 6364136223846793005u, C = 1442695040888963407u, SEED = 1;

    // n steps at once: s -> a s + c.
    struct Jump {
        uint64_t a, c;
    };
    static Jump jump(uint32_t n);

    static std::atomic<uint64_t> state;
};
