// Drives the running standalone program as a user would: menu commands by the same WM_COMMAND a click
// sends, menu texts and marks read back, the "ERROR" box read and dismissed, the window closed.
// Every argument is one step, run in order; the program stops at the first step that fails and says
// what it waited for and what it saw. Every wait is bounded.
//   wait               the main window is there (20 s)
//   menu               prints every item: "<id> <checked> <greyed> <text>", pop-ups as "[<text>]"
//   asio               prints what the test ASIO driver in the program counted: "switches <n> starts <n>"
//   cmd ID             sends the menu command ID (hexadecimal) and waits until it is done (30 s)
//   post ID            posts it, for a command that shows a box
//   title | geometry   prints the title | the window's position and client size
//   box                waits for an "ERROR" box (20 s), then prints and dismisses every one that shows
//                      until none has come for 1.5 s (one failure may be reported at several levels)
//   nobox              no "ERROR" box is shown
//   click X Y          presses and releases the left button at X, Y of the window's client area, through
//                      the system's input queue as a pointer does
//   usage              prints what the program's process holds: "usage workingset <bytes> committed <bytes>
//                      handles <n>", then what its heaps hold in use: "heap inuse <bytes> blocks <n> heaps <n>"
//   battery SEED MS    for MS milliseconds, random commands of the menus (hostctl_battery.cpp)
//   settle DRIVER      the driver of that name, one instance on the first input (hostctl_battery.cpp)
//   sleep MS
//   close              asks the window to close and waits until the process has ended (10 s)
#include "hostctl.h"
#include <psapi.h>
#include <winternl.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

HWND mainWindow;

bool sendWithin(UINT message, WPARAM wp, LPARAM lp) {
    DWORD_PTR result;
    return SendMessageTimeoutA(mainWindow, message, wp, lp, SMTO_NORMAL, ANSWER_MS, &result) != 0;
}

namespace {

BOOL CALLBACK printTopLevel(HWND w, LPARAM) {
    char cls[64] = {}, text[128] = {};
    GetClassNameA(w, cls, sizeof cls);
    GetWindowTextA(w, text, sizeof text);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    std::fprintf(stderr, "  class \"%s\" title \"%s\" process %lu%s\n", cls, text, pid,
                 IsWindowVisible(w) ? "" : " (hidden)");
    return TRUE;
}

// What a failed wait saw: every top-level window there is.
void showWindows() {
    std::fprintf(stderr, "hostctl: the top-level windows now:\n");
    EnumWindows(printTopLevel, 0);
}

HWND findWithin(const char* cls, const char* title, int ms) {
    for (int waited = 0;; waited += 50) {
        HWND w = FindWindowA(cls, title);
        if (w || waited >= ms) return w;
        Sleep(50);
    }
}

BOOL CALLBACK addText(HWND child, LPARAM l) {
    char cls[32] = {}, text[512] = {};
    GetClassNameA(child, cls, sizeof cls);
    GetWindowTextA(child, text, sizeof text);
    if (_stricmp(cls, "Static") == 0 && *text) *reinterpret_cast<std::string*>(l) += std::string(text) + "\n";
    return TRUE;
}

}  // namespace

HWND errorBox() { return findWithin("#32770", "ERROR", 0); }

std::string boxText(HWND box) {
    std::string text, kept;
    EnumChildWindows(box, addText, reinterpret_cast<LPARAM>(&text));
    for (char c : text)
        if (c != '\r') kept += c;
    return kept;
}

bool dismiss(HWND box) {
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    for (int waited = 0; IsWindow(box) && waited < 5000; waited += 20) Sleep(20);
    return !IsWindow(box);
}

