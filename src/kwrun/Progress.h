// A progress bar on a terminal: drawn on standard error in place, for files longer than a few seconds, and
// not at all when standard error is not a terminal (a pipe, a log file).
#pragma once
#include <cstdint>
#include <cstdio>

class Progress {
public:
    static constexpr int64_t MIN_SECONDS = 5;  // shorter files show no bar
    static constexpr int WIDTH = 40;

    // A bar for total frames at rate, drawn on out when shown and the file is long enough.
    Progress(int64_t total, int32_t rate, std::FILE* out, bool shown);

    // Redraws the bar when done frames move it on.
    void update(int64_t done);
    // Ends the bar's line, once: what is written next (a message) starts on a line of its own.
    void finish();
    ~Progress() { finish(); }

    // True when f is a terminal.
    static bool terminal(std::FILE* f);

private:
    const int64_t total;
    std::FILE* const out;
    const bool shown;
    int drawn = -1;  // the percentage drawn last; -1: none drawn, or the line ended
};
