// Fuzzes the preset loader with arbitrary file contents, read from memory: a file is either refused with
// one of the loader's messages, the values left as they were, or it gives a state of 0 or 1 and a knob
// value within the knob's range which, saved again, make the same bytes. Each input is loaded again
// with each of its three reads failing in turn, which must refuse it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>
#include "app/KW_Application_Preset.h"

namespace {

using Preset = KW_Application_Preset;

// The product's header: the seeds are presets the product saved.
const char HEADER[] = "www.tembrix.example 3-rd order Butterworth low-pass";
const float LOW = 20.0f, HIGH = 10000.0f;

// One file in memory; the read numbered failRead fails (0: none). A save's new file takes the old one's
// place as soon as it is written.
class Memory : public Preset::Files {
public:
    std::vector<uint8_t> bytes;
    int failRead = 0;

    bool open(const char*, bool writing) override {
        if (writing) bytes.clear();
        at = 0;
        return true;
    }
    long size() override {
        at = 0;
        return long(bytes.size());
    }
    bool read(void* out, size_t n) override {
        if (++reads == failRead || bytes.size() - at < n) return false;
        std::memcpy(out, bytes.data() + at, n);
        at += n;
        return true;
    }
    bool write(const void* in, size_t n) override {
        bytes.insert(bytes.end(), static_cast<const uint8_t*>(in), static_cast<const uint8_t*>(in) + n);
        return true;
    }
    bool close() override { return true; }
    bool replace(const char*, const char*) override { return true; }
    void remove(const char*) override {}

private:
    size_t at = 0;
    int reads = 0;
};

bool known(const char* message) {
    for (const char* m : {Preset::CANNOT_OPEN, Preset::BAD_CONTENT, Preset::CANNOT_READ_HEADER, Preset::WRONG_HEADER,
                          Preset::CANNOT_READ_PARAMS})
        if (message == m) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Preset format(HEADER);
    for (int failRead = 0; failRead <= 3; failRead++) {
        Memory file;
        file.bytes.assign(data, data + size);
        file.failRead = failRead;
        Preset::Values values{-7, -7.0f};
        const char* message = format.load(file, "preset", values, LOW, HIGH);
        if (message) {
            if (!known(message) || values.state != -7 || values.frequency != -7.0f) __builtin_trap();
            continue;
        }
        if (failRead != 0) __builtin_trap();
        if ((values.state != 0 && values.state != 1) || !(values.frequency >= LOW && values.frequency <= HIGH))
            __builtin_trap();
        Memory again;
        if (format.save(again, "preset", values) != nullptr || again.bytes != file.bytes) __builtin_trap();
    }
    return 0;
}
