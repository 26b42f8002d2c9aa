// Counts lock acquisitions on the threads the allocation counter watches: the POSIX mutex and
// read-write lock entries, through which std::mutex, std::shared_mutex and the C library's own locks
// go. Native only. Like the allocation counter, it replaces those entries for the whole program (each
// hands on to the C library's), so only the programs that count link it.
#pragma once
#include <atomic>

namespace Lock_counter {
extern std::atomic<int> locks;
}  // namespace Lock_counter
