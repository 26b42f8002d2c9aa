#include "nodes/KW_Effect_Deline.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>
#include "core/Command_said.h"
#include "core/KW_command.h"
#include "graph/Graph_fixture.h"
#include "support/Allocation_counter.h"
#include "support/Answer.h"

template <>
struct KW_Seam<KW_Effect_Deline> {
    // The sample written t samples after the node's first one (the write position starts at 0 and moves down).
    static int32_t written(const KW_Effect_Deline& e, uint32_t t) { return e.ring[(0u - t) & 0xFFFF]; }
    static uint32_t writeIndex(const KW_Effect_Deline& e) { return e.writeIndex; }
    static int32_t programLength(const KW_Effect_Deline& e) { return e.programLength; }
    static bool prepared(const KW_Effect_Deline& e) { return e.prepared; }
    static const KW_Effect_Deline_Group* group(const KW_Effect_Deline& e) { return e.currentGroup; }
    static const KW_Effect_Deline_Group_Delay* tap(const KW_Effect_Deline& e) { return e.currentDelay(); }
};
using Seam = KW_Seam<KW_Effect_Deline>;

namespace {

constexpr int32_t FULL = 1 << 30;
constexpr int32_t ECHO = FULL - 129;  // 2^30 through a tap of amplitude 1 and an output gain of 1

// The way another node builds a plain fixed delay: 512 as an integer counts samples (513 of delay).
const char* const FIXED = "KW_Effect_Deline -i %o -g % -go %o -ga 1 -d % -dt 512 -da 1";

auto impulse(int32_t at, int32_t v = FULL) {
    return [=](int32_t k) { return k == at ? v : 0; };
}
int32_t silence(int32_t) { return 0; }

// A delay line with an input and one output buffer, built by the command given (its %o: the input, then
// the output); the output is filled with `before` ahead of every block.
struct Line {
    Line(int32_t block, const char* command) : g(block) {
        in = g.buffer();
        out = g.buffer();
        node = g.make<KW_Effect_Deline>(command, in, out);
        g.end();
    }
    template <class F>
    std::vector<int32_t> block(F input, int32_t before = 0) {
        Graph::fill(in, input);
        Graph::fill(out, [&](int32_t) { return before; });
        g.pipe->process();
        return Graph::contents(out);
    }
    Graph g;
    KW_Buffer* in;
    KW_Buffer* out;
    KW_Effect_Deline* node;
};

// The nonzero samples of an output: position and value.
std::vector<std::pair<int32_t, int32_t>> peaks(const std::vector<int32_t>& v, int32_t from = 0) {
    std::vector<std::pair<int32_t, int32_t>> p;
    for (size_t k = 0; k < v.size(); ++k)
        if (v[k]) p.emplace_back(from + int32_t(k), v[k]);
    return p;
}
using Peaks = std::vector<std::pair<int32_t, int32_t>>;

TEST(Deline, IntegerTapGivesTheInputBack513SamplesLater) {
    Line l(512, FIXED);
    EXPECT_EQ(answer("%o -ga -gf -dt", l.node), "8388607 0 512.000000");
    EXPECT_EQ(peaks(l.block(impulse(0))), Peaks{}) << "nothing within the first block";
    EXPECT_EQ(peaks(l.block(silence)), Peaks({{1, ECHO}})) << "2^30 comes out as 2^30 - 129, 513 samples later";
    EXPECT_EQ(peaks(l.block(impulse(511, -FULL))), Peaks{});
    EXPECT_EQ(peaks(l.block(silence)), Peaks{});
    EXPECT_EQ(peaks(l.block(silence)), Peaks({{0, -FULL + 128}})) << "shifts round toward minus infinity";
}

// Groups and taps belong to their delay line: deleting one by command would leave the line using a freed
// object, so "-delete" refuses them and the line goes on unchanged.
TEST(Deline, GroupsAndTapsCannotBeDeletedByCommand) {
    Line l(512, FIXED);
    KW_Object* group = nullptr;
    KW_Object* tap = nullptr;
    KW_command("%o -g -d", l.node, &group, &tap);
    ASSERT_NE(nullptr, group);
    ASSERT_NE(nullptr, tap);
    for (KW_Object* o : {group, tap}) {
        EXPECT_EQ(KW_ERROR_PARAM_REQUIRED, KW_command("KW_Object %o -delete", o));
        EXPECT_TRUE(KW_Object::live(o));
    }
    l.block(impulse(0));
    EXPECT_EQ(peaks(l.block(silence)), Peaks({{1, ECHO}}));
}

// The typical echo: 0.01 s at 44100 Hz, amplitude 0.7, fed back at half. 0.01 as a float is a little less
// than 0.01, so the delay is 440 samples, not 441.
TEST(Deline, TypicalEcho) {
    Line l(1024, "KW_Effect_Deline -i %o -clock 44100 -g % -go %o -ga 1.0 -gf 0.5 -d % -dt 0.01 -da 0.7");
    EXPECT_EQ(peaks(l.block(impulse(0))), Peaks({{441, 751619173}, {882, 263066642}}));
}

TEST(Deline, SecondsFollowTheClock) {
    Line l(16384, "KW_Effect_Deline -i %o -clock 48000 -g % -go %o -d % -dt 0.25 -da 1");
    EXPECT_EQ(answer("%o -dt", l.node), "0.250000");
    EXPECT_EQ(peaks(l.block(impulse(0))), Peaks({{12001, ECHO}})) << "12000 samples, and the one every tap adds";
    KW_command("KW_Effect %o -clock 44100", l.node);
    EXPECT_EQ(peaks(l.block(impulse(0))), Peaks({{11026, ECHO}})) << "the next block uses 11025";
}

TEST(Deline, FeedbackEchoesEvery100SamplesHalving) {
    Line l(512, "KW_Effect_Deline -i %o -g % -go %o -gf 0.5 -d % -dt 99 -da 1");
    EXPECT_EQ(answer("%o -gf", l.node), "4194303");
    const std::vector<int32_t> out = l.block(impulse(0));
    // Each echo: the last through the tap (x - 1 for 0 < x < 2^31), times 4194303 / 2^23, rounded down.
    const int32_t echoes[] = {FULL, 536870783, 268435327, 134217631, 67108799, 33554391};
    const int32_t heard[] = {0, ECHO, 536870718, 268435294, 134217614, 67108790};
    for (int32_t t = 0; t < 512; ++t) {
        ASSERT_EQ(Seam::written(*l.node, t), t % 100 ? 0 : echoes[t / 100]) << "ring at " << t;
        ASSERT_EQ(out[t], t % 100 ? 0 : heard[t / 100]) << "output at " << t;
    }
    for (int k = 1; k < 6; ++k) EXPECT_NEAR(double(echoes[k - 1]) / echoes[k], 2.0, 1e-5);
}

TEST(Deline, LettingTheTapsGoSilencesTheGroupAndItsFeedback) {
    Line l(512, "KW_Effect_Deline -i %o -g % -go %o -gf 0.5");
    KW_Effect_Deline_Group_Delay* tap = nullptr;
    KW_command("%o -d -dt 99 -da 1", l.node, &tap);
    ASSERT_TRUE(tap);
    EXPECT_EQ(peaks(l.block(impulse(0))).size(), 5u);
    EXPECT_EQ(Seam::programLength(*l.node), 6);
    EXPECT_EQ(answer("%o -gc", l.node), "");
    EXPECT_EQ(Seam::programLength(*l.node), 4);
    EXPECT_EQ(l.block(impulse(7, 12345), 777), std::vector<int32_t>(512, 0)) << "S = 0, in mode set";
    for (int32_t t = 512; t < 1024; ++t)
        ASSERT_EQ(Seam::written(*l.node, t), t == 512 + 7 ? 12345 : 0) << "no feedback at " << t;
    // The tap let go stays an object of its group: it can be selected and changed, to no effect.
    KW_command("%o -d %o", l.node, tap);
    EXPECT_EQ(Seam::tap(*l.node), tap);
    EXPECT_EQ(answer("%o -dt 5 -dt", l.node), "5.000000");
    KW_command("%o -da 1", l.node);
    EXPECT_EQ(tap->amplitude, 2147483647);
    EXPECT_EQ(peaks(l.block(impulse(0))), Peaks{});
    EXPECT_EQ(Seam::programLength(*l.node), 4);
}

TEST(Deline, AmplitudeWithoutAValueIsZero) {
    Line l(16, "KW_Effect_Deline -i %o -g % -go %o");
    KW_Effect_Deline_Group_Delay* tap = nullptr;
    KW_command("%o -d -dt 0", l.node, &tap);
    ASSERT_TRUE(tap);
    struct {
        const char* value;
        int32_t amplitude;
    } cases[] = {
        {"0.7", 1503238527}, {"1", 2147483647}, {"0.5", 1073741823}, {"word", 1073741823}, {"2", INT32_MAX},
        {"-1", -2147483647}, {"-2.5", INT32_MIN}, {"1e30", INT32_MAX}, {"0", 0},
    };
    for (const auto& c : cases) {
        KW_command((std::string("%o -da ") + c.value).c_str(), l.node);
        EXPECT_EQ(tap->amplitude, c.amplitude) << c.value;
    }
    KW_command("%o -da 1", l.node);
    EXPECT_EQ(peaks(l.block(impulse(0))), Peaks({{1, ECHO}}));
    EXPECT_EQ(answer("%o -da", l.node), "0") << "asking sets it to 0 and answers 0";
    EXPECT_EQ(tap->amplitude, 0);
    EXPECT_EQ(peaks(l.block(impulse(0))), Peaks{});
    KW_command("%o -da 1 -da %", l.node);
    EXPECT_EQ(tap->amplitude, 0) << "the escape is no value either";
}

TEST(Deline, GainsAreTheNumberTimes8388607) {
    Line l(16, "KW_Effect_Deline -i %o -g % -go %o");
    struct {
        const char* value;
        const char* gain;
    } cases[] = {{"1", "8388607"},       {"1.0", "8388607"},          {"0.5", "4194303"},
                 {"-0.5", "-4194303"},   {"256", "2147483392"},       {"257", "2147483647"},
                 {"-1000", "-2147483648"}, {"word", "-2147483648"},   {"0", "0"}};
    for (const auto& c : cases) {
        const std::string command = std::string("%o -ga ") + c.value + " -gf " + c.value + " -ga -gf";
        EXPECT_EQ(answer(command.c_str(), l.node), std::string(c.gain) + " " + c.gain) << c.value;
    }
    EXPECT_EQ(answer("%o -ga %f -ga", l.node, std::nan("")), "0") << "not a number: 0";
}

// The group's result r combined with what the output held (o = 1000).
TEST(Deline, EveryModeCombinesTheGroupsResult) {
    const int32_t o = 1000, r = ECHO;
    struct {
        const char* mode;
        int32_t sample;
    } cases[] = {{"set", r}, {"add", o + r}, {"sub", o - r}, {"stn", -r}, {"adn", -(o + r)}, {"sbn", r - o}};
    for (const auto& c : cases) {
        Line l(8, "KW_Effect_Deline -i %o -g % -go %o -d % -dt 2 -da 1");
        KW_command((std::string("KW_Effect %o -mode ") + c.mode).c_str(), l.node);
        const std::vector<int32_t> out = l.block(impulse(0), o);
        EXPECT_EQ(out[3], c.sample) << c.mode;
    }
}

TEST(Deline, TwoGroupsAddIntoOneBuffer) {
    Line l(16, "KW_Effect_Deline -i %o -mode add -g % -go %o -ga 0.5 -d % -dt 0 -da 1");
    KW_command("%o -g % -go %o -d % -dt 3 -da 0.5", l.node, l.out);
    std::vector<int32_t> expect(16, 1000);
    expect[1] += 536870783;  // 2^30 through amplitude 1, then half the output gain
    expect[4] += 536870847;  // through half the amplitude, then the output gain 1
    EXPECT_EQ(l.block(impulse(0), 1000), expect);
    EXPECT_EQ(Seam::programLength(*l.node), 12);
}

TEST(Deline, WithoutInputItNeverRuns) {
    Line l(16, "KW_Effect_Deline -i %o -g % -go %o -d % -dt 0 -da 1");
    KW_command("%o -i 0", l.node);
    EXPECT_EQ(l.block(impulse(0), 5), std::vector<int32_t>(16, 5));
    EXPECT_FALSE(Seam::prepared(*l.node)) << "its preparation never completes";
    EXPECT_EQ(Seam::writeIndex(*l.node), 0u);
    KW_command("%o -i %o", l.node, l.in);
    EXPECT_EQ(peaks(l.block(impulse(0))), Peaks({{1, ECHO}}));
    EXPECT_EQ(Seam::writeIndex(*l.node), 0x10000u - 16);
    KW_command("%o -delete", l.in);
    EXPECT_EQ(l.node->port(KW_Effect::IN), nullptr);
    l.g.pipe->process();
    EXPECT_EQ(Seam::writeIndex(*l.node), 0x10000u - 16) << "its input deleted, it stops";
}

// The block's samples land on the last n samples of a longer output; a shorter one takes the last of them.
TEST(Deline, OutputsOfOtherLengthsGetWhatFits) {
    struct {
        int32_t length;
        int32_t at;  // where the echo of the impulse at 11 lands
    } cases[] = {{8, 4}, {16, 12}, {24, 20}, {0, -1}};
    for (const auto& c : cases) {
        Line l(16, "KW_Effect_Deline -i %o -g % -go %o -d % -dt 0 -da 1");
        KW_command("KW_Buffer %o -l %i", l.out, c.length);
        int32_t* all = l.out->samples();  // both halves of the storage: 2 * length samples
        std::fill(all, all + 2 * c.length, -1);
        Graph::fill(l.in, impulse(11));
        l.g.pipe->process();
        for (int32_t k = 0; k < 2 * c.length; ++k) {
            const int32_t expect = k == c.at ? ECHO : k < c.length && k >= c.length - 16 ? 0 : -1;
            ASSERT_EQ(all[k], expect) << "length " << c.length << ", sample " << k;
        }
    }
}

// Delays outside 0 to 65534 samples are held at the ends, after the conversion with the clock.
TEST(Deline, DelaysAreHeldBetween0And65534Samples) {
    struct {
        const char* time;
        int32_t clock;
        int32_t at;  // where the impulse comes out: the delay plus 1
    } cases[] = {
        {"0", 48000, 1},      {"-5", 48000, 1},       {"65534", 48000, 65535}, {"65535", 48000, 65535},
        {"70000", 0, 65535},  {"2.0", 48000, 65535},  {"-0.5", 48000, 1},      {"1e30", 48000, 65535},
        {"-1e30", 48000, 1},  {"0.5", 0, 1},          {"0.5", -48000, 1},      {"1.0", 44100, 44101},
    };
    for (const auto& c : cases) {
        Line l(32768, "KW_Effect_Deline -i %o -g % -go %o -d % -da 1");
        KW_command((std::string("KW_Effect_Deline %o -clock %i -dt ") + c.time).c_str(), l.node, c.clock);
        Peaks p = peaks(l.block(impulse(0)));
        for (auto& [k, v] : peaks(l.block(silence), 32768)) p.emplace_back(k, v);
        EXPECT_EQ(p, Peaks({{c.at, ECHO}})) << c.time << " at " << c.clock;
    }
    Line l(64, "KW_Effect_Deline -i %o -clock 48000 -g % -go %o -d % -da 1");
    KW_command("%o -dt %f", l.node, std::nan(""));
    EXPECT_EQ(peaks(l.block(impulse(0))), Peaks({{1, ECHO}})) << "not a number: 0";
}

// One group with as many taps as the program holds (4 + 2 * 8190 = 16384 words): one more tap or group is
// refused with an error and changes nothing; taps let go make room again.
TEST(Deline, AProgramBeyond16384WordsIsRefused) {
    Line l(16, "KW_Effect_Deline -i %o -g % -go %o");
    for (int32_t k = 0; k < 8189; ++k) ASSERT_EQ(KW_command("%o -d % -dt 3 -da 1", l.node), KW_OK) << k;
    KW_Effect_Deline_Group_Delay* last = nullptr;
    ASSERT_EQ(KW_command("%o -d -dt 3 -da 1", l.node, &last), KW_OK);
    ASSERT_EQ(Seam::programLength(*l.node), 16384);
    void* cell = &cell;
    for (const char* command : {"%o -d -dt 7", "%o -g -ga 0"}) {
        const Said r = said(command, l.node, &cell);
        EXPECT_EQ(r.status, KW_ERROR_MEMORY_CANNOT_ALLOCATE) << command;
        EXPECT_EQ(r.out, std::string("spcpp: ") + command + "\nspcpp: param '" + command[4] +
                             "' refused: Cannot allocate memory\n");
        EXPECT_EQ(cell, &cell) << "nothing stored";
    }
    EXPECT_EQ(Seam::programLength(*l.node), 16384);
    EXPECT_EQ(Seam::tap(*l.node), last) << "the current ones stay";
    EXPECT_EQ(answer("%o -dt -ga", l.node), "3.000000 8388607");
    const std::vector<int32_t> out = l.block(impulse(0));
    EXPECT_EQ(out[4], 2147475202) << "8190 taps of 2^30 - 1, the sum wrapping to 2147475458";
    EXPECT_EQ(answer("%o -gc", l.node), "");
    EXPECT_EQ(said("%o -g % -d % -d % -d %", l.node).status, KW_OK);
    EXPECT_EQ(Seam::programLength(*l.node), 14);
}

// Built in code, a line is the line its commands build: the same answers, the same samples; what the
// commands refuse, the members refuse.
TEST(Deline, BuiltInCodeAsByItsCommands) {
    Line byCommands(512, "KW_Effect_Deline -i %o -g % -go %o -ga 0.9 -gf 0.5 -d % -dt 99 -da 0.7");
    Line inCode(512, "KW_Effect_Deline -i %o");
    EXPECT_FALSE(inCode.node->addTap(99, 0.7)) << "no group yet";
    EXPECT_EQ(Seam::programLength(*inCode.node), 0);
    ASSERT_TRUE(inCode.node->addGroup(inCode.out, 0.9, 0.5));
    ASSERT_TRUE(inCode.node->addTap(99, 0.7));
    EXPECT_EQ(answer("%o -ga -gf -dt -da", inCode.node), answer("%o -ga -gf -dt -da", byCommands.node));
    EXPECT_EQ(Seam::programLength(*inCode.node), Seam::programLength(*byCommands.node));
    for (int b = 0; b < 3; ++b) {
        const auto input = [b](int32_t k) { return b == 0 && k == 5 ? FULL : 0; };
        ASSERT_EQ(inCode.block(input), byCommands.block(input)) << "block " << b;
    }
    while (inCode.node->addTap(3, 1.0)) {}
    const int32_t full = Seam::programLength(*inCode.node);
    EXPECT_FALSE(inCode.node->addGroup(nullptr, 1.0, 0.0));
    EXPECT_EQ(Seam::programLength(*inCode.node), full) << "nothing made";
    EXPECT_EQ(said("%o -d", inCode.node).status, KW_ERROR_MEMORY_CANNOT_ALLOCATE) << "the commands agree";
}

TEST(Deline, SelectingTakesOnlyItsOwnGroupsAndTheCurrentGroupsTaps) {
    Line l(16, "KW_Effect_Deline -i %o");
    Line other(16, "KW_Effect_Deline -i %o -g % -go %o");
    KW_Effect_Deline_Group *g1 = nullptr, *g2 = nullptr, *foreign = nullptr;
    KW_Effect_Deline_Group_Delay *t1 = nullptr, *t2 = nullptr, *t3 = nullptr, *foreignTap = nullptr;
    KW_command("%o -g -d -d", l.node, &g1, &t1, &t2);
    KW_command("%o -g -d", l.node, &g2, &t3);
    KW_command("%o -g %o -g -d", other.node, nullptr, &foreign, &foreignTap);
    KW_Buffer* gone = nullptr;
    KW_command("KW_Buffer", &gone);
    KW_command("%o -delete", gone);
    // Another node's group, a tap, a buffer, a node, a stale reference, a number: ignored.
    for (const void* o : {(const void*)foreign, (const void*)t1, (const void*)l.in, (const void*)other.node,
                          (const void*)gone}) {
        KW_command("%o -g %o", l.node, o);
        EXPECT_EQ(Seam::group(*l.node), g2);
    }
    KW_command("%o -g 12345", l.node);
    EXPECT_EQ(Seam::group(*l.node), g2);
    KW_command("%o -g %o", l.node, g1);
    EXPECT_EQ(Seam::group(*l.node), g1);
    // Another group's tap, another node's tap, a group: ignored; the current group's taps: taken.
    for (const void* o : {(const void*)t3, (const void*)foreignTap, (const void*)g1}) {
        KW_command("%o -d %o", l.node, o);
        EXPECT_EQ(Seam::tap(*l.node), t2);
    }
    KW_command("%o -d %o", l.node, t1);
    EXPECT_EQ(Seam::tap(*l.node), t1);
    KW_command("%o -d 0", l.node);
    EXPECT_EQ(Seam::tap(*l.node), nullptr) << "0: no tap";
    EXPECT_EQ(answer("%o -dt 5 -dt -da", l.node), "") << "tap options without a tap do nothing";
    EXPECT_EQ(answer("%o -g 0 -ga 1 -gf 1 -go %o -go -gc -d -d", l.node, l.out), "")
        << "group options without a group do nothing; \"d\" makes no tap";
    EXPECT_EQ(Seam::group(*l.node), nullptr);
    EXPECT_EQ(g1->outputGain, 8388607);
    EXPECT_EQ(Seam::programLength(*l.node), 4 * 2 + 2 * 3);
}

// Every option and query kind on one typical build.
TEST(Deline, OptionsAnswerWhatTheyHold) {
    Line l(16, "KW_Effect_Deline -i %o");
    KW_Effect_Deline_Group* g = nullptr;
    KW_Effect_Deline_Group_Delay* d = nullptr;
    KW_command("%o -g -go %o -ga 1.0 -gf 0.5 -d -dt 0.25 -da 0.7", l.node, &g, l.out, &d);
    ASSERT_TRUE(g && d);
    EXPECT_EQ(answer("%o -i -go -ga -gf -dt", l.node), hex(l.in) + " " + hex(l.out) + " 8388607 4194303 0.250000");
    EXPECT_EQ(Seam::group(*l.node), g);
    EXPECT_EQ(Seam::tap(*l.node), d);
    EXPECT_EQ(d->amplitude, 1503238527);
    EXPECT_EQ(answer("%o -go 0 -go", l.node), hex(nullptr));
    EXPECT_EQ(answer("%o -dt 512 -dt", l.node), "512.000000");
    EXPECT_TRUE(d->inSamples);
    EXPECT_EQ(answer("%o -dt 512.0 -dt word -dt", l.node), "512.000000");
    EXPECT_FALSE(d->inSamples);
    const Said r = said("%o -delete", l.node);
    EXPECT_EQ(r.status, KW_OK);
    EXPECT_FALSE(KW_Object::live(l.node));
    EXPECT_FALSE(KW_Object::live(g)) << "its groups and taps go with it";
    EXPECT_FALSE(KW_Object::live(d));
}

TEST(Deline, ProcessingAllocatesNothing) {
    Line l(512, "KW_Effect_Deline -i %o -g % -go %o -gf 0.3 -d % -dt 0.001 -da 0.5 -d % -dt 77 -da 0.25");
    KW_command("%o -clock 44100 -g % -go %o -d % -dt 3 -da 1 -gc -d % -dt 9 -da 1", l.node, l.out);
    EXPECT_EQ(0, allocationsDuring([&] {
        for (int k = 0; k < 4; ++k) l.g.pipe->process();
    }));
}

// A command thread keeps rebuilding the taps (let go, then two made and tuned, one option at a time) while
// the audio thread runs blocks: every block is computed from one whole state of the lists, never from a
// half-written one. It runs until the blocks have seen the changes (at most a minute on a machine so busy
// that the threads hardly ever meet). The ThreadSanitizer build runs it too.
TEST(Deline, TapsChangeWhileBlocksRun) {
    constexpr int32_t N = 64;
    Line l(N, "KW_Effect_Deline -i %o -g % -go %o");
    auto x = [](int64_t t) { return t < 0 ? 0 : int32_t(uint32_t(4096 * (t + 1))); };
    auto through = [&](int64_t t, int32_t d) { return uint32_t((int64_t(x(t - d - 1)) * 2147483647) >> 31); };
    auto heard = [](uint32_t S) { return int32_t((int64_t(int32_t(S)) * 8388607) >> 23); };
    std::atomic<int> cycles{0};
    std::atomic<bool> done{false};
    std::thread commands([&] {
        while (!done.load()) {
            KW_command("%o -gc", l.node);
            KW_command("%o -d % -dt 10 -da 1", l.node);
            KW_command("%o -d % -dt 20 -da 1", l.node);
            ++cycles;
        }
    });
    int seen[3] = {};
    auto kinds = [&] { return (seen[0] > 0) + (seen[1] > 0) + (seen[2] > 0); };
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int64_t t0 = 0;
    for (int b = 0; b < 400 || cycles.load() < 200 || kinds() < 3; ++b, t0 += N) {
        const std::vector<int32_t> out = l.block([&](int32_t k) { return x(t0 + k); });
        int state = -1;
        for (int s = 0; s < 3 && state < 0; ++s) {
            bool all = true;
            for (int32_t k = 0; k < N && all; ++k) {
                const int64_t t = t0 + k;
                const uint32_t S = (s >= 1 ? through(t, 10) : 0) + (s == 2 ? through(t, 20) : 0);
                all = out[k] == heard(S);
            }
            if (all) state = s;
        }
        ASSERT_GE(state, 0) << "block " << b << " matches no state of the taps";
        ++seen[state];
        if (std::chrono::steady_clock::now() > limit) break;
        std::this_thread::yield();  // as an audio thread waits for its next block
    }
    done = true;
    commands.join();
    EXPECT_EQ(kinds(), 3) << "the changes reached the blocks: " << seen[0] << " " << seen[1] << " " << seen[2];
}

}  // namespace
