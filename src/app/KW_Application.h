// The filter: a third-order Butterworth low-pass built by commands from a one-pole low-pass and a
// subtracted band-pass, one such graph a channel (one or two) in one sound pipe, its editor's widgets,
// and the parameters, which set every channel alike.
#pragma once
#include <atomic>
#include <cstdint>
#include <cstdio>
#include "app/KW_Application_Frequency.h"
#include "app/KW_Application_Param.h"
#include "app/KW_Application_Preset_Param.h"
#include "app/KW_Application_State.h"
#include "core/KW_Apptpl.h"
#include "widgets/KW_Dlg_File.h"

class KW_Buffer;
class KW_Effect_Bapass;
class KW_Effect_Lopass;
class KW_Soundpipe;
class KW_Wid;
class KW_Win;

class KW_Application : public KW_Apptpl {
public:
    using Param = KW_Application_Param;

    // Object slots of a channel: objects[slot + channel * OBJECTS]. The sound pipe is the first
    // channel's.
    enum : int { PIPE = 0, INPUT = 1, OUTPUT = 2, WORK = 3, LOWPASS = 6, BANDPASS = 7, OUTPUT_COPY = 8,
                 INPUT_COPY = 9, OBJECTS = 10 };
    static constexpr int MOST_CHANNELS = 2;
    // Widget slots the parameters change; the layout leaves the preset buttons' slots empty.
    enum : int { LOAD_BUTTON = 20, SAVE_BUTTON = 21, BUTTON = 22, CAPTION = 24, KNOB = 25, VALUE_LABEL = 26,
                 WIDGETS = 27 };
    enum : int { STATE = 0, FREQUENCY = 1, SAVE_PRESET = 2, LOAD_PRESET = 3, PARAMS = 4 };

    // The graph for `channels` channels (1 or 2; others are taken as 1), each filtered alike and on its own.
    explicit KW_Application(int channels = 1);
    virtual ~KW_Application() = default;

    KW_status build() override;
    KW_status attach(KW_Win* window) override;
    KW_status detach() override;
    KW_status destroy() override;

    KW_Soundpipe* pipe() const { return static_cast<KW_Soundpipe*>(objects[PIPE]); }
    int channels() const { return channelCount; }
    KW_Buffer* input(int channel = 0) const { return static_cast<KW_Buffer*>(object(INPUT, channel)); }
    KW_Buffer* output(int channel = 0) const { return static_cast<KW_Buffer*>(object(OUTPUT, channel)); }
    KW_Effect_Lopass* lowpass(int channel = 0) const;
    KW_Effect_Bapass* bandpass(int channel = 0) const;
    void* object(int slot, int channel = 0) const { return objects[slot + channel * OBJECTS]; }
    Param& param(int index) { return *params[index]; }
    const Param& param(int index) const { return *params[index]; }

    // A change from the host: the sound at once, real-time safe (no lock, no allocation, no command),
    // the editor's widgets at its next refresh.
    void hostChanged(Param& p);
    // On the editor's thread (its idle calls and its opening): shows what the host changed since.
    void refresh();

    int32_t width = 0;
    int32_t height = 0;
    int32_t blockLength = 512;
    int32_t clock = 0;
    void* objects[OBJECTS * MOST_CHANNELS] = {};
    KW_Wid* widgets[WIDGETS] = {};
    KW_Win* window = nullptr;
    // Asks for preset files; attach makes the window its owner.
    static const char PRESET_FILTER[];
    KW_Dlg_File presetDialog{nullptr, PRESET_FILTER};

private:
    void buildGraph();
    void buildChannel(int channel);
    void buildEditor();

    const int channelCount;
    std::atomic<bool> stale{false};
    KW_Application_State state{*this};
    KW_Application_Frequency frequency{*this};
    KW_Application_Preset_Param savePreset{*this, KW_Application_Preset_Param::SAVE};
    KW_Application_Preset_Param loadPreset{*this, KW_Application_Preset_Param::LOAD};
    Param* const params[PARAMS] = {&state, &frequency, &savePreset, &loadPreset};
};
