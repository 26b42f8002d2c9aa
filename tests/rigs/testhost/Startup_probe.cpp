// The product with one static constructor more, for the test host's check of the entry's first call: it
// counts how often the constructors start and finish, and lingers in between, so that threads calling the
// entry together are still arriving while the start-up runs. Hosts load it as they load the product; it is
// never started as a program.
#include <windows.h>

extern "C" {
__declspec(dllexport) volatile LONG KW_probe_started = 0;
__declspec(dllexport) volatile LONG KW_probe_finished = 0;
}

namespace {

__attribute__((constructor)) void probe() {
    InterlockedIncrement(&KW_probe_started);
    Sleep(300);
    InterlockedIncrement(&KW_probe_finished);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return 0;
}
