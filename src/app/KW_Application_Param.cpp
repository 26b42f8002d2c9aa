/*
 * Holds a parameter's name and label in fixed buffers that snprintf truncates, turns its value
 * into the host's display text by kind, and takes its range from the knob shown in widget.
 */
#include "app/KW_Application_Param.h"
#include <cstdio>
#include "widgets/KW_Wid_Knob.h"

// A new parameter is EMPTY, with value 0 and label "Yes".
KW_Application_Param::KW_Application_Param() : KW_value(0, EMPTY) {
    setLabel("Yes");
}

void KW_Application_Param::setName(const char* text) {
    std::snprintf(name, sizeof name, "%s", text);
}

void KW_Application_Param::setLabel(const char* text, const char* offText) {
    // The on text gets at most 9 characters and its zero byte; the off text starts at byte 10 and
    // may take up to 21.
    std::snprintf(labelText, PAIR_OFFSET, "%s", text);
    // A missing off text is stored as an empty one.
    std::snprintf(labelText + PAIR_OFFSET, sizeof labelText - PAIR_OFFSET, "%s", offText ? offText : "");
}

void KW_Application_Param::getName(char* text, size_t size) {
    std::snprintf(text, size, "%s", name);
}

void KW_Application_Param::getLabel(char* text, size_t size) {
    std::snprintf(text, size, "%s", labelText);
}

// Floats show six decimals, and unknown kinds show nothing.
void KW_Application_Param::getDisplay(char* text, size_t size) {
    switch (kind) {
    case INTEGER: std::snprintf(text, size, "%i", int(i)); break;
    case FLOAT: std::snprintf(text, size, "%f", double(f)); break;
    case SWITCH: std::snprintf(text, size, "%s", i ? "On" : "Off"); break;
    default: std::snprintf(text, size, "%s", ""); break;
    }
}

bool KW_Application_Param::range(float& low, float& high) const {
    // Null both when no widget is set and when the widget is not a knob.
    const auto* knob = dynamic_cast<const KW_Wid_Knob*>(widget);
    if (!knob) return false;
    low = knob->minimum;
    high = knob->maximum;
    return true;
}
