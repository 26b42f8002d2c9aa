// The sound-file layer through libsndfile.
#include <sndfile.h>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <vector>
#include "Audio_file.h"
#include "Quantise.h"

namespace {

Audio_encoding encodingOf(int format) {
    switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_24: return Audio_encoding::PCM24;
    case SF_FORMAT_PCM_32: return Audio_encoding::PCM32;
    case SF_FORMAT_FLOAT:
    case SF_FORMAT_DOUBLE: return Audio_encoding::FLOAT;
    default: return Audio_encoding::PCM16;
    }
}

int subtypeOf(Audio_encoding e) {
    switch (e) {
    case Audio_encoding::PCM24: return SF_FORMAT_PCM_24;
    case Audio_encoding::PCM32: return SF_FORMAT_PCM_32;
    case Audio_encoding::FLOAT: return SF_FORMAT_FLOAT;
    default: return SF_FORMAT_PCM_16;
    }
}

// The bits of an integer subtype, 0 for a float one.
int bitsOf(int format) {
    switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_16: return 16;
    case SF_FORMAT_PCM_24: return 24;
    case SF_FORMAT_PCM_32: return 32;
    default: return 0;
    }
}

// The bytes of a sample of an uncompressed subtype, or 0.
int64_t bytesOf(int format) {
    switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8: return 1;
    case SF_FORMAT_PCM_16: return 2;
    case SF_FORMAT_PCM_24: return 3;
    case SF_FORMAT_PCM_32:
    case SF_FORMAT_FLOAT: return 4;
    case SF_FORMAT_DOUBLE: return 8;
    default: return 0;
    }
}

// The frames the header promises. The library counts the frames a file cut short still holds, and says
// what its header promised only in its log: a data chunk (WAV "data", AIFF "SSND") whose size is larger than
// the file is logged as "<id> : <size> (should be <what is there>)".
int64_t promised(SNDFILE* f, const SF_INFO& info) {
    const int64_t frameBytes = bytesOf(info.format) * info.channels;
    std::vector<char> log(1 << 14);
    sf_command(f, SFC_GET_LOG_INFO, log.data(), int(log.size()));
    std::istringstream lines(log.data());
    for (std::string line; frameBytes && std::getline(lines, line);) {
        char id[5] = {};
        long long claimed = 0, there = 0;
        if (std::sscanf(line.c_str(), " %4s : %lld (should be %lld)", id, &claimed, &there) == 3 &&
            (!std::strcmp(id, "data") || !std::strcmp(id, "SSND")) && claimed > there)
            return info.frames + (claimed - there) / frameBytes;
    }
    return info.frames;
}

// The file type of a name's ending, or 0.
int typeOf(const std::string& name) {
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return 0;
    std::string ending = name.substr(dot + 1);
    for (char& c : ending) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (ending == "wav") return SF_FORMAT_WAV;
    if (ending == "flac") return SF_FORMAT_FLAC;
    if (ending == "aif" || ending == "aiff") return SF_FORMAT_AIFF;
    return 0;
}

class Sndfile_in : public Audio_in {
public:
    Sndfile_in(SNDFILE* f, std::string p) : file(f), path(std::move(p)) {}
    ~Sndfile_in() override { sf_close(file); }

protected:
    // The library answers fewer frames both at the end and when its decoder fails; only its error state
    // tells the two apart.
    int64_t readSome(float* interleaved, int64_t n, std::string& error) override {
        const int64_t got = sf_readf_float(file, interleaved, n);
        if (sf_error(file) == SF_ERR_NO_ERROR) return got;
        error = path + ": " + sf_strerror(file);
        return -1;
    }

private:
    SNDFILE* const file;
    const std::string path;
};

class Sndfile_out : public Audio_out {
public:
    Sndfile_out(SNDFILE* f, std::string p, int b, int32_t c) : file(f), path(std::move(p)), bits(b), channels(c) {}
    ~Sndfile_out() override {
        if (file) sf_close(file);
    }

    // Integers go to the library already quantised, at the top of 32 bits, which it only shifts down.
    bool write(const float* interleaved, int64_t n, std::string& error) override {
        sf_count_t written = 0;
        if (bits) {
            quantised.resize(size_t(n) * size_t(channels));
            for (size_t i = 0; i < quantised.size(); ++i)
                quantised[i] = int32_t(uint32_t(quantise(interleaved[i], bits)) << (32 - bits));
            written = sf_writef_int(file, quantised.data(), n);
        } else {
            written = sf_writef_float(file, interleaved, n);
        }
        if (written == n) return true;
        error = path + ": " + sf_strerror(file);
        return false;
    }

    bool close(std::string& error) override {
        sf_write_sync(file);
        const int status = sf_close(file);
        file = nullptr;
        if (status == 0) return true;
        error = path + ": " + sf_error_number(status);
        return false;
    }

private:
    SNDFILE* file;
    const std::string path;
    const int bits;  // of the integers written; 0 for float
    const int32_t channels;
    std::vector<int32_t> quantised;
};

}  // namespace

std::unique_ptr<Audio_in> Audio_in::open(const std::string& path, std::string& error) {
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f) {
        error = path + ": " + sf_strerror(nullptr);
        return nullptr;
    }
    if (info.channels < 1 || info.samplerate < 1) {
        sf_close(f);
        error = path + ": no channels or no sample rate";
        return nullptr;
    }
    auto in = std::make_unique<Sndfile_in>(f, path);
    in->channels = info.channels;
    in->rate = info.samplerate;
    in->frames = promised(f, info);
    in->encoding = encodingOf(info.format);
    return in;
}

std::unique_ptr<Audio_out> Audio_out::create(const std::string& path, const std::string& typeName,
                                             Audio_encoding encoding, int32_t channels, int32_t rate,
                                             std::string& error) {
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
    return std::make_unique<Sndfile_out>(f, path, bitsOf(info.format), channels);
}
