// The label rendered through fontconfig and FreeType: the label's font (the default sans-serif face
// without one) at its size (DEFAULT_SIZE without one), or at the largest size below at which the text fits
// the label whole; centred vertically and aligned as asked. Each pixel takes the colour, with the glyphs'
// coverage as its alpha; the rest of the picture stays transparent.
#pragma once
#include "widgets/KW_Font_X11.h"
#include "widgets/KW_Wid_Str.h"
#include "widgets/KW_Wid_Text_Base.h"

class KW_Wid_Text_X11 : public KW_Wid_Text_Base {
public:
    static constexpr int32_t DEFAULT_SIZE = 12;
    static constexpr int32_t SMALLEST_SIZE = 6;

    KW_Wid_Str<256> renderedText;  // the text the picture shows
    bool rendered = false;
    int32_t renderedSize = 0;      // the pixel size it was rendered at

    // Renders first when the text has changed since the last rendering.
    void draw(KW_Pic_Base<KW_Pix_A32>& target, int32_t x, int32_t y, const KW_Rect& part) override;
    // Renders the text into the picture; nothing while the label is detached.
    void prepare() override;
    // The next rendering finds the face for the font, size and weight.
    void makeFont() override;

private:
    KW_Font_X11 face;
    bool faceWanted = true;  // the face is to be found again
};
