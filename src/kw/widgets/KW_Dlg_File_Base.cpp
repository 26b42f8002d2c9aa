#include "widgets/KW_Dlg_File_Base.h"
#include <cctype>
#include <cstring>

namespace {

// The extension of a pattern "*.ext" (up to a ';' that starts the next pattern); false for any other.
bool extensionOf(const char* pattern, char (&out)[KW_Dlg_File_Base::EXTENSION_SIZE]) {
    if (pattern[0] != '*' || pattern[1] != '.') return false;
    const char* ext = pattern + 2;
    size_t n = 0;
    while (std::isalnum(static_cast<unsigned char>(ext[n]))) n++;
    if (n == 0 || n >= sizeof out || (ext[n] != 0 && ext[n] != ';')) return false;
    std::memcpy(out, ext, n);
    out[n] = 0;
    return true;
}

}  // namespace

KW_Dlg_File_Base::KW_Dlg_File_Base(KW_Win* w, const char* f) : KW_Dlg(w), filter(f) {
    // The first pattern follows the first description.
    if (f) extensionOf(f + std::strlen(f) + 1, extension);
}
