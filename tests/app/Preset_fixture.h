// A built plug-in and a folder of its own for preset files, with the bytes of presets made by hand.
#pragma once
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include "app/Plugin_fixture.h"

class PresetTest : public PluginTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        // The folder is named after the current test, so each test gets its own. It is emptied
        // first so that files left by an earlier run cannot show up.
        folder = std::filesystem::temp_directory_path() /
                 (std::string("kirn_preset_") + testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        // The error_code overload keeps a failed removal from throwing during teardown.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        PluginTest::TearDown();
    }

    std::string path(const char* name) const { return (folder / name).string(); }

    // The header text with its zero byte.
    static std::string header() { return std::string(KW_Product::PRODUCT) + '\0'; }
    // Copies the four bytes of a value as they lie in memory, so the file holds them in this
    // machine's byte order.
    static std::string word(const void* four) { return std::string(static_cast<const char*>(four), 4); }
    // Laid out as the header with its zero byte, then the 4-byte state, then the 4-byte knob
    // float: 8 bytes after the header.
    static std::string preset(int32_t state, float knob) { return header() + word(&state) + word(&knob); }

    static void put(const std::string& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    }
    static std::string get(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    const char* save(const std::string& file) {
        // Reaches the save parameter through its slot and hands it the path; load does the same
        // through the load slot.
        return static_cast<KW_Application_Preset_Param&>(app().param(KW_Application::SAVE_PRESET)).transfer(file.c_str());
    }
    const char* load(const std::string& file) {
        return static_cast<KW_Application_Preset_Param&>(app().param(KW_Application::LOAD_PRESET)).transfer(file.c_str());
    }

    std::filesystem::path folder;
};
