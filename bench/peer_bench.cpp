// Our filter beside peer low-pass plug-ins in one process: each entry filters the same noise a block of
// 512 samples at a time at 48000 Hz, cut off at 1000 Hz, and then silence (idle tracks are common, and
// lilv's lv2bench feeds silence). After Google Benchmark's own output a summary gives, for each input,
// the time per sample and each entry's ratio to swh's buttlow_iir (LADSPA) and to a plain float
// third-order low-pass on the same input, from the same run. A plug-in of several inputs (our stereo
// ones) filters the input in each of its channels; its time is given per channel and sample.
//
// Our plug-ins join when given; an entry that cannot be loaded is skipped with the reason:
//   --kirn-ladspa=LIBRARY[:LABEL]          or  KW_BENCH_LADSPA
//   --kirn-ladspa-stereo=LIBRARY[:LABEL]   or  KW_BENCH_LADSPA_STEREO
//   --kirn-lv2=URI                         or  KW_BENCH_LV2
//   --kirn-lv2-stereo=URI                  or  KW_BENCH_LV2_STEREO
//   --kirn-lv2-bundle=FOLDER               or  KW_BENCH_LV2_BUNDLE   (a bundle that is not installed)
// A plug-in of ours that was given but cannot be loaded makes the run fail (after the summary).
// The other arguments are Google Benchmark's (e.g. --benchmark_min_time=0.01 for a quick run).
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "Peer_ladspa.h"
#include "Peer_lv2.h"
#include "Plain_lowpass.h"
#include "filtergraph/Filter_graph.h"

namespace {

constexpr uint32_t BLOCK = 512;
constexpr int32_t RATE = 48000;
constexpr float CUTOFF = 1000.0f;
constexpr uint32_t BLOCKS = 16;  // noise blocks fed in turn

using Process = std::function<void(const float*, float*, uint32_t)>;

struct Entry {
    std::string name;
    Process process;               // none when skipped
    std::string note;              // the controls set, or why the entry was skipped
    std::unique_ptr<Peer_plugin> plugin;
    uint32_t channels = 1;         // filtered each block
};

const char* SWH = "swh_buttlow_iir_ladspa";
const char* PLAIN = "plain_float_3rd_order";
// The inputs, by the suffix their runs' names carry.
const char* const INPUTS[][2] = {{"noise", ""}, {"silence", "/silence"}};

std::vector<float> noise() {
    std::vector<float> v(BLOCK * BLOCKS);
    uint32_t s = 12345;
    for (float& x : v) x = float(int32_t(s = s * 1664525u + 1013904223u)) * (0.5f / 2147483648.0f);
    return v;
}

// The option --NAME=VALUE from the command line (taken out of it), else the environment variable.
std::string option(int& argc, char** argv, const char* name, const char* variable) {
    const std::string prefix = std::string("--") + name + "=";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) != 0) continue;
        std::string v = argv[i] + prefix.size();
        for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
        --argc;
        return v;
    }
    const char* e = std::getenv(variable);
    return e ? e : "";
}

void addPlugin(std::vector<Entry>& entries, const char* name, std::unique_ptr<Peer_plugin> p, const std::string& error) {
    Entry e{name, nullptr, p ? p->applied() : "skipped: " + error, std::move(p)};
    if (e.plugin) {
        Peer_plugin* raw = e.plugin.get();
        e.process = [raw](const float* in, float* out, uint32_t n) { raw->run(in, out, n); };
        e.channels = raw->channels();
    }
    entries.push_back(std::move(e));
}

void addLadspa(std::vector<Entry>& entries, const char* name, const std::string& spec, const Peer_settings& s) {
    const size_t colon = spec.rfind(':');
    const std::string path = spec.substr(0, colon), label = colon == std::string::npos ? "" : spec.substr(colon + 1);
    std::string error;
    auto p = Peer_ladspa::load(path, label, RATE, BLOCK, s, error);
    addPlugin(entries, name, std::move(p), error);
}

