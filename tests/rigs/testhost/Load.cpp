/*
 * Maps the image with LoadLibrary, first through a -copy.dll copy when asked, and returns
 * VSTPluginMain once it is checked against its aliases.
 */
#include "Load.h"
#include "Check.h"

namespace {

VstPluginEntry entryNamed(HMODULE module, const char* name) {
    return reinterpret_cast<VstPluginEntry>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

VstPluginEntry openPlugin(Plugin& plugin, const char* path, bool asDll) {
    std::string name = path;
    if (asDll) {
        const size_t dot = name.find_last_of('.');
        // KIRN.exe becomes KIRN-copy.dll; a name without a dot gets the suffix appended.
        name = name.substr(0, dot == std::string::npos ? name.size() : dot) + "-copy.dll";
        CHECK(CopyFileA(path, name.c_str(), FALSE));
    }
    plugin.module = LoadLibraryA(name.c_str());
    CHECK(plugin.module != nullptr);
    if (!plugin.module) return nullptr;
    VstPluginEntry entry = entryNamed(plugin.module, "VSTPluginMain");
    // main and MAIN must resolve to the entry's own address; _MAIN need only exist.
    for (const char* alias : {"main", "MAIN"})
        CHECK(entryNamed(plugin.module, alias) == entry);
    CHECK(GetProcAddress(plugin.module, "_MAIN") != nullptr);
    CHECK(entry != nullptr);
    return entry;
}
