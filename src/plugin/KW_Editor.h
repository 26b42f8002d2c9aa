// The filter's editor as every format shows it: a platform window of the editor's size inside the host's
// window, the plug-in's widgets attached to it while it is open, and what the host changed shown as it
// goes. On Windows the host's message loop serves the window and its idle calls show the changes. On X11
// either the window's own thread does both (for hosts that may never call idle), or the host's idle calls
// do (for hosts whose UI thread must be the one that handles the editor's events).
#pragma once
#include <cstdint>

class KW_Plugin;
#if defined(_WIN32)
class KW_Win_Win32;
typedef KW_Win_Win32 KW_Editor_Window;
#else
class KW_Win_X11;
typedef KW_Win_X11 KW_Editor_Window;
#endif

class KW_Editor {
public:
    // Who serves the window on X11; on Windows the host's message loop does.
    enum class Service { WINDOW_THREAD, HOST_IDLE };

    explicit KW_Editor(KW_Plugin& plugin, Service service = Service::WINDOW_THREAD);
    // Closes first when open.
    ~KW_Editor();
    KW_Editor(const KW_Editor&) = delete;
    KW_Editor& operator=(const KW_Editor&) = delete;

    // Opens in the host's window (a HWND on Windows, an X window id on X11): the widgets attached and all
    // painted. Without a parent the window is composed off screen only. False, with nothing attached, when
    // the platform window cannot be made in the parent (on X11: no display, or no such window).
    bool open(void* parent);
    // Detaches the widgets and removes the window. Nothing when not open.
    void close();
    // The host's idle call: shows what the host changed, where no thread of the window does; with
    // HOST_IDLE on X11 it handles the window's events first.
    void idle();
    bool isOpen() const { return opened; }

    int32_t width() const;
    int32_t height() const;

    KW_Editor_Window* const window;

private:
    // The platform's steps: make the child window in the parent (false when it cannot be), start serving it
    // once all is painted, and remove it.
    bool showIn(void* parent);
    void listen();
    void hide();
    void refresh();

    KW_Plugin& plugin;
    const Service service;
    bool opened = false;
};
