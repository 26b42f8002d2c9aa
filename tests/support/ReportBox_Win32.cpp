/*
 * Finds a dialog of this process by its caption, reads the longest static text in it, drops the
 * carriage returns and posts OK to it. Two enumerations share one Search: findBox fills box, then
 * findText fills text.
 */
#include "ReportBox_Win32.h"

namespace {

struct Search {
    const char* caption;
    HWND box = nullptr;
    std::string text;
};

BOOL CALLBACK findBox(HWND w, LPARAM l) {
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    char cls[64] = {}, caption[64] = {};
    GetClassNameA(w, cls, sizeof cls);
    GetWindowTextA(w, caption, sizeof caption);
    auto* s = reinterpret_cast<Search*>(l);
    // Unlike the file dialog search, this one does not ask whether the box is visible.
    if (pid != GetCurrentProcessId() || lstrcmpA(cls, "#32770") || lstrcmpA(caption, s->caption)) return TRUE;
    s->box = w;
    return FALSE;
}

// The message is the box's longest static text (an icon, when there is one, is a static too).
BOOL CALLBACK findText(HWND w, LPARAM l) {
    char cls[64] = {};
    GetClassNameA(w, cls, sizeof cls);
    if (lstrcmpiA(cls, "Static")) return TRUE;
    char buf[8192];
    const int n = GetWindowTextA(w, buf, sizeof buf);
    auto& s = reinterpret_cast<Search*>(l)->text;
    // Only a strictly longer text replaces the one kept, so among texts of equal length the first
    // one found stays.
    if (n > static_cast<int>(s.size())) s.assign(buf, n);
    return TRUE;
}

}  // namespace

HWND dismissReportBox(std::string& text, const char* caption) {
    Search s{caption, nullptr, {}};
    EnumWindows(findBox, reinterpret_cast<LPARAM>(&s));
    if (!s.box) return nullptr;
    EnumChildWindows(s.box, findText, reinterpret_cast<LPARAM>(&s));
    text.clear();
    // Static text breaks its lines with CR LF; dropping the CRs leaves line feeds.
    for (char c : s.text)
        if (c != '\r') text += c;
    // Posted, so the caller does not wait for the box to close; an IDOK command acts as pressing
    // OK.
    PostMessageA(s.box, WM_COMMAND, IDOK, 0);
    return s.box;
}
