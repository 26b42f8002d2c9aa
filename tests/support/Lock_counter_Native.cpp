/*
 * Defines the C library's pthread lock entries here, so calls to them land in these wrappers. Each
 * wrapper looks up the library's own entry with dlsym(RTLD_NEXT) on its first call. It counts the
 * call when the calling thread has marked itself watched, and forwards the arguments and the
 * result unchanged. Every attempt counts, including try and timed ones that fail.
 */
#include "support/Lock_counter.h"
#include <dlfcn.h>
#include <pthread.h>
#include "support/Allocation_counter.h"

std::atomic<int> Lock_counter::locks{0};

namespace {

// The C library's entry, looked up on first use. A plain pointer, not a guarded static: the guard
// itself may lock.
template <class F>
F real(F& slot, const char* name) {
    // RTLD_NEXT skips this program's definitions and finds the next one in lookup order, the C
    // library's.
    if (!slot) slot = reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
    // watched is per thread, so only a marked thread counts; locks is atomic because several
    // marked threads may lock at once.
    if (Allocation_counter::watched) Lock_counter::locks++;
    return slot;
}

// Namespace-scope pointers are zero-initialised before any code runs, so these work even for locks
// taken before main.
int (*mutexLock)(pthread_mutex_t*);
int (*mutexTrylock)(pthread_mutex_t*);
int (*mutexTimedlock)(pthread_mutex_t*, const struct timespec*);
int (*readLock)(pthread_rwlock_t*);
int (*writeLock)(pthread_rwlock_t*);
int (*tryReadLock)(pthread_rwlock_t*);
int (*tryWriteLock)(pthread_rwlock_t*);

}  // namespace

extern "C" {
int pthread_mutex_lock(pthread_mutex_t* m) { return real(mutexLock, "pthread_mutex_lock")(m); }
int pthread_mutex_trylock(pthread_mutex_t* m) { return real(mutexTrylock, "pthread_mutex_trylock")(m); }
int pthread_mutex_timedlock(pthread_mutex_t* m, const struct timespec* t) {
    return real(mutexTimedlock, "pthread_mutex_timedlock")(m, t);
}
int pthread_rwlock_rdlock(pthread_rwlock_t* l) { return real(readLock, "pthread_rwlock_rdlock")(l); }
int pthread_rwlock_wrlock(pthread_rwlock_t* l) { return real(writeLock, "pthread_rwlock_wrlock")(l); }
int pthread_rwlock_tryrdlock(pthread_rwlock_t* l) { return real(tryReadLock, "pthread_rwlock_tryrdlock")(l); }
int pthread_rwlock_trywrlock(pthread_rwlock_t* l) { return real(tryWriteLock, "pthread_rwlock_trywrlock")(l); }
}
