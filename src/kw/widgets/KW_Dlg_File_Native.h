// Without a platform dialog nobody can choose: every request is answered as a cancelled dialog is.
#pragma once
#include "widgets/KW_Dlg_File_Base.h"

class KW_Dlg_File_Native : public KW_Dlg_File_Base {
public:
    using KW_Dlg_File_Base::KW_Dlg_File_Base;

    const char* open() override { return nullptr; }
    const char* save() override { return nullptr; }
};
