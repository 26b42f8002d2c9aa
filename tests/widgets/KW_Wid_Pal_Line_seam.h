// The line's level and boxes, for tests that follow what a meter found and showed.
#pragma once
#include <array>
#include "widgets/KW_Wid_Pal_Line.h"

template <>
struct KW_Seam<KW_Wid_Pal_Line> {
    static float current(const KW_Wid_Pal_Line& l) { return l.current; }
    static bool ready(const KW_Wid_Pal_Line& l) { return l.ready != 0; }
    // x0, y0, x1, y1
    static std::array<int32_t, 4> box(const KW_Wid_Pal_Line& l, int k) {
        const auto& b = l.boxes[k];
        return {b.x0, b.y0, b.x1, b.y1};
    }
};
using Line_seam = KW_Seam<KW_Wid_Pal_Line>;
