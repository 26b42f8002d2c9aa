// The test host's side of the X display: top-level windows for editors to open in, what the screen shows
// of a window, the real pointer moved and pressed (XTEST), and the server's count of every client's
// resources (X-Resource).
#pragma once
#include <cstdint>
#include <vector>
#include <xcb/xcb.h>

class Display {
public:
    // Connects to $DISPLAY; ok() tells whether it answered.
    Display();
    ~Display();
    bool ok() const { return connection != nullptr; }

    // A shown top-level window at (x, y) of the size; destroy takes it away (with what opened in it).
    xcb_window_t window(int16_t x, int16_t y, uint16_t width, uint16_t height);
    void destroy(xcb_window_t w);
    // The windows inside w, in stacking order.
    std::vector<xcb_window_t> children(xcb_window_t w);
    // What the screen shows of w: width x height pixels, 4 bytes each (blue, green, red, unused).
    std::vector<uint8_t> grab(xcb_window_t w, uint16_t width, uint16_t height);
    // Asks w to repaint all of itself, `times` times over, as a server does when it is uncovered.
    void exposeStorm(xcb_window_t w, int times);

    // The real pointer: to (x, y) of the screen, the first button pressed or released there.
    void move(int16_t x, int16_t y);
    void button(bool down);
    // A drag of the first button from (x, y) by dy pixels in steps of `step` pixels.
    void drag(int16_t x, int16_t y, int dy, int step);

    // Every client's resources as the server counts them (windows, pixmaps, graphics contexts, ...), and
    // the number of clients.
    struct Count {
        uint32_t clients = 0;
        uint64_t resources = 0;
    };
    Count count();

    // Waits until the server has carried out every request sent so far.
    void sync();

private:
    xcb_connection_t* connection = nullptr;
    xcb_screen_t* screen = nullptr;
};
