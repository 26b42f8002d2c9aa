// On Windows a report is a modal box; a watcher thread looks for it, reads it and presses OK, so the
// reporting call returns. Every wait is bounded, so a missing box fails a test instead of hanging it.
#include "ReportCatcher.h"
#include "ReportBox_Win32.h"
#include <atomic>
#include <chrono>
#include <thread>

struct ReportCatcher::Watch {
    std::atomic<bool> stop{false};
    std::string text;
    std::thread thread;
};

ReportCatcher::ReportCatcher(const char* caption) : watch_(new Watch) {
    Watch* w = watch_.get();
    w->thread = std::thread([w, caption] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!w->stop && std::chrono::steady_clock::now() < until) {
            if (dismissReportBox(w->text, caption)) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
}

ReportCatcher::~ReportCatcher() {
    watch_->stop = true;
    if (watch_->thread.joinable()) watch_->thread.join();
}

std::string ReportCatcher::text() {
    if (watch_->thread.joinable()) watch_->thread.join();
    return watch_->text;
}
