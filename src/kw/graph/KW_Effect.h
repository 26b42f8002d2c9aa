// The base of every processing node: its place in a sound pipe's effect list, the on/off switch with
// one block of crossfade, the sample clock, the combination mode and the buffer ports.
#pragma once
#include <atomic>
#include <cstdint>
#include "core/KW_Chain.h"
#include "core/KW_Object.h"
#include "core/KW_Ref.h"
#include "graph/KW_Buffer.h"
#include "graph/KW_argument.h"

class KW_Recursion;
class KW_Soundpipe;

class KW_Effect : public KW_Object {
public:
    // Buffer references a node may hold; a buffer that is deleted is cleared from every port.
    static constexpr int PORTS = 4;
    enum : int { IN = 0, OUT = 1 };  // the ports of the options "i" and "o"

    ~KW_Effect() override;

    // One block as the sound pipe runs it: prepared before first use, processed while on and in the
    // block after being switched off, reset once after that block.
    void step();
    // This block of this node and of the next in the list, when both are steady (on in this block and
    // the last, prepared) and this node can run both in one pass with the same samples as one after
    // the other (see processWith). False, with only this node's block run, otherwise.
    bool stepWith(KW_Effect& following);
    // The node as a recursion node (KW_Recursion), which processWith pairs; none for other nodes. A
    // virtual call rather than a cast: the audio thread calls no library function for it.
    virtual KW_Recursion* recursion() { return nullptr; }
    virtual void reset() {}

    // This block's samples of b under the crossfade rule, or none when b is none. A node calls it once
    // per buffer and block before touching samples.
    int32_t* access(KW_Buffer* b);

    bool isOn() const { return on.load(std::memory_order_relaxed); }
    void setOn(bool v) { on.store(v, std::memory_order_relaxed); }
    int32_t mode() const { return modeIndex.load(std::memory_order_relaxed); }
    int32_t clock() const { return rate; }
    // The sample clock in hertz; the node retunes to it.
    void setClock(int32_t hz) {
        rate = hz;
        clockChanged();
    }
    KW_Buffer* port(int i) const { return ports[i]; }
    // Wires port i (IN, OUT, ...) to a buffer, or to none.
    void setPort(int i, KW_Buffer* b) { ports[i] = b; }
    KW_Effect* next() const;

    static KW_value m_before(KW_Effect& e, const KW_value& arg);
    static KW_value m_mode(KW_Effect& e, const KW_value& arg);
    static KW_value m_clock(KW_Effect& e, const KW_value& arg);
    static KW_value m_on(KW_Effect& e, const KW_value& arg);
    // A buffer option ("i", "o", ...): a live buffer, or 0 for none.
    template <int I>
    static KW_value m_port(KW_Effect& e, const KW_value& arg) {
        static_assert(I >= 0 && I < PORTS);
        KW_reference(arg, e.ports[I]);
        return KW_value::object(e.ports[I]);
    }
    static const KW_Option options[];
    // The rows of the input and output ports, which every node with both lists first.
    static constexpr KW_Option ROW_IN{"i", KW_member<KW_Effect, &KW_Effect::m_port<IN>>};
    static constexpr KW_Option ROW_OUT{"o", KW_member<KW_Effect, &KW_Effect::m_port<OUT>>};

    // A block's samples: what it reads (none for a generator), what it writes, and how many.
    struct Io {
        const int32_t* in;
        int32_t* out;
        int32_t n;
    };

protected:
    KW_Effect();
    virtual void processBlock() {}
    // Both blocks of a steady pair, this node's first, in one pass; false (nothing done) where this node
    // cannot. Called instead of both processBlock calls, so it accesses every buffer as they would.
    virtual bool processWith(KW_Effect&) { return false; }
    virtual void prepare() { prepared = true; }
    virtual void clockChanged() {}

    // This block's input and output samples (the output accessed first) and how many to process:
    // the shorter of both lengths, 0 unless both buffers are there.
    Io io();

    bool prepared = false;
    KW_Ref<KW_Buffer> ports[PORTS];

private:
    friend class KW_Soundpipe;

    // now := the switch for this block; see started.
    void takeSwitch();

    KW_Chain_Item link{this};
    KW_Soundpipe* pipe = nullptr;
    std::atomic<bool> on{true};
    bool previous = true;
    bool now = true;  // the switch as this block sees it
    // A block has run since construction or the sound pipe's reset. Until then there is no sound to fade
    // from, so the switch holds from the first sample (a host restoring a bypassed filter gets its input).
    bool started = false;
    int32_t rate = 0;
    std::atomic<int32_t> modeIndex{0};
};
