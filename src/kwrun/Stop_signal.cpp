/*
 * Keeps the number of the last SIGINT or SIGTERM in a lock-free atomic that the runner polls once
 * a block; 0 until one arrives.
 */
#include "Stop_signal.h"
#include <atomic>
#include <csignal>

namespace {

std::atomic<int> signalled{0};
static_assert(std::atomic<int>::is_always_lock_free, "set from a signal handler");

extern "C" void onSignal(int number) { signalled.store(number); }

}  // namespace

void Stop_signal::catchSignals() {
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
}

int Stop_signal::caught() { return signalled.load(); }
