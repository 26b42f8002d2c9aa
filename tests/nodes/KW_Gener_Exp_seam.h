// The envelope's sample counter, to reach its wrap-around without 2^31 samples.
#pragma once
#include "nodes/KW_Gener_Exp.h"

template <>
struct KW_Seam<KW_Gener_Exp> {
    static uint32_t count(const KW_Gener_Exp& e) { return e.count; }
    static void setCount(KW_Gener_Exp& e, uint32_t c) { e.count = c; }
};
using Exp_seam = KW_Seam<KW_Gener_Exp>;
