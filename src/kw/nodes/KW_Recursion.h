// What the recursive filter nodes share: a block is one recursion over the input, each raw result
// depending on the input sample and the node's state only, combined into the output by the node's
// mode. One recursion alone waits on its own previous sample at every step; two that follow each
// other in a sound pipe therefore run in one loop (KW_Effect::processWith), so that the processor
// overlaps them. Both run a strip at a time: both recursions over the strip, then the first node
// combines its results, then the second. That gives the samples of one node after the other wherever
// the second does not read the first one's output, the one case that is not paired.
// A strip whose input holds one value, met by a state that value keeps as it is (a filter at rest in
// silence, or settled on a constant), gives that state's output throughout: it is written without
// running the recursion, the same samples for less work.
#pragma once
#include <cstdint>
#include "graph/KW_Effect.h"

class KW_Recursion {
public:
    enum Kind { LOWPASS, BANDPASS, KINDS };
    static constexpr int32_t STRIP = 64;  // samples a strip

protected:
    explicit KW_Recursion(Kind k) : kind(k) {}
    ~KW_Recursion() = default;

    // This block's samples, accessed as the node's own processing does (KW_Effect::io).
    virtual KW_Effect::Io ports() = 0;
    // The node's block alone.
    void processAlone();
    // The node's block (self is this node) and following's in one pass; false, nothing done, where
    // following is no recursion or reads self's output.
    bool processPair(KW_Effect& self, KW_Effect& following);

private:
    const Kind kind;
};

// A node class Base made a recursion node of kind K: its block is the recursion alone, and it runs
// together with a recursion node that follows it.
template <class Base, KW_Recursion::Kind K>
class KW_Recursive : public Base, public KW_Recursion {
protected:
    KW_Recursive() : KW_Recursion(K) {}
    void processBlock() override { processAlone(); }
    bool processWith(KW_Effect& following) override { return processPair(*this, following); }
    KW_Recursion* recursion() override { return this; }
    KW_Effect::Io ports() override { return this->io(); }
};
