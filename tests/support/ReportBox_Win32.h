// An error report on Windows is a modal box captioned "ERROR". This finds one of this process's, reads
// its message (the box's longest static text, lines joined by line feeds) and presses OK.
#pragma once
#include <windows.h>
#include <string>

// The box found, or none; text gets its message.
HWND dismissReportBox(std::string& text);
