// The options every widget has: placement, attaching, visibility, enabling, deleting; and the class table.
#include <cstring>
#include "Make_and_ask.h"
#include "widgets/KW_Wid.h"
#include "widgets/KW_Wid_Pic.h"
#include "windows/Recorder.h"
#include "windows/Rects.h"

namespace {

TEST(Wid, PlacementIsConvertedAndOnlyStored) {
    struct Case {
        const char* command;
        // A pointer to member picks the field each case checks, so one loop covers all four
        // placement options.
        int32_t KW_Wid::*field;
        int32_t expected;
    };
    // Values are truncated toward zero (10.7 to 10, -3.9 to -3). 1e3 gives 1000, negatives are
    // kept, and a non-number leaves the width at the 7 given at creation.
    const Case cases[] = {
        {"KW_Wid %o -l 10.7", &KW_Wid::left, 10},  {"KW_Wid %o -l -3.9", &KW_Wid::left, -3},
        {"KW_Wid %o -t 5", &KW_Wid::top, 5},       {"KW_Wid %o -w 1e3", &KW_Wid::width, 1000},
        {"KW_Wid %o -h -2", &KW_Wid::height, -2},  {"KW_Wid %o -w text", &KW_Wid::width, 7},
    };
    for (const Case& c : cases) {
        auto* w = make<KW_Wid_Pic>("KW_Wid_Pic -w 7");
        Recorder win(64, 64);
        KW_command("KW_Wid %o -win %o", w, &win);
        // Forgetting first means the emptiness check below reflects only what the placement
        // command asked of the window.
        win.forget();
        KW_command(c.command, w);
        EXPECT_EQ(w->*c.field, c.expected) << c.command;
        // Placement is only stored: no repaint is requested.
        EXPECT_TRUE(win.asked.empty()) << c.command;
        KW_command("%o -delete", w);
    }
    auto* w = make<KW_Wid_Pic>("KW_Wid_Pic -l 12 -t 34 -w 56 -h 78");
    EXPECT_EQ(12, ask<int32_t>("KW_Wid %o -l", w));
    EXPECT_EQ(34, ask<int32_t>("KW_Wid %o -t", w));
    EXPECT_EQ(56, ask<int32_t>("KW_Wid %o -w", w));
    EXPECT_EQ(78, ask<int32_t>("KW_Wid %o -h", w));
    KW_command("%o -delete", w);
}

TEST(Wid, VisibleAndEnabledTakeTheRawValueAndRepaintAtOnce) {
    Recorder win(128, 128);
    auto* w = make<KW_Wid_Pic>("KW_Wid_Pic -l 70 -t 5 -w 20 -h 30");
    KW_command("KW_Wid %o -win %o", w, &win);
    KW_command("KW_Wid %o -vis 0", w);
    EXPECT_EQ(0, w->visible);
    // Hiding asks at once for the widget's rectangle. Left 70, top 5, width 20 and height 30 give
    // {70, 5, 90, 35}, with right = left + width and bottom = top + height.
    EXPECT_EQ(win.asked, (std::vector<KW_Rect>{{70, 5, 90, 35}}));
    KW_command("KW_Wid %o -enabled 0x100", w);
    // The raw 0x100 is kept, not reduced to 1, and it causes a second repaint request.
    EXPECT_EQ(0x100, w->enabled);
    EXPECT_EQ(win.asked.size(), 2u);
    EXPECT_EQ(0x100, ask<int32_t>("KW_Wid %o -enabled", w));
    EXPECT_EQ(0, ask<int32_t>("KW_Wid %o -vis", w));
    EXPECT_EQ(win.asked.size(), 2u);  // a query repaints nothing
    KW_command("%o -delete", w);
}

TEST(Wid, WinAttachesAndZeroDetaches) {
    Recorder win(128, 128);
    auto* w = make<KW_Wid_Pic>("KW_Wid_Pic -l 10 -t 10 -w 100 -h 10");
    // -win 0 on a widget with no window returns null and changes nothing.
    EXPECT_EQ(nullptr, ask<KW_Win*>("KW_Wid %o -win 0", w));  // detached already: nothing happens
    // -win %o attaches the widget, and the bare -win that follows queries the window into the last
    // placeholder.
    EXPECT_EQ(&win, ask<KW_Win*>("KW_Wid %o -win %o -win", w, &win));
    EXPECT_EQ(win.widgets.count, 1);
    // Attaching lists the widget both in the window and in tile 1.
    EXPECT_EQ(win.tiles[1].count, 1);
    // Anything that is no window changes nothing: another widget, a made-up address, a text.
    auto* other = make<KW_Wid_Pic>("KW_Wid_Pic");
    KW_command("KW_Wid %o -win %o", w, other);
    KW_command("KW_Wid %o -win 0x10", w);
    KW_command("KW_Wid %o -win none", w);
    // Another widget, an arbitrary address and a word all leave the attachment as it was.
    EXPECT_EQ(w->window, &win);
    KW_command("KW_Wid %o -win 0", w);
    EXPECT_EQ(w->window, nullptr);
    EXPECT_EQ(win.widgets.count, 0);
    EXPECT_EQ(win.tiles[1].count, 0);
    // Neither attaching nor detaching asked for a repaint.
    EXPECT_TRUE(win.asked.empty());
    KW_command("%o -delete", w);
    KW_command("%o -delete", other);
}

TEST(Wid, DeletingAnAttachedWidgetUnlinksItWithoutRepainting) {
    Recorder win(128, 128);
    auto* w = make<KW_Wid_Pic>("KW_Wid_Pic -w 100 -h 100");
    KW_command("KW_Wid %o -win %o", w, &win);
    // The widget is made both hovered and captured, so deleting it must clear both references.
    win.hovered = win.captured = w;
    EXPECT_EQ(KW_OK, KW_command("%o -delete", w));
    EXPECT_FALSE(KW_Object::live(w));
    EXPECT_EQ(win.widgets.count, 0);
    // All four tiles must be emptied.
    for (int t = 0; t < 4; ++t) EXPECT_EQ(win.tiles[t].count, 0);
    EXPECT_EQ(win.hovered, nullptr);
    EXPECT_EQ(win.captured, nullptr);
    EXPECT_TRUE(win.asked.empty());
}

TEST(Wid, ClassTableListsTheWidgetsInOrderUnderTheBaseClass) {
    const char* names[] = {"KW_Wid", "KW_Wid_Pic", "KW_Wid_Butt", "KW_Wid_Knob", "KW_Wid_Text"};
    int last = -1;
    for (const char* name : names) {
        int row = 0;
        while (_KW[row].name && std::strcmp(_KW[row].name, name)) ++row;
        ASSERT_NE(_KW[row].name, nullptr) << name;
        // Strictly increasing rows show the classes appear in the listed order.
        EXPECT_GT(row, last) << name;
        last = row;
        const KW_Option* t = _KW[row].table;
        int n = 1;
        while (t[n].name) ++n;
        // The widget classes chain to KW_Wid's options, and KW_Wid chains to KW_Object's.
        EXPECT_EQ(t[n].parent, std::strcmp(name, "KW_Wid") ? KW_Wid::options : KW_Object::options) << name;
        // Only KW_Wid has no factory in its first row.
        EXPECT_EQ(t[0].factory == nullptr, !std::strcmp(name, "KW_Wid")) << name;
    }
    // A KW_Wid command with no object is refused with KW_ERROR_PARAM_REQUIRED.
    EXPECT_EQ(KW_ERROR_PARAM_REQUIRED, KW_command("KW_Wid -l 5"));
}

}  // namespace
