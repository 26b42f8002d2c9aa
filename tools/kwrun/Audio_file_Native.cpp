// The sound-file layer through libsndfile.
#include <sndfile.h>
#include <algorithm>
#include <cctype>
#include "Audio_file.h"

namespace {

// Any subtype not listed, including ones libsndfile converts to floats when read, is reported as
// PCM16; double-precision files report FLOAT.
Audio_encoding encodingOf(int format) {
    switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_24: return Audio_encoding::PCM24;
    case SF_FORMAT_PCM_32: return Audio_encoding::PCM32;
    case SF_FORMAT_FLOAT:
    case SF_FORMAT_DOUBLE: return Audio_encoding::FLOAT;
    default: return Audio_encoding::PCM16;
    }
}

// The inverse of encodingOf; any encoding not listed is written as 16-bit PCM.
int subtypeOf(Audio_encoding e) {
    switch (e) {
    case Audio_encoding::PCM24: return SF_FORMAT_PCM_24;
    case Audio_encoding::PCM32: return SF_FORMAT_PCM_32;
    case Audio_encoding::FLOAT: return SF_FORMAT_FLOAT;
    default: return SF_FORMAT_PCM_16;
    }
}

// The file type of a name's ending, or 0.
int typeOf(const std::string& name) {
    // Only the text after the last dot counts: "take.WAV" gives "wav" and SF_FORMAT_WAV,
    // "take.wav.gz" gives "gz" and 0, and a name with no dot gives 0.
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return 0;
    std::string ending = name.substr(dot + 1);
    // The cast to unsigned char keeps std::tolower defined for bytes above 127.
    for (char& c : ending) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (ending == "wav") return SF_FORMAT_WAV;
    if (ending == "flac") return SF_FORMAT_FLAC;
    if (ending == "aif" || ending == "aiff") return SF_FORMAT_AIFF;
    return 0;
}

// Owns the SNDFILE handle it is given and closes it when destroyed.
class Sndfile_in : public Audio_in {
public:
    explicit Sndfile_in(SNDFILE* f) : file(f) {}
    ~Sndfile_in() override { sf_close(file); }
    // n counts frames, so the buffer must hold n times the channel count floats; the answer is the
    // number of frames read, which is fewer than n at the end of the file.
    int64_t read(float* interleaved, int64_t n) override { return sf_readf_float(file, interleaved, n); }

private:
    SNDFILE* const file;
};

class Sndfile_out : public Audio_out {
public:
    Sndfile_out(SNDFILE* f, std::string p) : file(f), path(std::move(p)) {}
    ~Sndfile_out() override {
        if (file) sf_close(file);
    }

    // A write of fewer frames than asked for is a failure, reported with libsndfile's error text
    // for this handle.
    bool write(const float* interleaved, int64_t n, std::string& error) override {
        if (sf_writef_float(file, interleaved, n) == n) return true;
        error = path + ": " + sf_strerror(file);
        return false;
    }

    bool close(std::string& error) override {
        sf_write_sync(file);
        // file is cleared whatever the status, so the destructor never closes the handle a second
        // time.
        const int status = sf_close(file);
        file = nullptr;
        if (status == 0) return true;
        error = path + ": " + sf_error_number(status);
        return false;
    }

private:
    SNDFILE* file;
    const std::string path;
};

}  // namespace

// A zeroed SF_INFO is what libsndfile expects when opening for reading; it fills in the format,
// channels, rate and frame count.
std::unique_ptr<Audio_in> Audio_in::open(const std::string& path, std::string& error) {
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f) {
        error = path + ": " + sf_strerror(nullptr);
        return nullptr;
    }
    // The handle is closed before giving up, since no Sndfile_in will own it.
    if (info.channels < 1 || info.samplerate < 1) {
        sf_close(f);
        error = path + ": no channels or no sample rate";
        return nullptr;
    }
    auto in = std::make_unique<Sndfile_in>(f);
    in->channels = info.channels;
    in->rate = info.samplerate;
    in->frames = info.frames;
    in->encoding = encodingOf(info.format);
    return in;
}

std::unique_ptr<Audio_out> Audio_out::create(const std::string& path, const std::string& typeName,
                                             Audio_encoding encoding, int32_t channels, int32_t rate,
                                             std::string& error) {
    // The container comes from typeName, not from path, so a file can be written under any name.
    const int type = typeOf(typeName);
    if (!type) {
        error = typeName + ": unsupported file type (the name must end in .wav, .flac, .aif or .aiff)";
        return nullptr;
    }
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = rate;
    info.format = type | subtypeOf(encoding);
    // FLAC holds integers of up to 24 bits.
    if (!sf_format_check(&info)) info.format = type | SF_FORMAT_PCM_24;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f) {
        error = path + ": " + sf_strerror(nullptr);
        return nullptr;
    }
    // With clipping on, float samples beyond -1 to 1 are clamped when converted to integers
    // instead of wrapping round.
    sf_command(f, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    return std::make_unique<Sndfile_out>(f, path);
}
