// The preset parameters' whole change with the native dialog, which answers as a cancelled one does:
// nothing changes and nothing is said, and the window's pointer state is let go as after any dialog.
#include "app/Preset_fixture.h"
#include "support/ReportCatcher.h"
#include "widgets/KW_Wid.h"
#include "windows/KW_Win.h"

namespace {

TEST_F(PresetTest, CancelledDialogChangesNothingAndSaysNothing) {
    KW_Win window(200, 236);
    app().attach(&window);
    for (int index : {KW_Application::SAVE_PRESET, KW_Application::LOAD_PRESET}) {
        window.captured = window.hovered = widget(KW_Application::KNOB);
        ReportCatcher said;
        app().param(index).changed(&app());
        EXPECT_EQ("", said.text()) << index;
        EXPECT_EQ(nullptr, window.captured) << index;
        EXPECT_EQ(nullptr, window.hovered) << index;
        EXPECT_EQ(1, app().param(KW_Application::STATE).i) << index;
        EXPECT_EQ(1500.0f, app().param(KW_Application::FREQUENCY).f) << index;
        EXPECT_EQ("239 Hz", label()) << index;
    }
    app().detach();
}

}  // namespace
