// The ASIO streams and driver discovery against the test drivers, registered in the prefix for the
// length of this program.
#include <windows.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>
#include "support/ReportCatcher.h"
#include "audio/KW_Rts_Asio.h"
#include "audio/asio/AsioCalls.h"
#include "audio/asio/AsioDrivers.h"
#include "audio/driver/TestAsioDrivers_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;
// Registered during static initialisation, so the test drivers are in place before any suite here
// runs and stay for the whole program. gtest takes ownership of the environment object.
const testing::Environment* registration = testing::AddGlobalTestEnvironment(new TestAsioDrivers);
// A reference to the pointer itself, not a copy of its value, so it sees whatever the environment
// assigns to that pointer later.
TestAsioStats*& stats = TestAsioDrivers::stats;

// The host's work: every input through a float work buffer into the output of the same number.
KW_Rts_Asio* streaming = nullptr;
// Counts every call of passThrough. Tests compare it before and after a wait to see whether blocks
// still arrive.
std::atomic<int> callbacks{0};
// One row of 1024 floats for each pair index k. Each row stands between one input and its output
// during a block.
float work[KW_Rts_Asio::MAX_CHANNELS][1024];
// Pairs the kth input with the kth output and stops at the end of the shorter list, so a channel
// without a partner is left alone. Each input is first converted into a float buffer in the format
// the float stereo channels report, then from that buffer into the output, so copyBuffer runs in
// both directions in every block.
void passThrough() {
    ++callbacks;
    KW_Chain_Item* in = streaming->inputs.first();
    KW_Chain_Item* out = streaming->outputs.first();
    for (int k = 0; in != streaming->inputs.end() && out != streaming->outputs.end();
         ++k, in = in->next, out = out->next) {
        auto* i = static_cast<KW_Rts::Chan*>(in->data);
        KW_Rts::Chan w("work", 0x1002004, i->count);
        w.data = work[k];
        KW_Rts::copyBuffer(w, *i);
        KW_Rts::copyBuffer(*static_cast<KW_Rts::Chan*>(out->data), w);
    }
}

