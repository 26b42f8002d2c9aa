// The LV2 and LADSPA shared objects as hosts load them (dlopen), against bad input: values no port
// should hold, missing connections, empty and huge blocks, odd sample rates, in-place buffers, and the
// first instances made by several threads at once. Both wrappers run through the same table.
#include <gtest/gtest.h>
#include <dlfcn.h>
#include <ladspa.h>
#include <lv2/core/lv2.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>
#include "support/Allocation_counter.h"
#include "support/Exact_tone.h"
#include "formats/vst2/AEffect.h"

namespace {

// One plug-in as the tests drive it, whatever its interface; ports numbered as both number them. The
// stereo plug-ins' right input is LV2_INPUT_RIGHT and LADSPA_INPUT_RIGHT.
enum : uint32_t { INPUT = 0, LEFT = 1, RIGHT = 2, STATE = 3, FREQUENCY = 4, LATENCY = 5, CUTOFF = 6,
                  LV2_INPUT_RIGHT = 7, LADSPA_INPUT_RIGHT = 6 };

// The cutoff in Hz for a knob value v (20 to 10000): 20 + 9980 t^2 with t = (v - 20) / 9980.
double cutoffOf(double v) {
    const double t = (v - 20.0) / 9980.0;
    return 20.0 + 9980.0 * t * t;
}

struct Api {
    const char* name;
    std::function<void*(double rate)> instantiate;
    std::function<void(void*, uint32_t, float*)> connect;
    std::function<void(void*)> activate;
    std::function<void(void*, uint32_t)> run;
    std::function<void(void*)> cleanup;
};

void* open(const char* path) {
    void* object = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    EXPECT_NE(nullptr, object) << path << ": " << dlerror();
    return object;
}

// The plug-in of descriptor INDEX (0: one input into two outputs, 1: stereo).
template <uint32_t INDEX = 0>
Api lv2() {
    static auto entry = reinterpret_cast<LV2_Descriptor_Function>(dlsym(open(KW_LV2_OBJECT), "lv2_descriptor"));
    static const LV2_Descriptor* d = entry ? entry(INDEX) : nullptr;
    return {"LV2",
            [](double rate) { return static_cast<void*>(d->instantiate(d, rate, "/nowhere/", nullptr)); },
            [](void* h, uint32_t port, float* data) { d->connect_port(h, port, data); },
            [](void* h) { d->activate(h); },
            [](void* h, uint32_t n) { d->run(h, n); },
            [](void* h) { d->cleanup(h); }};
}

// The plug-in of descriptor INDEX (0: "kirn", 1: "kirn_mono", 2: "kirn_stereo").
template <unsigned long INDEX = 0>
Api ladspa() {
    static auto entry =
        reinterpret_cast<LADSPA_Descriptor_Function>(dlsym(open(KW_LADSPA_OBJECT), "ladspa_descriptor"));
    static const LADSPA_Descriptor* d = entry ? entry(INDEX) : nullptr;
    return {"LADSPA",
            [](double rate) {
                // LADSPA's rate is a whole number: the odd rates as a host would pass them.
                const unsigned long whole = rate >= 0.0 && rate < 1e19 ? static_cast<unsigned long>(rate) : 0;
                return static_cast<void*>(d->instantiate(d, whole));
            },
            [](void* h, uint32_t port, float* data) { d->connect_port(h, port, data); },
            [](void* h) { d->activate(h); },
            [](void* h, uint32_t n) { d->run(h, n); },
            [](void* h) { d->cleanup(h); }};
}

// An instance with every port connected to its own storage; outputs start at 7 to see what is written.
struct Instance {
    Api api;
    void* handle;
    std::vector<float> in, left, right;
    float state = 1.0f, frequency = 1500.0f, latency = -1.0f;

