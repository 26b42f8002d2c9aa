// The standalone program's entry.
#include "KW_Host.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    KW_Host host;
    return host.run(instance);
}