// Polls every 5 ms for up to 10 seconds and reports whether count reached atLeast. The final load
// decides, so a value reached right at the deadline still counts.
bool waitFor(const std::atomic<int>& count, int atLeast) {
    const auto until = Clock::now() + std::chrono::seconds(10);
    while (count.load() < atLeast && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return count.load() >= atLeast;
}

// Lists a chain's data pointers from first() up to end(), cast to T without any check, so the
// caller must know what the chain holds.
template <class T>
std::vector<T*> items(const KW_Chain& list) {
    std::vector<T*> v;
    for (KW_Chain_Item* it = list.first(); it != list.end(); it = it->next) v.push_back(static_cast<T*>(it->data));
    return v;
}

// Keeps only the ASIO streams among all registered stream instances, in chain order.
std::vector<KW_Rts_Asio*> asioStreams() {
    std::vector<KW_Rts_Asio*> found;
    for (KW_Rts* s : items<KW_Rts>(KW_Rts_instances))
        if (auto* a = dynamic_cast<KW_Rts_Asio*>(s)) found.push_back(a);
    return found;
}

// Returns the stream with this name after skipping `which` earlier matches. which is decremented
// only on a match, so with which = 1 the first match takes it to 0 and the second match is
// returned. Null when fewer streams carry the name.
KW_Rts_Asio* named(const char* name, int which = 0) {
    for (KW_Rts_Asio* s : asioStreams())
        if (std::string(s->name) == name && which-- == 0) return s;
    return nullptr;
}

std::vector<std::string> descriptions(KW_Rts* s) {
    std::vector<std::string> d;
    for (KW_Rts::Mode* m : items<KW_Rts::Mode>(s->modes)) d.push_back(m->description);
    return d;
}

// rfind with start position 0 can only match at the very start. The check therefore passes exactly
// when the caught text begins with the expected error, file, line and procedure block, and the
// whole text is printed on failure.
void expectReport(ReportCatcher& catcher, const char* call, int line, const char* proc) {
    const std::string text = catcher.text();
    EXPECT_EQ(text.rfind(std::string("Error: ") + call + "\nFile: ../../../projects/KW/KW/Rts/Asio\nLine: " +
                             std::to_string(line) + "\nProc: " + proc + "\n",
                         0),
              0u)
        << text;
}

class Asio : public testing::Test {
protected:
    // Registers passThrough as the host callback once for the whole suite; every test here relies
    // on it.
    static void SetUpTestSuite() { ASSERT_EQ(KW_Rts_Asio::classInit(passThrough), KW_OK); }
    // After destroyAll, no ASIO stream may remain in the instance list and no test driver object
    // may be alive.
    static void TearDownTestSuite() {
        KW_Rts_Asio::destroyAll();
        EXPECT_TRUE(asioStreams().empty());
        EXPECT_EQ(stats->alive, 0) << "the loaded driver is released";
    }
    // A test that nulls streaming after exiting the stream itself leaves nothing to undo here.
    // Otherwise the selected stream is freed and exited so that no driver stays loaded into the
    // next test.
    void TearDown() override {
        if (streaming) {
            EXPECT_EQ(streaming->free(), KW_OK);
            EXPECT_EQ(streaming->exit(), KW_OK);
        }
        streaming = nullptr;
        EXPECT_EQ(stats->alive, 0) << "exit releases the driver";
    }

    // Selects a stream as the host does: init, then the first mode (if asked), streaming until checked.
    KW_Rts_Asio* select(const char* name, int which = 0) {
        // Stored in streaming so that passThrough and TearDown act on it. When no stream has the
        // name, init is not called and null is returned.
        streaming = named(name, which);
        if (streaming) {
            EXPECT_EQ(streaming->init(), KW_OK) << name;
        }
        return streaming;
    }
    // Counts only blocks the driver checked and found right. mismatched is reset, then the wait is
    // for `blocks` more matches than before the mode was set, and any mismatch in that time fails
    // the test.
    void stream(KW_Rts::Mode* m, int blocks = 20) {
        stats->mismatched = 0;
        const int before = stats->matched;
        ASSERT_EQ(streaming->mode(m), KW_OK);
        EXPECT_TRUE(waitFor(stats->matched, before + blocks));
        EXPECT_EQ(stats->mismatched, 0);
    }
};

TEST_F(Asio, ListsEveryEntryWithAClassAndAServerFile) {
    std::vector<std::string> names;
    for (KW_Rts_Asio* s : asioStreams()) names.push_back(s->name);
    std::sort(names.begin(), names.end());
    // The sorted names of the 16 listed entries out of 18 rows. The row without a class and the
    // row whose server file is missing are absent. The two long names appear cut alike, and the
    // 44k entry shows under its key because it has no description.
    const std::vector<std::string> expected = {
        "KW Test Bad Answers", "KW Test Big Endian", "KW Test Cannot Create", "KW Test Driver With A Long N...",
        "KW Test Driver With A Long N...", "KW Test Eight", "KW Test Expanded Path", "KW Test Huge Buffer",
        "KW Test Init Fails",
        "KW Test Null Buffers", "KW Test Only 44k", "KW Test Sixteen", "KW Test Start Fails", "KW Test Stereo",
        "KW Test Stop Fails", "KW Test Time Info"};
    EXPECT_EQ(names, expected);
    ASSERT_NE(asioDrivers, nullptr);
    ASSERT_EQ(asioDrivers->getNumDevices(), int(expected.size()));
    char name[32];
    // Every listed id gives a name. One past the last id answers ASIO_NOT_FOUND, and a null buffer
    // answers ASIO_INVALID_ARGUMENT.
    for (int id = 0; id < asioDrivers->getNumDevices(); ++id) EXPECT_EQ(asioDrivers->entryName(id, name, 32), 0);
    EXPECT_EQ(asioDrivers->entryName(int(expected.size()), name, 32), ASIO_NOT_FOUND);
    EXPECT_EQ(asioDrivers->entryName(0, nullptr, 32), ASIO_INVALID_ARGUMENT);
}

TEST_F(Asio, StreamsFloatStereoThroughTheCallback) {
    KW_Rts_Asio* s = select("KW Test Stereo");
    ASSERT_NE(s, nullptr);
    // The stream orders its modes 48, 96, then 44.1 kHz, although the driver row lists 44100
    // first.
    EXPECT_EQ(descriptions(s), (std::vector<std::string>{" 48.0 kHz, 32 bit, stereo", " 96.0 kHz, 32 bit, stereo",
                                                          " 44.1 kHz, 32 bit, stereo"}));
    std::vector<KW_Rts::Chan*> in = items<KW_Rts::Chan>(s->inputs);
    ASSERT_EQ(in.size(), 2u);
    EXPECT_STREQ(in[1]->name, "In 2");
    EXPECT_EQ(in[1]->format, 0x1002004);
    // The block size given in this entry's driver row.
    EXPECT_EQ(in[1]->count, 256);
    EXPECT_EQ(static_cast<KW_Rts_Asio::Chan*>(in[1])->channel, 1);

    const int creations = stats->bufferCreations, stops = stats->stops;
    // Mode 1 is 96 kHz. One buffer set is created for 2 inputs and 2 outputs, hence 4 channels.
    stream(items<KW_Rts::Mode>(s->modes)[1]);
    EXPECT_EQ(stats->lastRate, 96000);
    EXPECT_EQ(stats->bufferCreations, creations + 1);
    EXPECT_EQ(stats->lastChannels, 4);
    std::vector<KW_Rts::Chan*> out = items<KW_Rts::Chan>(s->outputs);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_STREQ(out[0]->name, "Out 1");
    // The driver's pace: a block of 256 samples at 96 kHz, 375 a second.
    const int c0 = callbacks;
    std::this_thread::sleep_for(std::chrono::seconds(1));
    // A margin of 75 either way allows for scheduling around the 375 expected callbacks.
    EXPECT_NEAR(callbacks - c0, 375, 75);

    // free stops the driver exactly once and empties the outputs; after it no further callbacks
    // arrive.
    EXPECT_EQ(s->free(), KW_OK);
    EXPECT_EQ(stats->stops, stops + 1);
    EXPECT_EQ(s->outputs.count, 0);
    const int after = callbacks;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(callbacks, after) << "no block after free";
    stream(items<KW_Rts::Mode>(s->modes)[0]);  // another mode after free
    // Mode 0, 48 kHz, is set on the driver without another init.
    EXPECT_EQ(stats->lastRate, 48000);
}

// A server file named by an expandable text is found through its variable: listed and streaming with it,
// not listed by a scan without it (the unexpanded path names no file).
TEST_F(Asio, AServerPathWithVariablesIsExpanded) {
    const char* const name = "KW Test Expanded Path";
    auto lists = [&](const AsioDriverList& list) {
        char entry[32];
        for (int id = 0; id < list.getNumDevices(); ++id)
            if (list.entryName(id, entry, sizeof entry) == 0 && std::string(entry) == name) return true;
        return false;
    };
    ASSERT_NE(asioDrivers, nullptr);
    EXPECT_TRUE(lists(*asioDrivers));
    char dir[MAX_PATH] = {};
    // The variable's value is kept for restoring. A list built while it is unset cannot resolve
    // the expandable path, so that list holds exactly one entry fewer.
    ASSERT_GT(GetEnvironmentVariableA(TestAsioConfig::EXPANDED_DIR, dir, sizeof dir), 0u);
    SetEnvironmentVariableA(TestAsioConfig::EXPANDED_DIR, nullptr);
    {
        AsioDriverList without;
        EXPECT_FALSE(lists(without));
        EXPECT_EQ(without.getNumDevices(), asioDrivers->getNumDevices() - 1);
    }
    // Restored before the stream is selected and streamed.
    SetEnvironmentVariableA(TestAsioConfig::EXPANDED_DIR, dir);

    KW_Rts_Asio* s = select(name);
    ASSERT_NE(s, nullptr);
    stream(items<KW_Rts::Mode>(s->modes)[0]);
}

// More than 16 channels: 16 of each are used; all of type 18 give 32-bit integer channels.
TEST_F(Asio, UsesSixteenChannelsOfEach) {
    KW_Rts_Asio* s = select("KW Test Sixteen");
    ASSERT_NE(s, nullptr);
    // The driver has 24 channels of each kind, but only 16 are taken, and a single 48 kHz mode is
    // offered.
    EXPECT_EQ(descriptions(s), std::vector<std::string>{" 48.0 kHz, 32 bit, 16 ch"});
    EXPECT_EQ(s->inputCount, 16);
    std::vector<KW_Rts::Chan*> in = items<KW_Rts::Chan>(s->inputs);
    ASSERT_EQ(in.size(), 16u);
    EXPECT_STREQ(in[15]->name, "In 16");
    // The format given for the driver's sample type 18.
    for (KW_Rts::Chan* c : in) EXPECT_EQ(c->format, 0x2004);
    stream(items<KW_Rts::Mode>(s->modes)[0]);
    EXPECT_EQ(s->outputCount, 16);
    // 16 inputs plus 16 outputs in one buffer set.
    EXPECT_EQ(stats->lastChannels, 32);
}

TEST_F(Asio, ModesFollowTheRatesTheDriverAccepts) {
    KW_Rts_Asio* s = select("KW Test Eight");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(descriptions(s), (std::vector<std::string>{" 48.0 kHz, 32 bit, 8 ch", " 96.0 kHz, 32 bit, 8 ch",
                                                          "192.0 kHz, 32 bit, 8 ch", " 44.1 kHz, 32 bit, 8 ch"}));
    stream(items<KW_Rts::Mode>(s->modes)[2]);
    EXPECT_EQ(stats->lastRate, 192000);
    // This driver has 8 inputs but only 2 outputs, so only 2 pairs stream.
    EXPECT_EQ(s->outputCount, 2);
}

TEST_F(Asio, ADriverOfOneRateHasOneMode) {
    KW_Rts_Asio* s = select("KW Test Only 44k");
    ASSERT_NE(s, nullptr);
    std::vector<KW_Rts::Mode*> modes = items<KW_Rts::Mode>(s->modes);
    ASSERT_EQ(modes.size(), 1u);
    EXPECT_EQ(modes[0]->rate, 44100);
    EXPECT_EQ(modes[0]->bits, 32);
    // The frame count follows the driver's 441-sample buffer, which is 10 ms at 44.1 kHz.
    EXPECT_EQ(modes[0]->frames, 441);
    EXPECT_STREQ(modes[0]->description, " 44.1 kHz, 32 bit, stereo");
    // The row gives type 16 for inputs and 17 for outputs. The output format is read only after
    // stream has set the mode.
    EXPECT_EQ(items<KW_Rts::Chan>(s->inputs)[0]->format, 0x1002);
    stream(modes[0]);  // 16 bits in, 24 bits out
    EXPECT_EQ(items<KW_Rts::Chan>(s->outputs)[0]->format, 0x1803);
}

TEST_F(Asio, BigEndianChannelsAreLeftOutButModesStay) {
    KW_Rts_Asio* s = select("KW Test Big Endian");
    ASSERT_NE(s, nullptr);
    // Types 3 and 2 give no channels, so the inputs stay empty while the single 48 kHz mode
    // remains.
    EXPECT_EQ(s->inputs.count, 0);
    ASSERT_EQ(s->modes.count, 1);
    const int switches = stats->switches, c0 = callbacks;
    ASSERT_EQ(s->mode(items<KW_Rts::Mode>(s->modes)[0]), KW_OK);
    EXPECT_EQ(s->outputs.count, 0);
    // The driver is asked for buffers for no channels. With nothing to compare it counts neither
    // matches nor mismatches, so progress is measured by switches and callbacks instead.
    EXPECT_EQ(stats->lastChannels, 0);
    EXPECT_TRUE(waitFor(stats->switches, switches + 10));
    EXPECT_GT(callbacks, c0);
}

// Two names that agree in their first 28 characters show alike, and either loads the first driver.
TEST_F(Asio, LongNamesShowCutAndSelectTheFirst) {
    // Both streams load row 5, the first long-named entry, whichever one is selected. Each is
    // exited inside the loop, and streaming is cleared afterwards so that TearDown does not exit
    // again.
    for (int which : {0, 1}) {
        stats->lastMade = -1;
        KW_Rts_Asio* s = select("KW Test Driver With A Long N...", which);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(stats->lastMade, 5);
        EXPECT_EQ(s->exit(), KW_OK);
    }
    streaming = nullptr;
}

// A driver that loads but fails on the way through init is reported and released at once, so that it
// holds no hardware until another driver is selected; another driver works after it.
TEST_F(Asio, AFailingInitIsReportedAndReleasesTheDriver) {
    const struct {
        const char* driver;
        const char* call;
        int line;
    } cases[] = {{"KW Test Init Fails", "ASIOInit", 185}, {"KW Test Huge Buffer", "ASIOGetBufferSize", 197}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.driver);
        // Taken with named rather than select, so streaming stays null and TearDown leaves these
        // streams alone.
        KW_Rts_Asio* s = named(c.driver);
        ASSERT_NE(s, nullptr);
        const int inits = stats->inits;
        ReportCatcher catcher;
        EXPECT_EQ(s->init(), KW_ERROR_AUDIO);
        expectReport(catcher, c.call, c.line, "KW_Rts_Asio::init");
        EXPECT_EQ(stats->inits, inits + 1) << "the driver was loaded and asked to initialise";
        EXPECT_EQ(stats->alive, 0) << "the failed driver is released";
        EXPECT_EQ(s->modes.count, 0);
        EXPECT_EQ(s->inputs.count, 0);
    }
    KW_Rts_Asio* after = select("KW Test Stereo");
    ASSERT_NE(after, nullptr);
    stream(items<KW_Rts::Mode>(after->modes)[0]);
}

