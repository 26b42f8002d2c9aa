/*
 * Asks the C runtime's _isatty about the stream's file descriptor.
 */
#include <io.h>
#include "Progress.h"

bool Progress::terminal(std::FILE* f) { return _isatty(_fileno(f)) != 0; }
