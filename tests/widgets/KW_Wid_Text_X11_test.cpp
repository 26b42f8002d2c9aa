// The text label rendered through fontconfig and FreeType: aligned and centred, the colour with the
// glyphs' coverage as alpha over a transparent picture, a text too wide for its label drawn smaller until it
// fits whole, and UTF-8 read as such (a byte that starts no sequence read as Latin-1).
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include "core/KW_command.h"
#include "Ink.h"
#include "widgets/KW_Wid_Text.h"
#include "windows/KW_Win.h"

namespace {

struct LabelTest : testing::Test {
    KW_Win win{200, 100};
    KW_Wid_Text* label = nullptr;

    void make(int w, int h, const char* options, const char* text) {
        char command[256];
        std::snprintf(command, sizeof command, "KW_Wid_Text -l 0 -t 0 -w %d -h %d %s -text %%s", w, h, options);
        KW_command(command, &label, text);
        KW_command("KW_Wid %o -win %o", label, &win);
        label->prepare();
    }
    ~LabelTest() override {
        if (label) KW_command("%o -delete", label);
    }
};

TEST_F(LabelTest, AlignsLeftCentredOrRightAndCentresVertically) {
    make(80, 16, "-font Tahoma -size 12", "Filter");
    for (int32_t horz : {-1, 0, 5}) {
        KW_command("KW_Wid_Text %o -horz %i", label, horz);
        label->prepare();
        const Ink ink = inkOf(*label);
        ASSERT_GT(ink.pixels, 20) << horz;
        EXPECT_LE(std::abs(ink.top - (15 - ink.bottom)), 3) << horz;
        if (horz < 0) {
            EXPECT_LE(ink.left, 2) << horz;
        } else if (horz > 0) {
            EXPECT_GE(ink.right, 76) << horz;
        } else {
            EXPECT_LE(std::abs(ink.left - (79 - ink.right)), 2) << horz;
        }
        EXPECT_EQ(12, label->renderedSize) << "a short word keeps its size";
    }
}

TEST_F(LabelTest, GlyphsTakeTheColourWithTheirCoverageAsAlpha) {
    make(80, 16, "-font Tahoma -size 12 -color 0x00A57BBD", "Filter");
    int full = 0, partial = 0;
    for (int k = 0; k < 80 * 16; ++k) {
        const KW_Pix_A32 q = label->picture.pixels[k];
        if (q.a == 0) {
            EXPECT_EQ(0u, q.word()) << "untouched pixels stay transparent";
            continue;
        }
        EXPECT_EQ(0x00BD7BA5u, q.word() & 0xFFFFFF) << "every touched pixel has the colour itself";
        full += q.a == 255;
        partial += q.a < 255;
    }
    EXPECT_GT(full, 0);
    EXPECT_GT(partial, 0) << "edges are smoothed";
}

// The editor's labels, with their boxes and texts: each drawn whole inside its box, the title (too wide at
// its size in the default sans-serif face) at a smaller size.
TEST_F(LabelTest, TextsTooWideForTheirLabelAreDrawnSmallerUntilTheyFit) {
    struct Case {
        int w, h;
        const char* options;
        const char* text;
    };
    const Case cases[] = {{180, 20, "-font Tahoma -size 12", "3-rd order Butterworth low-pass"},
                          {96, 18, "-font Tahoma -size 12", "Cutoff frequency"},
                          {64, 18, "-font Tahoma -size 12", "10000 Hz"},
                          {40, 16, "-size 30", "Filter"}};
    for (const Case& c : cases) {
        if (label) KW_command("%o -delete", label);
        make(c.w, c.h, c.options, c.text);
        const Ink ink = inkOf(*label);
        ASSERT_GT(ink.pixels, 20) << c.text;
        EXPECT_GT(ink.left, 0) << c.text << ": nothing cut on the left";
        EXPECT_LT(ink.right, c.w - 1) << c.text << ": nothing cut on the right";
        EXPECT_GT(ink.top, 0) << c.text;
        EXPECT_LT(ink.bottom, c.h - 1) << c.text;
        EXPECT_GE(label->renderedSize, KW_Wid_Text_X11::SMALLEST_SIZE) << c.text;
    }
}

TEST_F(LabelTest, ReadsUtf8AndTakesOtherBytesAsLatin1) {
    make(80, 16, "-size 12", "caf\xC3\xA9");
    const std::vector<KW_Pix_A32> utf8(label->picture.pixels, label->picture.pixels + 80 * 16);
    KW_command("KW_Wid_Text %o -text %s", label, "caf\xE9");
    label->prepare();
    EXPECT_EQ(0, std::memcmp(utf8.data(), label->picture.pixels, utf8.size() * sizeof(KW_Pix_A32)));
    // A sequence cut short, and one beyond Unicode, draw what they can and end where the text ends.
    for (const char* odd : {"ab\xF0\x9F", "\xF8\x88\x80\x80\x80", "\xC3"}) {
        KW_command("KW_Wid_Text %o -text %s", label, odd);
        label->prepare();
        EXPECT_STREQ(odd, label->renderedText.get());
    }
}

TEST_F(LabelTest, RendersAgainForANewTextAtTheNextDraw) {
    make(80, 16, "", "Filter");
    const int before = inkOf(*label).pixels;
    EXPECT_GT(before, 20) << "the default face at the default size";
    KW_command("KW_Wid_Text %o -text %s", label, "Cutoff frequency");
    EXPECT_EQ(before, inkOf(*label).pixels) << "the option itself renders nothing";
    KW_Pic<KW_Pix_A32> target;
    target.resize(80, 16);
    label->draw(target, 0, 0, {0, 0, 80, 16});
    EXPECT_STREQ("Cutoff frequency", label->renderedText.get());
    EXPECT_NE(before, inkOf(*label).pixels);
}

TEST(Label, DetachedItRendersNothing) {
    KW_Wid_Text* label = nullptr;
    KW_command("KW_Wid_Text -w 80 -h 16 -text Filter", &label);
    label->prepare();
    EXPECT_EQ(nullptr, label->picture.pixels);
    EXPECT_FALSE(label->rendered);
    KW_command("%o -delete", label);
}

}  // namespace
