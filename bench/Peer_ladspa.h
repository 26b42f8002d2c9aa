// Loads a LADSPA plug-in from its library (dlopen) by label, instantiates it at a clock, sets its
// controls (the settings, else each control's default hint) and runs it on float blocks.
#pragma once
#include <memory>
#include <string>
#include <vector>
#include <ladspa.h>
#include "Peer_plugin.h"
#include "Peer_setting.h"

class Peer_ladspa : public Peer_plugin {
public:
    // An empty label takes the library's first plug-in. None on failure, with the reason in `error`.
    static std::unique_ptr<Peer_plugin> load(const std::string& path, const std::string& label, unsigned long rate,
                                             uint32_t block, const Peer_settings& settings, std::string& error);
    ~Peer_ladspa() override;
    void run(const float* in, float* out, uint32_t n) override;

private:
    Peer_ladspa() = default;

    void* library = nullptr;
    const LADSPA_Descriptor* descriptor = nullptr;
    LADSPA_Handle handle = nullptr;
    bool active = false;
    unsigned long output = 0;
    std::vector<LADSPA_Data> controls;  // one per port, for the control ports
    std::vector<LADSPA_Data> spare;     // further audio ports, a block each
};
