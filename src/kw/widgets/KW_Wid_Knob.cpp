/*
 * Knob behaviour: drags move the shown frame, value and setValue convert between frame and value
 * in long double, and option handlers set the value and the range ends. A drag is anchored at
 * press and each move computes the frame from that anchor. Unbound, the knob redraws and calls the
 * callback itself; bound, it reports the value and waits for -val.
 */
#include "widgets/KW_Wid_Knob.h"
#include <algorithm>
#include <cmath>
#include "windows/KW_Win.h"

const KW_Option KW_Wid_Knob::options[] = {
    KW_Option(&KW_Wid_Knob::create),
    ROW_RES,
    ROW_COM,
    KW_Option("val", KW_member<KW_Wid_Knob, &KW_Wid_Knob::m_val>),
    ROW_DAT,
    KW_Option("mn", KW_member<KW_Wid_Knob, &KW_Wid_Knob::m_range<&KW_Wid_Knob::minimum>>),
    KW_Option("mx", KW_member<KW_Wid_Knob, &KW_Wid_Knob::m_range<&KW_Wid_Knob::maximum>>),
    ROW_VAR,
    KW_Option(KW_Wid::options),
};

KW_Object* KW_Wid_Knob::create() { return new KW_Wid_Knob; }

namespace {

// -val, -mn, -mx take an integer or a float; NaN and other kinds only read.
bool number(const KW_value& a, float& out) {
    float v;
    if (!a.toFloat(v) || std::isnan(v)) return false;
    out = v;
    return true;
}

}  // namespace

void KW_Wid_Knob::draw(KW_Pic_Base<KW_Pix_A32>& target, int32_t x, int32_t y, const KW_Rect& part) {
    if (showsFrame()) strip.drawFrame(frame, target, x, y, part);
}

void KW_Wid_Knob::redraw() {
    if (!window || !mapped() || !showsFrame()) return;
    prepare();
    window->paintRect(rect());
    if (callback) callback(userData);
}

void KW_Wid_Knob::press(int32_t x, int32_t y) {
    if (!mapped()) return;
    dragX = x;
    dragY = y;
    // The drag is measured from this point and frame.
    dragFrame = frame;
}

void KW_Wid_Knob::drag(int32_t x, int32_t y) {
    if (!mapped()) return;
    // Right and up turn it on, left and down back; past an end the drag is anchored anew at that end,
    // so reversing turns the knob at once.
    const int64_t f = int64_t(dragFrame) + (int64_t(x) - dragX) - (int64_t(y) - dragY);
    // With an empty strip the frame ends at 0 or -1, neither of which is shown.
    if (f < 0 || f >= strip.frameCount) {
        dragX = x;
        dragY = y;
        frame = f < 0 ? 0 : strip.frameCount - 1;
        dragFrame = frame;
    } else {
        frame = int32_t(f);
    }
    if (variable) report(KW_value::real(value()));
    else redraw();
}

float KW_Wid_Knob::value() const {
    const int32_t last = lastFrame();
    // A strip of one frame or none shows the minimum.
    if (last == 0) return minimum;
    // With range 0..100 and 100 frames (last 99), frame 33 gives 33.33.
    return float(minimum + (frame / (long double)last) * ((long double)maximum - minimum));
}

void KW_Wid_Knob::setValue(float v) {
    if (!mapped()) return;
    const long double last = lastFrame();
    long double f = 0;
    // Equal ends give frame 0. With range 0..100 and last frame 99, value 50 gives 49.5, truncated
    // to 49.
    if (maximum != minimum) f = last * ((long double)v - minimum) / ((long double)maximum - minimum);
    if (std::isnan(f)) return;
    // Clamped before conversion, so a huge value cannot overflow the int32.
    frame = int32_t(std::clamp<long double>(f, INT32_MIN, INT32_MAX));
    redraw();
}

KW_value KW_Wid_Knob::m_val(KW_Wid_Knob& k, const KW_value& a) {
    float v;
    if (number(a, v)) k.setValue(v);
    return KW_value::real(k.value());
}

template <float KW_Wid_Knob::*End>
KW_value KW_Wid_Knob::m_range(KW_Wid_Knob& k, const KW_value& a) {
    float end;
    if (number(a, end)) {
        // The value is read under the old end and reapplied under the new one, so the frame moves.
        const float v = k.value();
        k.*End = end;
        k.setValue(v);
    }
    return KW_value::real(k.*End);
}
