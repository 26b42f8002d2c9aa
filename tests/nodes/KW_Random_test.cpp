#include <gtest/gtest.h>
#include <map>
#include <thread>
#include <vector>
#include "nodes/KW_Random_seam.h"

namespace {

// Restores the process's sequence after a test that moved it to a state of its own.
struct KeepState {
    uint64_t saved = Random_seam::state();
    ~KeepState() { Random_seam::setState(saved); }
};

// The sequence from the seed, fixed for every build and every run.
TEST(Random, FixedSequenceOf31BitDraws) {
    uint64_t s = Random_seam::SEED;
    std::vector<uint32_t> first;
    for (int i = 0; i < 4; ++i) first.push_back(KW_Random::draw(s));
    EXPECT_EQ(first, (std::vector<uint32_t>{908834774, 1093944153, 1392341196, 822192870}));
    uint32_t high = 0;
    for (int i = 0; i < 100000; ++i) high |= KW_Random::draw(s);
    EXPECT_EQ(high, 0x7FFFFFFFu) << "every one of the 31 bits is used, and no more";
}

// A reservation of n draws moves the shared state exactly n draws on, whatever n (the jump composes
// the steps by squaring).
TEST(Random, ReservationSkipsTheDrawsTaken) {
    KeepState keep;
    for (uint32_t n : {0u, 1u, 2u, 3u, 7u, 64u, 1000u, 4097u, 1u << 22}) {
        const uint64_t s0 = 0x0123456789ABCDEFu * (n + 1);
        Random_seam::setState(s0);
        EXPECT_EQ(KW_Random::reserve(n), s0) << n;
        uint64_t s = s0;
        for (uint32_t i = 0; i < n; ++i) KW_Random::draw(s);
        EXPECT_EQ(Random_seam::state(), s) << n;
    }
}

// Two threads reserving at once: the runs they get tile the sequence, none lost and none shared.
TEST(Random, ThreadsNeverShareDraws) {
    KeepState keep;
    const uint64_t s0 = 42;
    Random_seam::setState(s0);
    std::vector<std::pair<uint64_t, uint32_t>> got[2];
    auto reserveMany = [](std::vector<std::pair<uint64_t, uint32_t>>& runs, uint32_t salt) {
        for (uint32_t i = 0; i < 20000; ++i) {
            const uint32_t n = (i * 2654435761u + salt) % 64 + 1;
            runs.emplace_back(KW_Random::reserve(n), n);
        }
    };
    std::thread a(reserveMany, std::ref(got[0]), 1u), b(reserveMany, std::ref(got[1]), 2u);
    a.join();
    b.join();
    std::map<uint64_t, uint32_t> runs;
    for (auto& g : got) {
        for (auto& r : g) EXPECT_TRUE(runs.emplace(r).second) << "two runs from the same state";
    }
    uint64_t s = s0;
    size_t used = 0;
    for (auto run = runs.find(s); run != runs.end(); run = runs.find(s), ++used) {
        for (uint32_t i = 0; i < run->second; ++i) KW_Random::draw(s);
    }
    EXPECT_EQ(used, runs.size()) << "the runs follow each other from the first state on";
    EXPECT_EQ(s, Random_seam::state()) << "and end where the sequence now stands";
}

}  // namespace
