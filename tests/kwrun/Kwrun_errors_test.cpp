// Failures: the message names the script's line or the file, the exit status is not zero, and no output
// file is left behind (one that was there stays as it was).
#include "kwrun/Kwrun_fixture.h"

using namespace kwrun_test;

namespace {

const char COPY[] = "KW_Effect_Copy -i $in1 -o $out1\n";

}  // namespace

TEST_F(KwrunTest, FailingLinesStopTheRunWithTheirLineAndTheInterpretersTexts) {
    struct Case {
        std::string script, message;
    };
    const Case cases[] = {
        {std::string(COPY) + "\n# a comment\nKW_Effect_Copy -i $in1 -zz 1\n", ":4: Param not found: param 'zz 1' not found"},
        {"KW_Nothing -i $in1\n", ":1: Command not found: command 'KW_Nothing -i 0x"},
        {std::string(COPY) + "KW_Effect_Copy -i $in1 -o $nowhere\n", ":2: unknown name '$nowhere'"},
        {"KW_Effect_Copy -i $in2 -o $out1\n", ":1: unknown name '$in2'"},
        {"c = KW_Effect_Copy -i $in1 -o $out1\n$c -delete\n$c -is 2\n", ":3: '$c' was deleted"},
        {"x = KW_Effect_Lopass -i $in1 -o $out1\ny = $x -f 100\n", ":2: 'y' names nothing"},
        {"2x = KW_Buffer\n", ":1: bad name '2x'"},
        {"KW_Effect_Copy -i %o -o $out1\n", ":1: '%o' takes a program's argument"},
        {"@soon KW_Buffer\n", ":1: bad time '@soon'"},
        {std::string(COPY) + "@0.5 KW_Effect_Copy -bogus\n", ":2: Param not found: param 'bogus' not found"},
        {"KW_Buffer\n", ": the script writes no output"},
    };
    write(path("in.wav"), sine(440, 0.5, 44100));
    for (const Case& c : cases) {
        const std::string s = script(c.script);
        const Result r = run({s, "-i", path("in.wav"), "-o", path("out.wav")});
        EXPECT_EQ(1, r.status) << c.script;
        EXPECT_EQ(0u, r.err.find("kwrun: " + s)) << r.err;
        EXPECT_NE(std::string::npos, r.err.find(c.message)) << r.err;
        EXPECT_FALSE(std::filesystem::exists(path("out.wav"))) << c.script;
        EXPECT_FALSE(std::filesystem::exists(path("out.wav.part"))) << c.script;
    }
}

TEST_F(KwrunTest, UnreadableFilesAreNamedWithTheLibrarysText) {
    const std::string s = script(COPY);
    const char corrupt[] = "RIFF\x10\0\0\0WAVEfmt garbage garbage";
    std::ofstream(path("corrupt.wav"), std::ios::binary).write(corrupt, sizeof corrupt - 1);
    std::ofstream(path("text.wav"), std::ios::binary) << "not a sound file at all, just words";
    struct Case {
        std::string file, message;
    };
    const Case cases[] = {
        {path("missing.wav"), path("missing.wav") + ": System error : No such file or directory"},
        {path("corrupt.wav"), path("corrupt.wav") + ": "},
        {path("text.wav"), path("text.wav") + ": Format not recognised"},
    };
    for (const Case& c : cases) {
        const Result r = run({s, "-i", c.file, "-o", path("out.wav")});
        EXPECT_EQ(1, r.status) << c.file;
        EXPECT_EQ(0u, r.err.find("kwrun: " + c.message)) << r.err;
        EXPECT_FALSE(std::filesystem::exists(path("out.wav")));
    }
    write(path("in.wav"), sine(440, 0.5, 1000));
    const Result r = run({s, "-i", path("in.wav"), "-o", path("out.mp9")});
    EXPECT_EQ(1, r.status);
    EXPECT_NE(std::string::npos, r.err.find("out.mp9: unsupported file type")) << r.err;
    EXPECT_FALSE(std::filesystem::exists(path("out.mp9.part")));
}

// Before the sound runs, and while it runs (a timed line failing in the second block).
TEST_F(KwrunTest, AFailureKeepsTheOutputThatWasThere) {
    std::ofstream(path("out.wav"), std::ios::binary) << "the old file";
    write(path("in.wav"), sine(440, 0.5, 1000));
    for (const char* failing : {"KW_Effect_Copy -i $in1 -o $out1 -nothing\n",
                                "KW_Effect_Copy -i $in1 -o $out1\n@0.01 KW_Effect_Copy -nothing\n"}) {
        const Result r = run({script(failing), "-i", path("in.wav"), "-o", path("out.wav")});
        EXPECT_EQ(1, r.status);
        EXPECT_NE(std::string::npos, r.err.find("param 'nothing' not found")) << r.err;
        EXPECT_EQ("the old file", text(path("out.wav"))) << failing;
        EXPECT_FALSE(std::filesystem::exists(path("out.wav.part")));
    }
    // A successful run replaces it.
    ASSERT_EQ(0, run({script(COPY), "-i", path("in.wav"), "-o", path("out.wav")}).status);
    EXPECT_EQ(1000, read(path("out.wav")).frames());
}

TEST_F(KwrunTest, CommandLinesItDoesNotTakeAreRefused) {
    const std::vector<std::vector<std::string>> lines = {
        {},
        {script(COPY)},
        {script(COPY), "-i", path("in.wav")},
        {script(COPY), "-i", path("in.wav"), "-o"},
        {script(COPY), "-i", path("in.wav"), "-o", path("out.wav"), "--block", "0"},
        {script(COPY), "-i", path("in.wav"), "-o", path("out.wav"), "--rate", "fast"},
        {script(COPY), "-i", path("in.wav"), "-o", path("out.wav"), "--loud"},
    };
    write(path("in.wav"), sine(440, 0.5, 1000));
    for (const auto& args : lines) {
        const Result r = run(args);
        EXPECT_EQ(2, r.status) << args.size();
        EXPECT_NE(std::string::npos, r.err.find("usage: kwrun SCRIPT")) << r.err;
        EXPECT_FALSE(std::filesystem::exists(path("out.wav")));
    }
}
