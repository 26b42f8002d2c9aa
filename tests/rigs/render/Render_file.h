// What a fixed programme rendered, kept in a file so that another build can compare its own rendering
// with it value for value (raw values in the machine's byte order: every build here is little-endian).
#pragma once
#include <cstdio>
#include <cstring>
#include <vector>

// Writes the values to a file; false when it cannot.
template <class T>
bool writeRender(const std::vector<T>& values, const char* file) {
    FILE* f = std::fopen(file, "wb");
    if (!f) return false;
    const bool written = std::fwrite(values.data(), sizeof(T), values.size(), f) == values.size();
    return std::fclose(f) == 0 && written;
}

// Compares the values with a file written by writeRender, bit for bit (with `whole` false, with as many
// values from the file's beginning). Prints the first difference through describe(index, here, there) and
// the number of differing values. True when they are identical.
template <class T, class Describe>
bool sameRender(const std::vector<T>& values, const char* file, Describe describe, bool whole = true) {
    FILE* f = std::fopen(file, "rb");
    if (!f) {
        std::printf("cannot read %s\n", file);
        return false;
    }
    std::vector<T> wanted(values.size() + 1);
    const size_t got = std::fread(wanted.data(), sizeof(T), wanted.size(), f);
    std::fclose(f);
    if (got < values.size() || (whole && got != values.size())) {
        std::printf("%s holds %zu values, this build rendered %zu\n", file, got, values.size());
        return false;
    }
    long differing = 0;
    for (size_t i = 0; i < values.size(); i++) {
        if (std::memcmp(&values[i], &wanted[i], sizeof(T)) == 0) continue;
        if (differing++ == 0) describe(i, values[i], wanted[i]);
    }
    std::printf("render: %zu values, %ld differ from %s\n", values.size(), differing, file);
    return differing == 0;
}
