// The editor's Windows steps: the host's window is moved to keep its restored top-left corner, sized to
// the editor and raised; the editor's child window lives inside it, served by the host's message loop.
#include <windows.h>
#include "plugin/KW_Editor.h"
#include "windows/KW_Win_Win32.h"

bool KW_Editor::showIn(void* parent) {
    HWND p = static_cast<HWND>(parent);
    WINDOWPLACEMENT place{};
    place.length = sizeof place;
    if (p && GetWindowPlacement(p, &place))
        SetWindowPos(p, HWND_TOP, place.rcNormalPosition.left, place.rcNormalPosition.top, width(), height(), 0);
    window->hwnd(p);
    return true;
}

void KW_Editor::listen() {}

void KW_Editor::hide() { window->hwnd(nullptr); }

void KW_Editor::idle() { refresh(); }
