// A preset file: the header text with its zero byte, then the payloads of the State and Frequency
// parameters, 4 bytes each as they are in memory (little-endian), and nothing more.
//
// Saving writes a new file beside the target and puts it in the target's place only once every byte was
// written and the file closed: a failed save leaves the previous preset as it was. Loading refuses a
// file of another size or header, a state other than 0 or 1, or a frequency that is not a number within
// the knob's range, before it hands out any value.
#pragma once
#include <cstddef>
#include <cstdint>

class KW_Application_Preset {
public:
    struct Values {
        int32_t state;    // 0 off, 1 on
        float frequency;  // the knob's value, not the cutoff
    };

    // The file calls of a preset, on one open file at a time: the C library's and the platform's in
    // Stdio (KW_Application_Preset_Stdio.h); tests and the fuzzer bring their own.
    class Files {
    public:
        virtual bool open(const char* path, bool writing) = 0;
        // The open file's size, -1 when unknown; reading goes on from the start.
        virtual long size() = 0;
        // Exactly n bytes, or false.
        virtual bool read(void* bytes, size_t n) = 0;
        virtual bool write(const void* bytes, size_t n) = 0;
        // False when what was still buffered could not be written.
        virtual bool close() = 0;
        // Moves the file `from` over `to` in one step (KW_file_replace).
        virtual bool replace(const char* from, const char* to) = 0;
        virtual void remove(const char* path) = 0;

    protected:
        ~Files() = default;
    };
    class Stdio;

    // What a failure shows.
    static const char CANNOT_CREATE[];
    static const char CANNOT_WRITE_HEADER[];
    static const char CANNOT_WRITE_PARAMS[];
    static const char CANNOT_OPEN[];
    static const char BAD_CONTENT[];
    static const char CANNOT_READ_HEADER[];
    static const char WRONG_HEADER[];
    static const char CANNOT_READ_PARAMS[];
    // Beside the target while a save writes it.
    static const char TEMPORARY_SUFFIX[];

    explicit KW_Application_Preset(const char* header);

    // The file's size: the header with its zero byte and the two values.
    size_t size() const { return length + 8; }

    // The failure's message, or none when the file at path holds the values.
    const char* save(Files& files, const char* path, const Values& values) const;
    // The failure's message, or none when values holds the file's, whose frequency lies within low and
    // high. Values is left as it was on failure.
    const char* load(Files& files, const char* path, Values& values, float low, float high) const;

private:
    const char* write(Files& files, const Values& values) const;
    const char* read(Files& files, Values& values, float low, float high) const;

    const char* header;
    size_t length;  // of the header with its zero byte
};
