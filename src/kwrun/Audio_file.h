// Sound files in and out, as float samples at full scale 1.0, interleaved. Natively through libsndfile (WAV,
// FLAC and AIFF); the Windows build reads and writes WAV only, through its own reader and writer.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

// How a file stores its samples.
enum class Audio_encoding { PCM16, PCM24, PCM32, FLOAT };

class Audio_in {
public:
    // The file opened for reading, or none with the reason in error (the file's name first).
    static std::unique_ptr<Audio_in> open(const std::string& path, std::string& error);
    virtual ~Audio_in() = default;

    // Reads up to frames frames: how many it read, 0 at the end, below 0 when the file cannot be read on
    // (a decoder's or the system's fault, with the reason in error, the file's name first).
    int64_t read(float* interleaved, int64_t frames, std::string& error);
    // The frames the header promised that did not come, once read has given 0 (a file cut short).
    virtual int64_t missing() const;

    int32_t channels = 0;
    int32_t rate = 0;
    int64_t frames = 0;  // as the header says
    Audio_encoding encoding = Audio_encoding::PCM16;

protected:
    virtual int64_t readSome(float* interleaved, int64_t frames, std::string& error) = 0;

private:
    int64_t delivered = 0;
};

class Audio_out {
public:
    // A file created for writing in the type its name ends with (".wav", ".flac", ".aif", ".aiff") at the
    // encoding given, or the nearest the type holds; none with the reason in error. The type is taken from
    // typeName, so that a file may be written under another name and renamed once it is complete.
    static std::unique_ptr<Audio_out> create(const std::string& path, const std::string& typeName,
                                             Audio_encoding encoding, int32_t channels, int32_t rate,
                                             std::string& error);
    virtual ~Audio_out() = default;

    // Writes frames frames; false with the reason in error. Integer encodings take the samples through
    // quantise (Quantise.h); float ones keep them as they are, beyond full scale too.
    virtual bool write(const float* interleaved, int64_t frames, std::string& error) = 0;
    // Completes the file; false with the reason in error.
    virtual bool close(std::string& error) = 0;
};
