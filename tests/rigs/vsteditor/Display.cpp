/*
 * Wraps one XCB connection to the default display for the test host. The constructor leaves the
 * connection null when the server does not answer, and every method but the destructor uses it and
 * the screen unchecked, so ok() must hold first. Requests whose effect the caller looks at next
 * end in sync(), a round trip the server answers only after every earlier request. exposeStorm
 * only flushes, so its exposes are still pending when it returns.
 */
#include "Display.h"
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <xcb/res.h>
#include <xcb/xtest.h>

Display::Display() {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    // xcb_connect returns a connection object even when it fails, so that object is disconnected
    // here before it is dropped.
    if (const int error = xcb_connection_has_error(c)) {
        std::printf("the display does not answer (xcb error %d)\n", error);
        xcb_disconnect(c);
        return;
    }
    connection = c;
    screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
}

Display::~Display() {
    if (connection) xcb_disconnect(connection);
}

xcb_window_t Display::window(int16_t x, int16_t y, uint16_t width, uint16_t height) {
    const xcb_window_t w = xcb_generate_id(connection);
    // Placed where asked: no window manager runs on the test display.
    const uint32_t values[] = {screen->black_pixel, 1};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, w, screen->root, x, y, width, height, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT,
                      values);
    xcb_map_window(connection, w);
    sync();
    return w;
}

void Display::destroy(xcb_window_t w) {
    xcb_destroy_window(connection, w);
    sync();
}

std::vector<xcb_window_t> Display::children(xcb_window_t w) {
    std::vector<xcb_window_t> found;
    if (xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, w), nullptr)) {
        const xcb_window_t* c = xcb_query_tree_children(tree);
        found.assign(c, c + xcb_query_tree_children_length(tree));
        std::free(tree);
    }
    return found;
}

std::vector<uint8_t> Display::grab(xcb_window_t w, uint16_t width, uint16_t height) {
    std::vector<uint8_t> pixels;
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        connection, xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, w, 0, 0, width, height, ~0u), nullptr);
    if (!image) return pixels;
    const uint8_t* data = xcb_get_image_data(image);
    // Four bytes per pixel, so a 200 x 236 window gives 188800 bytes; a reply of any other length
    // yields an empty vector.
    const size_t size = size_t(width) * height * 4;
    if (size_t(xcb_get_image_data_length(image)) == size) pixels.assign(data, data + size);
    std::free(image);
    return pixels;
}

void Display::exposeStorm(xcb_window_t w, int times) {
    // A zero width and height clear to the window's edges, and the 1 asks for an Expose event each
    // time.
    for (int k = 0; k < times; ++k) xcb_clear_area(connection, 1, w, 0, 0, 0, 0);
    xcb_flush(connection);
}

void Display::move(int16_t x, int16_t y) {
    xcb_test_fake_input(connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, screen->root, x, y, 0);
    sync();
}

void Display::button(bool down) {
    const uint8_t type = down ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE;
    xcb_test_fake_input(connection, type, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    sync();
}

void Display::drag(int16_t x, int16_t y, int dy, int step) {
    move(x, y);
    usleep(50000);
    button(true);
    for (int done = 0; done != dy;) {
        // Each move goes at most step pixels toward dy, and the last is shortened to land on it so
        // the != test ends: dy -40 with step 4 moves ten times, to -4 through -40.
        done += dy > done ? std::min(step, dy - done) : std::max(-step, dy - done);
        usleep(10000);
        move(x, int16_t(y + done));
    }
    usleep(50000);
    button(false);
}

Display::Count Display::count() {
    Count n;
    sync();
    xcb_res_query_clients_reply_t* clients =
        xcb_res_query_clients_reply(connection, xcb_res_query_clients(connection), nullptr);
    if (!clients) return n;
    for (auto c = xcb_res_query_clients_clients_iterator(clients); c.rem; xcb_res_client_next(&c)) {
        ++n.clients;
        // The client's id base names any of its resources.
        xcb_res_query_client_resources_reply_t* r = xcb_res_query_client_resources_reply(
            connection, xcb_res_query_client_resources(connection, c.data->resource_base), nullptr);
        // A client whose resources cannot be read still counts among the clients.
        if (!r) continue;
        for (auto t = xcb_res_query_client_resources_types_iterator(r); t.rem; xcb_res_type_next(&t))
            n.resources += t.data->count;
        std::free(r);
    }
    std::free(clients);
    return n;
}

void Display::sync() { std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr)); }
