// Preset files: what a save writes, what a load applies, what either refuses, and a save that fails
// half-way, which leaves the previous preset as it was.
#include <cmath>
#include <limits>
#include <vector>
#include "app/KW_Application_Preset_Stdio.h"
#include "app/Preset_fixture.h"
#include "widgets/KW_Wid.h"
#include "windows/KW_Win.h"

namespace {

using Preset = KW_Application_Preset;

// What the filter and its controls show: the same before and after a refused load.
struct Shown {
    // Each field is text so a mismatch prints readably; enabled holds one '0' or '1' per control.
    std::string state, on, knob, label, enabled;
    // Defaulted equality compares all five fields in order.
    bool operator==(const Shown&) const = default;
};

// Found by googletest to print a Shown when an expectation on it fails.
void PrintTo(const Shown& s, std::ostream* os) {
    *os << "state/kind " << s.state << ", on " << s.on << ", knob " << s.knob << ", label " << s.label
        << ", enabled " << s.enabled;
}

TEST_F(PresetTest, SavedFileHoldsTheHeaderTheStateAndTheKnob) {
    const std::string file = path("on.kirn");
    ASSERT_EQ(nullptr, save(file));
    const std::string bytes = get(file);
    // 60 bytes in all makes the header 52 bytes, followed by 8 bytes of values.
    ASSERT_EQ(header().size() + 8, bytes.size());
    EXPECT_EQ(60u, bytes.size());
    EXPECT_EQ(header(), bytes.substr(0, header().size()));
    // The values are checked as raw bytes rather than through preset(), so a change in both would
    // still be caught.
    EXPECT_EQ(std::string("\x01\x00\x00\x00\x00\x80\xBB\x44", 8), bytes.substr(bytes.size() - 8));
    // A successful save leaves no temporary file behind.
    EXPECT_FALSE(std::filesystem::exists(file + Preset::TEMPORARY_SUFFIX));
}

TEST_F(PresetTest, SaveReplacesAnOlderFileWhole) {
    const std::string file = path("old.kirn");
    put(file, std::string(1000, 'x'));
    ASSERT_EQ(nullptr, save(file));
    // The fixture's save writes state 1 and knob 1500, and none of the 1000 older bytes remain.
    EXPECT_EQ(preset(1, 1500.0f), get(file));
}

class PresetLoadTest : public PresetTest {
protected:
    // One character per control in CAPTION, KNOB, VALUE_LABEL order: "000" when all three are
    // dimmed.
    Shown shown() {
        std::string enabled;
        for (int slot : {KW_Application::CAPTION, KW_Application::KNOB, KW_Application::VALUE_LABEL})
            enabled += char('0' + widget(slot)->enabled);
        // State as value/kind, and on as the low-pass's answer followed by the band-pass's, e.g.
        // "00" with both off.
        return {std::to_string(app().param(KW_Application::STATE).i) + "/" +
                    std::to_string(app().param(KW_Application::STATE).kind),
                answer("KW_Effect %o -on", object(KW_Application::LOWPASS)) +
                    answer("KW_Effect %o -on", object(KW_Application::BANDPASS)),
                answer("KW_Wid_Knob %o -val", widget(KW_Application::KNOB)), label(), enabled};
    }
};

// State 0 turns both effects off, dims the three controls and clears the button, while the knob's
// 5010 still retunes the low-pass, to 2515 Hz.
TEST_F(PresetLoadTest, StateOffSwitchesTheFilterOffDimsTheControlsAndRetunes) {
    const std::string file = path("off.kirn");
    put(file, preset(0, 5010.0f));
    ASSERT_EQ(nullptr, load(file));
    EXPECT_EQ(0, app().param(KW_Application::STATE).i);
    EXPECT_EQ(KW_value::SWITCH, app().param(KW_Application::STATE).kind);
    EXPECT_EQ(KW_value::FLOAT, app().param(KW_Application::FREQUENCY).kind);
    EXPECT_EQ("0", answer("KW_Effect %o -on", object(KW_Application::LOWPASS)));
    EXPECT_EQ("0", answer("KW_Effect %o -on", object(KW_Application::BANDPASS)));
    for (int slot : {KW_Application::CAPTION, KW_Application::KNOB, KW_Application::VALUE_LABEL})
        EXPECT_EQ(0, widget(slot)->enabled) << slot;
    EXPECT_EQ(0.0f, std::stof(answer("KW_Wid_Butt %o -val", widget(KW_Application::BUTTON))));
    EXPECT_EQ(2515, lowpassF());
    EXPECT_EQ("2515 Hz", label());
    EXPECT_EQ(5010.0f, std::stof(answer("KW_Wid_Knob %o -val", widget(KW_Application::KNOB))));
}

TEST_F(PresetLoadTest, WhatASaveWroteLoadsBack) {
    KW_Application::Param& f = app().param(KW_Application::FREQUENCY);
    // The knob is moved to 728 through changed(), so the application takes it up before the save.
    f.f = 728.0f;
    f.changed(&app());
    const std::string file = path("back.kirn");
    ASSERT_EQ(nullptr, save(file));
    const Shown saved = shown();
    put(path("other.kirn"), preset(0, 9055.0f));
    ASSERT_EQ(nullptr, load(path("other.kirn")));
    // Proves the other preset changed what is shown, so the final match comes from reloading the
    // saved file.
    ASSERT_NE(saved, shown());
    ASSERT_EQ(nullptr, load(file));
    EXPECT_EQ(saved, shown());
}

// The knob's own ends, 20 and 10000, load, and the low-pass takes those very values.
TEST_F(PresetLoadTest, KnobEndsAreAccepted) {
    const struct {
        float knob;
        int lowpass;
    } cases[] = {{20.0f, 20}, {10000.0f, 10000}};
    for (const auto& c : cases) {
        put(path("end.kirn"), preset(1, c.knob));
        EXPECT_EQ(nullptr, load(path("end.kirn"))) << c.knob;
        EXPECT_EQ(c.lowpass, lowpassF()) << c.knob;
    }
}

TEST_F(PresetLoadTest, RefusedFilesChangeNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const std::string good = preset(0, 5010.0f);
    // A copy of the good file with the one byte at `at` replaced.
    auto changedAt = [&](size_t at, char c) {
        std::string s = good;
        s[at] = c;
        return s;
    };
    // The header's length; its last byte is a zero, which the "header's zero byte" case replaces
    // with a space.
    const size_t L = header().size();
    // Wrong lengths and out-of-range values give BAD_CONTENT, and any changed header byte gives
    // WRONG_HEADER; nextafter gives the nearest float beyond each end of the knob's range.
    const struct {
        const char* what;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"one byte shorter", good.substr(0, good.size() - 1), Preset::BAD_CONTENT},
        {"one byte longer", good + '\0', Preset::BAD_CONTENT},
        {"empty", "", Preset::BAD_CONTENT},
        {"header only", header(), Preset::BAD_CONTENT},
        {"huge", good + std::string(1 << 20, '\0'), Preset::BAD_CONTENT},
        {"first character", changedAt(0, 'W'), Preset::WRONG_HEADER},
        {"middle character", changedAt(L / 2, '#'), Preset::WRONG_HEADER},
        {"last character", changedAt(L - 2, 'S'), Preset::WRONG_HEADER},
        {"header's zero byte", changedAt(L - 1, ' '), Preset::WRONG_HEADER},
        {"state 2", preset(2, 5010.0f), Preset::BAD_CONTENT},
        {"state -1", preset(-1, 5010.0f), Preset::BAD_CONTENT},
        {"state 256", preset(256, 5010.0f), Preset::BAD_CONTENT},
        {"knob NaN", preset(0, nan), Preset::BAD_CONTENT},
        {"knob infinite", preset(0, inf), Preset::BAD_CONTENT},
        {"knob minus infinite", preset(0, -inf), Preset::BAD_CONTENT},
        {"knob 0", preset(0, 0.0f), Preset::BAD_CONTENT},
        {"knob below 20", preset(0, std::nextafter(20.0f, 0.0f)), Preset::BAD_CONTENT},
        {"knob above 10000", preset(0, std::nextafter(10000.0f, inf)), Preset::BAD_CONTENT},
    };
    // One snapshot serves all cases: a refused load that changed anything would fail its own and
    // every later comparison.
    const Shown before = shown();
    for (const auto& c : cases) {
        put(path("bad.kirn"), c.bytes);
        EXPECT_STREQ(c.message, load(path("bad.kirn"))) << c.what;
        EXPECT_EQ(before, shown()) << c.what;
    }
    // A file that cannot be opened is refused and changes nothing either.
    EXPECT_STREQ(Preset::CANNOT_OPEN, load(path("missing.kirn")));
    EXPECT_EQ(before, shown());
}

