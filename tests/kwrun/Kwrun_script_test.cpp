// Script text as people write it, names, queries and timed lines, several files and channels.
#include "kwrun/Kwrun_fixture.h"

using namespace kwrun_test;

TEST_F(KwrunTest, WindowsLineEndsTabsCommentsAndEmptyLinesWork) {
    write(path("in.wav"), sine(440, 0.5, 3000));
    const std::string s =
        script("\xEF\xBB\xBF# a copy, saved with a byte-order mark\r\n\r\n\tcopy\t=\tKW_Effect_Copy -i $in1   -o $out1  # all of it\r\n   \r\n"
               "$copy -is\r\n");
    const Result r = run({s, "-i", path("in.wav"), "-o", path("out.wav")});
    ASSERT_EQ(0, r.status) << r.err;
    EXPECT_EQ("1\n", r.out);  // the query's answer
    const Sound in = read(path("in.wav")), out = read(path("out.wav"));
    ASSERT_EQ(in.frames(), out.frames());
    for (int64_t i = 0; i < in.frames(); ++i) ASSERT_NEAR(in.at(i), out.at(i), 0x1p-30) << i;
}

// Two files (the second stereo and shorter): their channels numbered on, the shorter one silent at its end;
// three outputs, the second never written.
TEST_F(KwrunTest, ChannelsOfSeveralFilesAreNumberedInOrder) {
    Sound a = sine(440, 0.5, 2000), b = sine(220, 0.25, 1500, 44100, 2);
    for (int64_t i = 0; i < b.frames(); ++i) b.samples[size_t(2 * i + 1)] = -0.125f;
    write(path("a.wav"), a);
    write(path("b.wav"), b);
    const std::string s = script("KW_Effect_Copy -i $in1 -o $out1\nKW_Effect_Copy -i $in3 -o $out3\n");
    const Result r = run({s, "-i", path("a.wav"), "-i", path("b.wav"), "-o", path("out.wav")});
    ASSERT_EQ(0, r.status) << r.err;
    const Sound out = read(path("out.wav"));
    ASSERT_EQ(3, out.channels);
    ASSERT_EQ(2000, out.frames());
    for (int64_t i = 0; i < 2000; ++i) {
        ASSERT_NEAR(a.at(i), out.at(i, 0), 0x1p-30) << i;
        ASSERT_EQ(0.0f, out.at(i, 1)) << i;
        ASSERT_EQ(i < 1500 ? -0.125f : 0.0f, out.at(i, 2)) << i;
    }
}

// A line with a time runs before the first block that starts there: the sign changes at 0.5 s (block 5 of 100
// frames), not before; with the block length given, stated by the script, or both alike.
TEST_F(KwrunTest, TimedLinesRunWhenTheSoundReachesThem) {
    Sound in;
    in.samples.assign(1000, 0.5f);
    in.rate = 1000;
    write(path("in.wav"), in);
    const std::string timed = "c = KW_Effect_Copy -i $in1 -o $out1\n@0.45 $c -mode stn\n";
    const std::string given = script(timed, "given.kw"), stated = script(timed + "block 100\n", "stated.kw");
    const std::vector<std::vector<std::string>> blocks = {
        {given, "--block", "100"}, {stated}, {stated, "--block", "100"}};
    for (std::vector<std::string> args : blocks) {
        args.insert(args.end(), {"-i", path("in.wav"), "-o", path("out.wav")});
        ASSERT_EQ(0, run(args).status) << args.size();
        const Sound out = read(path("out.wav"));
        for (int64_t i = 0; i < 1000; ++i) ASSERT_EQ(i < 500 ? 0.5f : -0.5f, out.at(i)) << i;
    }
}

// The clock every node gets is the file's rate, or the one given; a clock the script sets stays.
TEST_F(KwrunTest, NodesRunAtTheFilesRate) {
    write(path("in.wav"), sine(440, 0.5, 100, 22050));
    const std::string s = script("a = KW_Effect_Copy -i $in1 -o $out1\nb = KW_Effect_Copy -clock 8000\n"
                                 "$a -clock\n$b -clock\n");
    Result r = run({s, "-i", path("in.wav"), "-o", path("out.wav")});
    ASSERT_EQ(0, r.status) << r.err;
    EXPECT_EQ("22050\n8000\n", r.out);
    r = run({s, "-i", path("in.wav"), "-o", path("out.wav"), "--rate", "32000"});
    ASSERT_EQ(0, r.status) << r.err;
    EXPECT_EQ("32000\n8000\n", r.out);
    EXPECT_EQ(32000, read(path("out.wav")).rate);
}
