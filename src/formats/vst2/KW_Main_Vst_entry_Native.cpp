// The plug-in entry a Linux host calls after loading the shared object: exported as VSTPluginMain and,
// for older hosts, main (the shared object's version script exports these two names only). The effect
// has its editor where there is an X display to open it on; without one the record says it has none, and
// hosts show their own controls.
#include <cstdlib>
#include <type_traits>
#include "core/KW_diagnostics.h"
#include "formats/vst2/KW_Main_Vst_entry.h"

extern "C" AEffect* VSTPluginMain(VstHostCallback host) {
    // The host's standard output may carry its sound, and its standard error is for what goes wrong.
    KW_setDiagnostics({&KW_discard, nullptr});
    const char* display = std::getenv("DISPLAY");
    return KW_Main_Vst_entry(host, display && *display);
}

// The same function under the symbol main; its C++ name differs, since a C++ main is the program's.
extern "C" AEffect* KW_MAIN(VstHostCallback host) __asm__("main") __attribute__((alias("VSTPluginMain")));

static_assert(std::is_same_v<decltype(&VSTPluginMain), VstPluginEntry>);
static_assert(std::is_same_v<decltype(&KW_MAIN), VstPluginEntry>);
