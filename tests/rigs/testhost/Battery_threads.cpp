// Every sample rate from 8 to 384 kHz, blocks of 0 to 65536 frames, and two other threads changing the
// parameters at random moments meanwhile (with the editor open at every other rate, so that they repaint
// it too). The output stays finite and bounded, the audio thread calls nothing a real-time thread must
// not, and whatever the order of the changes, the instance ends in the state the last values give: the
// same parameter values and texts as a fresh instance given only those, and after a reset the same
// output, bit for bit.
#include <atomic>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>
#include "Battery.h"
#include "Check.h"

namespace {

const float rates[] = {8000, 11025, 16000, 22050, 32000, 44100, 48000, 88200, 96000, 176400, 192000, 352800, 384000};
const int32_t lengths[] = {0, 1, 7, 511, 512, 513, 4096, 65536};
const int32_t LONGEST = 65536;

struct Random {
    uint32_t state;
    uint32_t next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    float unit() { return float(next() >> 8) / float(1 << 24); }
};

// Runs of a few microseconds to a millisecond between changes.
void pause(Random& r) {
    if (r.next() % 4 == 0)
        Sleep(r.next() % 2);
    else
        for (uint32_t spin = r.next() % 20000; spin; spin--) __asm__ volatile("");
}

struct Outcome {
    long blocks = 0, insane = 0, spilled = 0, changes = 0;
};

// Parameter values, their texts, and the output of the same signal after a reset: what the last values give.
bool sameEnd(Plugin& tested, Plugin& fresh, float rate) {
    bool same = true;
    for (int32_t i = 0; i < 2; i++) {
        const float a = tested.effect->getParameter(tested.effect, i), b = fresh.effect->getParameter(fresh.effect, i);
        same = same && std::memcmp(&a, &b, sizeof a) == 0 && tested.text(effGetParamDisplay, i) == fresh.text(effGetParamDisplay, i);
    }
    const std::vector<float> in = testSignal(4096, 11);
    std::vector<float> out[2][2];
    Plugin* both[] = {&tested, &fresh};
    for (int k = 0; k < 2; k++) {
        Plugin& p = *both[k];
        std::vector<float> silence(512, 0.0f), l(512), r(512);
        p.process(silence.data(), l.data(), r.data(), 512);  // a switch under way completes
        p.call(effOpen);
        for (auto& channel : out[k]) channel.resize(in.size());
        p.process(const_cast<float*>(in.data()), out[k][0].data(), out[k][1].data(), int32_t(in.size()));
    }
    if (out[0][0] != out[1][0] || out[0][1] != out[1][1]) {
        same = false;
        std::printf("at %.0f Hz the output after a reset differs from a fresh instance's\n", double(rate));
    }
    return same;
}

}  // namespace

void checkRatesAndThreads(Battery& b) {
    const DWORD perRate = b.thorough ? 3000 : 150;  // milliseconds of processing at each rate
    Plugin p = b.create();
    if (!p.effect) return;
    HWND parent = hostWindow();
    const std::vector<float> in = testSignal(size_t(LONGEST), 5);
    std::vector<float> left(size_t(LONGEST) + 1), right(size_t(LONGEST) + 1);
    Outcome o;
    int endsAlike = 0, rateIndex = 0;
    b.imports.clear();
    for (float rate : rates) {
        const int k = rateIndex++;
        p.call(effMainsChanged, 0, 0);
        p.call(effSetSampleRate, 0, 0, nullptr, rate);
        p.call(effSetBlockSize, 0, LONGEST);
        p.call(effMainsChanged, 0, 1);
        const bool editor = k % 2 == 1;
        if (editor) p.call(effEditOpen, 0, 0, parent);
        Random pick{0x9E3779B9u * uint32_t(k + 1)};
        const float finalState = pick.unit(), finalFrequency = pick.unit();

        // Both threads change both parameters at random until told to stop; then, once both have stopped,
        // each sets its own one to its last value, the two at the same moment.
        std::atomic<bool> stop{false};
        std::atomic<int> stopped{0}, finished{0};
        std::atomic<long> changes{0};
        std::vector<std::thread> changers;
        for (int t = 0; t < 2; t++)
            changers.emplace_back([&, t] {
                Random r{0x2545F491u * uint32_t(k * 2 + t + 1)};
                while (!stop) {
                    p.effect->setParameter(p.effect, int32_t(r.next() % 2), r.unit());
                    changes++;
                    pause(r);
                }
                stopped++;
                while (stopped < 2) {}
                p.effect->setParameter(p.effect, t, t ? finalFrequency : finalState);
                finished++;
            });

        Random order{uint32_t(k) * 7919u + 1};
        const DWORD start = GetTickCount();
        b.imports.watchThisThread();
        for (int after = 0; after < 3;) {
            const int32_t frames = lengths[order.next() % 8];
            left[size_t(frames)] = right[size_t(frames)] = 7.0f;
            p.process(const_cast<float*>(in.data()), left.data(), right.data(), frames);
            o.blocks++;
            if (!soundIsSane(left.data(), right.data(), frames)) o.insane++;
            if (left[size_t(frames)] != 7.0f || right[size_t(frames)] != 7.0f) o.spilled++;
            if (GetTickCount() - start >= perRate) stop = true;
            if (finished == 2) after++;  // a few blocks more once the last values are in
        }
        b.imports.stop();
        for (std::thread& c : changers) c.join();
        o.changes += changes;
        if (editor) {
            p.call(effEditClose);
            pump();
        }

        Plugin fresh = b.create(rate);
        if (!fresh.effect) continue;
        fresh.effect->setParameter(fresh.effect, 0, finalState);
        fresh.effect->setParameter(fresh.effect, 1, finalFrequency);
        endsAlike += sameEnd(p, fresh, rate);
        Battery::close(fresh);
    }
    DestroyWindow(parent);
    Battery::close(p);
    const int rateCount = int(sizeof rates / sizeof *rates);
    std::printf("rates and threads: %d rates from 8000 to 384000 Hz, %ld blocks of 0 to 65536 frames, %ld parameter "
                "changes from two threads; %ld blocks not sane, %ld written past the block; %d of %d rates end as "
                "the last values alone give\n",
                rateCount, o.blocks, o.changes, o.insane, o.spilled, endsAlike, rateCount);
    CHECK(o.insane == 0 && o.spilled == 0 && endsAlike == rateCount);
    CHECK(onlyRealTimeCalls(b.imports, "rates and threads"));
}
