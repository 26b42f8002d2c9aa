/*
 * Reads kirn's command line into KW_Jack_options, leaving the defaults for options not given. A
 * repeated option keeps its last value; the first argument it cannot take stops parsing with a
 * message. --help only sets a flag, and parsing goes on.
 */
#include "jack/KW_Jack_options.h"
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

const char KW_Jack_options::USAGE[] =
    "usage: kirn [--no-gui] [--connect] [--frequency VALUE] [--state on|off] [--name NAME]\n"
    "  --no-gui          no editor window: run until interrupted (Ctrl-C) or the server goes away\n"
    "  --connect         input from the first capture port, outputs to the first two playback ports\n"
    "  --frequency VALUE the knob's value, 20 to 10000 (the cutoff follows its square)\n"
    "  --state on|off    the filter on or off (also 1 or 0)\n"
    "  --name NAME       the JACK client's name (default kirn)\n";

bool KW_Jack_options::parse(int argc, const char* const* argv, std::string& error) {
    for (int k = 1; k < argc; ++k) {
        const std::string a = argv[k];
        const bool valued = a == "--frequency" || a == "--state" || a == "--name";
        // Checked before any branch, so "--name" as the last argument gives "--name needs a
        // value"; the next argument is the value whatever it is, even one starting with "--".
        if (valued && k + 1 >= argc) {
            error = a + " needs a value";
            return false;
        }
        if (a == "--no-gui") {
            gui = false;
        } else if (a == "--connect") {
            connect = true;
        } else if (a == "--help" || a == "-h") {
            help = true;
        } else if (a == "--frequency") {
            const char* text = argv[++k];
            char* end = nullptr;
            errno = 0;
            const float v = std::strtof(text, &end);
            // The whole text must be a finite number: "12abc" leaves end on "a", "1e40" sets errno
            // to ERANGE, "inf" is not finite.
            if (end == text || *end || errno || !std::isfinite(v)) {
                error = std::string("--frequency takes a number, not \"") + text + "\"";
                return false;
            }
            frequency = v;
        } else if (a == "--state") {
            const std::string v = argv[++k];
            if (v == "on" || v == "1") state = true;
            else if (v == "off" || v == "0") state = false;
            else {
                error = "--state takes on or off, not \"" + v + "\"";
                return false;
            }
        } else if (a == "--name") {
            name = argv[++k];
            if (name.empty()) {
                error = "--name takes a name";
                return false;
            }
        } else {
            error = "unknown option \"" + a + "\"";
            return false;
        }
    }
    return true;
}
