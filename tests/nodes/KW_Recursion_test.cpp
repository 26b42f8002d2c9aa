// Two recursion nodes in a row run in one pass. The same two nodes kept apart by a copy between spare
// buffers run one after the other; both graphs go through the same programme (block lengths, inputs,
// what the outputs held, switching, modes, frequencies, clocks) and must give the same samples in every
// buffer, for every pair of kinds and every way of sharing buffers.
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include "core/KW_command.h"
#include "graph/Graph_fixture.h"
#include "graph/KW_Effect.h"

namespace {

constexpr int32_t LONGEST = 1024;

struct Kind {
    const char* name;
    const char* command;
};
const Kind kinds[] = {
    {"lopass", "KW_Effect_Lopass -i %o -o %o -f 1000 -clock 48000"},
    {"bapass", "KW_Effect_Bapass -i %o -o %o -f 1000 -q .618 -mode sub -clock 48000"},
};

// The buffers each node reads and writes (0 and 1 inputs, 2 the work buffer), and whether the pair
// runs in one pass: not where the second reads what the first writes.
struct Wiring {
    const char* name;
    int inA, outA, inB, outB;
    int32_t workLength;  // 0: the block length
    bool paired;
};
const Wiring wirings[] = {
    {"SameInputSameOutput", 0, 2, 0, 2, 0, true},  // the filter's graph
    {"OtherInputs", 0, 2, 1, 2, 0, true},
    {"SecondWritesFirstsInput", 0, 2, 1, 0, 0, true},
    {"FirstInPlace", 2, 2, 0, 2, 0, true},
    {"ShortWorkBuffer", 0, 2, 0, 2, 100, true},
    {"SecondReadsFirstsOutput", 0, 2, 2, 2, 0, false},
    {"FirstInPlaceSecondReadsIt", 0, 0, 0, 2, 0, false},
};

struct Pair {
    Pair(const Kind& a, const Kind& b, const Wiring& w, bool apart) : g(LONGEST) {
        for (KW_Buffer*& x : io) x = g.buffer();
        if (w.workLength) KW_command("%o -l %i", io[2], w.workLength);
        first = g.make<KW_Effect>(a.command, io[w.inA], io[w.outA]);
        if (apart) g.make<KW_Effect>("KW_Effect_Copy -i %o -o %o", g.buffer(), g.buffer());
        second = g.make<KW_Effect>(b.command, io[w.inB], io[w.outB]);
        g.end();
    }
    Graph g;
    KW_Buffer* io[3];
    KW_Effect* first;
    KW_Effect* second;
};

class RecursionPair : public ::testing::TestWithParam<std::tuple<int, int, int>> {};

TEST_P(RecursionPair, SameSamplesAsOneAfterTheOther) {
    const auto [ka, kb, wi] = GetParam();
    const Wiring& w = wirings[wi];
    Pair together(kinds[ka], kinds[kb], w, false), apart(kinds[ka], kinds[kb], w, true);
    std::mt19937 random(20261213);
    auto pick = [&](int n) { return int(random() % uint32_t(n)); };
    const char* modes[] = {"set", "add", "sub", "stn", "adn", "sbn"};
    const int32_t lengths[] = {512, 1, 64, 37, 1000, 255, 2, 1024};
    for (int block = 0; block < 300; ++block) {
        const int32_t n = block < 250 ? lengths[pick(8)] : 512;
        const uint32_t seed = random();
        const int what = block < 250 ? pick(12) : 0;
        const int value = pick(1 << 16);
        for (Pair* p : {&together, &apart}) {
            KW_command("%o -bl %i", p->g.pipe, n);
            uint32_t s = seed;
            for (KW_Buffer* b : p->io) Graph::fill(b, [&](int32_t) { return int32_t(s = s * 1664525u + 1013904223u) >> 1; });
            KW_Effect* e = value & 1 ? p->first : p->second;
            switch (what) {
            case 1: KW_command("KW_Effect %o -on %i", e, value >> 1 & 1); break;
            case 2: KW_command("KW_Effect %o -mode %s", e, modes[(value >> 1) % 6]); break;
            case 3: KW_command("%o -f %i", e, 20 + (value >> 1) % 20000); break;
            case 4: KW_command("KW_Effect %o -clock %i", e, (value >> 1) % 2 ? 44100 : 96000); break;
            case 5: KW_command("KW_Effect %o -on 1", e); break;
            }
            if (block == 250)  // the last blocks steady, both on
                for (KW_Effect* x : {p->first, p->second}) KW_command("KW_Effect %o -on 1", x);
            p->g.pipe->process();
        }
        for (int b = 0; b < 3; ++b)
            ASSERT_EQ(Graph::contents(together.io[b]), Graph::contents(apart.io[b])) << "block " << block << " buffer " << b;
    }
    EXPECT_EQ(together.first->stepWith(*together.second), w.paired);
}

INSTANTIATE_TEST_SUITE_P(Recursion, RecursionPair,
                         ::testing::Combine(::testing::Range(0, 2), ::testing::Range(0, 2),
                                            ::testing::Range(0, int(std::size(wirings)))),
                         [](const auto& info) {
                             return std::string(kinds[std::get<0>(info.param)].name) + "_" +
                                    kinds[std::get<1>(info.param)].name + "_" + wirings[std::get<2>(info.param)].name;
                         });

}  // namespace
