// Two recursion nodes in a row run in one pass. The same two nodes kept apart by a copy between spare
// buffers run one after the other; both graphs go through the same programme (block lengths, inputs,
// what the outputs held, switching, modes, frequencies, clocks) and must give the same samples in every
// buffer, for every pair of kinds and every way of sharing buffers. Strips that hold one value are
// written without the recursion where the state keeps; the samples stay those of the difference
// equation run sample by sample.
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <vector>
#include "core/KW_command.h"
#include "graph/Graph_fixture.h"
#include "graph/KW_Effect.h"
#include "nodes/KW_Effect_Bapass.h"
#include "nodes/KW_Effect_Lopass.h"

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

// The filter's graph (a one-pole low-pass set into the work buffer, a band-pass subtracted from it: the
// pair), and either node alone, against their kernels stepped one sample at a time. The input goes from
// rest through silence, held values, sound and back, so that strips meet states that keep, states that
// settle (onto a value, or into a cycle the rounding leaves) and held values that end within a strip.
TEST(RecursionSteady, StripsOfOneValueGiveTheSamplesOfTheRecursion) {
    struct Input {
        const char* name;
        int32_t length;
        int32_t (*sample)(int32_t k, uint32_t noise);
    };
    const Input inputs[] = {
        {"silence from rest", 512, [](int32_t, uint32_t) { return 0; }},
        {"a held value", 700, [](int32_t, uint32_t) { return 1 << 28; }},
        {"held, one other sample last", 128, [](int32_t k, uint32_t) { return k == 127 ? 5 : 1 << 28; }},
        {"noise", 333, [](int32_t, uint32_t noise) { return int32_t(noise) >> 2; }},
        {"silence after sound", 1024, [](int32_t, uint32_t) { return 0; }},
        {"silence, settled", 1000, [](int32_t, uint32_t) { return 0; }},
        {"minus full scale", 64, [](int32_t, uint32_t) { return -(1 << 30); }},
        {"silence, one sample in a strip", 200, [](int32_t k, uint32_t) { return k == 70 ? 1 << 20 : 0; }},
        {"silence again", 1024, [](int32_t, uint32_t) { return 0; }},
    };
    for (int nodes : {1, 2, 3}) {  // the low-pass, the band-pass, both
        Graph g(LONGEST);
        KW_Buffer* in = g.buffer();
        KW_Buffer* out = g.buffer();
        auto* lowpass = nodes & 1 ? g.make<KW_Effect_Lopass>(kinds[0].command, in, out) : nullptr;
        auto* bandpass = nodes & 2 ? g.make<KW_Effect_Bapass>(kinds[1].command, in, out) : nullptr;
        g.end();
        g.pipe->process();  // prepares the nodes
        if (lowpass && bandpass) ASSERT_TRUE(lowpass->stepWith(*bandpass));  // paired
        g.pipe->reset();
        auto lo = lowpass ? lowpass->kernel() : KW_Effect_Onepole::Kernel{};
        auto ba = bandpass ? bandpass->kernel() : KW_Effect_Bapass::Kernel{};
        std::vector<int32_t> expected(LONGEST);
        uint32_t noise = 1;
        for (int round = 0; round < 3; ++round)
            for (const Input& input : inputs) {
                const int32_t n = input.length - round * 7;  // strips at other places each round
                KW_command("%o -bl %i", g.pipe, n);
                Graph::fill(in, [&](int32_t k) { return input.sample(k, noise = noise * 1664525u + 1013904223u); });
                Graph::fill(out, [](int32_t k) { return k * 977; });
                for (int32_t k = 0; k < n; ++k) {
                    const uint32_t x = uint32_t(in->samples()[k]);
                    uint32_t y = uint32_t(out->samples()[k]);
                    if (lowpass) y = lo(x);
                    if (bandpass) y -= ba(x);
                    expected[k] = int32_t(y);
                }
                g.pipe->process();
                const std::vector<int32_t> got = Graph::contents(out);
                ASSERT_EQ(std::vector<int32_t>(expected.begin(), expected.begin() + n), got)
                    << "nodes " << nodes << ", round " << round << ": " << input.name;
            }
    }
}

}  // namespace
