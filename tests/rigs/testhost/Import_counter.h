// Counts the calls a loaded image makes to the functions it imports, on one thread: every function entry
// of the image's import table is pointed at a small stub that counts the call when it comes from the
// watched thread and jumps on to the function. Nothing of the image changes but its import table, and
// calls from other threads pass uncounted. What a real-time audio path must not do (allocate, take a lock,
// wait, write a file) all goes through imports in a statically linked image; a lock taken without
// contention by atomic instructions alone passes unseen.
#pragma once
#include <windows.h>
#include <cstdint>
#include <string>
#include <vector>

class Import_counter {
public:
    struct Count {
        std::string name;  // "DLL!function"
        long calls;
    };

    Import_counter() = default;
    Import_counter(const Import_counter&) = delete;
    Import_counter& operator=(const Import_counter&) = delete;

    // Routes every imported function of the image through a counting stub (once; the stubs stay for the
    // process's life). False when it cannot.
    bool install(HMODULE image);
    // From now on counts the calls made on the calling thread; stop() ends the counting.
    void watchThisThread();
    void stop();
    // The imports called while watched, with their counts, since the last clear().
    std::vector<Count> called() const;
    void clear();

private:
    struct Stub;
    static void writeCode(Stub& s, volatile uintptr_t* watched);
    Stub* stubs = nullptr;
    size_t count = 0;
    std::vector<std::string> names;
    volatile uintptr_t* watched = nullptr;  // the watched thread's id, 0 for none
};
