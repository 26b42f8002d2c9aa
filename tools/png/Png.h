// Writes a picture as an 8-bit PNG file: 32-bit pixels (bytes blue, green, red, alpha in memory, rows from
// the top, no padding), with their alpha channel or without it (screenshots, whose alpha means nothing).
#pragma once
#include <cstdint>
#include <string>

bool writePng(const std::string& path, const uint8_t* bgra, int32_t width, int32_t height, bool alpha);
