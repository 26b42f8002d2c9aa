// The LV2 plug-ins' editor, one for both: the filter's editor in the host's window (ui:parent), over a
// filter of its own that only holds the parameters. It never reaches the plug-in instance: the knob and
// the button write the State and Frequency ports through the host, and the host's port events move them
// and the cutoff read-out. The host's idle calls serve the window on its UI thread, where the UI's calls to
// the host belong.
#include <lv2/ui/ui.h>
#include <cstdint>
#include <cstring>
#include <new>
#include "formats/ports/KW_Main_Port.h"
#include "plugin/KW_Editor.h"
#include "plugin/KW_Plugin.h"
#include "windows/KW_Win_X11.h"

namespace {

struct Ui {
    KW_Plugin plugin;
    KW_Editor editor{plugin, KW_Editor::Service::HOST_IDLE};
    LV2UI_Write_Function write = nullptr;
    LV2UI_Controller controller = nullptr;
    // The parameters as the host last heard or told them; a difference is the user's doing.
    float state = 0.0f;
    float frequency = 0.0f;

    void heard() {
        state = plugin.state() ? 1.0f : 0.0f;
        frequency = plugin.frequency();
    }
    // Writes each port whose parameter the user changed through the widgets.
    void tell() {
        const float s = plugin.state() ? 1.0f : 0.0f;
        const float f = plugin.frequency();
        if (s != state) write(controller, KW_Main_Port::STATE, sizeof s, 0, &s);
        if (f != frequency) write(controller, KW_Main_Port::FREQUENCY, sizeof f, 0, &f);
        state = s;
        frequency = f;
    }
};

Ui* uiOf(LV2UI_Handle handle) { return static_cast<Ui*>(handle); }

LV2UI_Handle instantiate(const LV2UI_Descriptor*, const char*, const char*, LV2UI_Write_Function write,
                         LV2UI_Controller controller, LV2UI_Widget* widget, const LV2_Feature* const* features) {
    void* parent = nullptr;
    const LV2UI_Resize* resize = nullptr;
    for (; features && *features; ++features) {
        if (std::strcmp((*features)->URI, LV2_UI__parent) == 0) parent = (*features)->data;
        if (std::strcmp((*features)->URI, LV2_UI__resize) == 0)
            resize = static_cast<const LV2UI_Resize*>((*features)->data);
    }
    // Without a window to open in, or a way to reach the ports, there is no editor to give.
    if (!parent || !write || !widget) return nullptr;
    Ui* ui = nullptr;
    try {
        ui = new Ui;
    } catch (...) {
        return nullptr;
    }
    ui->write = write;
    ui->controller = controller;
    ui->heard();
    if (!ui->editor.open(parent)) {
        delete ui;
        return nullptr;
    }
    *widget = reinterpret_cast<LV2UI_Widget>(uintptr_t(ui->editor.window->handle()));
    if (resize && resize->ui_resize) resize->ui_resize(resize->handle, ui->editor.width(), ui->editor.height());
    return ui;
}

void cleanup(LV2UI_Handle handle) { delete uiOf(handle); }

// Control ports arrive as one float each (format 0); anything else is not ours to read.
void portEvent(LV2UI_Handle handle, uint32_t port, uint32_t size, uint32_t format, const void* buffer) {
    if (format != 0 || size != sizeof(float) || !buffer) return;
    Ui& ui = *uiOf(handle);
    float v;
    std::memcpy(&v, buffer, sizeof v);
    if (port == KW_Main_Port::STATE) ui.plugin.setState(v > 0.5f);
    else if (port == KW_Main_Port::FREQUENCY) ui.plugin.setFrequency(v);
    else return;
    ui.heard();
}

int idle(LV2UI_Handle handle) {
    Ui& ui = *uiOf(handle);
    ui.editor.idle();
    ui.tell();
    return 0;
}

const LV2UI_Idle_Interface idleInterface = {idle};

const void* extensionData(const char* uri) {
    return uri && std::strcmp(uri, LV2_UI__idleInterface) == 0 ? &idleInterface : nullptr;
}

const LV2UI_Descriptor descriptor = {KW_LV2_UI_URI, instantiate, cleanup, portEvent, extensionData};

}  // namespace

extern "C" LV2_SYMBOL_EXPORT const LV2UI_Descriptor* lv2ui_descriptor(uint32_t index) {
    return index == 0 ? &descriptor : nullptr;
}
