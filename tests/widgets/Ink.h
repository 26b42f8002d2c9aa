// What a text label's picture shows: the bounds of its non-zero pixels and their count, and whether all of
// them are opaque.
#pragma once
#include <algorithm>
#include "widgets/KW_Wid_Text.h"

struct Ink {
    int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
    int pixels = 0;
    bool allOpaque = true;
};

inline Ink inkOf(const KW_Wid_Text& t) {
    Ink ink;
    for (int y = 0; y < t.picture.height; ++y)
        for (int x = 0; x < t.picture.width; ++x) {
            const KW_Pix_A32 p = t.picture.row(y)[x];
            if (p.word() == 0) continue;
            ++ink.pixels;
            ink.allOpaque = ink.allOpaque && p.a == 255;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    return ink;
}
