// The sound-file layer of the Windows build: WAV only, through our own reader and writer.
#include <cctype>
#include "Audio_file.h"
#include "Wav_file.h"

// Wav_in does all the reading; a failed open leaves its reason in error and answers none.
std::unique_ptr<Audio_in> Audio_in::open(const std::string& path, std::string& error) {
    auto in = std::make_unique<Wav_in>();
    if (!in->open(path, error)) return nullptr;
    return in;
}

std::unique_ptr<Audio_out> Audio_out::create(const std::string& path, const std::string& typeName,
                                             Audio_encoding encoding, int32_t channels, int32_t rate,
                                             std::string& error) {
    // The type comes from the text after typeName's last dot, lowercased, so "take.WAV" passes,
    // while a name with no dot gives an empty ending and is refused.
    const size_t dot = typeName.rfind('.');
    std::string ending = dot == std::string::npos ? "" : typeName.substr(dot + 1);
    for (char& c : ending) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (ending != "wav") {
        error = typeName + ": unsupported file type (this build writes .wav only)";
        return nullptr;
    }
    auto out = std::make_unique<Wav_out>();
    // The encoding is passed on to Wav_out as it is; a failed create leaves its reason in error
    // and answers none.
    if (!out->create(path, encoding, channels, rate, error)) return nullptr;
    return out;
}
