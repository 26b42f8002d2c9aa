#include "app/KW_Application_Frequency.h"
#include <cstdio>
#include "app/KW_Application.h"
#include "core/KW_command.h"
#include "widgets/KW_Wid.h"

// Each step in double, rounded to a float once at its end.
float KW_Application_Frequency::cutoff(float v, float mn, float mx) {
    const double range = double(mx) - double(mn);
    float t = float((double(v) - double(mn)) / range);
    t = float(double(t) * double(t));
    return float(range * double(t) + double(mn));
}

void KW_Application_Frequency::apply(void*) {
    float low, high;
    if (!range(low, high) || kind != FLOAT) return;
    const float fc = cutoff(f, low, high);
    KW_command("%o -f %f", app.objects[KW_Application::LOWPASS], double(fc));
    KW_command("%o -f %f", app.objects[KW_Application::BANDPASS], double(fc));
    KW_command("KW_Wid_Knob %o -val %f", widget, double(f));
    // The label keeps its own copy of the text.
    char text[32];
    std::snprintf(text, sizeof text, "%.0f Hz", double(fc));
    KW_Wid* label = app.widgets[KW_Application::VALUE_LABEL];
    KW_command("KW_Wid_Text %o -text %s", label, text);
    if (label) label->redraw();
}
