// The file dialog: asks the user for a file to open or a name to save under. The filter is the
// platform's list of description and pattern pairs, each text ended by a zero byte and the list by one
// more ("Preset file (*.kirn)\0*.kirn\0").
#pragma once
#include <cstddef>
#include "widgets/KW_Dlg.h"

class KW_Dlg_File_Base : public KW_Dlg {
public:
    static constexpr size_t EXTENSION_SIZE = 16;

    KW_Dlg_File_Base(KW_Win* window, const char* filter);
    KW_Dlg_File_Base(const KW_Dlg_File_Base&) = delete;
    KW_Dlg_File_Base& operator=(const KW_Dlg_File_Base&) = delete;

    // The chosen path, kept until the next confirmed dialog; none when the user cancelled or the dialog
    // failed, the kept path unchanged.
    virtual const char* open() = 0;
    virtual const char* save() = 0;

    const char* filter;
    // Given to a name typed without one: the extension of the first pattern ("kirn" for "*.kirn"), empty
    // when that pattern names no single extension of letters and digits.
    char extension[EXTENSION_SIZE] = {};

protected:
    ~KW_Dlg_File_Base() = default;
};
