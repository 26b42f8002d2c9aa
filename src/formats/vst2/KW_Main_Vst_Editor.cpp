/*
 * Passes the VST editor calls on to the KW_Editor view built over the effect's plugin; getRect
 * reports the view's current size.
 */
#include "formats/vst2/KW_Main_Vst_Editor.h"
#include "formats/vst2/KW_Main_Vst.h"

ERect KW_Main_Vst_Editor::rect;

KW_Main_Vst_Editor::KW_Main_Vst_Editor(KW_Main_Vst& m) : AEffEditor(&m), view(m.plugin) {}

bool KW_Main_Vst_Editor::getRect(ERect** r) {
    // Fields in top, left, bottom, right order, so bottom is the height and right the width.
    rect = {0, 0, int16_t(view.height()), int16_t(view.width())};
    *r = &rect;
    return true;
}

bool KW_Main_Vst_Editor::open(void* parent) {
    return view.open(parent);
}

void KW_Main_Vst_Editor::idle() {
    view.idle();
}

void KW_Main_Vst_Editor::close() {
    view.close();
}
