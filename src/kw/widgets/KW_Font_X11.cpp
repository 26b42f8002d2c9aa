/*
 * Finds a font file through fontconfig, opens it with FreeType, and measures and draws UTF-8 text
 * at a pixel size. All faces share one lazily created FreeType library. Every call that touches
 * the library or a face holds one process-wide lock. find must succeed before measure or draw do
 * anything. Both set the pixel size on each call, then walk the text glyph by glyph, advancing a
 * pen in 26.6 fixed point.
 */
#include "widgets/KW_Font_X11.h"
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <algorithm>
#include <mutex>

namespace {

// The library every face comes from, and the lock its users take: FreeType's library and faces are not
// for two threads at once (two editors run on two threads).
std::mutex fontLock;
// Null until an init succeeds, so a failed init is tried again by the next find.
FT_Library library = nullptr;

FT_Library theLibrary() {
    // Only called from find under fontLock, so two threads never initialise at once.
    if (!library && FT_Init_FreeType(&library) != 0) library = nullptr;
    return library;
}

// The next character of UTF-8 text; a byte that starts no valid sequence stands for itself (Latin-1).
uint32_t next(const unsigned char*& p) {
    const uint32_t c = *p++;
    // Continuation bytes: F0–F4 three, E0–EF two, C2–DF one; 80–C1 and F5–FF none, which returns
    // the byte as Latin-1.
    const int more = c >= 0xF0 ? (c < 0xF5 ? 3 : 0) : c >= 0xE0 ? 2 : c >= 0xC2 ? 1 : 0;
    if (c < 0x80 || !more) return c;
    // 0x3F >> more keeps 5, 4 or 3 payload bits; for C3 A9: 0x03 << 6 | 0x29 = 0xE9.
    uint32_t v = c & (0x3F >> more);
    for (int k = 0; k < more; ++k) {
        // A wrong continuation byte, the terminating zero included, stops before reading further;
        // only the lead byte is consumed, so the next bytes are read afresh.
        if ((p[k] & 0xC0) != 0x80) return c;
        v = v << 6 | (p[k] & 0x3F);
    }
    p += more;
    return v;
}

// Walks the text's glyphs at the face's current size, rendered when `render`; each with the pen's position
// in 26.6 pixels. A character the face cannot load is left out.
template <class Each>
int64_t walk(FT_Face face, const char* text, bool render, Each&& each) {
    int64_t pen = 0;
    for (auto* p = reinterpret_cast<const unsigned char*>(text); *p;) {
        const uint32_t c = next(p);
        // Rendering fills the bitmap fields that measure and draw read; a glyph that fails to load
        // does not advance the pen.
        if (FT_Load_Char(face, c, FT_LOAD_TARGET_LIGHT | (render ? FT_LOAD_RENDER : 0)) != 0) continue;
        each(face->glyph, pen);
        pen += face->glyph->advance.x;
    }
    return pen;
}

}  // namespace

KW_Font_X11::~KW_Font_X11() { drop(); }

// drop runs before the lock is taken because it takes the same non-recursive mutex itself.
bool KW_Font_X11::find(const char* family, bool bold) {
    drop();
    std::lock_guard<std::mutex> hold(fontLock);
    if (!theLibrary() || !FcInit()) return false;
    FcPattern* wanted = FcPatternCreate();
    if (!wanted) return false;
    if (family && *family) FcPatternAddString(wanted, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    // Added after the family, so fontconfig falls back to sans-serif.
    FcPatternAddString(wanted, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddInteger(wanted, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddBool(wanted, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, wanted, &result);
    // The request is freed whether or not a match came back.
    FcPatternDestroy(wanted);
    if (!match) return false;
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        // The face within a collection file; stays 0 when the match has none.
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        FT_Face made = nullptr;
        // face is set only on success and is otherwise still null from drop.
        if (FT_New_Face(library, reinterpret_cast<const char*>(file), index, &made) == 0) face = made;
    }
    FcPatternDestroy(match);
    return face != nullptr;
}

void KW_Font_X11::drop() {
    // With no face there is nothing to free, so the lock is not taken.
    if (!face) return;
    std::lock_guard<std::mutex> hold(fontLock);
    FT_Done_Face(face);
    face = nullptr;
}

KW_Font_X11::Extent KW_Font_X11::measure(const char* text, int32_t size) {
    Extent e;
    if (!face || size <= 0) return e;
    std::lock_guard<std::mutex> hold(fontLock);
    // Set on every call, since each call may ask for another size.
    if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(size)) != 0) return e;
    bool any = false;
    walk(face, text, true, [&](FT_GlyphSlot glyph, int64_t pen) {
        if (glyph->bitmap.width == 0) return;
        // Pen rounded to the nearest pixel: pen 100 (1.5625 px) gives (100 + 32) >> 6 = 2.
        const int32_t left = int32_t((pen + 32) >> 6) + glyph->bitmap_left;
        const int32_t right = left + int32_t(glyph->bitmap.width);
        e.left = any ? std::min(e.left, left) : left;
        e.right = any ? std::max(e.right, right) : right;
        any = true;
    });
    // Ascent and descent round up: an ascender of 700 gives 763 >> 6 = 11. Text with no visible
    // glyph keeps left = right = 0.
    e.ascent = int32_t((face->size->metrics.ascender + 63) >> 6);
    e.descent = int32_t((-face->size->metrics.descender + 63) >> 6);
    return e;
}

void KW_Font_X11::draw(KW_Pic_Base<KW_Pix_A32>& picture, const char* text, int32_t size, int32_t x, int32_t baseline,
                       uint32_t colour) {
    if (!face || size <= 0 || !picture.pixels) return;
    std::lock_guard<std::mutex> hold(fontLock);
    if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(size)) != 0) return;
    // The low byte is red; the pixel stores blue, green, red, alpha.
    const uint8_t r = uint8_t(colour), g = uint8_t(colour >> 8), b = uint8_t(colour >> 16);
    walk(face, text, true, [&](FT_GlyphSlot glyph, int64_t pen) {
        const FT_Bitmap& bitmap = glyph->bitmap;
        // Only 8-bit grey coverage is blended; other bitmap modes are skipped.
        if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return;
        const int32_t left = x + int32_t((pen + 32) >> 6) + glyph->bitmap_left;
        // bitmap_top counts upward from the baseline, so the bitmap's first row lies that far
        // above it.
        const int32_t top = baseline - glyph->bitmap_top;
        for (int32_t i = 0; i < int32_t(bitmap.rows); ++i) {
            const int32_t y = top + i;
            if (y < 0 || y >= picture.height) continue;
            // Rows step by pitch, not width, and the product is taken in ptrdiff_t.
            const unsigned char* coverage = bitmap.buffer + std::ptrdiff_t(i) * bitmap.pitch;
            for (int32_t j = 0; j < int32_t(bitmap.width); ++j) {
                const int32_t px = left + j;
                if (px < 0 || px >= picture.width || coverage[j] == 0) continue;
                // Reached only once y and px are inside the picture and the coverage is non-zero.
                KW_Pix_A32& p = picture.row(y)[px];
                // Glyphs that touch share the pixel at the higher coverage.
                p = {b, g, r, std::max(p.a, coverage[j])};
            }
        }
    });
}
