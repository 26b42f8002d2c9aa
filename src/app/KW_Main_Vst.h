// The plug-in's effect object: maps the host's float blocks, normalised parameters and sample rate onto
// the filter application, and owns the application and the editor.
#pragma once
#include "app/KW_Application.h"
#include "vst/AudioEffectX.h"

class KW_Main_Vst : public AudioEffectX {
public:
    static constexpr int32_t UNIQUE_ID = 0x78343465;  // "e44x" in memory
    static const char EFFECT_NAME[];
    static const char VENDOR[];
    static const char PRODUCT[];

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
    // Its inverse: the host's value that gives exactly the knob value v where one does, else the one whose
    // knob value lies nearest; v is held within low ... high.
    static float parameterFor(float v, float low, float high);

    KW_Application application;

private:
    // Zeros in every output channel the host passed.
    void silence(float** outputs, int32_t frames);
    // The host's parameter, or none for an index it does not know.
    KW_Application::Param* hostParam(int32_t index);
};
