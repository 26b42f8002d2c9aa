// What the display shows of a window's client area, and what the window composes of itself, as 32-bit
// BGRA pixels, row by row from the top.
#pragma once
#include <windows.h>
#include <cstdint>
#include <vector>

class KW_Win_Win32;

std::vector<uint8_t> screenshot(HWND window, int32_t width, int32_t height);
// The whole window as it composes itself, tile by tile.
std::vector<uint8_t> composed(KW_Win_Win32& window);
