#include "nodes/KW_Effect_Koef.h"
#include "nodes/KW_Fpu.h"

const KW_Option KW_Effect_Koef::options[] = {
    KW_Option(&KW_Effect_Koef::create),
    KW_Effect::ROW_IN,
    KW_Effect::ROW_OUT,
    KW_Effect_Arith::ROW_OPER,
    KW_Option("k", KW_member<KW_Effect_Koef, &KW_Effect_Koef::m_k>),
    KW_Option(KW_Effect::options),
};

KW_Object* KW_Effect_Koef::create() { return new KW_Effect_Koef; }

void KW_Effect_Koef::processBlock() {
    const Io b = io();
    const int32_t c = coefficient();
    // Addition wraps here, and a sample or coefficient of 0 counts as negative in a division.
    run<KW_Operation::Add, KW_Operation::Div<true>>(b.in, [c](int32_t) { return c; }, b.out, b.n);
}

// K times the reciprocal of 127, times 2^31, in extended precision (so the same on every build and in
// every host), truncated toward zero. From |K| = 127 on (where the product reaches 2^31) it stops at the
// end of the range.
int32_t KW_Effect_Koef::scale(double K) {
    KW_Fpu fpu(KW_Fpu::EXTENDED);
    const long double v = KW_Fpu::pin(KW_Fpu::pin<long double>(K) * (1.0L / 127.0L) * 2147483648.0L);
    if (v >= 2147483647.0L) return INT32_MAX;
    if (v <= -2147483648.0L) return INT32_MIN;
    return int32_t(v);
}

KW_value KW_Effect_Koef::m_k(KW_Effect_Koef& e, const KW_value& arg) {
    double K;
    // A number that is not one leaves the coefficient as it was.
    if (arg.toDouble(K) && K == K) e.coef.store(scale(K), std::memory_order_relaxed);
    return KW_value::integer(e.coefficient());
}
