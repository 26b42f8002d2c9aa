// The text label rendered by the platform's font engine (Tahoma on the bench): a cleared picture, a background
// that stays transparent, every touched pixel opaque, and the three alignments.
#include <gtest/gtest.h>
#include <algorithm>
#include "core/KW_command.h"
#include "Ink.h"
#include "widgets/KW_Wid_Text.h"
#include "windows/KW_Win_Win32.h"

namespace {

struct LabelTest : testing::Test {
    KW_Win_Win32 win{200, 100};
    KW_Wid_Text* label = nullptr;

    void make(const char* options) {
        // The fixed part puts an 80×16 label at the window's origin, and each test's options are
        // appended after it.
        char command[256] = "KW_Wid_Text -l 0 -t 0 -w 80 -h 16 ";
        strcat_s(command, sizeof command, options);
        KW_command(command, &label);
        // A label must be attached to render. DetachedItRendersNothing shows prepare does nothing
        // without a window.
        KW_command("KW_Wid %o -win %o", label, &win);
    }
    ~LabelTest() override { KW_command("%o -delete", label); }
};

TEST_F(LabelTest, AlignsLeftCentredOrRightAndCentresVertically) {
    make("-font Tahoma -size 12 -text Filter");
    // -1, 0 and 5 cover left, centre and right alignment. The value 5 shows that any positive
    // value aligns right.
    for (int32_t horz : {-1, 0, 5}) {
        KW_command("KW_Wid_Text %o -horz %i", label, horz);
        label->prepare();
        const Ink ink = inkOf(*label);
        ASSERT_GT(ink.pixels, 20) << horz;
        EXPECT_TRUE(ink.allOpaque) << horz;
        // The last row is 15, so the gap above the ink (top) and the gap below it (15 - bottom)
        // may differ by at most 3.
        EXPECT_LE(std::abs(ink.top - (15 - ink.bottom)), 3) << horz;
        if (horz < 0) {
            EXPECT_LE(ink.left, 2);
        } else if (horz > 0) {
            // The last column is 79, so right alignment leaves at most two blank columns.
            EXPECT_GE(ink.right, 77);
        } else {
            // For centring, the left margin and the right margin (79 - right) may differ by at
            // most 2.
            EXPECT_LE(std::abs(ink.left - (79 - ink.right)), 2);
        }
        // Ink narrower than 60 of the 80 columns leaves room for the margin checks above to mean
        // something.
        EXPECT_LT(ink.right - ink.left, 60) << "one short word";
    }
}

TEST_F(LabelTest, GlyphsTakeTheColourAndTheBackgroundStaysTransparent) {
    // The option reads as 0x00BBGGRR, with red BD in the low byte. A fully covered pixel's word is
    // 0xFFBD7BA5: opaque, with red BD, green 7B and blue A5.
    make("-font Tahoma -size 12 -color 0x00A57BBD -text Filter");
    label->prepare();
    const KW_Pic<KW_Pix_A32>& p = label->picture;
    ASSERT_EQ(80, p.width);
    ASSERT_EQ(16, p.height);
    int full = 0;
    for (int k = 0; k < 80 * 16; ++k) {
        const KW_Pix_A32 q = p.pixels[k];
        if (q.word() == 0xFFBD7BA5) ++full;
        // Coverage is not carried in alpha here: a pixel is either all zero or opaque.
        EXPECT_TRUE(q.word() == 0 || q.a == 255);
        // No channel exceeds the colour's own, so edge pixels are darker shades of it.
        EXPECT_LE(q.r, 0xBD);
        EXPECT_LE(q.g, 0x7B);
        EXPECT_LE(q.b, 0xA5);
    }
    EXPECT_GT(full, 0) << "fully covered pixels show the colour itself";
    // Pixel 0 is the top-left corner, outside the glyphs.
    EXPECT_EQ(0u, p.pixels[0].word());
}

TEST_F(LabelTest, BlackTextLeavesEveryPixelTransparent) {
    make("-font Tahoma -size 12 -color 0 -text Filter");
    label->prepare();
    // With colour 0, nothing counts as ink, yet the picture is still made 80 wide.
    EXPECT_EQ(0, inkOf(*label).pixels);
    EXPECT_EQ(80, label->picture.width);
}

TEST_F(LabelTest, RendersWithoutAFontAndAgainForANewTextAtTheNextDraw) {
    make("-text Filter");
    KW_Pic<KW_Pix_A32> target;
    target.resize(80, 16);
    // No prepare call is made here: the first draw renders the label itself.
    label->draw(target, 0, 0, {0, 0, 80, 16});
    const int before = inkOf(*label).pixels;
    EXPECT_GT(before, 20) << "the surface's default font";
    KW_command("KW_Wid_Text %o -text %s", label, "Cutoff frequency");
    // Setting -text only stores the text. The picture changes at the next draw.
    EXPECT_EQ(before, inkOf(*label).pixels) << "the option itself renders nothing";
    label->draw(target, 0, 0, {0, 0, 80, 16});
    EXPECT_GT(inkOf(*label).pixels, before);
    EXPECT_STREQ("Cutoff frequency", label->renderedText.get());
}

TEST_F(LabelTest, BoldAndSizeMakeTheFontWithTheirWeightAndHeight) {
    make("-font Tahoma -size 12");
    HFONT regular = label->fontHandle;
    ASSERT_NE(nullptr, regular);
    // Asking for the same size again keeps the same handle, so an unchanged font is not made anew.
    KW_command("KW_Wid_Text %o -size 12", label);
    EXPECT_EQ(regular, label->fontHandle);
    KW_command("KW_Wid_Text %o -bold 1", label);
    LOGFONTA f{};
    // GetObjectA reads the font back. Weight 700 is bold in GDI, and the negative height -12 asks
    // for a character height of 12.
    ASSERT_NE(0, GetObjectA(label->fontHandle, sizeof f, &f));
    EXPECT_EQ(700, f.lfWeight);
    EXPECT_EQ(-12, f.lfHeight);
    EXPECT_STREQ("Tahoma", f.lfFaceName);
}

TEST(Label, DetachedItRendersNothing) {
    KW_Wid_Text* label = nullptr;
    KW_command("KW_Wid_Text -w 80 -h 16 -text Filter", &label);
    // With no window attached, prepare leaves the picture without pixels and the label not
    // rendered.
    label->prepare();
    EXPECT_EQ(nullptr, label->picture.pixels);
    EXPECT_FALSE(label->rendered);
    KW_command("%o -delete", label);
}

}  // namespace
