// The progress bar: on a terminal for files longer than a few seconds, never into a pipe or a file.
#include "kwrun/Kwrun_fixture.h"

using namespace kwrun_test;

namespace {

const char COPY[] = "KW_Effect_Copy -i $in1 -o $out1\n";

}  // namespace

TEST_F(KwrunTest, ProgressBarOnlyOnATerminal) {
    write(path("long.wav"), sine(440, 0.5, 8000 * 7, 8000));
    write(path("short.wav"), sine(440, 0.5, 8000 * 4, 8000));
    const std::string s = script(COPY);
    // Standard error to a file: nothing.
    Result r = run({s, "-i", path("long.wav"), "-o", path("out.wav")});
    ASSERT_EQ(0, r.status);
    EXPECT_EQ("", r.err);
    // On a terminal (a pseudo-terminal made by script(1)): the bar up to 100 %, for the long file only.
    for (const char* file : {"long.wav", "short.wav"}) {
        const std::string command = quote(KWRUN_PROGRAM) + " " + quote(s) + " -i " + quote(path(file)) + " -o " +
                                    quote(path("out.wav"));
        const std::string wrapped = "script -qec " + quote(command) + " /dev/null >" + quote(path("tty.txt"));
        ASSERT_EQ(0, std::system(wrapped.c_str()));
        const std::string seen = text(path("tty.txt"));
        if (std::string(file) == "long.wav") {
            EXPECT_NE(std::string::npos, seen.find("\r[########################################] 100%")) << seen;
            EXPECT_NE(std::string::npos, seen.find("]  50%")) << seen;
        } else {
            EXPECT_EQ(std::string::npos, seen.find('%')) << seen;
        }
    }
}

// A failure once the bar is drawn goes on a line of its own.
TEST_F(KwrunTest, AnErrorAfterTheBarStartsOnANewLine) {
    write(path("long.wav"), sine(440, 0.5, 8000 * 7, 8000));
    const std::string s = script("c = KW_Effect_Copy -i $in1 -o $out1\n@6 $c -nothing 1\n");
    const std::string command = quote(KWRUN_PROGRAM) + " " + quote(s) + " -i " + quote(path("long.wav")) + " -o " +
                                quote(path("out.wav"));
    const std::string wrapped = "script -qec " + quote(command) + " /dev/null >" + quote(path("tty.txt"));
    EXPECT_NE(0, std::system(wrapped.c_str()));
    const std::string seen = text(path("tty.txt"));
    const size_t error = seen.find("kwrun: " + s + ":2: Param not found");
    ASSERT_NE(std::string::npos, error) << seen;
    EXPECT_NE(std::string::npos, seen.find("]  85%")) << seen;
    EXPECT_EQ('\n', seen[error - 1]) << seen;
}
