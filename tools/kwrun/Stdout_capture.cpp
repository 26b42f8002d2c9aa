/*
 * Points standard output's descriptor at a scratch file from construction until finish, then
 * points it back at a saved duplicate and reads the scratch file. Each platform's file supplies
 * the scratch file and the descriptor calls.
 */
#include "Stdout_capture.h"

Stdout_capture::Stdout_capture() {
    std::fflush(stdout);
    scratch = scratchFile();
    if (!scratch) return;
    saved = duplicate(descriptor(stdout));
    if (saved < 0) return;
    redirect(descriptor(scratch), descriptor(stdout));
}

Stdout_capture::~Stdout_capture() { finish(); }

std::string Stdout_capture::finish() {
    std::string text;
    // Flushing before the descriptor is switched back sends text still buffered to the scratch
    // file, not to the screen.
    std::fflush(stdout);
    if (saved >= 0) {
        redirect(saved, descriptor(stdout));
        release(saved);
        saved = -1;
        std::rewind(scratch);
        char chunk[512];
        for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, scratch)) > 0;) text.append(chunk, n);
    }
    if (scratch) std::fclose(scratch);
    scratch = nullptr;
    return text;
}
