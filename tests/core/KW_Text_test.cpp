// A kept text: whole however long, and readable wherever a reader got it from until its owner goes.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "core/KW_Text.h"

namespace {

TEST(Text, KeepsEveryTextWholeThroughGrowingAndShrinking) {
    KW_Text t("start");
    const std::vector<std::string> texts = {"", "a", std::string(300, 'b'), "short", std::string(100000, 'c'), "",
                                            std::string(70000, 'd')};
    for (const std::string& s : texts) {
        std::string caller = s;
        ASSERT_TRUE(t.set(caller.c_str()));
        caller.assign(caller.size(), 'X');  // the caller's text changes or goes: the copy does not
        EXPECT_EQ(s, t.get());
        EXPECT_TRUE(t.same(s.c_str()));
        EXPECT_EQ(s.empty(), t.empty());
    }
    t.set(nullptr);
    EXPECT_STREQ("", t.get());
}

TEST(Text, TakesAPartOfItselfAndKeepsOlderStorageReadable) {
    KW_Text t("label text");
    t.set(t.get() + 6);
    EXPECT_STREQ("text", t.get());
    const char* painted = t.get();  // as a paint on another thread holds it
    t.set(std::string(1000, 'x').c_str());
    EXPECT_STREQ("text", painted) << "replaced storage is kept until the owner goes";
    t.set("y");
    EXPECT_STREQ("y", t.get());
}

}  // namespace
