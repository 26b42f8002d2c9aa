/*
 * Option handlers for a label: each stores a given argument and returns the current value, so a
 * call without one only reads; font, size and bold call makeFont only when the value changes.
 */
#include "widgets/KW_Wid_Text_Base.h"

// Nothing to make in the base label; a platform label overrides this.
void KW_Wid_Text_Base::makeFont() {}

KW_value KW_Wid_Text_Base::m_text(KW_Wid_Text_Base& l, const KW_value& a) {
    if (a.toText()) l.text.set(a.toText());
    return KW_value::text(l.text.get());
}

KW_value KW_Wid_Text_Base::m_color(KW_Wid_Text_Base& l, const KW_value& a) {
    // Stored as the integer's raw 32-bit pattern, so a negative value keeps its bytes.
    if (a.given()) l.colour = uint32_t(a.i);
    return KW_value::integer(int32_t(l.colour));
}

// font, size and bold make the font again only when they change.
KW_value KW_Wid_Text_Base::m_font(KW_Wid_Text_Base& l, const KW_value& a) {
    if (a.toText() && !l.font.same(a.toText())) {
        l.font.set(a.toText());
        l.makeFont();
    }
    return KW_value::text(l.font.get());
}

KW_value KW_Wid_Text_Base::m_size(KW_Wid_Text_Base& l, const KW_value& a) {
    if (a.given() && a.i != l.size) {
        l.size = a.i;
        l.makeFont();
    }
    return KW_value::integer(l.size);
}

KW_value KW_Wid_Text_Base::m_horz(KW_Wid_Text_Base& l, const KW_value& a) {
    if (a.given()) l.horz = a.i;
    return KW_value::integer(l.horz);
}

KW_value KW_Wid_Text_Base::m_bold(KW_Wid_Text_Base& l, const KW_value& a) {
    int32_t b;
    // Any nonzero b is stored as 1; b = 2 against a stored 1 still counts as a change and calls
    // makeFont.
    if (a.toInt(b) && b != l.bold) {
        l.bold = b != 0;
        l.makeFont();
    }
    return KW_value::integer(l.bold);
}
