// A LADSPA plug-in's first descriptor, loaded with dlopen, as the programme's target.
#pragma once
#include <ladspa.h>
#include "Render_ports.h"

class Render_ladspa : public Render_ports {
public:
    // None when the object or its descriptor cannot be loaded.
    static const LADSPA_Descriptor* load(const char* path);
    explicit Render_ladspa(const LADSPA_Descriptor* d);
    ~Render_ladspa() override;

protected:
    bool open(double rate) override;
    void connect(uint32_t port, float* data) override;
    void activate() override;
    void run(uint32_t frames) override;

private:
    void close();
    const LADSPA_Descriptor* descriptor;
    LADSPA_Handle handle = nullptr;
};
