// The knob's drag anchor, for tests that follow a drag.
#pragma once
#include "widgets/KW_Wid_Knob.h"

template <>
struct KW_Seam<KW_Wid_Knob> {
    static int32_t dragX(const KW_Wid_Knob& k) { return k.dragX; }
    static int32_t dragY(const KW_Wid_Knob& k) { return k.dragY; }
};
using Knob_seam = KW_Seam<KW_Wid_Knob>;
