// The platform's file dialogs, run for real on the bench's display with a thread playing the user: the
// request they are given, the path they hand back, the path they keep, and their owner.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <string>
#include "core/KW_module_Win32.h"
#include "support/FileDialog_Win32.h"
#include "widgets/KW_Dlg_File.h"
#include "windows/Editor_Win32.h"
#include "windows/KW_Win_Win32.h"

namespace {

// Pairs of description and pattern, each ended by a zero; the array's own terminator closes the
// list.
const char FILTER[] = "Preset file (*.kirn)\0*.kirn\0";

// Checks the request before any dialog opens. The filter pointer is passed as it is, not copied,
// and lpstrFile is the dialog's own 4096-character path buffer.
TEST(Dlg_File_Win32, RequestNamesThisModuleTheFilterAndThePresetExtension) {
    KW_Dlg_File d(nullptr, FILTER);
    const OPENFILENAMEA& r = d.request();
    EXPECT_EQ(sizeof r, r.lStructSize);
    EXPECT_EQ(KW_module(), r.hInstance);
    EXPECT_EQ(FILTER, r.lpstrFilter);
    EXPECT_EQ(0u, r.nFilterIndex);
    EXPECT_EQ(d.path, r.lpstrFile);
    EXPECT_EQ(4096u, r.nMaxFile);
    EXPECT_STREQ(".", r.lpstrInitialDir);
    EXPECT_STREQ("File preset", r.lpstrTitle);
    EXPECT_STREQ("kirn", r.lpstrDefExt);
    EXPECT_STREQ("", d.path);
}

// Every dialog leaves the current folder as it found it (inside a host it is the host's); the tests give
// it back all the same, before their folder goes.
struct DialogTest : testing::Test {
    // Taken when the fixture is built, before any dialog runs.
    const std::filesystem::path start = std::filesystem::current_path();
    // One folder per test, named after it, so tests share no files.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
        (std::string("kirn_dialog_") + testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override {
        std::filesystem::create_directories(folder);
        // A file for the open test to choose.
        std::ofstream(folder / "first.kirn") << "x";
    }
    void TearDown() override {
        std::filesystem::current_path(start);
        // Errors are ignored, so a failed cleanup does not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

TEST_F(DialogTest, OpenHandsBackTheChoiceAndStartsFromItNextTime) {
    KW_Dlg_File d(nullptr, FILTER);
    const std::string first = (folder / "first.kirn").string();
    {
        // Made before open, so its thread is already waiting while open blocks in the modal
        // dialog.
        FileDialogUser user("File preset", FileDialogUser::CONFIRM, first);
        const char* chosen = d.open();
        ASSERT_TRUE(user.answered());
        EXPECT_EQ(nullptr, user.owner) << "no window: no owner";
        // open returns the dialog's own path buffer, not a copy.
        ASSERT_EQ(d.path, chosen);
        // Compared as files rather than strings, so a different spelling of the same path still
        // passes.
        EXPECT_TRUE(std::filesystem::equivalent(first, chosen)) << chosen;
        EXPECT_EQ(start, std::filesystem::current_path()) << "the current folder is the host's";
    }
    const std::string kept = d.path;
    {
        FileDialogUser user("File preset", FileDialogUser::CANCEL);
        EXPECT_EQ(nullptr, d.open());
        ASSERT_TRUE(user.answered());
        // The second dialog starts from the kept path: its name field shows first.kirn after the
        // last backslash.
        EXPECT_EQ("first.kirn", user.shown.substr(user.shown.find_last_of('\\') + 1)) << user.shown;
    }
    EXPECT_EQ(kept, d.path) << "a cancelled dialog keeps the path";
    {
        FileDialogUser user("File preset", FileDialogUser::CANCEL);
        EXPECT_EQ(nullptr, d.save());
        ASSERT_TRUE(user.answered());
    }
    EXPECT_EQ(kept, d.path);
}

TEST_F(DialogTest, SaveGivesANameTypedWithoutExtensionThePresetExtension) {
    KW_Dlg_File d(nullptr, FILTER);
    // Browses into the folder first, then types a bare name; save adds the kirn extension.
    FileDialogUser user("File preset", FileDialogUser::CONFIRM, "second", folder.string());
    const char* chosen = d.save();
    ASSERT_TRUE(user.answered());
    ASSERT_NE(nullptr, chosen);
    EXPECT_EQ((folder / "second.kirn").string(), chosen);
    EXPECT_EQ(start, std::filesystem::current_path()) << "the current folder is the host's";
}

TEST_F(DialogTest, WindowsParentOwnsTheDialog) {
    // The dialog must be owned by the handle given to window.hwnd, not by a window of its own.
    HWND parent = Editor::makeParent(0);
    KW_Win_Win32 window(200, 236);
    window.hwnd(parent);
    KW_Dlg_File d(&window, FILTER);
    FileDialogUser user("File preset", FileDialogUser::CANCEL);
    EXPECT_EQ(nullptr, d.open());
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(parent, user.owner);
    // Detaches the window before its parent is destroyed.
    window.hwnd(nullptr);
    DestroyWindow(parent);
}

}  // namespace
