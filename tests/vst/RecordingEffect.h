// A concrete effect that records what the layer calls, and a host callback that records what it is sent.
#pragma once
#include <vector>
#include "formats/vst2/AEffEditor.h"
#include "formats/vst2/AudioEffectX.h"

// One call the host received, field for field as the callback was given it.
struct HostCall {
    int32_t opcode, index;
    VstIntPtr value;
    void* ptr;
    float opt;
};

// Static state shared by every test; clear calls and set answer before each use.
struct Host {
    static inline std::vector<HostCall> calls;
    static inline VstIntPtr answer = 0;
    // Logs every call and answers with answer, whatever the opcode.
    static VstIntPtr KW_CDECL callback(AEffect*, int32_t opcode, int32_t index, VstIntPtr value, void* ptr, float opt) {
        calls.push_back({opcode, index, value, ptr, opt});
        return answer;
    }
};

struct RecordingEffect : AudioEffectX {
    // Counts destructor runs across all instances; reset it before the deletion a test means to
    // count.
    static inline int destroyed = 0;
    std::vector<const char*> log;
    // -99 means setProgram has not been called.
    int32_t program = -99;

    // Without a host callback, the layer's calls to the host take their fallbacks.
    explicit RecordingEffect(VstHostCallback host = nullptr) : AudioEffectX(host, 1, 2) {}
    ~RecordingEffect() override { destroyed++; }
    void processReplacing(float**, float**, int32_t) override { log.push_back("processReplacing"); }
    void suspend() override { log.push_back("suspend"); }
    void resume() override { log.push_back("resume"); }
    void close() override { log.push_back("close"); }
    void setProgram(int32_t p) override { program = p; }
    using AudioEffect::host;
};

struct RecordingEditor : AEffEditor {
    // The last key passed to keyDown, zeroed until then.
    VstKeyCode key{};
    using AEffEditor::AEffEditor;
    bool keyDown(VstKeyCode& k) override {
        key = k;
        return true;
    }
};
