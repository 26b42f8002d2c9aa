// One parameter of the filter application: a value that widgets and the host write, with the name,
// unit and range the host shows. A change has two sides: tune, the sound (real-time safe: the host may
// change a parameter on its audio thread), and show, the editor's widgets (on the editor's thread only).
// The editor's own widgets take both at once (changed, apply); the host's changes tune at once and
// leave show to the editor's next idle call.
#pragma once
#include <cstddef>
#include <cstdint>
#include "core/KW_value.h"

class KW_Wid;

class KW_Application_Param : public KW_value {
public:
    static constexpr size_t TEXT_SIZE = 32;
    static constexpr size_t PAIR_OFFSET = 10;  // a switch's label: the on text, the off text 10 bytes on

    KW_Application_Param();

    void changed(void* data) override { apply(data); }
    virtual void getName(char* text, size_t size);
    virtual void getDisplay(char* text, size_t size);
    virtual void getLabel(char* text, size_t size);
    virtual void apply(void*) {
        tune();
        show();
    }
    virtual void tune() {}
    virtual void show() {}

    void setName(const char* text);
    // For a switch, the on and off texts of the label pair.
    void setLabel(const char* text, const char* offText = nullptr);
    const char* label() const { return labelText; }
    const char* offLabel() const { return labelText + PAIR_OFFSET; }

    // The range of a float parameter: the ends of the knob that shows it. False when no knob shows it.
    bool range(float& low, float& high) const;

    char name[TEXT_SIZE] = {};
    KW_Wid* widget = nullptr;
    int32_t minimum = 0;
    int32_t maximum = 0;

private:
    char labelText[TEXT_SIZE] = {};
};
