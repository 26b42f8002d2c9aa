/*
 * Builds the filter application: one sound pipe, one node graph per channel, the editor's widgets
 * and the State and Frequency parameters, then tears them down again. build runs the steps in
 * order: the graph, the editor, then the parameters, which need the knob for their range.
 * hostChanged and refresh split a host's change between the audio side and the editor's thread
 * through the stale flag. Every node and widget is made and deleted by text commands.
 */
#include "app/KW_Application.h"
#include "core/KW_command.h"
#include "core/KW_diagnostics.h"
#include "nodes/KW_Effect_Bapass.h"
#include "nodes/KW_Effect_Lopass.h"

const char KW_Application::PRESET_FILTER[] = "Preset file (*.kirn)\0*.kirn\0";

// Only exactly MOST_CHANNELS (2) keeps its value; 0, 3 or -1 all become 1.
KW_Application::KW_Application(int channels) : channelCount(channels == MOST_CHANNELS ? channels : 1) {}

void KW_Application::buildGraph() {
    int32_t scratch = 0;
    // The pipe goes in slot 0 and takes blockLength, so build sets blockLength before calling
    // here; its last command comes only after every channel's nodes exist.
    KW_command("KW_Soundpipe -bl %i -b", &objects[PIPE], blockLength, &scratch);
    for (int channel = 0; channel < channelCount; ++channel) buildChannel(channel);
    KW_command("KW_Soundpipe %o -e", objects[PIPE], &scratch);
}

// One channel's nodes follow each other in the effect list, so that its two recursions run in one pass.
void KW_Application::buildChannel(int channel) {
    // Channel 1's slots start at 10, so its INPUT is objects[11]; its slot 10 stays empty because
    // only channel 0 holds the pipe.
    void** o = objects + channel * OBJECTS;
    // Both buffers come first because each effect command names them as its input and output.
    KW_command("KW_Buffer -t %o", &o[INPUT], "buf_i");
    KW_command("KW_Buffer -t %o", &o[WORK], "lpf_buffer");
    KW_command("KW_Effect_Copy -i %o -o %o", &o[INPUT_COPY], o[INPUT], o[WORK]);
    KW_command("KW_Effect_Lopass -i %o -o %o", &o[LOWPASS], o[INPUT], o[WORK]);
    KW_command("KW_Effect_Bapass -i %o -o %o -q .618 -mode sub", &o[BANDPASS], o[INPUT], o[WORK]);
    KW_command("KW_Buffer -t %o", &o[OUTPUT], "buf_o");
    KW_command("KW_Effect_Copy -i %o -o %o", &o[OUTPUT_COPY], o[WORK], o[OUTPUT]);
}

// The size matches the editor's 200 x 236 panel.
KW_status KW_Application::build() {
    width = 180 + 20;
    height = 170 + 66;
    blockLength = 512;
    buildGraph();
    buildEditor();
    state.setName("State");
    state.setLabel("On", "Off");
    state.kind = KW_value::SWITCH;
    state.i = 1;
    frequency.setName("Frequency");
    frequency.setLabel("Hz");
    frequency.kind = KW_value::FLOAT;
    frequency.f = 1500.0f;
    // Without the knob, range fails, and the Frequency parameter's tune and show do nothing.
    frequency.widget = widgets[KNOB];
    // Applies the defaults to both filter and widgets: 1500 on the 20 to 10000 knob gives
    // ((1480/9980)^2) * 9980 + 20, about 239 Hz.
    state.changed(this);
    frequency.changed(this);
    return KW_OK;
}

KW_Effect_Lopass* KW_Application::lowpass(int channel) const {
    // The slot holds a void pointer, so it goes through KW_Object first; an unbuilt channel's slot
    // yields null.
    return static_cast<KW_Effect_Lopass*>(static_cast<KW_Object*>(object(LOWPASS, channel)));
}

KW_Effect_Bapass* KW_Application::bandpass(int channel) const {
    return static_cast<KW_Effect_Bapass*>(static_cast<KW_Object*>(object(BANDPASS, channel)));
}

void KW_Application::hostChanged(Param& p) {
    p.tune();
    // Release orders the tuned value before the flag, for refresh's acquire.
    stale.store(true, std::memory_order_release);
}

void KW_Application::refresh() {
    // The exchange clears the flag in the same step, so a change arriving during the show is shown
    // at the next refresh.
    if (!stale.exchange(false, std::memory_order_acquire)) return;
    state.show();
    frequency.show();
}

// Effects before buffers, buffers before the sound pipe, then the widgets, each list from its end.
KW_status KW_Application::destroy() {
    for (int slot = OBJECTS * MOST_CHANNELS - 1; slot >= 0; slot--)
        if (objects[slot]) KW_command("%o -delete", objects[slot]);
    // The layout leaves slots 20 and 21 empty, so every destroy diagnoses those two.
    for (int slot = WIDGETS - 1; slot >= 0; slot--) {
        if (widgets[slot])
            KW_command("%o -delete", widgets[slot]);
        else
            KW_diagnose("NULL WIDGET");
    }
    // Cleared so a second destroy deletes nothing and the Frequency parameter's range lookup finds
    // no knob.
    for (void*& o : objects) o = nullptr;
    for (KW_Wid*& w : widgets) w = nullptr;
    frequency.widget = nullptr;
    return KW_OK;
}
