/*
 * Binds a C++ effect object to the plug-in record the host drives. The constructor fills the
 * record, pointing its function slots at the file-local entry functions and its object field back
 * at the effect. Each entry function recovers the effect from that field and forwards to its
 * virtual member, answering 0 when the record carries no object. The dispatcher routes the basic
 * opcodes to virtual hooks that derived effects override. effClose ends with the object deleted,
 * record and owned editor with it. Calls to the host go out through host(), which answers 0 when
 * no callback was given.
 */
#include "formats/vst2/AudioEffect.h"
#include <cstring>
#include <type_traits>
#include "formats/vst2/AEffEditor.h"

namespace {

// Every entry function starts here; a record without an object turns each call into a no-op that
// answers 0.
AudioEffect* effectOf(AEffect* e) {
    return e ? static_cast<AudioEffect*>(e->object) : nullptr;
}

// effClose ends the object's life here, after its own close has run; the host must not use the record
// afterwards.
VstIntPtr KW_CDECL dispatchEntry(AEffect* e, int32_t opcode, int32_t index, VstIntPtr value, void* ptr, float opt) {
    AudioEffect* fx = effectOf(e);
    if (!fx) return 0;
    // The effect's own close() runs through the dispatcher first; delete then also destroys the
    // record, a member of the object, so the 1 is returned without touching freed memory.
    if (opcode == effClose) {
        fx->dispatcher(opcode, index, value, ptr, opt);
        delete fx;
        return 1;
    }
    return fx->dispatcher(opcode, index, value, ptr, opt);
}

void KW_CDECL processEntry(AEffect* e, float** inputs, float** outputs, int32_t frames) {
    if (AudioEffect* fx = effectOf(e)) fx->process(inputs, outputs, frames);
}

void KW_CDECL processReplacingEntry(AEffect* e, float** inputs, float** outputs, int32_t frames) {
    if (AudioEffect* fx = effectOf(e)) fx->processReplacing(inputs, outputs, frames);
}

void KW_CDECL processDoubleEntry(AEffect* e, double** inputs, double** outputs, int32_t frames) {
    if (AudioEffect* fx = effectOf(e)) fx->processDoubleReplacing(inputs, outputs, frames);
}

void KW_CDECL setParameterEntry(AEffect* e, int32_t index, float value) {
    if (AudioEffect* fx = effectOf(e)) fx->setParameter(index, value);
}

float KW_CDECL getParameterEntry(AEffect* e, int32_t index) {
    AudioEffect* fx = effectOf(e);
    // Answers 0.0f when the record has no object.
    return fx ? fx->getParameter(index) : 0.0f;
}

// The crossing functions must have exactly the host's function types, calling convention included.
static_assert(std::is_same_v<decltype(&dispatchEntry), VstDispatchEntry>);
static_assert(std::is_same_v<decltype(&processEntry), VstProcessEntry>);
static_assert(std::is_same_v<decltype(&processDoubleEntry), VstProcessDoubleEntry>);
static_assert(std::is_same_v<decltype(&setParameterEntry), VstSetParameterEntry>);
static_assert(std::is_same_v<decltype(&getParameterEntry), VstGetParameterEntry>);

}  // namespace

AudioEffect::AudioEffect(VstHostCallback callback, int32_t programs, int32_t params)
    : hostCallback(callback), numPrograms(programs), numParams(params) {
    // Zeroes flags, reserved fields, initialDelay, the qualities and future before the chosen
    // fields are set.
    std::memset(&record, 0, sizeof record);
    record.magic = kVstMagic;
    record.dispatcher = dispatchEntry;
    record.process = processEntry;
    record.setParameter = setParameterEntry;
    record.getParameter = getParameterEntry;
    record.numPrograms = programs;
    record.numParams = params;
    // One input and two outputs until setNumInputs or setNumOutputs change them.
    record.numInputs = 1;
    record.numOutputs = 2;
    record.ioRatio = 1.0f;
    record.object = this;
    record.uniqueID = 0x4E6F4566;  // 'NoEf' until the effect sets its own
    record.version = 1;
    record.processReplacing = processReplacingEntry;
    // The qualified call names the base version directly; only effFlagsCanReplacing is set here,
    // while processDoubleReplacing gets its slot without effFlagsCanDoubleReplacing.
    AudioEffect::canProcessReplacing(true);
    record.processDoubleReplacing = processDoubleEntry;
}

