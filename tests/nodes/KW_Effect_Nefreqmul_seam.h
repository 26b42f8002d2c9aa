// The running average of accepted rises, for tests of which crossings are taken as period starts.
#pragma once
#include "nodes/KW_Effect_Nefreqmul.h"

template <>
struct KW_Seam<KW_Effect_Nefreqmul> {
    static double& slopeAverage(KW_Effect_Nefreqmul& e) { return e.slopeAverage; }
};
using Nefreqmul_seam = KW_Seam<KW_Effect_Nefreqmul>;
