// The platform's modal open and save dialogs, owned by the parent of the dialog's window. The request is
// filled once; each call sets its owner and flags and starts from the path chosen last.
#pragma once
#include <windows.h>
#include "core/KW_export.h"
#include "widgets/KW_Dlg_File_Base.h"

class KW_Dlg_File_Win32 : public KW_Dlg_File_Base {
public:
    static constexpr DWORD OPEN_FLAGS = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;    // 0x1800
    static constexpr DWORD SAVE_FLAGS = OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT;  // 0x802: asks before replacing

    KW_Dlg_File_Win32(KW_Win* window, const char* filter);

    KW_EXPORT const char* open() override;
    KW_EXPORT const char* save() override;

    OPENFILENAMEA request;
    char path[4096] = {};

private:
    const char* run(BOOL(WINAPI* dialog)(LPOPENFILENAMEA), DWORD flags);
};
