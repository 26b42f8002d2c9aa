// Failures: the message names the script's line or the file, the exit status is not zero, and no output
// file is left behind (one that was there stays as it was).
#include <sys/stat.h>
#include <csignal>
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
        {"c = KW_Effect_Copy -i $in1 -o $out1\n@0.5 $c -bogus 1\n", ":2: Param not found: param 'bogus 1' not found"},
        {"KW_Buffer\n", ": the script writes no output"},
        // Timed lines that could never act, refused before the sound starts (the last even past its end).
        {std::string(COPY) + "@0.5 KW_Effect_Copy -i $in1 -o $out1\n", ":2: a timed line cannot create an object"},
        {std::string(COPY) + "@0.5 b = KW_Buffer\n", ":2: a timed line cannot create an object"},
        {"c = KW_Effect_Copy -i $in1 -o $out1\n@0.5 $c -o $out2\n", ":2: unknown name '$out2' (a timed line"},
        {"c = KW_Effect_Copy -i $in1 -o $out1\n@0.5 $c -mode stn\n@0.25 $c -mode set\n",
         ":3: '@0.25' comes before '@0.5' of line 2"},
        {"c = KW_Effect_Copy -i $in1 -o $out1\n@9 $nothing -mode stn\n", ":2: unknown name '$nothing'"},
        // The block length a script states.
        {"block 0\n" + std::string(COPY), ":1: 'block' takes the frames a block"},
        {"block many\n" + std::string(COPY), ":1: 'block' takes the frames a block"},
        {std::string(COPY) + "@0.5 block 64\n", ":2: 'block' takes the frames a block"},
        {"block 64\n" + std::string(COPY) + "block 128\n", ":3: block 128 differs from block 64 on line 1"},
        {"block 8388608\n" + std::string(COPY), ":1: block 8388608 out of 1 to 4194304"},
        // The tail a script states.
        {"tail -1\n" + std::string(COPY), ":1: 'tail' takes the seconds the sound goes on after the input"},
        {"tail 2s\n" + std::string(COPY), ":1: 'tail' takes the seconds"},
        {"tail 1 2\n" + std::string(COPY), ":1: 'tail' takes the seconds"},
        {"tail 1\n" + std::string(COPY) + "tail 1\n", ":3: a second 'tail' (line 1 states one)"},
        // An option that did not take its argument (the plug-in would go on with the option unchanged).
        {"KW_Effect_Lopass -i $in1 -o $out1 -f abc\n", ":1: Argument ignored: param 'f' ignored its argument 'abc'"},
        {"KW_Effect_Lopass -i $in1 -o $out1 -f 1000abc\n", ":1: Argument ignored: param 'f' ignored its argument '1000abc'"},
        {"KW_Effect_Lopass -i $in1 -o $out1 -f 1,000\n", ":1: Argument ignored: param 'f' ignored its argument '1,000'"},
        {"KW_Effect_Lopass -i $in1 -o $out1 -f -5\n", ":1: Argument ignored: param 'f' ignored its argument '-5'"},
        {std::string(COPY) + "KW_Effect_Bapass -i $in1 -o $out1 -f 1000 -q 1\n", ":2: Argument ignored: param 'q' ignored its argument '1'"},
        {"KW_Effect_Copy -i $in1 -o $out1 -mode sideways\n", ":1: Argument ignored: param 'mode' ignored its argument 'sideways'"},
        {"c = KW_Effect_Copy -i $in1 -o $out1\n@0.5 $c -is many\n", ":2: Argument ignored: param 'is' ignored its argument 'many'"},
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
                                "c = KW_Effect_Copy -i $in1 -o $out1\n@0.01 $c -nothing\n"}) {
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
        {script(COPY), "-i", path("in.wav"), "-o", path("out.wav"), "--tail", "-1"},
        {script(COPY), "-i", path("in.wav"), "-o", path("out.wav"), "--tail", "2s"},
        {script(COPY), "-i", path("in.wav"), "-o", path("out.wav"), "--tail", "3601"},
        {script(COPY), "-i", path("in.wav"), "-o", path("out.wav"), "--tail"},
    };
    write(path("in.wav"), sine(440, 0.5, 1000));
    for (const auto& args : lines) {
        const Result r = run(args);
        EXPECT_EQ(2, r.status) << args.size();
        EXPECT_NE(std::string::npos, r.err.find("usage: kwrun SCRIPT")) << r.err;
        EXPECT_FALSE(std::filesystem::exists(path("out.wav")));
    }
}

