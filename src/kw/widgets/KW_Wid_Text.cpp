/*
 * The label's option table lists its creator first, then the six text options handled by
 * KW_Wid_Text_Base, then the common widget options through KW_Wid::options.
 */
#include "widgets/KW_Wid_Text.h"

const KW_Option KW_Wid_Text::options[] = {
    KW_Option(&KW_Wid_Text::create),
    KW_Option("text", KW_member<KW_Wid_Text_Base, &KW_Wid_Text_Base::m_text>),
    KW_Option("color", KW_member<KW_Wid_Text_Base, &KW_Wid_Text_Base::m_color>),
    KW_Option("font", KW_member<KW_Wid_Text_Base, &KW_Wid_Text_Base::m_font>),
    KW_Option("size", KW_member<KW_Wid_Text_Base, &KW_Wid_Text_Base::m_size>),
    KW_Option("horz", KW_member<KW_Wid_Text_Base, &KW_Wid_Text_Base::m_horz>),
    KW_Option("bold", KW_member<KW_Wid_Text_Base, &KW_Wid_Text_Base::m_bold>),
    KW_Option(KW_Wid::options),
};

KW_Object* KW_Wid_Text::create() { return new KW_Wid_Text; }