    Instance(Api a, double rate, uint32_t frames) : api(std::move(a)), handle(api.instantiate(rate)) {
        in.resize(frames + 1);
        for (uint32_t i = 0; i < frames; i++) in[i] = float(0.6 * std::sin(i * 0.07) + 0.3 * std::sin(i * 1.3));
        left.assign(frames + 1, 7.0f);
        right.assign(frames + 1, 7.0f);
        if (!handle) return;
        api.connect(handle, INPUT, in.data());
        api.connect(handle, LEFT, left.data());
        api.connect(handle, RIGHT, right.data());
        api.connect(handle, STATE, &state);
        api.connect(handle, FREQUENCY, &frequency);
        api.connect(handle, LATENCY, &latency);
        api.activate(handle);
    }
    ~Instance() {
        if (handle) api.cleanup(handle);
    }
    void run(uint32_t frames) { api.run(handle, frames); }
    // True when the first `frames` values of both outputs are numbers within the fixed-point range.
    bool sound(uint32_t frames) const {
        for (uint32_t i = 0; i < frames; i++)
            if (!std::isfinite(left[i]) || std::fabs(left[i]) > 2.0f || left[i] != right[i]) return false;
        return true;
    }
};

class Wrappers : public ::testing::TestWithParam<Api (*)()> {};

INSTANTIATE_TEST_SUITE_P(Linux, Wrappers, ::testing::Values(&lv2<>, &ladspa<>),
                         [](const auto& info) { return std::string(info.param().name); });

constexpr uint32_t BLOCK = 2048;

// What a port value gives, against the output of a valid value it must equal.
TEST_P(Wrappers, PortValuesOutOfRangeHoldAtTheEndsAndNonNumbersChangeNothing) {
    const struct {
        float state, frequency, sameState, sameFrequency;
    } cases[] = {{1.0f, -5.0f, 1.0f, 20.0f},       {1.0f, 1e9f, 1.0f, 10000.0f},       {7.0f, 300.0f, 1.0f, 300.0f},
                 {-2.0f, 300.0f, 0.0f, 300.0f},    {1.0f, NAN, 1.0f, 1500.0f},         {1.0f, INFINITY, 1.0f, 1500.0f},
                 {NAN, 700.0f, 1.0f, 700.0f},      {-INFINITY, 700.0f, 1.0f, 700.0f},  {0.5f, 700.0f, 0.0f, 700.0f}};
    for (const auto& c : cases) {
        Instance odd(GetParam()(), 48000.0, BLOCK), valid(GetParam()(), 48000.0, BLOCK);
        ASSERT_TRUE(odd.handle && valid.handle);
        odd.state = c.state;
        odd.frequency = c.frequency;
        valid.state = c.sameState;
        valid.frequency = c.sameFrequency;
        odd.run(BLOCK);
        valid.run(BLOCK);
        EXPECT_TRUE(odd.sound(BLOCK)) << c.state << " " << c.frequency;
        EXPECT_EQ(valid.left, odd.left) << c.state << " " << c.frequency;
        EXPECT_EQ(0.0f, odd.latency);
    }
}

// A value that stops being a number later keeps the one before.
TEST_P(Wrappers, ANonNumberAfterAValueKeepsTheValue) {
    Instance odd(GetParam()(), 44100.0, BLOCK), valid(GetParam()(), 44100.0, BLOCK);
    odd.frequency = valid.frequency = 333.0f;
    odd.run(BLOCK);
    valid.run(BLOCK);
    odd.frequency = NAN;
    odd.run(BLOCK);
    valid.run(BLOCK);
    EXPECT_EQ(valid.left, odd.left);
}

TEST_P(Wrappers, MissingConnections) {
    {
        // No input: silence in both outputs.
        Instance i(GetParam()(), 48000.0, BLOCK);
        i.api.connect(i.handle, INPUT, nullptr);
        i.run(BLOCK);
        EXPECT_EQ(std::vector<float>(BLOCK, 0.0f), std::vector<float>(i.left.begin(), i.left.begin() + BLOCK));
        EXPECT_EQ(7.0f, i.left[BLOCK]);
    }
    {
        // One output: it gets the sound the other would have had.
        Instance one(GetParam()(), 48000.0, BLOCK), both(GetParam()(), 48000.0, BLOCK);
        one.api.connect(one.handle, LEFT, nullptr);
        one.run(BLOCK);
        both.run(BLOCK);
        EXPECT_EQ(both.right, one.right);
        EXPECT_EQ(7.0f, one.left[0]);
    }
    {
        // No outputs: nothing written and nothing processed. No controls: the effect keeps the values it has.
        Instance none(GetParam()(), 48000.0, BLOCK), plain(GetParam()(), 48000.0, BLOCK);
        for (uint32_t port : {LEFT, RIGHT}) none.api.connect(none.handle, port, nullptr);
        none.run(BLOCK);
        for (uint32_t port : {uint32_t(STATE), uint32_t(FREQUENCY), uint32_t(LATENCY), 99u})
            none.api.connect(none.handle, port, nullptr);
        none.api.connect(none.handle, LEFT, none.left.data());
        none.api.connect(none.handle, RIGHT, none.right.data());
        none.run(BLOCK);
        plain.run(BLOCK);
        EXPECT_EQ(plain.left, none.left);
    }
}

// Empty and huge blocks; a huge block gives what the same input gives in ordinary blocks.
TEST_P(Wrappers, BlockLengths) {
    Instance i(GetParam()(), 48000.0, BLOCK);
    i.run(0);
    EXPECT_EQ(7.0f, i.left[0]);
    const uint32_t huge = (1u << 21) + 77;
    Instance whole(GetParam()(), 48000.0, huge), pieces(GetParam()(), 48000.0, huge);
    whole.run(huge);
    float* ports[] = {pieces.in.data(), pieces.left.data(), pieces.right.data()};
    for (uint32_t done = 0; done < huge; done += 4096) {
        for (uint32_t port : {INPUT, LEFT, RIGHT}) pieces.api.connect(pieces.handle, port, ports[port] + done);
        pieces.run(std::min(4096u, huge - done));
    }
    EXPECT_TRUE(whole.sound(huge));
    EXPECT_EQ(pieces.left, whole.left);
    EXPECT_EQ(7.0f, whole.left[huge]);
}

// Rates a clock cannot hold leave the effect's own; every instance filters without a fault.
TEST_P(Wrappers, OddSampleRates) {
    for (double rate : {0.0, -1.0, double(NAN), double(INFINITY), 1e12, 1e300, -1e300, 1.0, 8000.5, 384000.0, 4294967296.0}) {
        Instance i(GetParam()(), rate, BLOCK);
        ASSERT_NE(nullptr, i.handle) << rate;
        i.run(BLOCK);
        EXPECT_TRUE(i.sound(BLOCK)) << rate;
    }
}

// Input and output in one buffer, as hosts may pass them.
TEST_P(Wrappers, InPlace) {
    Instance shared(GetParam()(), 48000.0, BLOCK), apart(GetParam()(), 48000.0, BLOCK);
    shared.api.connect(shared.handle, LEFT, shared.in.data());
    shared.run(BLOCK);
    apart.run(BLOCK);
    EXPECT_EQ(std::vector<float>(apart.left.begin(), apart.left.begin() + BLOCK),
              std::vector<float>(shared.in.begin(), shared.in.begin() + BLOCK));
}

// The audio thread's call: blocks of any length, with "State" and "Frequency" moving between them (as a
// host's automation moves them), allocate nothing.
TEST_P(Wrappers, RunAllocatesNothingWhilePortsMove) {
    Instance i(GetParam()(), 48000.0, BLOCK);
    i.run(BLOCK);
    EXPECT_EQ(0, allocationsDuring([&] {
        for (int n = 0; n < 64; n++) {
            i.frequency = 20.0f + float(n) * 150.0f;
            i.state = n % 5 ? 1.0f : 0.0f;
            i.run(uint32_t(n * 31) % BLOCK);
        }
    }));
    EXPECT_TRUE(i.sound(BLOCK));
}

// "State" off before the first block (a host restoring a bypassed filter), or changed while the plug-in
// was deactivated: the outputs are the input unchanged from sample 0. Switched off during a run, the
// filter still fades over one block (the effect's first piece of 512): from its own output at sample 0,
// as an instance left on gives it, to the input alone after.
TEST_P(Wrappers, StateOffFromTheStartIsABypassAndASwitchDuringARunFades) {
    const std::vector<float> tone = exactTone(BLOCK);
    auto make = [&](float state) {
        auto i = std::make_unique<Instance>(GetParam()(), 44100.0, BLOCK);
        std::copy(tone.begin(), tone.end(), i->in.begin());
        i->state = state;
        return i;
    };
    auto input = [&](const std::vector<float>& out) { return std::vector<float>(out.begin(), out.begin() + BLOCK) == tone; };
    auto fresh = make(0.0f);
    fresh->run(BLOCK);
    EXPECT_TRUE(input(fresh->left) && input(fresh->right)) << "off from the first block";

    auto again = make(1.0f), on = make(1.0f);
    again->run(BLOCK);
    on->run(BLOCK);
    again->state = 0.0f;
    again->api.activate(again->handle);
    again->run(BLOCK);
    EXPECT_TRUE(input(again->left)) << "off while deactivated";

    auto switched = make(1.0f);
    switched->run(BLOCK);
    switched->state = 0.0f;
    switched->run(BLOCK);
    on->run(BLOCK);
    EXPECT_EQ(on->left[0], switched->left[0]);
    float farthest = 0.0f;
    for (uint32_t k = 0; k < 512; k++) farthest = std::max(farthest, std::fabs(switched->left[k] - tone[k]));
    EXPECT_GT(farthest, 0.1f) << "the fade starts from the filter's output";
    EXPECT_TRUE(std::equal(tone.begin() + 512, tone.end(), switched->left.begin() + 512));
    switched->run(BLOCK);
    EXPECT_TRUE(input(switched->left));
}

// A host's standard output may carry its sound (sox writing to a pipe), and its standard error is what the
// user reads: instances made, run and freed write nothing to either.
TEST_P(Wrappers, NothingOnStandardOutputOrError) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    for (int made = 0; made < 3; ++made) {
        Instance i(GetParam()(), 48000.0, BLOCK);
        i.run(BLOCK);
    }
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
}