// A driver that cannot be made leaves the one loaded before it loaded again; a name of no entry changes nothing.
TEST_F(Asio, AFailedLoadRestoresThePreviousDriver) {
    char current[32];
    // loadAsioDriver is exercised directly. The stereo driver is loaded first. A load of the
    // uncreatable entry then fails, and row 0 is made again in its place, leaving one driver alive
    // under the stereo name. An unregistered name changes neither.
    ASSERT_TRUE(loadAsioDriver("KW Test Stereo"));
    EXPECT_EQ(stats->alive, 1);
    stats->lastMade = -1;
    EXPECT_FALSE(loadAsioDriver("KW Test Cannot Create"));
    EXPECT_EQ(stats->lastMade, 0) << "made again";
    EXPECT_EQ(stats->alive, 1);
    EXPECT_TRUE(asioDrivers->getCurrentDriverName(current));
    EXPECT_STREQ(current, "KW Test Stereo");
    EXPECT_FALSE(loadAsioDriver("KW Test Nobody Registered"));
    EXPECT_TRUE(asioDrivers->getCurrentDriverName(current));
    EXPECT_STREQ(current, "KW Test Stereo");
    EXPECT_EQ(stats->alive, 1);

    // Selecting the stream that cannot load does not initialise the driver restored in its place.
    KW_Rts_Asio* s = named("KW Test Cannot Create");
    ASSERT_NE(s, nullptr);
    const int inits = stats->inits;
    ReportCatcher catcher;
    // init fails and reports ASIOInit, yet the inits counter does not move: the restored stereo
    // driver is never asked to initialise.
    EXPECT_EQ(s->init(), KW_ERROR_AUDIO);
    expectReport(catcher, "ASIOInit", 185, "KW_Rts_Asio::init");
    EXPECT_EQ(stats->inits, inits);
    EXPECT_EQ(s->modes.count, 0);
    EXPECT_EQ(s->exit(), KW_OK);
}

