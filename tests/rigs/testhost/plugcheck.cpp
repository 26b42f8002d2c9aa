// The checks of professional plug-in validators, run against the product loaded as hosts load it (see
// Battery.h). Exit status 0 when every check held.
//   plugcheck KIRN.exe [--as-dll] [--thorough] [lifecycle] [opcodes] [threads] [hostile]
//     --as-dll     load a copy named KIRN-copy.dll instead
//     --thorough   the longer level (also with KW_PLUGCHECK_THOROUGH=1 in the environment): ten times the
//                  instance and editor cycles, every combination of extreme arguments, seconds at each
//                  rate, more rates and cutoffs for the hostile input
//   Without a part named, every part runs.
#include <windows.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include "Battery.h"
#include "Check.h"
#include "Load.h"

int main(int argc, char** argv) {
    bool asDll = false, understood = argc >= 2;
    const char* thoroughByEnvironment = std::getenv("KW_PLUGCHECK_THOROUGH");
    bool thorough = thoroughByEnvironment && std::string(thoroughByEnvironment) == "1";
    struct Part {
        const char* name;
        void (*run)(Battery&);
        bool wanted;
    } parts[] = {{"lifecycle", checkLifecycle, false},
                 {"opcodes", checkOpcodes, false},
                 {"threads", checkRatesAndThreads, false},
                 {"hostile", checkHostileInput, false}};
    bool anyNamed = false;
    for (int i = 2; i < argc; i++) {
        const std::string arg = argv[i];
        bool known = arg == "--as-dll" || arg == "--thorough";
        asDll = asDll || arg == "--as-dll";
        thorough = thorough || arg == "--thorough";
        for (Part& part : parts)
            if (arg == part.name) known = part.wanted = anyNamed = true;
        understood = understood && known;
    }
    if (!understood) {
        std::printf("usage: plugcheck KIRN.exe [--as-dll] [--thorough] [lifecycle] [opcodes] [threads] [hostile]\n");
        return 2;
    }
    SetUnhandledExceptionFilter(reportCrash);
    Plugin image;
    const VstPluginEntry entry = openPlugin(image, argv[1], asDll);
    if (!entry) return 1;
    Import_counter imports;
    Battery battery{entry, imports, thorough};
    // The first instance makes the image runnable (its imports resolved); only then can they be counted.
    Plugin first = battery.create();
    if (!first.effect) return 1;
    Battery::close(first);
    CHECK(imports.install(image.module));
    std::printf("plugcheck: %s level\n", thorough ? "thorough" : "short");
    for (Part& part : parts) {
        if (anyNamed && !part.wanted) continue;
        const DWORD start = GetTickCount();
        const int before = failures;
        part.run(battery);
        std::printf("-- %s: %s, %.1f s\n", part.name, failures == before ? "passed" : "FAILED",
                    double(GetTickCount() - start) / 1000);
        std::fflush(stdout);
    }
    std::printf("%d failure(s)\n", failures);
    return failures ? 1 : 0;
}
