// Turning a computed double into a 32-bit integer the way the nodes' arithmetic means it: truncated toward
// zero, stopped at the ends of the range instead of wrapping (which a plain conversion leaves undefined),
// and 0 for a value that is not a number.
#pragma once
#include <cstdint>

inline int32_t KW_truncate(double v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return int32_t(v);
}

// The same into 0 .. 2^32 - 1.
inline uint32_t KW_truncate_unsigned(double v) {
    if (!(v > 0.0)) return 0;
    if (v >= 4294967295.0) return UINT32_MAX;
    return uint32_t(v);
}
