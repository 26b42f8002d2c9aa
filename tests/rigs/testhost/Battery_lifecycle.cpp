// Instances created, opened, run and closed a thousand times, and the editor opened and closed a hundred
// times while audio runs on another thread: the process's memory and handles stay flat.
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <psapi.h>
#include <atomic>
#include <cstdio>
#include <thread>
#include "Battery.h"
#include "Check.h"

namespace {

// The open kernel handles: the system's count, or where it gives none (Wine), the handle values from 4 to
// 2^16 that name a handle.
long handleCount() {
    DWORD count = 0;
    if (GetProcessHandleCount(GetCurrentProcess(), &count) && count) return long(count);
    long open = 0;
    DWORD flags;
    for (uintptr_t h = 4; h < 0x10000; h += 4) open += GetHandleInformation(reinterpret_cast<HANDLE>(h), &flags) != 0;
    return open;
}

// What the process holds, read from the system.
struct Usage {
    double workingSet = 0, privateBytes = 0;  // in KiB
    long handles = 0, gdiObjects = 0, userObjects = 0;

    static Usage now() {
        Usage u;
        PROCESS_MEMORY_COUNTERS m{};
        m.cb = sizeof m;
        if (GetProcessMemoryInfo(GetCurrentProcess(), &m, sizeof m)) {
            u.workingSet = double(m.WorkingSetSize) / 1024;
            u.privateBytes = double(m.PagefileUsage) / 1024;
        }
        u.handles = handleCount();
        u.gdiObjects = long(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS));
        u.userObjects = long(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS));
        return u;
    }
};

// Memory is read after the warm-up, half way and at the end, and may grow only in the first half: the
// heap and the windowing system take memory in steps of their own as they first meet a load, while a
// leak grows with every cycle. (Measured under Wine: from the 10th to the 1000th editor opening, and from
// the 50th to the 10000th instance, not a page.) A leak of one instance (its graph, 27 widgets, its window object:
// tens of KiB) a cycle would add megabytes in the second half; the allowance is passed by a leak of
// 200 bytes an instance cycle or 2 KiB an editor cycle. Handles and drawing objects have no slack at all
// (Wine reports no drawing objects; Windows does).
const double MEMORY_SLACK_KIB = 96;

struct Samples {
    Usage start, half, end;
};

bool flat(const char* what, const Samples& s) {
    std::printf("%s: working set %.0f, %.0f, %.0f KiB, private %.0f, %.0f, %.0f KiB, handles %ld, %ld, %ld", what,
                s.start.workingSet, s.half.workingSet, s.end.workingSet, s.start.privateBytes, s.half.privateBytes,
                s.end.privateBytes, s.start.handles, s.half.handles, s.end.handles);
    if (s.start.gdiObjects || s.end.gdiObjects)
        std::printf(", GDI objects %ld, %ld, %ld, window objects %ld, %ld, %ld\n", s.start.gdiObjects,
                    s.half.gdiObjects, s.end.gdiObjects, s.start.userObjects, s.half.userObjects, s.end.userObjects);
    else
        std::printf(" (no count of drawing and window objects here)\n");
    return s.end.workingSet - s.half.workingSet <= MEMORY_SLACK_KIB &&
           s.end.privateBytes - s.half.privateBytes <= MEMORY_SLACK_KIB && s.end.handles <= s.start.handles &&
           s.end.gdiObjects <= s.start.gdiObjects && s.end.userObjects <= s.start.userObjects;
}

// Takes the samples at the right cycles.
void sample(Samples& s, int cycle, int warmUp, int cycles) {
    if (cycle == warmUp) s.start = Usage::now();
    if (cycle == warmUp + (cycles - warmUp) / 2) s.half = Usage::now();
}

// Standard output goes nowhere meanwhile: every instance's destruction prints two lines.
struct Quiet {
    int saved;
    Quiet() {
        std::fflush(stdout);
        saved = _dup(1);
        const int nowhere = _open("NUL", _O_WRONLY);
        _dup2(nowhere, 1);
        _close(nowhere);
    }
    ~Quiet() {
        std::fflush(stdout);
        _dup2(saved, 1);
        _close(saved);
    }
};

void instanceCycles(Battery& b, int cycles, int warmUp) {
    const std::vector<float> in = testSignal(512, 1);
    std::vector<float> left(512), right(512);
    Samples usage;
    int made = 0, sane = 0;
    {
        Quiet quiet;
        for (int c = 0; c < cycles; c++) {
            sample(usage, c, warmUp, cycles);
            Plugin p = b.create(c % 2 ? 48000.0f : 44100.0f);
            if (!p.effect) break;
            made++;
            p.process(const_cast<float*>(in.data()), left.data(), right.data(), 512);
            sane += soundIsSane(left.data(), right.data(), 512);
            Battery::close(p);
        }
    }
    usage.end = Usage::now();
    char what[128];
    std::snprintf(what, sizeof what, "instances: %d created, run and closed (%d sane); after cycle %d, half way, at the end",
                  made, sane, warmUp);
    CHECK(made == cycles && sane == cycles);
    CHECK(flat(what, usage));
}

void editorCycles(Battery& b, int cycles, int warmUp) {
    Plugin p = b.create();
    if (!p.effect) return;
    HWND parent = hostWindow();
    std::atomic<bool> done{false}, sane{true};
    std::atomic<long> blocks{0};
    b.imports.clear();
    std::thread audio([&] {
        const std::vector<float> in = testSignal(512, 2);
        std::vector<float> left(512), right(512);
        b.imports.watchThisThread();
        while (!done) {
            p.process(const_cast<float*>(in.data()), left.data(), right.data(), 512);
            if (!soundIsSane(left.data(), right.data(), 512)) sane = false;
            blocks++;
            SwitchToThread();
        }
        b.imports.stop();
    });
    Samples usage;
    int opened = 0, shown = 0, leftOpen = 0;
    for (int c = 0; c < cycles; c++) {
        sample(usage, c, warmUp, cycles);
        if (p.call(effEditOpen, 0, 0, parent) == 1) opened++;
        pump();
        if (GetWindow(parent, GW_CHILD)) shown++;
        // A host moving the cutoff while the editor shows it: the knob and its label repaint.
        p.effect->setParameter(p.effect, 1, float(c % 10) / 10.0f);
        pump();
        p.call(effEditClose);
        pump();
        if (GetWindow(parent, GW_CHILD)) leftOpen++;
    }
    usage.end = Usage::now();  // with the audio still running, as at the other samples
    done = true;
    audio.join();
    DestroyWindow(parent);
    Battery::close(p);
    char what[160];
    std::snprintf(what, sizeof what, "editor: %d openings (%d shown, %d left a window) beside %ld audio blocks; after "
                  "opening %d, half way, at the end", opened, shown, leftOpen, blocks.load(), warmUp);
    CHECK(opened == cycles && shown == cycles && leftOpen == 0 && sane && blocks > 0);
    CHECK(flat(what, usage));
    CHECK(onlyRealTimeCalls(b.imports, "editor cycles"));
}

}  // namespace

void checkLifecycle(Battery& b) {
    instanceCycles(b, b.thorough ? 10000 : 1000, 50);
    editorCycles(b, b.thorough ? 1000 : 100, 10);
}
