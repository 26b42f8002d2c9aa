// The level meter: segments lit up to the level in the colour of their position, unlit above it, the
// boundary segment blended; only the segments between the old and the new level rewritten; and odd
// settings and levels that neither crash nor touch anything outside the pictures.
#include <cmath>
#include <random>
#include <string>
#include "Art.h"
#include "KW_Wid_Pal_Line_seam.h"
#include "Make_and_ask.h"
#include "nodes/KW_Fpu.h"
#include "support/Answer.h"
#include "widgets/KW_Wid_Pal.h"

namespace {

const uint32_t BG = 0x80202020, FG = 0xFF10C040, RG = 0xFFE01008, MARK = 0x12345678;

// Each byte trunc((1 − f) × unlit + f × lit).
KW_Pix_A32 mixed(uint32_t unlit, uint32_t lit, double f) {
    const uint32_t u = unlit, l = lit;
    uint32_t word = 0;
    for (int shift = 0; shift < 32; shift += 8)
        word |= uint32_t(std::floor((1 - f) * ((u >> shift) & 0xFF) + f * ((l >> shift) & 0xFF))) << shift;
    return KW_Pix_A32::of(word);
}

// Segment k of METER (first 0, last 59, threshold 0.8) when v = 60 × level: lit below v's segment, in rg
// from segment 48 on (position 48/59 = 0.8136; 47/59 = 0.7966 is still fg), the boundary blended.
KW_Pix_A32 segment(int k, double v) {
    const int n = int(std::floor(v));
    const uint32_t lit = k >= 48 ? RG : FG;
    return k < n ? KW_Pix_A32::of(lit) : k > n ? KW_Pix_A32::of(BG) : mixed(BG, lit, v - n);
}

// The pixel shown: a segment's colour with its alpha scaled by the art's, or the housing as it is drawn.
KW_Pix_A32 shown(int x, int y, double v) {
    if (x >= 60) return art::meter(x, y);
    KW_Pix_A32 p = segment(x, v);
    p.a = uint8_t(p.a * art::meter(x, y).a / 255);
    return p;
}

class PalTest : public ::testing::Test {
protected:
    KW_Wid_Pal* w = make<KW_Wid_Pal>("KW_Wid_Pal -w 62 -h 5 -res meter");
    KW_Wid_Pal_Line* line = new KW_Wid_Pal_Line;

    PalTest() { settings("-ch r -mn 0 -mx 59"); }
    ~PalTest() override {
        KW_command("%o -delete", w);
        delete line;
    }

    // The line with the colours and the threshold, and the options given.
    void settings(const std::string& options) {
        const std::string command = "KW_Wid_Pal %o -ln %o -rl 0.8 -bg %i -fg %i -rg %i " + options;
        ASSERT_EQ(KW_OK, KW_command(command.c_str(), w, line, BG, FG, RG)) << options;
    }
    void level(double x) { KW_command("KW_Wid_Pal %o -level %f", w, x); }
    KW_Pix_A32& at(int x, int y) const { return w->picture.row(y)[x]; }
    void mark() {
        for (int y = 0; y < w->picture.height; ++y)
            for (int x = 0; x < w->picture.width; ++x) at(x, y) = KW_Pix_A32::of(MARK);
    }
    void expectShowsArt() {
        for (int y = 0; y < w->picture.height; ++y)
            for (int x = 0; x < w->picture.width; ++x) ASSERT_EQ(art::meter(x, y).word(), at(x, y).word()) << x << "," << y;
    }
    void expectShows(double v, const std::string& what) {
        ASSERT_EQ(62, w->picture.width);
        ASSERT_EQ(5, w->picture.height);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 62; ++x) ASSERT_EQ(shown(x, y, v).word(), at(x, y).word()) << what << " at " << x << "," << y;
    }
};

