// Counts the program's allocations through operator new, in every form (plain, array, nothrow, nothrow
// array), while switched on. Only the test programs that count link it: it replaces operator new for the
// whole program.
#pragma once
#include <atomic>

namespace Allocation_counter {
extern std::atomic<bool> counting;
extern std::atomic<int> allocations;
}  // namespace Allocation_counter
