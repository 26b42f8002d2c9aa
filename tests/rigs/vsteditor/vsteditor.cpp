// The Linux VST editor in a host of ours on the X display: the shared object loaded as hosts load it,
// its editor opened in our top-level windows and checked from outside (what the screen shows, the real
// pointer), against the same editor composed in this process by the framework it is made of.
//   vsteditor picture PLUGIN.so OUT.png [WINDOWS.png]  the screen against the composition (every pixel)
//                                                      and against the Windows editor's (outside the text)
//   vsteditor drag PLUGIN.so         a drag on the knob changes Frequency; the host's change moves the knob
//   vsteditor cycles PLUGIN.so N     N opens and closes: memory, descriptors, shared memory, X resources
//   vsteditor hostile PLUGIN.so      the parent closed under the editor, expose storms, two editors at once
//   vsteditor nodisplay PLUGIN.so    no display: no editor, and the plug-in still filters
// No check ever calls the editor's idle opcode: the editor must work for hosts that never do.
#include <dlfcn.h>
#include <dirent.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>
#include "Display.h"
#include "Png.h"
#include "formats/vst2/AEffect.h"
#include "formats/vst2/KW_Main_Vst.h"
#include "formats/vst2/KW_Main_Vst_Editor.h"
#include "widgets/KW_Wid.h"
#include "widgets/KW_Wid_Text.h"
#include "windows/KW_Win_X11.h"

namespace {

const int16_t AT = 100;  // where the top-level windows stand on the screen
int failures = 0;

void check(bool ok, const char* what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAIL", what);
    if (!ok) failures++;
}

intptr_t hostCallback(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    return opcode == audioMasterVersion ? 2400 : 0;
}

// One instance of the plug-in from the shared object, as a host makes it.
struct Instance {
    AEffect* effect = nullptr;

    explicit Instance(VstPluginEntry entry) {
        effect = entry(hostCallback);
        if (!effect) return;
        call(effOpen);
        effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr, 44100.0f);
        call(effMainsChanged, 1);
    }
    ~Instance() {
        if (!effect) return;
        call(effEditClose);
        call(effMainsChanged, 0);
        call(effClose);
    }
    intptr_t call(int32_t opcode, intptr_t value = 0, void* ptr = nullptr) {
        return effect->dispatcher(effect, opcode, 0, value, ptr, 0.0f);
    }
    bool open(xcb_window_t parent) { return call(effEditOpen, 0, reinterpret_cast<void*>(uintptr_t(parent))) == 1; }
    void close() { call(effEditClose); }
};

VstPluginEntry load(const char* path) {
    void* object = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    auto entry = object ? reinterpret_cast<VstPluginEntry>(dlsym(object, "VSTPluginMain")) : nullptr;
    if (!entry) std::printf("%s: no VSTPluginMain (%s)\n", path, dlerror());
    return entry;
}

// The editor as this process composes it: a filter of its own with the same Frequency, every tile of its
// window, in the screen's layout.
struct Composition {
    KW_Main_Vst fx{nullptr};
    KW_Main_Vst_Editor& editor = static_cast<KW_Main_Vst_Editor&>(*fx.getEditor());

    Composition() {
        fx.setSampleRate(44100.0f);
        editor.open(nullptr);
    }
    int32_t width() const { return editor.view.width(); }
    int32_t height() const { return editor.view.height(); }
    std::vector<uint8_t> pixels(float frequency) {
        fx.setParameter(1, frequency);
        editor.idle();
        KW_Win& w = *editor.view.window;
        std::vector<uint8_t> out(size_t(w.width) * w.height * 4);
        w.compose({0, 0, w.width, w.height}, [&](const KW_Rect& part, const KW_Rect& tile) {
            for (int32_t y = part.top; y < part.bottom; ++y)
                for (int32_t x = part.left; x < part.right; ++x)
                    std::memcpy(&out[(size_t(y) * w.width + x) * 4],
                                &w.tilePicture.row(y - tile.top)[x - tile.left], 4);
        });
        return out;
    }
    KW_Rect rect(int slot) const {
        const KW_Wid* w = fx.plugin.application.widgets[slot];
        return w ? KW_Rect{w->left, w->top, w->left + w->width, w->top + w->height} : KW_Rect{};
    }
    bool inText(int32_t x, int32_t y) const {
        for (int slot : {10, 23, int(KW_Application::CAPTION), int(KW_Application::VALUE_LABEL)}) {
            const KW_Rect r = rect(slot);
            if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
        }
        return false;
    }
};

