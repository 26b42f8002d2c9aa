/*
 * Registers the one-pole low-pass with input, output and frequency "f"; its processing comes from
 * the KW_Recursive base.
 */
#include "nodes/KW_Effect_Lopass.h"

const KW_Option KW_Effect_Lopass::options[] = {
    KW_Option(&KW_Effect_Lopass::create),
    KW_Effect::ROW_IN,
    KW_Effect::ROW_OUT,
    KW_Option("f", KW_member<KW_Effect_Onepole, &KW_Effect_Onepole::m_f>),
    KW_Option(KW_Effect::options),
};

KW_Object* KW_Effect_Lopass::create() { return new KW_Effect_Lopass; }
