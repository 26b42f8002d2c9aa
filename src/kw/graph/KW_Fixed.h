// Float samples (full scale 1.0) to the buffers' fixed point and back, as the plug-in converts its host's
// blocks: input beyond full scale is held there and NaN counts as minus full scale; 2^30 and 2^-30 are
// exact in both types, so the way back is exact.
#pragma once
#include <cstdint>
#include "graph/KW_Buffer.h"

struct KW_Fixed {
    static int32_t fromFloat(float s) {
        constexpr float TO_FIXED = float(KW_Buffer::UNITY);
        if (s > 1.0f)
            s = 1.0f;
        else if (!(s >= -1.0f))
            s = -1.0f;
        return int32_t(s * TO_FIXED);
    }

    static float toFloat(int32_t v) {
        constexpr double TO_FLOAT = 1.0 / KW_Buffer::UNITY;
        return float(v * TO_FLOAT);
    }
};
