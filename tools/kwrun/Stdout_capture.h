// What the framework writes to standard output while one call runs (the interpreter's "spcpp: " lines),
// taken aside instead of shown: standard output goes to a scratch file for that time.
#pragma once
#include <cstdio>
#include <string>

class Stdout_capture {
public:
    Stdout_capture();
    ~Stdout_capture();
    Stdout_capture(const Stdout_capture&) = delete;
    Stdout_capture& operator=(const Stdout_capture&) = delete;

    // Ends the capture (once) and answers what was written; the empty text when nothing could be captured.
    std::string finish();

private:
    // The platform's calls: a scratch file that goes when it is closed, and the descriptors.
    static std::FILE* scratchFile();
    static int descriptor(std::FILE* f);
    static int duplicate(int fd);
    static void redirect(int from, int to);
    static void release(int fd);

    std::FILE* scratch = nullptr;
    int saved = -1;
};
