/*
 * Checks the application the plugin fixture builds: the filter graph and label it starts with, how
 * its parameters describe themselves, and how knob and button changes reach the filters and
 * widgets. Most results are read back through the fixture's helpers, which send a command string
 * naming an object and return the answer as text. Teardown, attaching and detaching are checked
 * against what is printed and how many widgets a window holds.
 */
#include <cmath>
#include <vector>
#include "graph/KW_Soundpipe.h"
#include "app/Plugin_fixture.h"
#include "widgets/KW_Wid.h"
#include "windows/KW_Win.h"

namespace {

TEST_F(PluginTest, BuildTunesTheFilterAndTheLabel) {
    // At the default 1500 the knob sits (1500-20)/9980 ≈ 0.1483 of the way up; its square ≈
    // 0.02199, times 9980 plus 20, gives ≈ 239.48, which the band-pass keeps as a float while the
    // low-pass and the label show 239.
    EXPECT_EQ(239, lowpassF());
    EXPECT_NEAR(239.47897f, bandpassF(), 1e-4f);
    EXPECT_EQ("239 Hz", label());
    EXPECT_EQ("sub", answer("%o -mode", object(KW_Application::BANDPASS)));
    EXPECT_EQ(200, app().width);
    EXPECT_EQ(236, app().height);
    EXPECT_EQ(44100, app().clock);
    EXPECT_EQ("buf_i", answer("%o -t", object(KW_Application::INPUT)));
    EXPECT_EQ("lpf_buffer", answer("%o -t", object(KW_Application::WORK)));
    EXPECT_EQ("buf_o", answer("%o -t", object(KW_Application::OUTPUT)));
    EXPECT_EQ(nullptr, object(4));
    EXPECT_EQ(nullptr, object(5));
    std::vector<void*> order;
    const KW_Chain& effects = app().pipe()->effects;
    // The effects chain is walked from its first item to its end sentinel, and that order is the
    // audio path: copy in, the two filters, copy out.
    for (KW_Chain_Item* i = effects.first(); i != effects.end(); i = i->next) order.push_back(i->data);
    EXPECT_EQ((std::vector<void*>{object(KW_Application::INPUT_COPY), object(KW_Application::LOWPASS),
                                  object(KW_Application::BANDPASS), object(KW_Application::OUTPUT_COPY)}),
              order);
}

TEST_F(PluginTest, ParametersDescribeThemselves) {
    struct Case {
        int index;
        const char *name, *display, *label;
    };
    const Case cases[] = {{KW_Application::STATE, "State", "On", "On"},
                          {KW_Application::FREQUENCY, "Frequency", "1500.000000", "Hz"},
                          {KW_Application::SAVE_PRESET, "", "", "Yes"}};
    for (const Case& c : cases) {
        char text[8];  // shorter than some answers: they are cut, never overrun
        KW_Application::Param& p = app().param(c.index);
        p.getName(text, sizeof text);
        // Names and displays longer than seven characters come back cut to seven plus the
        // terminator, so "Frequency" reads "Frequen".
        EXPECT_EQ(std::string(c.name).substr(0, 7), text);
        p.getDisplay(text, sizeof text);
        EXPECT_EQ(std::string(c.display).substr(0, 7), text);
        p.getLabel(text, sizeof text);
        EXPECT_EQ(c.label, std::string(text));
    }
    EXPECT_STREQ("Off", app().param(KW_Application::STATE).offLabel());
}

// Exactly: the knob position, its square and the cutoff, each the nearest float to the exact result of
// its step (worked out in rational arithmetic). Rounding the last step twice misses 500, 728, 2273 and
// 9055 by one unit in the last place.
TEST(Cutoff, FollowsTheSquareOfTheKnob) {
    const struct {
        float knob, cutoff;
    } cases[] = {{20, 20.0f},           {500, 0x1.58b07ap+5f},  {728, 0x1.18e84ap+6f},  {1500, 0x1.def53cp+7f},
                 {2273, 0x1.084f1ep+9f}, {5010, 2515.0f},       {9055, 0x1.003bdap+13f}, {10000, 10000.0f}};
    for (const auto& c : cases) EXPECT_EQ(c.cutoff, KW_Application_Frequency::cutoff(c.knob, 20, 10000)) << c.knob;
}

struct KnobCase {
    float value;
    int lowpass;
    const char* label;
};

TEST_F(PluginTest, KnobValuesRetune) {
    // For 5010 the knob is halfway, (5010-20)/9980 = 0.5, and squared gives 0.25·9980 + 20 = 2515;
    // the ends 20 and 10000 map to themselves.
    const KnobCase cases[] = {{5010, 2515, "2515 Hz"}, {20, 20, "20 Hz"}, {10000, 10000, "10000 Hz"}};
    KW_Application::Param& p = app().param(KW_Application::FREQUENCY);
    for (const KnobCase& c : cases) {
        p.f = c.value;  // as the knob writes it
        p.changed(&app());
        EXPECT_EQ(c.lowpass, lowpassF()) << c.value;
        EXPECT_EQ(c.label, label()) << c.value;
        EXPECT_EQ(c.value, std::stof(answer("KW_Wid_Knob %o -val", widget(KW_Application::KNOB))));
    }
}

TEST_F(PluginTest, ButtonSwitchesTheFilterAndDimsTheControls) {
    KW_Application::Param& s = app().param(KW_Application::STATE);
    // The button stores its value with an integer kind, and changed() must set the kind back to
    // SWITCH as well as act on the 0.
    s.kind = KW_value::INTEGER;  // as the button writes it
    s.i = 0;
    s.changed(&app());
    EXPECT_EQ(KW_value::SWITCH, s.kind);
    EXPECT_EQ("0", answer("KW_Effect %o -on", object(KW_Application::LOWPASS)));
    EXPECT_EQ("0", answer("KW_Effect %o -on", object(KW_Application::BANDPASS)));
    for (int slot : {KW_Application::CAPTION, KW_Application::KNOB, KW_Application::VALUE_LABEL})
        EXPECT_EQ(0, widget(slot)->enabled) << slot;
    EXPECT_EQ(0.0f, std::stof(answer("KW_Wid_Butt %o -val", widget(KW_Application::BUTTON))));
}

TEST_F(PluginTest, DestroyReportsTheTwoEmptySlots) {
    testing::internal::CaptureStdout();
    // Resetting the fixture tears the plugin down, which must print one line to stdout for each of
    // the two empty slots.
    fx.reset();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ("NULL WIDGET\nNULL WIDGET\n", out);
}

TEST_F(PluginTest, AttachAndDetach) {
    KW_Win window(200, 236);
    auto attached = [&] {
        int n = 0;
        for (KW_Chain_Item* i = window.widgets.first(); i != window.widgets.end(); i = i->next) n++;
        return n;
    };
    app().attach(&window);
    EXPECT_EQ(25, attached());
    EXPECT_EQ(nullptr, widget(20));
    EXPECT_EQ(nullptr, widget(21));
    // A second attach to the same window adds nothing, and after detach the window can be attached
    // again.
    app().attach(&window);
    EXPECT_EQ(25, attached());
    app().detach();
    EXPECT_EQ(0, attached());
    app().attach(&window);
    EXPECT_EQ(25, attached());
    app().detach();
}

TEST_F(PluginTest, LogoSitsAtItsPlace) {
    // Slot 9 holds the logo, placed at a fixed offset with a nonzero width.
    KW_Wid* logo = widget(9);
    ASSERT_NE(nullptr, logo);
    EXPECT_EQ(20, logo->left);
    EXPECT_EQ(8, logo->top);
    EXPECT_GT(logo->width, 0);
}

}  // namespace
