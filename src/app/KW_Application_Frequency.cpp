#include "app/KW_Application_Frequency.h"
#include <cstdio>
#include "app/KW_Application.h"
#include "core/KW_command.h"
#include "nodes/KW_Effect_Bapass.h"
#include "nodes/KW_Effect_Lopass.h"
#include "widgets/KW_Wid.h"

// Each step in double, rounded to a float once at its end.
float KW_Application_Frequency::cutoff(float v, float mn, float mx) {
    const double range = double(mx) - double(mn);
    float t = float((double(v) - double(mn)) / range);
    t = float(double(t) * double(t));
    return float(range * double(t) + double(mn));
}

bool KW_Application_Frequency::cutoff(float& fc) const {
    float low, high;
    if (!range(low, high) || kind != FLOAT) return false;
    fc = cutoff(f, low, high);
    return true;
}

// The one-pole low-pass takes whole hertz, cut toward zero as its option does.
void KW_Application_Frequency::tune() {
    float fc;
    int32_t hz;
    if (!cutoff(fc)) return;
    const bool whole = KW_value::real(fc).toInt(hz);
    for (int channel = 0; channel < app.channels(); ++channel) {
        if (KW_Effect_Lopass* lowpass = app.lowpass(channel); lowpass && whole) lowpass->setFrequency(hz);
        if (KW_Effect_Bapass* bandpass = app.bandpass(channel)) bandpass->setFrequency(fc);
    }
}

void KW_Application_Frequency::show() {
    float fc;
    if (!cutoff(fc)) return;
    KW_command("KW_Wid_Knob %o -val %f", widget, double(f));
    // The label keeps its own copy of the text.
    char text[32];
    std::snprintf(text, sizeof text, "%.0f Hz", double(fc));
    KW_Wid* label = app.widgets[KW_Application::VALUE_LABEL];
    KW_command("KW_Wid_Text %o -text %s", label, text);
    if (label) label->redraw();
}
