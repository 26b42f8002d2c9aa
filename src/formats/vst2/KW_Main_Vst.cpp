/*
 * Fits KW_Plugin to the VST 2 effect interface. The constructor sizes the host window, declares
 * one input and two outputs and attaches the editor, and each audio block goes straight to
 * plugin.process. Host parameter indices are checked by hostParam and mapped onto the
 * application's Param records, with setParameter and getParameter converting between the host's 0
 * ... 1 scale and integer, float and switch values. Names, labels and displays are cut to six
 * characters in eight zeroed bytes, and the state travels to and from the host as a single chunk.
 */
#include "formats/vst2/KW_Main_Vst.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include "formats/vst2/KW_Main_Vst_Editor.h"

namespace {

// At most n characters of s after clearing the first `clear` bytes of text.
void write(char* text, size_t clear, const char* s, size_t n) {
    std::memset(text, 0, clear);
    for (size_t i = 0; i < n && s[i]; i++) text[i] = s[i];
}

}  // namespace

KW_Main_Vst::KW_Main_Vst(VstHostCallback host, bool withEditor) : AudioEffectX(host, 1, 2) {
    hostSizeWindow(plugin.application.width, plugin.application.height);
    // Only then does the host save and restore state through getChunk and setChunk.
    if (plugin.application.usesChunks()) programsAreChunks(true);
    setNumInputs(1);
    setNumOutputs(2);
    setUniqueID(KW_Product::UNIQUE_ID);
    if (withEditor) setEditor(new KW_Main_Vst_Editor(*this));
}

KW_Main_Vst::~KW_Main_Vst() = default;

void KW_Main_Vst::open() {
    plugin.reset();
}

// Rates a clock cannot hold (none, negative, beyond 32 bits, not a number) are ignored.
void KW_Main_Vst::setSampleRate(float rate) {
    // The base class keeps the last rate the plugin accepted, which the text converters that
    // divide by getSampleRate rely on.
    if (plugin.setSampleRate(rate)) AudioEffectX::setSampleRate(rate);
}

void KW_Main_Vst::processReplacing(float** inputs, float** outputs, int32_t frames) {
    if (!inputs || !outputs) {
        // A block that cannot be filtered is heard as silence, not as whatever the host's buffers held.
        silence(outputs, frames);
        return;
    }
    // The single input channel feeds both output channels.
    plugin.process(inputs[0], outputs[0], outputs[1], frames);
}

void KW_Main_Vst::silence(float** outputs, int32_t frames) {
    if (!outputs || frames <= 0) return;
    // Channel pointers the host left null are skipped rather than written.
    for (int32_t channel = 0; channel < record.numOutputs; channel++)
        if (outputs[channel]) std::fill_n(outputs[channel], frames, 0.0f);
}

KW_Application::Param* KW_Main_Vst::hostParam(int32_t index) {
    // Indices at or beyond record.numParams, and negative ones, give no parameter.
    return index >= 0 && index < record.numParams ? &plugin.application.param(index) : nullptr;
}

// x is meant to lie in 0 ... 1; values beyond are held at the ends, and a NaN counts as 0. Hosts call it
// on their audio thread too: nothing here waits or allocates.
void KW_Main_Vst::setParameter(int32_t index, float x) {
    KW_Application::Param* p = hostParam(index);
    if (!p) return;
    x = x > 1.0f ? 1.0f : x >= 0.0f ? x : 0.0f;
    switch (p->kind) {
    case KW_value::INTEGER:
        // Splits 0 ... 1 into (maximum - minimum + 1) near-equal bands and truncates: with minimum
        // 0 and maximum 3, x = 0.3 gives 1.2, so 1, and x = 1 gives 3.999999999, so 3, never 4.
        p->i = int32_t(x * (p->maximum - p->minimum + 0.999999999) + p->minimum);
        break;
    case KW_value::FLOAT: {
        float low, high;
        // When range fails, the float value stays as it was.
        if (p->range(low, high)) p->f = knobValue(x, low, high);
        break;
    }
    case KW_value::SWITCH: p->i = x > 0.5f ? 1 : 0; break;
    }
    // Called for every accepted index, even when the value did not change.
    plugin.application.hostChanged(*p);
}

