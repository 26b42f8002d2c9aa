// What a delay line's audio thread compiles its program from: a flat description of the groups and taps
// (per group its gains, its tap count and the group itself, whose output port the compilation reads; per
// tap its time, whether the time counts samples, and its amplitude), published by the command side after
// every change. Commands change the lists from any thread while the audio thread compiles and runs, so the
// description lives in two tables allocated once:
//
// - The command side (one writer at a time: the delay line's command lock) fills the table that is not
//   published (draft) and publishes it (publish) by flipping the published index.
// - The audio thread (the one reader) takes the published table and marks itself reading in one atomic
//   step (beginRead), reads it and clears the mark (endRead). It never waits and allocates nothing.
// - When the mark was set as the writer flipped the index, the reader is in the table just retired, which
//   the next change will fill: the writer waits until it sees the mark clear (at most one compilation).
//   Any read that starts after the flip takes the new table, so from then on the retired one is free.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>

class KW_Effect_Deline_Group;

class KW_Effect_Deline_Published {
public:
    // The program's capacity in words: 4 per group and 2 per tap. Every tap belongs to a group.
    static constexpr int32_t PROGRAM_WORDS = 16384, GROUP_WORDS = 4, TAP_WORDS = 2;
    static constexpr int32_t MAX_GROUPS = PROGRAM_WORDS / GROUP_WORDS;
    static constexpr int32_t MAX_TAPS = (PROGRAM_WORDS - GROUP_WORDS) / TAP_WORDS;

    struct Group {
        const KW_Effect_Deline_Group* group;
        int32_t outputGain, feedbackGain;
        int32_t taps;  // the group's taps follow those of the groups before it
    };
    struct Tap {
        float time;
        int32_t amplitude;
        bool inSamples;
    };
    struct Table {
        int32_t groups, taps;
        Group group[MAX_GROUPS];
        Tap tap[MAX_TAPS];
    };

    KW_Effect_Deline_Published() : tables(new Table[2]()) {}

    // Command side, under the owner's command lock: the table to fill, then its publication.
    Table& draft() { return tables[(slot.load(std::memory_order_relaxed) & INDEX) ^ 1]; }
    void publish();

    // Audio thread: the published table, readable until endRead.
    const Table& beginRead() { return tables[slot.fetch_or(READING, std::memory_order_acquire) & INDEX]; }
    void endRead() { slot.fetch_and(~READING, std::memory_order_release); }

private:
    enum : uint32_t { INDEX = 1, READING = 2 };

    std::unique_ptr<Table[]> tables;
    std::atomic<uint32_t> slot{0};
};
