/*
 * Finds a LADSPA plug-in by label in a shared library, instantiates it at a sample rate and wires
 * every port before any run. Control inputs take a matching setting or their hint's default, and
 * audio inputs become the channels. The first audio output is the output, and later audio outputs
 * each write into their own block of spare. Each failure returns null with the reason in error,
 * and the partly built object's destructor releases whatever was acquired.
 */
#include "Peer_ladspa.h"
#include <dlfcn.h>
#include <cmath>

namespace {

// The value a control's default hint asks for (the low and high points a quarter of the way from one
// bound, on a logarithmic scale where the hint says so), or 0 without a hint.
LADSPA_Data defaultOf(const LADSPA_PortRangeHint& h, unsigned long rate) {
    const LADSPA_PortRangeHintDescriptor d = h.HintDescriptor;
    // Sample-rate hints give bounds as fractions of the clock, so at 44100 Hz a bound of 0.5 means
    // 22050.
    const float scale = LADSPA_IS_HINT_SAMPLE_RATE(d) ? float(rate) : 1.0f;
    const float lo = h.LowerBound * scale, hi = h.UpperBound * scale;
    auto between = [&](float t) {
        // A log scale needs both bounds positive, otherwise this falls back to linear; for example
        // lo 20, hi 20000 and t 0.5 give exp of the mean of the logs, about 632.
        if (LADSPA_IS_HINT_LOGARITHMIC(d) && lo > 0 && hi > 0)
            return std::exp(std::log(lo) * (1 - t) + std::log(hi) * t);
        return lo * (1 - t) + hi * t;
    };
    switch (d & LADSPA_HINT_DEFAULT_MASK) {
    case LADSPA_HINT_DEFAULT_MINIMUM: return lo;
    case LADSPA_HINT_DEFAULT_LOW: return between(0.25f);
    case LADSPA_HINT_DEFAULT_MIDDLE: return between(0.5f);
    case LADSPA_HINT_DEFAULT_HIGH: return between(0.75f);
    case LADSPA_HINT_DEFAULT_MAXIMUM: return hi;
    case LADSPA_HINT_DEFAULT_1: return 1.0f;
    case LADSPA_HINT_DEFAULT_100: return 100.0f;
    case LADSPA_HINT_DEFAULT_440: return 440.0f;
    default: return 0.0f;
    }
}

}  // namespace

std::unique_ptr<Peer_plugin> Peer_ladspa::load(const std::string& path, const std::string& label, unsigned long rate,
                                               uint32_t block, const Peer_settings& settings, std::string& error) {
    std::unique_ptr<Peer_ladspa> p(new Peer_ladspa);
    p->library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!p->library) {
        error = dlerror();
        return nullptr;
    }
    auto find = reinterpret_cast<LADSPA_Descriptor_Function>(dlsym(p->library, "ladspa_descriptor"));
    // Descriptors are asked for by index from 0 until one is null. Without a ladspa_descriptor
    // symbol, find is null, the loop is skipped and the label error follows.
    for (unsigned long i = 0; find && !p->descriptor; ++i) {
        const LADSPA_Descriptor* d = find(i);
        if (!d) break;
        if (label.empty() || label == d->Label) p->descriptor = d;
    }
    if (!p->descriptor) {
        error = "no LADSPA plug-in labelled \"" + label + "\" in " + path;
        return nullptr;
    }
    const LADSPA_Descriptor& d = *p->descriptor;
    p->handle = d.instantiate(&d, rate);
    if (!p->handle) {
        error = "the plug-in refused to be instantiated";
        return nullptr;
    }
    // One slot per port, so a port index addresses its own slot; the vector is never resized
    // later, which keeps the pointers given to connect_port valid.
    p->controls.assign(d.PortCount, 0.0f);
    bool haveOut = false;
    unsigned long spares = 0;
    for (unsigned long i = 0; i < d.PortCount; ++i) {
        const LADSPA_PortDescriptor pd = d.PortDescriptors[i];
        if (LADSPA_IS_PORT_CONTROL(pd)) {
            if (LADSPA_IS_PORT_INPUT(pd))
                p->controls[i] = peerValue(settings, d.PortNames[i], defaultOf(d.PortRangeHints[i], rate), p->settings);
            // Output control ports are connected too, giving the plug-in somewhere to write.
            d.connect_port(p->handle, i, &p->controls[i]);
        } else if (LADSPA_IS_PORT_INPUT(pd)) {
            p->inputs.push_back(uint32_t(i));
        } else if (LADSPA_IS_PORT_OUTPUT(pd) && !haveOut) {
            haveOut = true;
            p->output = i;
        } else {
            ++spares;
        }
    }
    if (p->inputs.empty() || !haveOut) {
        error = "the plug-in has no audio input or no audio output";
        return nullptr;
    }
    // Sized only once the count is known, because connect_port keeps these addresses and a later
    // reallocation would move them.
    p->spare.assign(spares * block, 0.0f);
    // The s-th further audio output is connected at offset s times block; with block 512 the third
    // one writes from index 1024.
    for (unsigned long i = 0, s = 0; i < d.PortCount; ++i)
        if (LADSPA_IS_PORT_OUTPUT(d.PortDescriptors[i]) && LADSPA_IS_PORT_AUDIO(d.PortDescriptors[i]) && i != p->output)
            d.connect_port(p->handle, i, &p->spare[block * s++]);
    if (d.activate) d.activate(p->handle);
    // Records that activate ran, so the destructor calls deactivate only then.
    p->active = true;
    return p;
}

Peer_ladspa::~Peer_ladspa() {
    if (handle) {
        // deactivate may be null in LADSPA, hence the check; cleanup is always called once
        // instantiate succeeded.
        if (active && descriptor->deactivate) descriptor->deactivate(handle);
        descriptor->cleanup(handle);
    }
    if (library) dlclose(library);
}

void Peer_ladspa::run(const float* in, float* out, uint32_t n) {
    // Every audio input is pointed at the same buffer again each block, since the caller's
    // pointers may differ between calls.
    for (uint32_t i : inputs) descriptor->connect_port(handle, i, const_cast<LADSPA_Data*>(in));
    descriptor->connect_port(handle, output, out);
    descriptor->run(handle, n);
}
