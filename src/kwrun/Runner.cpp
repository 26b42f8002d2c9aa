/*
 * Drives one rendering through run, which calls loadScript, openInputs, build and render in turn.
 * loadScript settles the block and tail lengths, openInputs the clock, and build makes the sound
 * pipe and one buffer per input channel before running the script's untimed lines. lookup hands
 * the script those buffers and the pipe by name, and makes out buffers on first use. render moves
 * the sound block by block from the files through the in buffers, the pipe and the out buffers
 * into the output, which run writes under a ".part" name and renames once closed.
 */
#include "Runner.h"
#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "Progress.h"
#include "Resampled_in.h"
#include "Stop_signal.h"
#include "core/KW_command.h"
#include "graph/KW_Effect.h"
#include "graph/KW_Fixed.h"

namespace {

bool readText(const std::string& path, std::string& text, std::string& error) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream all;
    if (f) all << f.rdbuf();
    if (!f || f.bad()) {
        error = path + ": cannot read the script";
        return false;
    }
    text = all.str();
    return true;
}

// The number k of a name "<prefix><k>" (k from 1 to most), or 0.
int32_t numbered(const std::string& name, const char* prefix, int32_t most) {
    const std::string p(prefix);
    if (name.size() <= p.size() || name.compare(0, p.size(), p) != 0) return 0;
    int32_t k = 0;
    for (size_t i = p.size(); i < name.size(); ++i) {
        // Only digits, with no leading zero: "out12" gives 12, while "out0", "out01" and "out1x"
        // give 0.
        if (name[i] < '0' || name[i] > '9' || (i == p.size() && name[i] == '0')) return 0;
        k = k * 10 + (name[i] - '0');
        // Stopping once k passes most keeps it from overflowing; with most at 256, "in257" gives
        // 0.
        if (k > most) return 0;
    }
    return k;
}

// b stays null unless the command sets it; render and the destructor treat a null buffer as
// absent.
KW_Buffer* makeBuffer(const std::string& title) {
    KW_Buffer* b = nullptr;
    KW_command("KW_Buffer -t %s", &b, title.c_str());
    return b;
}

}  // namespace

Runner::Runner(Runner_options o) : options(std::move(o)) {}

// The script's objects first, newest first, then the runner's buffers and sound pipe.
Runner::~Runner() {
    script.reset();
    for (auto* list : {&outs, &ins})
        for (auto& b : *list)
            if (KW_Buffer* buffer = *b) KW_command("%o -delete", buffer);
    if (KW_Soundpipe* p = pipe) KW_command("%o -delete", p);
}

bool Runner::loadScript(std::string& error) {
    std::string text;
    if (!readText(options.script, text, error)) return false;
    script = std::make_unique<Script>(options.script,
                                      [this](const std::string& name, bool make) { return lookup(name, make); });
    if (!script->load(text, error)) return false;
    const int32_t stated = script->block();
    const std::string statement = options.script + ":" + std::to_string(script->blockLine()) + ": ";
    if (stated && options.block && options.block != stated) {
        error = statement + "the script needs blocks of " + std::to_string(stated) + " frames; --block " +
                std::to_string(options.block) + " conflicts";
        return false;
    }
    // E.g. with no "block" line and no --block the block is 512; "block 256" with --block 0 or 256
    // gives 256.
    block = stated ? stated : options.block ? options.block : DEFAULT_BLOCK;
    tail = options.tail >= 0.0 ? options.tail : script->tail();
    // A stated block is already at least 1 (Script::check); when the script gave the length, the
    // message cites its line.
    if (block > KW_Buffer::MAX_LENGTH) {
        error = (stated ? statement + "block " : "block length ") + std::to_string(block) + " out of 1 to " +
                std::to_string(KW_Buffer::MAX_LENGTH);
        return false;
    }
    return true;
}

// The graph runs at the rate given or the first file's; every file at another rate is resampled to it.
bool Runner::openInputs(std::string& error) {
    if (options.inputs.empty()) {
        error = "no input file (-i FILE)";
        return false;
    }
    int32_t channels = 0;
    for (const std::string& path : options.inputs) {
        std::unique_ptr<Audio_in> in = Audio_in::open(path, error);
        if (!in) return false;
        // The first file fixes the clock unless a rate was given; later files do not change it.
        if (!clock) clock = options.rate ? options.rate : in->rate;
        in = resampled(std::move(in), path, clock, error);
        if (!in) return false;
        channels += in->channels;
        // The cap matches the highest k that numbered accepts, so every input channel has an $in
        // name.
        if (channels > MAX_CHANNELS) {
            error = path + ": more than " + std::to_string(MAX_CHANNELS) + " input channels in all";
            return false;
        }
        inputs.push_back(std::move(in));
    }
    return true;
}

