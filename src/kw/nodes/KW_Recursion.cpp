#include "nodes/KW_Recursion.h"
#include <algorithm>
#include "graph/KW_Mode.h"
#include "nodes/KW_Effect_Bapass.h"
#include "nodes/KW_Effect_Lopass.h"

namespace {

using Io = KW_Effect::Io;
constexpr int32_t STRIP = KW_Recursion::STRIP;

// The node class of each kind.
template <KW_Recursion::Kind K>
struct Node;
template <>
struct Node<KW_Recursion::LOWPASS> {
    using type = KW_Effect_Lopass;
};
template <>
struct Node<KW_Recursion::BANDPASS> {
    using type = KW_Effect_Bapass;
};

void combine(int32_t mode, const uint32_t* raw, int32_t* out, int32_t n) {
    KW_Mode::with(mode, [&](auto c) {
        for (int32_t k = 0; k < n; ++k) out[k] = c(out[k], int32_t(raw[k]));
    });
}

// Whether the m samples from `in` hold one value that keeps the kernel's state as it is; then *y is the
// output of every one of them. The state is looked at first: it rarely holds while sound goes through.
template <class Kernel>
bool steady(const Kernel& kernel, const int32_t* in, int32_t m, uint32_t* y) {
    Kernel next = kernel;
    *y = next(uint32_t(in[0]));
    if (!(next == kernel)) return false;
    int32_t differs = 0;
    for (int32_t j = 1; j < m; ++j) differs |= in[j] ^ in[0];
    return differs == 0;
}

// Samples from..p.n of one node.
template <KW_Recursion::Kind K>
void alone(KW_Recursion& which, const Io& p, int32_t from) {
    auto& node = static_cast<typename Node<K>::type&>(which);
    const int32_t mode = node.mode();
    auto kernel = node.kernel();
    uint32_t y[STRIP];
    for (int32_t k = from; k < p.n; k += STRIP) {
        const int32_t m = std::min(STRIP, p.n - k);
        uint32_t held;
        if (steady(kernel, p.in + k, m, &held)) {
            std::fill_n(y, m, held);
        } else {
            auto r = kernel;  // in registers: the outputs written below may be anywhere, as far as the compiler knows
#pragma GCC unroll 4
            for (int32_t j = 0; j < m; ++j) y[j] = r(uint32_t(p.in[k + j]));
            kernel = r;
        }
        combine(mode, y, p.out + k, m);
    }
    node.keep(kernel);
}

// Samples 0..n of two nodes, a's first.
template <KW_Recursion::Kind A, KW_Recursion::Kind B>
void together(KW_Recursion& first, const Io& pa, KW_Recursion& second, const Io& pb, int32_t n) {
    auto& a = static_cast<typename Node<A>::type&>(first);
    auto& b = static_cast<typename Node<B>::type&>(second);
    const int32_t modeA = a.mode(), modeB = b.mode();
    auto ka = a.kernel();
    auto kb = b.kernel();
    uint32_t ya[STRIP], yb[STRIP];
    for (int32_t k = 0; k < n; k += STRIP) {
        const int32_t m = std::min(STRIP, n - k);
        uint32_t heldA, heldB;
        if (steady(ka, pa.in + k, m, &heldA) && steady(kb, pb.in + k, m, &heldB)) {
            std::fill_n(ya, m, heldA);
            std::fill_n(yb, m, heldB);
        } else {
            auto ra = ka;  // in registers, as in alone()
            auto rb = kb;
#pragma GCC unroll 2
            for (int32_t j = 0; j < m; ++j) {
                ya[j] = ra(uint32_t(pa.in[k + j]));
                yb[j] = rb(uint32_t(pb.in[k + j]));
            }
            ka = ra;
            kb = rb;
        }
        combine(modeA, ya, pa.out + k, m);
        combine(modeB, yb, pb.out + k, m);
    }
    a.keep(ka);
    b.keep(kb);
}

using Alone = void (*)(KW_Recursion&, const Io&, int32_t);
using Together = void (*)(KW_Recursion&, const Io&, KW_Recursion&, const Io&, int32_t);
constexpr auto LP = KW_Recursion::LOWPASS, BP = KW_Recursion::BANDPASS;
constexpr Alone alones[KW_Recursion::KINDS] = {alone<LP>, alone<BP>};
constexpr Together pairs[KW_Recursion::KINDS][KW_Recursion::KINDS] = {{together<LP, LP>, together<LP, BP>},
                                                                       {together<BP, LP>, together<BP, BP>}};

}  // namespace

void KW_Recursion::processAlone() { alones[kind](*this, ports(), 0); }

bool KW_Recursion::processPair(KW_Effect& self, KW_Effect& following) {
    KW_Recursion* next = following.recursion();
    if (!next || following.port(KW_Effect::IN) == self.port(KW_Effect::OUT)) return false;
    const Io a = ports(), b = next->ports();
    const int32_t n = std::min(a.n, b.n);
    pairs[kind][next->kind](*this, a, *next, b, n);
    alones[kind](*this, a, n);
    alones[next->kind](*next, b, n);
    return true;
}
