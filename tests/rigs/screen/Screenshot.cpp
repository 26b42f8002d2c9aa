/*
 * Captures a window's client area from the display into a top-down 32-bit DIB section. It also
 * builds an image of the same layout from the window's own tile-by-tile composition, so the two
 * can be compared byte for byte.
 */
#include "Screenshot.h"
#include <cstring>
#include "windows/KW_Win_Win32.h"

std::vector<uint8_t> screenshot(HWND window, int32_t w, int32_t h) {
    BITMAPINFO info{};
    // The negative height makes the DIB top-down, so its first row is the top of the window.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC screen = GetDC(window);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, w, h, screen, 0, 0, SRCCOPY);
    // Completes the pending GDI work before the bits are copied out.
    GdiFlush();
    std::vector<uint8_t> out(static_cast<uint8_t*>(bits), static_cast<uint8_t*>(bits) + size_t(w) * h * 4);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, screen);
    return out;
}

std::vector<uint8_t> composed(KW_Win_Win32& window) {
    std::vector<uint8_t> out(size_t(window.width) * window.height * 4);
    window.compose({0, 0, window.width, window.height}, [&](const KW_Rect& part, const KW_Rect& tile) {
        for (int32_t y = part.top; y < part.bottom; y++)
            for (int32_t x = part.left; x < part.right; x++) {
                // tilePicture holds the tile being composed, so the coordinates are made relative
                // to its top-left corner.
                const KW_Pix_A32& p = window.tilePicture.row(y - tile.top)[x - tile.left];
                std::memcpy(&out[(size_t(y) * window.width + x) * 4], &p, 4);
            }
    });
    return out;
}
