#include "windows/KW_Win_X11.h"
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <cstdlib>

namespace {

// The screen whose root window is `root`, when its root visual is 24-bit true colour with the pixel layout
// of our pictures (blue in the low byte, 32 bits a pixel) on a server that takes images in that byte order.
const xcb_screen_t* screenFor(xcb_connection_t* c, xcb_window_t root) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return nullptr;
    bool packed = false;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        packed = packed || (f.data->depth == 24 && f.data->bits_per_pixel == 32);
    if (!packed) return nullptr;
    for (auto s = xcb_setup_roots_iterator(setup); s.rem; xcb_screen_next(&s)) {
        if (s.data->root != root || s.data->root_depth != 24) continue;
        for (auto d = xcb_screen_allowed_depths_iterator(s.data); d.rem; xcb_depth_next(&d)) {
            if (d.data->depth != 24) continue;
            for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
                if (v.data->visual_id == s.data->root_visual && v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR &&
                    v.data->red_mask == 0xFF0000 && v.data->green_mask == 0xFF00 && v.data->blue_mask == 0xFF)
                    return s.data;
        }
    }
    return nullptr;
}

}  // namespace

KW_Win_X11::KW_Win_X11(int32_t w, int32_t h) : KW_Win(w, h) {}

KW_Win_X11::~KW_Win_X11() { close(); }

bool KW_Win_X11::open(uint32_t parent) {
    close();
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display || width <= 0 || height <= 0) return false;
    xcb_connection_t* c = xcb_connect(display, nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return false;
    }
    // The parent's geometry names its screen's root, and proves the parent a window of this display.
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, parent), nullptr);
    const xcb_screen_t* screen = geometry ? screenFor(c, geometry->root) : nullptr;
    std::free(geometry);
    xcb_window_t w = screen ? xcb_generate_id(c) : 0;
    if (screen) {
        // No background: the window's own paints cover it, so an expose does not flash.
        const uint32_t events = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                                XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_LEAVE_WINDOW |
                                XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        const uint32_t values[] = {XCB_BACK_PIXMAP_NONE, 0, events, screen->default_colormap};
        xcb_generic_error_t* error = xcb_request_check(
            c, xcb_create_window_checked(c, 24, w, parent, 0, 0, uint16_t(width), uint16_t(height), 0,
                                         XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                                         XCB_CW_BACK_PIXMAP | XCB_CW_BORDER_PIXEL | XCB_CW_EVENT_MASK | XCB_CW_COLORMAP,
                                         values));
        if (error) {
            std::free(error);
            w = 0;
        }
    }
    if (!w || !image.make(c, w, width, height)) {
        xcb_disconnect(c);
        return false;
    }
    xcb_map_window(c, w);
    xcb_flush(c);
    connection = c;
    window = w;
    gone = false;
    // The pointer's state belonged to the window before.
    hovered = captured = nullptr;
    return true;
}

void KW_Win_X11::listen(std::function<void()> tick) {
    if (!connection || thread.joinable() || pipe2(wake, O_CLOEXEC) != 0) return;
    thread = std::thread(&KW_Win_X11::serve, this, std::move(tick));
}

void KW_Win_X11::close() {
    if (thread.joinable()) {
        const char stop = 1;
        while (write(wake[1], &stop, 1) < 0 && errno == EINTR) {
        }
        thread.join();
    }
    for (int& end : wake) {
        if (end >= 0) ::close(end);
        end = -1;
    }
    if (!connection) return;
    image.drop();
    if (!gone) xcb_destroy_window(connection, window);
    xcb_flush(connection);
    xcb_disconnect(connection);
    connection = nullptr;
    window = 0;
    hovered = captured = nullptr;
}

void KW_Win_X11::paintRect(const KW_Rect& r) {
    if (!connection || gone) return;
    const KW_Rect p = r.intersect({0, 0, width, height});
    if (p.empty()) return;
    compose(p, [this](const KW_Rect& part, const KW_Rect& tile) {
        for (int32_t y = part.top; y < part.bottom; ++y)
            std::copy(tilePicture.row(y - tile.top) + (part.left - tile.left),
                      tilePicture.row(y - tile.top) + (part.right - tile.left), image.row(y) + part.left);
    });
    image.put(p);
}

void KW_Win_X11::serve(std::function<void()> tick) {
    using Clock = std::chrono::steady_clock;
    pollfd waits[2] = {{xcb_get_file_descriptor(connection), POLLIN, 0}, {wake[0], POLLIN, 0}};
    Clock::time_point next = Clock::now() + std::chrono::milliseconds(TICK_MS);
    while (drain()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()).count();
        const int r = poll(waits, 2, int(std::max<long long>(left, 0)));
        if (r < 0 && errno != EINTR) return;
        if (waits[1].revents) return;
        if (Clock::now() >= next) {
            tick();
            next = Clock::now() + std::chrono::milliseconds(TICK_MS);
        }
    }
}

bool KW_Win_X11::drain() {
    if (!connection) return false;
    KW_Rect exposed;
    // Moves are gathered too: only the last of a run reaches the widgets.
    bool moved = false;
    int32_t moveX = 0, moveY = 0;
    while (xcb_generic_event_t* e = xcb_poll_for_event(connection)) {
        const uint8_t type = e->response_type & 0x7F;
        if (type == XCB_MOTION_NOTIFY) {
            const auto& m = *reinterpret_cast<const xcb_motion_notify_event_t*>(e);
            moved = true;
            moveX = m.event_x;
            moveY = m.event_y;
        } else {
            if (moved) pointerMove(moveX, moveY);
            moved = false;
            handleEvent(*e, exposed);
        }
        std::free(e);
    }
    if (moved) pointerMove(moveX, moveY);
    if (!exposed.empty()) paintRect(exposed);
    xcb_flush(connection);
    return !xcb_connection_has_error(connection);
}

void KW_Win_X11::handleEvent(const xcb_generic_event_t& e, KW_Rect& exposed) {
    switch (e.response_type & 0x7F) {
    case 0:
        // A request the server refused: a window that went with its parent, or a parent that never was.
        refused.fetch_add(1);
        break;
    case XCB_EXPOSE: {
        const auto& x = reinterpret_cast<const xcb_expose_event_t&>(e);
        exposed = exposed.unite({x.x, x.y, x.x + x.width, x.y + x.height});
        break;
    }
    case XCB_BUTTON_PRESS: {
        // The press grabs the pointer for the window until the release: a drag goes on outside it.
        const auto& b = reinterpret_cast<const xcb_button_press_event_t&>(e);
        if (b.detail == 1) pointerDown(b.event_x, b.event_y);
        break;
    }
    case XCB_BUTTON_RELEASE:
        if (reinterpret_cast<const xcb_button_release_event_t&>(e).detail == 1) pointerUp();
        break;
    case XCB_LEAVE_NOTIFY:
        // Leaving during a drag is part of the drag; the leave that ends the grab comes after the release.
        if (!captured) pointerLeft();
        break;
    case XCB_DESTROY_NOTIFY:
        if (reinterpret_cast<const xcb_destroy_notify_event_t&>(e).window == window) gone = true;
        break;
    default:
        break;
    }
}
