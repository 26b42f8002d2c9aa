// The platform's modal open and save dialogs, owned by the parent of the dialog's window. The request is
// filled once; each call sets its owner and flags and starts from the path chosen last. (The request
// record is made in the source: this header, which the application's includes, brings no platform
// header with it.)
#pragma once
#include <memory>
#include "core/KW_export.h"
#include "widgets/KW_Dlg_File_Base.h"

struct tagOFNA;  // OPENFILENAMEA

class KW_Dlg_File_Win32 : public KW_Dlg_File_Base {
public:
    KW_Dlg_File_Win32(KW_Win* window, const char* filter);
    ~KW_Dlg_File_Win32();

    KW_EXPORT const char* open() override;
    KW_EXPORT const char* save() override;

    // The request the dialogs run with.
    const tagOFNA& request() const { return *record; }

    char path[4096] = {};

private:
    const char* run(bool saving);

    std::unique_ptr<tagOFNA> record;
};
