/*
 * Holds the pieces the battery's parts share. It has a minimal host callback and creates and
 * closes instances in the order a host opens and starts them. It also makes a reproducible test
 * signal, checks output samples and the imports called on the watched thread, and provides a host
 * window with its message pump.
 */
#include "Battery.h"
#include <cmath>
#include <cstdio>
#include <cstring>
#include "Check.h"

namespace {

// Reports host version 2400 and accepts window resizes; every other request is answered with 0.
VstIntPtr KW_CDECL host(AEffect*, int32_t opcode, int32_t, VstIntPtr, void*, float) {
    switch (opcode) {
    case audioMasterVersion: return 2400;
    case audioMasterSizeWindow: return 1;
    default: return 0;
    }
}

// Imports a real-time path may call: the fault guard's thread-local slot and plain memory copies.
const char* const realTime[] = {"TlsGetValue", "TlsSetValue", "memcpy", "memmove", "memset", "memcmp"};

}  // namespace

// Opens the instance, then sets the rate and a block size of 512, and only then switches mains on;
// the Plugin stays empty when the entry gives no record.
Plugin Battery::create(float rate) {
    Plugin p;
    p.effect = entry(host);
    CHECK(p.effect != nullptr);
    if (!p.effect) return p;
    p.call(effOpen);
    p.call(effSetSampleRate, 0, 0, nullptr, rate);
    p.call(effSetBlockSize, 0, 512);
    p.call(effMainsChanged, 0, 1);
    return p;
}

void Battery::close(Plugin& p) {
    if (!p.effect) return;
    p.call(effMainsChanged, 0, 0);
    // Mains go off before the close, which the record must answer with 1.
    CHECK(p.call(effClose) == 1);
    p.effect = nullptr;
}

std::vector<float> testSignal(size_t frames, uint32_t seed) {
    std::vector<float> x(frames);
    // The seed is multiplied and 1 is added, so seed 0 still gives a nonzero starting state.
    uint32_t noise = seed * 2654435761u + 1;
    double phase = 0;
    for (size_t i = 0; i < frames; i++) {
        noise = noise * 1664525u + 1013904223u;
        // Rises 2.5 Hz a sample from 30 Hz and wraps every 4000 samples: sample 3999 sounds at
        // 10027.5 Hz.
        phase += 2 * 3.141592653589793 * (30.0 + double(i % 4000) * 2.5) / 44100.0;
        x[i] = float(0.6 * std::sin(phase)) + 0.3f * (float(int32_t(noise >> 8) - (1 << 23)) / float(1 << 23));
    }
    return x;
}

bool soundIsSane(const float* left, const float* right, int32_t frames) {
    for (int32_t i = 0; i < frames; i++)
        if (!std::isfinite(left[i]) || std::fabs(left[i]) > 2.0f || left[i] != right[i]) return false;
    return true;
}

bool onlyRealTimeCalls(const Import_counter& imports, const char* heading) {
    bool clean = true;
    std::printf("%s: imports called on the audio thread:", heading);
    const std::vector<Import_counter::Count> called = imports.called();
    for (const Import_counter::Count& c : called) {
        // Only the function part after the '!' in each name is matched against the realTime list.
        const char* function = std::strchr(c.name.c_str(), '!') + 1;
        bool allowed = false;
        for (const char* ok : realTime) allowed = allowed || std::strcmp(function, ok) == 0;
        std::printf(" %s%s x%ld", allowed ? "" : "NOT REAL-TIME ", c.name.c_str(), c.calls);
        clean = clean && allowed;
    }
    std::printf("%s\n", called.empty() ? " none" : "");
    return clean;
}

HWND hostWindow() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KIRNPLUGCHECK";
    RegisterClassA(&wc);  // fails harmlessly when it is registered already
    return CreateWindowA(wc.lpszClassName, "KIRN plug-in checks", WS_POPUP | WS_VISIBLE, 100, 80, 400, 400, nullptr,
                         nullptr, wc.hInstance, nullptr);
}

// Dispatches every message queued for this thread's windows without waiting for new ones.
void pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}
