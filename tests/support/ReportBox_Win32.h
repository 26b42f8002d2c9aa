// An error report on Windows is a modal box captioned "ERROR" (a message for the user one captioned
// "Error"). This finds one of this process's with the caption, reads its message (the box's longest
// static text, lines joined by line feeds) and presses OK.
#pragma once
#include <windows.h>
#include <string>

// The box found, or none; text gets its message.
HWND dismissReportBox(std::string& text, const char* caption = "ERROR");
