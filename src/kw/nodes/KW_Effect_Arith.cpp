/*
 * Implements the oper option: a known name sets the operation, and an unknown given name is
 * ignored.
 */
#include "nodes/KW_Effect_Arith.h"

KW_value KW_Effect_Arith::m_oper(KW_Effect_Arith& e, const KW_value& arg) {
    const int32_t found = KW_Operation::find(arg.toText());
    if (found >= 0) e.op.store(found, std::memory_order_relaxed);
    else if (arg.given()) return KW_value::ignored();  // none of the four names
    return KW_value::text(KW_Operation::names[e.operation()]);
}
