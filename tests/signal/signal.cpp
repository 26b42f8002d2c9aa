// Test signals for the programs that play and record through the bench's sinks: raw 16-bit stereo at
// 48 kHz. A recording is judged by what a listener hears: its gaps (runs of silence, every channel exactly
// zero for more than 1 ms, between its first and last sound) are found first; they are the bench's
// dropouts or the program's, and no measurement below reads a sample in or next to one.
//   signal gen SECONDS AMPLITUDE LEFT_HZ[,HZ...] RIGHT_HZ[,HZ...]   sums of sines, each at AMPLITUDE
//   signal gaps FILE [SETTLE]        prints every gap, their count, total and longest; fails when the gaps
//                                    after the first SETTLE seconds of sound (0 unless given) hold more than
//                                    5 % of the sound after that point
//   signal level FILE CHANNEL HZ     the amplitude of HZ on CHANNEL (0 left, 1 right): the median over the
//                                    100 ms windows after the first second that touch no gap
//   signal jump FILE CHANNEL HZ      the switch: where the level of HZ crosses from its level at the start
//                                    to its level at the end; prints the largest step between neighbouring
//                                    samples within 50 ms of it (steps at a gap's edges left out)
//   signal order FILE BLOCK          a stream whose every block is its number in every sample: passes when
//                                    the numbers come in order, each once and whole (BLOCK frames, but at
//                                    a gap's edges), and the first ten without silence between them;
//                                    prints what it heard
//   signal check FILE LEFT_HZ RIGHT_HZ AMPLITUDE   passes when, for at least 1.5 s of the file without a
//                                    gap, the left channel holds LEFT_HZ and the right RIGHT_HZ at the
//                                    amplitude (within 1 dB), each without the other tone; prints every
//                                    window that does not (a jump in a tone's phase lowers its level)
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

const int RATE = 48000, WINDOW = RATE / 10, SHORT_WINDOW = RATE / 100;
const size_t GAP = RATE / 1000;  // a run of silence longer than this is a gap
const double PI = 3.141592653589793, MOST_LOST = 0.05;

std::vector<double> parseList(const char* text) {
    std::vector<double> hz;
    for (const char* p = text; *p;) {
        char* end;
        hz.push_back(std::strtod(p, &end));
        if (end == p) break;
        p = *end == ',' ? end + 1 : end;
    }
    return hz;
}

int gen(double seconds, double amplitude, const char* left, const char* right) {
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);  // samples, not text
#endif
    const std::vector<double> tones[2] = {parseList(left), parseList(right)};
    for (long i = 0; i < long(seconds * RATE); ++i) {
        int16_t frame[2];
        for (int c = 0; c < 2; ++c) {
            double v = 0;
            for (double hz : tones[c]) v += amplitude * std::sin(2 * PI * hz * i / RATE);
            frame[c] = int16_t(std::lround(32767 * std::clamp(v, -1.0, 1.0)));
        }
        if (std::fwrite(frame, sizeof frame, 1, stdout) != 1) return 1;
    }
    return 0;
}

// A stereo recording with its gaps found.
struct Recording {
    const char* file;
    std::vector<int16_t> s;             // interleaved
    size_t first = 0, last = 0;         // the first frame with sound, one past the last
    std::vector<size_t> gapBegin, gapEnd;
    std::vector<bool> touched;          // per frame: in a gap or next to one

    size_t frames() const { return s.size() / 2; }
    int16_t at(size_t frame, int channel) const { return s[2 * frame + size_t(channel)]; }
    bool silent(size_t frame) const { return at(frame, 0) == 0 && at(frame, 1) == 0; }
    // No frame of [begin, begin + length) is in or next to a gap, and all lie between first and last.
    bool clean(size_t begin, size_t length) const {
        if (begin < first || begin + length > last) return false;
        return std::find(touched.begin() + long(begin), touched.begin() + long(begin + length), true) ==
               touched.begin() + long(begin + length);
    }
    size_t lost() const {
        size_t n = 0;
        for (size_t g = 0; g < gapBegin.size(); ++g) n += gapEnd[g] - gapBegin[g];
        return n;
    }

    bool load(const char* name, double seconds) {
        file = name;
        FILE* f = std::fopen(file, "rb");
        if (!f) return std::perror(file), false;
        int16_t chunk[4096];
        for (size_t got; (got = std::fread(chunk, 2, 4096, f)) > 0;) s.insert(s.end(), chunk, chunk + got);
        std::fclose(f);
        s.resize(s.size() & ~size_t(1));
        if (s.size() < size_t(2 * seconds * RATE)) {
            std::fprintf(stderr, "signal: %s holds less than %g s\n", file, seconds);
            return false;
        }
        findGaps();
        return true;
    }

private:
    void findGaps() {
        const size_t n = frames();
        while (first < n && silent(first)) ++first;
        last = n;
        while (last > first && silent(last - 1)) --last;
        touched.assign(n, false);
        for (size_t i = first; i < last;) {
            size_t j = i;
            while (j < last && silent(j)) ++j;
            if (j - i > GAP) {
                gapBegin.push_back(i);
                gapEnd.push_back(j);
                // The steps into and out of the gap belong to it.
                for (size_t k = i > 0 ? i - 1 : 0; k < std::min(j + 1, n); ++k) touched[k] = true;
            }
            i = j == i ? i + 1 : j;
        }
    }
};

