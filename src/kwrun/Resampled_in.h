// An input file brought to the graph's rate. Natively through libsoxr at high quality: the sound keeps its
// pitch and its length. The Windows build has no resampler and refuses a file at another rate.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include "Audio_file.h"

// in itself when its rate is rate; else in resampled to rate, or none with the reason in error (the path
// first).
std::unique_ptr<Audio_in> resampled(std::unique_ptr<Audio_in> in, const std::string& path, int32_t rate,
                                    std::string& error);
