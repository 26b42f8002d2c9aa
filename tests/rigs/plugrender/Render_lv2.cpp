/*
 * Finds an LV2 plug-in with lilv and drives one instance of it through the Render_ports calls.
 * load reads one bundle into the world and looks the plug-in up by URI. The constructor reads the
 * frequency port's range from the plug-in's description. As with the LADSPA target, open frees any
 * earlier instance first, and close deactivates before freeing.
 */
#include "Render_lv2.h"
#include <string>

namespace {

// The "Frequency" port's minimum (end 0) or maximum (end 1) from the plug-in's description.
float frequencyEnd(LilvWorld* world, const LilvPlugin* plugin, int end) {
    // The port is looked up by its symbol, and the temporary string node is freed as soon as the
    // lookup is done.
    LilvNode* symbol = lilv_new_string(world, "frequency");
    const LilvPort* port = lilv_plugin_get_port_by_symbol(plugin, symbol);
    lilv_node_free(symbol);
    LilvNode *low = nullptr, *high = nullptr;
    // The default is not asked for (null), and the minimum and maximum nodes lilv returns are
    // freed once the chosen one has been read.
    if (port) lilv_port_get_range(plugin, port, nullptr, &low, &high);
    const float value = lilv_node_as_float(end ? high : low);
    lilv_node_free(low);
    lilv_node_free(high);
    return value;
}

}  // namespace

const LilvPlugin* Render_lv2::load(LilvWorld* world, const char* bundle, const char* uri) {
    // A bundle is a folder, and its file URI is built from the path with a trailing slash.
    const std::string folder = std::string(bundle) + "/";
    LilvNode* bundleUri = lilv_new_file_uri(world, nullptr, folder.c_str());
    lilv_world_load_bundle(world, bundleUri);
    lilv_node_free(bundleUri);
    LilvNode* pluginUri = lilv_new_uri(world, uri);
    // This is null when no plug-in with that URI was loaded, and load returns it unchanged.
    const LilvPlugin* plugin = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(world), pluginUri);
    lilv_node_free(pluginUri);
    return plugin;
}

Render_lv2::Render_lv2(LilvWorld* world, const LilvPlugin* p)
    : Render_ports(frequencyEnd(world, p, 0), frequencyEnd(world, p, 1)), plugin(p) {}

Render_lv2::~Render_lv2() {
    close();
}

void Render_lv2::close() {
    if (!instance) return;
    lilv_instance_deactivate(instance);
    lilv_instance_free(instance);
    instance = nullptr;
}

bool Render_lv2::open(double rate) {
    close();
    instance = lilv_plugin_instantiate(plugin, rate, nullptr);
    return instance != nullptr;
}

void Render_lv2::connect(uint32_t port, float* data) {
    lilv_instance_connect_port(instance, port, data);
}

void Render_lv2::activate() {
    lilv_instance_activate(instance);
}

void Render_lv2::run(uint32_t frames) {
    lilv_instance_run(instance, frames);
}
