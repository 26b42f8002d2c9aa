/*
 * POSIX versions of the capture's calls: a tmpfile scratch file, and dup, dup2 and close on
 * descriptors.
 */
#include <unistd.h>
#include "Stdout_capture.h"

std::FILE* Stdout_capture::scratchFile() { return std::tmpfile(); }
int Stdout_capture::descriptor(std::FILE* f) { return fileno(f); }
int Stdout_capture::duplicate(int fd) { return dup(fd); }
void Stdout_capture::redirect(int from, int to) { dup2(from, to); }
void Stdout_capture::release(int fd) { close(fd); }
