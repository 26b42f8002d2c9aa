#include <windows.h>
#include "KW_file.h"

// The C library's rename refuses an existing target here.
bool KW_file_replace(const char* from, const char* to) {
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}
