/*
 * Finds, reads and writes the file holding the JACK program's filter state and frequency between
 * runs. load and save return null on success and a message otherwise; a missing file loads as
 * success and leaves the plugin unchanged.
 */
#include "jack/KW_Jack_settings.h"
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include "app/KW_Application_Preset_Param.h"
#include "app/KW_Application_Preset_Stdio.h"
#include "plugin/KW_Plugin.h"

namespace {

const char CANNOT_MAKE_FOLDER[] = "cannot make the settings folder";

// Makes every folder of the path that is missing; false when one cannot be made.
bool makeFolders(const std::string& folder) {
    // For "/a/b" it makes "/a" then "/a/b"; starting at 1 skips the empty part before the leading
    // slash, and an existing folder counts as made.
    for (size_t at = 1; at <= folder.size(); ++at) {
        if (at < folder.size() && folder[at] != '/') continue;
        const std::string part = folder.substr(0, at);
        if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    return true;
}

}  // namespace

std::string KW_Jack_settings::path() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    std::string folder;
    // XDG_CONFIG_HOME counts only when absolute; with neither variable usable the path is empty.
    if (config && *config == '/') folder = config;
    else if (home && *home) folder = std::string(home) + "/.config";
    return folder.empty() ? folder : folder + "/kirn/kirn.kirn";
}

const char* KW_Jack_settings::load(const std::string& path, KW_Plugin& plugin) {
    // Only a file that does not exist is skipped; any other access error goes on to the loader,
    // which reports it.
    if (access(path.c_str(), F_OK) != 0 && errno == ENOENT) return nullptr;
    KW_Plugin::Ranges r{};
    if (!plugin.ranges(r)) return KW_Application_Preset::BAD_CONTENT;
    KW_Application_Preset::Stdio files;
    KW_Application_Preset::Values values;
    if (const char* message =
            KW_Application_Preset_Param::format.load(files, path.c_str(), values, r.frequencyLow, r.frequencyHigh))
        return message;
    plugin.setState(values.state == 1);
    plugin.setFrequency(values.frequency);
    return nullptr;
}

const char* KW_Jack_settings::save(const std::string& path, const KW_Plugin& plugin) {
    if (!makeFolders(path.substr(0, path.find_last_of('/')))) return CANNOT_MAKE_FOLDER;
    KW_Application_Preset::Stdio files;
    return KW_Application_Preset_Param::format.save(files, path.c_str(),
                                                    {plugin.state() ? 1 : 0, plugin.frequency()});
}
