// The file dialog the framework constructs: the platform's where there is one.
#pragma once
#include "core/KW_export.h"
#if defined(_WIN32)
#include "widgets/KW_Dlg_File_Win32.h"
typedef KW_Dlg_File_Win32 KW_Dlg_File_Platform;
#else
#include "widgets/KW_Dlg_File_Native.h"
typedef KW_Dlg_File_Native KW_Dlg_File_Platform;
#endif

class KW_Dlg_File final : public KW_Dlg_File_Platform {
public:
    // The constructor is an entry the executable exports.
    KW_EXPORT KW_Dlg_File(KW_Win* window, const char* filter);
};
