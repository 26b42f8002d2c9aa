/*
 * Renders the label's text lazily: draw renders when nothing has been rendered or the text
 * differs, then composites the picture as a picture widget does; makeFont only marks the face to
 * be looked up at the next rendering.
 */
#include "widgets/KW_Wid_Text_X11.h"
#include <algorithm>

void KW_Wid_Text_X11::draw(KW_Pic_Base<KW_Pix_A32>& target, int32_t x, int32_t y, const KW_Rect& part) {
    if (!rendered || !renderedText.same(text.get())) prepare();
    KW_Wid_Pic::draw(target, x, y, part);
}

void KW_Wid_Text_X11::prepare() {
    // Returns before rendered is set, so the next draw tries again.
    if (!window || width <= 0 || height <= 0) return;
    if ((picture.width != width || picture.height != height) && !picture.resize(width, height)) return;
    std::fill(picture.pixels, picture.pixels + std::size_t(width) * height, KW_Pix_A32{});
    if (faceWanted) {
        face.find(font.get(), bold != 0);
        faceWanted = false;
    }
    const char* shown = text.get();
    // The glyphs' columns keep a pixel clear of each side.
    int32_t s = size > 0 ? size : DEFAULT_SIZE;
    KW_Font_X11::Extent e = face.measure(shown, s);
    // Shrinks one pixel size at a time; at SMALLEST_SIZE the text is drawn even if it still
    // overflows.
    while (s > SMALLEST_SIZE && (e.right - e.left > width - 2 || e.ascent + e.descent > height))
        e = face.measure(shown, --s);
    // Left alignment pulls a glyph that reaches left of its origin back in: e.left = -2 gives x =
    // 3.
    const int32_t x = horz == 0 ? (width - (e.right - e.left)) / 2 - e.left
                      : horz < 0 ? 1 - std::min(e.left, 0)
                                 : width - 1 - e.right;
    const int32_t baseline = (height - e.ascent - e.descent) / 2 + e.ascent;
    face.draw(picture, shown, s, x, baseline, colour);
    renderedText.set(shown);
    renderedSize = s;
    rendered = true;
}

void KW_Wid_Text_X11::makeFont() { faceWanted = true; }
