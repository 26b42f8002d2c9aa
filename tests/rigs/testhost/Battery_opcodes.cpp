// Every dispatcher opcode from 0 to 79, and a few beyond, with the ordinary arguments and the extreme ones a
// host may send: indices and values out of range, zero and huge sizes, rates that are no rates, null
// pointers where the interface lets a host pass one and a valid buffer where it does not. Nothing may
// crash; the record, the parameters, the program and the state block may change only through the opcodes
// meant to change them; nothing is written past the size the interface gives a buffer, nor into what
// the host only hands in. Afterwards the instance must filter exactly as a fresh one does.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include "Battery.h"
#include "Check.h"

namespace {

// What the pointer argument is, per the interface.
enum Pointer {
    UNUSED,           // nothing: null or any buffer, which must stay as it is
    ANY,              // the plug-in's own business (vendor-specific): null or a buffer
    TEXT_OUT,         // a text of at most `size` bytes, terminator included, is written
    STRUCT_OUT,       // a record of `size` bytes is filled in
    STRUCT_IN,        // a record the host fills in and the plug-in only reads
    COUNTED_IN,       // the same, with value giving how many records follow
    TEXT_IN,          // a text the host passes
    TEXT_IN_OR_NULL,  // the same, or null to ask whether the opcode is supported
    PARENT,           // the host's window for the editor (or null)
    RECT_OUT,         // where the address of the editor's rectangle goes
    CHUNK_OUT,        // where the address of the state block goes
    CHUNK_IN,         // a state block, value its size
    EVENTS,           // a list of events
    ARRANGEMENT_SET,  // value and ptr: the input and the output speaker arrangement
    ARRANGEMENT_GET,  // value and ptr: where the addresses of the two arrangements go
};

struct Opcode {
    int32_t code;
    Pointer ptr;
    int32_t size;
    bool changesState;  // may change parameters, program or state block
};

// Sizes of the interface's records.
const int32_t PIN_PROPERTIES = 128, PARAMETER_PROPERTIES = 152, MIDI_PROGRAM_NAME = 80, MIDI_PROGRAM_CATEGORY = 76,
              MIDI_KEY_NAME = 80, PATCH_CHUNK_INFO = 64, RECORD_IN = 256;

const Opcode opcodes[] = {
    {effOpen, UNUSED, 0, false},
    {effSetProgram, UNUSED, 0, true},
    {effGetProgram, UNUSED, 0, false},
    {effSetProgramName, TEXT_IN, 24, false},
    {effGetProgramName, TEXT_OUT, 24, false},
    {effGetParamLabel, TEXT_OUT, 8, false},
    {effGetParamDisplay, TEXT_OUT, 8, false},
    {effGetParamName, TEXT_OUT, 8, false},
    {9, UNUSED, 0, false},  // retired: the VU meter
    {effSetSampleRate, UNUSED, 0, false},
    {effSetBlockSize, UNUSED, 0, false},
    {effMainsChanged, UNUSED, 0, false},
    {effEditGetRect, RECT_OUT, 0, false},
    {effEditOpen, PARENT, 0, false},
    {effEditClose, UNUSED, 0, false},
    {16, STRUCT_IN, 8, false},  // retired: draw a rectangle
    {17, UNUSED, 0, false},     // retired: pointer and key
    {18, UNUSED, 0, false},
    {effEditIdle, UNUSED, 0, false},
    {20, UNUSED, 0, false},  // retired: window to front, sleep
    {21, UNUSED, 0, false},
    {effIdentify, UNUSED, 0, false},
    {effGetChunk, CHUNK_OUT, 0, false},
    {effSetChunk, CHUNK_IN, 0, true},
    {effProcessEvents, EVENTS, 0, false},
    {effCanBeAutomated, UNUSED, 0, false},
    {effString2Parameter, TEXT_IN_OR_NULL, 0, true},
    {28, UNUSED, 0, false},  // retired: program categories
    {effGetProgramNameIndexed, TEXT_OUT, 24, false},
    {30, UNUSED, 0, false},  // retired: copy program, connect input and output
    {31, UNUSED, 0, false},
    {32, UNUSED, 0, false},
    {effGetInputProperties, STRUCT_OUT, PIN_PROPERTIES, false},
    {effGetOutputProperties, STRUCT_OUT, PIN_PROPERTIES, false},
    {effGetPlugCategory, UNUSED, 0, false},
    {36, UNUSED, 0, false},  // retired: position and destination buffer
    {37, UNUSED, 0, false},
    {effOfflineNotify, COUNTED_IN, RECORD_IN, false},
    {effOfflinePrepare, COUNTED_IN, RECORD_IN, false},
    {effOfflineRun, COUNTED_IN, RECORD_IN, false},
    {effProcessVarIo, STRUCT_IN, RECORD_IN, false},
    {effSetSpeakerArrangement, ARRANGEMENT_SET, 0, false},
    {43, UNUSED, 0, false},  // retired: block size and rate together
    {effSetBypass, UNUSED, 0, false},
    {effGetEffectName, TEXT_OUT, 32, false},
    {46, TEXT_OUT, 256, false},  // retired: error text
    {effGetVendorString, TEXT_OUT, 64, false},
    {effGetProductString, TEXT_OUT, 64, false},
    {effGetVendorVersion, UNUSED, 0, false},
    {effVendorSpecific, ANY, 0, false},
    {effCanDo, TEXT_IN, 0, false},
    {effGetTailSize, UNUSED, 0, false},
    {53, UNUSED, 0, false},  // retired: idle, icon, view position
    {54, UNUSED, 0, false},
    {55, UNUSED, 0, false},
    {effGetParameterProperties, STRUCT_OUT, PARAMETER_PROPERTIES, false},
    {57, UNUSED, 0, false},  // retired: keys required
    {effGetVstVersion, UNUSED, 0, false},
    {effEditKeyDown, UNUSED, 0, false},
    {effEditKeyUp, UNUSED, 0, false},
    {effSetEditKnobMode, UNUSED, 0, false},
    {effGetMidiProgramName, STRUCT_OUT, MIDI_PROGRAM_NAME, false},
    {effGetCurrentMidiProgram, STRUCT_OUT, MIDI_PROGRAM_NAME, false},
    {effGetMidiProgramCategory, STRUCT_OUT, MIDI_PROGRAM_CATEGORY, false},
    {effHasMidiProgramsChanged, UNUSED, 0, false},
    {effGetMidiKeyName, STRUCT_OUT, MIDI_KEY_NAME, false},
    {effBeginSetProgram, UNUSED, 0, false},
    {effEndSetProgram, UNUSED, 0, true},
    {effGetSpeakerArrangement, ARRANGEMENT_GET, 0, false},
    {effShellGetNextPlugin, TEXT_OUT, 64, false},
    {effStartProcess, UNUSED, 0, false},
    {effStopProcess, UNUSED, 0, false},
    {effSetTotalSampleToProcess, UNUSED, 0, false},
    {effSetPanLaw, UNUSED, 0, false},
    {effBeginLoadBank, STRUCT_IN, PATCH_CHUNK_INFO, false},
    {effBeginLoadProgram, STRUCT_IN, PATCH_CHUNK_INFO, false},
    {effSetProcessPrecision, UNUSED, 0, false},
    {effGetNumMidiInputChannels, UNUSED, 0, false},
    {effGetNumMidiOutputChannels, UNUSED, 0, false},
};
static_assert(sizeof opcodes / sizeof *opcodes == 79, "every opcode from 0 to 79 but effClose");

const int32_t indices[] = {0, 1, 2, -1, 127, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()};
const VstIntPtr values[] = {0, 1, -1, 44100, std::numeric_limits<int32_t>::max(), std::numeric_limits<VstIntPtr>::max(),
                            std::numeric_limits<VstIntPtr>::min()};
const float opts[] = {0.0f, 0.5f, 1.0f, -1.0f, 44100.0f, NAN, INFINITY, -INFINITY, 1e30f, 1e-40f};

struct Arguments {
    int32_t index;
    VstIntPtr value;
    float opt;
};

// The ordinary call, each argument in turn at each of its extremes, and all at once; or, thorough, every
// combination.
std::vector<Arguments> argumentSets(bool thorough) {
    std::vector<Arguments> sets;
    if (thorough) {
        for (int32_t i : indices)
            for (VstIntPtr v : values)
                for (float o : opts) sets.push_back({i, v, o});
        return sets;
    }
    sets.push_back({0, 0, 0.0f});
    for (int32_t i : indices) sets.push_back({i, 0, 0.0f});
    for (VstIntPtr v : values) sets.push_back({0, v, 0.0f});
    for (float o : opts) sets.push_back({0, 0, o});
    sets.push_back({indices[6], values[6], NAN});
    sets.push_back({indices[5], values[5], INFINITY});
    sets.push_back({-1, -1, -INFINITY});
    return sets;
}

// What must not change behind the host's back.
struct State {
    AEffect record;
    float params[2];
    std::string displays[2];
    VstIntPtr program;
    VstIntPtr chunkSize;
    std::vector<uint8_t> chunk;

