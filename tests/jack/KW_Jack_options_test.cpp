// kirn's command line: each option as the user types it, and a clear refusal of what it cannot take.
#include <gtest/gtest.h>
#include <vector>
#include "jack/KW_Jack_options.h"

namespace {

// One command line as typed after the program's name, whether parse must accept it, and the text
// the refusal must begin with.
struct Case {
    std::vector<const char*> args;
    bool ok;
    const char* error;  // the start of the refusal
};

// Puts "kirn" in front as argv[0], so each case lists only the options; the vector lives through
// the call, so argv.data() stays valid while parse reads it.
bool parse(const std::vector<const char*>& args, KW_Jack_options& o, std::string& error) {
    std::vector<const char*> argv{"kirn"};
    argv.insert(argv.end(), args.begin(), args.end());
    return o.parse(int(argv.size()), argv.data(), error);
}

TEST(JackOptions, TakesEachOptionAndRefusesWhatItCannotRead) {
    const Case cases[] = {
        {{}, true, ""},
        {{"--no-gui", "--connect", "--frequency", "1500", "--state", "off", "--name", "second"}, true, ""},
        {{"--state", "1"}, true, ""},
        {{"--frequency"}, false, "--frequency needs a value"},
        {{"--frequency", "loud"}, false, "--frequency takes a number"},
        {{"--frequency", "12x"}, false, "--frequency takes a number"},
        {{"--frequency", "nan"}, false, "--frequency takes a number"},
        {{"--state", "maybe"}, false, "--state takes on or off"},
        {{"--name", ""}, false, "--name takes a name"},
        {{"--loud"}, false, "unknown option \"--loud\""},
    };
    for (const Case& c : cases) {
        KW_Jack_options o;
        std::string error;
        EXPECT_EQ(c.ok, parse(c.args, o, error)) << (c.args.empty() ? "" : c.args[0]);
        // rfind(prefix, 0) gives 0 only when error begins with the prefix; an empty prefix matches
        // any text, so the accepted cases check only the return value.
        EXPECT_EQ(0u, error.rfind(c.error, 0)) << error;
    }
}

TEST(JackOptions, DefaultsAndValues) {
    KW_Jack_options o;
    std::string error;
    ASSERT_TRUE(parse({}, o, error));
    EXPECT_TRUE(o.gui);
    EXPECT_FALSE(o.connect);
    EXPECT_FALSE(o.frequency.has_value()) << "nothing given: the remembered setting stays";
    EXPECT_FALSE(o.state.has_value());
    EXPECT_EQ("kirn", o.name);
    // Parses into the same object that already holds the defaults, showing each given option
    // overwrites its field: "2515" becomes 2515.0f and "off" gives state false.
    ASSERT_TRUE(parse({"--no-gui", "--frequency", "2515", "--state", "off", "--name", "two"}, o, error));
    EXPECT_FALSE(o.gui);
    EXPECT_EQ(2515.0f, o.frequency.value());
    EXPECT_FALSE(o.state.value());
    EXPECT_EQ("two", o.name);
}

}  // namespace
