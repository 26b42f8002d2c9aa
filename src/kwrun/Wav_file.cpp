/*
 * Reads and writes WAV files with stdio. Wav_in::open walks the RIFF chunks until it has a format
 * and reaches the data chunk, which leaves the file at the first sample; readSome then converts
 * whole frames to float until the data's frame count is used up. Wav_out::create writes a 44-byte
 * header with both size fields zero, write appends converted samples while counting their bytes,
 * and close goes back to fill in the two sizes; close must come last, as it closes the file. Each
 * side keeps a raw byte buffer that every call resizes to its block.
 */
#include "Wav_file.h"
#include <algorithm>
#include <cerrno>
#include <cstring>
#include "Quantise.h"

namespace {

constexpr uint16_t TAG_PCM = 1, TAG_FLOAT = 3, TAG_EXTENSIBLE = 0xFFFE;
// 36 is what the RIFF size counts beyond the data (the 44-byte header less the 8 of "RIFF" and its
// size), so 36 plus a data size up to this limit still fits 32 bits.
constexpr uint64_t MAX_DATA = 0xFFFFFFFFu - 36;  // what the RIFF sizes can count

// p[3] becomes unsigned before its shift of 24, which in int could reach the sign bit; the lower
// three bytes fit an int as they are.
uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
void put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> 8 * i);
}
void put16(uint8_t* p, uint16_t v) { p[0] = uint8_t(v), p[1] = uint8_t(v >> 8); }

// Skips n bytes forward in steps a 32-bit long holds (a chunk may count up to 4 GiB).
bool skip(std::FILE* f, uint64_t n) {
    // 2^30 fits a long even where long has 32 bits, so a chunk of nearly 4 GiB is skipped in four
    // seeks.
    constexpr uint64_t STEP = 1u << 30;
    for (; n > 0; n -= std::min(n, STEP))
        if (std::fseek(f, long(std::min(n, STEP)), SEEK_CUR)) return false;
    return true;
}

}  // namespace

Wav_in::~Wav_in() {
    if (file) std::fclose(file);
}

bool Wav_in::open(const std::string& name, std::string& error) {
    path = name;
    file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    uint8_t head[12];
    // The RIFF size in bytes 4 to 7 is not checked; chunks are read until the file ends or the
    // data chunk is found.
    if (std::fread(head, 1, 12, file) != 12 || std::memcmp(head, "RIFF", 4) || std::memcmp(head + 8, "WAVE", 4)) {
        error = path + ": not a WAV file";
        return false;
    }
    bool haveFormat = false;
    uint16_t tag = 0, bits = 0, align = 0;
    // Chunks are taken in the order stored: a later fmt chunk replaces an earlier one's values,
    // and a data chunk met before any fmt ends the search as corrupt.
    for (uint8_t chunk[8]; std::fread(chunk, 1, 8, file) == 8;) {
        const uint32_t size = le32(chunk + 4);
        if (!std::memcmp(chunk, "fmt ", 4)) {
            uint8_t f[40] = {};
            // Only the first 40 bytes, the most the extensible form uses, are kept; the rest and
            // the pad byte of an odd size are skipped. A fmt chunk under 16 bytes is corrupt.
            const uint32_t kept = std::min<uint32_t>(size, sizeof f);
            if (size < 16 || std::fread(f, 1, kept, file) != kept || !skip(file, size - kept + (size & 1))) break;
            tag = le16(f);
            channels = le16(f + 2);
            rate = int32_t(le32(f + 4));
            align = le16(f + 12);
            bits = le16(f + 14);
            // With the extensible tag, the sub-format's tag at offset 24 decides the encoding; an
            // extensible fmt shorter than 40 keeps 0xFFFE and is refused as unsupported below.
            if (tag == TAG_EXTENSIBLE && size >= 40) tag = le16(f + 24);
            haveFormat = true;
        } else if (!std::memcmp(chunk, "data", 4)) {
            if (!haveFormat) break;
            const bool pcm = tag == TAG_PCM && (bits == 16 || bits == 24 || bits == 32);
            const bool real = tag == TAG_FLOAT && bits == 32;
            if (!pcm && !real) {
                error = path + ": unsupported WAV encoding (format " + std::to_string(tag) + ", " +
                        std::to_string(bits) + " bits): PCM 16, 24, 32 bit or 32-bit float only";
                return false;
            }
            bytes = bits / 8;
            // A rate of 2^31 or more reads back as negative and fails here; so does a block
            // alignment other than channels times bytes, e.g. 8 for stereo 24-bit where 6 is
            // expected.
            if (channels < 1 || rate < 1 || align != channels * bytes) break;
            encoding = real ? Audio_encoding::FLOAT
                       : bits == 16 ? Audio_encoding::PCM16
                       : bits == 24 ? Audio_encoding::PCM24
                                    : Audio_encoding::PCM32;
            // A trailing part frame is dropped: 601 data bytes of stereo 24-bit make 100 frames.
            frames = remaining = size / align;
            return true;
        } else if (!skip(file, uint64_t(size) + (size & 1))) {
            break;
        }
    }
    error = path + ": corrupt WAV file (no usable format and data)";
    return false;
}

