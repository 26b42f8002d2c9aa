#include <cstdio>
#include "KW_file.h"

// rename replaces an existing target in one step here.
bool KW_file_replace(const char* from, const char* to) { return std::rename(from, to) == 0; }
