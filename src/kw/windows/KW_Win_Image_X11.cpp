/*
 * Holds a window's pixels and puts rectangles of them on it. make tries a MIT-SHM segment attached
 * by both the process and the server, and falls back to a private buffer plus a band buffer of the
 * same size for plain image requests. drop gives back both kinds of resource and the graphics
 * context; make and the destructor call it first, so a second make releases the first.
 */
#include "windows/KW_Win_Image_X11.h"
#include <sys/ipc.h>
#include <sys/shm.h>
#include <algorithm>
#include <cstdlib>
#include <new>
#include <xcb/shm.h>

namespace {

const uint8_t DEPTH = 24;

// A round trip: every request sent before it has been carried out when it returns.
void sync(xcb_connection_t* c) { std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); }

}  // namespace

KW_Win_Image_X11::~KW_Win_Image_X11() { drop(); }

bool KW_Win_Image_X11::make(xcb_connection_t* c, xcb_window_t w, int32_t wd, int32_t ht) {
    drop();
    connection = c;
    window = w;
    width = wd;
    height = ht;
    gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, w, 0, nullptr);
    // Shared memory needs no own or band buffer; the fallback allocates both.
    if (share()) return true;
    try {
        own.assign(std::size_t(width) * height, KW_Pix_A32{});
        band.assign(own.size(), KW_Pix_A32{});
    } catch (const std::bad_alloc&) {
        drop();
        return false;
    }
    pixels = own.data();
    return true;
}

bool KW_Win_Image_X11::share() {
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_shm_id);
    if (!extension || !extension->present) return false;
    const int id = shmget(IPC_PRIVATE, std::size_t(width) * height * sizeof(KW_Pix_A32), IPC_CREAT | 0600);
    if (id < 0) return false;
    void* memory = shmat(id, nullptr, 0);
    if (memory == reinterpret_cast<void*>(-1)) {
        shmctl(id, IPC_RMID, nullptr);
        return false;
    }
    const uint32_t seg = xcb_generate_id(connection);
    // The checked request waits for the server's answer, so a server that cannot reach the segment
    // reports an error here.
    xcb_generic_error_t* error = xcb_request_check(connection, xcb_shm_attach_checked(connection, seg, id, 0));
    // Attached or not, the segment goes when its last user detaches (a remote server cannot attach it).
    shmctl(id, IPC_RMID, nullptr);
    if (error) {
        std::free(error);
        shmdt(memory);
        return false;
    }
    attached = memory;
    segment = seg;
    pixels = static_cast<KW_Pix_A32*>(memory);
    // The window starts transparent black, as the private buffer does.
    std::fill(pixels, pixels + std::size_t(width) * height, KW_Pix_A32{});
    return true;
}

void KW_Win_Image_X11::drop() {
    if (segment) {
        xcb_shm_detach(connection, segment);
        // The server must have detached before shmdt below unmaps memory it might still read.
        sync(connection);
        segment = 0;
    }
    if (attached) shmdt(attached);
    attached = nullptr;
    if (gc) xcb_free_gc(connection, gc);
    gc = 0;
    own.clear();
    // shrink_to_fit releases the buffers' memory rather than only emptying them.
    own.shrink_to_fit();
    band.clear();
    band.shrink_to_fit();
    pixels = nullptr;
    connection = nullptr;
}

void KW_Win_Image_X11::put(const KW_Rect& r) {
    if (!pixels || r.empty()) return;
    const uint16_t w = uint16_t(r.right - r.left);
    if (segment) {
        // The whole picture is the source; the rectangle is both the source and the destination
        // offset, so no copy is needed.
        xcb_shm_put_image(connection, window, gc, uint16_t(width), uint16_t(height), uint16_t(r.left),
                          uint16_t(r.top), w, uint16_t(r.bottom - r.top), int16_t(r.left), int16_t(r.top), DEPTH,
                          XCB_IMAGE_FORMAT_Z_PIXMAP, 0, segment, 0);
        sync(connection);
        return;
    }
    // Rows per request: the request's length (in 4-byte units, with room for its header) bounds them.
    const uint32_t most = xcb_get_maximum_request_length(connection);
    // If the server allows 65535 units, that is 262140 bytes, less 64 for the header; 1000-pixel
    // rows take 4000 bytes, giving 65 rows a request.
    const int32_t rows = std::max<int32_t>(1, int32_t((uint64_t(most) * 4 - 64) / (uint64_t(w) * 4)));
    for (int32_t top = r.top; top < r.bottom; top += rows) {
        const int32_t n = std::min(rows, r.bottom - top);
        for (int32_t i = 0; i < n; ++i)
            std::copy(row(top + i) + r.left, row(top + i) + r.right, band.begin() + std::ptrdiff_t(i) * w);
        xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, gc, w, uint16_t(n), int16_t(r.left), int16_t(top),
                      0, DEPTH, uint32_t(std::size_t(w) * n * sizeof(KW_Pix_A32)),
                      reinterpret_cast<const uint8_t*>(band.data()));
    }
    // Plain requests carry their pixels, so a flush without a round trip suffices.
    xcb_flush(connection);
}