// A short read is the end of a file cut short (which the caller learns from missing()), unless the
// system reports a fault.
int64_t Wav_in::readSome(float* interleaved, int64_t n, std::string& error) {
    n = std::min(n, remaining);
    // raw holds exactly the n frames asked for; fread counts frame-sized items, so got never
    // splits a frame.
    const size_t count = size_t(n) * size_t(channels);
    raw.resize(count * size_t(bytes));
    // errno is cleared so a value left from an earlier call is not reported as this read's fault.
    errno = 0;
    const size_t got = std::fread(raw.data(), size_t(bytes) * size_t(channels), size_t(n), file);
    if (got < size_t(n) && std::ferror(file)) {
        error = path + ": " + (errno ? std::strerror(errno) : "read error");
        return -1;
    }
    const size_t samples = got * size_t(channels);
    const uint8_t* p = raw.data();
    // Samples are interleaved as stored, so interleaved keeps the file's channel order.
    for (size_t i = 0; i < samples; ++i, p += bytes) {
        switch (bytes) {
        // -32768 gives -1.0 and 32767 gives about 0.99997.
        case 2: interleaved[i] = float(int16_t(le16(p))) * (1.0f / 32768.0f); break;
        // The three bytes fill the top of a 32-bit integer so the third byte carries the sign,
        // then scale as 32-bit: bytes 00 00 80 give -2^31 and so -1.0.
        case 3: interleaved[i] = float(int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24)) *
                                 (1.0f / 2147483648.0f);
            break;
        default:
            if (encoding == Audio_encoding::FLOAT) {
                // The bits are copied as they are, so float samples keep any value, even beyond
                // ±1.
                const uint32_t v = le32(p);
                std::memcpy(&interleaved[i], &v, 4);
            } else {
                interleaved[i] = float(int32_t(le32(p))) * (1.0f / 2147483648.0f);
            }
        }
    }
    // After a short read nothing more is offered, so every later call returns 0.
    remaining = got < size_t(n) ? 0 : remaining - int64_t(got);
    return int64_t(got);
}

Wav_out::~Wav_out() {
    if (file) std::fclose(file);
}

bool Wav_out::create(const std::string& name, Audio_encoding e, int32_t count, int32_t rate, std::string& error) {
    path = name;
    encoding = e;
    channels = count;
    // Everything but PCM16 and PCM24 takes 4 bytes, which covers PCM32 and FLOAT.
    bytes = e == Audio_encoding::PCM16 ? 2 : e == Audio_encoding::PCM24 ? 3 : 4;
    file = std::fopen(name.c_str(), "wb");
    if (!file) {
        error = name + ": " + std::strerror(errno);
        return false;
    }
    // The RIFF size at offset 4 and the data size at 40 stay zero here; close writes them once the
    // length is known.
    uint8_t h[44] = {};
    std::memcpy(h, "RIFF", 4);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    put32(h + 16, 16);
    put16(h + 20, e == Audio_encoding::FLOAT ? TAG_FLOAT : TAG_PCM);
    put16(h + 22, uint16_t(count));
    put32(h + 24, uint32_t(rate));
    // Stereo PCM24 at 48000 gives a block alignment of 6 and a byte rate of 288000.
    put32(h + 28, uint32_t(rate) * uint32_t(count * bytes));
    put16(h + 32, uint16_t(count * bytes));
    put16(h + 34, uint16_t(8 * bytes));
    std::memcpy(h + 36, "data", 4);
    if (std::fwrite(h, 1, sizeof h, file) != sizeof h) {
        error = name + ": cannot write";
        return false;
    }
    return true;
}

bool Wav_out::write(const float* interleaved, int64_t n, std::string& error) {
    const size_t samples = size_t(n) * size_t(channels);
    raw.resize(samples * size_t(bytes));
    uint8_t* p = raw.data();
    for (size_t i = 0; i < samples; ++i, p += bytes) {
        const float x = interleaved[i];
        if (encoding == Audio_encoding::FLOAT) {
            uint32_t v;
            std::memcpy(&v, &x, 4);
            put32(p, v);
            continue;
        }
        // The low `bytes` bytes of quantise's result go out least significant first.
        const uint32_t v = uint32_t(quantise(x, 8 * bytes));
        for (int b = 0; b < bytes; ++b) p[b] = uint8_t(v >> 8 * b);
    }
    // The total is checked before the bytes are written, so a block that would push the size past
    // what RIFF can count is not written.
    dataBytes += raw.size();
    if (dataBytes > MAX_DATA) {
        error = path + ": too long for a WAV file";
        return false;
    }
    if (std::fwrite(raw.data(), 1, raw.size(), file) != raw.size()) {
        error = path + ": cannot write";
        return false;
    }
    return true;
}

bool Wav_out::close(std::string& error) {
    uint8_t size[4];
    bool ok = true;
    // An odd data size gets a pad byte that the RIFF size counts and the data size does not: 9
    // bytes of data give sizes 46 and 9.
    if (dataBytes & 1) ok = std::fputc(0, file) != EOF;
    put32(size, uint32_t(36 + dataBytes + (dataBytes & 1)));
    ok = ok && !std::fseek(file, 4, SEEK_SET) && std::fwrite(size, 1, 4, file) == 4;
    put32(size, uint32_t(dataBytes));
    ok = ok && !std::fseek(file, 40, SEEK_SET) && std::fwrite(size, 1, 4, file) == 4;
    // The file is closed even after a failed write, and set to null so the destructor does not
    // close it again.
    ok = std::fclose(file) == 0 && ok;
    file = nullptr;
    if (!ok) error = path + ": cannot write";
    return ok;
}