// Menus live in the process that made them: the hook library reads them, or the test ASIO driver's
// counts (what 1), from inside.
bool query(LPARAM what, std::string& text) {
    HMODULE library = LoadLibraryA("hostctl_hook.dll");
    auto proc = library ? reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(library, "hostctl_hook"))) : nullptr;
    DWORD thread = GetWindowThreadProcessId(mainWindow, nullptr);
    HHOOK hook = proc ? SetWindowsHookExA(WH_CALLWNDPROC, proc, library, thread) : nullptr;
    if (!hook) return std::fprintf(stderr, "hostctl: no hook library\n"), false;
    char path[MAX_PATH], dir[MAX_PATH];
    GetTempPathA(sizeof dir, dir);
    GetTempFileNameA(dir, "hcm", 0, path);
    ATOM name = GlobalAddAtomA(path);
    const bool answered = sendWithin(RegisterWindowMessageA("hostctl_menu"), name, what);
    UnhookWindowsHookEx(hook);
    GlobalDeleteAtom(name);
    FILE* in = std::fopen(path, "r");
    char line[256];
    text.clear();
    while (in && std::fgets(line, sizeof line, in)) text += line;
    if (in) std::fclose(in);
    DeleteFileA(path);
    if (!answered) std::fprintf(stderr, "hostctl: the window did not answer within %u ms\n", ANSWER_MS);
    return answered && !text.empty();
}

namespace {

bool print(LPARAM what) {
    std::string text;
    const bool got = query(what, text);
    std::fputs(text.c_str(), stdout);
    return got;
}

// The handles a process holds, counted in the system's list of every handle; -1 when it cannot be read.
long handleCount(DWORD pid) {
    std::string table(1 << 20, '\0');
    ULONG needed = 0;
    NTSTATUS r;
    while ((r = NtQuerySystemInformation(SystemHandleInformation, table.data(), ULONG(table.size()), &needed)) ==
               NTSTATUS(0xC0000004L) &&  // the table did not fit
           table.size() < (1u << 28))
        table.resize(std::max<size_t>(table.size() * 2, needed));
    if (r != 0) return -1;
    const auto* handles = reinterpret_cast<const SYSTEM_HANDLE_INFORMATION*>(table.data());
    long count = 0;
    for (ULONG i = 0; i < handles->Count; ++i) count += handles->Handle[i].OwnerPid == pid;
    return count;
}

// What the program's process holds now: its working set, its committed memory and its handles, and what
// its heaps hold in use (read from inside).
bool usage() {
    DWORD pid = 0;
    GetWindowThreadProcessId(mainWindow, &pid);
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
    if (!process) return std::fprintf(stderr, "hostctl: process %lu cannot be opened\n", pid), false;
    PROCESS_MEMORY_COUNTERS memory = {};
    const bool got = K32GetProcessMemoryInfo(process, &memory, sizeof memory);
    CloseHandle(process);
    const long handles = handleCount(pid);
    if (!got || handles < 0)
        return std::fprintf(stderr, "hostctl: the usage of process %lu cannot be read\n", pid), false;
    std::printf("usage workingset %llu committed %llu handles %ld\n", (unsigned long long)memory.WorkingSetSize,
                (unsigned long long)memory.PagefileUsage, handles);
    return print(2);
}

void pointer(POINT at, DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = LONG(at.x * 65535.0 / (GetSystemMetrics(SM_CXSCREEN) - 1) + 0.5);
    input.mi.dy = LONG(at.y * 65535.0 / (GetSystemMetrics(SM_CYSCREEN) - 1) + 0.5);
    input.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE | flags;
    SendInput(1, &input, sizeof input);
    Sleep(100);
}

bool click(int x, int y) {
    POINT at{x, y};
    ClientToScreen(mainWindow, &at);
    SetForegroundWindow(mainWindow);
    // Coming from elsewhere, as a hand does: a window that the pointer already rests on may see no move.
    pointer(POINT{at.x + 60, at.y + 60}, 0);
    pointer(at, 0);
    pointer(at, MOUSEEVENTF_LEFTDOWN);
    pointer(at, MOUSEEVENTF_LEFTUP);
    return true;
}

bool closeAndWait() {
    DWORD pid = 0;
    GetWindowThreadProcessId(mainWindow, &pid);
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid);
    PostMessageA(mainWindow, WM_CLOSE, 0, 0);
    if (!process) return !IsWindow(mainWindow);
    DWORD got = WaitForSingleObject(process, 10000);
    CloseHandle(process);
    if (got != WAIT_OBJECT_0) std::fprintf(stderr, "hostctl: process %lu still runs 10 s after WM_CLOSE\n", pid);
    return got == WAIT_OBJECT_0;
}

