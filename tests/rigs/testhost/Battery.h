// The checks professional plug-in validators make, run against the product loaded as hosts load it:
// instances created and closed by the thousand, every dispatcher opcode with ordinary and extreme
// arguments, every sample rate and block length with parameters changing from other threads, and input no
// audio should hold. Each part counts a failure (Check.h) for every fault and prints what it tried.
#pragma once
#include <cstdint>
#include <vector>
#include "Import_counter.h"
#include "Plugin.h"

struct Battery {
    VstPluginEntry entry;
    Import_counter& imports;  // installed on the product's image
    bool thorough;            // the longer level, for runs by hand

    // A new instance through the entry, opened and set to the rate, processing. Empty when the entry
    // gives none (counted as a failure).
    Plugin create(float rate = 44100.0f);
    // Closes it through the record.
    static void close(Plugin& p);
};

void checkLifecycle(Battery& b);
void checkOpcodes(Battery& b);
void checkRatesAndThreads(Battery& b);
void checkHostileInput(Battery& b);

// Helpers the parts share.

// A sweep with noise under it, the same for a seed on every build.
std::vector<float> testSignal(size_t frames, uint32_t seed);
// Audio as a host may pass it on: finite, within the fixed-point range (twice full scale), the two
// channels the same.
bool soundIsSane(const float* left, const float* right, int32_t frames);
// True when the imports called on the watched thread are only those a real-time path may call (thread-local
// slots, memory copies); prints every import called, under the heading.
bool onlyRealTimeCalls(const Import_counter& imports, const char* heading);
// A top-level window of the host's for the editor, and the handling of its messages.
HWND hostWindow();
void pump();
