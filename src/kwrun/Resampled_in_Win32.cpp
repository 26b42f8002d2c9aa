/*
 * Passes an input through unchanged when its rate is the graph's; at any other rate, returns null
 * and puts both rates in error.
 */
#include "Resampled_in.h"

std::unique_ptr<Audio_in> resampled(std::unique_ptr<Audio_in> in, const std::string& path, int32_t rate,
                                    std::string& error) {
    if (in->rate == rate) return in;
    error = path + ": at " + std::to_string(in->rate) + " Hz, the graph runs at " + std::to_string(rate) +
            " Hz, and this build cannot resample: convert the file to " + std::to_string(rate) +
            " Hz first, or use the Linux build, which resamples";
    return nullptr;
}