    static State of(Plugin& p) {
        State s;
        std::memcpy(&s.record, p.effect, sizeof s.record);
        for (int32_t i = 0; i < 2; i++) {
            s.params[i] = p.effect->getParameter(p.effect, i);
            s.displays[i] = p.text(effGetParamDisplay, i);
        }
        s.program = p.call(effGetProgram);
        void* data = nullptr;
        s.chunkSize = p.call(effGetChunk, 0, 0, &data);
        if (s.chunkSize > 0 && data)
            s.chunk.assign(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + s.chunkSize);
        return s;
    }
    bool sameRecord(const State& o) const { return std::memcmp(&record, &o.record, sizeof record) == 0; }
    bool sameState(const State& o) const {
        return std::memcmp(params, o.params, sizeof params) == 0 && displays[0] == o.displays[0] &&
               displays[1] == o.displays[1] && program == o.program && chunkSize == o.chunkSize && chunk == o.chunk;
    }
};

const uint8_t CANARY = 0xA5;
const size_t BUFFER = 4096;

struct Tally {
    long calls = 0, recordChanged = 0, stateChanged = 0, overwritten = 0, badAnswers = 0;
};

struct Runner {
    Plugin& p;
    HWND parent;
    Tally& tally;
    std::vector<uint8_t> buffer = std::vector<uint8_t>(BUFFER, CANARY);

