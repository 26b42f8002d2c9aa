// Without a platform dialog the file dialog answers every request as a cancelled dialog does.
#include <gtest/gtest.h>
#include "widgets/KW_Dlg_File.h"
#include "windows/KW_Win.h"

namespace {

TEST(Dlg_File, NativeDialogAnswersNone) {
    KW_Win window(10, 10);
    KW_Dlg_File d(&window, "Preset file (*.kirn)\0*.kirn\0");
    EXPECT_EQ(&window, d.window);
    EXPECT_EQ(nullptr, d.open());
    EXPECT_EQ(nullptr, d.save());
}

}  // namespace
