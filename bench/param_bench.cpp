// What a moving parameter costs the audio thread, through the LADSPA plug-in as a host drives it: blocks
// of 64 frames at 48000 Hz, while another thread makes and frees instances (as a host loading a session
// does), once with Frequency still and once with it moving every block. Prints the time of run() at the
// median, the 99th and 99.9th percentiles and the worst, and the ratios moving / still. Not a test: the
// figures depend on the machine and what else it runs.
//   param_bench [LIBRARY] [BLOCKS]   (LIBRARY: the plug-in, by default the one this build made)
#include <ladspa.h>
#include <dlfcn.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

constexpr unsigned long RATE = 48000;
constexpr unsigned long FRAMES = 64;
enum : unsigned long { INPUT = 0, LEFT = 1, RIGHT = 2, STATE = 3, FREQUENCY = 4, LATENCY = 5 };

struct Percentiles {
    double median, p99, p999, worst;  // microseconds
};

Percentiles percentiles(std::vector<double> t) {
    std::sort(t.begin(), t.end());
    auto at = [&](double q) { return t[std::min(t.size() - 1, size_t(q * double(t.size())))]; };
    return {at(0.5), at(0.99), at(0.999), t.back()};
}

// run()'s times over `blocks` blocks, Frequency moving every block or still, while instances come and go.
std::vector<double> timeRuns(const LADSPA_Descriptor* d, long blocks, bool moving) {
    std::atomic<bool> done{false};
    std::thread churn([&] {
        while (!done) {
            LADSPA_Handle h = d->instantiate(d, RATE);
            if (h) d->cleanup(h);
        }
    });
    LADSPA_Handle h = d->instantiate(d, RATE);
    std::vector<float> in(FRAMES), left(FRAMES), right(FRAMES);
    float state = 1.0f, frequency = 1500.0f, latency = 0.0f;
    d->connect_port(h, INPUT, in.data());
    d->connect_port(h, LEFT, left.data());
    d->connect_port(h, RIGHT, right.data());
    d->connect_port(h, STATE, &state);
    d->connect_port(h, FREQUENCY, &frequency);
    d->connect_port(h, LATENCY, &latency);
    if (d->activate) d->activate(h);
    uint32_t seed = 1;
    for (float& x : in) x = float(int32_t(seed = seed * 1664525u + 1013904223u)) * (0.5f / 2147483648.0f);
    std::vector<double> t;
    t.reserve(size_t(blocks));
    for (long b = 0; b < blocks; b++) {
        if (moving) frequency = 20.0f + float(b % 500) * 19.96f;
        const auto t0 = std::chrono::steady_clock::now();
        d->run(h, FRAMES);
        t.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    if (d->deactivate) d->deactivate(h);
    d->cleanup(h);
    done = true;
    churn.join();
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    const char* path = argc > 1 ? argv[1] : KW_LADSPA_OBJECT;
    const long blocks = argc > 2 ? std::atol(argv[2]) : 200000;
    void* library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    auto entry = library ? reinterpret_cast<LADSPA_Descriptor_Function>(dlsym(library, "ladspa_descriptor")) : nullptr;
    const LADSPA_Descriptor* d = entry ? entry(0) : nullptr;
    if (!d || blocks < 1000) {
        std::fprintf(stderr, "param_bench: %s\n", !d ? (library ? "no LADSPA descriptor" : dlerror()) : "give 1000 blocks or more");
        return 1;
    }
    const Percentiles still = percentiles(timeRuns(d, blocks, false));
    const Percentiles moving = percentiles(timeRuns(d, blocks, true));
    std::printf("run() of %lu frames at %lu Hz, %ld blocks each, instances made and freed meanwhile (us)\n", FRAMES,
                RATE, blocks);
    std::printf("%-22s %9s %9s %9s %9s\n", "", "median", "p99", "p99.9", "worst");
    for (const auto& [name, p] : {std::pair{"Frequency still", still}, std::pair{"Frequency moving", moving}})
        std::printf("%-22s %9.3f %9.3f %9.3f %9.1f\n", name, p.median, p.p99, p.p999, p.worst);
    std::printf("%-22s %8.2fx %8.2fx %8.2fx %8.2fx\n", "moving / still", moving.median / still.median,
                moving.p99 / still.p99, moving.p999 / still.p999, moving.worst / still.worst);
    return 0;
}
