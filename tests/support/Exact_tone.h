// A 0.8 tone (1 kHz at 44.1 kHz) at 24-bit resolution: every sample survives the plug-ins' conversions to
// fixed point and back exactly, so a bypass can be asked to give its input bit for bit.
#pragma once
#include <cmath>
#include <cstddef>
#include <vector>

inline std::vector<float> exactTone(size_t frames) {
    std::vector<float> x(frames);
    for (size_t i = 0; i < frames; i++)
        x[i] = float(std::round(0.8 * std::sin(double(i) * 0.14247585730565954) * 8388608.0) / 8388608.0);
    return x;
}