// Negative and huge channel counts, unknown types and unterminated names: used where usable, never followed.
TEST_F(Asio, OddDriverAnswersAreRefusedNotFollowed) {
    KW_Rts_Asio* s = select("KW Test Bad Answers");
    ASSERT_NE(s, nullptr);
    // The row gives -5 inputs, so none are taken.
    EXPECT_EQ(s->inputs.count, 0);
    ASSERT_EQ(s->modes.count, 1);
    const int switches = stats->switches;
    ASSERT_EQ(s->mode(items<KW_Rts::Mode>(s->modes)[0]), KW_OK);
    std::vector<KW_Rts::Chan*> out = items<KW_Rts::Chan>(s->outputs);
    // Of a million outputs only the first 16 are considered. The 8 odd ones of unknown type are
    // dropped, leaving channels 0, 2, up to 14.
    ASSERT_EQ(out.size(), 8u) << "16 of a million outputs, the odd ones of unknown type";
    for (size_t k = 0; k < out.size(); ++k) {
        // The unterminated names fill all 32 bytes with the first letter of "Out", so each reads
        // as 32 'O's with no number.
        EXPECT_EQ(std::string(out[k]->name), std::string(32, 'O'));
        EXPECT_EQ(static_cast<KW_Rts_Asio::Chan*>(out[k])->channel, int(2 * k));
    }
    // Only the 8 kept outputs go into the buffer request.
    EXPECT_EQ(stats->lastChannels, 8);
    EXPECT_TRUE(waitFor(stats->switches, switches + 10));
}

