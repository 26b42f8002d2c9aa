// A face of the X11 side's text: the font file fontconfig matches to a family and weight (sans-serif
// behind any family it does not have), read by FreeType, measured and drawn at a pixel size. All faces
// share one FreeType library, used by one thread at a time.
#pragma once
#include <cstdint>
#include "graphics/KW_Pic_Base.h"
#include "graphics/KW_Pix_A32.h"

struct FT_FaceRec_;

class KW_Font_X11 {
public:
    KW_Font_X11() = default;
    KW_Font_X11(const KW_Font_X11&) = delete;
    KW_Font_X11& operator=(const KW_Font_X11&) = delete;
    ~KW_Font_X11();

    // Loads the face for the family (empty: the default sans-serif face); false, with none, when no font
    // file loads.
    bool find(const char* family, bool bold);
    void drop();
    bool found() const { return face != nullptr; }

    struct Extent {
        int32_t left = 0;     // the columns the glyphs cover, from the pen's start (right exclusive)
        int32_t right = 0;
        int32_t ascent = 0;   // the line above and below the baseline, in pixels
        int32_t descent = 0;
    };
    // The text's extent at `size` pixels (UTF-8; a byte that starts no sequence is read as Latin-1).
    Extent measure(const char* text, int32_t size);
    // Draws the text with its pen starting at (x, baseline): each pixel a glyph covers takes the colour
    // (0x00BBGGRR) with the coverage as its alpha; what falls outside the picture is left out.
    void draw(KW_Pic_Base<KW_Pix_A32>& picture, const char* text, int32_t size, int32_t x, int32_t baseline,
              uint32_t colour);

private:
    FT_FaceRec_* face = nullptr;
};
