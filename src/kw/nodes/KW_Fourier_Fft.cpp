/*
 * Implements the fixed-point radix-2 transform on an interleaved complex work array. A loader
 * first puts the values in bit-reversed order, and then forward or backward runs the in-place
 * butterflies over them. The loader has to run first, because the butterflies expect their input
 * already reordered. Every helper reads the shared compile-time tables for the twiddles, the Hann
 * window and the bit reversal.
 */
#include "nodes/KW_Fourier_Fft.h"
#include <cstring>
#include "nodes/KW_Fourier_Tables.h"

namespace {

constexpr const KW_Fourier_Tables& tables = KW_Fourier_Tables::shared;

inline int32_t reversed(int32_t i, int32_t s) {
    // Reverses the low s + 1 bits of i. The table reverses all 12 bits, so shifting off the extra
    // ones leaves s + 1 of them: for s = 1, i = 1 gives table 2048, shifted right by 10 that is 2.
    return tables.reversed[i] >> (KW_Fourier_Tables::BITS - 1 - s);
}

// The upper half of an exact 64-bit product, rounded toward minus infinity.
inline uint32_t hi(int64_t p) { return uint32_t(int32_t(p >> 32)); }

// Stage t pairs A = work[g + k] with B = work[g + k + 2^t] over twiddle k 2^(11 - t):
// (tr, ti) = half of B e^(+i pi k / 2^t); forward A, B = A / 2 +- (tr, ti), backward A +- 2 (tr, ti).
template <bool Forward>
void butterflies(int32_t* work, int32_t s) {
    const int32_t n = 2 << s;
    for (int32_t t = 0; t <= s; ++t) {
        // step picks angle pi k / 2^t out of the 2048 twiddles. At t = 0 it is 2048 and only k = 0
        // is used; at t = 11 it is 1.
        const int32_t half = 1 << t, step = 1 << (KW_Fourier_Tables::BITS - 1 - t);
        for (int32_t g = 0; g < n; g += 2 * half) {
            int32_t* a = work + 2 * g;
            int32_t* b = a + 2 * half;
            for (int32_t k = 0; k < half; ++k, a += 2, b += 2) {
                const KW_Fourier_Tables::Twiddle w = tables.twiddle[k * step];
                const int64_t br = b[0], bi = b[1];
                uint32_t tr = hi(br * w.c) - hi(bi * w.s);
                uint32_t ti = hi(br * w.s) + hi(bi * w.c);
                uint32_t ar, ai;
                if constexpr (Forward) {
                    // The arithmetic shift halves A to match the already half-sized t. Over the s
                    // + 1 stages of n = 2^(s+1) points, this scales the result by exactly 1/N.
                    ar = uint32_t(a[0] >> 1);
                    ai = uint32_t(a[1] >> 1);
                } else {
                    ar = uint32_t(a[0]);
                    ai = uint32_t(a[1]);
                    tr += tr;
                    ti += ti;
                }
                // The sums are taken in uint32_t so that overflow wraps instead of being undefined
                // signed overflow.
                a[0] = int32_t(ar + tr);
                a[1] = int32_t(ai + ti);
                b[0] = int32_t(ar - tr);
                b[1] = int32_t(ai - ti);
            }
        }
    }
}

template <bool Window>
void loadRing(const int32_t* ring, int32_t start, int32_t s, int32_t* work) {
    const int32_t n = 2 << s, mask = n - 1, spacing = KW_Fourier_Tables::BITS - 1 - s;
    for (int32_t i = 0; i < n; ++i) {
        // N is a power of two, so the mask wraps the ring index: i counts from start around the
        // ring.
        int32_t v = ring[(start + i) & mask];
        // |v sin^2| <= |v|: the conversion stays in range.
        if constexpr (Window) v = int32_t(double(v) * tables.hann[i << spacing]);
        // The window is indexed by the unreordered i, and only the destination is reversed. For s
        // = 5, N is 64 and spacing is 6, so the window takes hann[0], hann[64], and so on.
        int32_t* to = work + 2 * reversed(i, s);
        to[0] = v;
        to[1] = 0;
    }
}

}  // namespace

void KW_Fourier_Fft::loadReal(const int32_t* ring, int32_t start, bool window, int32_t s, int32_t* work) {
    if (window) loadRing<true>(ring, start, s, work);
    else loadRing<false>(ring, start, s, work);
}

void KW_Fourier_Fft::loadComplex(const int32_t* input, int32_t available, int32_t s, int32_t* work) {
    const int32_t n = 2 << s;
    // Clamps the count to 0 .. 2N ints: for N = 32 and available = 100, m is 64 and nothing is
    // zero-filled.
    const int32_t m = available < 0 ? 0 : available < 2 * n ? available : 2 * n;
    // memmove tolerates the overlap, and the copy is skipped outright when input already is work.
    if (input != work) std::memmove(work, input, sizeof(int32_t) * size_t(m));
    std::memset(work + m, 0, sizeof(int32_t) * size_t(2 * n - m));
    for (int32_t i = 0; i < n; ++i) {
        const int32_t r = reversed(i, s);
        // Swaps each pair only from its smaller index, so it moves once; an index equal to its
        // reversal stays in place.
        if (r <= i) continue;
        for (int32_t part = 0; part < 2; ++part) {
            const int32_t v = work[2 * i + part];
            work[2 * i + part] = work[2 * r + part];
            work[2 * r + part] = v;
        }
    }
}

void KW_Fourier_Fft::forward(int32_t* work, int32_t s) { butterflies<true>(work, s); }

void KW_Fourier_Fft::backward(int32_t* work, int32_t s) { butterflies<false>(work, s); }
