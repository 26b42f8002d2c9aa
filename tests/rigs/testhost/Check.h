// Checks that report and count failures, so one run shows everything that is wrong.
#pragma once
#include <windows.h>
#include <cstdio>
#include <cstring>

inline int failures = 0;

#define CHECK(cond)                                                              \
    do {                                                                         \
        if (!(cond)) {                                                           \
            std::printf("FAILED %s:%d: %s\n", __FILE__, __LINE__, #cond);        \
            failures++;                                                          \
        }                                                                        \
    } while (0)

#define CHECK_TEXT(got, want)                                                                  \
    do {                                                                                       \
        if (std::strcmp((got), (want)) != 0) {                                                 \
            std::printf("FAILED %s:%d: \"%s\", expected \"%s\"\n", __FILE__, __LINE__, (got), (want)); \
            failures++;                                                                        \
        }                                                                                      \
    } while (0)

// A fault nothing handles ends the program at once with a line saying what and where, instead of starting
// Wine's debugger, which would hold the test until its time runs out.
inline LONG WINAPI reportCrash(EXCEPTION_POINTERS* e) {
    std::printf("FAILED: unhandled exception 0x%08lx at %p\n", e->ExceptionRecord->ExceptionCode,
                e->ExceptionRecord->ExceptionAddress);
    std::fflush(stdout);
    TerminateProcess(GetCurrentProcess(), 3);
    return EXCEPTION_EXECUTE_HANDLER;
}
