/*
 * Exported constructor that passes window and filter to the platform dialog unchanged.
 */
#include "widgets/KW_Dlg_File.h"

KW_Dlg_File::KW_Dlg_File(KW_Win* w, const char* f) : KW_Dlg_File_Platform(w, f) {}
