#include "nodes/KW_Random.h"

// Constant-initialised: the plug-in may run before static constructors have; and lock-free on every
// build, the 32-bit one included (cmpxchg8b), so that no audio thread ever calls into a library for it.
constinit std::atomic<uint64_t> KW_Random::state{KW_Random::SEED};
static_assert(std::atomic<uint64_t>::is_always_lock_free);

// Composes the steps by squaring: 2^j steps are s -> a_j s + c_j with a_{j+1} = a_j^2 and
// c_{j+1} = (a_j + 1) c_j; the bits of n pick which of them to apply.
KW_Random::Jump KW_Random::jump(uint32_t n) {
    Jump all{1, 0}, power{A, C};
    for (; n; n >>= 1) {
        if (n & 1) all = {all.a * power.a, all.c * power.a + power.c};
        power = {power.a * power.a, (power.a + 1) * power.c};
    }
    return all;
}

uint64_t KW_Random::reserve(uint32_t n) {
    const Jump j = jump(n);
    uint64_t s = state.load(std::memory_order_relaxed);
    while (!state.compare_exchange_weak(s, j.a * s + j.c, std::memory_order_relaxed)) {
    }
    return s;
}
