// The editor's X11 steps: the child window in the host's window (its X id), served by its own thread,
// which shows the host's changes every tick, or by the host's idle calls.
#include <cstdint>
#include "plugin/KW_Editor.h"
#include "windows/KW_Win_X11.h"

bool KW_Editor::showIn(void* parent) {
    return !parent || window->open(uint32_t(reinterpret_cast<uintptr_t>(parent)));
}

void KW_Editor::listen() {
    if (service == Service::WINDOW_THREAD) window->listen([this] { refresh(); });
}

void KW_Editor::hide() { window->close(); }

void KW_Editor::idle() {
    if (window->isOpen() && service == Service::WINDOW_THREAD) return;
    if (window->isOpen()) window->drain();
    refresh();
}
