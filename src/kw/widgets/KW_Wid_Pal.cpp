#include "widgets/KW_Wid_Pal.h"
#include <algorithm>
#include <cmath>
#include "graph/KW_argument.h"

const KW_Option KW_Wid_Pal::options[] = {
    KW_Option(&KW_Wid_Pal::create),
    KW_Option("res", KW_member<KW_Wid_Pal, &KW_Wid_Pal::m_res>),
    KW_Option("mn", KW_member<KW_Wid_Pal, &KW_Wid_Pal::m_number<&KW_Wid_Pal_Line::first>>),
    KW_Option("rl", KW_member<KW_Wid_Pal, &KW_Wid_Pal::m_rl>),
    KW_Option("mx", KW_member<KW_Wid_Pal, &KW_Wid_Pal::m_number<&KW_Wid_Pal_Line::last>>),
    KW_Option("bg", KW_member<KW_Wid_Pal, &KW_Wid_Pal::m_colour<&KW_Wid_Pal_Line::bg>>),
    KW_Option("fg", KW_member<KW_Wid_Pal, &KW_Wid_Pal::m_colour<&KW_Wid_Pal_Line::fg>>),
    KW_Option("rg", KW_member<KW_Wid_Pal, &KW_Wid_Pal::m_colour<&KW_Wid_Pal_Line::rg>>),
    KW_Option("cg", KW_member<KW_Wid_Pal, &KW_Wid_Pal::m_colour<&KW_Wid_Pal_Line::key>>),
    KW_Option("ch", KW_member<KW_Wid_Pal, &KW_Wid_Pal::m_ch>),
    KW_Option("ln", KW_member<KW_Wid_Pal, &KW_Wid_Pal::m_ln>),
    KW_Option("level", KW_member<KW_Wid_Pal, &KW_Wid_Pal::m_level>),
    KW_Option(KW_Wid::options),
};

KW_Object* KW_Wid_Pal::create() { return new KW_Wid_Pal; }

namespace {

// The boundary segment's colour: each byte, alpha included, trunc((1 − f) × unlit + f × lit).
KW_Pix_A32 mix(KW_Pix_A32 unlit, KW_Pix_A32 lit, float f) {
    auto byte = [f](uint8_t u, uint8_t l) { return uint8_t(std::min(255.0f, (1.0f - f) * u + f * l)); };
    return {byte(unlit.b, lit.b), byte(unlit.g, lit.g), byte(unlit.r, lit.r), byte(unlit.a, lit.a)};
}

}  // namespace

int32_t KW_Wid_Pal::sharedWidth() const { return std::min(source.width, picture.width); }
int32_t KW_Wid_Pal::sharedHeight() const { return std::min(source.height, picture.height); }

void KW_Wid_Pal::level(float x, bool quiet) {
    KW_Wid_Pal_Line* l = line;
    if (!l || !source.pixels) return;
    if (!l->ready) {
        findBoxes(*l);
        l->ready = 1;
        l->current = 1.0f;
        sweep(*l, 0.0f);
    }
    sweep(*l, x);
    if (!quiet) redraw();
}

void KW_Wid_Pal::findBoxes(KW_Wid_Pal_Line& l) const {
    for (int32_t y = source.height - 1; y >= 0; --y) {
        const KW_Pix_A32* row = source.row(y);
        for (int32_t x = 0; x < source.width; ++x) {
            const int32_t k = l.segmentOf(row[x]);
            if (k < 0) continue;
            KW_Wid_Pal_Line::Box& b = l.boxes[k];
            b.x0 = std::min(b.x0, x);
            b.y0 = std::min(b.y0, y);
            b.x1 = std::max(b.x1, x);
            b.y1 = std::max(b.y1, y);
        }
    }
}

// From the segment the shown level ends in to the one x ends in: rising, the segments are lit; falling,
// unlit; the segment x ends in gets the blend. Positions outside the boxes' numbers are held at -1 and
// 256, which keeps every segment the sweep reaches and its colour while the loop stays short.
void KW_Wid_Pal::sweep(KW_Wid_Pal_Line& l, float x) {
    const int64_t old = l.position(l.current).segment;
    const KW_Wid_Pal_Line::Position now = l.position(x);
    l.current = KW_Wid_Pal_Line::within(x);
    if (l.first > l.last) return;  // no pixel belongs to a segment
    const int64_t from = std::clamp<int64_t>(old, -1, KW_Wid_Pal_Line::SEGMENTS);
    const int64_t to = std::clamp<int64_t>(now.segment, -1, KW_Wid_Pal_Line::SEGMENTS);
    const bool rising = to > from;
    const KW_Pix_A32 unlit = KW_Pix_A32::of(l.bg);
    for (int64_t k = from;; k += rising ? 1 : -1) {
        const KW_Pix_A32 lit = l.litColour(k);
        paint(l, k, k == to ? mix(unlit, lit, now.fraction) : rising ? lit : unlit);
        if (k == to) break;
    }
}

