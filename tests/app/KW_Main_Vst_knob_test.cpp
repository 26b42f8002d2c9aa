// The host's parameter value and the knob value it sets, and the inverse port-based hosts use.
#include <gtest/gtest.h>
#include <cmath>
#include "app/KW_Main_Vst.h"

namespace {

constexpr float LOW = 20.0f, HIGH = 10000.0f;

// Every knob value the host's parameter can set comes back from its inverse, so a port holding exactly
// what a VST host's parameter gives drives the filter exactly as that host does.
TEST(KnobLaw, TheInverseGivesBackEveryKnobValueAParameterSets) {
    long missed = 0;
    for (float x : {0.14829659f, 0.0f, 1.0f, 0.5f, 0.031f, 0.75f, 0.002f, 1e-30f, 0.99999994f})
        EXPECT_EQ(KW_Main_Vst::knobValue(x, LOW, HIGH),
                  KW_Main_Vst::knobValue(KW_Main_Vst::parameterFor(KW_Main_Vst::knobValue(x, LOW, HIGH), LOW, HIGH),
                                         LOW, HIGH))
            << x;
    for (int i = 0; i <= 200000; i++) {
        const float v = KW_Main_Vst::knobValue(float(i) / 200000.0f, LOW, HIGH);
        missed += KW_Main_Vst::knobValue(KW_Main_Vst::parameterFor(v, LOW, HIGH), LOW, HIGH) != v;
    }
    EXPECT_EQ(0, missed);
}

// Knob values between two a parameter can set land on the nearer one; the ends and beyond give the ends.
TEST(KnobLaw, OtherValuesLandOnTheNearestAndTheEndsHold) {
    const struct {
        float v, knob;
    } cases[] = {{1500.0f, 1500.0f}, {20.0f, LOW},   {10000.0f, HIGH}, {-5.0f, LOW},
                 {1e9f, HIGH},       {-INFINITY, LOW}, {INFINITY, HIGH}, {NAN, LOW}};
    for (const auto& c : cases)
        EXPECT_EQ(c.knob, KW_Main_Vst::knobValue(KW_Main_Vst::parameterFor(c.v, LOW, HIGH), LOW, HIGH)) << c.v;
    for (float v = 20.0f; v < 10000.0f; v = v * 1.37f + 0.013f) {
        const float x = KW_Main_Vst::parameterFor(v, LOW, HIGH);
        const float knob = KW_Main_Vst::knobValue(x, LOW, HIGH);
        // No neighbouring parameter value sets a knob value nearer to v.
        for (float y : {std::nextafter(x, 0.0f), std::nextafter(x, 1.0f)})
            EXPECT_LE(std::fabs(knob - v), std::fabs(KW_Main_Vst::knobValue(y, LOW, HIGH) - v)) << v;
    }
    EXPECT_EQ(0.0f, KW_Main_Vst::parameterFor(500.0f, 30.0f, 30.0f));  // no range
}

}  // namespace