float KW_Main_Vst::knobValue(float x, float low, float high) {
    return low + x * (high - low);
}

float KW_Main_Vst::getParameter(int32_t index) {
    KW_Application::Param* p = hostParam(index);
    if (!p) return 0.0f;
    switch (p->kind) {
    // Answers the middle of the value's band, so it maps back to the same value: with minimum 0
    // and maximum 3, i = 1 gives 1.5 / 4 = 0.375, which setParameter turns into 1.4999..., so 1.
    case KW_value::INTEGER: return float((p->i - p->minimum + 0.5) / (p->maximum - p->minimum + 1.0));
    case KW_value::FLOAT: {
        float low, high;
        return p->range(low, high) ? (p->f - low) / (high - low) : 0.0f;
    }
    case KW_value::SWITCH: return p->i ? 1.0f : 0.0f;
    default: return 0.0f;
    }
}

void KW_Main_Vst::getProgramName(char* text) {
    // Twenty-four bytes are cleared and at most 23 characters written, so the text always ends in
    // a zero.
    write(text, 24, "Default program", 23);
}

bool KW_Main_Vst::getProgramNameIndexed(int32_t, int32_t, char* text) {
    write(text, 24, "Default program", 23);
    return true;
}

void KW_Main_Vst::getParamName(int32_t index, char* text) {
    KW_Application::Param* p = hostParam(index);
    // Starting empty means an unknown index answers an empty name.
    char name[KW_Application::Param::TEXT_SIZE] = "";
    if (p) p->getName(name, sizeof name);
    write(text, 8, name, 6);
}

void KW_Main_Vst::getParamLabel(int32_t index, char* text) {
    KW_Application::Param* p = hostParam(index);
    char label[64] = "";
    if (p && (p->kind == KW_value::INTEGER || p->kind == KW_value::FLOAT))
        p->getLabel(label, sizeof label);
    else if (p && p->kind == KW_value::SWITCH)
        std::snprintf(label, sizeof label, "%s/%s", p->label(), p->offLabel());
    write(text, 8, label, 6);
}

void KW_Main_Vst::getParamDisplay(int32_t index, char* text) {
    KW_Application::Param* p = hostParam(index);
    char shown[64] = "";
    const char* label = p ? p->label() : "";
    // The space goes in only when there is a label to follow the number.
    const char* gap = *label ? " " : "";
    if (p && p->kind == KW_value::FLOAT)
        std::snprintf(shown, sizeof shown, "%f%s%s", double(p->f), gap, label);
    else if (p && p->kind == KW_value::INTEGER)
        std::snprintf(shown, sizeof shown, "%d%s%s", int(p->i), gap, label);
    else if (p && p->kind == KW_value::SWITCH)
        std::snprintf(shown, sizeof shown, "%s", p->i ? p->label() : p->offLabel());
    write(text, 8, shown, 6);
}

// An application without a state block answers a length of -1: the host is told 0 bytes and no data.
int32_t KW_Main_Vst::getChunk(void** data, bool) {
    const KW_value chunk = plugin.application.getChunk();
    const bool some = chunk.length > 0;
    *data = some ? chunk.p : nullptr;
    return some ? chunk.length : 0;
}

int32_t KW_Main_Vst::setChunk(void* data, int32_t size, bool) {
    // The host's bytes are passed on as they are; the host is always answered the size it gave.
    KW_value chunk(0, KW_value::EMPTY, size);
    chunk.p = data;
    plugin.application.setChunk(chunk);
    return size;
}

bool KW_Main_Vst::getEffectName(char* text) {
    std::strcpy(text, KW_Product::EFFECT_NAME);
    return true;
}

bool KW_Main_Vst::getVendorString(char* text) {
    std::strcpy(text, KW_Product::VENDOR);
    return true;
}

bool KW_Main_Vst::getProductString(char* text) {
    std::strcpy(text, KW_Product::PRODUCT);
    return true;
}
