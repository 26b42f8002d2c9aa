// Where the framework's diagnostics go (the interpreter's "spcpp: " lines): one line at a time, without
// its line end, to a sink. Standard output unless the program or plug-in has set a sink of its own.
#pragma once
#include <cstdarg>

struct KW_Diagnostics {
    void (*sink)(const char* line, void* context);  // none: standard output
    void* context;
};

// Sets the sink for every later line and gives back the one it replaces, for the caller to restore.
KW_Diagnostics KW_setDiagnostics(KW_Diagnostics d);
// Formats one line and hands it to the sink; lines from several threads never interleave.
void KW_diagnose(const char* format, ...);
void KW_vdiagnose(const char* format, va_list args);
// A sink that drops every line: for a plug-in whose host may carry sound on standard output and shows
// standard error to its users as faults.
void KW_discard(const char* line, void* context);
