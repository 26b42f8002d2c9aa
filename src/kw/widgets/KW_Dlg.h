// A dialog that belongs to a window: the platform dialog is modal to that window's parent.
#pragma once

class KW_Win;

class KW_Dlg {
public:
    explicit KW_Dlg(KW_Win* w) : window(w) {}

    KW_Win* window;  // the owner; none for a dialog of its own
};
