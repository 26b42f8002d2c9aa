// A segment level meter drawn by recolouring a picture. One colour byte of each segment pixel of the source
// picture carries the number of its segment (the line object, KW_Wid_Pal_Line, says which byte and which
// numbers); the meter keeps the source untouched and shows a working copy in which the segments up to the
// level are lit, the rest unlit, and the segment the level ends in a blend of the two. A new level
// rewrites only the segments between the old and the new one.
#pragma once
#include "core/KW_Ref.h"
#include "core/KW_export.h"
#include "widgets/KW_Wid_Pal_Line.h"
#include "widgets/KW_Wid_Pic.h"

class KW_Wid_Pal : public KW_Wid_Pic {
public:
    KW_Pic<KW_Pix_A32> source;  // the mapped resource, never written

    // Shows level x (0 … 1; beyond it the ends, NaN as 0), then repaints unless quiet. The first level a
    // line shows finds the segments' boxes and paints every segment unlit first. Nothing happens without a
    // line object or a source picture; a meter whose source and working copy differ in size works on the
    // part they share.
    KW_EXPORT void level(float x, bool quiet);

    static KW_Object* create();
    static KW_value m_res(KW_Wid_Pal& w, const KW_value& a);
    // -mn, -mx
    template <int32_t KW_Wid_Pal_Line::*Field>
    static KW_value m_number(KW_Wid_Pal& w, const KW_value& a);
    static KW_value m_rl(KW_Wid_Pal& w, const KW_value& a);
    // -bg, -fg, -rg, -cg
    template <uint32_t KW_Wid_Pal_Line::*Field>
    static KW_value m_colour(KW_Wid_Pal& w, const KW_value& a);
    static KW_value m_ch(KW_Wid_Pal& w, const KW_value& a);
    KW_EXPORT static KW_value m_ln(KW_Wid_Pal& w, const KW_value& a);
    static KW_value m_level(KW_Wid_Pal& w, const KW_value& a);
    static const KW_Option options[];

private:
    friend struct KW_Seam<KW_Wid_Pal>;

    KW_Ref<KW_Wid_Pal_Line> line;  // not owned; none again when it is destroyed

    // The pixels both pictures have, as exclusive right and bottom edges.
    int32_t sharedWidth() const;
    int32_t sharedHeight() const;
    void findBoxes(KW_Wid_Pal_Line& l) const;
    // Rewrites the segments from the level shown to x.
    void sweep(KW_Wid_Pal_Line& l, float x);
    // Colours the pixels of segment k (skipped outside 0 … 255), alpha scaled by the source's.
    void paint(const KW_Wid_Pal_Line& l, int64_t k, KW_Pix_A32 colour);
};