void addLv2(std::vector<Entry>& entries, const char* name, const std::string& uri, const std::string& bundle,
            const Peer_settings& s) {
    std::string error;
    auto p = Peer_lv2::load(uri, bundle, RATE, BLOCK, s, error);
    addPlugin(entries, name, std::move(p), error);
}

void perSample(benchmark::State& state, const Entry* e, const std::vector<float>* in) {
    std::vector<float> out(BLOCK);
    uint32_t b = 0;
    for (auto _ : state) {
        e->process(in->data() + BLOCK * b, out.data(), BLOCK);
        b = (b + 1) % BLOCKS;
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["per_sample"] = benchmark::Counter(BLOCK * e->channels, benchmark::Counter::kIsIterationInvariantRate |
                                                                                benchmark::Counter::kInvert);
    state.counters["channels"] = e->channels;
}

// Google Benchmark's console output, keeping each entry's CPU time per sample and channel (the median
// where the runs are repeated).
class Summary : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred || r.iterations == 0) continue;
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (r.run_type == Run::RT_Aggregate && !median) continue;
            const std::string& name = r.run_name.function_name;
            const auto channels = r.counters.find("channels");
            const double each = channels == r.counters.end() ? 1.0 : double(channels->second);
            if (median || !medians.count(name))
                ns[name] = r.cpu_accumulated_time / double(r.iterations) / BLOCK / each * 1e9;
            if (median) medians[name] = true;
        }
    }

    void print(const std::vector<Entry>& entries) const {
        auto ratio = [&](const std::string& e, const std::string& to) {
            char t[32] = "-";
            if (ns.count(e) && ns.count(to)) std::snprintf(t, sizeof t, "%.2f", ns.at(e) / ns.at(to));
            return std::string(t);
        };
        for (const auto& input : INPUTS) {
            const std::string suffix = input[1];
            std::printf("\n%s, block %u, %d Hz, cutoff %g Hz, CPU time per sample\n\n", input[0], BLOCK, RATE,
                        double(CUTOFF));
            std::printf("| entry | ns / sample (a channel's) | x swh buttlow_iir | x plain float | controls set |\n");
            std::printf("|---|---:|---:|---:|---|\n");
            for (const Entry& e : entries) {
                const std::string run = e.name + suffix;
                if (!ns.count(run)) continue;
                std::printf("| %s | %.2f | %s | %s | %s |\n", e.name.c_str(), ns.at(run), ratio(run, SWH + suffix).c_str(),
                            ratio(run, PLAIN + suffix).c_str(), e.note.c_str());
            }
        }
        for (const Entry& e : entries)
            if (!e.process) std::printf("\n%s %s", e.name.c_str(), e.note.c_str());
        std::printf("\n");
    }

private:
    std::map<std::string, double> ns;
    std::map<std::string, bool> medians;
};

}  // namespace