// Amplitude of the frequency hz over length frames of a channel from frame at.
double level(const Recording& r, size_t at, size_t length, int channel, double hz) {
    const double w = 2 * PI * hz / RATE;
    double re = 0, im = 0;
    for (size_t i = 0; i < length; ++i) {
        const double x = r.at(at + i, channel);
        re += x * std::cos(w * double(i));
        im += x * std::sin(w * double(i));
    }
    return 2 * std::hypot(re, im) / double(length) / 32768.0;
}

double medianOf(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// A stream that has just started, or a recorder that has just connected, may settle with a silence; what
// a listener hears from then on decides. Every gap is printed, the settling ones too.
int gaps(const char* file, double settle) {
    Recording r;
    if (!r.load(file, 0)) return 2;
    const size_t from = std::min(r.last, r.first + size_t(settle * RATE));
    size_t longest = 0, lostAfter = 0;
    for (size_t g = 0; g < r.gapBegin.size(); ++g) {
        longest = std::max(longest, r.gapEnd[g] - r.gapBegin[g]);
        if (r.gapEnd[g] > from) lostAfter += r.gapEnd[g] - std::max(r.gapBegin[g], from);
    }
    const double sound = double(r.last - r.first) / RATE, lost = double(r.lost()) / RATE;
    const double judged = double(r.last - from) / RATE, lostJudged = double(lostAfter) / RATE;
    std::printf("%zu gaps, %.0f ms of %.2f s, longest %.0f ms", r.gapBegin.size(), lost * 1000, sound,
                double(longest) * 1000 / RATE);
    for (size_t g = 0; g < r.gapBegin.size(); ++g)
        std::printf("%s%.0f ms at %.2f s", g ? ", " : ": ", double(r.gapEnd[g] - r.gapBegin[g]) * 1000 / RATE,
                    double(r.gapBegin[g]) / RATE);
    if (settle > 0)
        std::printf("; after the first %g s of sound: %.0f ms of %.2f s (%.1f %%)", settle, lostJudged * 1000,
                    judged, judged > 0 ? 100 * lostJudged / judged : 0.0);
    std::printf("\n");
    if (judged <= 0 || lostJudged > MOST_LOST * judged) {
        std::printf("signal: %s lost more than %.0f %% of its sound", file, MOST_LOST * 100);
        if (settle > 0) std::printf(" after its first %g s", settle);
        std::printf("\n");
        return 1;
    }
    return 0;
}

int median(const char* file, int channel, double hz) {
    Recording r;
    if (!r.load(file, 2)) return 2;
    std::vector<double> levels;
    for (size_t at = RATE; at + WINDOW <= r.frames(); at += WINDOW)
        if (r.clean(at, WINDOW)) levels.push_back(level(r, at, WINDOW, channel, hz));
    if (levels.size() < 10) {
        std::fprintf(stderr, "signal: %s has %zu windows of 100 ms without a gap, too few to measure\n", file,
                     levels.size());
        return 2;
    }
    std::printf("%.5f\n", medianOf(levels));
    return 0;
}

int jump(const char* file, int channel, double hz) {
    Recording r;
    if (!r.load(file, 2)) return 2;
    // The level of hz every 10 ms, and its typical level in the first and the last second.
    std::vector<double> levels(r.frames() / SHORT_WINDOW, -1), before, after;
    for (size_t w = 0; w < levels.size(); ++w) {
        if (!r.clean(w * SHORT_WINDOW, SHORT_WINDOW)) continue;
        levels[w] = level(r, w * SHORT_WINDOW, SHORT_WINDOW, channel, hz);
        const double t = double(w * SHORT_WINDOW) / RATE, end = double(r.frames()) / RATE;
        if (t < 1) before.push_back(levels[w]);
        if (t >= end - 1.5 && t < end - 0.5) after.push_back(levels[w]);
    }
    if (before.empty() || after.empty()) {
        std::fprintf(stderr, "signal: %s: no sound without a gap at its start or its end\n", file);
        return 2;
    }
    const double from = medianOf(before), to = medianOf(after), middle = (from + to) / 2;
    if (std::fabs(to - from) < 0.25 * std::max(from, to)) {
        std::fprintf(stderr, "signal: %s: %g Hz stays at %.4f to %.4f: no switch\n", file, hz, from, to);
        return 2;
    }
    size_t w = 0;
    while (w < levels.size() && (levels[w] < 0 || (levels[w] - middle) * (to - from) < 0)) ++w;
    if (w == levels.size()) {
        std::fprintf(stderr, "signal: %s: no switch found\n", file);
        return 2;
    }
    const size_t centre = w * SHORT_WINDOW, reach = RATE / 20;
    int largest = 0;
    for (size_t i = centre > reach ? centre - reach : 1; i < std::min(centre + reach, r.frames()); ++i)
        if (!r.touched[i] && !r.touched[i - 1])
            largest = std::max(largest, std::abs(r.at(i, channel) - r.at(i - 1, channel)));
    std::fprintf(stderr, "%s: %g Hz from %.4f to %.4f, switched at %.2f s\n", file, hz, from, to,
                 double(centre) / RATE);
    std::printf("%.5f\n", largest / 32768.0);
    return 0;
}

int order(const char* file, size_t block) {
    Recording r;
    if (!r.load(file, 0)) return 2;
    int heard = 0, previous = 0, skipped = 0, wrong = 0, silences = 0;
    size_t silent = 0, sofar = 0;  // frames heard of the latest block
    bool afterSilence = false;
    for (size_t i = r.first; i < r.last;) {
        const int16_t v = r.at(i, 0);
        size_t j = i;
        while (j < r.last && r.at(j, 0) == v && r.at(j, 1) == v) ++j;
        if (v == 0) {
            ++silences;
            silent += j - i;
            afterSilence = true;
            if (heard <= 10) ++wrong, std::printf("silence after block %d, at the start\n", previous);
        } else {
            // A block that a silence of the bench interrupted goes on after it: one block, not two.
            const bool resumed = v == previous && afterSilence && sofar + (j - i) <= block;
            sofar = resumed ? sofar + (j - i) : j - i;
            afterSilence = false;
            heard += !resumed;
            const bool whole = i == r.first || j == r.last || r.silent(i - 1) || r.silent(j);
            if (v <= previous && !resumed) ++wrong, std::printf("block %d after block %d\n", v, previous);
            if (v > previous + 1) {
                skipped += v - previous - 1;
                std::printf("blocks %d to %d not heard, at %.2f s\n", previous + 1, v - 1, double(i) / RATE);
            }
            if (!whole && j - i != block) ++wrong, std::printf("block %d holds %zu frames\n", v, j - i);
            previous = std::max(previous, int(v));
        }
        i = j;
    }
    std::printf("%d blocks heard, the last %d; %d skipped; %d silences between blocks (%.0f ms)\n", heard,
                previous, skipped, silences, double(silent) * 1000 / RATE);
    return wrong ? 1 : 0;
}

int check(const char* file, double left, double right, double amplitude) {
    Recording r;
    if (!r.load(file, 0)) return 2;
    const double low = amplitude * std::pow(10, -1 / 20.0), high = amplitude * std::pow(10, 1 / 20.0);
    const double quiet = amplitude / 100;  // 40 dB down
    int good = 0, clean = 0, windows = 0;
    for (size_t at = r.first; at + WINDOW <= r.last; at += WINDOW, ++windows) {
        if (!r.clean(at, WINDOW)) continue;
        ++clean;
        const double ll = level(r, at, WINDOW, 0, left), lr = level(r, at, WINDOW, 0, right);
        const double rl = level(r, at, WINDOW, 1, left), rr = level(r, at, WINDOW, 1, right);
        const bool ok = ll > low && ll < high && rr > low && rr < high && lr < quiet && rl < quiet;
        good += ok;
        if (windows % 10 == 0 || !ok)
            std::printf("%5.1f s: left %.4f (%.4f), right %.4f (%.4f)%s\n", double(at) / RATE, ll, lr, rr, rl,
                        ok ? "" : " x");
    }
    std::printf("%d of %d windows of 100 ms without a gap (of %d with sound) carry both tones as expected\n",
                good, clean, windows);
    return good >= 15 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view verb = argc > 1 ? argv[1] : "";
    if (argc == 6 && verb == "gen") return gen(std::atof(argv[2]), std::atof(argv[3]), argv[4], argv[5]);
    if ((argc == 3 || argc == 4) && verb == "gaps") return gaps(argv[2], argc == 4 ? std::atof(argv[3]) : 0);
    if (argc == 5 && verb == "level") return median(argv[2], std::atoi(argv[3]), std::atof(argv[4]));
    if (argc == 5 && verb == "jump") return jump(argv[2], std::atoi(argv[3]), std::atof(argv[4]));
    if (argc == 4 && verb == "order") return order(argv[2], size_t(std::atol(argv[3])));
    if (argc == 6 && verb == "check")
        return check(argv[2], std::atof(argv[3]), std::atof(argv[4]), std::atof(argv[5]));
    std::fprintf(stderr,
                 "usage: signal gen SECONDS AMPLITUDE LEFT_HZ[,..] RIGHT_HZ[,..] | signal gaps FILE [SETTLE]"
                 " | signal level FILE CHANNEL HZ | signal jump FILE CHANNEL HZ"
                 " | signal order FILE BLOCK | signal check FILE LEFT_HZ RIGHT_HZ AMPLITUDE\n");
    return 2;
}
