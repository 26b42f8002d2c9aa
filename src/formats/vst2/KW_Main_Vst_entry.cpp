/*
 * Builds the effect for a host that answers a nonzero version, turning any exception during
 * construction into no record.
 */
#include "formats/vst2/KW_Main_Vst_entry.h"
#include "formats/vst2/KW_Main_Vst.h"

AEffect* KW_Main_Vst_entry(VstHostCallback host, bool withEditor) {
    if (!host || host(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0) return nullptr;
    try {
        KW_Main_Vst* effect = new KW_Main_Vst(host, withEditor);
        return effect->getAeffect();
    } catch (...) {
        return nullptr;
    }
}
