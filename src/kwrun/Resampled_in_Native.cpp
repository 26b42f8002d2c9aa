#include <soxr.h>
#include <vector>
#include "Resampled_in.h"

namespace {

constexpr int64_t CHUNK = 4096;  // frames read from the file at once

class Soxr_in : public Audio_in {
public:
    Soxr_in(std::unique_ptr<Audio_in> in, soxr_t s, int32_t to) : source(std::move(in)), soxr(s) {
        channels = source->channels;
        rate = to;
        frames = outFrames(source->frames);
        encoding = source->encoding;
        buffer.resize(size_t(CHUNK) * size_t(channels));
    }
    ~Soxr_in() override { soxr_delete(soxr); }

    int64_t missing() const override { return source->missing(); }

protected:
    // Feeds the file through until n frames came out or the file and the resampler's tail are done. The
    // output stops at the length of the input at the new rate (the tail would only add the filter's
    // ringing past the end).
    int64_t readSome(float* out, int64_t n, std::string& error) override {
        int64_t done = 0;
        while (done < n && !finished) {
            if (pending == 0 && !ended) {
                const int64_t got = source->read(buffer.data(), CHUNK, error);
                if (got < 0) return -1;
                ended = got == 0;
                pending = size_t(got), offset = 0, taken += got;
            }
            size_t used = 0, made = 0;
            const int64_t room = std::min(n - done, (ended ? outFrames(taken) : INT64_MAX) - produced);
            const soxr_error_t failed =
                soxr_process(soxr, ended ? nullptr : buffer.data() + offset * size_t(channels), pending, &used,
                             out + done * channels, size_t(std::max<int64_t>(room, 0)), &made);
            if (failed) {
                error = std::string("resampler: ") + failed;
                return -1;
            }
            pending -= used, offset += used;
            done += int64_t(made), produced += int64_t(made);
            finished = ended && (made == 0 || produced >= outFrames(taken));
        }
        return done;
    }

private:
    int64_t outFrames(int64_t in) const { return (in * rate + source->rate / 2) / source->rate; }

    const std::unique_ptr<Audio_in> source;
    const soxr_t soxr;
    std::vector<float> buffer;
    size_t pending = 0, offset = 0;  // frames of buffer not yet taken, and where they start
    int64_t taken = 0, produced = 0;
    bool ended = false, finished = false;
};

}  // namespace

std::unique_ptr<Audio_in> resampled(std::unique_ptr<Audio_in> in, const std::string& path, int32_t rate,
                                    std::string& error) {
    if (in->rate == rate) return in;
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    soxr_error_t failed = nullptr;
    soxr_t s = soxr_create(in->rate, rate, unsigned(in->channels), &failed, &io, &quality, nullptr);
    if (!s) {
        error = path + ": cannot resample from " + std::to_string(in->rate) + " to " + std::to_string(rate) +
                " Hz: " + soxr_strerror(failed);
        return nullptr;
    }
    return std::make_unique<Soxr_in>(std::move(in), s, rate);
}
