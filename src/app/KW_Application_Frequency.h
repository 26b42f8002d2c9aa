// The "Frequency" parameter: the knob's value, whose square sets the cutoff of the filter.
#pragma once
#include "app/KW_Application_Param.h"

class KW_Application;

class KW_Application_Frequency : public KW_Application_Param {
public:
    explicit KW_Application_Frequency(KW_Application& a) : app(a) {}
    void tune() override;
    void show() override;

    // The cutoff for knob value v on a knob from mn to mx: mn + (mx - mn) ((v - mn) / (mx - mn))^2,
    // in three steps (the knob position, its square, the cutoff), each rounded to a float once.
    static float cutoff(float v, float mn, float mx);

private:
    // The cutoff the value gives, when a knob shows it (its ends are the range).
    bool cutoff(float& fc) const;

    KW_Application& app;
};