TEST_F(Asio, BuffersLeftOutAreReported) {
    KW_Rts_Asio* s = select("KW Test Null Buffers");
    ASSERT_NE(s, nullptr);
    const int starts = stats->starts;
    // Runs twice so the second attempt shows that the first failure left the stream able to try
    // again. start is never reached either time.
    for (int attempt = 0; attempt < 2; ++attempt) {
        ReportCatcher catcher;
        EXPECT_EQ(s->mode(items<KW_Rts::Mode>(s->modes)[0]), KW_ERROR_AUDIO);
        expectReport(catcher, "ASIOCreateBuffers", 291, "KW_Rts_Asio::mode");
        EXPECT_EQ(s->active.load(), nullptr);
        EXPECT_EQ(s->outputs.count, 0);
        EXPECT_EQ(s->free(), KW_OK);
    }
    EXPECT_EQ(stats->starts, starts);
}

TEST_F(Asio, ADriverThatWillNotStartIsReported) {
    KW_Rts_Asio* s = select("KW Test Start Fails");
    ASSERT_NE(s, nullptr);
    const int stops = stats->stops;
    ReportCatcher catcher;
    // The driver refuses to start, so the mode leaves no active channels and free then has nothing
    // to stop.
    EXPECT_EQ(s->mode(items<KW_Rts::Mode>(s->modes)[0]), KW_ERROR_AUDIO);
    expectReport(catcher, "ASIOStart", 296, "KW_Rts_Asio::mode");
    EXPECT_EQ(s->active.load(), nullptr);
    EXPECT_EQ(s->outputs.count, 0);
    EXPECT_EQ(s->free(), KW_OK) << "nothing to stop";
    EXPECT_EQ(stats->stops, stops);
}