    void fill() { std::fill(buffer.begin(), buffer.end(), CANARY); }
    bool untouchedFrom(size_t from) const {
        return std::all_of(buffer.begin() + long(from), buffer.end(), [](uint8_t b) { return b == CANARY; });
    }

    // One call, with its checks; `what` names it in failure lines. Answers what the opcode answered.
    VstIntPtr call(const Opcode& op, const Arguments& a, void* ptr, const char* what) {
        // Parameters away from their defaults, and different at each call, so that an opcode that sets
        // them to anything shows.
        p.effect->setParameter(p.effect, 0, float(tally.calls % 2));
        p.effect->setParameter(p.effect, 1, float(tally.calls % 97) / 97.0f);
        const State before = State::of(p);
        const std::vector<uint8_t> handed = buffer;
        const VstIntPtr answer = p.call(op.code, a.index, a.value, ptr, a.opt);
        tally.calls++;
        const State after = State::of(p);
        auto fail = [&](const char* fault, long& count) {
            if (count++ < 10)
                std::printf("FAILED opcode %d (%s) index %d value %lld opt %g: %s\n", op.code, what, a.index,
                            (long long)a.value, double(a.opt), fault);
            failures++;
        };
        if (!before.sameRecord(after)) fail("the record changed", tally.recordChanged);
        if (!op.changesState && !before.sameState(after))
            fail("parameters, program or state block changed", tally.stateChanged);
        if (ptr == buffer.data()) {
            bool kept = true;
            switch (op.ptr) {
            case TEXT_OUT:
                // Within the interface's size, and terminated there when anything was written.
                kept = untouchedFrom(size_t(op.size)) &&
                       (buffer[0] == CANARY || std::memchr(buffer.data(), 0, size_t(op.size)) != nullptr);
                break;
            case STRUCT_OUT: kept = untouchedFrom(size_t(op.size)); break;
            case ANY: break;
            default: kept = buffer == handed;  // what the host hands in, the plug-in only reads
            }
            if (!kept) fail("wrote where it must not", tally.overwritten);
        }
        if (op.code == effGetChunk && (answer < 0 || (answer > 0 && after.chunk.empty())))
            fail("a state block of no valid size", tally.badAnswers);
        return answer;
    }
};

// The texts a host hands in.
const char* const textsIn[] = {"", "Default program", "receiveVstMidiEvent", "bypass", "0.5", "1e40", "nan", "-3",
                               "23 characters long name"};

void runOpcode(Runner& r, const Opcode& op, const std::vector<Arguments>& sets) {
    Plugin& p = r.p;
    for (Arguments a : sets) {
        switch (op.ptr) {
        case UNUSED:
        case ANY:
            r.call(op, a, nullptr, "null");
            r.fill();
            r.call(op, a, r.buffer.data(), "buffer");
            break;
        case TEXT_OUT:
        case STRUCT_OUT:
        case STRUCT_IN:
            r.fill();
            if (op.ptr == STRUCT_IN) std::fill_n(r.buffer.begin(), op.size, 0);
            r.call(op, a, r.buffer.data(), "buffer");
            break;
        case COUNTED_IN:
            for (VstIntPtr count : {0, 1}) {
                r.fill();
                std::fill_n(r.buffer.begin(), op.size, 0);
                r.call(op, {a.index, count, a.opt}, r.buffer.data(), "records");
            }
            break;
        case TEXT_IN_OR_NULL: r.call(op, a, nullptr, "null"); [[fallthrough]];
        case TEXT_IN:
            for (const char* t : textsIn) {
                r.fill();
                std::strcpy(reinterpret_cast<char*>(r.buffer.data()), t);
                r.call(op, a, r.buffer.data(), t);
            }
            break;
        case PARENT:
            r.call(op, a, r.parent, "window");
            pump();
            r.call(op, a, nullptr, "null");
            break;
        case RECT_OUT: {
            ERect* rect = nullptr;
            if (r.call(op, a, &rect, "rectangle") == 1)
                CHECK(rect && rect->bottom > rect->top && rect->right > rect->left);
            break;
        }
        case CHUNK_OUT: {
            void* data = nullptr;
            r.call(op, a, &data, "block");
            break;
        }
        case CHUNK_IN: {
            void* data = nullptr;
            const VstIntPtr size = p.call(effGetChunk, 0, 0, &data);
            std::vector<uint8_t> block(data && size > 0 ? static_cast<uint8_t*>(data) : nullptr,
                                       data && size > 0 ? static_cast<uint8_t*>(data) + size : nullptr);
            r.call(op, {a.index, 0, a.opt}, nullptr, "no block");
            r.call(op, {a.index, VstIntPtr(block.size()), a.opt}, block.empty() ? r.buffer.data() : block.data(),
                   "its own block");
            break;
        }
        case EVENTS: {
            // numEvents, a reserved word, then the event pointers; three note events of 32 bytes.
            struct {
                int32_t numEvents;
                VstIntPtr reserved;
                void* events[3];
            } list{};
            int32_t midi[3][8] = {};
            for (int e = 0; e < 3; e++) {
                midi[e][0] = 1;                              // a MIDI event
                midi[e][1] = 32;                             // its size
                midi[e][2] = e * 100;                        // its offset in the block
                midi[e][6] = 0x90 | (0x40 << 8) | (e << 16); // note on
                list.events[e] = midi[e];
            }
            for (int32_t n : {0, 3}) {
                list.numEvents = n;
                r.call(op, a, &list, n ? "three notes" : "no events");
            }
            break;
        }
        case ARRANGEMENT_SET: {
            // type, channel count, then 112 bytes a speaker.
            std::vector<uint8_t> in(8 + 112, 0), out(8 + 2 * 112, 0);
            reinterpret_cast<int32_t*>(in.data())[1] = 1;
            reinterpret_cast<int32_t*>(out.data())[1] = 2;
            r.call(op, {a.index, reinterpret_cast<VstIntPtr>(in.data()), a.opt}, out.data(), "mono in, stereo out");
            break;
        }
        case ARRANGEMENT_GET: {
            void* in = &r;
            void* out = &r;
            r.call(op, {a.index, reinterpret_cast<VstIntPtr>(&in), a.opt}, &out, "addresses");
            break;
        }
        }
    }
}

// The output of the same signal through both instances after a reset, bit for bit.
bool filtersAlike(Plugin& a, Plugin& b) {
    const int32_t frames = 4096;
    const std::vector<float> in = testSignal(size_t(frames), 7);
    std::vector<float> out[2][2];
    Plugin* both[] = {&a, &b};
    for (int k = 0; k < 2; k++) {
        Plugin& p = *both[k];
        p.call(effSetSampleRate, 0, 0, nullptr, 44100.0f);
        for (int32_t i = 0; i < 2; i++) p.effect->setParameter(p.effect, i, both[0]->effect->getParameter(both[0]->effect, i));
        std::vector<float> silence(512, 0.0f), l(512), r(512);
        p.process(silence.data(), l.data(), r.data(), 512);  // any switch under way completes
        p.call(effOpen);
        out[k][0].resize(size_t(frames));
        out[k][1].resize(size_t(frames));
        p.process(const_cast<float*>(in.data()), out[k][0].data(), out[k][1].data(), frames);
    }
    return out[0][0] == out[1][0] && out[0][1] == out[1][1];
}

}  // namespace

