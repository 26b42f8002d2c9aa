#include "core/KW_diagnostics.h"
#include <cstdio>
#include <mutex>
#include <string>

namespace {

std::mutex lines;  // one sink call at a time
KW_Diagnostics current{nullptr, nullptr};

void write(std::FILE* f, const char* line) {
    std::fputs(line, f);
    std::fputc('\n', f);
    std::fflush(f);
}

}  // namespace

KW_Diagnostics KW_setDiagnostics(KW_Diagnostics d) {
    const std::lock_guard<std::mutex> hold(lines);
    const KW_Diagnostics old = current;
    current = d;
    return old;
}

void KW_discard(const char*, void*) {}

void KW_diagnose(const char* format, ...) {
    va_list args;
    va_start(args, format);
    KW_vdiagnose(format, args);
    va_end(args);
}

void KW_vdiagnose(const char* format, va_list args) {
    // Most lines fit on the stack; a longer one (a long command quoted) is formatted whole on the heap.
    char local[512];
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(local, sizeof local, format, args);
    std::string longer;
    const char* line = local;
    if (n >= int(sizeof local)) {
        longer.resize(size_t(n) + 1);
        std::vsnprintf(&longer[0], longer.size(), format, again);
        line = longer.c_str();
    }
    va_end(again);
    if (n < 0) line = "(a diagnostic that could not be formatted)";
    const std::lock_guard<std::mutex> hold(lines);
    if (current.sink) current.sink(line, current.context);
    else write(stdout, line);
}
