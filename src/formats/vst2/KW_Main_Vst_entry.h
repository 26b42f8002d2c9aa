// What the plug-in entry of every platform answers a host, once the image can run.
#pragma once
#include "formats/vst2/AEffect.h"

// A new effect's record, or none when the host answers no version or the effect cannot be built.
AEffect* KW_Main_Vst_entry(VstHostCallback host, bool withEditor = true);
