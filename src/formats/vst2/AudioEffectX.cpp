/*
 * Routes the extended dispatcher opcodes to the virtual hooks of AudioEffectX and hands every
 * other opcode to the base dispatcher. Opcodes that need a host pointer are refused first when it
 * is missing. The file also refreshes rate and block size from the host and asks for MIDI on
 * resume. It manages heap speaker arrangements: allocateArrangement sizes one for n speakers,
 * copySpeaker and matchArrangement fill it from another, and deallocateArrangement frees it. These
 * come from calloc and return through free, so any pointer passed in must be null or come from
 * them.
 */
#include "formats/vst2/AudioEffectX.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "formats/vst2/AEffEditor.h"

namespace {

// A key as the editor receives it: character = index, virtual key = low byte of value,
// modifier = low byte of opt truncated (0 when opt is no representable number).
VstKeyCode keyCode(int32_t index, VstIntPtr value, float opt) {
    VstKeyCode key{};
    key.character = index;
    key.virt = uint8_t(value & 0xFF);
    // The range test keeps the float-to-int conversion defined: opt 3.0 gives modifier 3, opt 1e10
    // fails it and gives 0, and NaN fails every comparison, so it gives 0 too.
    key.modifier = std::fabs(opt) < 2147483648.0f ? uint8_t(int32_t(opt) & 0xFF) : 0;
    return key;
}

}  // namespace

// Answers opcodes 25 to 79; anything else reaches AudioEffect::dispatcher, which answers 0 for an
// opcode it does not handle.
VstIntPtr AudioEffectX::dispatcher(int32_t opcode, int32_t index, VstIntPtr value, void* ptr, float opt) {
    char* text = static_cast<char*>(ptr);
    // Opcodes that read or write through the host's pointer do nothing without one.
    switch (opcode) {
    case effString2Parameter: case effGetProgramNameIndexed: case effGetEffectName: case effGetVendorString:
    case effGetProductString: case effCanDo: case effShellGetNextPlugin:
        if (!ptr) return 0;
        break;
    // getSpeakerArrangement writes through both value and ptr as pointers, so both must be
    // nonzero.
    case effGetSpeakerArrangement:
        if (!ptr || !value) return 0;
        break;
    }
    switch (opcode) {
    case effProcessEvents: return processEvents(ptr);
    case effCanBeAutomated: return canBeAutomated(index);
    case effString2Parameter: return string2Parameter(index, text);
    case effGetProgramNameIndexed: return getProgramNameIndexed(int32_t(value), index, text);
    case effGetInputProperties: return getInputProperties(index, ptr);
    case effGetOutputProperties: return getOutputProperties(index, ptr);
    case effGetPlugCategory: return getPlugCategory();
    case effOfflineNotify: return offlineNotify(ptr, int32_t(value), index != 0);
    case effOfflinePrepare: return offlinePrepare(ptr, int32_t(value));
    case effOfflineRun: return offlineRun(ptr, int32_t(value));
    case effProcessVarIo: return processVarIo(ptr);
    case effSetSpeakerArrangement:
        // value carries the input arrangement as a pointer, ptr the output one.
        return setSpeakerArrangement(reinterpret_cast<VstSpeakerArrangement*>(value),
                                     static_cast<VstSpeakerArrangement*>(ptr));
    case effSetBypass: return setBypass(value != 0);
    case effGetEffectName: return getEffectName(text);
    case effGetVendorString: return getVendorString(text);
    case effGetProductString: return getProductString(text);
    case effGetVendorVersion: return getVendorVersion();
    case effVendorSpecific: return vendorSpecific(index, value, ptr, opt);
    case effCanDo: return canDo(text);
    case effGetTailSize: return getTailSize();
    case effGetParameterProperties: return getParameterProperties(index, ptr);
    case effGetVstVersion: return getVstVersion();
    case effEditKeyDown:
    // Without an editor the answer is 0; otherwise the editor's bool becomes 1 or 0.
    case effEditKeyUp: {
        if (!editor) return 0;
        VstKeyCode key = keyCode(index, value, opt);
        return opcode == effEditKeyDown ? editor->keyDown(key) : editor->keyUp(key);
    }
    // Answers 0 without an editor, else the editor's result as 1 or 0.
    case effSetEditKnobMode: return editor && editor->setKnobMode(int32_t(value));
    case effGetMidiProgramName: return getMidiProgramName(index, ptr);
    case effGetCurrentMidiProgram: return getCurrentMidiProgram(index, ptr);
    case effGetMidiProgramCategory: return getMidiProgramCategory(index, ptr);
    case effHasMidiProgramsChanged: return hasMidiProgramsChanged(index);
    case effGetMidiKeyName: return getMidiKeyName(index, ptr);
    case effBeginSetProgram: return beginSetProgram();
    case effEndSetProgram: return endSetProgram();
    case effGetSpeakerArrangement:
        return getSpeakerArrangement(reinterpret_cast<VstSpeakerArrangement**>(value),
                                     static_cast<VstSpeakerArrangement**>(ptr));
    case effShellGetNextPlugin: return shellGetNextPlugin(text);
    case effStartProcess: return startProcess();
    case effStopProcess: return stopProcess();
    case effSetTotalSampleToProcess: return setTotalSampleToProcess(int32_t(value));
    case effSetPanLaw: return setPanLaw(int32_t(value), opt);
    case effBeginLoadBank: return beginLoadBank(ptr);
    case effBeginLoadProgram: return beginLoadProgram(ptr);
    case effSetProcessPrecision: return setProcessPrecision(int32_t(value));
    case effGetNumMidiInputChannels: return getNumMidiInputChannels();
    case effGetNumMidiOutputChannels: return getNumMidiOutputChannels();
    // Falls through to the base dispatcher, which also ends up at 0 for numbers neither level
    // knows.
    default: return AudioEffect::dispatcher(opcode, index, value, ptr, opt);
    }
}