TEST_F(PresetTest, DialogAsksForPresetFilesAndBelongsToTheAttachedWindow) {
    const KW_Dlg_File& d = app().presetDialog;
    // The filter holds embedded zeros, so 29 bytes are compared whole; a std::string made from the
    // pointer alone would stop at the first zero.
    EXPECT_EQ(std::string("Preset file (*.kirn)\0*.kirn\0", 29), std::string(d.filter, 29));
    // A name typed without an extension is still a preset the filter shows.
    EXPECT_STREQ("kirn", d.extension);
    // Before any window is attached, the dialog has no owner.
    EXPECT_EQ(nullptr, d.window);
    KW_Win window(200, 236);
    app().attach(&window);
    EXPECT_EQ(&window, d.window);
    // Detached again so the fixture ends as it began.
    app().detach();
}

// Stdio whose step `failAt` fails; a failing write first writes half of its bytes, as a full disk does.
class FailingFiles : public Preset::Stdio {
public:
    // The write steps follow OPEN in the order a save writes: header, state, knob.
    enum Step { NONE, OPEN, WRITE_HEADER, WRITE_STATE, WRITE_KNOB, CLOSE, REPLACE };
    explicit FailingFiles(Step s) : failAt(s) {}

    bool open(const char* p, bool writing) override { return failAt != OPEN && Stdio::open(p, writing); }
    bool write(const void* bytes, size_t n) override {
        // writes counts calls from 1; failAt - OPEN makes WRITE_HEADER 1, WRITE_STATE 2 and
        // WRITE_KNOB 3, while NONE gives -1, which the count never reaches.
        if (++writes != failAt - OPEN) return Stdio::write(bytes, n);
        Stdio::write(bytes, n / 2);
        return false;
    }
    // Stdio::close runs first, so the file is closed even when this step is made to fail.
    bool close() override { return Stdio::close() && failAt != CLOSE; }
    bool replace(const char* from, const char* to) override { return failAt != REPLACE && Stdio::replace(from, to); }

private:
    const Step failAt;
    int writes = 0;
};

