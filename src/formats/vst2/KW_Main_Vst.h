// The VST 2.4 effect object: the plug-in as a VST host drives it, its normalised parameters, texts and
// record over the filter (KW_Plugin), with the editor.
#pragma once
#include "plugin/KW_Plugin.h"
#include "plugin/KW_Product.h"
#include "formats/vst2/AudioEffectX.h"

class KW_Main_Vst : public AudioEffectX {
public:
    // Without an editor, hosts show their own controls for the parameters.
    explicit KW_Main_Vst(VstHostCallback host, bool withEditor = true);
    ~KW_Main_Vst() override;

    void open() override;
    void setSampleRate(float rate) override;
    void processReplacing(float** inputs, float** outputs, int32_t frames) override;
    void setParameter(int32_t index, float x) override;
    float getParameter(int32_t index) override;
    int32_t getProgram() override { return 0; }
    void setProgram(int32_t) override {}
    void setProgramName(char*) override {}
    void getProgramName(char* text) override;
    void getParamLabel(int32_t index, char* text) override;
    void getParamDisplay(int32_t index, char* text) override;
    void getParamName(int32_t index, char* text) override;
    int32_t getChunk(void** data, bool isPreset) override;
    int32_t setChunk(void* data, int32_t size, bool isPreset) override;
    bool getProgramNameIndexed(int32_t category, int32_t index, char* text) override;
    bool getEffectName(char* text) override;
    bool getVendorString(char* text) override;
    bool getProductString(char* text) override;
    int32_t getVendorVersion() override { return 1000; }
    int32_t getPlugCategory() override { return 1; }

    // The knob value a float parameter takes for the host's value x in 0 ... 1 on a knob from low to high.
    static float knobValue(float x, float low, float high);

    KW_Plugin plugin;

private:
    // Zeros in every output channel the host passed.
    void silence(float** outputs, int32_t frames);
    // The host's parameter, or none for an index it does not know.
    KW_Application::Param* hostParam(int32_t index);
};
