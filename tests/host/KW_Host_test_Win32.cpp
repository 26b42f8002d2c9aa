// The standalone program's commands against the test ASIO drivers, driven from inside the host on the
// bench's display: what a failing driver leaves behind.
#include <windows.h>
#include <gtest/gtest.h>
#include <atomic>
#include <string>
#include <thread>
#include <vector>
#include "KW_Host_seam.h"
#include "audio/driver/TestAsioDrivers_fixture.h"
#include "support/ReportBox_Win32.h"

namespace {

const testing::Environment* registration = testing::AddGlobalTestEnvironment(new TestAsioDrivers);

// Dismisses every "ERROR" box of this process while it lives, one after the other (a failure the stream
// reports is reported again by the host), and keeps their texts.
class Reports {
public:
    Reports() : watcher([this] { watch(); }) {}
    ~Reports() { texts(); }
    Reports(const Reports&) = delete;
    Reports& operator=(const Reports&) = delete;

    // Every text, lines joined by line feeds, in the order the boxes came.
    const std::vector<std::string>& texts() {
        stop = true;
        if (watcher.joinable()) watcher.join();
        return seen;
    }

private:
    std::atomic<bool> stop{false};
    std::vector<std::string> seen;
    std::thread watcher;

    void watch() {
        while (!stop) {
            std::string text;
            const HWND box = dismissReportBox(text);
            if (!box) {
                Sleep(20);
                continue;
            }
            seen.push_back(text);
            for (int waited = 0; IsWindow(box) && waited < 5000; waited += 20) Sleep(20);
        }
    }
};

bool says(const std::vector<std::string>& texts, const std::string& line) {
    for (const std::string& t : texts)
        if (("\n" + t + "\n").find("\n" + line + "\n") != std::string::npos) return true;
    return false;
}

// A mode whose free failed stays current with its driver (its item keeps the mark); when another driver
// is selected the old one's modes are deleted, and that one with them: a new instance added while no
// driver could be initialised finds no mode current.
TEST(Host, NoModeStaysCurrentWhenItsDriverIsLeft) {
    KW_Host host;
    Host_seam::start(host);
    const int stopFails = Host_seam::driver(host, "KW Test Stop Fails");
    const int initFails = Host_seam::driver(host, "KW Test Init Fails");
    ASSERT_GE(stopFails, 0);
    ASSERT_GE(initFails, 0);

    Host_seam::command(host, KW_Host::ID_DRIVER + stopFails);
    ASSERT_EQ(Host_seam::currentDriver(host), stopFails);
    ASSERT_EQ(Host_seam::currentMode(host), 0);
    {
        Reports reports;
        Host_seam::command(host, KW_Host::ID_MODE + 1);  // the stream reports, then the host
        const std::vector<std::string>& texts = reports.texts();
        EXPECT_TRUE(says(texts, "Line: 309")) << testing::PrintToString(texts);
        EXPECT_TRUE(says(texts, "Line: 389")) << testing::PrintToString(texts);
    }
    EXPECT_EQ(Host_seam::currentMode(host), 0);

    {
        Reports reports;
        Host_seam::command(host, KW_Host::ID_DRIVER + initFails);
        EXPECT_TRUE(says(reports.texts(), "Line: 280")) << testing::PrintToString(reports.texts());
    }
    EXPECT_EQ(Host_seam::currentDriver(host), -1);
    EXPECT_EQ(Host_seam::currentMode(host), -1) << "a mode of a driver that is gone";

    Host_seam::command(host, KW_Host::ID_ADD);
    EXPECT_EQ(Host_seam::instanceCount(host), 2);
}

}  // namespace
