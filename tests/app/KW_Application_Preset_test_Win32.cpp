// The preset parameters' whole change on Windows, with the real dialogs and a thread playing the user:
// the editor's parent owns the dialog, a typed name becomes a preset file, and a refused file is said in
// a box captioned "Error" and changes nothing.
#include "app/Preset_fixture.h"
#include "support/FileDialog_Win32.h"
#include "support/ReportCatcher.h"
#include "windows/KW_Win_Win32.h"

namespace {

class PresetDialogTest : public PresetTest {
protected:
    void SetUp() override {
        PresetTest::SetUp();
        parent = CreateWindowExA(0, "STATIC", "host", WS_POPUP | WS_VISIBLE, 0, 0, 200, 236, nullptr, nullptr,
                                 nullptr, nullptr);
        window.hwnd(parent);
        app().attach(&window);
    }
    void TearDown() override {
        app().detach();
        window.hwnd(nullptr);
        DestroyWindow(parent);
        PresetTest::TearDown();
    }

    HWND parent = nullptr;
    KW_Win_Win32 window{200, 236};
};

TEST_F(PresetDialogTest, TypedNameBecomesAPresetAndARefusedOneIsSaid) {
    {
        FileDialogUser user("File preset", FileDialogUser::CONFIRM, path("mine"));
        app().param(KW_Application::SAVE_PRESET).changed(&app());
        ASSERT_TRUE(user.answered());
        EXPECT_EQ(parent, user.owner);
    }
    EXPECT_EQ(preset(1, 1500.0f), get(path("mine.kirn")));

    put(path("bad.kirn"), preset(1, 1500.0f) + '\0');
    {
        FileDialogUser user("File preset", FileDialogUser::CONFIRM, path("bad.kirn"));
        ReportCatcher said("Error");
        app().param(KW_Application::LOAD_PRESET).changed(&app());
        ASSERT_TRUE(user.answered());
        EXPECT_EQ("Bad content in preset file.", said.text());
    }
    EXPECT_EQ("239 Hz", label());

    put(path("off.kirn"), preset(0, 5010.0f));
    {
        FileDialogUser user("File preset", FileDialogUser::CONFIRM, path("off.kirn"));
        app().param(KW_Application::LOAD_PRESET).changed(&app());
        ASSERT_TRUE(user.answered());
    }
    EXPECT_EQ("2515 Hz", label());
    EXPECT_EQ(0, app().param(KW_Application::STATE).i);
}

}  // namespace
