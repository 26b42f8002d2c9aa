// A multi-tap delay line with feedback. One ring of 65536 samples holds the input plus the feedback of
// every group; each tap reads the ring at its delay, weighted by its amplitude; each group sums its taps,
// sends the sum, scaled by its output gain, to its own output buffer (combined by the mode) and feeds it,
// scaled by its feedback gain, back into the ring.
//
// Groups and taps are built by command ("g", "d" and their options) from any thread; the command side keeps
// the lists under its own lock and publishes a flat description of them after every change (see
// KW_Effect_Deline_Published). Before every block the audio thread compiles the published description into
// a flat program (delays in samples with the clock of the moment, the groups' output views of this block),
// which the per-sample loop walks. A clock change therefore needs nothing of its own: the next block is
// compiled with the new clock. Another node that runs a delay line itself calls its step().
#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>
#include "graph/KW_Effect.h"
#include "nodes/KW_Effect_Deline_Group.h"
#include "nodes/KW_Effect_Deline_Group_Delay.h"
#include "nodes/KW_Effect_Deline_Published.h"

template <class T>
struct KW_Seam;

class KW_Effect_Deline : public KW_Effect {
public:
    static constexpr int32_t RING = 1 << 16;
    static constexpr int32_t MAX_DELAY = RING - 2;        // the longest delay in samples (a tap of d reads d + 1 back)
    static constexpr int32_t TAP_UNITY = 2147483647;      // the amplitude of 1.0

    void reset() override;

    // Built in code as by the commands: a group sending its taps' sum to out (none: nowhere) with its
    // output and feedback gains (1.0 is unity), which becomes the current group; a tap of the current
    // group, its delay in samples and its amplitude (1.0 is unity), which becomes the current tap. False,
    // nothing made, when the program has no room (a tap also without a current group).
    bool addGroup(KW_Buffer* out, double outputGain, double feedbackGain);
    bool addTap(int32_t delay, double amplitude);

    static KW_Object* create();
    static KW_value m_g(KW_Effect_Deline& e, const KW_value& arg);
    static KW_value m_go(KW_Effect_Deline& e, const KW_value& arg);
    // -ga, -gf: the current group's output and feedback gains
    template <int32_t KW_Effect_Deline_Group::*Gain>
    static KW_value m_gain(KW_Effect_Deline& e, const KW_value& arg);
    static KW_value m_gc(KW_Effect_Deline& e, const KW_value& arg);
    static KW_value m_d(KW_Effect_Deline& e, const KW_value& arg);
    static KW_value m_dt(KW_Effect_Deline& e, const KW_value& arg);
    static KW_value m_da(KW_Effect_Deline& e, const KW_value& arg);
    static const KW_Option options[];

protected:
    // Compiles the program when the input is set (otherwise the node does not run).
    void prepare() override;
    // Runs the program over the input block; the next block is compiled afresh.
    void processBlock() override;

private:
    friend struct KW_Seam<KW_Effect_Deline>;
    using Published = KW_Effect_Deline_Published;

    // A new group, current from now on, or a new tap of the group, current in it; none when the program
    // has no room. Called with the editing lock held; the caller publishes.
    KW_Effect_Deline_Group* newGroup();
    KW_Effect_Deline_Group_Delay* newTap(KW_Effect_Deline_Group& group);

    // The compiled program: groups in order, each followed in steps by its taps.
    struct Step {
        uint32_t reach;  // the delay plus one: how far back from the write position the tap reads
        int32_t amplitude;
    };
    struct Outlet {
        const KW_Effect_Deline_Group* group;
        int32_t taps, outputGain, feedbackGain;
        int32_t* out;    // this block's view of the output buffer, or none
        int32_t length;  // its length
        int32_t offset;  // where the block's first sample lands: length - n (before the view when negative)
    };

    KW_Effect_Deline();
    static int32_t delayOf(const Published::Tap& tap, int32_t clock);
    void compile();
    template <class Combine>
    void run(const int32_t* x, int32_t n, Combine combine);

    // Command side: the lists, changed and published under the lock.
    void publish();
    KW_Effect_Deline_Group_Delay* currentDelay() const { return currentGroup ? currentGroup->currentDelay : nullptr; }
    // Whether the program has room for so many more words.
    bool room(int32_t words) const { return programLength <= Published::PROGRAM_WORDS - words; }
    std::mutex editing;
    std::vector<std::unique_ptr<KW_Effect_Deline_Group>> groups;
    std::vector<std::unique_ptr<KW_Effect_Deline_Group_Delay>> delays;  // every tap made, also those let go
    KW_Effect_Deline_Group* currentGroup = nullptr;
    int32_t programLength = 0;  // words: GROUP_WORDS per group, TAP_WORDS per tap compiled
    Published published;

    // Audio thread.
    std::unique_ptr<int32_t[]> ring;
    uint32_t writeIndex = 0;
    std::unique_ptr<Outlet[]> outlets;
    std::unique_ptr<Step[]> steps;
    int32_t outletCount = 0;
};