// A driver that will not stop is reported; the stream has left its mode all the same, and exit lets the
// driver go.
TEST_F(Asio, ADriverThatWillNotStopIsReported) {
    KW_Rts_Asio* s = select("KW Test Stop Fails");
    ASSERT_NE(s, nullptr);
    // free reports ASIOStop but still leaves the mode. exit then releases the driver, and
    // streaming is cleared because exit has already been done.
    stream(items<KW_Rts::Mode>(s->modes)[0]);
    {
        ReportCatcher catcher;
        EXPECT_EQ(s->free(), KW_ERROR_AUDIO);
        expectReport(catcher, "ASIOStop", 309, "KW_Rts_Asio::free");
    }
    EXPECT_EQ(s->active.load(), nullptr);
    EXPECT_EQ(s->outputs.count, 0);
    EXPECT_EQ(s->exit(), KW_OK);
    EXPECT_EQ(stats->alive, 0);
    streaming = nullptr;
}

// A driver that only uses the switch with time information reaches the callback all the same.
TEST_F(Asio, TheTimeInformationSwitchProcessesLikeThePlainOne) {
    KW_Rts_Asio* s = select("KW Test Time Info");
    ASSERT_NE(s, nullptr);
    // The row gives type 27 for inputs and 24 for outputs. The 20 blocks must all arrive through
    // the time-information switch.
    EXPECT_EQ(items<KW_Rts::Chan>(s->inputs)[0]->format, 0x81804);
    const int timed = stats->timeInfoSwitches;
    stream(items<KW_Rts::Mode>(s->modes)[0]);
    EXPECT_GE(stats->timeInfoSwitches, timed + 20);
    EXPECT_EQ(items<KW_Rts::Chan>(s->outputs)[0]->format, 0x101004);
}

// One conversion with unequal counts silences the outputs; selecting a mode again brings them back.
TEST_F(Asio, ANewModeClearsTheConversionFailure) {
    KW_Rts_Asio* s = select("KW Test Stereo");
    ASSERT_NE(s, nullptr);
    KW_Rts::Mode* m = items<KW_Rts::Mode>(s->modes)[0];
    stream(m);
    float a[4] = {}, b[8] = {};
    KW_Rts::Chan shorter("shorter", 0x1002004, 4), longer("longer", 0x1002004, 8);
    shorter.data = a;
    longer.data = b;
    // copyBuffer refuses unequal counts and returns null. From then on the outputs stay silent, so
    // the driver counts mismatches and no new matches.
    EXPECT_EQ(KW_Rts::copyBuffer(longer, shorter), nullptr);
    EXPECT_TRUE(waitFor(stats->mismatched, 10)) << "the outputs stay silent";
    const int matched = stats->matched;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(stats->matched, matched);

    // free followed by a fresh mode clears the failure, and matches resume.
    EXPECT_EQ(s->free(), KW_OK);
    stream(m);
}

// Leaving and selecting modes while the driver switches buffers never touches channels that are gone.
TEST_F(Asio, ModesComeAndGoWhileTheDriverRuns) {
    KW_Rts_Asio* s = select("KW Test Sixteen");
    ASSERT_NE(s, nullptr);
    KW_Rts::Mode* m = items<KW_Rts::Mode>(s->modes)[0];
    // Twenty rounds of mode and free, with 0 to 3 ms between them, while the driver is running. A
    // final stream then checks that the stream still works.
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(s->mode(m), KW_OK);
        std::this_thread::sleep_for(std::chrono::milliseconds(i % 4));
        ASSERT_EQ(s->free(), KW_OK);
    }
    stream(m);
}

}  // namespace