// Hosts make their first instances from several threads at once: each gets an effect that filters as a
// lone instance does. (Run first in its own process by ctest, so that these are the first calls.)
TEST_P(Wrappers, FirstInstancesFromSeveralThreadsAtOnce) {
    constexpr int THREADS = 8;
    std::vector<std::unique_ptr<Instance>> made(THREADS);
    {
        std::vector<std::thread> threads;
        for (int t = 0; t < THREADS; t++)
            threads.emplace_back([&, t] { made[t] = std::make_unique<Instance>(GetParam()(), 48000.0, BLOCK); });
        for (auto& t : threads) t.join();
    }
    Instance alone(GetParam()(), 48000.0, BLOCK);
    alone.run(BLOCK);
    for (auto& m : made) {
        ASSERT_NE(nullptr, m->handle);
        m->run(BLOCK);
        EXPECT_EQ(alone.left, m->left);
    }
}

// The LV2 plug-in's output "Cutoff" reports the cutoff in Hz that "Frequency" (the knob's value) gives,
// from the first block on, also for values held at the ends and after a value that is not a number.
TEST(Lv2, CutoffPortReportsTheCutoff) {
    struct Case {
        float frequency;
        double cutoff;
    };
    const Case cases[] = {{1500.0f, cutoffOf(1500.0)},   {1000.0f, cutoffOf(1000.0)}, {20.0f, 20.0},
                          {10000.0f, 10000.0},           {3147.36f, 1000.0},          {-5.0f, 20.0},
                          {1e9f, 10000.0},               {NAN, cutoffOf(1500.0)}};
    for (const Case& c : cases) {
        Instance i(lv2(), 48000.0, BLOCK);
        float cutoff = -1.0f;
        i.api.connect(i.handle, CUTOFF, &cutoff);
        i.frequency = c.frequency;
        i.run(BLOCK);
        EXPECT_NEAR(c.cutoff, cutoff, c.cutoff * 2e-6) << c.frequency;
    }
    // Unconnected "Frequency": the effect's own starting value, 239.479 Hz.
    Instance i(lv2(), 44100.0, BLOCK);
    float cutoff = -1.0f;
    i.api.connect(i.handle, CUTOFF, &cutoff);
    i.api.connect(i.handle, FREQUENCY, nullptr);
    i.run(BLOCK);
    EXPECT_NEAR(239.479, cutoff, 0.001);
}

