// The channel format word (KW_Rts::Chan::format), made and read here only. Bits 0-7: the stride, bytes
// from one sample of the channel to its next; 8-15: the significant bits of a sample; 16-23: the filler
// bits above them, so that the container is (significant + filler) / 8 bytes; 24-31: non-zero for IEEE
// float. Integer containers are 1 to 4 bytes, float ones 4 or 8.
#pragma once
#include <cstdint>

struct KW_Rts_Format {
    // What the converter reads and writes: little-endian integers of 1 to 4 bytes, or floats.
    enum Kind { UNUSABLE = -1, INT8, INT16, INT24, INT32, FLOAT32, FLOAT64 };

    int stride;
    int shift;  // 32 - significant bits: how far integer samples move to be left-justified
    Kind kind;

    // The word of integer samples with `bits` significant bits in the low part of `container` bits.
    static constexpr int32_t integer(int stride, int bits, int container) {
        return word(stride, bits, container - bits, 0);
    }
    // The word of IEEE float samples of `bits` bits (32 or 64).
    static constexpr int32_t real(int stride, int bits) { return word(stride, bits, 0, 1); }

    // What a word says; UNUSABLE for containers the converter has no reader for.
    static constexpr KW_Rts_Format of(int32_t word) {
        const uint32_t w = uint32_t(word);
        const int bits = (w >> 8) & 0xFF;
        const int size = (bits + ((w >> 16) & 0xFF)) / 8;
        KW_Rts_Format f{int(w & 0xFF), 32 - bits, UNUSABLE};
        if (w >> 24)
            f.kind = size == 4 ? FLOAT32 : size == 8 ? FLOAT64 : UNUSABLE;
        else if (size >= 1 && size <= 4 && bits >= 1 && bits <= 8 * size)
            f.kind = Kind(INT8 + size - 1);
        return f;
    }

private:
    static constexpr int32_t word(int stride, int bits, int filler, int real) {
        return int32_t(uint32_t(stride) | uint32_t(bits) << 8 | uint32_t(filler) << 16 | uint32_t(real) << 24);
    }
};
