// The settings of a level meter (KW_Wid_Pal): which pixels of its picture are segments, their numbers, the
// colours they are lit in, the level last shown, and each segment's box in the picture. Code creates it
// and hands it to a meter with -ln; the meter's options set it. One line may serve several meters, which
// then share the boxes the first of them found.
#pragma once
#include <cstdint>
#include "core/KW_Object.h"
#include "core/KW_Seam.h"
#include "core/KW_export.h"
#include "graphics/KW_Pix_A32.h"

class KW_Wid_Pal;

class KW_Wid_Pal_Line : public KW_Object {
public:
    // Segment numbers are one byte of a pixel: boxes exist for 0 … 255.
    static constexpr int32_t SEGMENTS = 256;

    // Every colour and number 0, the boxes empty.
    KW_EXPORT KW_Wid_Pal_Line();
    KW_EXPORT ~KW_Wid_Pal_Line() override;

    // The segment the pixel belongs to: the byte `channel` of its word, when that number lies between
    // first and last and the word with that byte and the alpha byte cleared equals the key; -1 for none.
    int32_t segmentOf(KW_Pix_A32 p) const;
    // The colour segment k is lit in: fg below the threshold, rg from it on. A meter of one segment
    // (first = last) has it at position 0.
    KW_Pix_A32 litColour(int64_t k) const;

    // The level a meter shows for x: x within 0 … 1, NaN as 0.
    static float within(float x);

    // Where level x falls (taken within 0 … 1): the segment first + floor((last − first + 1) × x) and the
    // fraction past it, for first ≤ last. It is computed exactly, in integers, so every build and every
    // floating-point setting of a host gives the same segment, and a level read back later lands on the
    // segment it landed on when it was shown.
    struct Position {
        int64_t segment;
        float fraction;  // 0 … 1
    };
    Position position(float x) const;

private:
    friend class KW_Wid_Pal;
    friend struct KW_Seam<KW_Wid_Pal_Line>;

    // The inclusive bounding box of one segment's pixels; empty while x0 > x1.
    struct Box {
        int32_t x0 = INT32_MAX, y0 = INT32_MAX, x1 = 0, y1 = 0;
    };

    uint32_t bg = 0;   // unlit segments ("bg")
    uint32_t key = 0;  // what a segment pixel's other colour bytes read ("cg")
    uint32_t fg = 0;   // lit below the threshold ("fg")
    uint32_t rg = 0;   // lit from the threshold on ("rg")
    int32_t channel = 0;     // the byte holding the segment number: 0 blue, 1 green, 2 red ("ch")
    float current = 0.0f;    // the level last shown, 0 … 1
    float threshold = 0.0f;  // the segment position (0 … 1) from which rg replaces fg ("rl")
    int32_t first = 0;       // the lowest segment number ("mn")
    int32_t last = 0;        // the highest ("mx")
    uint8_t ready = 0;       // the boxes have been found
    Box boxes[SEGMENTS];
};
