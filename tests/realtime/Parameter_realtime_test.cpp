// Parameter changes on the host's audio thread: while Frequency and State move every block, and another
// thread makes and frees instances (each taking the object registry's lock many times), the audio
// thread takes no lock and allocates nothing, through the VST record and through the port wrappers
// alike. And the moves are heard: at the end the same thread turns Frequency down and up, and a 5 kHz
// tone follows.
#include <gtest/gtest.h>
#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>
#include "core/KW_diagnostics.h"
#include "formats/ports/KW_Main_Port.h"
#include "formats/vst2/KW_Main_Vst.h"
#include "support/Allocation_counter.h"
#include "support/Lock_counter.h"

namespace {

constexpr float RATE = 48000.0f;
constexpr uint32_t FRAMES = 64;
constexpr int MOVING_BLOCKS = 3000;

// One host's view of an instance: each block sets State and Frequency (0 ... 1 of their ranges) and runs.
struct Instance {
    std::function<void(bool on, float frequency, uint32_t frames)> block;
    std::vector<float> in = std::vector<float>(FRAMES), left = std::vector<float>(FRAMES),
                       right = std::vector<float>(FRAMES);
};

Instance vstInstance(KW_Main_Vst& fx) {
    Instance i;
    fx.setSampleRate(RATE);
    fx.open();
    i.block = [&fx, &i](bool on, float frequency, uint32_t frames) {
        fx.setParameter(KW_Application::STATE, on ? 1.0f : 0.0f);
        fx.setParameter(KW_Application::FREQUENCY, frequency);
        float* inputs[] = {i.in.data()};
        float* outputs[] = {i.left.data(), i.right.data()};
        fx.processReplacing(inputs, outputs, int32_t(frames));
    };
    return i;
}

struct Ports {
    KW_Main_Port::Ranges ranges{};
    float state = 1.0f, frequency = 0.0f, latency = 0.0f, cutoff = 0.0f;
};

Instance portInstance(KW_Main_Port& port, Ports& p) {
    Instance i;
    EXPECT_TRUE(KW_Main_Port::ranges(p.ranges));
    port.connect(KW_Main_Port::STATE, &p.state);
    port.connect(KW_Main_Port::FREQUENCY, &p.frequency);
    port.connect(KW_Main_Port::LATENCY, &p.latency);
    port.connect(KW_Main_Port::CUTOFF, &p.cutoff);
    port.activate();
    i.block = [&port, &p, &i](bool on, float frequency, uint32_t frames) {
        port.connect(KW_Main_Port::INPUT, i.in.data());
        port.connect(KW_Main_Port::LEFT, i.left.data());
        port.connect(KW_Main_Port::RIGHT, i.right.data());
        p.state = on ? 1.0f : 0.0f;
        p.frequency = p.ranges.frequencyLow + frequency * (p.ranges.frequencyHigh - p.ranges.frequencyLow);
        port.run(frames);
    };
    return i;
}

struct Counts {
    int locks = 0, allocations = 0;
    float lowLevel = 0.0f, highLevel = 0.0f;  // the tone's peak with Frequency at its bottom, at its top
};

// Runs on a thread of its own, as a host's audio thread, while instances come and go on another.
Counts runWhileInstancesChurn(Instance& i) {
    std::atomic<bool> done{false};
    std::atomic<int> made{0};
    // Instances without an editor say so of their empty editor slots as they go: nowhere here.
    const KW_Diagnostics before = KW_setDiagnostics({&KW_discard, nullptr});
    std::thread churn([&] {
        while (!done) {
            KW_Main_Vst fx(nullptr, false);
            made++;
        }
    });
    Counts c;
    std::thread audio([&] {
        Allocation_counter::watched = true;
        const int locksBefore = Lock_counter::locks, allocationsBefore = Allocation_counter::allocations;
        long n = 0;
        auto run = [&](bool on, float frequency) {
            for (float& x : i.in) x = 0.5f * float(std::sin(2 * M_PI * 5000.0 * double(n++) / RATE));
            i.block(on, frequency, FRAMES);
        };
        // As long as it takes the other thread to make a few instances.
        for (int b = 0; b < MOVING_BLOCKS || made < 10; b++) run(b % 100 < 90, float(b % 97) / 96.0f);
        auto peakAfter = [&](float frequency) {
            for (int b = 0; b < 200; b++) run(true, frequency);  // the filter settles
            float peak = 0.0f;
            for (float y : i.left) peak = std::fmax(peak, std::fabs(y));
            return peak;
        };
        c.lowLevel = peakAfter(0.0f);
        c.highLevel = peakAfter(1.0f);
        c.locks = Lock_counter::locks - locksBefore;
        c.allocations = Allocation_counter::allocations - allocationsBefore;
        Allocation_counter::watched = false;
    });
    audio.join();
    done = true;
    churn.join();
    KW_setDiagnostics(before);
    return c;
}

void expectRealtime(const Counts& c, const char* path) {
    EXPECT_EQ(0, c.locks) << path;
    EXPECT_EQ(0, c.allocations) << path;
    EXPECT_LT(c.lowLevel, 0.001f) << path;  // 20 Hz: 5 kHz is 100 dB down and more
    EXPECT_GT(c.highLevel, 0.35f) << path;  // 10 kHz: passed
}

TEST(ParameterRealtime, TheVstRecordsChangesTakeNoLockAndAllocateNothing) {
    KW_Main_Vst fx(nullptr);
    Instance i = vstInstance(fx);
    expectRealtime(runWhileInstancesChurn(i), "VST");
}

TEST(ParameterRealtime, ThePortsChangesTakeNoLockAndAllocateNothing) {
    std::unique_ptr<KW_Main_Port> port(KW_Main_Port::create(RATE));
    ASSERT_TRUE(port);
    Ports p;
    Instance i = portInstance(*port, p);
    expectRealtime(runWhileInstancesChurn(i), "ports");
}

// The counters count: a lock and an allocation on a watched thread are seen, on another thread not.
TEST(ParameterRealtime, TheCountersSeeLocksAndAllocationsOnTheWatchedThreadOnly) {
    std::mutex m;
    const int locks = Lock_counter::locks, allocations = Allocation_counter::allocations;
    std::thread([&] {
        std::lock_guard<std::mutex> hold(m);
        int* volatile p = new int(1);
        delete p;
    }).join();
    EXPECT_EQ(locks, Lock_counter::locks);
    EXPECT_EQ(allocations, Allocation_counter::allocations);
    std::thread([&] {
        Allocation_counter::watched = true;
        { std::lock_guard<std::mutex> hold(m); }
        int* volatile p = new int(1);
        delete p;
        Allocation_counter::watched = false;
    }).join();
    EXPECT_EQ(locks + 1, Lock_counter::locks);
    EXPECT_EQ(allocations + 1, Allocation_counter::allocations);
}

}  // namespace
