// Without message boxes a report or a message goes to standard error; a report is acknowledged at once,
// as OK (1).
#include <cstdio>
#include "KW_error.h"

namespace {
void say(const char* text) {
    std::fprintf(stderr, "%s\n", text);
    std::fflush(stderr);
}
}  // namespace

int KW_error_show(const char* report) {
    say(report);
    return 1;
}

void KW_error_box(const char* message) { say(message); }
