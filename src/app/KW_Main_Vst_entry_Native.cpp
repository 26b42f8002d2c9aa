// The plug-in entry a Linux host calls after loading the shared object: exported as VSTPluginMain and,
// for older hosts, main (the shared object's version script exports these two names only).
#include <type_traits>
#include "app/KW_Main_Vst_entry.h"

extern "C" AEffect* VSTPluginMain(VstHostCallback host) {
    return KW_Main_Vst_entry(host);
}

// The symbol is named main; the C++ name differs, since a C++ main must be the program's.
extern "C" AEffect* KW_MAIN(VstHostCallback host) __asm__("main");
extern "C" AEffect* KW_MAIN(VstHostCallback host) {
    return VSTPluginMain(host);
}

static_assert(std::is_same_v<decltype(&VSTPluginMain), VstPluginEntry>);
static_assert(std::is_same_v<decltype(&KW_MAIN), VstPluginEntry>);
