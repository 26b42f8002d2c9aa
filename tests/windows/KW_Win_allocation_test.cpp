// Painting allocates nothing: every allocation of the program is counted while a window composes.
#include <gtest/gtest.h>
#include "Scene_fixture.h"
#include "support/Allocation_counter.h"
#include "widgets/KW_Wid_Pic.h"

namespace {

TEST(Allocation, ComposingAWindowWithHighlightAndDimmingAllocatesNothing) {
    Scene s;
    KW_Wid_Pic texture;
    texture.width = 192;
    texture.height = 128;
    texture.picture.mapResource("solid");
    KW_Win::setWindow(texture, &s.win);
    s.win.hovered = &s.knob;
    s.button.enabled = 0;
    KW_Win& plain = s.win;  // the composition itself, without the recorder's bookkeeping
    long shown = 0;
    s.win.asked.reserve(8);
    s.win.shown.reserve(64);
    s.background.parts.reserve(64);  // the test widget's own record
    EXPECT_EQ(0, allocationsDuring([&] {
        plain.compose({0, 0, 192, 128}, [&shown](const KW_Rect&, const KW_Rect&) { ++shown; });
    }));
    // A repaint of the knob, unhighlighted, and of the button, dimmed.
    EXPECT_EQ(0, allocationsDuring([&] { s.win.pointerMove(40, 20); }));
    EXPECT_EQ(shown, 6);
}

}  // namespace
