/*
 * Carries out the preset file calls on one C-library FILE at a time, opened in binary mode; the
 * destructor closes a file still open.
 */
#include "app/KW_Application_Preset_Stdio.h"
#include "core/KW_file.h"

KW_Application_Preset::Stdio::~Stdio() {
    if (file) std::fclose(file);
}

bool KW_Application_Preset::Stdio::open(const char* path, bool writing) {
    // Opening again first closes the file already open.
    if (file) close();
    // "wb" empties an existing file.
    file = std::fopen(path, writing ? "wb" : "rb");
    return file != nullptr;
}

// A file beyond what a long holds (2 GiB on Windows) answers -1.
long KW_Application_Preset::Stdio::size() {
    if (!file || std::fseek(file, 0, SEEK_END) != 0) return -1;
    const long n = std::ftell(file);
    // Rewinding after measuring lets the next read start at byte 0.
    return std::fseek(file, 0, SEEK_SET) == 0 ? n : -1;
}

bool KW_Application_Preset::Stdio::read(void* bytes, size_t n) {
    // One item of n bytes, so a short read fails; so does n = 0, since fread then returns 0.
    return file && std::fread(bytes, n, 1, file) == 1;
}

bool KW_Application_Preset::Stdio::write(const void* bytes, size_t n) {
    return file && std::fwrite(bytes, n, 1, file) == 1;
}

bool KW_Application_Preset::Stdio::close() {
    if (!file) return false;
    const bool closed = std::fclose(file) == 0;
    // Cleared even when fclose fails, so the stream is never closed twice.
    file = nullptr;
    return closed;
}

bool KW_Application_Preset::Stdio::replace(const char* from, const char* to) { return KW_file_replace(from, to); }

void KW_Application_Preset::Stdio::remove(const char* path) { std::remove(path); }
