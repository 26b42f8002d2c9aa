// kwrun: runs a graph script over sound files.
//   kwrun SCRIPT -i in.wav [-i in2.wav ...] -o out.wav [--rate R] [--block N] [--tail SECONDS]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include "Runner.h"
#include "Stop_signal.h"

namespace {

// Printed to stdout for --help, and to stderr after every command-line error.
const char USAGE[] =
    "usage: kwrun SCRIPT -i IN [-i IN2 ...] -o OUT [--rate R] [--block N] [--tail SECONDS]\n"
    "  SCRIPT          a graph script (see examples/)\n"
    "  -i IN           an input file; its channels are $in1, $in2, ... in the script, across the files\n"
    "  -o OUT          the output file, with the channels the script writes ($out1, $out2, ...)\n"
    "  --rate R        the rate the graph runs and the output is written at (default: the first input's)\n"
    "  --block N       frames a block (default: as the script states, else 512)\n"
    "  --tail SECONDS  how long the sound goes on after the inputs end (default: as the script states, else 0)\n"
    "  --help          this text\n";

// The whole text must be the number: "2s" and the empty text are refused, and a NaN, which strtod
// accepts, fails both range comparisons.
bool seconds(const char* text, double& value) {
    char* end = nullptr;
    value = std::strtod(text, &end);
    return *text && !*end && value >= 0.0 && value <= Script::MAX_TAIL;
}

// Base 10 only, with no trailing characters; the range check keeps a long wider than 32 bits from
// being cut down to int32_t.
bool number(const char* text, int32_t& value) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!*text || *end || v < INT32_MIN || v > INT32_MAX) return false;
    value = int32_t(v);
    return true;
}

// False with the reason when the command line is not one kwrun takes; help is set when it asks for the usage.
bool parse(int argc, char** argv, Runner_options& o, bool& help, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // --help or -h wins as soon as it is met; arguments after it are not checked, but errors
        // before it are still reported.
        if (a == "--help" || a == "-h") {
            help = true;
            return true;
        }
        const bool valued = a == "-i" || a == "-o" || a == "--rate" || a == "--block" || a == "--tail";
        // Checked before the value is taken, so argv[++i] below always names an argument and a
        // valued option last on the line is an error.
        if (valued && i + 1 >= argc) {
            error = a + " needs a value";
            return false;
        }
        // -i may repeat and each file is appended in order; a repeated -o, --rate, --block or
        // --tail keeps the last value.
        if (a == "-i") o.inputs.push_back(argv[++i]);
        else if (a == "-o") o.output = argv[++i];
        else if (a == "--rate" || a == "--block") {
            int32_t& v = a == "--rate" ? o.rate : o.block;
            if (!number(argv[++i], v) || v < 1) {
                error = a + " takes a whole number from 1 up, not '" + argv[i] + "'";
                return false;
            }
        } else if (a == "--tail") {
            if (!seconds(argv[++i], o.tail)) {
                error = "--tail takes seconds from 0 to " + std::to_string(int(Script::MAX_TAIL)) + ", not '" + argv[i] + "'";
                return false;
            }
        } else if (a.size() > 1 && a[0] == '-') {
            error = "unknown option '" + a + "'";
            return false;
        } else if (o.script.empty()) {
            o.script = a;
        } else {
            error = "a second script '" + a + "'";
            return false;
        }
    }
    if (o.script.empty() || o.inputs.empty() || o.output.empty()) {
        error = "a script, an input (-i) and an output (-o) are needed";
        return false;
    }
    return true;
}

}  // namespace

// Exit status: 0 done, 1 failed, 2 a command line it does not take, 128 + the signal that stopped it.
int main(int argc, char** argv) {
    Runner_options options;
    std::string error;
    bool help = false;
    if (!parse(argc, argv, options, help, error)) {
        std::fprintf(stderr, "kwrun: %s\n%s", error.c_str(), USAGE);
        return 2;
    }
    if (help) {
        std::fputs(USAGE, stdout);
        return 0;
    }
    // Signals are caught before the runner is built, so Ctrl-C at any point of the run asks it to
    // stop.
    Stop_signal::catchSignals();
    Runner runner(options);
    bool ok = false;
    try {
        ok = runner.run(error);
    } catch (const std::bad_alloc&) {
        // Memory running out anywhere in the run is reported as a failure rather than leaving main
        // as an exception.
        error = "out of memory (a smaller --block, fewer or shorter files need less)";
    }
    // What the run wrote to stdout goes out before the warnings reach stderr; warnings print
    // whether or not the run succeeded.
    std::fflush(stdout);
    for (const std::string& warning : runner.warnings) std::fprintf(stderr, "kwrun: warning: %s\n", warning.c_str());
    if (ok) return 0;
    std::fprintf(stderr, "kwrun: %s\n", error.c_str());
    const int signal = Stop_signal::caught();
    // A failed run that a signal stopped exits with 128 plus its number, e.g. 130 for SIGINT,
    // which is 2.
    return signal ? 128 + signal : 1;
}
