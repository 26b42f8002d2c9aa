/*
 * Loads an LV2 plug-in through lilv, offering only the URID map feature and refusing plug-ins that
 * require anything else. One pass over the ports sorts them. Controls read from the controls
 * vector, audio inputs become channels, the first audio output is the output, further audio ports
 * share spare, and atom ports get their own buffers. Atom inputs are set to an empty sequence
 * once, while atom outputs get their capacity rewritten before every run. The destructor releases
 * activation, instance and world in that order.
 */
#include "Peer_lv2.h"
#include <algorithm>
#include <cmath>
#include <lv2/atom/atom.h>

namespace {

// 1024 words of 8 bytes are 8192 bytes, and uint64_t storage keeps each atom 8-byte aligned.
constexpr size_t ATOM_WORDS = 1024;  // room of an atom port's buffer, in 8-byte words

// A lilv node freed when it goes out of scope.
struct Node {
    LilvNode* node;
    ~Node() { lilv_node_free(node); }
};

void emptySequence(std::vector<uint64_t>& b, uint32_t type) {
    auto* s = reinterpret_cast<LV2_Atom_Sequence*>(b.data());
    // The size covers only the body header, so a plug-in reading the sequence finds no events;
    // unit 0 leaves the time unit at its default.
    s->atom.size = sizeof(LV2_Atom_Sequence_Body);
    s->atom.type = type;
    s->body.unit = 0;
    s->body.pad = 0;
}

void room(std::vector<uint64_t>& b, uint32_t chunk) {
    auto* a = reinterpret_cast<LV2_Atom*>(b.data());
    // Tells the plug-in how much it may write: the whole buffer less the atom header, so 8192
    // minus 8 gives 8184 bytes.
    a->size = uint32_t(b.size() * sizeof(uint64_t) - sizeof(LV2_Atom));
    a->type = chunk;
}

}  // namespace

// URIDs are 1-based positions in uris, leaving 0 unused. The linear search hands a repeated URI
// its earlier id, so the first URI mapped gets 1 every time.
LV2_URID Peer_lv2::map(LV2_URID_Map_Handle self, const char* uri) {
    std::vector<std::string>& u = static_cast<Peer_lv2*>(self)->uris;
    const auto i = std::find(u.begin(), u.end(), uri);
    if (i != u.end()) return LV2_URID(i - u.begin() + 1);
    u.emplace_back(uri);
    return LV2_URID(u.size());
}