void AudioEffectX::resume() {
    // canDo takes a writable char*, so the text lives in an array rather than a literal; static
    // keeps one copy for every call.
    static char receivesMidi[] = "receiveVstMidiEvent";
    // Runs on effMainsChanged with a nonzero value: a synth always asks for MIDI, any other effect
    // only when its own canDo answers 1.
    if ((record.flags & effFlagsIsSynth) || canDo(receivesMidi) == 1) hostWantMidi(1);
}

float AudioEffectX::updateSampleRate() {
    const VstIntPtr rate = host(audioMasterGetSampleRate);
    // The host answers an integer: 48000 becomes 48000.0f, while 0, a negative answer or no host
    // keeps the current value, 44100 by default.
    if (rate > 0) sampleRate = float(rate);
    return sampleRate;
}

int32_t AudioEffectX::updateBlockSize() {
    const VstIntPtr size = host(audioMasterGetBlockSize);
    // Same rule: a positive answer replaces blockSize, anything else keeps it (1024 by default).
    if (size > 0) blockSize = int32_t(size);
    return blockSize;
}

// Default: both arrangements reported as null, answer false.
bool AudioEffectX::getSpeakerArrangement(VstSpeakerArrangement** in, VstSpeakerArrangement** out) {
    *in = nullptr;
    *out = nullptr;
    return false;
}

bool AudioEffectX::allocateArrangement(VstSpeakerArrangement** arrangement, int32_t channels) {
    if (!arrangement || channels < 0) return false;
    // The previous arrangement is freed first, so *arrangement must be null or come from this
    // allocator.
    std::free(*arrangement);
    *arrangement = static_cast<VstSpeakerArrangement*>(
        std::calloc(1, sizeof(VstSpeakerArrangement) + sizeof(VstSpeakerProperties) * size_t(channels)));
    // On failure *arrangement is null and the old one is already gone; calloc zero-fills, so type
    // and every speaker start at 0. Example: 2 channels request 8 + 2 * 112 = 232 bytes.
    if (!*arrangement) return false;
    (*arrangement)->numChannels = channels;
    return true;
}

bool AudioEffectX::deallocateArrangement(VstSpeakerArrangement** arrangement) {
    if (!arrangement) return false;
    // Nulled, so repeating the call frees nothing further.
    std::free(*arrangement);
    *arrangement = nullptr;
    return true;
}

bool AudioEffectX::copySpeaker(VstSpeakerProperties* to, VstSpeakerProperties* from) {
    if (!to || !from) return false;
    // At most 63 characters are copied and the last byte is then set to 0, so the name ends in a
    // terminator even when the source fills all 64 bytes.
    std::strncpy(to->name, from->name, sizeof to->name - 1);
    to->name[sizeof to->name - 1] = 0;
    to->type = from->type;
    to->azimuth = from->azimuth;
    to->elevation = from->elevation;
    to->radius = from->radius;
    to->reserved = from->reserved;
    std::memcpy(to->future, from->future, sizeof to->future);
    return true;
}

bool AudioEffectX::matchArrangement(VstSpeakerArrangement** to, VstSpeakerArrangement* from) {
    // numChannels is set by allocateArrangement; type and speakers are copied below. A copy that
    // fails leaves *to allocated.
    if (!from || !allocateArrangement(to, from->numChannels)) return false;
    (*to)->type = from->type;
    for (int32_t i = 0; i < from->numChannels; i++)
        if (!copySpeaker(&(*to)->speakers[i], &from->speakers[i])) return false;
    return true;
}

int32_t AudioEffectX::fxIdle() {
    // Writes a fixed line to standard output and answers 0.
    std::puts("*** fxIdle ***");
    return 0;
}
