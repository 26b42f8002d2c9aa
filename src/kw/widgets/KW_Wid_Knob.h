// A rotary control from a frame strip, one frame per pointer position. Dragging moves one frame per pixel;
// the frame maps linearly to a value between the minimum (frame 0) and the maximum (the last frame).
// Bound to a value, the knob only reports the new value to it and waits for -val to move.
#pragma once
#include "core/KW_Seam.h"
#include "widgets/KW_Wid_Vid.h"

class KW_Wid_Knob : public KW_Wid_Vid {
public:
    float minimum = 0.0f;
    float maximum = 100.0f;

    // A frame outside the strip is not drawn.
    void draw(KW_Pic_Base<KW_Pix_A32>& target, int32_t x, int32_t y, const KW_Rect& part) override;
    // Repaints and calls the callback, unless the knob is detached, has no strip or shows no frame of it.
    void redraw() override;
    void press(int32_t x, int32_t y) override;
    void drag(int32_t x, int32_t y) override;
    bool hoverable() const override { return true; }

    // The value of the frame shown.
    float value() const;
    // Moves to the frame of the value (truncated toward zero, not limited to the strip) and redraws.
    // Without a strip, or for a value that gives no frame (NaN), nothing changes.
    void setValue(float v);

    static KW_Object* create();
    static KW_value m_val(KW_Wid_Knob& k, const KW_value& a);
    // -mn, -mx: a new end of the range keeps the value and moves the frame.
    template <float KW_Wid_Knob::*End>
    static KW_value m_range(KW_Wid_Knob& k, const KW_value& a);
    static const KW_Option options[];

private:
    friend struct KW_Seam<KW_Wid_Knob>;

    bool showsFrame() const { return frame >= 0 && frame < strip.frameCount; }
    // The frame that shows the maximum (frame 0 shows the minimum); 0 for a strip of fewer than two frames.
    int32_t lastFrame() const { return strip.frameCount > 1 ? strip.frameCount - 1 : 0; }

    int32_t dragX = 0;  // where the current drag is anchored, widget coordinates
    int32_t dragY = 0;
    int32_t dragFrame = 0;
};
