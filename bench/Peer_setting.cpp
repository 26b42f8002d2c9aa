/*
 * Matches control settings against port names, ignoring case, and returns the first matching
 * setting's value. Each value used is appended to a comma-separated summary.
 */
#include "Peer_setting.h"
#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

}  // namespace

bool Peer_setting::matches(const std::string& name) const {
    const std::string n = lower(name), p = lower(port);
    // A partial setting with an empty port matches every name, since finding an empty string
    // always succeeds.
    return partial ? n.find(p) != std::string::npos : n == p;
}

float peerValue(const Peer_settings& settings, const std::string& name, float fallback, std::string& applied) {
    for (const Peer_setting& s : settings) {
        if (!s.matches(name)) continue;
        char text[32];
        std::snprintf(text, sizeof text, "=%g", double(s.value));
        // For example, cutoff set to 0.5 after q set to 1 leaves the summary as q=1, cutoff=0.5.
        applied += (applied.empty() ? "" : ", ") + name + text;
        return s.value;
    }
    return fallback;
}
