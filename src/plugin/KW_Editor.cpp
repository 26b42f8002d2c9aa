/*
 * Ties the editor's platform window to the plug-in's application: the window is made once at the
 * application's size and lives as long as the editor. Opening closes any earlier opening, makes
 * the platform window, attaches the widgets, refreshes and paints it all before the platform
 * starts serving it; closing hides the window before detaching the widgets.
 */
#include "plugin/KW_Editor.h"
#include "plugin/KW_Plugin.h"
#if defined(_WIN32)
#include "windows/KW_Win_Win32.h"
#else
#include "windows/KW_Win_X11.h"
#endif

KW_Editor::KW_Editor(KW_Plugin& p, Service s)
    : window(new KW_Editor_Window(p.application.width, p.application.height)), plugin(p), service(s) {}

KW_Editor::~KW_Editor() {
    close();
    delete window;
}

int32_t KW_Editor::width() const { return plugin.application.width; }

int32_t KW_Editor::height() const { return plugin.application.height; }

bool KW_Editor::open(void* parent) {
    close();
    if (!showIn(parent)) return false;
    plugin.application.attach(window);
    refresh();
    window->paintRect({0, 0, window->width, window->height});
    opened = true;
    listen();
    return true;
}

void KW_Editor::close() {
    if (!opened) return;
    // The window's thread, where there is one, stops before the widgets leave it.
    hide();
    plugin.application.detach();
    opened = false;
}

void KW_Editor::refresh() { plugin.application.refresh(); }