bool step(char**& arg, char** end) {
    const char* name = *arg++;
    auto next = [&]() -> const char* { return arg < end ? *arg++ : "0"; };
    if (!std::strcmp(name, "wait")) {
        if ((mainWindow = findWithin("KWWINDOW", nullptr, 20000)) != nullptr) return true;
        std::fprintf(stderr, "hostctl: no window of class KWWINDOW within 20 s\n");
        return showWindows(), false;
    }
    if (!std::strcmp(name, "sleep")) return Sleep(std::atoi(next())), true;
    if (!std::strcmp(name, "nobox")) {
        HWND box = errorBox();
        if (!box) return true;
        std::fprintf(stderr, "hostctl: an ERROR box is shown:\n%s", boxText(box).c_str());
        return false;
    }
    if (!std::strcmp(name, "box")) {
        int boxes = 0;
        for (HWND box; (box = findWithin("#32770", "ERROR", boxes ? 1500 : 20000)) != nullptr; ++boxes) {
            std::fputs(boxText(box).c_str(), stdout);
            if (!dismiss(box)) return std::fprintf(stderr, "hostctl: an ERROR box stays after OK\n"), false;
        }
        if (!boxes) std::fprintf(stderr, "hostctl: no ERROR box within 20 s\n");
        return boxes > 0;
    }
    if (!mainWindow) return std::fprintf(stderr, "hostctl: no window (wait first)\n"), false;
    if (!std::strcmp(name, "menu")) return print(0);
    if (!std::strcmp(name, "asio")) return print(1);
    if (!std::strcmp(name, "usage")) return usage();
    if (!std::strcmp(name, "settle")) return settle(next());
    if (!std::strcmp(name, "battery")) {
        const unsigned seed = unsigned(std::strtoul(next(), nullptr, 10));
        return battery(seed, std::atoi(next()));
    }
    if (!std::strcmp(name, "cmd") || !std::strcmp(name, "post")) {
        WPARAM id = MAKEWPARAM(std::strtol(next(), nullptr, 16), 0);
        if (*name == 'c') {
            if (sendWithin(WM_COMMAND, id, 0)) return true;
            std::fprintf(stderr, "hostctl: command %s not done within %u ms\n", arg[-1], ANSWER_MS);
            return showWindows(), false;
        }
        return PostMessageA(mainWindow, WM_COMMAND, id, 0) != 0;
    }
    if (!std::strcmp(name, "title")) {
        char text[128] = {};
        GetWindowTextA(mainWindow, text, sizeof text);
        return std::printf("%s\n", text), true;
    }
    if (!std::strcmp(name, "geometry")) {
        RECT window, client;
        GetWindowRect(mainWindow, &window);
        GetClientRect(mainWindow, &client);
        return std::printf("at %ld %ld client %ld x %ld\n", window.left, window.top, client.right, client.bottom), true;
    }
    if (!std::strcmp(name, "click")) {
        int x = std::atoi(next());
        return click(x, std::atoi(next()));
    }
    if (!std::strcmp(name, "close")) return closeAndWait();
    std::fprintf(stderr, "hostctl: unknown step %s\n", name);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    char** end = argv + argc;
    for (char** arg = argv + 1; arg < end;) {
        const char* name = *arg;
        if (!step(arg, end)) return std::fprintf(stderr, "hostctl: step %s failed\n", name), 1;
        std::fflush(stdout);
    }
    return 0;
}