void KW_Wid_Pal::paint(const KW_Wid_Pal_Line& l, int64_t k, KW_Pix_A32 colour) {
    if (k < 0 || k >= KW_Wid_Pal_Line::SEGMENTS) return;
    const KW_Wid_Pal_Line::Box& b = l.boxes[k];
    const int32_t x1 = std::min(b.x1, sharedWidth() - 1), y1 = std::min(b.y1, sharedHeight() - 1);
    for (int32_t y = b.y0; y <= y1; ++y) {
        const KW_Pix_A32* from = source.row(y);
        KW_Pix_A32* to = picture.row(y);
        for (int32_t x = b.x0; x <= x1; ++x) {
            if (l.segmentOf(from[x]) != k) continue;
            to[x] = colour;
            to[x].a = uint8_t(colour.a * from[x].a / 255);
        }
    }
}

// -res: maps the named KWIF picture as the source and copies it into the working copy, which takes its size
// (where it can; otherwise the part both have is copied). Neither repaints nor sizes the widget. A name that
// maps nothing (missing or malformed, and reported) leaves the meter as it was.
KW_value KW_Wid_Pal::m_res(KW_Wid_Pal& w, const KW_value& a) {
    if (a.toText() && w.source.mapResource(a.toText())) {
        w.resourceName.set(a.toText());
        if (w.picture.width != w.source.width || w.picture.height != w.source.height)
            w.picture.resize(w.source.width, w.source.height);
        for (int32_t y = 0; y < w.sharedHeight(); ++y)
            std::copy_n(w.source.row(y), w.sharedWidth(), w.picture.row(y));
    }
    return KW_value::text(w.resourceName.get());
}

// -mn, -mx: converted integers.
template <int32_t KW_Wid_Pal_Line::*Field>
KW_value KW_Wid_Pal::m_number(KW_Wid_Pal& w, const KW_value& a) {
    KW_Wid_Pal_Line* l = w.line;
    if (!l) return KW_value();
    a.toInt(l->*Field);
    return KW_value::integer(l->*Field);
}

// -rl: a float or an integer; NaN only reads.
KW_value KW_Wid_Pal::m_rl(KW_Wid_Pal& w, const KW_value& a) {
    KW_Wid_Pal_Line* l = w.line;
    if (!l) return KW_value();
    float v;
    if (a.toFloat(v) && !std::isnan(v)) l->threshold = v;
    return KW_value::real(l->threshold);
}

// -bg, -fg, -rg, -cg: raw pixel words.
template <uint32_t KW_Wid_Pal_Line::*Field>
KW_value KW_Wid_Pal::m_colour(KW_Wid_Pal& w, const KW_value& a) {
    KW_Wid_Pal_Line* l = w.line;
    if (!l) return KW_value();
    int32_t word;
    if (KW_raw(a, word)) l->*Field = uint32_t(word);
    return KW_value::integer(int32_t(l->*Field));
}

// -ch: "b", "g" or "r" picks the byte of the segment number (another letter keeps it); the key then loses
// that byte and its alpha byte. Answers the letter in force.
KW_value KW_Wid_Pal::m_ch(KW_Wid_Pal& w, const KW_value& a) {
    static const char* const letters[] = {"b", "g", "r"};
    KW_Wid_Pal_Line* l = w.line;
    if (!l) return KW_value();
    if (const char* t = a.toText()) {
        for (int32_t c = 0; c < 3; ++c)
            if (t[0] == letters[c][0]) l->channel = c;
        l->key &= ~(0xFFu << (8 * l->channel)) & 0x00FFFFFFu;
    }
    return KW_value::text(letters[l->channel]);
}

// -ln: a live line object, or 0 for none; anything else keeps the line.
KW_value KW_Wid_Pal::m_ln(KW_Wid_Pal& w, const KW_value& a) {
    KW_reference(a, w.line);
    return KW_value::object(static_cast<KW_Wid_Pal_Line*>(w.line));
}

// -level: a float or an integer, shown and repainted.
KW_value KW_Wid_Pal::m_level(KW_Wid_Pal& w, const KW_value& a) {
    float v;
    if (w.line && a.toFloat(v)) w.level(v, false);
    return KW_value();
}
