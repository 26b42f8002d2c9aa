// The X11 window: a child window of a parent window on the X display, with a connection of its own and a
// thread of its own that serves it (expose and pointer events, and a tick for its owner every TICK_MS).
// Changed rectangles are composed into the window's image and put from there, through shared memory where
// the server offers it. Requests that fail on the server (a parent closed under the window) come back as
// errors on this connection only; a lost connection ends the thread, and the window is closed as usual.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>
#include <xcb/xcb.h>
#include "windows/KW_Win.h"
#include "windows/KW_Win_Image_X11.h"

class KW_Win_X11 : public KW_Win {
public:
    static constexpr int TICK_MS = 30;

    KW_Win_X11(int32_t width, int32_t height);
    ~KW_Win_X11() override;

    // Makes the child window in the parent window (its X id) on the display $DISPLAY names, and shows it;
    // its events wait until listen. False, with nothing made, when there is no display, the display does
    // not answer, the parent is not a window of it or its screen has no 24-bit true colour.
    bool open(uint32_t parent);
    // Starts the thread that serves the window, calling tick on it every TICK_MS.
    void listen(std::function<void()> tick);
    // Or the owner serves it: handles the events waiting, expose rectangles gathered into one paint and a
    // run of moves into the last. False when the connection is lost.
    bool drain();
    // Stops the thread and removes the window with the connection. Nothing when not open.
    void close();

    bool isOpen() const { return connection != nullptr; }
    // The child window's X id; 0 when not open.
    xcb_window_t handle() const { return window; }
    // The connection's own count of requests the server refused (a window gone under it).
    uint32_t refusals() const { return refused.load(); }

    // Composes the rectangle and puts it on the window now; nothing when not open or the window is gone.
    void paintRect(const KW_Rect& r) override;

private:
    void serve(std::function<void()> tick);
    void handleEvent(const xcb_generic_event_t& e, KW_Rect& exposed);

    xcb_connection_t* connection = nullptr;
    xcb_window_t window = 0;
    bool gone = false;  // the server destroyed the window (with its parent)
    KW_Win_Image_X11 image;
    std::thread thread;
    int wake[2] = {-1, -1};  // a pipe: a byte on it stops the thread
    std::atomic<uint32_t> refused{0};
};
