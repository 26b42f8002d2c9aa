// A control value a benchmark entry sets on a plug-in it loads: by the port's exact name (LADSPA) or
// symbol (LV2), ignoring case, or by a part of it where the entry does not know the plug-in's names.
#pragma once
#include <string>
#include <vector>

struct Peer_setting {
    std::string port;
    float value;
    bool partial = false;  // true: any port whose name contains `port`

    bool matches(const std::string& name) const;
};

using Peer_settings = std::vector<Peer_setting>;

// The value the settings give a port, or `fallback` when none matches. The settings that matched are
// added to `applied` as "name=value" for the summary, so that a plug-in set otherwise than meant shows.
float peerValue(const Peer_settings& settings, const std::string& name, float fallback, std::string& applied);
