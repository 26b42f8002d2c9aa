#include "widgets/KW_Wid_Vid.h"

namespace {

// Options that keep an address take it from an integer or an object value; texts and floats are no address.
bool address(const KW_value& a, void*& out) {
    if (a.kind != KW_value::INTEGER && a.kind != KW_value::OBJECT) return false;
    out = a.p;
    return true;
}

}  // namespace

bool KW_Wid_Vid::hit(int32_t x, int32_t y) { return strip.pixelAt(frame, x, y).a >= 128; }

void KW_Wid_Vid::report(const KW_value& wanted) {
    variable->value = wanted.value;
    variable->kind = wanted.kind;
    variable->length = wanted.length;
    variable->changed(userData);
}

// -res: maps the named KWVF strip; the frame stays and nothing is repainted. A name that maps nothing
// (missing or malformed, and reported) leaves the widget as it was.
KW_value KW_Wid_Vid::m_res(KW_Wid_Vid& w, const KW_value& a) {
    if (a.toText() && w.strip.mapResource(a.toText())) w.resourceName.set(a.toText());
    return KW_value::text(w.resourceName.get());
}

KW_value KW_Wid_Vid::m_com(KW_Wid_Vid& w, const KW_value& a) {
    void* p;
    if (address(a, p)) w.callback = reinterpret_cast<KW_Wid_Vid::Callback>(p);
    return KW_value::object(reinterpret_cast<void*>(w.callback));
}

KW_value KW_Wid_Vid::m_dat(KW_Wid_Vid& w, const KW_value& a) {
    address(a, w.userData);
    return KW_value::object(w.userData);
}

KW_value KW_Wid_Vid::m_var(KW_Wid_Vid& w, const KW_value& a) {
    void* p;
    if (address(a, p)) w.variable = static_cast<KW_value*>(p);
    return KW_value::object(w.variable);
}
