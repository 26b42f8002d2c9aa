// The text label's options: what they keep, and when they make the font again.
#include <cstring>
#include <string>
#include "Make_and_ask.h"
#include "widgets/KW_Wid_Text.h"

namespace {

// Counting counts makeFont calls instead of making a font, so the test can see which option
// changes ask for a new one.
struct Counting : KW_Wid_Text_Base {
    int fonts = 0;
    void makeFont() override { ++fonts; }
};

TEST(Text, StartsWhiteCentredWithTheTestString) {
    auto* t = make<KW_Wid_Text>("KW_Wid_Text");
    EXPECT_STREQ("test string", t->text.get());
    // The default colour is white, 0xFFFFFF, with a zero background. horz 0 means centred, and
    // size 0 and an empty font are left to the renderer.
    EXPECT_EQ(0xFFFFFFu, t->colour);
    EXPECT_EQ(0u, t->backColour);
    EXPECT_EQ(0, t->horz);
    EXPECT_EQ(0, t->size);
    EXPECT_TRUE(t->font.empty());
    KW_command("%o -delete", t);
}

TEST(Text, KeepsItsOwnWholeCopiesOfTheTextsItIsGiven) {
    char caption[] = "Cutoff frequency";
    char face[] = "Tahoma";
    auto* t = make<KW_Wid_Text>("KW_Wid_Text -l 10 -t 35 -w 80 -h 16 -color 0x00A57BBD -horz -1 -text %s -font %s",
                                caption, face);
    // Overwriting the caller's arrays after creation shows the widget kept copies of its own.
    std::strcpy(caption, "changed");
    std::strcpy(face, "Arial");
    EXPECT_STREQ("Cutoff frequency", t->text.get());
    EXPECT_STREQ("Tahoma", t->font.get());
    EXPECT_EQ(0x00A57BBDu, t->colour);
    EXPECT_EQ(-1, t->horz);
    // The query returns the colour in the same form it was given.
    EXPECT_EQ(0x00A57BBD, ask<int32_t>("KW_Wid_Text %o -color", t));
    KW_command("KW_Wid_Text %o -text Filter", t);  // a word taken from the command text
    EXPECT_STREQ("Filter", t->text.get());
    // A numeric argument is not taken as text, so the earlier text stays.
    KW_command("KW_Wid_Text %o -text 12", t);  // a number is no text
    EXPECT_STREQ("Filter", t->text.get());
    const std::string longText(1000, 'x');
    KW_command("KW_Wid_Text %o -text %s", t, longText.c_str());
    // A 1000-character text is kept whole, and so is a 40-character face name.
    EXPECT_EQ(longText, t->text.get()) << "never cut";
    const std::string longFace(40, 'f');
    KW_command("KW_Wid_Text %o -font %s", t, longFace.c_str());
    EXPECT_EQ(longFace, t->font.get());
    KW_command("%o -delete", t);
}

TEST(Text, FontSizeAndBoldMakeTheFontOnlyWhenTheyChange) {
    Counting t;
    struct Step {
        const char* command;
        int fonts;
        int32_t size;
        int bold;
    };
    // Repeating a font, size or bold value makes no font. -bold 5 makes a fourth font although
    // bold still reads 1 afterwards. -bold 0.9 reads as 0 and makes a fifth.
    const Step steps[] = {
        {"KW_Wid_Text %o -font Tahoma", 1, 0, 0},  {"KW_Wid_Text %o -font Tahoma", 1, 0, 0},
        {"KW_Wid_Text %o -size 12", 2, 12, 0},     {"KW_Wid_Text %o -size 12", 2, 12, 0},
        {"KW_Wid_Text %o -bold 1", 3, 12, 1},      {"KW_Wid_Text %o -bold 1", 3, 12, 1},
        {"KW_Wid_Text %o -bold 5", 4, 12, 1},      {"KW_Wid_Text %o -bold 0.9", 5, 12, 0},
        {"KW_Wid_Text %o -font Arial", 6, 12, 0},
    };
    for (const Step& s : steps) {
        KW_command(s.command, &t);
        EXPECT_EQ(s.fonts, t.fonts) << s.command;
        EXPECT_EQ(s.size, t.size) << s.command;
        EXPECT_EQ(s.bold, t.bold) << s.command;
    }
    // In one command, the first -bold sets the value and the bare second -bold queries it, giving
    // 1.
    EXPECT_EQ(1, ask<int32_t>("KW_Wid_Text %o -bold 1 -bold", &t));
}

}  // namespace
