// A preset file of one build, saved and loaded by the plug-in's own preset operations through the
// platform's real dialogs (a thread plays the user), and compared with another build's: the format is the
// same on every build, so a preset saved by one loads in the other.
//   presetfile FILE [--against OTHER]
//     saves a fixed setting (the filter off, the knob at 5010) to FILE, loads FILE into a fresh plug-in
//     and checks the setting came back; with --against, loads OTHER (the other build's) the same way and
//     checks that FILE holds exactly OTHER's bytes. Exit status 0 when every check held.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include "formats/vst2/KW_Main_Vst.h"
#include "support/FileDialog_Win32.h"

namespace {

const float OFF = 0.0f, KNOB = 5010.0f;
int failures = 0;

void check(bool held, const char* what) {
    if (held) return;
    std::printf("FAILED: %s\n", what);
    failures++;
}

std::string bytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One of the application's preset operations, the user browsing to the file's folder in its dialog and
// typing the file's name.
void transfer(KW_Application& app, int param, const char* path) {
    const std::filesystem::path file = std::filesystem::absolute(path);
    FileDialogUser user("File preset", FileDialogUser::CONFIRM, file.filename().string(), file.parent_path().string());
    app.param(param).changed(&app);
    check(user.answered(), "the file dialog came up and was answered");
}

// Loads the file into a fresh plug-in: true when it holds the fixed setting.
bool loads(const char* path) {
    auto fx = std::make_unique<KW_Main_Vst>(nullptr);
    KW_Application& app = fx->plugin.application;
    transfer(app, KW_Application::LOAD_PRESET, path);
    const int32_t state = app.param(KW_Application::STATE).i;
    const float knob = app.param(KW_Application::FREQUENCY).f;
    std::printf("preset %s: state %d, knob %.1f\n", path, int(state), double(knob));
    return state == 0 && knob == KNOB;
}

}  // namespace

int main(int argc, char** argv) {
    const bool against = argc == 4 && std::strcmp(argv[2], "--against") == 0;
    if (argc != 2 && !against) {
        std::printf("usage: presetfile FILE [--against OTHER]\n");
        return 2;
    }
    const char* file = argv[1];
    const std::filesystem::path folder = std::filesystem::current_path();
    {
        auto fx = std::make_unique<KW_Main_Vst>(nullptr);
        AEffect* e = fx->getAeffect();
        e->setParameter(e, KW_Application::STATE, OFF);
        e->setParameter(e, KW_Application::FREQUENCY, (KNOB - 20.0f) / 9980.0f);
        std::remove(file);
        transfer(fx->plugin.application, KW_Application::SAVE_PRESET, file);
    }
    check(bytes(file).size() == std::strlen(KW_Product::PRODUCT) + 1 + 8, "the saved file's size");
    check(loads(file), "the saved setting loads back");
    if (against) {
        check(loads(argv[3]), "the other build's file loads");
        check(bytes(file) == bytes(argv[3]), "the same bytes as the other build's file");
    }
    check(std::filesystem::current_path() == folder, "the current folder stays the same");
    std::printf("%d failure(s)\n", failures);
    return failures ? 1 : 0;
}
