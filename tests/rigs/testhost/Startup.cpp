#include "Startup.h"
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>
#include "Check.h"
#include "Plugin.h"
#include "Response.h"

namespace {

// The probe's counters of constructor runs begun and finished, when the image has them.
const volatile LONG* started = nullptr;
const volatile LONG* finished = nullptr;
// Entry calls that reached the host before the constructors had finished.
std::atomic<int> early{0};

VstIntPtr KW_CDECL host(AEffect*, int32_t opcode, int32_t, VstIntPtr, void*, float) {
    if (opcode != audioMasterVersion) return 0;
    // The entry asks for the version once its start-up is done.
    if (finished && *finished == 0) early++;
    return 2400;
}

const volatile LONG* counter(HMODULE module, const char* name) {
    return reinterpret_cast<const volatile LONG*>(GetProcAddress(module, name));
}

}  // namespace

void checkEntryThreads(HMODULE module, VstPluginEntry entry, int threads) {
    started = counter(module, "KW_probe_started");
    finished = counter(module, "KW_probe_finished");
    HANDLE go = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::atomic<int> waiting{0};
    std::vector<AEffect*> effects(size_t(threads), nullptr);
    std::vector<std::thread> callers;
    for (int t = 0; t < threads; t++)
        callers.emplace_back([&, t] {
            waiting++;
            WaitForSingleObject(go, INFINITE);
            effects[size_t(t)] = entry(host);
        });
    while (waiting < threads) Sleep(1);
    Sleep(20);  // every thread is in its wait
    SetEvent(go);
    for (std::thread& c : callers) c.join();
    CloseHandle(go);

    int got = 0, filtering = 0;
    for (size_t i = 0; i < effects.size(); i++) {
        if (!effects[i]) continue;
        got++;
        for (size_t j = 0; j < i; j++) CHECK(effects[i] != effects[j]);
        Plugin p;
        p.effect = effects[i];
        CHECK(std::memcmp(&p.effect->magic, "PtsV", 4) == 0);
        p.call(effSetSampleRate, 0, 0, nullptr, 44100.0f);
        p.call(effOpen);
        // The cutoff is 239.5 Hz: 60 Hz passes, 1.9 kHz is cut by more than 30 dB.
        const double pass = measureGain(p, 44100, 60), stop = measureGain(p, 44100, 1916);
        if (std::fabs(pass) < 0.5 && stop < -30) filtering++;
        CHECK(p.call(effClose) == 1);
    }
    std::printf("entry: %d threads at once, %d effects, %d of them filter", threads, got, filtering);
    if (started && finished)
        std::printf("; constructors started %ld and finished %ld times, %d entries got past them early", *started,
                    *finished, early.load());
    std::printf("\n");
    CHECK(got == threads && filtering == threads);
    if (started && finished) CHECK(*started == 1 && *finished == 1 && early == 0);
}
