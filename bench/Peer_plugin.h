// A mono plug-in loaded for the peer benchmark: one audio input and one audio output of float samples,
// processed a block at a time. The loaders (LADSPA, LV2) derive from it.
#pragma once
#include <cstdint>
#include <string>

class Peer_plugin {
public:
    virtual ~Peer_plugin() = default;
    // One block of at most the block length given when loading.
    virtual void run(const float* in, float* out, uint32_t n) = 0;
    // The controls set otherwise than by their defaults, as "name=value, ...".
    const std::string& applied() const { return settings; }

protected:
    std::string settings;
};
