// Raises the pitch of a roughly periodic signal k times: every period between upward zero crossings is
// repeated unchanged k times and read back k samples at a time. The output is overwritten, whatever the mode.
//
// A block writes at most about twice the ring into it, whatever the factor and however many crossings it
// holds: of all the samples its repeats would write, only the last RING are still in the ring at its end,
// and only the repeats that hold them are written.
#pragma once
#include "graph/KW_Mode.h"
#include "nodes/KW_Effect_Repeater.h"

class KW_Effect_Freqmul : public KW_Effect_Repeater<16384> {
public:
    using Repeater = KW_Effect_Repeater<16384>;

    static KW_Object* create();
    static const KW_Option options[];

protected:
    void processBlock() override;

private:
    friend struct KW_Seam<KW_Effect_Freqmul>;

    // The crossing whose repeats hold the first of the block's last RING written samples: crossings at
    // input samples before `from` write nothing, the one at `from` its last `room` samples, later ones all.
    struct Needed {
        int32_t from;
        uint64_t room;
    };
    Needed needed(const Block& b, uint32_t count) const;

    // The block, with write(repeat, m0, m1, dst) copying a repeat's samples into the ring.
    template <class Write>
    void process(Write write);
};

template <class Write>
void KW_Effect_Freqmul::process(Write write) {
    const Block b = buffers();
    if (!b.in || !b.out) return;
    const uint32_t k = uint32_t(factor());
    const Needed first = needed(b, k - 1);
    for (int32_t i = 0; i < b.n; ++i) {
        const int32_t x = b.in[i];
        advance();
        if (previous < 0 && x >= 0) repeat(k, write, i < first.from ? 0 : i == first.from ? first.room : RING);
        store(x);
    }
    // The lag is clock x lagTime + n x k (an unsigned 32-bit product), truncated: within 2^33 either way,
    // where the conversion to 64 bits is exact.
    read(b.out, b.n, k, int64_t(lagSamples() + double(uint32_t(b.n) * k)), KW_Mode::Set{});
}
