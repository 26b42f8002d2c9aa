// The one sample converter between device channels and float work buffers.
#include <cstring>
#include "audio/KW_Rts.h"
#include "audio/KW_Rts_Format.h"

// Sticky: once one copy finds mismatched counts, every later copyBuffer call returns at its first
// line without copying anything.
std::atomic<bool> KW_Rts::conversionFailed{false};

namespace {

// Little-endian signed integers of Size bytes.
template <int Size>
struct Int {
    static constexpr bool real = false;
    // Assembles Size bytes low byte first, then shifts the top byte up to bit 31 and back
    // arithmetically to extend the sign: for Size 3, bytes FF FF FF give 0xFFFFFF00 and then -1.
    static int32_t get(const uint8_t* p) {
        uint32_t u = 0;
        for (int i = 0; i < Size; ++i) u |= uint32_t(p[i]) << (8 * i);
        return int32_t(u << (32 - 8 * Size)) >> (32 - 8 * Size);
    }
    // Writes the low Size bytes of v, low byte first; higher bits are dropped.
    static void put(uint8_t* p, int32_t v) {
        for (int i = 0; i < Size; ++i) p[i] = uint8_t(uint32_t(v) >> (8 * i));
    }
};

template <class F>
struct Real {
    static constexpr bool real = true;
    // memcpy reads the value at any alignment without breaking aliasing rules.
    static long double get(const uint8_t* p) {
        F x;
        std::memcpy(&x, p, sizeof x);
        return x;
    }
    static void put(uint8_t* p, long double x) {
        F y = F(x);
        std::memcpy(p, &y, sizeof y);
    }
};

// Out-of-range values go to the nearest end; NaN, which has no nearest end, becomes silence.
long double clamp(long double x) {
    if (x > 1.0L) return 1.0L;
    if (x < -1.0L) return -1.0L;
    // Only NaN compares unequal to itself.
    return x == x ? x : 0.0L;
}

typedef void (*Converter)(uint8_t* d, const uint8_t* s, int32_t n, const KW_Rts_Format& df, const KW_Rts_Format& sf);

// Integers travel left-justified in 32 bits; integer to integer moves bits only, anything that
// meets a float goes through the clamped value in extended precision.
template <class Src, class Dst>
void convert(uint8_t* d, const uint8_t* s, int32_t n, const KW_Rts_Format& df, const KW_Rts_Format& sf) {
    // Floats map onto integers by this factor, so 1.0 becomes 0x7FFFFFFF and -1.0 becomes
    // -0x7FFFFFFF before the right shift down to the destination's width.
    const long double scale = 2147483647.0L;
    for (int32_t i = 0; i < n; ++i, s += sf.stride, d += df.stride) {
        if constexpr (Src::real) {
            long double x = clamp(Src::get(s));
            if constexpr (Dst::real)
                Dst::put(d, x);
            else
                Dst::put(d, int32_t(x * scale) >> df.shift);
        } else {
            // Shifting as unsigned moves the sample's top bit to bit 31 without signed overflow;
            // with a shift of 16, 0x4000 becomes 0x40000000.
            int32_t v = int32_t(uint32_t(Src::get(s)) << sf.shift);
            // -0x80000000 divided by the scale lands just below -1, so clamp brings it back to -1.
            if constexpr (Dst::real)
                Dst::put(d, clamp(v * (1.0L / scale)));
            else
                Dst::put(d, v >> df.shift);
        }
    }
}

template <class Src>
constexpr Converter row[6] = {convert<Src, Int<1>>, convert<Src, Int<2>>, convert<Src, Int<3>>,
                              convert<Src, Int<4>>, convert<Src, Real<float>>, convert<Src, Real<double>>};

// Indexed by source kind, then destination kind, each in the order Int<1> to Int<4>, float,
// double.
constexpr const Converter* converters[6] = {row<Int<1>>, row<Int<2>>, row<Int<3>>,
                                            row<Int<4>>, row<Real<float>>, row<Real<double>>};

}  // namespace

KW_status KW_Rts::copyBuffer(Chan& destination, Chan& source) {
    if (conversionFailed.load(std::memory_order_relaxed)) return nullptr;
    if (source.count != destination.count) {
        conversionFailed.store(true, std::memory_order_relaxed);
        return nullptr;
    }
    const KW_Rts_Format df = KW_Rts_Format::of(destination.format), sf = KW_Rts_Format::of(source.format);
    if (df.kind == KW_Rts_Format::UNUSABLE || sf.kind == KW_Rts_Format::UNUSABLE || source.count < 0) return nullptr;
    // With a count of zero the data pointers may be null, since the converter's loop never runs.
    if (source.count && (!source.data || !destination.data)) return nullptr;
    converters[sf.kind][df.kind](static_cast<uint8_t*>(destination.data), static_cast<const uint8_t*>(source.data),
                                 source.count, df, sf);
    return KW_OK;
}
