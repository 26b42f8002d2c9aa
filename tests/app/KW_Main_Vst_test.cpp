#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>
#include "formats/vst2/KW_Main_Vst_Editor.h"
#include "app/Plugin_fixture.h"
#include "graph/KW_Buffer.h"
#include "graph/KW_Soundpipe.h"
#include "support/Allocation_counter.h"
#include "support/Exact_tone.h"
#include "widgets/KW_Wid.h"
#include "windows/KW_Win.h"
#if defined(_WIN32)
#include "windows/KW_Win_Win32.h"
#else
#include "windows/KW_Win_X11.h"
#endif

namespace {

struct Block {
    std::vector<float> in, left, right;
    explicit Block(int32_t frames) : in(size_t(frames) + 1), left(in.size(), 7.0f), right(in.size(), 7.0f) {}
    void run(KW_Main_Vst& fx, int32_t frames) {
        float* inputs[] = {in.data()};
        float* outputs[] = {left.data(), right.data()};
        fx.processReplacing(inputs, outputs, frames);
    }
};

TEST_F(PluginTest, LongBlocksGoInPiecesOf512) {
    Block b(1200);
    b.run(*fx, 1200);
    EXPECT_EQ(176, app().pipe()->blockLength());
    EXPECT_EQ(7.0f, b.left[1200]);  // nothing past the block
    b.left[0] = 7.0f;
    b.run(*fx, 0);
    EXPECT_EQ(7.0f, b.left[0]);
}

struct ConversionCase {
    float in;
    int32_t fixed;
};

TEST_F(PluginTest, InputIsLimitedThenConverted) {
    const int32_t one = KW_Buffer::UNITY;
    const ConversionCase cases[] = {{1.5f, one},           {-1.5f, -one},          {NAN, -one},
                                    {0.5f, 536870912},     {INFINITY, one},        {-INFINITY, -one},
                                    {1e-10f, 0},           {-0.25f, -268435456},   {1.0f, one},
                                    {-1.0f, -one},         {0.99999994f, 1073741760}};
    for (const ConversionCase& c : cases) {
        Block b(1);
        b.in[0] = c.in;
        b.run(*fx, 1);
        EXPECT_EQ(c.fixed, app().input()->samples()[0]) << c.in;
    }
}

// Input that swings from full scale to minus full scale (a square at 0 dBFS, clipped audio) is filtered
// like any other: once it stops, the output dies away. (The band-pass's difference of inputs two samples
// apart reaches 2^31 there; wrapped to 32 bits, it left the filter oscillating at up to twice full scale.)
TEST_F(PluginTest, AFullScaleSquareLeavesNoOscillationBehind) {
    struct SquareCase {
        float rate, frequency;
        int32_t period;
    };
    const SquareCase cases[] = {{44100, 0.0f, 16}, {44100, 0.14829659f, 4}, {48000, 0.14829659f, 8},
                                {96000, 0.5f, 64}, {384000, 1.0f, 8}};
    for (const SquareCase& c : cases) {
        fx->setSampleRate(c.rate);
        fx->setParameter(1, c.frequency);
        fx->open();
        Block b(4096);
        for (int32_t i = 0; i < 4096; i++) b.in[size_t(i)] = i % c.period < c.period / 2 ? 1.0f : -1.0f;
        b.run(*fx, 4096);
        std::fill(b.in.begin(), b.in.end(), 0.0f);
        for (int32_t done = 0; done < int32_t(c.rate); done += 4096) b.run(*fx, 4096);
        const auto [low, high] = std::minmax_element(b.left.begin(), b.left.begin() + 4096);
        EXPECT_LT(*high - *low, 1e-4f) << c.rate << " Hz, period " << c.period;
    }
}

TEST_F(PluginTest, UnfilteredOutputIsTheInputOnBothChannels) {
    fx->setParameter(0, 0.0f);
    Block b(2048);
    for (int i = 0; i < 2048; i++) b.in[size_t(i)] = float(std::sin(i * 0.3)) * 0.9f;
    b.run(*fx, 2048);
    for (int i = 0; i < 2048; i++) {
        ASSERT_NEAR(b.in[size_t(i)], b.left[size_t(i)], 1e-8f) << i;
        ASSERT_EQ(b.left[size_t(i)], b.right[size_t(i)]) << i;
    }
}

// A host that restores a bypassed filter sets "State" off before the first block, in whatever order it
// opens the effect: the outputs are the input unchanged from sample 0 (the first block used to fade out
// of the filter, up to 0.44 off on this tone).
TEST_F(PluginTest, StateOffBeforeTheFirstBlockGivesTheInputFromSampleZero) {
    enum Order { BEFORE_OPEN, AFTER_RESUME, NO_OPEN };
    for (Order order : {BEFORE_OPEN, AFTER_RESUME, NO_OPEN}) {
        KW_Main_Vst plug(nullptr);
        AEffect* e = plug.getAeffect();
        e->dispatcher(e, effSetSampleRate, 0, 0, nullptr, 44100.0f);
        if (order == BEFORE_OPEN) e->setParameter(e, KW_Application::STATE, 0.0f);
        if (order != NO_OPEN) {
            e->dispatcher(e, effOpen, 0, 0, nullptr, 0.0f);
            e->dispatcher(e, effMainsChanged, 0, 1, nullptr, 0.0f);
        }
        if (order != BEFORE_OPEN) e->setParameter(e, KW_Application::STATE, 0.0f);
        Block b(1500);
        b.in = exactTone(1501);
        float* inputs[] = {b.in.data()};
        float* outputs[] = {b.left.data(), b.right.data()};
        e->processReplacing(e, inputs, outputs, 1500);
        for (size_t i = 0; i < 1500; i++) {
            ASSERT_EQ(b.in[i], b.left[i]) << "order " << order << ", sample " << i;
            ASSERT_EQ(b.in[i], b.right[i]) << "order " << order << ", sample " << i;
        }
    }
}

// Switched off between blocks, the filter still fades over one block: the filter's own output at sample
// 0 (as an instance left on gives it), then linearly into the input, and the input alone from the next
// block on.
TEST_F(PluginTest, StateOffDuringARunCrossfadesOverOneBlock) {
    KW_Main_Vst on(nullptr);
    on.setSampleRate(44100.0f);
    const int32_t n = 512;
    const std::vector<float> x = exactTone(3 * n);
    Block switched(n), steady(n);
    for (int block = 0; block < 3; block++) {
        std::copy_n(x.begin() + block * n, n, switched.in.begin());
        steady.in = switched.in;
        if (block == 1) fx->setParameter(KW_Application::STATE, 0.0f);
        switched.run(*fx, n);
        steady.run(on, n);
        for (int32_t k = 0; k < n; k++) {
            const float in = switched.in[size_t(k)], out = switched.left[size_t(k)], filtered = steady.left[size_t(k)];
            if (block == 0) ASSERT_EQ(filtered, out) << k;
            if (block == 1) ASSERT_NEAR((double(in) * k + double(filtered) * (n - k)) / n, double(out), 1e-7) << k;
            if (block == 2) ASSERT_EQ(in, out) << k;
        }
        if (block == 1) {
            EXPECT_EQ(steady.left[0], switched.left[0]);
            EXPECT_GT(std::fabs(steady.left[0] - switched.in[0]) + std::fabs(steady.left[n / 4] - switched.in[n / 4]), 0.1f)
                << "the fade starts where the filter is far from the input";
        }
    }
}

// A call the effect cannot filter (an input or an output missing) still writes every output the host
// passed: silence, never what its buffers held before.
TEST_F(PluginTest, AMissingInputOrOutputGivesSilenceInTheOutputsThatExist) {
    struct Missing {
        bool inputs, input, left, right;
    };
    const Missing cases[] = {{true, false, false, false},
                             {false, true, false, false},
                             {false, false, false, true},
                             {false, false, true, false},
                             {false, true, false, true}};
    for (const Missing& c : cases) {
        Block b(64);
        for (float& x : b.in) x = 0.5f;
        float* inputs[] = {c.input ? nullptr : b.in.data()};
        float* outputs[] = {c.left ? nullptr : b.left.data(), c.right ? nullptr : b.right.data()};
        fx->processReplacing(c.inputs ? nullptr : inputs, outputs, 64);
        for (const std::vector<float>* channel : {&b.left, &b.right}) {
            const bool passed = (channel == &b.left ? outputs[0] : outputs[1]) != nullptr;
            for (size_t i = 0; i < 64; i++) ASSERT_EQ(passed ? 0.0f : 7.0f, (*channel)[i]) << i;
            EXPECT_EQ(7.0f, (*channel)[64]);  // nothing past the block
        }
    }
    Block b(8);
    float* inputs[] = {b.in.data()};
    fx->processReplacing(inputs, nullptr, 8);  // no outputs at all: nothing to write
    fx->processReplacing(nullptr, nullptr, -5);
}

// The filter keeps no state block: a host that asks anyway is told 0 bytes and given no data.
TEST_F(PluginTest, AChunkIsNoneAndHasNoSize) {
    void* data = &data;
    AEffect* e = fx->getAeffect();
    for (int32_t preset : {0, 1}) {
        EXPECT_EQ(0, e->dispatcher(e, effGetChunk, preset, 0, &data, 0.0f));
        EXPECT_EQ(nullptr, data);
        data = &data;
    }
}

TEST_F(PluginTest, Parameters) {
    EXPECT_NEAR(0.14829659f, fx->getParameter(1), 1e-7f);
    EXPECT_EQ(1.0f, fx->getParameter(0));
    fx->setParameter(1, 0.0f);
    EXPECT_EQ(20, lowpassF());
    fx->setParameter(1, 1.0f);
    EXPECT_EQ(10000, lowpassF());
    EXPECT_EQ("10000.", text(effGetParamDisplay, 1));
    fx->setParameter(1, NAN);
    EXPECT_EQ(20, lowpassF());
    fx->setParameter(1, 7.0f);
    EXPECT_EQ(10000, lowpassF());
    fx->setParameter(0, 0.5f);
    EXPECT_EQ(0.0f, fx->getParameter(0));
    EXPECT_EQ("Off", text(effGetParamDisplay, 0));
    fx->setParameter(0, 0.51f);
    EXPECT_EQ("On", text(effGetParamDisplay, 0));
    fx->setParameter(-1, 1.0f);
    fx->setParameter(2, 1.0f);
    EXPECT_EQ(0.0f, fx->getParameter(2));
}

TEST_F(PluginTest, Texts) {
    EXPECT_EQ("Freque", text(effGetParamName, 1));
    EXPECT_EQ("State", text(effGetParamName, 0));
    EXPECT_EQ("On/Off", text(effGetParamLabel, 0));
    EXPECT_EQ("Hz", text(effGetParamLabel, 1));
    EXPECT_EQ("1500.0", text(effGetParamDisplay, 1));
    EXPECT_EQ("", text(effGetParamDisplay, 5));
    EXPECT_EQ("Default program", text(effGetProgramName, 0));
    EXPECT_EQ("3-rd order Butterworth low-pass", text(effGetEffectName, 0));
    EXPECT_EQ(std::string(KW_Product::VENDOR) + " 3-rd order Butterworth low-pass", text(effGetProductString, 0));
    EXPECT_LE(text(effGetProductString, 0).size(), 63u);
}

TEST_F(PluginTest, SampleRatesReachEveryEffect) {
    for (float rate : {8000.0f, 22050.5f, 384000.0f}) {
        fx->setSampleRate(rate);
        EXPECT_EQ(int32_t(rate), app().clock);
        for (int slot : {KW_Application::INPUT_COPY, KW_Application::LOWPASS, KW_Application::BANDPASS,
                         KW_Application::OUTPUT_COPY})
            EXPECT_EQ(std::to_string(int32_t(rate)), answer("KW_Effect %o -clock", object(slot)));
    }
    for (float bad : {0.0f, -44100.0f, NAN, INFINITY, 1e20f}) {
        fx->setSampleRate(bad);
        EXPECT_EQ(384000, app().clock) << bad;
    }
}

// Any input at any rate and cutoff: outputs finite and within the fixed-point range, and no allocation.
TEST_F(PluginTest, AudioPathIsBoundedAndAllocatesNothing) {
    const float odd[] = {NAN, INFINITY, -INFINITY, 1e30f, -1e30f, 1.0f, -1.0f, 0.0f};
    int* volatile probe = new int(1);  // the counter counts
    delete probe;
    ASSERT_EQ(1, allocationsDuring([&] { probe = new int(2); }));
    delete probe;
    Block b(20000);
    for (size_t i = 0; i < b.in.size(); i++) b.in[i] = i % 2 ? odd[i % 8] : (i % 4 ? 1.0f : -1.0f);
    for (float rate : {8000.0f, 44100.0f, 384000.0f}) {
        fx->setSampleRate(rate);
        for (float knob : {0.0f, 0.15f, 0.99f, 1.0f}) {
            fx->setParameter(1, knob);
            EXPECT_EQ(0, allocationsDuring([&] {
                for (int32_t frames : {1, 511, 512, 513, 1200, 8192, 0, 20000}) b.run(*fx, frames);
            }));
            for (size_t i = 0; i < 20000; i++) {
                ASSERT_TRUE(std::isfinite(b.left[i]) && std::fabs(b.left[i]) <= 2.0f) << rate << " " << knob << " " << i;
                ASSERT_EQ(b.left[i], b.right[i]);
            }
        }
    }
}

// The host's thread and the editor's change the parameters while the audio thread processes.
TEST_F(PluginTest, ParameterChangesWhileProcessing) {
    std::atomic<bool> done{false};
    std::atomic<bool> sound{true};
    std::atomic<int> blocks{0};
    std::thread audio([&] {
        Block b(1200);
        for (size_t i = 0; i < b.in.size(); i++) b.in[i] = i % 7 ? float(std::sin(double(i))) : NAN;
        while (!done) {
            b.run(*fx, 1200);
            blocks++;
            for (size_t i = 0; i < 1200; i++)
                if (!std::isfinite(b.left[i]) || std::fabs(b.left[i]) > 2.0f) sound = false;
        }
    });
    std::thread editor([&] {
        KW_Application::Param& p = app().param(KW_Application::FREQUENCY);
        for (int n = 0; !done; n++) {
            p.f = 20.0f + float(n % 500) * 19.96f;  // as the knob writes it
            p.changed(&app());
        }
    });
    for (int n = 0; n < 3000 || blocks < 200; n++) {
        fx->setParameter(1, float(n % 101) / 100.0f);
        fx->setParameter(0, n % 13 ? 1.0f : 0.0f);
    }
    done = true;
    audio.join();
    editor.join();
    EXPECT_TRUE(sound.load());
    EXPECT_GE(blocks.load(), 200);
}

// Hosts create instances on several threads at once: each must get a graph of its own, which filters
// as an instance built alone does.
TEST(PluginInstances, InstancesBuiltOnSeveralThreadsAtOnceEachFilter) {
    const int32_t frames = 1200;
    auto filtered = [frames](KW_Main_Vst& fx) {
        fx.setSampleRate(44100.0f);
        Block b(frames);
        for (int32_t i = 0; i < frames; i++) b.in[size_t(i)] = float(std::sin(i * 0.2) * 0.7);
        b.run(fx, frames);
        b.left.resize(size_t(frames));
        return b.left;
    };
    KW_Main_Vst alone(nullptr);
    const std::vector<float> wanted = filtered(alone);
    const int threads = 8, each = 64;
    std::atomic<int> ready{0}, differing{0};
    std::vector<std::thread> builders;
    for (int t = 0; t < threads; t++)
        builders.emplace_back([&] {
            ready++;
            while (ready < threads) std::this_thread::yield();
            for (int n = 0; n < each; n++) {
                std::vector<std::unique_ptr<KW_Main_Vst>> built;
                for (int k = 0; k < 3; k++) built.push_back(std::make_unique<KW_Main_Vst>(nullptr));
                for (auto& fx : built)
                    if (filtered(*fx) != wanted) differing++;
            }
        });
    for (std::thread& b : builders) b.join();
    EXPECT_EQ(0, differing.load()) << "of " << threads * each * 3 << " instances";
}

TEST_F(PluginTest, EditorSharesOneRectangleAndAttachesOnOpen) {
    KW_Main_Vst second(nullptr);
    ERect *a = nullptr, *b = nullptr;
    AEffect* e = fx->getAeffect();
    EXPECT_EQ(1, e->dispatcher(e, effEditGetRect, 0, 0, &a, 0.0f));
    second.getEditor()->getRect(&b);
    EXPECT_EQ(a, b);
    EXPECT_EQ(236, a->bottom);
    EXPECT_EQ(200, a->right);
    auto* editor = static_cast<KW_Main_Vst_Editor*>(fx->getEditor());
    EXPECT_EQ(1, e->dispatcher(e, effEditOpen, 0, 0, nullptr, 0.0f));
    EXPECT_EQ(editor->view.window, widget(KW_Application::KNOB)->window);
    EXPECT_FALSE(editor->isOpen());
    e->dispatcher(e, effEditClose, 0, 0, nullptr, 0.0f);
    EXPECT_EQ(nullptr, widget(KW_Application::KNOB)->window);
}

// A host's change is heard at once and shown at the editor's next idle call or opening: the host may
// make it on its audio thread, where the widgets are not to be touched.
TEST_F(PluginTest, HostChangesTuneAtOnceAndShowAtTheEditorsIdle) {
    AEffect* e = fx->getAeffect();
    const std::string shown = label();
    struct Step {
        int32_t opcode;  // what the host calls after the change: nothing (0), idle, or open
        int lowpass;
        const char* label;
    };
    const Step steps[] = {{0, 10000, nullptr}, {effEditIdle, 10000, "10000 Hz"}, {effEditOpen, 20, "20 Hz"}};
    float x = 1.0f;
    for (const Step& s : steps) {
        if (s.opcode == effEditOpen) {
            x = 0.0f;
            fx->setParameter(KW_Application::FREQUENCY, x);
        }
        if (s.opcode == 0) fx->setParameter(KW_Application::FREQUENCY, x);
        if (s.opcode) e->dispatcher(e, s.opcode, 0, 0, nullptr, 0.0f);
        EXPECT_EQ(s.lowpass, lowpassF()) << s.opcode;
        EXPECT_EQ(s.label ? s.label : shown, label()) << s.opcode;
    }
    fx->setParameter(KW_Application::STATE, 0.0f);
    EXPECT_EQ("0", answer("KW_Effect %o -on", object(KW_Application::LOWPASS)));
    EXPECT_EQ(1, widget(KW_Application::KNOB)->enabled);
    e->dispatcher(e, effEditIdle, 0, 0, nullptr, 0.0f);
    EXPECT_EQ(0, widget(KW_Application::KNOB)->enabled);
    e->dispatcher(e, effEditClose, 0, 0, nullptr, 0.0f);
}

}  // namespace
