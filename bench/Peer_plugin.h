// A plug-in loaded for the peer benchmark: every audio input takes the one input (each is a channel the
// plug-in filters), the first audio output gives the output, float samples a block at a time. The
// loaders (LADSPA, LV2) derive from it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class Peer_plugin {
public:
    virtual ~Peer_plugin() = default;
    // One block of at most the block length given when loading.
    virtual void run(const float* in, float* out, uint32_t n) = 0;
    // The controls set otherwise than by their defaults, as "name=value, ...".
    const std::string& applied() const { return settings; }
    // The audio inputs: the channels each block filters.
    uint32_t channels() const { return uint32_t(inputs.size()); }

protected:
    std::string settings;
    std::vector<uint32_t> inputs;  // the audio input ports
};
