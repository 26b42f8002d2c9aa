// What both frequency multipliers share: the factor k, a ring into which every period of the input (from
// one upward zero crossing to the next) is written k times in a row, and the reader that takes every k-th
// ring sample a fixed lag behind, so that k copies of each period play in the time of one.
//
// The node reads its input and writes its output in the buffers' own samples, not through the per-block
// views: switching it on or off only decides whether it runs.
#pragma once
#include <algorithm>
#include <atomic>
#include <cstdint>
#include "core/KW_Seam.h"
#include "graph/KW_Effect.h"

template <uint32_t SIZE>
class KW_Effect_Repeater : public KW_Effect {
    static_assert(SIZE >= 2 && (SIZE & (SIZE - 1)) == 0, "ring indices wrap by masking");

public:
    static constexpr uint32_t RING = SIZE;
    // The read lag in seconds, as the float it is kept in.
    static constexpr float LAG_TIME = 0.02f;

    int32_t factor() const { return k.load(std::memory_order_relaxed); }

    static KW_value m_k(KW_Effect_Repeater& e, const KW_value& arg);

protected:
    static constexpr uint32_t MASK = SIZE - 1;

    // This block's input and output samples and how many to take: the input's length, but never more
    // than the output holds. None when a buffer is missing.
    struct Block {
        const int32_t* in;
        int32_t* out;
        int32_t n;
    };
    Block buffers() const;

    // clock x lagTime, in double precision (any clock, negative or huge, gives a finite product).
    double lagSamples() const { return double(clock()) * double(LAG_TIME); }

    // One input sample: advance() before the crossing test, store(x) after any repeats.
    void advance() { writeIndex = (writeIndex + 1) & MASK; }
    void store(int32_t x) {
        ring[writeIndex] = x;
        previous = x;
    }

    // One repeat of the period as a node writes it: its index j among count = k - 1 repeats, and the
    // period as recorded (length samples, oldest first).
    struct Repeat {
        uint32_t j, count;
        const int32_t* period;
        uint32_t length;
    };

    // Writes the period that ends before writeIndex k - 1 more times behind it, then starts the next
    // period there. write(repeat, m0, m1, dst) fills dst[0 .. m1 - m0) with the samples m0 .. m1 - 1 of
    // one repeat; a repeat that wraps round the ring comes in two pieces.
    //
    // The repeats copy the period as it was recorded, also where so many of them follow each other that
    // they wrap round the ring onto it. Of all the samples the repeats would write, only the last `room`
    // are needed (later writes overwrite the others, SIZE at most for one crossing): leading repeats
    // wholly before those are not written (writeIndex steps over them), so the crossing writes fewer than
    // room + length samples whatever the factor, and the ring ends as writing every repeat would leave it.
    template <class Write>
    void repeat(uint32_t factor, Write write, uint64_t room = SIZE) {
        const uint32_t e = writeIndex, length = (e - periodStart) & MASK, count = factor - 1;
        if (length) {
            const uint64_t total = uint64_t(count) * length;
            const uint32_t skipped = total > room ? uint32_t((total - room) / length) : 0;
            uint32_t w = uint32_t((e + uint64_t(skipped) * length) & MASK);
            if (skipped < count) {
                const uint32_t head = std::min(length, SIZE - periodStart);
                std::copy(ring + periodStart, ring + periodStart + head, period);
                std::copy(ring, ring + (length - head), period + head);
            }
            for (uint32_t j = skipped; j < count; ++j) {
                const Repeat r{j, count, period, length};
                const uint32_t first = std::min(length, SIZE - w);
                write(r, 0, first, ring + w);
                if (first < length) write(r, first, length, ring);
                w = (w + length) & MASK;
            }
            writeIndex = w;
        }
        periodStart = writeIndex;
    }

    // Delivers n ring samples, every factor-th, starting lag samples behind readIndex, and combines them
    // into out. The lag is taken modulo the ring.
    template <class Combine>
    void read(int32_t* out, int32_t n, uint32_t factor, int64_t lag, Combine combine) {
        uint32_t at = (readIndex - uint32_t(uint64_t(lag))) & MASK;
        for (int32_t j = 0; j < n; ++j) {
            out[j] = combine(out[j], ring[at]);
            at = (at + factor) & MASK;
        }
        readIndex = (readIndex + uint32_t(n) * factor) & MASK;
    }

    void clearRing() { std::fill(ring, ring + SIZE, 0); }

    uint32_t writeIndex = 0;  // the last written ring slot
    uint32_t readIndex = 0;   // the virtual read position, modulo the ring
    uint32_t periodStart = 0; // where the current period began
    int32_t previous = -1;    // the previous input sample

private:
    friend struct KW_Seam<KW_Effect_Repeater>;

    std::atomic<int32_t> k{2};
    int32_t ring[SIZE] = {};
    int32_t period[SIZE];  // the period being repeated, as recorded
};

extern template class KW_Effect_Repeater<16384>;
extern template class KW_Effect_Repeater<32768>;