void checkOpcodes(Battery& b) {
    Plugin p = b.create();
    if (!p.effect) return;
    HWND parent = hostWindow();
    Tally tally;
    Runner runner{p, parent, tally};
    const std::vector<Arguments> sets = argumentSets(b.thorough);
    const std::vector<float> in = testSignal(64, 3);
    std::vector<float> left(64), right(64);
    long insane = 0;
    for (const Opcode& op : opcodes) {
        runOpcode(runner, op, sets);
        // The effect keeps processing whatever the opcodes did.
        p.process(const_cast<float*>(in.data()), left.data(), right.data(), 64);
        if (!soundIsSane(left.data(), right.data(), 64)) insane++;
    }
    // Opcodes the interface does not have: nothing happens and the answer is 0.
    long unknownAnswered = 0;
    for (int32_t code : {-1, 80, 81, 100, 127, 255, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()}) {
        const Opcode op{code, UNUSED, 0, false};
        for (const Arguments& a : sets) {
            runner.call(op, a, nullptr, "unknown");
            runner.fill();
            runner.call(op, a, runner.buffer.data(), "unknown");
            if (p.call(code, a.index, a.value, nullptr, a.opt) != 0) unknownAnswered++;
        }
    }
    p.call(effEditClose);
    pump();
    DestroyWindow(parent);

    Plugin fresh = b.create();
    const bool alike = fresh.effect && filtersAlike(p, fresh);
    std::printf("opcodes: %ld calls (79 opcodes and 8 unknown ones, %zu argument sets each, every pointer kind); "
                "record changed %ld, state changed %ld, written where it must not %ld, bad answers %ld, "
                "unknown opcodes answered %ld, blocks not sane %ld; afterwards %s a fresh instance\n",
                tally.calls, sets.size(), tally.recordChanged, tally.stateChanged, tally.overwritten, tally.badAnswers,
                unknownAnswered, insane, alike ? "filters as" : "does NOT filter as");
    CHECK(unknownAnswered == 0 && insane == 0 && alike);
    Battery::close(fresh);
    Battery::close(p);

    // Closing with extreme arguments: the record answers 1 and the instance is gone.
    for (const Arguments& a : {Arguments{std::numeric_limits<int32_t>::min(), std::numeric_limits<VstIntPtr>::max(), NAN},
                               Arguments{-1, -1, -INFINITY}}) {
        Plugin q = b.create();
        if (!q.effect) continue;
        std::vector<uint8_t> buffer(BUFFER, CANARY);
        q.call(effMainsChanged, 0, 0);
        CHECK(q.call(effClose, a.index, a.value, buffer.data(), a.opt) == 1);
    }
}
