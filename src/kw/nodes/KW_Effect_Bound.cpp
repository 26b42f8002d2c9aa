/*
 * Option "l": an integer argument sets the bound; either way it answers the current bound.
 */
#include "nodes/KW_Effect_Bound.h"

KW_value KW_Effect_Bound::m_l(KW_Effect_Bound& e, const KW_value& arg) {
    int32_t v;
    if (arg.toInt(v)) e.limit.store(v, std::memory_order_relaxed);
    return KW_value::integer(e.bound());
}
