// The level meter in a real window: a level set by command shows at once, in the meter's rectangle only,
// and what the window shows is what it composes.
#include <gtest/gtest.h>
#include <cstdlib>
#include "widgets/KW_Wid_Pal.h"
#include "windows/Editor_Win32.h"

namespace {

// Two compositions of the same widgets may differ by one step in a channel (an opaque picture blended with
// the weight alpha / 256 keeps a trace of what the tile held before).
bool close(uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 1) return false;
    return true;
}

TEST(PlatformMeter, ALevelRepaintsTheMetersRectangleAtOnce) {
    Editor e;
    KW_Wid_Pal_Line line;
    KW_Wid_Pal* meter = nullptr;
    KW_command("KW_Wid_Pal -l 100 -t 20 -w 91 -h 17 -res i91x17 -ln %o -ch r -mn 1 -mx 22 -rl 0.8 -bg %i -fg %i -rg %i "
               "-win %o",
               &meter, &line, int32_t(0xFF202020), int32_t(0xFF40E040), int32_t(0xFFF04030), &e.win);
    ASSERT_NE(nullptr, meter);
    e.pump();
    const std::vector<uint32_t> before = e.composed();
    e.cover(RGB(255, 0, 255));
    KW_command("KW_Wid_Pal %o -level %f", meter, 0.5);
    const std::vector<uint32_t> s = e.screen(), after = e.composed();
    int lit = 0;
    for (int32_t y = 0; y < Editor::H; ++y)
        for (int32_t x = 0; x < Editor::W; ++x) {
            const bool in = x >= 100 && x < 191 && y >= 20 && y < 37;
            ASSERT_TRUE(close(in ? after[y * Editor::W + x] : 0xFF00FFu, Editor::rgb(s, x, y))) << x << "," << y;
            lit += in && !close(after[y * Editor::W + x], before[y * Editor::W + x]);
        }
    // Segments 1 … 11 of 3 × 11 pixels changed from their numbers to green, and 12 … 22 to the unlit colour.
    EXPECT_EQ(22 * 33, lit);
    KW_command("%o -delete", meter);
}

}  // namespace
