/*
 * Tests the VST 2 effect layer through RecordingEffect: the AEffect record it fills in, the
 * dispatcher that routes opcodes to virtual methods, the default answers for opcodes the effect
 * does not override, its calls out to the host, and speaker arrangements. Most tests drive the
 * effect the way a host would, through the record's function pointers. They then check what
 * RecordingEffect logged or what Host recorded.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include "vst/RecordingEffect.h"

namespace {

// Calls the dispatcher as a host does, passing the record itself as the first argument.
VstIntPtr dispatch(AudioEffect& fx, int32_t opcode, int32_t index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                   float opt = 0.0f) {
    AEffect* e = fx.getAeffect();
    return e->dispatcher(e, opcode, index, value, ptr, opt);
}

TEST(AudioEffect, FreshRecord) {
    RecordingEffect fx;
    const AEffect& e = *fx.getAeffect();
    // Compared as bytes in memory, so the check holds on any byte order.
    EXPECT_EQ(0, std::memcmp(&e.magic, "PtsV", 4));
    EXPECT_EQ(1, e.numInputs);
    // RecordingEffect passes 1 and 2 to AudioEffectX, and they show up as the program and
    // parameter counts; the one input and two outputs come from the layer itself.
    EXPECT_EQ(2, e.numOutputs);
    EXPECT_EQ(1, e.numPrograms);
    EXPECT_EQ(2, e.numParams);
    // Only 0x10, because no editor is set yet; EditorOpcodes sees 0x11 once one is set.
    EXPECT_EQ(0x10, e.flags);
    EXPECT_EQ(1.0f, e.ioRatio);
    EXPECT_EQ(1, e.version);
    EXPECT_EQ(0x4E6F4566, e.uniqueID);
    EXPECT_EQ(&fx, e.object);
    // The reserved fields must be zeroed rather than left as whatever the memory held.
    for (char c : e.future) EXPECT_EQ(0, c);
    EXPECT_EQ(0, e.resvd1);
    EXPECT_EQ(nullptr, e.user);
}

TEST(AudioEffect, EntriesReachTheObject) {
    RecordingEffect fx;
    AEffect* e = fx.getAeffect();
    // With null buffers and zero frames, only the call itself reaches the object.
    e->processReplacing(e, nullptr, nullptr, 0);
    // effIdentify returns a fixed value whatever its arguments, and logs nothing.
    EXPECT_EQ(0x4E764566, dispatch(fx, effIdentify, 7, 9, &fx, 1.5f));
    // Any non-zero value resumes and zero suspends; the log shows the three calls in order.
    dispatch(fx, effMainsChanged, 0, 5);
    dispatch(fx, effMainsChanged, 0, 0);
    EXPECT_EQ((std::vector<const char*>{"processReplacing", "resume", "suspend"}), fx.log);
    // The sample rate travels in the float argument, the block size in value.
    dispatch(fx, effSetSampleRate, 0, 0, nullptr, 96000.0f);
    dispatch(fx, effSetBlockSize, 0, 333);
    EXPECT_EQ(96000.0f, fx.getSampleRate());
    EXPECT_EQ(333, fx.getBlockSize());
}

TEST(AudioEffect, ProgramBoundIsSigned) {
    RecordingEffect fx;
    dispatch(fx, effSetProgram, 0, 1);  // equal to numPrograms
    // 1 is refused, so the effect keeps the -99 it started with.
    EXPECT_EQ(-99, fx.program);
    // -3 reaches setProgram: the bound is compared as signed, so a negative number is not seen as
    // a large one and refused.
    dispatch(fx, effSetProgram, 0, -3);
    EXPECT_EQ(-3, fx.program);
    dispatch(fx, effSetProgram, 0, 0);
    EXPECT_EQ(0, fx.program);
}

// effClose deletes the effect through the record and answers 1, so the test does not delete fx.
// destroyed is reset after construction, so only that deletion counts.
TEST(AudioEffect, CloseThroughTheRecordDeletes) {
    auto* fx = new RecordingEffect;
    RecordingEffect::destroyed = 0;
    AEffect* e = fx->getAeffect();
    EXPECT_EQ(1, e->dispatcher(e, effClose, 0, 0, nullptr, 0.0f));
    EXPECT_EQ(1, RecordingEffect::destroyed);
}

TEST(AudioEffect, RetiredAndUnknownOpcodesDoNothing) {
    RecordingEffect fx;
    // Opcodes the layer does not handle, and out-of-range values in both directions: each must
    // answer 0 and leave the buffer and the log untouched.
    for (int32_t op : {9, 16, 17, 18, 20, 21, 28, 30, 31, 32, 36, 37, 43, 46, 53, 54, 55, 57, 80, 1000, -1, -100}) {
        char buffer[8] = "x";
        EXPECT_EQ(0, dispatch(fx, op, 1, 1, buffer, 1.0f)) << op;
        EXPECT_STREQ("x", buffer) << op;
    }
    EXPECT_TRUE(fx.log.empty());
}

// An editor is set so the editor opcodes are live. Each opcode that writes through its pointer
// must then answer 0 to a null one.
TEST(AudioEffect, PointerOpcodesWithoutPointerAnswerZero) {
    RecordingEffect fx;
    fx.setEditor(new RecordingEditor(&fx));
    for (int32_t op : {effSetProgramName, effGetProgramName, effGetParamLabel, effGetParamDisplay, effGetParamName,
                       effEditGetRect, effGetChunk, effString2Parameter, effGetProgramNameIndexed, effGetEffectName,
                       effGetVendorString, effGetProductString, effCanDo, effShellGetNextPlugin,
                       effGetSpeakerArrangement})
        EXPECT_EQ(0, dispatch(fx, op)) << op;
}

TEST(AudioEffect, EditorOpcodes) {
    RecordingEffect fx;
    // With no editor, key presses are not handled.
    EXPECT_EQ(0, dispatch(fx, effEditKeyDown, 65, 0x1FF, nullptr, 3.9f));  // no editor yet
    auto* editor = new RecordingEditor(&fx);
    fx.setEditor(editor);
    EXPECT_EQ(0x11, fx.getAeffect()->flags);
    // index carries the character, value the virtual key and opt the modifier: 0x1FF is cut to its
    // low byte 0xFF, and 3.9 to 3.
    EXPECT_EQ(1, dispatch(fx, effEditKeyDown, 65, 0x1FF, nullptr, 3.9f));
    EXPECT_EQ(65, editor->key.character);
    EXPECT_EQ(0xFF, editor->key.virt);
    EXPECT_EQ(3, editor->key.modifier);
    // A NaN modifier becomes 0.
    EXPECT_EQ(1, dispatch(fx, effEditKeyDown, 66, 1, nullptr, NAN));
    EXPECT_EQ(0, editor->key.modifier);
    // rect starts as a non-null pointer, so the test sees the call overwrite it with null.
    ERect* rect = reinterpret_cast<ERect*>(&fx);
    EXPECT_EQ(0, dispatch(fx, effEditGetRect, 0, 0, &rect));
    EXPECT_EQ(nullptr, rect);
    int window = 0;
    // The window pointer is only passed along; the call answers 0, yet the editor reports itself
    // open.
    EXPECT_EQ(0, dispatch(fx, effEditOpen, 0, 0, &window));
    EXPECT_TRUE(editor->isOpen());
    dispatch(fx, effEditClose);
    EXPECT_FALSE(editor->isOpen());
    // Detaching the editor clears flag 0x01 again; the test then deletes the editor itself.
    fx.setEditor(nullptr);
    EXPECT_EQ(0x10, fx.getAeffect()->flags);
    delete editor;
}

TEST(AudioEffect, DefaultAnswers) {
    RecordingEffect fx;
    char text[] = "receiveVstMidiEvent";
    // An effect that overrides nothing answers 0 to canDo.
    EXPECT_EQ(0, dispatch(fx, effCanDo, 0, 0, text));
    EXPECT_EQ(2400, dispatch(fx, effGetVstVersion));
    EXPECT_EQ(1, dispatch(fx, effCanBeAutomated, 1));
    // The total sample count is echoed back.
    EXPECT_EQ(12345, dispatch(fx, effSetTotalSampleToProcess, 0, 12345));
    EXPECT_EQ(0, dispatch(fx, effGetPlugCategory));
    // isSynth moves the category from 0 to 2.
    fx.isSynth(true);
    EXPECT_EQ(2, dispatch(fx, effGetPlugCategory));
    EXPECT_EQ(-1, dispatch(fx, effGetCurrentMidiProgram));
    VstSpeakerArrangement dummy{};
    VstSpeakerArrangement *in = &dummy, *out = &dummy;
    // The address of in travels in value; both pointers are overwritten with null rather than left
    // at dummy.
    EXPECT_EQ(0, dispatch(fx, effGetSpeakerArrangement, 0, reinterpret_cast<VstIntPtr>(&in), &out));
    EXPECT_EQ(nullptr, in);
    EXPECT_EQ(nullptr, out);
}

// One host call: the method to run, the record it must send, and what the method must return.
struct HostCase {
    const char* what;
    std::function<VstIntPtr(RecordingEffect&)> call;
    HostCall sent;
    VstIntPtr result;  // with the host answering 5
};

TEST(AudioEffect, HostCalls) {
    static char text[] = "t";
    // The results show how each method turns the host's reply of 5 into its own. The pin queries
    // read a non-zero reply as not connected, so they give 0. Some methods reorder their
    // arguments: hostOfflineStart(text, 2, 3) sends index 3 and value 2.
    const HostCase cases[] = {
        {"automate", [](RecordingEffect& f) { f.setParameterAutomated(3, 0.25f); return VstIntPtr(0); },
         {audioMasterAutomate, 3, 0, nullptr, 0.25f}, 0},
        {"version", [](RecordingEffect& f) { return VstIntPtr(f.hostVersion()); },
         {audioMasterVersion, 0, 0, nullptr, 0}, 5},
        {"pin in", [](RecordingEffect& f) { return VstIntPtr(f.isInputConnected(1)); },
         {audioMasterPinConnected, 1, 0, nullptr, 0}, 0},
        {"pin out", [](RecordingEffect& f) { return VstIntPtr(f.isOutputConnected(1)); },
         {audioMasterPinConnected, 1, 1, nullptr, 0}, 0},
        {"size", [](RecordingEffect& f) { return VstIntPtr(f.hostSizeWindow(200, 236)); },
         {audioMasterSizeWindow, 200, 236, nullptr, 0}, 1},
        {"offline read", [](RecordingEffect& f) { return VstIntPtr(f.hostOfflineRead(text, 4, true)); },
         {audioMasterOfflineRead, 1, 4, text, 0}, 1},
        {"offline start", [](RecordingEffect& f) { return VstIntPtr(f.hostOfflineStart(text, 2, 3)); },
         {audioMasterOfflineStart, 3, 2, text, 0}, 1},
        {"vendor specific", [](RecordingEffect& f) { return f.hostVendorSpecific(1, 2, text, 0.5f); },
         {audioMasterVendorSpecific, 1, 2, text, 0.5f}, 5},
        {"sample rate", [](RecordingEffect& f) { return VstIntPtr(f.updateSampleRate()); },
         {audioMasterGetSampleRate, 0, 0, nullptr, 0}, 5},
        {"can do", [](RecordingEffect& f) { return VstIntPtr(f.hostCanDo(text)); },
         {audioMasterCanDo, 0, 0, text, 0}, 1},
        {"begin edit", [](RecordingEffect& f) { return VstIntPtr(f.hostBeginEdit(1)); },
         {audioMasterBeginEdit, 1, 0, nullptr, 0}, 1},
        {"output rate", [](RecordingEffect& f) { f.hostSetOutputSampleRate(22050.0f); return VstIntPtr(0); },
         {audioMasterSetOutputSampleRate, 0, 0, nullptr, 22050.0f}, 0},
    };
    for (const HostCase& c : cases) {
        // A fresh effect and an emptied log for each case, so exactly one call is expected.
        RecordingEffect fx(Host::callback);
        Host::calls.clear();
        Host::answer = 5;
        EXPECT_EQ(c.result, c.call(fx)) << c.what;
        ASSERT_EQ(1u, Host::calls.size()) << c.what;
        const HostCall& got = Host::calls[0];
        EXPECT_EQ(c.sent.opcode, got.opcode) << c.what;
        EXPECT_EQ(c.sent.index, got.index) << c.what;
        EXPECT_EQ(c.sent.value, got.value) << c.what;
        EXPECT_EQ(c.sent.ptr, got.ptr) << c.what;
        // opt is compared exactly; 0.25, 0.5 and 22050 are exact in binary.
        EXPECT_EQ(c.sent.opt, got.opt) << c.what;
    }
}

// A zero reply makes each method use its fallback: version 1, connected, 44100 Hz.
TEST(AudioEffect, HostCallsWithoutAnswerOrHost) {
    RecordingEffect fx(Host::callback);
    Host::calls.clear();
    Host::answer = 0;
    EXPECT_EQ(1, fx.hostVersion());
    EXPECT_TRUE(fx.isInputConnected(0));
    EXPECT_EQ(44100.0f, fx.updateSampleRate());
    EXPECT_FALSE(fx.hostOpenFileSelector(nullptr));
    EXPECT_EQ(3u, Host::calls.size());  // the selector call was not sent
    // With no host callback at all, the same fallbacks apply, host answers 0, and the block size
    // falls back to 1024.
    RecordingEffect alone;
    EXPECT_EQ(1, alone.hostVersion());
    EXPECT_EQ(0, alone.host(audioMasterCurrentId));
    EXPECT_EQ(1024, alone.updateBlockSize());
}

TEST(AudioEffect, Arrangements) {
    RecordingEffect fx;
    VstSpeakerArrangement* from = nullptr;
    // Makes room for 3 speakers.
    ASSERT_TRUE(fx.allocateArrangement(&from, 3));
    EXPECT_EQ(3, from->numChannels);
    from->type = 7;
    std::memset(from->speakers[2].name, 'n', sizeof from->speakers[2].name);  // unterminated
    from->speakers[2].azimuth = 0.5f;
    from->speakers[2].future[27] = 9;
    VstSpeakerArrangement* to = nullptr;
    ASSERT_TRUE(fx.matchArrangement(&to, from));
    EXPECT_EQ(7, to->type);
    EXPECT_EQ(3, to->numChannels);
    // The copied name is cut to 63 characters and terminated, although the source has no
    // terminator.
    EXPECT_EQ(63u, std::strlen(to->speakers[2].name));
    EXPECT_EQ(0.5f, to->speakers[2].azimuth);
    // The fields after the name are copied as they are, the reserved ones included.
    EXPECT_EQ(9, to->speakers[2].future[27]);
    // A null source or destination is refused.
    EXPECT_FALSE(fx.matchArrangement(&to, nullptr));
    EXPECT_FALSE(fx.copySpeaker(nullptr, &from->speakers[0]));
    // Deallocating frees the arrangement and nulls the caller's pointer.
    EXPECT_TRUE(fx.deallocateArrangement(&from));
    EXPECT_EQ(nullptr, from);
    EXPECT_TRUE(fx.deallocateArrangement(&to));
}

}  // namespace