KW_Object* Runner::lookup(const std::string& name, bool make) {
    if (name == "pipe") return static_cast<KW_Soundpipe*>(pipe);
    // $in names exist only for channels build has made; a higher k gives none and creates nothing.
    if (const int32_t k = numbered(name, "in", MAX_CHANNELS)) return k <= int32_t(ins.size()) ? static_cast<KW_Buffer*>(*ins[k - 1]) : nullptr;
    const int32_t k = numbered(name, "out", MAX_CHANNELS);
    // With make, outs grows up to k, so first using $out3 makes out1, out2 and out3 and index k -
    // 1 stays right; a name that is not numbered (k 0) makes nothing.
    while (make && int32_t(outs.size()) < k) {
        outs.push_back(std::make_unique<KW_Ref<KW_Buffer>>());
        *outs.back() = makeBuffer("out" + std::to_string(outs.size()));
    }
    return k && k <= int32_t(outs.size()) ? static_cast<KW_Buffer*>(*outs[k - 1]) : nullptr;
}

// Nodes keep a clock the script set them; the others get the graph's rate.
void Runner::clockNewNodes() {
    // Called after each executed line, so the nodes that line put on the pipe's chain are found; a
    // clock of 0 marks one the script left unset.
    KW_Soundpipe* p = pipe;
    if (!p) return;
    for (KW_Chain_Item* i = p->effects.first(); i != p->effects.end(); i = i->next) {
        auto* e = static_cast<KW_Effect*>(i->data);
        if (e->clock() == 0) KW_command("KW_Effect %o -clock %i", e, clock);
    }
}

bool Runner::build(std::string& error) {
    KW_Soundpipe* p = nullptr;
    int32_t scratch = 0;
    KW_command("KW_Soundpipe -bl %i -b", &p, block, &scratch);
    pipe = p;
    // Buffers follow file order, then channel order: two stereo files give $in1 and $in2 for the
    // first and $in3 and $in4 for the second.
    for (const auto& in : inputs)
        for (int32_t c = 0; c < in->channels; ++c) {
            ins.push_back(std::make_unique<KW_Ref<KW_Buffer>>());
            *ins.back() = makeBuffer("in" + std::to_string(ins.size()));
        }
    // Set before run, so every untimed line, and later each timed one, has its new nodes clocked
    // at once.
    script->afterLine = [this] { clockNewNodes(); };
    const bool ran = script->run(error);
    if (KW_Soundpipe* built = pipe) KW_command("KW_Soundpipe %o -e", built, &scratch);
    if (!ran) return false;
    if (outs.empty()) {
        error = options.script + ": the script writes no output (name its buffers $out1, $out2, ...)";
        return false;
    }
    return true;
}

