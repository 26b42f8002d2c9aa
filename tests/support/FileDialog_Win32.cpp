/*
 * Runs the thread that plays the dialog's user. The constructor starts play, which polls this
 * process's windows for a visible dialog with the title that has a visible edit field, acts on it
 * once and sets done. The destructor raises stop and joins; answered only joins. Both read what
 * play wrote (owner, shown, done) only after the join, so those fields need no lock. play gives up
 * after twenty seconds, leaving done false.
 */
#include "FileDialog_Win32.h"
#include <chrono>
#include <utility>

namespace {

// Shared by play and findDialog: the title to match, and the first matching window, null until one
// matches.
struct Search {
    const char* title;
    HWND found = nullptr;
};

// An EnumWindows callback: TRUE goes on to the next window, FALSE stops at the match. "#32770" is
// the class of standard dialog boxes, and the caption, read into at most 127 characters, must
// equal the title exactly.
BOOL CALLBACK findDialog(HWND w, LPARAM l) {
    auto* s = reinterpret_cast<Search*>(l);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    char cls[64] = {}, caption[128] = {};
    GetClassNameA(w, cls, sizeof cls);
    GetWindowTextA(w, caption, sizeof caption);
    if (pid != GetCurrentProcessId() || lstrcmpA(cls, "#32770") || lstrcmpA(caption, s->title) || !IsWindowVisible(w))
        return TRUE;
    s->found = w;
    return FALSE;
}

// The file name field: the dialog's first visible edit field.
BOOL CALLBACK findEdit(HWND w, LPARAM l) {
    char cls[64] = {};
    GetClassNameA(w, cls, sizeof cls);
    // The class is compared without regard to case; hidden edit fields are passed over.
    if (lstrcmpiA(cls, "Edit") || !IsWindowVisible(w)) return TRUE;
    *reinterpret_cast<HWND*>(l) = w;
    return FALSE;
}

}  // namespace

// thread is declared last, so every field play reads is set before it starts.
FileDialogUser::FileDialogUser(const char* t, Answer a, std::string name, std::string folder)
    : title(t), answer(a), typed(std::move(name)), browsed(std::move(folder)), thread([this] { play(); }) {}

FileDialogUser::~FileDialogUser() {
    stop = true;
    if (thread.joinable()) thread.join();
}

// The join makes what play wrote visible here; it blocks for at most play's twenty-second limit.
bool FileDialogUser::answered() {
    if (thread.joinable()) thread.join();
    return done;
}

void FileDialogUser::play() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!stop && std::chrono::steady_clock::now() < until) {
        Search s{title.c_str()};
        EnumWindows(findDialog, reinterpret_cast<LPARAM>(&s));
        HWND edit = nullptr;
        if (s.found) EnumChildWindows(s.found, findEdit, reinterpret_cast<LPARAM>(&edit));
        // No dialog yet, or one without a visible edit field yet, so poll again in 50 ms.
        if (!edit) {
            Sleep(50);
            continue;
        }
        Sleep(300);  // the dialog fills its fields as it comes up
        // GW_OWNER gives the window that owns the dialog, null when it was opened without one.
        owner = GetWindow(s.found, GW_OWNER);
        char text[4096] = {};
        GetWindowTextA(edit, text, sizeof text);
        shown = text;
        // A folder typed into the name field and confirmed moves the dialog into it, and the 300
        // ms wait lets it settle before the name is typed.
        if (!browsed.empty()) {
            SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(browsed.c_str()));
            SendMessageA(s.found, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(s.found, IDOK)));
            Sleep(300);
        }
        // With CONFIRM and no typed name, the field keeps the name it showed.
        if (answer == CONFIRM && !typed.empty()) SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(typed.c_str()));
        const int button = answer == CONFIRM ? IDOK : IDCANCEL;
        // Posted, so this thread does not wait for the dialog to handle the click; done is set as
        // soon as it is posted.
        PostMessageA(s.found, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(s.found, button)));
        done = true;
        return;
    }
}