// Each case fails one step and checks its message, that the previous file is untouched, and that
// no temporary file is left.
TEST_F(PresetTest, SaveThatFailsKeepsThePreviousPreset) {
    const struct {
        FailingFiles::Step step;
        const char* message;
    } cases[] = {
        {FailingFiles::OPEN, Preset::CANNOT_CREATE},
        {FailingFiles::WRITE_HEADER, Preset::CANNOT_WRITE_HEADER},
        {FailingFiles::WRITE_STATE, Preset::CANNOT_WRITE_PARAMS},
        {FailingFiles::WRITE_KNOB, Preset::CANNOT_WRITE_PARAMS},
        {FailingFiles::CLOSE, Preset::CANNOT_WRITE_PARAMS},
        {FailingFiles::REPLACE, Preset::CANNOT_CREATE},
    };
    const std::string file = path("kept.kirn");
    const std::string previous = preset(0, 9055.0f);
    for (const auto& c : cases) {
        // The previous preset is written again before each case, so every case starts from the
        // same file.
        put(file, previous);
        FailingFiles files(c.step);
        // The format's save is called directly with the failing Stdio and the values 1 and 1500.
        EXPECT_STREQ(c.message, KW_Application_Preset_Param::format.save(files, file.c_str(), {1, 1500.0f}))
            << c.step;
        EXPECT_EQ(previous, get(file)) << c.step;
        EXPECT_FALSE(std::filesystem::exists(file + Preset::TEMPORARY_SUFFIX)) << c.step;
    }
    // The same class failing nowhere saves normally, so the failures above come from the chosen
    // step alone.
    FailingFiles works(FailingFiles::NONE);
    EXPECT_EQ(nullptr, KW_Application_Preset_Param::format.save(works, file.c_str(), {1, 1500.0f}));
    EXPECT_EQ(preset(1, 1500.0f), get(file));
}

// A path inside a folder that does not exist cannot be created.
TEST_F(PresetTest, SaveWhereNoFileCanBeMadeSaysSo) {
    EXPECT_STREQ(Preset::CANNOT_CREATE, save(path("no such folder/x.kirn")));
}

}  // namespace
