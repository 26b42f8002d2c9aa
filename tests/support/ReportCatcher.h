// Catches an error report (or a message for the user) of the code under test with nobody there to
// dismiss it. Natively it is taken from standard error; on Windows a watcher thread finds this process's
// box with the caption ("ERROR" for a report), reads its text, presses OK and hands the text over. Make one just before the call that reports.
#pragma once
#include <memory>
#include <string>

class ReportCatcher {
public:
    // On Windows, the caption of the box to look for.
    explicit ReportCatcher(const char* caption = "ERROR");
    ~ReportCatcher();
    ReportCatcher(const ReportCatcher&) = delete;
    ReportCatcher& operator=(const ReportCatcher&) = delete;

    // The report as shown, lines joined by line feeds, no line feed at the end; empty when nothing
    // was reported within a few seconds. Call it after the reporting call has returned.
    std::string text();

private:
    struct Watch;
    std::unique_ptr<Watch> watch_;
};