std::unique_ptr<Peer_plugin> Peer_lv2::load(const std::string& uri, const std::string& bundle, double rate,
                                            uint32_t block, const Peer_settings& settings, std::string& error) {
    std::unique_ptr<Peer_lv2> p(new Peer_lv2);
    LilvWorld* w = p->world = lilv_world_new();
    lilv_world_load_all(w);
    if (!bundle.empty()) {
        // lilv takes a bundle as a directory URI, which must end in a slash.
        const std::string dir = bundle.back() == '/' ? bundle : bundle + "/";
        Node b{lilv_new_file_uri(w, nullptr, dir.c_str())};
        lilv_world_load_bundle(w, b.node);
    }
    Node id{lilv_new_uri(w, uri.c_str())};
    const LilvPlugin* plugin = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(w), id.node);
    if (!plugin) {
        error = "no LV2 plug-in " + uri + (bundle.empty() ? "" : " (also looked in " + bundle + ")");
        return nullptr;
    }
    LilvNodes* required = lilv_plugin_get_required_features(plugin);
    LILV_FOREACH (nodes, i, required) {
        const std::string f = lilv_node_as_uri(lilv_nodes_get(required, i));
        // Each unsupported requirement overwrites error, so the last one is reported, and the list
        // is still freed before returning.
        if (f != LV2_URID__map) error = "the plug-in requires " + f + ", which this host lacks";
    }
    lilv_nodes_free(required);
    if (!error.empty()) return nullptr;

    Node audio{lilv_new_uri(w, LILV_URI_AUDIO_PORT)}, control{lilv_new_uri(w, LILV_URI_CONTROL_PORT)},
        atom{lilv_new_uri(w, LV2_ATOM__AtomPort)}, in{lilv_new_uri(w, LILV_URI_INPUT_PORT)},
        optional{lilv_new_uri(w, LV2_CORE__connectionOptional)};
    const uint32_t ports = lilv_plugin_get_num_ports(plugin);
    std::vector<float> defaults(ports, 0.0f);
    // Only defaults are fetched, and a control without one comes back NaN, which is replaced by 0
    // below.
    lilv_plugin_get_port_ranges_float(plugin, nullptr, nullptr, defaults.data());
    // The map's handle is this heap object, so the callback fills this instance's uris during and
    // after instantiation.
    const LV2_Feature mapFeature{LV2_URID__map, &p->mapper};
    const LV2_Feature* features[] = {&mapFeature, nullptr};
    p->instance = lilv_plugin_instantiate(plugin, rate, features);
    if (!p->instance) {
        error = "the plug-in refused to be instantiated";
        return nullptr;
    }
    // Mapped through the same table after instantiation, so these ids agree with any the plug-in
    // already mapped for the same URIs.
    const uint32_t sequence = map(p.get(), LV2_ATOM__Sequence), chunk = map(p.get(), LV2_ATOM__Chunk);
    p->controls.assign(ports, 0.0f);
    std::vector<uint32_t> spares;
    bool haveOut = false;
    for (uint32_t i = 0; i < ports; ++i) {
        const LilvPort* port = lilv_plugin_get_port_by_index(plugin, i);
        const bool input = lilv_port_is_a(plugin, port, in.node);
        if (lilv_port_is_a(plugin, port, control.node)) {
            const float d = std::isnan(defaults[i]) ? 0.0f : defaults[i];
            if (input)
                p->controls[i] = peerValue(settings, lilv_node_as_string(lilv_port_get_symbol(plugin, port)), d, p->settings);
            lilv_instance_connect_port(p->instance, i, &p->controls[i]);
        } else if (lilv_port_is_a(plugin, port, audio.node) && input) {
            p->inputs.push_back(i);
        } else if (lilv_port_is_a(plugin, port, audio.node) && !input && !haveOut) {
            haveOut = true;
            p->output = i;
        } else if (lilv_port_is_a(plugin, port, atom.node)) {
            // Growing the outer vector moves the inner ones, and a moved vector keeps its storage,
            // so buffers already connected stay where they are.
            auto& list = input ? p->atomsIn : p->atomsOut;
            list.emplace_back(ATOM_WORDS);
            if (input) emptySequence(list.back(), sequence);
            lilv_instance_connect_port(p->instance, i, list.back().data());
        } else if (lilv_port_is_a(plugin, port, audio.node)) {
            spares.push_back(i);
        } else if (!lilv_port_has_property(plugin, port, optional.node)) {
            error = "the plug-in has a port of a kind this host does not connect";
            return nullptr;
        }
    }
    if (p->inputs.empty() || !haveOut) {
        error = "the plug-in has no audio input or no audio output";
        return nullptr;
    }
    // Sized once all spare ports are known, so the slices handed to the instance are never
    // reallocated; slice s starts at s times block.
    p->spare.assign(spares.size() * block, 0.0f);
    for (size_t s = 0; s < spares.size(); ++s) lilv_instance_connect_port(p->instance, spares[s], &p->spare[block * s]);
    p->chunk = chunk;
    lilv_instance_activate(p->instance);
    p->active = true;
    return p;
}

Peer_lv2::~Peer_lv2() {
    if (active) lilv_instance_deactivate(instance);
    if (instance) lilv_instance_free(instance);
    lilv_world_free(world);
}

void Peer_lv2::run(const float* in, float* out, uint32_t n) {
    // A run may shrink each output atom's size to what it wrote, so every block resets it to the
    // full capacity first.
    for (auto& b : atomsOut) room(b, chunk);
    // Inputs and output are connected again each block, as the caller's pointers may change.
    for (uint32_t i : inputs) lilv_instance_connect_port(instance, i, const_cast<float*>(in));
    lilv_instance_connect_port(instance, output, out);
    lilv_instance_run(instance, n);
}