AudioEffect::~AudioEffect() {
    delete editor;
}

void AudioEffect::setEditor(AEffEditor* e) {
    editor = e;
    // The flag follows the pointer: passing null clears effFlagsHasEditor.
    setFlag(effFlagsHasEditor, e != nullptr);
}

void AudioEffect::setFlag(int32_t flag, bool state) {
    if (state)
        record.flags |= flag;
    else
        record.flags &= ~flag;
}

VstIntPtr AudioEffect::host(int32_t opcode, int32_t index, VstIntPtr value, void* ptr, float opt) {
    return hostCallback ? hostCallback(&record, opcode, index, value, ptr, opt) : 0;
}

int32_t AudioEffect::hostVersion() {
    int32_t v = int32_t(host(audioMasterVersion));
    // A host answering 0, or no host at all, is reported as version 1.
    return v ? v : 1;
}

void AudioEffect::setParameterAutomated(int32_t index, float value) {
    // The effect takes the value first, then the host is told through audioMasterAutomate, with
    // the value sent in opt.
    setParameter(index, value);
    host(audioMasterAutomate, index, 0, nullptr, value);
}

int32_t AudioEffect::getChunk(void**, bool) {
    return 0;
}

int32_t AudioEffect::setChunk(void*, int32_t, bool) {
    return 0;
}

VstIntPtr AudioEffect::dispatcher(int32_t opcode, int32_t index, VstIntPtr value, void* ptr, float opt) {
    char* text = static_cast<char*>(ptr);
    // Opcodes that write through the host's pointer do nothing without one.
    switch (opcode) {
    case effSetProgramName: case effGetProgramName: case effGetParamLabel: case effGetParamDisplay:
    case effGetParamName: case effEditGetRect: case effGetChunk:
        if (!ptr) return 0;
    }
    switch (opcode) {
    case effOpen: open(); return 0;
    case effClose: close(); return 0;
    case effSetProgram:
        // A value at or above numPrograms is ignored; either way the answer is 0.
        if (value < numPrograms) setProgram(int32_t(value));
        return 0;
    case effGetProgram: return getProgram();
    case effSetProgramName: setProgramName(text); return 0;
    case effGetProgramName: getProgramName(text); return 0;
    case effGetParamLabel: getParamLabel(index, text); return 0;
    case effGetParamDisplay: getParamDisplay(index, text); return 0;
    case effGetParamName: getParamName(index, text); return 0;
    case effSetSampleRate: setSampleRate(opt); return 0;
    case effSetBlockSize: setBlockSize(int32_t(value)); return 0;
    // A nonzero value resumes and 0 suspends.
    case effMainsChanged:
        if (value)
            resume();
        else
            suspend();
        return 0;
    // Answers 0 when there is no editor or getRect reports false.
    case effEditGetRect: return editor && editor->getRect(static_cast<ERect**>(ptr)) ? 1 : 0;
    case effEditOpen: return editor && editor->open(ptr) ? 1 : 0;
    case effEditClose:
        if (editor) editor->close();
        return 0;
    case effEditIdle:
        if (editor) editor->idle();
        return 0;
    case effIdentify: return 0x4E764566;  // 'NvEf'
    // A nonzero index is passed on as isPreset = true.
    case effGetChunk: return getChunk(static_cast<void**>(ptr), index != 0);
    case effSetChunk: return setChunk(ptr, int32_t(value), index != 0);
    default: return 0;
    }
}
