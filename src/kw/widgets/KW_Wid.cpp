/*
 * Base widget behaviour: the no-op input and drawing defaults, the clamped rectangle, and the
 * command options that place, show, enable and attach a widget. Each option handler gets the
 * widget and an argument, changes the field only when the argument applies, and answers the value
 * in force. Attaching and detaching both go through KW_Win::setWindow, which the destructor also
 * calls.
 */
#include "widgets/KW_Wid.h"
#include <algorithm>
#include "windows/KW_Win.h"

const KW_Option KW_Wid::options[] = {
    KW_Option(static_cast<KW_Factory>(nullptr)),
    KW_Option("l", KW_member<KW_Wid, &KW_Wid::m_place<&KW_Wid::left>>),
    KW_Option("t", KW_member<KW_Wid, &KW_Wid::m_place<&KW_Wid::top>>),
    KW_Option("w", KW_member<KW_Wid, &KW_Wid::m_place<&KW_Wid::width>>),
    KW_Option("h", KW_member<KW_Wid, &KW_Wid::m_place<&KW_Wid::height>>),
    KW_Option("win", KW_member<KW_Wid, &KW_Wid::m_win>),
    KW_Option("vis", KW_member<KW_Wid, &KW_Wid::m_flag<&KW_Wid::visible>>),
    KW_Option("enabled", KW_member<KW_Wid, &KW_Wid::m_flag<&KW_Wid::enabled>>),
    KW_Object::ROW_DELETE,
    KW_Option(KW_Object::options),
};

namespace {

int32_t farEdge(int32_t start, int32_t size) {
    // Summed in 64 bits: left 2147483600 with width 100 gives INT32_MAX instead of wrapping
    // negative.
    return int32_t(std::clamp<int64_t>(int64_t(start) + size, INT32_MIN, INT32_MAX));
}

}  // namespace

KW_Wid::~KW_Wid() { KW_Win::setWindow(*this, nullptr); }

void KW_Wid::draw(KW_Pic_Base<KW_Pix_A32>&, int32_t, int32_t, const KW_Rect&) {}
void KW_Wid::prepare() {}

void KW_Wid::redraw() {
    // The widget's picture is brought up to date before the window repaints that rectangle.
    prepare();
    if (window) window->paintRect(rect());
}

void KW_Wid::press(int32_t, int32_t) {}
void KW_Wid::drag(int32_t, int32_t) {}
// By default any point of the rectangle counts as a hit.
bool KW_Wid::hit(int32_t, int32_t) { return true; }
void KW_Wid::release() {}
bool KW_Wid::hoverable() const { return false; }

KW_Rect KW_Wid::rect() const { return {left, top, farEdge(left, width), farEdge(top, height)}; }

// -l, -t, -w, -h: converted integers that change only the field.
template <int32_t KW_Wid::*Field>
KW_value KW_Wid::m_place(KW_Wid& w, const KW_value& a) {
    // The field is answered after the conversion, changed or not.
    a.toInt(w.*Field);
    return KW_value::integer(w.*Field);
}

// -vis, -enabled: the raw 32 bits of any value, then a repaint.
template <int32_t KW_Wid::*Field>
KW_value KW_Wid::m_flag(KW_Wid& w, const KW_value& a) {
    if (a.given()) {
        // Only given values write, and each write repaints even when the value is the same.
        w.*Field = a.i;
        w.redraw();
    }
    return KW_value::integer(w.*Field);
}

// -win: a window attaches, 0 detaches; anything else is no window and changes nothing.
KW_value KW_Wid::m_win(KW_Wid& w, const KW_value& a) {
    if (a.given()) {
        // from yields a window only for a window object; an integer or object 0 detaches instead.
        if (KW_Win* win = KW_Object::from<KW_Win>(a)) KW_Win::setWindow(w, win);
        else if ((a.kind == KW_value::INTEGER || a.kind == KW_value::OBJECT) && a.value == 0)
            KW_Win::setWindow(w, nullptr);
    }
    return KW_value::object(w.window);
}
