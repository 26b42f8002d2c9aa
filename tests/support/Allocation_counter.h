// Counts the program's allocations through operator new, in every form (plain, array, nothrow, nothrow
// array): on every thread while switched on, and always on a thread that watches itself (an audio
// thread among others that may allocate). Only the test programs that count link it: it replaces
// operator new for the whole program.
#pragma once
#include <atomic>

namespace Allocation_counter {
extern std::atomic<bool> counting;
extern thread_local bool watched;
extern std::atomic<int> allocations;
}  // namespace Allocation_counter

// How many allocations f makes, on any thread (the program links the allocation counter).
template <class F>
int allocationsDuring(F&& f) {
    Allocation_counter::allocations = 0;
    Allocation_counter::counting = true;
    f();
    Allocation_counter::counting = false;
    return Allocation_counter::allocations;
}
