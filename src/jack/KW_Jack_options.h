// The command line of kirn, the filter as a JACK program:
//   kirn [--no-gui] [--connect] [--frequency VALUE] [--state on|off] [--name NAME]
// --frequency is the knob's value (20 to 10000, as the editor's knob and the plug-ins' Frequency), not a
// cutoff; --state on or off (1 or 0); --name the JACK client's name (several instances run side by side).
#pragma once
#include <optional>
#include <string>

struct KW_Jack_options {
    bool gui = true;
    bool connect = false;
    bool help = false;
    std::optional<float> frequency;
    std::optional<bool> state;
    std::string name = "kirn";

    // Reads the arguments; false with the reason in `error` for one it cannot take.
    bool parse(int argc, const char* const* argv, std::string& error);

    static const char USAGE[];
};