TEST_F(PalTest, ResCopiesTheArtAndKeepsItAsTheSource) {
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 62; ++x) {
            ASSERT_EQ(art::meter(x, y).word(), at(x, y).word());
            ASSERT_EQ(art::meter(x, y).word(), w->source.row(y)[x].word());
        }
    ASSERT_NE(w->picture.pixels, w->source.pixels);
    level(0.5);
    EXPECT_EQ(art::meter(10, 4).word(), w->source.row(4)[10].word());
    // Unlike the picture widget's, the meter's -res leaves the widget's size as it is.
    auto* unsized = make<KW_Wid_Pal>("KW_Wid_Pal -res meter");
    EXPECT_EQ(0, unsized->width);
    EXPECT_EQ(0, unsized->height);
    EXPECT_EQ(62, unsized->picture.width);
    KW_command("%o -delete", unsized);
}

// Up to half (60 segments: 0 … 29 lit, 30 the boundary with f = 0, which is bg), back to a quarter
// (0 … 14 stay lit, 15 is the boundary), to the full scale, and levels that end inside a segment.
TEST_F(PalTest, ShowsEveryLevelOfASequence) {
    struct Step {
        double level, v;
    };
    for (const Step& s : {Step{0.0, 0}, Step{0.5, 30}, Step{0.25, 15}, Step{0.6875, 41.25}, Step{1.0, 60},
                          Step{0.0, 0}, Step{0.1171875, 7.03125}, Step{0.99609375, 59.765625}, Step{0.5, 30}}) {
        level(s.level);
        expectShows(s.v, "level " + std::to_string(s.level));
    }
}

TEST_F(PalTest, TheThresholdSwitchesToTheSecondColour) {
    level(1.0);
    EXPECT_EQ(FG, at(47, 0).word());
    EXPECT_EQ(RG, at(48, 0).word());
    EXPECT_EQ(FG, at(0, 3).word());
    EXPECT_EQ(RG, at(59, 3).word());
}

// 0.6875 × 60 = 41.25: segment 41 is a quarter of the way from bg (alpha 128) to fg, each byte truncated;
// in the row of alpha 128 that alpha is scaled again. An opaque lit colour there gets alpha 128.
TEST_F(PalTest, TheBoundarySegmentBlendsAndTheArtsAlphaScales) {
    level(0.6875);
    EXPECT_EQ((KW_Pix_A32{40, 72, 28, 159}).word(), at(41, 0).word());
    EXPECT_EQ((KW_Pix_A32{40, 72, 28, 79}).word(), at(41, 4).word());
    EXPECT_EQ((KW_Pix_A32{64, 192, 16, 128}).word(), at(40, 4).word());
    EXPECT_EQ((KW_Pix_A32{32, 32, 32, 64}).word(), at(42, 4).word());
}

// A new level rewrites the segments from the old level's to the new one's, both included, and no other
// pixel: everything else keeps what was there (here a mark painted over the whole picture).
TEST_F(PalTest, OnlyTheSegmentsBetweenTheOldAndTheNewLevelAreRewritten) {
    struct Case {
        double from, to, v;
        int low, high;
    };
    for (const Case& c : {Case{0.5, 0.75, 45, 30, 45}, Case{0.75, 0.25, 15, 15, 45}, Case{0.5, 0.5, 30, 30, 30},
                          Case{0.5, 0.515625, 30.9375, 30, 30}, Case{1.0, 0.0, 0, 0, 59}}) {
        level(c.from);
        mark();
        level(c.to);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 62; ++x) {
                const bool rewritten = x >= c.low && x <= c.high;
                ASSERT_EQ(rewritten ? shown(x, y, c.v).word() : MARK, at(x, y).word())
                    << c.from << " to " << c.to << " at " << x << "," << y;
            }
    }
}