// The LADSPA descriptors: unique IDs below 2^24, the licence, and the "Frequency" default whose cutoff
// comes nearest the effect's 239.479 Hz, in octaves, among the defaults LADSPA can state: a quarter of
// the range, knob 2515, 643.75 Hz (1.43 octaves above); knob 440 gives 37.68 Hz (2.67 below).
TEST(Ladspa, Descriptors) {
    auto entry = reinterpret_cast<LADSPA_Descriptor_Function>(dlsym(open(KW_LADSPA_OBJECT), "ladspa_descriptor"));
    ASSERT_NE(nullptr, entry);
    const LADSPA_Descriptor* twoOutputs = entry(0);
    const LADSPA_Descriptor* mono = entry(1);
    const LADSPA_Descriptor* stereo = entry(2);
    ASSERT_TRUE(twoOutputs && mono && stereo);
    EXPECT_EQ(nullptr, entry(3));
    EXPECT_NE(twoOutputs->UniqueID, mono->UniqueID);
    EXPECT_NE(twoOutputs->UniqueID, stereo->UniqueID);
    EXPECT_NE(mono->UniqueID, stereo->UniqueID);
    // The stereo plug-in: the ports of "kirn", and the right input after them.
    ASSERT_EQ(twoOutputs->PortCount + 1, stereo->PortCount);
    for (unsigned long i = 0; i < twoOutputs->PortCount; ++i)
        EXPECT_EQ(twoOutputs->PortDescriptors[i], stereo->PortDescriptors[i]) << i;
    EXPECT_STREQ("Input L", stereo->PortNames[INPUT]);
    EXPECT_STREQ("Input R", stereo->PortNames[LADSPA_INPUT_RIGHT]);
    EXPECT_EQ(LADSPA_PORT_INPUT | LADSPA_PORT_AUDIO, stereo->PortDescriptors[LADSPA_INPUT_RIGHT]);
    for (const LADSPA_Descriptor* d : {twoOutputs, mono, stereo}) {
        EXPECT_GT(d->UniqueID, 0u) << d->Label;
        EXPECT_LT(d->UniqueID, 0x1000000u) << d->Label;
        EXPECT_NE(nullptr, std::strstr(d->Copyright, "MIT")) << d->Copyright;
        const unsigned long frequency = d == mono ? 3 : 4;
        ASSERT_STREQ("Frequency", d->PortNames[frequency]);
        const LADSPA_PortRangeHint& h = d->PortRangeHints[frequency];
        EXPECT_EQ(LADSPA_HINT_DEFAULT_LOW, h.HintDescriptor & LADSPA_HINT_DEFAULT_MASK) << d->Label;
        EXPECT_FALSE(LADSPA_IS_HINT_LOGARITHMIC(h.HintDescriptor)) << d->Label;
        EXPECT_EQ(20.0f, h.LowerBound);
        EXPECT_EQ(10000.0f, h.UpperBound);
    }
    // Every other default a LADSPA host could take here lies further from the cutoff.
    const double wanted = cutoffOf(1500.0), chosen = std::fabs(std::log2(cutoffOf(2515.0) / wanted));
    EXPECT_NEAR(643.75, cutoffOf(2515.0), 0.01);
    for (double knob : {20.0, 100.0, 440.0, 5010.0, 7505.0, 10000.0})
        EXPECT_GT(std::fabs(std::log2(cutoffOf(knob) / wanted)), chosen) << knob;
}

