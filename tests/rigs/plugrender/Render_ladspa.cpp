/*
 * Loads a LADSPA plug-in's first descriptor and drives one instance of it through the Render_ports
 * calls. open drops any earlier instance before making one at the given rate, and close, also run
 * by the destructor, deactivates and cleans it up.
 */
#include "Render_ladspa.h"
#include <dlfcn.h>

const LADSPA_Descriptor* Render_ladspa::load(const char* path) {
    void* object = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    // dlsym is only tried when dlopen gave an object, and entry(0) asks for the descriptor at
    // index 0.
    auto entry = object ? reinterpret_cast<LADSPA_Descriptor_Function>(dlsym(object, "ladspa_descriptor")) : nullptr;
    return entry ? entry(0) : nullptr;
}

// The Frequency range comes from the descriptor's hint at port index KW_Main_Port::FREQUENCY.
Render_ladspa::Render_ladspa(const LADSPA_Descriptor* d)
    : Render_ports(d->PortRangeHints[KW_Main_Port::FREQUENCY].LowerBound,
                   d->PortRangeHints[KW_Main_Port::FREQUENCY].UpperBound),
      descriptor(d) {}

Render_ladspa::~Render_ladspa() {
    close();
}

void Render_ladspa::close() {
    // open and the destructor both call close, so having no instance is normal here.
    if (!handle) return;
    if (descriptor->deactivate) descriptor->deactivate(handle);
    descriptor->cleanup(handle);
    handle = nullptr;
}

bool Render_ladspa::open(double rate) {
    close();
    handle = descriptor->instantiate(descriptor, static_cast<unsigned long>(rate));
    return handle != nullptr;
}

void Render_ladspa::connect(uint32_t port, float* data) {
    descriptor->connect_port(handle, port, data);
}

void Render_ladspa::activate() {
    if (descriptor->activate) descriptor->activate(handle);
}

void Render_ladspa::run(uint32_t frames) {
    descriptor->run(handle, frames);
}