bool Runner::render(Audio_out& out, std::string& error) {
    const size_t channelsOut = outs.size();
    std::vector<std::vector<float>> read(inputs.size());
    for (size_t f = 0; f < inputs.size(); ++f) read[f].resize(size_t(block) * size_t(inputs[f]->channels));
    std::vector<float> written(size_t(block) * channelsOut);
    // After the inputs the graph goes on over silence for the tail (an echo's last repeats).
    const int64_t tailFrames = std::llround(tail * clock);
    // tailLeft stays -1 until every file has ended, then counts the silent frames still due.
    int64_t total = 0, tailLeft = -1;
    for (const auto& in : inputs) total = std::max(total, in->frames);
    Progress progress(total + tailFrames, clock, stderr, Progress::terminal(stderr));
    int64_t done = 0;
    std::vector<int64_t> got(inputs.size());
    for (;;) {
        if (const int signal = Stop_signal::caught()) {
            error = std::string("stopped by ") + (signal == SIGINT ? "SIGINT" : "SIGTERM") + ": " + options.output +
                    " not written";
            return false;
        }
        int32_t n = 0;
        for (size_t f = 0; f < inputs.size(); ++f) {
            got[f] = inputs[f]->read(read[f].data(), block, error);
            if (got[f] < 0) return false;
            // n is the most frames any file gave; shorter files are padded with silence below.
            n = std::max(n, int32_t(got[f]));
        }
        // All files have ended, so the tail starts: block 512 with 1000 tail frames gives blocks
        // of 512 and 488, then the loop ends; a zero tail ends at once.
        if (n == 0) {
            if (tailLeft < 0) tailLeft = tailFrames;
            if (tailLeft == 0) break;
            n = int32_t(std::min<int64_t>(block, tailLeft));
            tailLeft -= n;
        }
        // Timed lines due by the time this block starts run before it is filled, so their changes
        // hold for the whole block.
        if (!script->runDue(double(done) / clock, error)) return false;
        KW_Soundpipe* p = pipe;
        if (p) p->setBlockLength(n);
        // Each channel into its buffer; a file that has ended gives silence.
        size_t k = 0;
        for (size_t f = 0; f < inputs.size(); ++f) {
            const int32_t channels = inputs[f]->channels;
            for (int32_t c = 0; c < channels; ++c, ++k) {
                KW_Buffer* b = *ins[k];
                const int32_t room = b ? std::min(b->length(), n) : 0;
                int32_t* x = room ? b->samples() : nullptr;
                for (int32_t i = 0; i < room; ++i)
                    x[i] = i < got[f] ? KW_Fixed::fromFloat(read[f][size_t(i) * size_t(channels) + size_t(c)]) : 0;
            }
        }
        if (p) p->process();
        // Sample i of output channel c goes to i * channelsOut + c; a missing or short buffer
        // writes silence.
        for (size_t c = 0; c < channelsOut; ++c) {
            KW_Buffer* b = *outs[c];
            const int32_t* y = b ? b->samples() : nullptr;
            const int32_t have = b ? std::min(b->length(), n) : 0;
            for (int32_t i = 0; i < n; ++i)
                written[size_t(i) * channelsOut + c] = i < have ? KW_Fixed::toFloat(y[i]) : 0.0f;
        }
        if (!out.write(written.data(), n, error)) return false;
        done += n;
        progress.update(done);
    }
    progress.finish();
    warnAfter(done);
    return true;
}

void Runner::warnAfter(int64_t frames) {
    char seconds[32];
    for (size_t f = 0; f < inputs.size(); ++f) {
        const Audio_in& in = *inputs[f];
        // A nonzero missing count takes precedence; a header of 0 frames is reported only when
        // nothing is missing.
        if (const int64_t missing = in.missing())
            warnings.push_back(options.inputs[f] + ": ends " + std::to_string(missing) +
                               " frames before its header says: cut short or damaged");
        else if (in.frames == 0)
            warnings.push_back(options.inputs[f] + ": its header promises no sound (0 frames)");
    }
    std::snprintf(seconds, sizeof seconds, "%.3f", double(frames) / clock);
    for (const std::string& line : script->waiting())
        warnings.push_back(line + " never ran: the sound ends at " + seconds + " s");
}

bool Runner::run(std::string& error) {
    if (options.rate < 0) {
        error = "rate " + std::to_string(options.rate) + " below 1 Hz";
        return false;
    }
    // The order matters: build needs the block from loadScript and the clock from openInputs, and
    // render needs the buffers from build.
    if (!loadScript(error) || !openInputs(error) || !build(error)) return false;
    // Written under a name of its own and renamed once complete: a failure, a signal or an exception leaves
    // no file behind (the file closes before its name is removed).
    const std::string partial = options.output + ".part";
    // Removes the partial file on every way out of run, an exception included, unless kept is set
    // after the rename.
    struct Partial {
        const std::string& path;
        bool kept = false;
        ~Partial() {
            std::error_code ignored;
            if (!kept) std::filesystem::remove(path, ignored);
        }
    } guard{partial};
    std::unique_ptr<Audio_out> out =
        Audio_out::create(partial, options.output, inputs[0]->encoding, int32_t(outs.size()), clock, error);
    if (!out) return false;
    const bool ok = render(*out, error) && out->close(error);
    // Closes the file before the rename moves it or the guard removes it.
    out.reset();
    if (!ok) return false;
    std::error_code failed;
    // Only now is an earlier output replaced, so a run that failed before this point leaves it as
    // it was.
    std::filesystem::rename(partial, options.output, failed);
    if (failed) {
        error = options.output + ": " + failed.message();
        return false;
    }
    guard.kept = true;
    return true;
}
