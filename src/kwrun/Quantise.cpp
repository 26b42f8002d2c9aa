#include "Quantise.h"
#include <cmath>

int32_t quantise(float x, int bits) {
    const double top = std::ldexp(1.0, bits - 1);
    const double v = std::nearbyint(double(x) * top);  // exact: a float times a power of two
    if (std::isnan(v)) return 0;
    if (v <= -top) return int32_t(-top);
    if (v >= top - 1) return int32_t(top - 1);
    return int32_t(v);
}