// The stereo plug-ins as hosts load them: each channel the samples the first plug-in of the same
// object gives that channel alone, through a switch, a Frequency move and blocks of several lengths.
TEST(Stereo, EachChannelAsTheOneChannelPlugIn) {
    const struct {
        Api (*stereo)();
        Api (*mono)();
        uint32_t inputRight;
    } objects[] = {{&lv2<1>, &lv2<0>, LV2_INPUT_RIGHT}, {&ladspa<2>, &ladspa<0>, LADSPA_INPUT_RIGHT}};
    for (const auto& o : objects) {
        Instance stereo(o.stereo(), 48000.0, BLOCK), left(o.mono(), 48000.0, BLOCK), right(o.mono(), 48000.0, BLOCK);
        ASSERT_TRUE(stereo.handle && left.handle && right.handle) << stereo.api.name;
        for (uint32_t i = 0; i < BLOCK; i++) right.in[i] = float(std::sin(i * 0.9) * 0.8);
        stereo.api.connect(stereo.handle, o.inputRight, right.in.data());
        for (uint32_t n : {BLOCK, 1u, 700u, 0u, BLOCK}) {
            for (Instance* i : {&stereo, &left, &right}) {
                i->state = n == 700 ? 0.0f : 1.0f;
                i->frequency = n == 1 ? 3147.36f : 1500.0f;
                i->run(n);
            }
            EXPECT_EQ(left.left, stereo.left) << stereo.api.name << ", " << n << " frames";
            EXPECT_EQ(right.left, stereo.right) << stereo.api.name << ", " << n << " frames";
            EXPECT_NE(stereo.left, stereo.right) << stereo.api.name << ": the channels differ";
        }
    }
}

