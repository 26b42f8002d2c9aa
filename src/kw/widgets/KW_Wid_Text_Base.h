// One line of text: what the label shows and how (colour, font, size, alignment, weight). Rendering into the
// label's picture is the platform's part; without it the label shows nothing.
#pragma once
#include "core/KW_Text.h"
#include "widgets/KW_Wid_Pic.h"

class KW_Wid_Text_Base : public KW_Wid_Pic {
public:
    // Whole copies: the caller's text may go away after the command, and a text being painted on another
    // thread while a command replaces it stays readable.
    KW_Text text{"test string"};
    uint32_t colour = 0xFFFFFF;  // 0x00BBGGRR, red in the low byte
    uint32_t backColour = 0;     // behind the characters; no option sets it
    KW_Text font;                // face name; empty: the platform's default font
    int32_t size = 0;            // character height in pixels
    int32_t horz = 0;            // 0 centred, negative left, positive right
    uint8_t bold = 0;

    // Makes the font from font, size and bold when both font and size are set.
    virtual void makeFont();

    // The label's options: text, color, font, size, horz, bold. None of them renders or repaints.
    static KW_value m_text(KW_Wid_Text_Base& l, const KW_value& a);
    static KW_value m_color(KW_Wid_Text_Base& l, const KW_value& a);
    static KW_value m_font(KW_Wid_Text_Base& l, const KW_value& a);
    static KW_value m_size(KW_Wid_Text_Base& l, const KW_value& a);
    static KW_value m_horz(KW_Wid_Text_Base& l, const KW_value& a);
    static KW_value m_bold(KW_Wid_Text_Base& l, const KW_value& a);
};
