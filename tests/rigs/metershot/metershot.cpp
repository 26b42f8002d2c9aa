// Shows level meters of the program's art in a top-level window, the vertical and the horizontal kind each
// at three levels set by command after the meters are on screen, takes what the screen shows, compares it
// with the window's composition and writes the screenshot as a PNG.   metershot OUT.png
// Composing again may differ by one step in a channel from what was shown (an opaque picture blended with
// the weight alpha / 256 keeps a trace of what the tile held before): pixels differ when they differ more.
#include <windows.h>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <vector>
#include "Png.h"
#include "Screenshot.h"
#include "core/KW_command.h"
#include "widgets/KW_Wid_Pal.h"
#include "windows/KW_Win_Win32.h"

namespace {

constexpr int32_t W = 240, H = 100;

struct Meter {
    const char* art;
    int32_t left, top, width, height, segments;
    double level;
};

const Meter meters[] = {
    {"i41x89", 8, 6, 41, 89, 21, 0.3},     {"i41x89", 54, 6, 41, 89, 21, 0.65},    {"i41x89", 100, 6, 41, 89, 21, 0.95},
    {"i91x17", 146, 12, 91, 17, 22, 0.3},  {"i91x17", 146, 42, 91, 17, 22, 0.65},  {"i91x17", 146, 72, 91, 17, 22, 0.95},
};
constexpr int32_t unlit = int32_t(0xFF1C2A1C), green = int32_t(0xFF40E040), red = int32_t(0xFFF04030);

void pump(int ms) {
    const DWORD until = GetTickCount() + ms;
    do {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        Sleep(5);
    } while (GetTickCount() < until);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::printf("usage: metershot OUT.png\n");
        return 2;
    }
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KIRNMETERSHOT";
    RegisterClassA(&wc);
    HWND parent = CreateWindowA(wc.lpszClassName, "KIRN meters", WS_POPUP | WS_VISIBLE, 40, 40, W, H, nullptr, nullptr,
                                wc.hInstance, nullptr);
    KW_Win_Win32 window(W, H);
    window.hwnd(parent);
    KW_Wid* background = nullptr;
    KW_command("KW_Wid_Pic -l 0 -t 0 -w %i -h %i -res bgnd -win %o", &background, W, H, &window);
    std::vector<KW_Wid_Pal_Line> lines(std::size(meters));
    std::vector<KW_Wid_Pal*> shown(std::size(meters));
    for (size_t i = 0; i < std::size(meters); i++) {
        const Meter& m = meters[i];
        KW_command("KW_Wid_Pal -l %i -t %i -w %i -h %i -res %s -ln %o -ch r -mn 1 -mx %i -rl 0.8 -bg %i -fg %i -rg %i "
                   "-win %o",
                   &shown[i], m.left, m.top, m.width, m.height, m.art, &lines[i], m.segments, unlit, green, red, &window);
    }
    pump(200);
    // Each level repaints its meter's rectangle at once.
    for (size_t i = 0; i < std::size(meters); i++) KW_command("KW_Wid_Pal %o -level %f", shown[i], meters[i].level);
    pump(200);
    const std::vector<uint8_t> screen = screenshot(window.handle, W, H);
    const std::vector<uint8_t> wanted = composed(window);
    long differing = 0;
    for (size_t at = 0; at < screen.size(); at += 4)
        for (int c = 0; c < 3; c++)
            if (std::abs(int(screen[at + c]) - int(wanted[at + c])) > 1) {
                differing++;
                break;
            }
    std::printf("meters %dx%d: %ld of %d pixels differ from the composition by more than one step\n", int(W), int(H),
                differing, int(W * H));
    const bool written = writePng(argv[1], screen.data(), W, H, false);
    std::printf("%s %s\n", written ? "wrote" : "could not write", argv[1]);
    for (KW_Wid_Pal* m : shown) KW_command("%o -delete", m);
    KW_command("%o -delete", background);
    window.hwnd(nullptr);
    DestroyWindow(parent);
    return differing == 0 && written ? 0 : 1;
}
