#include "KW_Text.h"
#include <new>

KW_Text::~KW_Text() {
    while (Block* b = newest) {
        newest = b->older;
        delete[] b->bytes;
        delete b;
    }
}

bool KW_Text::set(const char* t) {
    if (!t) t = "";
    const std::size_t n = std::strlen(t);
    if (n < capacity) {
        // In place: the last byte of the storage stays 0, so a reader always finds an end.
        std::memmove(newest->bytes, t, n);
        newest->bytes[n] = 0;
        return true;
    }
    if (n == 0) return true;  // no storage yet: the empty text needs none
    const std::size_t size = n + 1 > 2 * capacity ? n + 1 : 2 * capacity;
    char* storage = new (std::nothrow) char[size]();
    Block* b = storage ? new (std::nothrow) Block{storage, newest} : nullptr;
    if (!b) {
        delete[] storage;
        return false;
    }
    std::memcpy(storage, t, n);
    newest = b;
    capacity = size;
    bytes.store(storage, std::memory_order_release);
    return true;
}
