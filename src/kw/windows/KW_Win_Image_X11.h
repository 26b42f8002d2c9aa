// A window's picture on the client side and the requests that put rectangles of it on the window: one
// shared memory segment the server reads where the server offers MIT-SHM to this connection (a local
// display), plain image requests otherwise, in bands that fit the server's request size.
#pragma once
#include <cstdint>
#include <vector>
#include <xcb/xcb.h>
#include "graphics/KW_Pix_A32.h"
#include "graphics/KW_Rect.h"

class KW_Win_Image_X11 {
public:
    KW_Win_Image_X11() = default;
    KW_Win_Image_X11(const KW_Win_Image_X11&) = delete;
    KW_Win_Image_X11& operator=(const KW_Win_Image_X11&) = delete;
    ~KW_Win_Image_X11();

    // Pixels for the whole window (width x height, 24-bit depth, 32 bits a pixel); false when memory is
    // refused. The segment is marked for removal once attached, so it goes with the last user whatever
    // ends first.
    bool make(xcb_connection_t* connection, xcb_window_t window, int32_t width, int32_t height);
    // Gives the pixels and the server's resources back; before the connection closes.
    void drop();

    KW_Pix_A32* row(int32_t y) { return pixels + std::ptrdiff_t(y) * width; }
    bool shared() const { return segment != 0; }

    // Puts the rectangle (within the window) on the window. Shared pixels are read by the server later:
    // this waits until it has, since the next paint writes them again.
    void put(const KW_Rect& r);

private:
    bool share();

    xcb_connection_t* connection = nullptr;
    xcb_window_t window = 0;
    uint32_t gc = 0;
    int32_t width = 0;
    int32_t height = 0;
    KW_Pix_A32* pixels = nullptr;
    void* attached = nullptr;        // the shared segment in this process
    uint32_t segment = 0;            // and on the server
    std::vector<KW_Pix_A32> own;     // the pixels when not shared
    std::vector<KW_Pix_A32> band;    // a rectangle's rows one after the other, for plain requests
};
