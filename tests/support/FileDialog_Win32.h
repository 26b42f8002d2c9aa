// Plays the user of a modal file dialog of this process: a thread waits for the dialog window with the
// given title, notes its owner and the file name it shows, browses into a folder first when one is given
// (typing it and confirming, as a user moves about), types a name into it (or leaves what it shows) and
// confirms, or cancels. Make one just before the call that opens the dialog; every wait is bounded.
#pragma once
#include <windows.h>
#include <atomic>
#include <string>
#include <thread>

class FileDialogUser {
public:
    enum Answer { CONFIRM, CANCEL };

    FileDialogUser(const char* title, Answer answer, std::string typed = {}, std::string browsed = {});
    ~FileDialogUser();
    FileDialogUser(const FileDialogUser&) = delete;
    FileDialogUser& operator=(const FileDialogUser&) = delete;

    // Waits for the thread; true when it found the dialog and answered it.
    bool answered();

    HWND owner = nullptr;
    std::string shown;  // the file name the dialog showed when it came up

private:
    void play();

    const std::string title;
    const Answer answer;
    const std::string typed;
    const std::string browsed;
    std::atomic<bool> stop{false};
    bool done = false;
    std::thread thread;
};
