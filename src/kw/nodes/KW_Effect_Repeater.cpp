#include "nodes/KW_Effect_Repeater.h"

template <uint32_t SIZE>
typename KW_Effect_Repeater<SIZE>::Block KW_Effect_Repeater<SIZE>::buffers() const {
    KW_Buffer* i = ports[IN];
    KW_Buffer* o = ports[OUT];
    if (!i || !o) return {nullptr, nullptr, 0};
    const int32_t li = i->length(), lo = o->length();
    return {i->samples(), o->samples(), li < lo ? li : lo};
}

// Factors below 1 have no meaning (the repeat count k - 1 would wrap): they leave the factor as it is.
template <uint32_t SIZE>
KW_value KW_Effect_Repeater<SIZE>::m_k(KW_Effect_Repeater& e, const KW_value& arg) {
    int32_t v;
    if (arg.given() && arg.toInt(v) && v >= 1) e.k.store(v, std::memory_order_relaxed);
    return KW_value::integer(e.factor());
}

template class KW_Effect_Repeater<16384>;
template class KW_Effect_Repeater<32768>;
