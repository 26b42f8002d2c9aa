/*
 * Push button whose state goes through setState, which repaints with frame = state and calls the
 * callback. Unbound, a press toggles it directly. Bound to a variable, a press only reports the
 * wanted state, sized to the variable's length, and the change comes back through -val.
 */
#include "widgets/KW_Wid_Butt.h"
#include <cmath>

const KW_Option KW_Wid_Butt::options[] = {
    KW_Option(&KW_Wid_Butt::create),
    ROW_RES,
    ROW_COM,
    ROW_VAR,
    KW_Option("val", KW_member<KW_Wid_Butt, &KW_Wid_Butt::m_val>),
    ROW_DAT,
    KW_Option(KW_Wid::options),
};

KW_Object* KW_Wid_Butt::create() { return new KW_Wid_Butt; }

void KW_Wid_Butt::draw(KW_Pic_Base<KW_Pix_A32>& target, int32_t x, int32_t y, const KW_Rect& part) {
    strip.drawFrame(state, target, x, y, part);
}

void KW_Wid_Butt::redraw() {
    frame = state;
    KW_Wid::redraw();
}

void KW_Wid_Butt::press(int32_t, int32_t) {
    if (!mapped()) return;
    // Any non-zero state counts as on, so a press turns it off.
    const uint8_t wanted = state ? 0 : 1;
    if (!variable) {
        setState(wanted);
        return;
    }
    KW_value v = KW_value::integer(wanted);
    v.length = variable->length;
    report(v);
}

uint8_t KW_Wid_Butt::setState(uint8_t s) {
    // Setting the same state neither repaints nor calls the callback.
    if (s == state) return state;
    state = s;
    redraw();
    if (callback) callback(userData);
    return state;
}

// -val: any non-zero number switches on (NaN counts as 0); answers the state as 0.0 or 1.0.
KW_value KW_Wid_Butt::m_val(KW_Wid_Butt& b, const KW_value& a) {
    float v;
    // For example, -val 0.4 switches on and answers 1.0.
    if (a.toFloat(v)) b.setState(!std::isnan(v) && v != 0);
    return KW_value::real(b.state);
}
