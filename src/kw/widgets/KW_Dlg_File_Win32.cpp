#include "widgets/KW_Dlg_File_Win32.h"
#include <windows.h>
#include <cstring>
#include "core/KW_module_Win32.h"
#include "windows/KW_Win_Win32.h"

namespace {
// The chosen file and its folder must exist (0x1800); a save asks before replacing a file (0x802). Neither
// leaves the process's current folder changed by the user's browsing: inside a host that folder is the
// host's, which it may open its own files relative to.
const DWORD OPEN_FLAGS = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR;
const DWORD SAVE_FLAGS = OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR;
}  // namespace

// The instance is the module that holds this code: inside a host that is the plug-in, not the host.
KW_Dlg_File_Win32::KW_Dlg_File_Win32(KW_Win* w, const char* f) : KW_Dlg_File_Base(w, f), record(new OPENFILENAMEA{}) {
    OPENFILENAMEA& r = *record;
    r.lStructSize = sizeof r;
    r.hInstance = KW_module();
    r.lpstrFilter = filter;
    r.nFilterIndex = 0;
    r.lpstrFile = path;
    r.nMaxFile = sizeof path;
    r.lpstrInitialDir = ".";
    r.lpstrTitle = "File preset";
    r.lpstrDefExt = extension[0] ? extension : nullptr;
}

KW_Dlg_File_Win32::~KW_Dlg_File_Win32() = default;

const char* KW_Dlg_File_Win32::open() { return run(false); }

const char* KW_Dlg_File_Win32::save() { return run(true); }

const char* KW_Dlg_File_Win32::run(bool saving) {
    const auto* owner = dynamic_cast<const KW_Win_Win32*>(window);
    record->hwndOwner = owner ? owner->parent : nullptr;
    record->Flags = saving ? SAVE_FLAGS : OPEN_FLAGS;
    // A dialog that ends without a choice may still have written into the buffer (the size it wanted,
    // when the buffer was too small): the kept path is put back.
    char kept[sizeof path];
    std::memcpy(kept, path, sizeof path);
    if (saving ? GetSaveFileNameA(record.get()) : GetOpenFileNameA(record.get())) return path;
    std::memcpy(path, kept, sizeof path);
    return nullptr;
}
