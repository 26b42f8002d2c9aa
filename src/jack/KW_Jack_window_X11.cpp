/*
 * Opens one XCB connection to $DISPLAY and keeps a single top-level window on it for the editor to
 * draw into. open connects, creates and maps the window with its name, class, fixed-size hints and
 * close protocol, then waits until the server has made it. descriptor hands main's poll loop the
 * connection's socket, and closed then drains the waiting events to learn whether the close button
 * or a destroy ended the window. The destructor disconnects the connection this object owns.
 */
#include "jack/KW_Jack_window_X11.h"
#include <cstdlib>
#include <cstring>

KW_Jack_window_X11::~KW_Jack_window_X11() {
    if (connection) xcb_disconnect(connection);
}

// Interns the atom and creates it on the server if no client has yet, since only_if_exists is 0; a
// failed request gives no reply and so XCB_ATOM_NONE.
xcb_atom_t KW_Jack_window_X11::atom(const char* name) {
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

bool KW_Jack_window_X11::open(const std::string& title, uint16_t width, uint16_t height) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return false;
    // xcb_connect returns a connection object even when it fails, so it is checked and
    // disconnected here. It is stored only once usable, so the destructor never sees a broken one.
    xcb_connection_t* c = xcb_connect(display, nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return false;
    }
    connection = c;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    window = xcb_generate_id(c);
    const uint32_t values[] = {screen->black_pixel, XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, width, height, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK,
                      values);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        uint32_t(title.size()), title.data());
    static const char wmClass[] = "kirn\0KIRN";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, sizeof wmClass,
                        wmClass);
    // The size is the editor's: the window manager is asked not to change it (WM_NORMAL_HINTS, min = max).
    uint32_t hints[18] = {};
    hints[0] = (1u << 4) | (1u << 5);  // program minimum and maximum size
    hints[5] = hints[7] = width;
    hints[6] = hints[8] = height;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, 18,
                        hints);
    const xcb_atom_t protocols = atom("WM_PROTOCOLS");
    deleteWindow = atom("WM_DELETE_WINDOW");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, protocols, XCB_ATOM_ATOM, 32, 1, &deleteWindow);
    xcb_map_window(c, window);
    // Made on the server before the editor's own connection looks for it.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    return true;
}

// -1 when not open, which poll skips.
int KW_Jack_window_X11::descriptor() const { return connection ? xcb_get_file_descriptor(connection) : -1; }

bool KW_Jack_window_X11::closed() {
    if (!connection || xcb_connection_has_error(connection)) return true;
    bool close = false;
    while (xcb_generic_event_t* e = xcb_poll_for_event(connection)) {
        // The top bit marks events sent by another client, as the window manager's
        // WM_DELETE_WINDOW message is; masking it lets those match too.
        const uint8_t type = e->response_type & 0x7F;
        if (type == XCB_CLIENT_MESSAGE) {
            const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(e);
            close = close || m->data.data32[0] == deleteWindow;
        }
        close = close || (type == XCB_DESTROY_NOTIFY);
        std::free(e);
    }
    return close || xcb_connection_has_error(connection);
}
