// kirn's own top-level window on the X display, for the editor to open in: its title, a fixed size, and
// the window manager's close button, which ends the program.
#pragma once
#include <xcb/xcb.h>
#include <cstdint>
#include <string>

class KW_Jack_window_X11 {
public:
    KW_Jack_window_X11() = default;
    KW_Jack_window_X11(const KW_Jack_window_X11&) = delete;
    KW_Jack_window_X11& operator=(const KW_Jack_window_X11&) = delete;
    ~KW_Jack_window_X11();

    // Shows a window of the size titled `title` on $DISPLAY; false when no display answers.
    bool open(const std::string& title, uint16_t width, uint16_t height);
    xcb_window_t handle() const { return window; }
    // The connection's descriptor, readable when events wait.
    int descriptor() const;
    // Handles the events waiting; true once the user closed the window or the display went away.
    bool closed();

private:
    xcb_atom_t atom(const char* name);

    xcb_connection_t* connection = nullptr;
    xcb_window_t window = 0;
    xcb_atom_t deleteWindow = 0;
};
