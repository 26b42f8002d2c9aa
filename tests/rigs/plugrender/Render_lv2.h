// An LV2 plug-in found by lilv in one bundle, as the programme's target.
#pragma once
#include <lilv/lilv.h>
#include "Render_ports.h"

class Render_lv2 : public Render_ports {
public:
    // The plug-in `uri` of the bundle folder `bundle`; none when lilv does not find it.
    static const LilvPlugin* load(LilvWorld* world, const char* bundle, const char* uri);
    Render_lv2(LilvWorld* world, const LilvPlugin* plugin);
    ~Render_lv2() override;

protected:
    bool open(double rate) override;
    void connect(uint32_t port, float* data) override;
    void activate() override;
    void run(uint32_t frames) override;

private:
    void close();
    const LilvPlugin* plugin;
    LilvInstance* instance = nullptr;
};
