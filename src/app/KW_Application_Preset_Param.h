// The save-preset and load-preset parameters. A change asks the user for a file with the application's
// preset dialog, saves the State and Frequency parameters to it or loads them from it, and shows a
// failure in a box captioned "Error". The preset's button, when the editor has one, is held down
// meanwhile.
#pragma once
#include "app/KW_Application_Param.h"
#include "app/KW_Application_Preset.h"

class KW_Application;

class KW_Application_Preset_Param : public KW_Application_Param {
public:
    enum Direction { SAVE, LOAD };

    // The preset files: the plug-in's product text is their header.
    static const KW_Application_Preset format;

    KW_Application_Preset_Param(KW_Application& a, Direction d) : app(a), direction(d) {}

    void changed(void* data) override;
    // Saves to or loads from the file at path, without asking; the failure's message, or none. A load
    // that fails changes nothing; one that succeeds switches and retunes the filter, and the widgets follow.
    const char* transfer(const char* path);

private:
    // Sets the preset's button, when the editor has one, to the state.
    void press(int32_t state);

    KW_Application& app;
    const Direction direction;
};
