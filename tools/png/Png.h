// Writes a picture as an 8-bit PNG file: 32-bit pixels (bytes blue, green, red, alpha in memory, rows from
// the top, no padding), with their alpha channel or without it (screenshots, whose alpha means nothing).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

bool writePng(const std::string& path, const uint8_t* bgra, int32_t width, int32_t height, bool alpha);

// A PNG file read (native builds only, through libpng): its pixels in the same layout, whatever the file
// holds, and whether the file has an alpha channel. Not ok when the file is missing or no PNG.
struct Png_read {
    bool ok = false;
    bool alpha = false;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> bgra;
};
Png_read readPng(const std::string& path);