VstIntPtr vstHost(AEffect*, int32_t opcode, int32_t, VstIntPtr, void*, float) {
    return opcode == audioMasterVersion ? 2400 : 0;
}

// The Linux VST: the Windows plug-in's record, with the editor where there is an X display to open it on
// (DISPLAY names one), and nothing on standard output or error.
TEST(LinuxVst, RecordWithTheEditorOnlyWhereThereIsADisplayAndNothingOnStandardOutputOrError) {
    void* object = open(KW_LXVST_OBJECT);
    ASSERT_NE(nullptr, object);
    auto entry = reinterpret_cast<VstPluginEntry>(dlsym(object, "VSTPluginMain"));
    ASSERT_NE(nullptr, entry);
    EXPECT_EQ(reinterpret_cast<void*>(entry), dlsym(object, "main"));
    const char* before = std::getenv("DISPLAY");
    const std::string kept = before ? before : "";
    struct Case {
        const char* display;  // nullptr: unset
        int32_t flags;
    };
    for (const Case& c : {Case{nullptr, effFlagsCanReplacing}, Case{"", effFlagsCanReplacing},
                          Case{":97", effFlagsCanReplacing | effFlagsHasEditor}}) {
        if (c.display) setenv("DISPLAY", c.display, 1);
        else unsetenv("DISPLAY");
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        AEffect* e = entry(vstHost);
        ASSERT_NE(nullptr, e);
        EXPECT_EQ(c.flags, e->flags) << (c.display ? c.display : "unset");
        // No display answers at :97, or there is none: no editor opens in a window.
        EXPECT_EQ(0, e->dispatcher(e, effEditOpen, 0, 0, reinterpret_cast<void*>(uintptr_t(0x400001)), 0.0f));
        e->dispatcher(e, effClose, 0, 0, nullptr, 0.0f);
        EXPECT_EQ("", testing::internal::GetCapturedStderr());
        EXPECT_EQ("", testing::internal::GetCapturedStdout());
    }
    if (before) setenv("DISPLAY", kept.c_str(), 1);
    else unsetenv("DISPLAY");
    EXPECT_EQ(nullptr, entry(nullptr));
}

// The Linux VST as a host restoring a bypassed filter drives it: "State" off before the first block gives
// the input unchanged from sample 0.
TEST(LinuxVst, StateOffBeforeTheFirstBlockGivesTheInput) {
    void* object = open(KW_LXVST_OBJECT);
    ASSERT_NE(nullptr, object);
    auto entry = reinterpret_cast<VstPluginEntry>(dlsym(object, "VSTPluginMain"));
    ASSERT_NE(nullptr, entry);
    AEffect* e = entry(vstHost);
    ASSERT_NE(nullptr, e);
    e->dispatcher(e, effOpen, 0, 0, nullptr, 0.0f);
    e->dispatcher(e, effSetSampleRate, 0, 0, nullptr, 44100.0f);
    e->setParameter(e, 0, 0.0f);
    e->dispatcher(e, effMainsChanged, 0, 1, nullptr, 0.0f);
    std::vector<float> in = exactTone(BLOCK), left(BLOCK, 7.0f), right(BLOCK, 7.0f);
    float* inputs[] = {in.data()};
    float* outputs[] = {left.data(), right.data()};
    e->processReplacing(e, inputs, outputs, int32_t(BLOCK));
    EXPECT_EQ(in, left);
    EXPECT_EQ(in, right);
    e->dispatcher(e, effClose, 0, 0, nullptr, 0.0f);
}

}  // namespace
