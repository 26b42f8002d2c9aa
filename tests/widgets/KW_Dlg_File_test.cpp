// The file dialog's generic part: the extension a name typed without one gets, from the filter's first
// pattern.
#include <gtest/gtest.h>
#include <string>
#include "widgets/KW_Dlg_File.h"

namespace {

TEST(Dlg_File, ExtensionComesFromTheFirstPattern) {
    struct Case {
        std::string filter;  // with its zero bytes; the list's last zero comes from c_str
        const char* extension;
    };
    const Case cases[] = {
        {std::string("Preset file (*.kirn)\0*.kirn\0", 28), "kirn"},
        {std::string("Two\0*.abc;*.de\0", 15), "abc"},
        {std::string("All\0*.*\0", 8), ""},
        {std::string("Any\0*\0", 6), ""},
        {std::string("Named\0name.txt\0", 15), ""},
        {std::string("Odd\0*.a b\0", 10), ""},
        {std::string("Long\0*.abcdefghijklmnop\0", 24), ""},  // 16 characters: more than the field holds
        {std::string("Just fits\0*.abcdefghijklmno\0", 28), "abcdefghijklmno"},
        {std::string("No pattern\0", 11), ""},
    };
    for (const Case& c : cases) {
        KW_Dlg_File d(nullptr, c.filter.c_str());
        EXPECT_STREQ(c.extension, d.extension) << c.filter;
        EXPECT_EQ(c.filter.c_str(), d.filter);
    }
    KW_Dlg_File none(nullptr, nullptr);
    EXPECT_STREQ("", none.extension);
}

}  // namespace
