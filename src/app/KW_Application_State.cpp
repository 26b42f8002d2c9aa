/*
 * Turns the State parameter into the filter's on/off and the editor's enabled controls: tune
 * switches both effects of every channel, and show sets the button and dims the controls.
 */
#include "app/KW_Application_State.h"
#include <initializer_list>
#include "app/KW_Application.h"
#include "core/KW_command.h"
#include "nodes/KW_Effect_Bapass.h"
#include "nodes/KW_Effect_Lopass.h"

// The button writes the wanted state as an integer; the parameter stays a switch.
void KW_Application_State::tune() {
    const bool on = i != 0;
    // Any nonzero value, 2 or -1 say, is stored as 1.
    i = on;
    kind = SWITCH;
    for (int channel = 0; channel < app.channels(); ++channel)
        for (KW_Effect* effect : {static_cast<KW_Effect*>(app.lowpass(channel)), static_cast<KW_Effect*>(app.bandpass(channel))})
            if (effect) effect->setOn(on);
}

void KW_Application_State::show() {
    KW_command("KW_Wid_Butt %o -val %i", app.widgets[KW_Application::BUTTON], i);
    // Off disables the caption, the knob and the value label.
    for (int slot : {KW_Application::CAPTION, KW_Application::KNOB, KW_Application::VALUE_LABEL})
        if (app.widgets[slot]) KW_command("KW_Wid %o -enabled %i", app.widgets[slot], i);
}
