// The entry's first call in a process, made by many threads at the same moment, as hosts that create
// instances from several threads do.
#pragma once
#include <windows.h>
#include "formats/vst2/AEffect.h"

// Releases the threads together into the entry of the loaded image (none of whose start-up has run yet):
// every thread must get an effect of its own that filters. When the image counts its start-ups (the start-up
// probe, Startup_probe.cpp), the constructors must have run exactly once, and no thread may have got
// past the start-up before they finished. Counts a failure for each fault; prints what it saw.
void checkEntryThreads(HMODULE module, VstPluginEntry entry, int threads);
