#include "nodes/KW_Effect_Onepole.h"
#include "nodes/KW_Onepole_coefficient.h"

// g / 2^32 = a. A frequency or clock that is not positive keeps g.
void KW_Effect_Onepole::retune() {
    const int32_t f = freq, fs = clock();
    if (f <= 0 || fs <= 0) return;
    const long double v = KW_onepole_coefficient<32>(f, fs);
    g.store(uint32_t(uint64_t(v)), std::memory_order_relaxed);  // 0 <= v < 2^32: a < 1
}

bool KW_Effect_Onepole::setFrequency(int32_t hz) {
    freq = hz;
    retune();
    return freq > 0;
}

// The answer says whether the frequency given was used.
KW_value KW_Effect_Onepole::m_f(KW_Effect_Onepole& e, const KW_value& arg) {
    int32_t hz;
    if (arg.given() && (!arg.toInt(hz) || !e.setFrequency(hz))) return KW_value::ignored();
    return KW_value::integer(e.freq);
}
