// Where diagnostics go, and what the interpreter says of a command beyond its result: whether it made an
// object.
#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>
#include "Command_said.h"
#include "Probe.h"
#include "core/KW_diagnostics.h"

namespace {

// The lines a sink received, each as it came.
struct Taken {
    std::vector<std::string> lines;
    static void take(const char* line, void* to) { static_cast<Taken*>(to)->lines.push_back(line); }
};

TEST(Diagnostics, ASinkTakesEachLineWholeAndStandardOutputGetsNone) {
    Probe* probe = nullptr;
    ASSERT_EQ(KW_OK, KW_command("Probe", &probe));
    Taken t;
    const KW_Diagnostics before = KW_setDiagnostics({&Taken::take, &t});
    // Past the formatting's own room on the stack, a quoted command still arrives whole.
    const std::string longCommand = "%o -" + std::string(2000, 'z') + " 1";
    const Said r = said(longCommand.c_str(), probe);
    const Said unknown = said("Nope");
    KW_setDiagnostics(before);
    EXPECT_EQ(KW_ERROR_COMMAND_NOT_PARAM, r.status);
    EXPECT_EQ("", r.out + unknown.out) << "nothing on standard output while a sink is set";
    const std::vector<std::string> expected{"spcpp: " + longCommand, "spcpp: param '" + longCommand.substr(4) + "' not found",
                                            "spcpp: command 'Nope' not found"};
    EXPECT_EQ(expected, t.lines);
    EXPECT_EQ("spcpp: command 'Nope' not found\n", said("Nope").out) << "standard output again once restored";
    KW_command("%o -delete", probe);
}

// KW_vcommand with its report of what it made; the arguments made here.
KW_status run(char* text, char* result, int* capacity, bool* created, ...) {
    va_list args;
    va_start(args, created);
    const KW_status s = KW_vcommand(KW_RESULT_TEXT, text, result, capacity, args, created);
    va_end(args);
    return s;
}

struct Creation {
    const char* command;  // its %o, if any, a live probe
    bool creates;
};

TEST(Diagnostics, TheInterpreterSaysWhetherACommandMadeAnObject) {
    Probe* probe = nullptr;
    ASSERT_EQ(KW_OK, KW_command("Probe", &probe));
    for (const Creation c : {Creation{"Probe", true}, Creation{"Probe -n 3", true}, Creation{"Probe %o -n 3", false},
                             Creation{"%o -n 3", false}, Creation{"Nope -n 3", false}, Creation{"Probe 12", false},
                             Creation{"Probe word", true}}) {
        EXPECT_EQ(c.creates, KW_creates(c.command)) << c.command;
        std::string text = c.command;
        bool created = !c.creates;
        char result[256];
        int capacity = sizeof result;
        testing::internal::CaptureStdout();
        const KW_status s = run(&text[0], result, &capacity, &created, probe);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(c.creates, created) << c.command << ": " << s;
        if (created) {
            int end = 0;
            KW_command("%o -delete", KW_scan_token(result, &end, " ").p);
        }
    }
    KW_command("%o -delete", probe);
}

}  // namespace
