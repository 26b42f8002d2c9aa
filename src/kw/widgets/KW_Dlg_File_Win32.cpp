#include "widgets/KW_Dlg_File_Win32.h"
#include <cstring>
#include "core/KW_module_Win32.h"
#include "windows/KW_Win_Win32.h"

// The instance is the module that holds this code: inside a host that is the plug-in, not the host.
KW_Dlg_File_Win32::KW_Dlg_File_Win32(KW_Win* w, const char* f) : KW_Dlg_File_Base(w, f), request{} {
    request.lStructSize = sizeof request;
    request.hInstance = KW_module();
    request.lpstrFilter = filter;
    request.nFilterIndex = 0;
    request.lpstrFile = path;
    request.nMaxFile = sizeof path;
    request.lpstrInitialDir = ".";
    request.lpstrTitle = "File preset";
    request.lpstrDefExt = extension[0] ? extension : nullptr;
}

const char* KW_Dlg_File_Win32::open() { return run(GetOpenFileNameA, OPEN_FLAGS); }

const char* KW_Dlg_File_Win32::save() { return run(GetSaveFileNameA, SAVE_FLAGS); }

const char* KW_Dlg_File_Win32::run(BOOL(WINAPI* dialog)(LPOPENFILENAMEA), DWORD flags) {
    const auto* owner = dynamic_cast<const KW_Win_Win32*>(window);
    request.hwndOwner = owner ? owner->parent : nullptr;
    request.Flags = flags;
    // A dialog that ends without a choice may still have written into the buffer (the size it wanted,
    // when the buffer was too small): the kept path is put back.
    char kept[sizeof path];
    std::memcpy(kept, path, sizeof path);
    if (dialog(&request)) return path;
    std::memcpy(path, kept, sizeof path);
    return nullptr;
}