// Pixels whose colour differs (the fourth byte means nothing on the screen), outside the text when asked.
long differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, const Composition& c, bool skipText) {
    if (a.size() != b.size() || a.empty()) return -1;
    long n = 0;
    for (int32_t y = 0; y < c.height(); ++y)
        for (int32_t x = 0; x < c.width(); ++x) {
            if (skipText && c.inText(x, y)) continue;
            const size_t at = (size_t(y) * c.width() + x) * 4;
            n += std::memcmp(&a[at], &b[at], 3) != 0;
        }
    return n;
}

// The editor's child window in the parent, once it shows the wanted picture (at most `seconds`); what it
// last showed goes to `shown`.
bool shows(Display& d, xcb_window_t parent, const Composition& c, const std::vector<uint8_t>& wanted,
           std::vector<uint8_t>& shown, double seconds = 3.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    do {
        const std::vector<xcb_window_t> inside = d.children(parent);
        if (inside.size() == 1) {
            shown = d.grab(inside[0], uint16_t(c.width()), uint16_t(c.height()));
            if (differing(shown, wanted, c, false) == 0) return true;
        }
        usleep(20000);
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

// What every check stands on: the display, with the pointer away from where editors open (no widget lit),
// and the composition to hold the screen against.
struct Stage {
    Display d;
    Composition c;

    Stage() {
        if (d.ok()) d.move(0, 0);
    }
    // A top-level window of the editor's size at (x, AT) for an editor to open in.
    xcb_window_t parent(int16_t x = AT) { return d.window(x, AT, uint16_t(c.width()), uint16_t(c.height())); }
    // The real pointer drags the knob of the editor in the parent at (x, AT) by dy pixels, then leaves.
    void dragKnob(int dy, int step, int16_t x = AT) {
        const KW_Rect knob = c.rect(KW_Application::KNOB);
        d.drag(int16_t(x + (knob.left + knob.right) / 2), int16_t(AT + (knob.top + knob.bottom) / 2), dy, step);
        d.move(0, 0);
        usleep(100000);
    }
};

int picture(Stage& s, VstPluginEntry entry, const char* out, const char* windowsPng) {
    Display& d = s.d;
    Composition& c = s.c;
    const xcb_window_t parent = s.parent();
    Instance fx(entry);
    ERect* r = nullptr;
    fx.call(effEditGetRect, 0, &r);
    check(r && r->right == c.width() && r->bottom == c.height(), "the editor's rectangle is the composition's size");
    check((fx.effect->flags & effFlagsHasEditor) != 0, "the record says it has an editor");
    check(fx.open(parent), "the editor opens in the host's window");
    std::vector<uint8_t> shown;
    const float start = fx.effect->getParameter(fx.effect, 1);
    const bool same = shows(d, parent, c, c.pixels(start), shown);
    std::printf("editor %dx%d: %ld pixels differ from the composition\n", c.width(), c.height(),
                differing(shown, c.pixels(start), c, false));
    check(same, "the screen shows the editor exactly as composed, text included");
    check(writePng(out, shown.data(), c.width(), c.height(), false), "the screenshot is written");
    for (int slot : {10, 23, int(KW_Application::CAPTION), int(KW_Application::VALUE_LABEL)}) {
        const auto* label = static_cast<const KW_Wid_Text*>(c.fx.plugin.application.widgets[slot]);
        std::printf("\"%s\" drawn at %d px in its %d x %d box\n", label->renderedText.get(), label->renderedSize,
                    label->width, label->height);
    }
    if (windowsPng) {
        const Png_read windows = readPng(windowsPng);
        const bool sized = windows.ok && windows.width == c.width() && windows.height == c.height();
        const long n = sized ? differing(shown, windows.bgra, c, true) : -1;
        std::printf("against the Windows editor (%s): %ld pixels outside the text labels differ\n", windowsPng, n);
        check(n == 0, "the same pictures at the same places as on Windows");
    }
    fx.close();
    d.sync();
    check(d.children(parent).empty(), "closing removes the editor's window");
    return failures;
}

int drag(Stage& s, VstPluginEntry entry) {
    Display& d = s.d;
    Composition& c = s.c;
    const xcb_window_t parent = s.parent();
    Instance fx(entry);
    check(fx.open(parent), "the editor opens");
    std::vector<uint8_t> shown;
    const float before = fx.effect->getParameter(fx.effect, 1);
    check(shows(d, parent, c, c.pixels(before), shown), "it shows the default setting");
    s.dragKnob(-40, 4);
    const float after = fx.effect->getParameter(fx.effect, 1);
    std::printf("Frequency %.4f before the drag, %.4f after\n", before, after);
    check(after > before, "dragging the knob up raises Frequency");
    // The pointer has left (the knob unlit); the host sets Frequency: the editor follows by itself.
    fx.effect->setParameter(fx.effect, 1, 0.125f);
    const auto start = std::chrono::steady_clock::now();
    const bool moved = shows(d, parent, c, c.pixels(0.125f), shown);
    std::printf("the host's change shown after %.0f ms\n",
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    check(moved, "the host's change moves the knob and the read-out, without idle calls");
    return failures;
}

size_t openFiles() {
    size_t n = 0;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (readdir(dir)) n++;
        closedir(dir);
    }
    return n;
}

// The shared memory segments this process made (other programs make theirs at the same time).
size_t sharedSegments() {
    std::ifstream list("/proc/sysvipc/shm");
    std::string line;
    std::getline(list, line);  // the columns' names
    size_t n = 0;
    long key, id, perms, size, creator;
    while (list >> key >> id >> perms >> size >> creator) {
        n += creator == long(getpid());
        std::getline(list, line);
    }
    return n;
}

long residentKb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

int cycles(Stage& s, VstPluginEntry entry, int count) {
    Display& d = s.d;
    Composition& c = s.c;
    const xcb_window_t parent = s.parent();
    Instance fx(entry);
    const float initial = fx.effect->getParameter(fx.effect, 1);
    // The first opening finds the fonts and starts what lives as long as the process.
    std::vector<uint8_t> shown;
    check(fx.open(parent) && shows(d, parent, c, c.pixels(initial), shown), "the first opening shows the editor");
    std::printf("the open editor's image is %s\n", sharedSegments() == 1 ? "in shared memory" : "sent in requests");
    fx.close();
    const size_t files = openFiles(), segments = sharedSegments();
    const Display::Count x = d.count();
    const long kb = residentKb();
    std::vector<double> opening;
    bool allOpened = true;
    for (int k = 0; k < count; ++k) {
        const auto start = std::chrono::steady_clock::now();
        allOpened = fx.open(parent) && allOpened;
        opening.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (k % 50 == 0) allOpened = shows(d, parent, c, c.pixels(initial), shown) && allOpened;
        fx.close();
    }
    const Display::Count xAfter = d.count();
    std::sort(opening.begin(), opening.end());
    std::printf("%d cycles: opening takes %.2f ms (median), %.2f ms (slowest)\n", count, opening[opening.size() / 2],
                opening.back());
    std::printf("descriptors %zu -> %zu, shared memory segments %zu -> %zu, X clients %u -> %u, X resources "
                "%llu -> %llu, resident memory %ld -> %ld kB\n",
                files, openFiles(), segments, sharedSegments(), x.clients, xAfter.clients,
                (unsigned long long)x.resources, (unsigned long long)xAfter.resources, kb, residentKb());
    check(allOpened, "every opening shows the editor");
    check(openFiles() == files, "no descriptor is left open");
    check(sharedSegments() == segments, "no shared memory segment is left");
    check(xAfter.clients == x.clients && xAfter.resources == x.resources, "no X connection or resource is left");
    check(residentKb() - kb < 1024, "memory stays flat (within 1 MB over the cycles)");
    return failures;
}

int hostile(Stage& s, VstPluginEntry entry) {
    Display& d = s.d;
    Composition& c = s.c;
    std::vector<uint8_t> shown;
    {
        Instance fx(entry);
        const xcb_window_t doomed = s.parent();
        check(fx.open(doomed), "the editor opens");
        d.destroy(doomed);
        usleep(100000);
        fx.effect->setParameter(fx.effect, 1, 0.3f);  // a repaint on a window that is gone
        usleep(100000);
        fx.close();
        const xcb_window_t next = s.parent();
        check(fx.open(next) && shows(d, next, c, c.pixels(0.3f), shown),
              "after its window was closed under it, the editor opens again and shows the setting");
        const xcb_window_t child = d.children(next).empty() ? 0 : d.children(next)[0];
        const auto start = std::chrono::steady_clock::now();
        d.exposeStorm(child, 20000);
        fx.effect->setParameter(fx.effect, 1, 0.7f);
        const bool through = shows(d, next, c, c.pixels(0.7f), shown, 10.0);
        std::printf("20000 exposes and a change: shown after %.0f ms\n",
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        check(through, "after an expose storm the editor shows the host's change");
        check(!fx.open(0x7FFFFF01) && d.children(next).empty(), "a parent that is no window gives no editor");
        fx.close();
        fx.close();
        d.destroy(next);
    }
    {
        // Two instances, two editors at once, each on its own thread.
        Instance a(entry), b(entry);
        const float start = a.effect->getParameter(a.effect, 1);
        const xcb_window_t pa = s.parent(), pb = s.parent(int16_t(AT + c.width() + 20));
        check(a.open(pa) && b.open(pb), "two editors open at once");
        check(shows(d, pa, c, c.pixels(start), shown) && shows(d, pb, c, c.pixels(start), shown),
              "both show the editor");
        s.dragKnob(-30, 3);
        const float moved = a.effect->getParameter(a.effect, 1), still = b.effect->getParameter(b.effect, 1);
        std::printf("after a drag on the first: Frequency %.4f and %.4f\n", moved, still);
        check(moved > start && still == start, "a drag on one editor changes its instance only");
        check(shows(d, pa, c, c.pixels(moved), shown) && shows(d, pb, c, c.pixels(start), shown),
              "each editor shows its own instance");
    }
    return failures;
}

int nodisplay(VstPluginEntry entry) {
    const char* display = std::getenv("DISPLAY");
    Instance fx(entry);
    if (!display || !*display)
        check((fx.effect->flags & effFlagsHasEditor) == 0, "without a display the record says it has no editor");
    check(!fx.open(0x200001), "the editor does not open");
    std::vector<float> in(4096), left(4096), right(4096);
    for (size_t i = 0; i < in.size(); ++i) in[i] = 0.5f * float(std::sin(2 * M_PI * 100 * double(i) / 44100));
    float* inputs[] = {in.data()};
    float* outputs[] = {left.data(), right.data()};
    fx.effect->processReplacing(fx.effect, inputs, outputs, int32_t(in.size()));
    double energy = 0, passed = 0;
    for (size_t i = 2048; i < in.size(); ++i) {
        energy += double(in[i]) * in[i];
        passed += double(left[i]) * left[i];
    }
    std::printf("100 Hz through the filter: %.3f of its power\n", passed / energy);
    check(passed > 0.8 * energy, "the plug-in still filters (100 Hz passes)");
    return failures;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::printf("usage: vsteditor picture|drag|cycles|hostile|nodisplay PLUGIN.so [...]\n");
        return 2;
    }
    const std::string what = argv[1];
    VstPluginEntry entry = load(argv[2]);
    if (!entry) return 1;
    if (what == "nodisplay") return nodisplay(entry);
    Stage s;
    if (!s.d.ok()) return 1;
    if (what == "picture" && argc >= 4) return picture(s, entry, argv[3], argc >= 5 ? argv[4] : nullptr);
    if (what == "drag") return drag(s, entry);
    if (what == "cycles") return cycles(s, entry, argc >= 4 ? std::atoi(argv[3]) : 200);
    if (what == "hostile") return hostile(s, entry);
    std::printf("unknown check %s\n", what.c_str());
    return 2;
}
