// What kirn remembers: nothing on the first run, the settings back after a save, a broken file refused
// with the filter left as it was, and the folder made where it is missing.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <fstream>
#include <string>
#include "app/KW_Application_Preset.h"
#include "jack/KW_Jack_settings.h"
#include "plugin/KW_Plugin.h"

namespace {

// Points XDG_CONFIG_HOME at a folder named with the process id under the test temp directory, so
// no test reads or writes the user's own settings.
struct SettingsTest : testing::Test {
    std::string home = testing::TempDir() + "kirn-settings-" + std::to_string(::getpid());
    // Kept because one test changes HOME; the destructor sets it back, to an empty string when
    // HOME was unset at the start.
    const std::string userHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    KW_Plugin plugin;

    SettingsTest() {
        setenv("XDG_CONFIG_HOME", home.c_str(), 1);
        // The folder is removed before each test, so the first run truly finds nothing and save
        // has to make the folder itself.
        std::system(("rm -rf '" + home + "'").c_str());
    }
    ~SettingsTest() override {
        std::system(("rm -rf '" + home + "'").c_str());
        unsetenv("XDG_CONFIG_HOME");
        setenv("HOME", userHome.c_str(), 1);
    }
};

TEST_F(SettingsTest, TheFileIsUnderTheConfigurationFolder) {
    EXPECT_EQ(home + "/kirn/kirn.kirn", KW_Jack_settings::path());
    // A relative XDG_CONFIG_HOME is not used; path() then falls back to HOME plus "/.config".
    setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ("/home/someone/.config/kirn/kirn.kirn", KW_Jack_settings::path());
}

TEST_F(SettingsTest, TheFirstRunFindsNothingAndChangesNothing) {
    const float before = plugin.frequency();
    // load returns a message on failure and nullptr when there was nothing to do or it succeeded.
    EXPECT_EQ(nullptr, KW_Jack_settings::load(KW_Jack_settings::path(), plugin));
    EXPECT_EQ(before, plugin.frequency());
}

TEST_F(SettingsTest, ASavedSettingComesBackInTheNextRun) {
    plugin.setFrequency(2515.0f);
    plugin.setState(false);
    ASSERT_EQ(nullptr, KW_Jack_settings::save(KW_Jack_settings::path(), plugin)) << "the folder is made";
    KW_Plugin next;
    ASSERT_EQ(nullptr, KW_Jack_settings::load(KW_Jack_settings::path(), next));
    EXPECT_EQ(2515.0f, next.frequency());
    EXPECT_FALSE(next.state());
}

TEST_F(SettingsTest, ABrokenFileIsRefusedAndTheFilterKeepsItsSettings) {
    plugin.setFrequency(700.0f);
    ASSERT_EQ(nullptr, KW_Jack_settings::save(KW_Jack_settings::path(), plugin));
    const std::string path = KW_Jack_settings::path();
    // An empty file, plain text and a cut file each must give a message and leave the frequency
    // set beforehand (1200) unchanged.
    for (const char* content : {"", "not a preset", "KIRN 1.0 but cut"}) {
        // The temporary stream is closed at the end of this statement, so load reads the new
        // content.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
        KW_Plugin next;
        next.setFrequency(1200.0f);
        const char* message = KW_Jack_settings::load(path, next);
        EXPECT_NE(nullptr, message) << content;
        EXPECT_EQ(1200.0f, next.frequency()) << content;
    }
}

}  // namespace