// The first level finds the boxes (segment k is column k, rows 0 … 4) and paints every segment unlit
// before it shows the level; later levels find nothing again, whatever the settings say then.
TEST_F(PalTest, TheFirstLevelFindsTheBoxesAndPaintsEverySegmentUnlit) {
    EXPECT_FALSE(Line_seam::ready(*line));
    mark();
    level(0.25);
    EXPECT_TRUE(Line_seam::ready(*line));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 62; ++x)
            ASSERT_EQ(x < 60 ? shown(x, y, 15).word() : MARK, at(x, y).word()) << x << "," << y;
    for (int k = 0; k < 256; ++k) {
        const std::array<int32_t, 4> box = Line_seam::box(*line, k);
        const std::array<int32_t, 4> want = k < 60 ? std::array<int32_t, 4>{k, 0, k, 4}
                                                   : std::array<int32_t, 4>{INT32_MAX, INT32_MAX, 0, 0};
        ASSERT_EQ(want, box) << k;
    }
    KW_command("KW_Wid_Pal %o -mx 20 -level 0.5", w);
    EXPECT_EQ((std::array<int32_t, 4>{59, 0, 59, 4}), Line_seam::box(*line, 59));
}

// Which byte holds the number, and the key of the other bytes: green numbers over a key of red 3 find the
// housing (green 40) in the last two columns, as segment 40 of a meter from 40 to 41, at position 0 (fg).
TEST_F(PalTest, TheChannelAndTheKeyPickTheSegmentPixels) {
    settings("-ch g -cg 196608 -mn 40 -mx 41");
    level(1.0);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 62; ++x)
            ASSERT_EQ(x < 60 ? art::meter(x, y).word() : FG, at(x, y).word()) << x << "," << y;
}

// Every option and its answer. Colours are raw words, numbers converted, the threshold a float; "ch"
// answers the letter in force and clears that byte and the alpha byte of the key.
TEST_F(PalTest, OptionsSetAndAnswer) {
    struct Case {
        const char* options;
        const char* answer;
    };
    for (const Case& c : {Case{"-mn 3.7 -mn", "3"}, Case{"-mx -2.9 -mx", "-2"}, Case{"-mx 99 -mx", "99"},
                          Case{"-rl 1 -rl", "1.000000"}, Case{"-rl 0.25 -rl", "0.250000"}, Case{"-bg 258 -bg", "258"},
                          Case{"-fg 1.0 -fg", "1065353216"}, Case{"-rg -1 -rg", "-1"}, Case{"-cg 7 -cg", "7"},
                          Case{"-ch x -ch", "r"}, Case{"-ch green -ch", "g"}, Case{"-ch b -ch", "b"},
                          Case{"-cg -1 -ch r -cg", "65535"}, Case{"-cg -1 -ch g -cg", "16711935"},
                          Case{"-ch b -cg -1 -ch q -cg", "16776960"}, Case{"-level", ""}, Case{"-res", "meter"}}) {
        const std::string command = std::string("KW_Wid_Pal %o ") + c.options;
        EXPECT_EQ(c.answer, answer(command.c_str(), w)) << c.options;
    }
    EXPECT_EQ(0.8f, ask<float>("KW_Wid_Pal %o -rl 0.8 -rl", w));
    EXPECT_EQ(line, ask<KW_Wid_Pal_Line*>("KW_Wid_Pal %o -ln", w));
}

// -ln takes a line object or 0; a number that is no object, or an object of another class, changes
// nothing. A line destroyed is none any more.
TEST_F(PalTest, LnTakesOnlyALineObject) {
    KW_Object* other = make<KW_Object>("KW_Wid_Pic");
    KW_command("KW_Wid_Pal %o -ln %i", w, 12345);
    EXPECT_EQ(line, ask<KW_Wid_Pal_Line*>("KW_Wid_Pal %o -ln", w));
    KW_command("KW_Wid_Pal %o -ln %o", w, other);
    EXPECT_EQ(line, ask<KW_Wid_Pal_Line*>("KW_Wid_Pal %o -ln", w));
    KW_command("KW_Wid_Pal %o -ln 0", w);
    EXPECT_EQ(nullptr, ask<KW_Wid_Pal_Line*>("KW_Wid_Pal %o -ln", w));
    KW_command("KW_Wid_Pal %o -ln %o", w, line);
    delete line;
    line = nullptr;
    EXPECT_EQ(nullptr, ask<KW_Wid_Pal_Line*>("KW_Wid_Pal %o -ln", w));
    level(0.5);
    expectShowsArt();
    KW_command("%o -delete", other);
}

