/*
 * Tallies the frames each read delivers; missing compares that tally with the header's count.
 */
#include "Audio_file.h"
#include <algorithm>

int64_t Audio_in::read(float* interleaved, int64_t n, std::string& error) {
    const int64_t got = readSome(interleaved, n, error);
    if (got > 0) delivered += got;
    return got;
}

int64_t Audio_in::missing() const { return std::max<int64_t>(0, frames - delivered); }
