// Renders the test host's fixed programme through a native plug-in and compares it, bit for bit, with a
// rendering by another build (the x86_64 Windows product under the test host).
//   plugrender lxvst OBJECT FILE     the Linux VST: the whole programme, against the whole file
//   plugrender ladspa OBJECT FILE    the LADSPA plug-in: the programme's first rate, against the file's start
//   plugrender lv2 BUNDLE URI FILE   the LV2 plug-in through lilv: likewise
// A port-based plug-in's rate is fixed per instance, and a new instance starts from rest, while a VST host
// keeps its instance across the programme's rate changes: so these compare the first rate's part (every
// parameter move, switch, block length and odd input of the programme). Exit status 0 when identical.
#include <dlfcn.h>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include "Render_ladspa.h"
#include "Render_lv2.h"
#include "render/Render_vst.h"

namespace {

VstIntPtr host(AEffect*, int32_t opcode, int32_t, VstIntPtr, void*, float) {
    return opcode == audioMasterVersion ? 2400 : 0;
}

int compare(const std::vector<float>& output, const char* file, bool whole) {
    return !output.empty() && sameRender(output, file, whole) ? 0 : 1;
}

int lxvst(const char* path, const char* file) {
    void* object = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    auto entry = object ? reinterpret_cast<VstPluginEntry>(dlsym(object, "VSTPluginMain")) : nullptr;
    if (!entry || reinterpret_cast<VstPluginEntry>(dlsym(object, "main")) != entry) {
        std::printf("%s: no VSTPluginMain, or main is another function (%s)\n", path, dlerror());
        return 1;
    }
    AEffect* effect = entry(host);
    if (!effect) return 1;
    // The record of the Windows plug-in, without the editor: hosts show their own controls.
    if (effect->numInputs != 1 || effect->numOutputs != 2 || effect->numParams != 2 ||
        effect->flags != effFlagsCanReplacing || std::memcmp(&effect->uniqueID, "e44x", 4) != 0) {
        std::printf("%s: the record is not the plug-in's (flags %d)\n", path, effect->flags);
        return 1;
    }
    effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0.0f);
    effect->dispatcher(effect, effSetBlockSize, 0, 512, nullptr, 0.0f);
    Render_vst target(effect);
    const int status = compare(render(target), file, true);
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
    return status;
}

int ladspa(const char* path, const char* file) {
    const LADSPA_Descriptor* d = Render_ladspa::load(path);
    if (!d) {
        std::printf("%s: no LADSPA descriptor (%s)\n", path, dlerror());
        return 1;
    }
    Render_ladspa target(d);
    return compare(render(target, 1), file, false);
}

int lv2(const char* bundle, const char* uri, const char* file) {
    LilvWorld* world = lilv_world_new();
    const LilvPlugin* plugin = Render_lv2::load(world, bundle, uri);
    int status = 1;
    if (!plugin) {
        std::printf("lilv finds no %s in %s\n", uri, bundle);
    } else {
        Render_lv2 target(world, plugin);
        status = compare(render(target, 1), file, false);
    }
    lilv_world_free(world);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string kind = argc > 1 ? argv[1] : "";
    if (kind == "lxvst" && argc == 4) return lxvst(argv[2], argv[3]);
    if (kind == "ladspa" && argc == 4) return ladspa(argv[2], argv[3]);
    if (kind == "lv2" && argc == 5) return lv2(argv[2], argv[3], argv[4]);
    std::printf("usage: plugrender lxvst OBJECT FILE | ladspa OBJECT FILE | lv2 BUNDLE URI FILE\n");
    return 2;
}