// Levels beyond 0 … 1 show the ends, NaN shows 0; the line keeps the level shown.
TEST_F(PalTest, LevelsOutsideTheScaleShowItsEnds) {
    struct Step {
        double level, v;
        float kept;
    };
    for (const Step& s : {Step{0.5, 30, 0.5f}, Step{NAN, 0, 0.0f}, Step{7.0, 60, 1.0f}, Step{-3.0, 0, 0.0f},
                          Step{1e30, 60, 1.0f}, Step{-INFINITY, 0, 0.0f}, Step{0.25, 15, 0.25f}}) {
        level(s.level);
        expectShows(s.v, "level " + std::to_string(s.level));
        EXPECT_EQ(s.kept, Line_seam::current(*line)) << s.level;
    }
}

// Segment numbers beyond the byte's range: the sweep reaches segments 0 … 59 of a scale from -5 to 300
// (306 segments; the threshold's segment is 239) and nothing beyond the boxes. A level that ends below
// segment 0 (306 / 64 − 5 = −0.22) leaves segment 0 unlit: the level's segment is rounded down, not toward
// zero, so no blend is made with a fraction below 0.
TEST_F(PalTest, AScaleBeyondTheBytesRangeLightsTheSegmentsItHas) {
    settings("-mn -5 -mx 300");
    for (double x : {0.5, 0.0, 1.0, 0.125, 0.015625}) {
        level(x);
        const double v = 306 * x;  // exact for these levels
        const int n = int(std::floor(v)) - 5;
        for (int y = 0; y < 5; ++y)
            for (int k = 0; k < 60; ++k) {
                KW_Pix_A32 p = k < n ? KW_Pix_A32::of(FG) : k > n ? KW_Pix_A32::of(BG) : mixed(BG, FG, v - std::floor(v));
                p.a = uint8_t(p.a * art::meter(k, y).a / 255);
                ASSERT_EQ(p.word(), at(k, y).word()) << x << " at " << k << "," << y;
            }
    }
}

// One segment (first = last) stands at position 0; a scale that ends below its start has no segment.
TEST_F(PalTest, OneSegmentOrNone) {
    settings("-mn 30 -mx 30");
    struct Step {
        double level;
        KW_Pix_A32 colour;
    };
    for (const Step& s : {Step{1.0, KW_Pix_A32::of(FG)}, Step{0.5, mixed(BG, FG, 0.5)}, Step{0.0, KW_Pix_A32::of(BG)}}) {
        level(s.level);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 62; ++x) {
                KW_Pix_A32 want = art::meter(x, y);
                if (x == 30) want = s.colour, want.a = uint8_t(want.a * art::meter(x, y).a / 255);
                ASSERT_EQ(want.word(), at(x, y).word()) << s.level << " at " << x << "," << y;
            }
    }
    settings("-mn 40 -mx 10");
    for (double x : {1.0, 0.5, 0.0, 1.0}) level(x);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 62; ++x) {
            if (x == 30) continue;  // unlit before the scale closed up
            ASSERT_EQ(art::meter(x, y).word(), at(x, y).word()) << x << "," << y;
        }
}

