/*
 * Runs the save and load parameters: changed presses the button, asks for a path with the
 * application's dialog, and calls transfer, which uses a Stdio file set with the shared format. A
 * load that succeeds writes the state and frequency values and calls their changed, so the filter
 * and widgets follow.
 */
#include "app/KW_Application_Preset_Param.h"
#include <cmath>
#include "app/KW_Application.h"
#include "app/KW_Application_Preset_Stdio.h"
#include "plugin/KW_Product.h"
#include "core/KW_command.h"
#include "core/KW_error.h"
#include "widgets/KW_Wid_Butt.h"
#include "windows/KW_Win.h"

// One format for all instances, with the product text as header.
const KW_Application_Preset KW_Application_Preset_Param::format(KW_Product::PRODUCT);

void KW_Application_Preset_Param::changed(void*) {
    // Held down through the dialog and any error box, then released.
    press(1);
    const char* path = direction == LOAD ? app.presetDialog.open() : app.presetDialog.save();
    // A cancelled dialog gives no path, and so no transfer and no message.
    const char* message = path ? transfer(path) : nullptr;
    if (message) KW_error_box(message);
    press(0);
    // The modal dialog took the pointer away from the editor's window.
    if (app.window) app.window->captured = app.window->hovered = nullptr;
}

const char* KW_Application_Preset_Param::transfer(const char* path) {
    KW_Application_Preset::Stdio files;
    KW_Application_Param& state = app.param(KW_Application::STATE);
    KW_Application_Param& frequency = app.param(KW_Application::FREQUENCY);
    // Saves the current switch value and the knob value, not the cutoff.
    if (direction == SAVE) return format.save(files, path, {state.i, frequency.f});
    // Without a knob no frequency is in range.
    float low = INFINITY, high = -INFINITY;
    frequency.range(low, high);
    KW_Application_Preset::Values values;
    if (const char* message = format.load(files, path, values, low, high)) return message;
    // State comes first, then frequency, each applied through changed so the sound and the widgets
    // both update.
    state.i = values.state;
    state.changed(&app);
    frequency.f = values.frequency;
    frequency.changed(&app);
    return nullptr;
}

void KW_Application_Preset_Param::press(int32_t s) {
    KW_Wid* button = app.widgets[direction == LOAD ? KW_Application::LOAD_BUTTON : KW_Application::SAVE_BUTTON];
    // The layout leaves these slots empty, so the cast fails and no command is sent.
    if (dynamic_cast<KW_Wid_Butt*>(button)) KW_command("KW_Wid_Butt %o -val %i", button, s);
}
