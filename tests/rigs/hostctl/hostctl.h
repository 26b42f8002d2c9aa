// What hostctl's steps share: the program's main window, bounded sends to it, its menus and counts read
// from inside, and the "ERROR" boxes it shows.
#pragma once
#include <windows.h>
#include <string>

extern HWND mainWindow;

// Sends a message and waits for its handling, at most ANSWER_MS; false when the window did not answer.
const UINT ANSWER_MS = 30000;  // the longest a window may take to handle one message
bool sendWithin(UINT message, WPARAM wp, LPARAM lp);
// What the hook library writes from inside the program (what 0: the menu, 1: the test ASIO driver's
// counts, 2: the heaps in use) into text; false when the window did not answer or nothing was written.
bool query(LPARAM what, std::string& text);
// An "ERROR" box now shown, or null; its message, lines joined by line feeds.
HWND errorBox();
std::string boxText(HWND box);
// Presses OK on a box and waits (5 s at most) until it has gone; false when it stays.
bool dismiss(HWND box);
// The steps "battery SEED MS" (random menu commands for MS milliseconds) and "settle DRIVER" (a state to
// compare with), in hostctl_battery.cpp.
bool battery(unsigned seed, int ms);
bool settle(const char* driver);
