#include <gtest/gtest.h>
#include <algorithm>
#include "nodes/KW_Effect_Freqmul.h"
#include "nodes/Repeater_fixture.h"
#include "support/Allocation_counter.h"

// One block with a writer that counts the samples the repeats write.
template <>
struct KW_Seam<KW_Effect_Freqmul> {
    static uint64_t writtenInABlock(KW_Effect_Freqmul& f) {
        uint64_t written = 0;
        f.process([&](const auto& r, uint32_t m0, uint32_t m1, int32_t* dst) {
            std::copy(r.period + m0, r.period + m1, dst);
            written += m1 - m0;
        });
        return written;
    }
};

namespace {

using Freqmul = Repeater<KW_Effect_Freqmul>;
constexpr uint32_t SIZE = KW_Effect_Freqmul::RING;

Freqmul make(int32_t block, const std::string& options = "") { return Freqmul("KW_Effect_Freqmul", block, options); }

int32_t copyOf(uint32_t, uint32_t, const std::vector<int32_t>& period, uint32_t m) { return period[m]; }

TEST(Freqmul, FactorIsConvertedAndStaysAtLeastOne) {
    Freqmul f = make(4);
    EXPECT_EQ(answer("%o -k", f.node), "2");
    struct Case {
        const char* set;
        const char* answer;
    };
    const Case cases[] = {{"-k 5", "5"}, {"-k 3.7", "3"}, {"-k 1", "1"}, {"-k 0", "1"},
                          {"-k -4", "1"}, {"-k word", "1"}, {"-k 2147483647", "2147483647"}, {"-k -0.5", "2147483647"}};
    for (const Case& c : cases) {
        KW_command((std::string("%o ") + c.set).c_str(), f.node);
        EXPECT_EQ(answer("%o -k", f.node), c.answer) << c.set;
    }
}

// A crossing after the period 0, 100, 50, -20 writes it k - 1 more times, then the crossing sample.
TEST(Freqmul, RepeatsThePeriodUnchanged) {
    const std::vector<int32_t> period = {0, 100, 50, -20};
    for (int32_t k = 1; k <= 5; ++k) {
        Freqmul f = make(1, " -k " + std::to_string(k));
        f.layOut(200, period);
        f.run({40});
        std::vector<int32_t> expect;
        for (int32_t j = 0; j < k; ++j) expect.insert(expect.end(), period.begin(), period.end());
        expect.push_back(40);
        EXPECT_EQ(std::vector<int32_t>(f.ring() + 200, f.ring() + 200 + expect.size()), expect) << "k " << k;
        EXPECT_EQ(f.ring()[200 + expect.size()], 0) << "k " << k;
        EXPECT_EQ(f.writeIndex(), 204u + 4u * uint32_t(k - 1)) << "k " << k;
        EXPECT_EQ(f.periodStart(), f.writeIndex()) << "k " << k;
    }
}

// With k = 1 nothing is repeated and the output is the input delayed by clock x lagTime + n samples
// (881 + 64 at 44100 Hz: 44100 x 0.0199999995529651641845703125 = 881.99998...), plus the one sample
// between the write and the read position.
TEST(Freqmul, FactorOneDelaysByAFixedLag) {
    Freqmul f = make(64, " -k 1 -clock 44100");
    auto x = [](int64_t t) { return int32_t(t * 1000 - 20000 * (t % 7)); };  // crossing zero now and then
    std::vector<int32_t> heard;
    for (int64_t start = 0; start < 64 * 40; start += 64) {
        const std::vector<int32_t> out = f.run(x, start);
        heard.insert(heard.end(), out.begin(), out.end());
    }
    for (int64_t t = 0; t < int64_t(heard.size()); ++t) ASSERT_EQ(heard[t], t < 946 ? 0 : x(t - 946)) << t;
}

// A square wave of period 100 comes out with period 50 once the lag has passed.
TEST(Freqmul, DoublesTheFrequencyOfASquareWave) {
    Freqmul f = make(64, " -k 2 -clock 44100");
    auto square = [](int64_t t) { return t % 100 < 50 ? 1 << 28 : -(1 << 28); };
    std::vector<int32_t> heard;
    for (int64_t start = 0; start < 64 * 60; start += 64) {
        const std::vector<int32_t> out = f.run(square, start);
        heard.insert(heard.end(), out.begin(), out.end());
    }
    const size_t settled = 1500;
    for (size_t t = settled; t + 50 < heard.size(); ++t) ASSERT_EQ(heard[t + 50], heard[t]) << t;
    EXPECT_EQ(std::count(heard.begin() + settled, heard.begin() + settled + 50, 1 << 28), 25);
    EXPECT_EQ(std::count(heard.begin() + settled, heard.begin() + settled + 50, -(1 << 28)), 25);
}

// Without upward crossings the writer moves one slot per input sample and the reader k slots per output
// sample: the second block (read from slot 0 on with k = 3, clock 0) hears every third input sample.
TEST(Freqmul, WithoutCrossingsTheReaderRunsAhead) {
    struct Case {
        const char* name;
        int32_t (*x)(int64_t);
        uint32_t written;  // ring slots written by two blocks
        int32_t behind;    // input sample t sits in slot t + behind
    };
    const Case cases[] = {
        {"all negative", [](int64_t t) { return int32_t(-1 - t); }, 128, 1},
        // The first sample still crosses from the initial -1: the one-sample period before it (a 0) is
        // written twice more.
        {"constant from the first sample", [](int64_t) { return 7; }, 130, 3},
    };
    for (const Case& c : cases) {
        Freqmul f = make(64, " -k 3");
        f.run(c.x, 0);
        const std::vector<int32_t> out = f.run(c.x, 64);
        EXPECT_EQ(f.writeIndex(), c.written) << c.name;
        for (int32_t j = 0; j < 64; ++j) {
            const int32_t slot = 3 * j, t = slot - c.behind;
            ASSERT_EQ(out[j], t >= 0 && slot <= int32_t(c.written) ? c.x(t) : 0) << c.name << " " << j;
        }
    }
}

// A crossing after a long period with a large factor writes what the plain algorithm writes, and its
// leading repeats, which later ones overwrite, cost nothing: also a period that wraps round the ring.
TEST(Freqmul, LargeFactorsLeaveTheRingAsThePlainAlgorithm) {
    struct Case {
        uint32_t start, length;
        int32_t k;
    };
    const Case cases[] = {{5000, 1000, 3},  {5000, 1000, 16}, {5000, 1000, 17}, {5000, 1000, 41},
                          {16000, 1000, 41}, {100, 16383, 5}, {9000, 4097, 1000}, {3, 1, 40000}};
    for (const Case& c : cases) {
        Freqmul f = make(1, " -k " + std::to_string(c.k));
        f.layOut(c.start, distinctPeriod(c.length));
        const uint32_t e = (c.start + c.length) % SIZE;
        uint32_t w = 0;
        const std::vector<int32_t> expect = repeatedPlainly(f.ringContents(), c.start, e, c.k, 40, copyOf, w);
        f.run({40});
        EXPECT_EQ(f.ringContents(), expect) << c.length << " x " << c.k;
        EXPECT_EQ(f.writeIndex(), w) << c.length << " x " << c.k;
        EXPECT_EQ(f.periodStart(), w) << c.length << " x " << c.k;
    }
}

// The largest factor: each crossing of a square wave (period 1000, two per block) ends at once, the period
// last in the ring and the write position (k - 1) x 1000 slots on.
TEST(Freqmul, LargestFactorEndsEveryCrossing) {
    Freqmul f = make(2000, " -k 2147483647 -clock 44100");
    auto square = [](int64_t t) { return t % 1000 < 500 ? 300 + int32_t(t % 1000) : -300 - int32_t(t % 1000); };
    f.run(square, 0);  // its first sample crosses from the initial -1 too
    for (int64_t start = 2000; start < 8000; start += 2000) {
        const uint32_t before = f.writeIndex();
        f.run(square, start);
        // Two crossings of 2^31 - 2 repeats of 1000 samples, plus 2000 samples written once.
        const uint64_t moved = 2 * (uint64_t(2147483646) * 1000) + 2000;
        EXPECT_EQ(f.writeIndex(), uint32_t((before + moved) % SIZE)) << start;
    }
    const uint32_t w = f.writeIndex(), crossing = f.periodStart();
    for (uint32_t m = 0; m < 1000; ++m) ASSERT_EQ(f.ring()[(crossing - 1000 + m) % SIZE], square(m)) << m;
    EXPECT_EQ(w, (crossing + 999) % SIZE);
}

// The ring as the plain algorithm leaves it after a block: every repeat written in turn.
struct PlainFreqmul {
    std::vector<int32_t> ring = std::vector<int32_t>(SIZE, 0);
    uint32_t w = 0, start = 0;
    int32_t previous = -1;
    void block(const std::vector<int32_t>& x, int32_t k) {
        for (int32_t v : x) {
            w = (w + 1) % SIZE;
            if (previous < 0 && v >= 0) {
                ring = repeatedPlainly(ring, start, w, k, v, copyOf, w);
                start = w;
            }
            ring[w] = v;
            previous = v;
        }
    }
};

// Many crossings in a block with a large factor: the repeats write at most the ring plus one period per
// block (not per crossing), and the ring ends as the plain algorithm leaves it. Periods of 2 samples with
// k 30000 would write 16384 samples at each of 256 crossings in a block of 512.
TEST(Freqmul, WorkPerBlockIsBoundedWhateverTheCrossings) {
    struct Case {
        int32_t k, period, block;
    };
    const Case cases[] = {{30000, 2, 512}, {30000, 3, 512}, {2147483647, 2, 64}, {9, 1000, 4096},
                          {40, 700, 1024}, {3, 100, 512},   {2, 2, 512},         {1000, 17, 40000}};
    for (const Case& c : cases) {
        Freqmul f = make(c.block, " -k " + std::to_string(c.k));
        PlainFreqmul plain;
        const bool plainToo = uint64_t(c.k) * uint64_t(c.block) < 100000000;
        uint64_t most = 0;
        for (int64_t start = 0; start < 4 * int64_t(c.block); start += c.block) {
            std::vector<int32_t> x(size_t(c.block));
            for (int32_t i = 0; i < c.block; ++i) {
                const int64_t t = start + i;
                x[size_t(i)] = int32_t(t % c.period) < c.period / 2 ? 1000 + int32_t(t % 97) : -1000 - int32_t(t % 89);
            }
            std::copy(x.begin(), x.end(), f.in->samples());
            most = std::max(most, KW_Seam<KW_Effect_Freqmul>::writtenInABlock(*f.node));
            if (plainToo) {
                plain.block(x, c.k);
                ASSERT_EQ(f.ringContents(), plain.ring) << c.k << " " << c.period << " block at " << start;
                ASSERT_EQ(f.writeIndex(), plain.w) << c.k << " " << c.period;
            }
        }
        EXPECT_LE(most, SIZE + uint64_t(c.period)) << c.k << " " << c.period;
    }
}

TEST(Freqmul, OverwritesTheOutputWhateverTheMode) {
    Freqmul f = make(16, " -clock 0");
    KW_command("KW_Effect %o -mode add", f.node);
    Graph::fill(f.out, [](int32_t) { return 5; });
    EXPECT_EQ(f.run(std::vector<int32_t>(16, -3)), std::vector<int32_t>(16, 0)) << "the unwritten ring, not 5 + 0";
}

// Without a buffer nothing moves; with a shorter output only as many samples as it holds are taken.
TEST(Freqmul, MissingBuffersAndShortOutputs) {
    Freqmul f = make(16, " -k 1");
    Graph::fill(f.out, [](int32_t) { return 9; });
    KW_command("%o -i 0", f.node);
    f.run(std::vector<int32_t>(16, 1));
    KW_command("%o -i %o -o 0", f.node, f.in);
    f.run(std::vector<int32_t>(16, 1));
    EXPECT_EQ(f.writeIndex(), 0u);
    EXPECT_EQ(Graph::contents(f.out), std::vector<int32_t>(16, 9));

    KW_command("%o -o %o", f.node, f.out);
    KW_command("KW_Buffer %o -l 8", f.out);
    int32_t* spare = f.out->samples() + 8;  // the second half, right after the eight samples
    std::fill(spare, spare + 8, 55);
    f.run(std::vector<int32_t>(16, -1));
    EXPECT_EQ(f.writeIndex(), 8u);
    EXPECT_EQ(std::vector<int32_t>(spare, spare + 8), std::vector<int32_t>(8, 55));
}

// Odd clocks give the lag clock x lagTime + n x k all the same, taken modulo the ring.
TEST(Freqmul, OddClocksKeepTheLagDefined) {
    for (int32_t clock : {INT32_MIN, -1, INT32_MAX}) {
        Freqmul f = make(64, " -k 3 -clock " + std::to_string(clock));
        f.run([](int64_t t) { return int32_t(t % 9) - 4; }, 0);
        const std::vector<int32_t> out = f.run([](int64_t t) { return int32_t(t % 9) - 4; }, 64);
        const int64_t lag = int64_t(double(clock) * double(0.02f) + 192.0);
        for (int32_t j = 0; j < 64; ++j) {
            const uint32_t slot = uint32_t(192 - lag + 3 * j) % SIZE;
            ASSERT_EQ(out[j], f.ring()[slot]) << clock << " " << j;
        }
    }
}

TEST(Freqmul, ProcessesWithoutAllocating) {
    Freqmul f = make(512, " -k 7 -clock 48000");
    auto x = [](int64_t t) { return int32_t((t % 83) * 1000) - 41000; };
    EXPECT_EQ(0, allocationsDuring([&] {
        for (int64_t start = 0; start < 512 * 8; start += 512) {
            Graph::fill(f.in, [&](int32_t k) { return x(start + k); });
            f.g.pipe->process();
        }
    }));
    EXPECT_NE(f.periodStart(), 0u);
}

}  // namespace
