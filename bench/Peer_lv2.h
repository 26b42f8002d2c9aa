// Loads an LV2 plug-in by URI through lilv (the installed bundles, and one more bundle folder when
// given), instantiates it at a clock with the URID map feature, sets its controls (the settings, else
// each control's default) and runs it on float blocks. Atom ports get an empty sequence in and room
// for one out, renewed every block as a host does.
#pragma once
#include <memory>
#include <string>
#include <vector>
#include <lilv/lilv.h>
#include <lv2/urid/urid.h>
#include "Peer_plugin.h"
#include "Peer_setting.h"

class Peer_lv2 : public Peer_plugin {
public:
    // None on failure, with the reason in `error`.
    static std::unique_ptr<Peer_plugin> load(const std::string& uri, const std::string& bundle, double rate,
                                             uint32_t block, const Peer_settings& settings, std::string& error);
    ~Peer_lv2() override;
    void run(const float* in, float* out, uint32_t n) override;

private:
    Peer_lv2() = default;
    static LV2_URID map(LV2_URID_Map_Handle self, const char* uri);

    LilvWorld* world = nullptr;
    LilvInstance* instance = nullptr;
    bool active = false;
    uint32_t output = 0;
    uint32_t chunk = 0;  // the URID of an atom chunk
    std::vector<std::string> uris;  // URID n is uris[n - 1]
    LV2_URID_Map mapper{this, &Peer_lv2::map};
    std::vector<float> controls;  // one per port, for the control ports
    std::vector<float> spare;     // further audio ports, a block each
    std::vector<std::vector<uint64_t>> atomsIn, atomsOut;
};
