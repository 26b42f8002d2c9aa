// The standalone program's host driven from inside: started as WinMain starts it (without the message
// loop), its menu commands run as a click runs them, and the state they leave read back.
#pragma once
#include <cstring>
#include "host/KW_Host.h"

template <>
struct KW_Seam<KW_Host> {
    static void start(KW_Host& h) { h.start(GetModuleHandleA(nullptr)); }
    static void command(KW_Host& h, int id) { h.command(id); }
    // The "&Audio" index of the driver of that name, -1 when it is not listed.
    static int driver(const KW_Host& h, const char* name) {
        for (int i = 0; i < h.driverCount; ++i)
            if (!std::strcmp(h.drivers[i]->name, name)) return i;
        return -1;
    }
    static int currentDriver(const KW_Host& h) { return h.currentDriver; }
    static int currentMode(const KW_Host& h) { return h.currentMode; }
    static int instanceCount(const KW_Host& h) { return h.instanceCount; }
};
using Host_seam = KW_Seam<KW_Host>;
