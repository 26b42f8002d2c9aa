// The editor as the plug-in interface sees it: the plug-in's editor, opened in the host's window and
// closed again through the editor opcodes.
#pragma once
#include "formats/vst2/AEffEditor.h"
#include "plugin/KW_Editor.h"

class KW_Main_Vst;

class KW_Main_Vst_Editor : public AEffEditor {
public:
    explicit KW_Main_Vst_Editor(KW_Main_Vst& main);

    bool getRect(ERect** rect) override;
    bool open(void* parent) override;
    void close() override;
    // Shows what the host changed since the last call.
    void idle() override;

    KW_Editor view;

private:
    // Handed out by getRect; one record for every editor.
    static ERect rect;
};
