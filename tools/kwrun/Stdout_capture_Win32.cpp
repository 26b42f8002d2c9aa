#include <io.h>
#include "Stdout_capture.h"

int Stdout_capture::descriptor(std::FILE* f) { return _fileno(f); }
int Stdout_capture::duplicate(int fd) { return _dup(fd); }
void Stdout_capture::redirect(int from, int to) { _dup2(from, to); }
void Stdout_capture::release(int fd) { _close(fd); }
