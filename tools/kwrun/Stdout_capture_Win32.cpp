#include <io.h>
#include <windows.h>
#include "Stdout_capture.h"

// In the user's folder for temporary files (the C library's own scratch files go to the drive's root,
// where users may not write), deleted when closed.
std::FILE* Stdout_capture::scratchFile() {
    char folder[MAX_PATH + 1], name[MAX_PATH + 1];
    const DWORD n = GetTempPathA(sizeof folder, folder);
    if (n == 0 || n > MAX_PATH || !GetTempFileNameA(folder, "kwr", 0, name)) return nullptr;
    return std::fopen(name, "w+bD");
}

int Stdout_capture::descriptor(std::FILE* f) { return _fileno(f); }
int Stdout_capture::duplicate(int fd) { return _dup(fd); }
void Stdout_capture::redirect(int from, int to) { _dup2(from, to); }
void Stdout_capture::release(int fd) { _close(fd); }