// A smaller source after the boxes were found: the meter works on the 20 x 3 pixels it has now, and the
// boxes that reach beyond them are cut (the sanitizer build sees any access outside).
TEST_F(PalTest, ASmallerSourceKeepsTheMeterInsideIt) {
    level(0.0);
    KW_command("KW_Wid_Pal %o -res short", w);
    ASSERT_EQ(20, w->picture.width);
    ASSERT_EQ(3, w->picture.height);
    for (double x : {1.0, 0.25}) {
        level(x);
        for (int y = 0; y < 3; ++y)
            for (int k = 0; k < 20; ++k)
                ASSERT_EQ(segment(k, 60 * x).word(), at(k, y).word()) << x << " at " << k << "," << y;
    }
}

// Without a source there is nothing to find: the level waits for a picture.
TEST(Pal, WithoutASourceALevelDoesNothing) {
    auto* w = make<KW_Wid_Pal>("KW_Wid_Pal -w 62 -h 5");
    KW_Wid_Pal_Line line;
    KW_command("KW_Wid_Pal %o -ln %o -ch r -mn 0 -mx 59 -rg -1 -level 0.5", w, &line);
    EXPECT_FALSE(Line_seam::ready(line));
    EXPECT_EQ(nullptr, w->picture.pixels);
    KW_command("KW_Wid_Pal %o -res meter -level 1", w);
    EXPECT_TRUE(Line_seam::ready(line));
    EXPECT_EQ(0xFFFFFFFFu, w->picture.row(0)[10].word());
    KW_command("%o -delete", w);
}

// The level's segment and fraction are those of r × x + first in extended precision (where that is exact:
// levels from 2^-31 on), computed in integers: levels at random and on both sides of every segment's start.
TEST(PalLine, ThePositionIsTheExtendedPrecisionOne) {
    KW_Fpu fpu(KW_Fpu::EXTENDED);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> level(std::ldexp(1.0f, -31), 1.0f);
    struct Scale {
        int32_t first, last;
    };
    for (const Scale& sc : {Scale{0, 59}, Scale{1, 22}, Scale{1, 21}, Scale{0, 255}, Scale{-5, 300}, Scale{200, 200}}) {
        KW_Wid_Pal_Line line;
        KW_Wid_Pal w;
        KW_Wid_Pal::m_ln(w, KW_value::object(&line));
        KW_command("KW_Wid_Pal %o -mn %i -mx %i", &w, sc.first, sc.last);
        const long double r = (long double)sc.last - sc.first + 1;  // segments
        std::vector<float> levels;
        for (int n = 0; n < 20000; ++n) levels.push_back(level(random));
        for (int k = 1; k < r; ++k) {
            const float at = float(k / r);
            levels.insert(levels.end(), {std::nextafter(at, 0.0f), at, std::nextafter(at, 1.0f)});
        }
        for (float x : levels) {
            const long double v = KW_Fpu::pin(r * (long double)x + sc.first);
            const long double segment = std::floor(v);
            const KW_Wid_Pal_Line::Position p = line.position(x);
            ASSERT_EQ((long long)segment, p.segment) << sc.first << ".." << sc.last << " at " << x;
            ASSERT_EQ(float(v - segment), p.fraction) << sc.first << ".." << sc.last << " at " << x;
        }
    }
}

// Without a line, every option but "res" and "ln" does nothing and answers the empty value.
TEST(Pal, WithoutALineOptionsDoNothing) {
    auto* w = make<KW_Wid_Pal>("KW_Wid_Pal -w 62 -h 5 -res meter");
    for (const KW_Option* row = KW_Wid_Pal::options + 1; row->name; ++row) {
        if (std::string(row->name) == "res" || std::string(row->name) == "ln") continue;
        for (const KW_value& a : {KW_value::integer(1), KW_value::real(0.5f), KW_value::text("r"), KW_value()}) {
            KW_value result;
            row->handler(&result, w, a);
            EXPECT_EQ(KW_value::EMPTY, result.kind) << row->name;
            EXPECT_EQ(0, result.value) << row->name;
        }
    }
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 62; ++x) ASSERT_EQ(art::meter(x, y).word(), w->picture.row(y)[x].word());
    KW_command("%o -delete", w);
}

}  // namespace
