// Writes the plug-ins' Turtle description from its template, with the port numbers, ranges, defaults
// and texts the code itself has, so that no number is kept twice. A token %INCLUDE name% stands for the
// text of the file `name` beside the template (what both plug-ins share).
//   kw_lv2_ttl TEMPLATE OUTPUT
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include "formats/ports/KW_Main_Port.h"
#include "plugin/KW_Product.h"

namespace {

// The shortest decimal that reads back as the same float, with a point: Turtle reads it as a decimal.
std::string number(float value) {
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text - 3, value, std::chars_format::fixed).ptr;
    std::string s(text, end);
    return s.find('.') == std::string::npos ? s + ".0" : s;
}

// The file's text, without its last line end; false when it cannot be read.
bool read(const std::string& path, std::string& text) {
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    text = all.str();
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return in.is_open();
}

// Puts each included file in its token's place; false when one cannot be read.
bool include(std::string& ttl, const std::string& folder) {
    const std::string open = "%INCLUDE ";
    for (size_t at; (at = ttl.find(open)) != std::string::npos;) {
        const size_t end = ttl.find('%', at + open.size());
        std::string text;
        if (end == std::string::npos || !read(folder + ttl.substr(at + open.size(), end - at - open.size()), text))
            return false;
        ttl.replace(at, end + 1 - at, text);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    KW_Main_Port::Ranges r;
    if (argc != 3 || !KW_Main_Port::ranges(r)) {
        std::fprintf(stderr, "usage: kw_lv2_ttl TEMPLATE OUTPUT (and an effect that builds)\n");
        return 2;
    }
    const std::string path = argv[1];
    std::string ttl;
    const bool whole = read(path, ttl) && include(ttl, path.substr(0, path.find_last_of('/') + 1));
    const std::pair<const char*, std::string> values[] = {
        {"%EFFECT_NAME%", KW_Product::EFFECT_NAME},
        {"%VENDOR%", KW_Product::VENDOR},
        {"%INPUT%", std::to_string(KW_Main_Port::INPUT)},
        {"%LEFT%", std::to_string(KW_Main_Port::LEFT)},
        {"%RIGHT%", std::to_string(KW_Main_Port::RIGHT)},
        {"%STATE%", std::to_string(KW_Main_Port::STATE)},
        {"%FREQUENCY%", std::to_string(KW_Main_Port::FREQUENCY)},
        {"%LATENCY%", std::to_string(KW_Main_Port::LATENCY)},
        {"%CUTOFF%", std::to_string(KW_Main_Port::CUTOFF)},
        {"%INPUT_RIGHT%", std::to_string(KW_Main_Port::INPUT_RIGHT)},
        {"%STATE_DEFAULT%", r.stateDefault > 0.5f ? "1" : "0"},
        {"%FREQUENCY_DEFAULT%", number(r.frequencyDefault)},
        {"%FREQUENCY_LOW%", number(r.frequencyLow)},
        {"%FREQUENCY_HIGH%", number(r.frequencyHigh)},
        {"%CUTOFF_LOW%", number(KW_Main_Port::cutoffOf(r.frequencyLow, r))},
        {"%CUTOFF_HIGH%", number(KW_Main_Port::cutoffOf(r.frequencyHigh, r))},
    };
    for (const auto& [token, value] : values)
        for (size_t at; (at = ttl.find(token)) != std::string::npos;) ttl.replace(at, std::string(token).size(), value);
    if (!whole || ttl.find('%') != std::string::npos) {
        std::fprintf(stderr, "kw_lv2_ttl: %s or a file it includes has a token without a value, or cannot be read\n",
                     argv[1]);
        return 1;
    }
    std::ofstream out(argv[2]);
    out << ttl;
    return out.good() ? 0 : 1;
}