int main(int argc, char** argv) {
    // Our plug-ins: entry name, option, variable, LV2 (else LADSPA).
    const struct {
        const char* name;
        const char* option;
        const char* variable;
        bool lv2;
    } ourPlugins[] = {{"kirn_ladspa", "kirn-ladspa", "KW_BENCH_LADSPA", false},
                      {"kirn_ladspa_stereo", "kirn-ladspa-stereo", "KW_BENCH_LADSPA_STEREO", false},
                      {"kirn_lv2", "kirn-lv2", "KW_BENCH_LV2", true},
                      {"kirn_lv2_stereo", "kirn-lv2-stereo", "KW_BENCH_LV2_STEREO", true}};
    std::map<std::string, std::string> given;  // entry name: the plug-in given
    for (const auto& o : ourPlugins) given[o.name] = option(argc, argv, o.option, o.variable);
    const std::string ourBundle = option(argc, argv, "kirn-lv2-bundle", "KW_BENCH_LV2_BUNDLE");
    const std::vector<float> in = noise(), silence(in.size(), 0.0f);

    std::vector<Entry> entries;
    entries.push_back({"copy", [](const float* i, float* o, uint32_t n) { std::memcpy(o, i, n * sizeof(float)); }, "", {}});
    auto plain = std::make_shared<Plain_lowpass>(RATE, CUTOFF);
    entries.push_back({PLAIN, [plain](const float* i, float* o, uint32_t n) { plain->run(i, o, n); }, "", {}});
    // The filter's graph alone, as graph_bench times it: the same input in fixed point (kept beside each
    // input, the block at the same offset), each block copied into the input buffer, the sound pipe run;
    // no conversion from or to float.
    auto graph = std::make_shared<Filter_graph>(int32_t(BLOCK));
    graph->tune(RATE, CUTOFF);
    auto fixed = std::make_shared<std::vector<int32_t>>(in.size());
    for (size_t k = 0; k < in.size(); ++k) (*fixed)[k] = int32_t(in[k] * float(KW_Buffer::UNITY));
    auto zeros = std::make_shared<std::vector<int32_t>>(silence.size(), 0);
    entries.push_back({"kirn_filter_graph",
                       [graph, fixed, zeros, noiseAt = in.data(), silenceAt = silence.data()](const float* i, float*,
                                                                                              uint32_t n) {
                           const bool noisy = i >= noiseAt && i < noiseAt + fixed->size();
                           const int32_t* from = noisy ? fixed->data() + (i - noiseAt) : zeros->data() + (i - silenceAt);
                           std::memcpy(graph->input->samples(), from, n * sizeof(int32_t));
                           graph->pipe->process();
                       },
                       "fixed point", {}});
    const Peer_settings swh{{"Cutoff Frequency (Hz)", CUTOFF}, {"Resonance", 0.7071f}};
    addLadspa(entries, SWH, "/usr/lib/ladspa/butterworth_1902.so:buttlow_iir", swh);
    const Peer_settings swhLv2{{"cutoff", CUTOFF / RATE}, {"resonance", 0.7071f}};
    addLv2(entries, "swh_buttlow_iir_lv2", "http://plugin.org.uk/swh-plugins/buttlow_iir", "", swhLv2);
    Peer_settings fil4{{"LowPass", 1}, {"LPfreq", CUTOFF}, {"LPQ", 0.7071f}, {"HighPass", 0}, {"LSsec", 0},
                       {"HSsec", 0}, {"enable", 1}};
    for (const char* s : {"sec1", "sec2", "sec3", "sec4"}) fil4.push_back({s, 0});
    addLv2(entries, "x42_fil4_mono_lv2", "http://gareus.org/oss/lv2/fil4#mono", "", fil4);
    // Our "Frequency" is the knob's value, whose square sets the cutoff: the knob that gives this cutoff.
    const float knob = float(20.0 + 9980.0 * std::sqrt((double(CUTOFF) - 20.0) / 9980.0));
    const Peer_settings ours{{"freq", knob, true}};
    for (const auto& o : ourPlugins) {
        const std::string& spec = given[o.name];
        if (spec.empty())
            entries.push_back({o.name, nullptr,
                               std::string("skipped: give --") + o.option + (o.lv2 ? "=URI" : "=LIBRARY[:LABEL]") + " or " +
                                   o.variable + (o.lv2 ? " (and a bundle that is not installed by --kirn-lv2-bundle or "
                                                         "KW_BENCH_LV2_BUNDLE)" : ""),
                               {}});
        else if (o.lv2)
            addLv2(entries, o.name, spec, ourBundle, ours);
        else
            addLadspa(entries, o.name, spec, ours);
    }

    for (const auto& input : INPUTS)
        for (const Entry& e : entries)
            if (e.process)
                benchmark::RegisterBenchmark((e.name + input[1]).c_str(), perSample, &e, input[1][0] ? &silence : &in);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Summary summary;
    benchmark::RunSpecifiedBenchmarks(&summary);
    summary.print(entries);
    benchmark::Shutdown();
    bool failed = false;
    for (const Entry& e : entries)
        failed |= !e.process && given.count(e.name) && !given[e.name].empty();
    return failed ? 1 : 0;
}
