// The test ASIO drivers registered in the Wine prefix for the length of a test program, as an installer
// registers a driver (through the server's own registration entry), with the folder their expandable
// server path names set in the environment. Other programs would see them: such a program runs alone.
//   testing::AddGlobalTestEnvironment(new TestAsioDrivers);
#pragma once
#include <windows.h>
#include <gtest/gtest.h>
#include <string>
#include "audio/driver/TestAsioConfig.h"
#include "audio/driver/TestAsioStats.h"

class TestAsioDrivers : public testing::Environment {
public:
    // What the drivers of this process did; set once the drivers are registered.
    static inline TestAsioStats* stats = nullptr;

    void SetUp() override {
        char path[MAX_PATH];
        GetModuleFileNameA(nullptr, path, sizeof path);
        std::string file(path);
        const std::string dir = file.substr(0, file.find_last_of("\\/"));
        file = dir + "\\kw_test_asio_driver.dll";
        server = LoadLibraryA(file.c_str());
        ASSERT_NE(server, nullptr) << file;
        SetEnvironmentVariableA(TestAsioConfig::EXPANDED_DIR, dir.c_str());
        call("DllUnregisterServer");  // whatever an earlier run may have left
        ASSERT_EQ(call("DllRegisterServer"), S_OK);
        stats = entry<TestAsioStatsFunction>("testAsioStats")();
    }
    void TearDown() override {
        if (!server) return;
        call("DllUnregisterServer");
        FreeLibrary(server);
    }

private:
    HMODULE server = nullptr;
    template <class F>
    F entry(const char* name) {
        return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(server, name)));
    }
    HRESULT call(const char* name) {
        auto f = entry<HRESULT(STDAPICALLTYPE*)()>(name);
        return f ? f() : E_FAIL;
    }
};
