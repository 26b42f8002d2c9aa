// Writes the plug-in's Turtle description from its template, with the port numbers, ranges, defaults
// and texts the code itself has, so that no number is kept twice.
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

}  // namespace

int main(int argc, char** argv) {
    KW_Main_Port::Ranges r;
    if (argc != 3 || !KW_Main_Port::ranges(r)) {
        std::fprintf(stderr, "usage: kw_lv2_ttl TEMPLATE OUTPUT (and an effect that builds)\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    std::stringstream text;
    text << in.rdbuf();
    std::string ttl = text.str();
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
        {"%STATE_DEFAULT%", r.stateDefault > 0.5f ? "1" : "0"},
        {"%FREQUENCY_DEFAULT%", number(r.frequencyDefault)},
        {"%FREQUENCY_LOW%", number(r.frequencyLow)},
        {"%FREQUENCY_HIGH%", number(r.frequencyHigh)},
        {"%CUTOFF_LOW%", number(KW_Main_Port::cutoffOf(r.frequencyLow, r))},
        {"%CUTOFF_HIGH%", number(KW_Main_Port::cutoffOf(r.frequencyHigh, r))},
    };
    for (const auto& [token, value] : values)
        for (size_t at; (at = ttl.find(token)) != std::string::npos;) ttl.replace(at, std::string(token).size(), value);
    if (!in.is_open() || ttl.find('%') != std::string::npos) {
        std::fprintf(stderr, "kw_lv2_ttl: %s has a token without a value, or cannot be read\n", argv[1]);
        return 1;
    }
    std::ofstream out(argv[2]);
    out << ttl;
    return out.good() ? 0 : 1;
}
