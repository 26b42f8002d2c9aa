/*
 * Asks POSIX isatty about the stream's file descriptor.
 */
#include <unistd.h>
#include "Progress.h"

bool Progress::terminal(std::FILE* f) { return isatty(fileno(f)) != 0; }
