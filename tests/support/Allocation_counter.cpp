/*
 * Replaces the global new and delete so tests can count heap allocations: every new form ends in
 * allocate, which bumps the shared count while counting is set for all threads or watched for the
 * calling thread.
 */
#include "support/Allocation_counter.h"
#include <cstdlib>
#include <new>

std::atomic<bool> Allocation_counter::counting{false};
thread_local bool Allocation_counter::watched = false;
std::atomic<int> Allocation_counter::allocations{0};

namespace {
void* allocate(std::size_t n) noexcept {
    if (Allocation_counter::counting || Allocation_counter::watched) Allocation_counter::allocations++;
    // Asking for one byte when n is zero keeps a successful new returning a distinct non-null
    // pointer.
    return std::malloc(n ? n : 1);
}
}  // namespace

void* operator new(std::size_t n) {
    if (void* p = allocate(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    // Counted once, inside the scalar form.
    return operator new(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return allocate(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return allocate(n);
}
// Every delete form frees what allocate got from malloc and is not counted.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
