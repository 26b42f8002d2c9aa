// A small reader and writer of WAV files of our own: integer PCM of 16, 24 and 32 bits and 32-bit float,
// any number of channels, samples converted to and from float at full scale 1.0 (integers of n bits by
// 2^(n-1); on writing through quantise, as every writer). For builds without libsndfile.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>
#include "Audio_file.h"

class Wav_in : public Audio_in {
public:
    // Reads the header; false with the reason in error.
    bool open(const std::string& path, std::string& error);
    ~Wav_in() override;

protected:
    int64_t readSome(float* interleaved, int64_t frames, std::string& error) override;

private:
    std::FILE* file = nullptr;
    std::string path;
    int32_t bytes = 0;         // per sample
    int64_t remaining = 0;     // frames not yet read
    std::vector<uint8_t> raw;  // one read's bytes
};

class Wav_out : public Audio_out {
public:
    // Writes a header whose sizes close() completes; false with the reason in error.
    bool create(const std::string& path, Audio_encoding encoding, int32_t channels, int32_t rate, std::string& error);
    ~Wav_out() override;
    bool write(const float* interleaved, int64_t frames, std::string& error) override;
    bool close(std::string& error) override;

private:
    std::FILE* file = nullptr;
    std::string path;
    Audio_encoding encoding = Audio_encoding::PCM16;
    int32_t bytes = 0;  // per sample
    int32_t channels = 0;
    uint64_t dataBytes = 0;
    std::vector<uint8_t> raw;
};
