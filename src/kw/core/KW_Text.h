// A text an object keeps: a whole copy in storage of its own, however long. The storage only grows;
// storage that a longer text replaced is kept until the owner goes, so a thread reading the text while
// a command replaces it (a label being painted) sees a text, at worst a mixed one, and never runs past
// an end or into freed memory.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstring>

class KW_Text {
public:
    explicit KW_Text(const char* initial = "") { set(initial); }
    ~KW_Text();
    KW_Text(const KW_Text&) = delete;
    KW_Text& operator=(const KW_Text&) = delete;

    // Keeps a copy of t (none: the empty text). False when there was no memory for it: the text kept
    // before stays, whole.
    bool set(const char* t);
    const char* get() const { return bytes.load(std::memory_order_acquire); }
    bool empty() const { return get()[0] == 0; }
    bool same(const char* t) const { return std::strcmp(get(), t ? t : "") == 0; }

private:
    struct Block {
        char* bytes;
        Block* older;
    };
    Block* newest = nullptr;  // the storage in use, then the storage it replaced
    std::size_t capacity = 0;
    std::atomic<const char*> bytes{""};
};
