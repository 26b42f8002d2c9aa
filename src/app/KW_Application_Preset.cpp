/*
 * Saves and loads a preset through a Files object: save writes to a temporary file and moves it
 * over the target only when writing and closing succeeded, while load checks size, header and
 * values before copying anything out. Every failure returns one of the message constants; success
 * returns null.
 */
#include "app/KW_Application_Preset.h"
#include <cstring>
#include <string>

const char KW_Application_Preset::CANNOT_CREATE[] = "Cannot open preset file.";
const char KW_Application_Preset::CANNOT_WRITE_HEADER[] = "Cannot write header to preset file.";
const char KW_Application_Preset::CANNOT_WRITE_PARAMS[] = "Cannot write params to preset file.";
const char KW_Application_Preset::CANNOT_OPEN[] = "Cannot open this file.";
const char KW_Application_Preset::BAD_CONTENT[] = "Bad content in preset file.";
const char KW_Application_Preset::CANNOT_READ_HEADER[] = "Cannot read header in preset file.";
const char KW_Application_Preset::WRONG_HEADER[] = "Wrong header in preset file.";
const char KW_Application_Preset::CANNOT_READ_PARAMS[] = "Cannot read params from preset file.";
const char KW_Application_Preset::TEMPORARY_SUFFIX[] = ".tmp";

static_assert(sizeof(int32_t) == 4 && sizeof(float) == 4, "each value is stored in 4 bytes");

// The stored length counts the header's zero byte, so writing, reading and comparing all include
// it.
KW_Application_Preset::KW_Application_Preset(const char* h) : header(h), length(std::strlen(h) + 1) {}

// A failure to close loses the values still buffered; a target that cannot be replaced (read-only, say)
// is one that cannot be opened for writing.
const char* KW_Application_Preset::save(Files& files, const char* path, const Values& values) const {
    // For "a.kirn" the temporary file is "a.kirn.tmp".
    const std::string temporary = std::string(path) + TEMPORARY_SUFFIX;
    if (!files.open(temporary.c_str(), true)) return CANNOT_CREATE;
    const char* message = write(files, values);
    // A close failure counts only when writing succeeded, so the first message wins.
    if (!files.close() && !message) message = CANNOT_WRITE_PARAMS;
    if (!message && !files.replace(temporary.c_str(), path)) message = CANNOT_CREATE;
    // Reached only after open succeeded, so any temporary file that was made is removed.
    if (message) files.remove(temporary.c_str());
    return message;
}

const char* KW_Application_Preset::write(Files& files, const Values& values) const {
    if (!files.write(header, length)) return CANNOT_WRITE_HEADER;
    // Raw in-memory bytes, 4 each, which the static_assert above guarantees.
    if (!files.write(&values.state, 4) || !files.write(&values.frequency, 4)) return CANNOT_WRITE_PARAMS;
    return nullptr;
}

const char* KW_Application_Preset::load(Files& files, const char* path, Values& values, float low,
                                        float high) const {
    if (!files.open(path, false)) return CANNOT_OPEN;
    const char* message = read(files, values, low, high);
    files.close();
    return message;
}

const char* KW_Application_Preset::read(Files& files, Values& values, float low, float high) const {
    const long n = files.size();
    // The size is checked before any read: a 3-character header is 4 bytes with its zero, so the
    // file must be exactly 12.
    if (n < 0 || size_t(n) != size()) return BAD_CONTENT;
    // The header with its zero byte: the same text, and nothing behind it within the header's bytes.
    std::string text(length, '\0');
    if (!files.read(text.data(), length)) return CANNOT_READ_HEADER;
    if (std::memcmp(text.data(), header, length) != 0) return WRONG_HEADER;
    // Read into a local so values keeps its old contents on every failure.
    Values v;
    if (!files.read(&v.state, 4) || !files.read(&v.frequency, 4)) return CANNOT_READ_PARAMS;
    // Comparisons with a NaN are false: it is refused too.
    if ((v.state != 0 && v.state != 1) || !(v.frequency >= low && v.frequency <= high)) return BAD_CONTENT;
    values = v;
    return nullptr;
}
