// The standalone program: a small effect host around the executable's own plug-in entry. One object,
// made by WinMain, which the window procedure and the audio callback reach through KW_Host::host; the
// menu commands run on the user-interface thread under the host lock, the audio callback on the device
// thread only when it gets the lock without waiting.
#pragma once
#include <windows.h>
#include <cstdint>
#include "KW_Host_Instance.h"
#include "audio/KW_Rts.h"
#include "core/KW_Seam.h"
#include "core/KW_status.h"

// The executable's own plug-in entry: the host loads its effect exactly as any other host would.
extern "C" AEffect* KW_CDECL VSTPluginMain(VstHostCallback host);

class KW_Host {
public:
    static constexpr int MAX_DRIVERS = 32, MAX_MODES = 32, MAX_INPUTS = 32, MAX_INSTANCES = 36;
    // Menu identifiers: the high four bits select the command, the low twelve carry an index.
    enum : int {
        ID_DRIVER = 0x1000, ID_MODE = 0x2000, ID_ADD = 0x3000, ID_DELETE = 0x4000,
        ID_INSTANCE = 0x5000, ID_INPUT = 0x6000, ID_HELP = 0x7000
    };

    // The one host of the process: it becomes KW_Host::host until it is destroyed.
    KW_Host();
    KW_Host(const KW_Host&) = delete;
    KW_Host& operator=(const KW_Host&) = delete;
    ~KW_Host();

    // Sets everything up and runs the message loop until the main window has closed.
    int run(HINSTANCE instance);

private:
    friend struct KW_Seam<KW_Host>;

    struct Input {
        KW_Rts::Chan* chan;
        int32_t users;  // instances connected to it
    };

    // The failure a command met, reported after the lock is released so that a box never holds it.
    struct Failure {
        int line;
        const char* proc;
        KW_status status;
    };

    // What the window procedure and the audio callback reach; null while there is no host.
    static KW_Host* host;

    // Everything before the message loop: the streams, the menus, the first driver, the windows and the
    // first instance.
    void start(HINSTANCE instance);

    // Runs the command of a menu identifier; 1 to 6 under the host lock, dropped when it stays held
    // for 1000 ms. A failure is reported once the lock is released.
    void command(int id);
    static VstIntPtr KW_CDECL callback(AEffect* effect, int32_t opcode, int32_t index, VstIntPtr value,
                                       void* ptr, float opt);
    const char* inputName(int32_t input) const;

    // KW_Host_audio.cpp
    static void audioCallback();
    void audio();

    // KW_Host_commands.cpp
    KW_status selectDriver(int i);
    KW_status selectMode(int j);
    KW_status addInstance();
    KW_status deleteInstance();
    KW_status selectInstance(int k);
    KW_status connectInput(int j);
    void fillDriverMenus();
    void reconnectInstances();
    // line is the report's fixed identifier of the failure (232, 241, ... 422, and 1022 for "no drivers"),
    // not a line of this source: the numbers stay put when the file changes. Failures without an
    // identifier of their own (those of adding an instance) report their source line.
    KW_status fail(int line, const char* proc, KW_status why);

    // KW_Host_menus.cpp
    void buildMenus();
    void listDrivers();
    void append(HMENU menu, int id, const char* text, ULONG_PTR data);
    void insert(HMENU menu, int position, int id, const char* text, ULONG_PTR data);
    void mark(int id, bool on);
    void rename(int id, int newId, const char* text);
    void enable(int id, bool on);
    void clear(HMENU menu, int count);

    // KW_Host_windows.cpp
    void registerClasses(HINSTANCE instance);
    void createWindows(HINSTANCE instance);
    void fitToEditor();
    void help();
    void shutdown();
    void release();
    static LRESULT CALLBACK mainProc(HWND window, UINT message, WPARAM w, LPARAM l);

    HANDLE lock = nullptr;
    KW_Rts* drivers[MAX_DRIVERS] = {};
    int driverCount = 0, currentDriver = -1;
    KW_Rts::Mode* modes[MAX_MODES] = {};
    int modeCount = 0, currentMode = -1;
    Input inputs[MAX_INPUTS] = {};
    int inputCount = 0;
    KW_Host_Instance* instances[MAX_INSTANCES] = {};
    int instanceCount = 0, currentInstance = -1;
    float* work = nullptr;  // staging, out0, out1, mixLeft, mixRight; frames each
    int32_t frames = 0;
    KW_Rts::Chan workChan{"work", 0, 0};
    float* effectInputs[1] = {};
    HWND mainWindow = nullptr, effectWindow = nullptr;
    HMENU bar = nullptr, audioMenu = nullptr, modeMenu = nullptr, channelMenu = nullptr, inputMenu = nullptr;
    Failure failure = {0, nullptr, nullptr};
    bool inCommand = false;  // a command is running (see command)
};
