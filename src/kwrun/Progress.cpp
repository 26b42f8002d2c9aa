/*
 * Draws a bar of '#' and '-' with a percentage, rewriting one line through a carriage return until
 * finish ends it.
 */
#include "Progress.h"

// At 48000 Hz, the bar shows only for more than 240000 frames.
Progress::Progress(int64_t all, int32_t rate, std::FILE* to, bool show)
    : total(all), out(to), shown(show && all > MIN_SECONDS * int64_t(rate)) {}

void Progress::update(int64_t done) {
    if (!shown || total <= 0) return;
    const int percent = int(done >= total ? 100 : done * 100 / total);
    if (percent == drawn) return;
    drawn = percent;
    char bar[WIDTH + 1];
    // At 37%, full is 37 * 40 / 100 = 14 hashes.
    const int full = percent * WIDTH / 100;
    for (int i = 0; i < WIDTH; ++i) bar[i] = i < full ? '#' : '-';
    bar[WIDTH] = '\0';
    std::fprintf(out, "\r[%s] %3d%%", bar, percent);
    std::fflush(out);
}

void Progress::finish() {
    if (!shown || drawn < 0) return;
    drawn = -1;
    std::fputc('\n', out);
    std::fflush(out);
}
