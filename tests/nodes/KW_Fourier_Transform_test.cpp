#include <gtest/gtest.h>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>
#include "core/KW_command.h"
#include "graph/Graph_fixture.h"
#include "nodes/KW_Fourier_Tables.h"
#include "nodes/KW_Fourier_Transform.h"
#include "support/Allocation_counter.h"

template <>
struct KW_Seam<KW_Fourier_Transform> {
    static KW_Buffer* history(const KW_Fourier_Transform& t) { return t.history; }
};

namespace {

using Samples = std::vector<int32_t>;
using Seam = KW_Seam<KW_Fourier_Transform>;

// A transform reading one buffer of the given block length, made by command with the given options.
struct Transform {
    explicit Transform(const std::string& options, int32_t block = 8) : g(block) {
        in = g.buffer();
        node = g.make<KW_Fourier_Transform>(("KW_Fourier_Transform -i %o " + options).c_str(), in);
        g.end();
    }
    // Runs one block over these samples (the input's length becomes theirs).
    Samples run(const Samples& x) {
        KW_command("KW_Buffer %o -l %i", in, int32_t(x.size()));
        std::copy(x.begin(), x.end(), in->samples());
        g.pipe->process();
        return Graph::contents(node->work());
    }
    Graph g;
    KW_Buffer* in;
    KW_Fourier_Transform* node;
};

// The real parts of a work buffer's complex values.
Samples real(const Samples& w) {
    Samples r;
    for (size_t i = 0; i < w.size(); i += 2) r.push_back(w[i]);
    return r;
}

struct Example {
    const char* options;
    Samples input;
    Samples work;
};

class FourierExample : public ::testing::TestWithParam<Example> {};

TEST_P(FourierExample, GivesTheExactValues) {
    const Example& e = GetParam();
    Transform t(e.options);
    EXPECT_EQ(t.run(e.input), e.work);
}

// Forward: the twiddle of unity 2147483647 makes hi(300 x 2147483647) = 149, not 150; three halvings
// leave 2^20 - 3 in bin 0 and 1 in bin 4. Backward: unscaled.
INSTANTIATE_TEST_SUITE_P(
    Fourier, FourierExample,
    ::testing::Values(Example{"-s 0", {100, 300}, {199, 0, -99, 0}},
                      Example{"-s 2", Samples(8, 1 << 20), {1048573, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
                      Example{"-s 1 -d backward", {1000, 0, 0, 0, 0, 0, 0, 0}, {1000, 0, 1000, 0, 1000, 0, 1000, 0}}));

// Forward then backward returns the frame reversed in time, the 1/N undone.
TEST(Fourier, ForwardThenBackwardReversesTheFrame) {
    Graph g(8);
    KW_Buffer* in = g.buffer();
    KW_Fourier_Transform* f = g.make<KW_Fourier_Transform>("KW_Fourier_Transform -i %o -s 2", in);
    KW_Fourier_Transform* b = g.make<KW_Fourier_Transform>("KW_Fourier_Transform -s 2 -d backward");
    KW_command("%o -i %o", b, f->work());
    g.end();
    Graph::fill(in, [](int32_t k) { return 1000 * (k + 1); });
    g.pipe->process();
    EXPECT_EQ(real(Graph::contents(b->work())), Samples({997, 7993, 6995, 5997, 4997, 3997, 2999, 2001}));
}

// sin^2(pi i / 8) with pi as a double weighs 2^30 by 0, 157245849, 536870911 (the angle a little short
// of pi / 4), 916495974, 1 at the middle, and 536870912 beyond it: the same transform as the weighted
// frame without window.
TEST(Fourier, HannWindowWeighsTheFrame) {
    Transform windowed("-s 2 -win sin");
    Transform plain("-s 2");
    const Samples weighted = {0, 157245849, 536870911, 916495974, 1073741824, 916495974, 536870912, 157245849};
    EXPECT_EQ(windowed.run(Samples(8, 1 << 30)), plain.run(weighted));

    const auto& hann = KW_Fourier_Tables::shared.hann;
    EXPECT_EQ(hann[0], 0.0);
    EXPECT_EQ(hann[2048], 1.0) << "the middle of every window";
}

struct Word {
    const char* option;
    const char* given;
    const char* answer;
};

class FourierWord : public ::testing::TestWithParam<Word> {};

// Starting from the default, then from the other setting: only the two words of each option change it.
TEST_P(FourierWord, OnlyItsTwoWordsChangeIt) {
    const Word& w = GetParam();
    Transform t("");
    const std::string ask = std::string(" -") + w.option;
    EXPECT_EQ(answer(("%o" + ask + " %s" + ask).c_str(), t.node, w.given), w.answer);
    EXPECT_EQ(answer(("%o" + ask + " 1" + ask).c_str(), t.node), w.answer) << "a number is no word";
}

INSTANTIATE_TEST_SUITE_P(Fourier, FourierWord,
                         ::testing::Values(Word{"d", "backward", "backward"}, Word{"d", "forward", "forward"},
                                           Word{"d", "sideways", "forward"}, Word{"d", "", "forward"},
                                           Word{"d", "Backward", "forward"}, Word{"win", "sin", "sin"},
                                           Word{"win", "none", "none"}, Word{"win", "hann", "none"},
                                           Word{"win", "sine", "none"}));

TEST(Fourier, UnknownWordsKeepTheSetting) {
    Transform t("-d backward -win sin");
    EXPECT_EQ(answer("%o -d sideways -win hann -d -win", t.node), "backward sin");
    EXPECT_EQ(answer("%o -d 0 -win 1 -d -win", t.node), "backward sin");
    EXPECT_EQ(answer("%o -d forward -win none -d -win", t.node), "forward none");
}

TEST(Fourier, SizeGivesBothBuffersTheirLengths) {
    Transform t("");
    EXPECT_EQ(answer("%o -s", t.node), "-1") << "no size yet";
    EXPECT_EQ(t.node->work(), nullptr);
    for (int32_t s : {0, 5, 11}) {
        EXPECT_EQ(answer("%o -s %i -s", t.node, s), std::to_string(s));
        EXPECT_EQ(t.node->work()->length(), 4 << s);
        EXPECT_EQ(Seam::history(*t.node)->length(), 2 << s);
    }
    intptr_t w = 0;
    KW_command("%o -w", t.node, &w);
    EXPECT_EQ(reinterpret_cast<KW_Buffer*>(w), t.node->work());
}

// Sizes beyond the twiddles' reach and negative ones are refused, and leave the buffers as they are.
TEST(Fourier, SizeRefusesWhatTheTablesDoNotCover) {
    Transform t("-s 2");
    t.run(Samples(8, 1 << 20));
    const Samples before = Graph::contents(t.node->work());
    ASSERT_EQ(before[0], 1048573);
    for (const char* bad : {"12", "-1", "1000", "-2147483648", "2.0", "two"}) {
        EXPECT_EQ(answer((std::string("%o -s ") + bad + " -s").c_str(), t.node), "2") << bad;
        EXPECT_EQ(Graph::contents(t.node->work()), before) << bad;
        EXPECT_EQ(Graph::contents(Seam::history(*t.node)), Samples(8, 1 << 20)) << bad;
    }
    KW_command("%o -s 2", t.node);
    EXPECT_EQ(Graph::contents(t.node->work()), Samples(16, 0)) << "a size given again clears";
    EXPECT_EQ(Graph::contents(Seam::history(*t.node)), Samples(8, 0));
}

// The history keeps the last N samples across blocks of any length, oldest first: each block's result
// is the transform of those N samples given at once to a fresh node.
TEST(Fourier, HistoryKeepsTheLastNSamples) {
    Transform t("-s 2 -win sin");
    Samples all;
    int32_t next = 1;
    for (int32_t n : {3, 3, 3, 12, 0, 1, 7, 8, 9}) {
        Samples block;
        for (int32_t k = 0; k < n; ++k) block.push_back(1000 * next++);
        all.insert(all.end(), block.begin(), block.end());
        Samples last(8, 0);
        for (size_t k = 0; k < 8 && k < all.size(); ++k) last[7 - k] = all[all.size() - 1 - k];
        Transform fresh("-s 2 -win sin");
        EXPECT_EQ(t.run(block), fresh.run(last)) << "after " << all.size() << " samples";
        EXPECT_EQ(Seam::history(*t.node)->ring, int32_t(all.size() % 8));
    }
}

TEST(Fourier, WithoutInputOrSizeNothingHappens) {
    Transform unsized("-win sin");
    unsized.g.pipe->process();
    unsized.node->transform(unsized.in->samples(), 8);
    EXPECT_EQ(unsized.node->work(), nullptr);

    Transform t("-s 1");
    t.run({1, 2, 3, 4});
    const Samples before = Graph::contents(t.node->work());
    KW_command("%o -i 0", t.node);
    t.g.pipe->process();
    EXPECT_EQ(Graph::contents(t.node->work()), before);
    t.node->transform(nullptr, 4);
    EXPECT_EQ(Graph::contents(t.node->work()), before);
}

// A backward input shorter than 2N samples: the missing parts count as 0, and nothing past the input
// is read (the sanitizers would see it).
TEST(Fourier, ShortBackwardInputCountsTheRestAsZero) {
    Transform shortInput("-s 1 -d backward");
    Transform whole("-s 1 -d backward");
    EXPECT_EQ(shortInput.run({1000, 5, 7}), whole.run({1000, 5, 7, 0, 0, 0, 0, 0}));
    EXPECT_EQ(shortInput.run({7}), whole.run({7, 0, 0, 0, 0, 0, 0, 0}));
}

// The work buffer can be presented to another transform whole or in parts, as a node running transforms
// itself does: the same result as from a buffer of those samples.
TEST(Fourier, TransformTakesPartOfAnotherWorkBuffer) {
    Transform source("-s 1");
    source.run({1 << 20, -(1 << 20), 3 << 18, 12345});
    const int32_t* w = source.node->work()->samples();
    Transform direct("-s 1"), presented("-s 1");
    for (int32_t part = 0; part < 2; ++part) {
        presented.node->transform(w + 4 * part, 4);
        EXPECT_EQ(Graph::contents(presented.node->work()), direct.run(Samples(w + 4 * part, w + 4 * part + 4)));
    }
}

TEST(Fourier, OwnsItsBuffers) {
    Transform t("-s 3");
    KW_command("KW_Buffer %o -delete", t.node->work());
    EXPECT_EQ(t.node->work(), nullptr) << "deleted from outside";
    t.g.pipe->process();
    KW_command("%o -s 3", t.node);
    ASSERT_NE(t.node->work(), nullptr) << "made again";
    EXPECT_EQ(t.run(Samples(16, 1 << 20))[0], 1048572) << "16 samples of 2^20 after four halvings";

    KW_Fourier_Transform* node = nullptr;
    KW_command("KW_Fourier_Transform -s 3", &node);
    KW_Buffer* work = node->work();
    KW_Buffer* history = Seam::history(*node);
    KW_command("%o -delete", node);
    EXPECT_FALSE(KW_Object::live(work));
    EXPECT_FALSE(KW_Object::live(history));
}

TEST(Fourier, ProcessingAllocatesNothing) {
    Graph g(1024);
    KW_Buffer* in = g.buffer();
    KW_Fourier_Transform* f = g.make<KW_Fourier_Transform>("KW_Fourier_Transform -i %o -s 9 -win sin", in);
    KW_Fourier_Transform* b = g.make<KW_Fourier_Transform>("KW_Fourier_Transform -s 9 -d backward");
    KW_command("%o -i %o", b, f->work());
    g.end();
    Graph::fill(in, [](int32_t k) { return k * 1000; });
    EXPECT_EQ(0, allocationsDuring([&] {
        for (int i = 0; i < 3; ++i) g.pipe->process();
    }));
    EXPECT_NE(real(Graph::contents(b->work())), Samples(1024, 0));
}

// The owned buffers keep their lengths whatever the sound pipe's block.
TEST(Fourier, BuffersDoNotFollowTheBlock) {
    Transform t("-s 4", 64);
    KW_command("KW_Soundpipe %o -bl 8", t.g.pipe);
    EXPECT_EQ(t.node->work()->length(), 64);
    EXPECT_EQ(Seam::history(*t.node)->length(), 32);
}

// Computed by the compiler, in extended precision: the ends exact, and (on Linux, whose C library the
// figures were checked against) every entry as sinl and cosl give it.
TEST(FourierTables, TwiddlesAreCosineAndSineTruncated) {
    const auto& tw = KW_Fourier_Tables::shared.twiddle;
    EXPECT_EQ(tw[0].c, 2147483647);
    EXPECT_EQ(tw[0].s, 0);
    EXPECT_EQ(tw[1024].c, 0);
    EXPECT_EQ(tw[1024].s, 2147483647);
    EXPECT_EQ(tw[512].c, tw[512].s);
    EXPECT_EQ(tw[1536].c, -tw[512].c);
    EXPECT_LT(tw[1025].c, 0);
    EXPECT_EQ(tw[1].s, 3294197) << "sin(pi / 2048) x 2147483647 = 3294197.36";
#if defined(__linux__) && (defined(__x86_64__) || defined(__i386__))
    int differ = 0;
    for (int32_t j = 0; j < KW_Fourier_Tables::TWIDDLES; ++j) {
        const long double a = 3.14159265358979323846264338327950288L * j / 2048;
        differ += tw[j].c != int32_t(cosl(a) * 2147483647.0L) || tw[j].s != int32_t(sinl(a) * 2147483647.0L);
    }
    EXPECT_EQ(differ, 0);
#endif
}

// The window's sines, rounded to double, against sin(): the C library's sin is within an ulp, not
// always correctly rounded; ours is (but for one value within a millionth of an ulp of a midpoint).
TEST(FourierTables, HannSinesWithinAnUlpOfTheLibrarys) {
    const auto& hann = KW_Fourier_Tables::shared.hann;
    int differ = 0;
    for (int32_t j = 0; j < KW_Fourier_Tables::MAX_POINTS; ++j) {
        const double s = std::sqrt(hann[j]), library = std::sin(3.141592653589793 * j / 4096);
        ASSERT_LE(std::fabs(s - library), std::nextafter(library, 2.0) - library) << j;
        differ += s != library;
    }
    EXPECT_LE(differ, 8);
}

// The same bits on every build: a digest of the whole tables, the same figure natively and on both
// Windows builds.
TEST(FourierTables, AreTheSameOnEveryBuild) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&KW_Fourier_Tables::shared);
    uint64_t h = 14695981039346656037ull;
    for (size_t k = 0; k < sizeof(KW_Fourier_Tables); ++k) h = (h ^ bytes[k]) * 1099511628211ull;
    EXPECT_EQ(h, 12478977504356230722ull);
}

}  // namespace
