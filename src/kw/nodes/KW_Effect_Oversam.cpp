#include "nodes/KW_Effect_Oversam.h"

const KW_Option KW_Effect_Oversam::options[] = {
    KW_Option(&KW_Effect_Oversam::create),
    KW_Effect::ROW_IN,
    KW_Effect::ROW_OUT,
    KW_Option("k", KW_member<KW_Effect_Oversam, &KW_Effect_Oversam::m_k>),
    KW_Option(KW_Effect::options),
};

KW_Object* KW_Effect_Oversam::create() { return new KW_Effect_Oversam; }

// The output gets as many samples as its own length, and no more than eight per input sample of this
// block. An output that follows the block length has none of its own and gets nothing; nor does an
// output that is the input, which the interpolation would overwrite before reading it.
void KW_Effect_Oversam::processBlock() {
    int32_t* out = access(ports[OUT]);
    const int32_t* in = access(ports[IN]);
    if (!in || !out || ports[IN] == ports[OUT] || ports[OUT]->followsBlock()) return;
    const int64_t most = int64_t(FACTOR) * ports[IN]->length();
    const int32_t n = ports[OUT]->length() < most ? ports[OUT]->length() : int32_t(most);
    uint32_t q0 = p0, q1 = p1, q2 = p2, s0 = m0, s1 = m1;
    for (int32_t i = 0, j = 0; i < n; ++j) {
        s0 = s1;
        q0 = q1;
        q1 = q2;
        q2 = uint32_t(in[j] / 8);
        s1 = uint32_t(int32_t(q2 - q0) / 2 / 8);
        const int32_t end = n - i < FACTOR ? n : i + FACTOR;
        // (8 - a)(a m0 + p0) + a (p1 - (8 - a) m1), wrapping.
        for (uint32_t a = 0; i < end; ++a, ++i) out[i] = int32_t((8 - a) * (a * s0 + q0) + a * (q1 - (8 - a) * s1));
    }
    p0 = q0;
    p1 = q1;
    p2 = q2;
    m0 = s0;
    m1 = s1;
}

KW_value KW_Effect_Oversam::m_k(KW_Effect_Oversam& e, const KW_value& arg) {
    if (arg.given()) arg.toInt(e.factor);
    return KW_value::integer(e.factor);
}