// Asked for its usage, kwrun prints it on standard output and does nothing else, whatever else was given.
TEST_F(KwrunTest, HelpPrintsTheUsage) {
    write(path("in.wav"), sine(440, 0.5, 1000));
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, {"-h"},
                                                 {script(COPY), "-i", path("in.wav"), "-o", path("out.wav"), "--help"}}) {
        const Result r = run(args);
        EXPECT_EQ(0, r.status) << args.size();
        EXPECT_EQ(0u, r.out.find("usage: kwrun SCRIPT")) << r.out;
        for (const char* option : {"-i IN", "-o OUT", "--rate R", "--block N", "--tail SECONDS", "--help"})
            EXPECT_NE(std::string::npos, r.out.find(std::string("\n  ") + option)) << option;
        EXPECT_EQ("", r.err);
        EXPECT_FALSE(std::filesystem::exists(path("out.wav")));
    }
}

namespace {

// The file's bytes from..from+n overwritten with zeros (n past the end: the file cut at from).
void damage(const std::string& path, int64_t from, int64_t n) {
    std::string bytes = text(path);
    if (from + n >= int64_t(bytes.size())) bytes.resize(size_t(from));
    else std::fill_n(bytes.begin() + from, n, '\0');
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

// A decoder's fault ends the run with the library's text and leaves the old output; a file that merely ends
// early, or promises no sound, is run with a warning that names it.
TEST_F(KwrunTest, DamagedInputsFailAndShortOnesAreNamed) {
    Sound flac = noise(0.5, 2 * 44100);
    flac.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    write(path("whole.flac"), flac);
    const int64_t size = int64_t(std::filesystem::file_size(path("whole.flac")));
    Sound wav = flac;
    wav.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    write(path("whole.wav"), wav);
    Sound none;
    write(path("empty.wav"), none);
    struct Case {
        std::string name;
        int64_t from, n;    // the bytes overwritten, as damage() takes them; n 0: none
        std::string said;   // on standard error after "kwrun: " and the file's name
        int64_t frames;     // written; -1: no output
    };
    const Case cases[] = {
        {"whole.flac", size / 2, 4000, ": Error : flac decoder lost sync", -1},
        {"whole.flac", size / 2, size, ": Error : flac decoder lost sync", -1},
        {"whole.wav", 44 + 2 * 30000, int64_t(std::filesystem::file_size(path("whole.wav"))),
         ": ends 58200 frames before its header says", 30000},
        {"empty.wav", 0, 0, ": its header promises no sound (0 frames)", 0},
    };
    const std::string s = script(COPY);
    for (const Case& c : cases) {
        const std::string in = path("in-" + c.name);
        std::filesystem::copy_file(path(c.name), in, std::filesystem::copy_options::overwrite_existing);
        if (c.n) damage(in, c.from, c.n);
        std::ofstream(path("out.wav"), std::ios::binary) << "the old file";
        const Result r = run({s, "-i", in, "-o", path("out.wav")});
        const std::string said = c.frames < 0 ? "kwrun: " + in + c.said : "kwrun: warning: " + in + c.said;
        EXPECT_EQ(0u, r.err.find(said)) << r.err;
        EXPECT_FALSE(std::filesystem::exists(path("out.wav.part")));
        if (c.frames < 0) {
            EXPECT_EQ(1, r.status) << c.name;
            EXPECT_EQ("the old file", text(path("out.wav")));
        } else {
            EXPECT_EQ(0, r.status) << r.err;
            EXPECT_EQ(c.frames, read(path("out.wav")).frames());
        }
    }
}

namespace {

// A WAV header of 32-bit float mono at 8000 Hz that promises frames frames.
std::string floatHeader(uint32_t frames) {
    const auto le = [](uint32_t v, int n) {
        std::string b;
        for (int i = 0; i < n; ++i) b += char(v >> 8 * i);
        return b;
    };
    return "RIFF" + le(36 + 4 * frames, 4) + "WAVEfmt " + le(16, 4) + le(3, 2) + le(1, 2) + le(8000, 4) +
           le(32000, 4) + le(4, 2) + le(32, 2) + "data" + le(4 * frames, 4);
}

}  // namespace

// A run stopped by a signal while the sound streams in through a pipe: it stops within a block of the
// signal, removes what it was writing and keeps the old output, with the exit status a shell gives.
TEST_F(KwrunTest, SignalsStopTheRunAndLeaveNoPartialFile) {
    std::signal(SIGPIPE, SIG_IGN);
    const std::string s = script(COPY);
    for (const int sig : {SIGINT, SIGTERM}) {
        std::filesystem::remove(path("in.wav"));
        ASSERT_EQ(0, mkfifo(path("in.wav").c_str(), 0600));
        std::ofstream(path("out.wav"), std::ios::binary) << "the old file";
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            std::freopen(path("stderr.txt").c_str(), "w", stderr);
            execl(KWRUN_PROGRAM, KWRUN_PROGRAM, s.c_str(), "-i", path("in.wav").c_str(), "-o", path("out.wav").c_str(),
                  "--block", "100", static_cast<char*>(nullptr));
            _exit(127);
        }
        std::ofstream pipe(path("in.wav"), std::ios::binary);
        const std::string block(400, '\0');  // 100 frames of silence
        pipe << floatHeader(1000000) << block << block << std::flush;
        for (int i = 0; i < 1000 && !std::filesystem::exists(path("out.wav.part")); ++i) usleep(10000);
        EXPECT_TRUE(std::filesystem::exists(path("out.wav.part")));
        ASSERT_EQ(0, kill(pid, sig));
        usleep(100000);
        // Enough for the block it waits for, and more that it must not wait for.
        for (int b = 0; b < 5; ++b) pipe << block << std::flush;
        int status = 0;
        for (int i = 0; i < 1000 && waitpid(pid, &status, WNOHANG) == 0; ++i) usleep(10000);
        if (waitpid(pid, &status, WNOHANG) == 0) {
            ADD_FAILURE() << "still running after the signal and 5 blocks";
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
        pipe.close();
        ASSERT_TRUE(WIFEXITED(status)) << sig;
        EXPECT_EQ(128 + sig, WEXITSTATUS(status));
        const std::string said = text(path("stderr.txt"));
        EXPECT_NE(std::string::npos, said.find(sig == SIGINT ? "stopped by SIGINT" : "stopped by SIGTERM")) << said;
        EXPECT_FALSE(std::filesystem::exists(path("out.wav.part")));
        EXPECT_EQ("the old file", text(path("out.wav")));
    }
}

// Memory runs out (a process limit and the largest block): a message, no partial file.
TEST_F(KwrunTest, OutOfMemoryIsAnErrorAndLeavesNoPartialFile) {
    write(path("in.wav"), sine(440, 0.5, 1000, 44100, 8));
    std::string s;
    for (int c = 1; c <= 8; ++c) s += "KW_Effect_Copy -i $in" + std::to_string(c) + " -o $out" + std::to_string(c) + "\n";
    const Result r = run({script(s), "-i", path("in.wav"), "-o", path("out.wav"), "--block", "4194304"}, "ulimit -v 400000; ");
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(0u, r.err.find("kwrun: out of memory")) << r.err;
    EXPECT_FALSE(std::filesystem::exists(path("out.wav")));
    EXPECT_FALSE(std::filesystem::exists(path("out.wav.part")));
}

// Timed lines the sound never reaches are named after the run; the noise reduction on a file shorter than
// the two seconds it learns says so.
TEST_F(KwrunTest, TimedLinesThatNeverRanAreNamed) {
    write(path("in.wav"), sine(440, 0.5, 44100 * 3 / 2));
    const std::string s = script("c = KW_Effect_Copy -i $in1 -o $out1\n@1 $c -mode stn\n@1.5 $c -mode set\n@7 $c -nothing\n");
    Result r = run({s, "-i", path("in.wav"), "-o", path("out.wav")});
    EXPECT_EQ(0, r.status);
    EXPECT_EQ("kwrun: warning: " + s + ":3: @1.5 never ran: the sound ends at 1.500 s\nkwrun: warning: " + s +
                  ":4: @7 never ran: the sound ends at 1.500 s\n",
              r.err);
    r = run({example("denoise.kw"), "-i", path("in.wav"), "-o", path("out.wav")});
    EXPECT_EQ(0, r.status);
    EXPECT_NE(std::string::npos, r.err.find("denoise.kw:56: @2 never ran: the sound ends at 1.500 s")) << r.err;
}
