// Painting allocates nothing: every allocation of the program is counted while a window composes.
#include <gtest/gtest.h>
#include "Scene_fixture.h"
#include "support/Allocation_counter.h"
#include "widgets/KW_Wid_Pic.h"

using Allocation_counter::allocations;
using Allocation_counter::counting;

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
    counting = true;
    const long before = allocations;
    plain.compose({0, 0, 192, 128}, [&shown](const KW_Rect&, const KW_Rect&) { ++shown; });
    const long composing = allocations - before;
    s.win.pointerMove(40, 20);  // a repaint of the knob, unhighlighted, and of the button, dimmed
    const long hovering = allocations - before - composing;
    counting = false;
    EXPECT_EQ(composing, 0);
    EXPECT_EQ(hovering, 0);
    EXPECT_EQ(shown, 6);
}

}  // namespace
