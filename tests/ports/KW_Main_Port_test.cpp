// The port-based wrappers' filter: a port's value reaches the filter as it is, with no detour through a
// 0 ... 1 parameter (which moved some values to the nearest one such a parameter can give).
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <string>
#include "core/KW_command.h"
#include "core/KW_diagnostics.h"
#include "formats/ports/KW_Main_Port.h"

namespace {

struct Ported {
    std::unique_ptr<KW_Main_Port> port{KW_Main_Port::create(48000.0)};
    float state = 1.0f, frequency = 0.0f, cutoff = 0.0f;
    Ported() {
        port->connect(KW_Main_Port::STATE, &state);
        port->connect(KW_Main_Port::FREQUENCY, &frequency);
        port->connect(KW_Main_Port::CUTOFF, &cutoff);
        port->activate();
    }
    // Takes the ports as a block does (no audio connected: the block is empty).
    void take(float v) {
        frequency = v;
        port->run(0);
    }
};

// Every float of a stretch where the knob's float steps are finer than a 0 ... 1 parameter's: each one the
// filter's own, and the cutoff it reports the one that value gives.
TEST(PortValues, EveryValueReachesTheFilterAsItIs) {
    Ported p;
    KW_Main_Port::Ranges r;
    ASSERT_TRUE(KW_Main_Port::ranges(r));
    long moved = 0, values = 0;
    for (float v = 6000.0f; v < 6000.5f; v = std::nextafter(v, INFINITY), values++) {
        p.take(v);
        moved += p.port->filter().frequency() != v;
        ASSERT_EQ(KW_Main_Port::cutoffOf(v, r), p.cutoff) << v;
    }
    EXPECT_EQ(0, moved) << "of " << values;
}

// Beyond the range a value is held at its ends; what is no number changes nothing.
TEST(PortValues, TheEndsHoldAndNonNumbersChangeNothing) {
    Ported p;
    const struct {
        float port, knob;
    } cases[] = {{1500.0f, 1500.0f}, {-5.0f, 20.0f},     {1e9f, 10000.0f},     {20.0f, 20.0f}, {NAN, 20.0f},
                 {10000.0f, 10000.0f}, {INFINITY, 10000.0f}, {-INFINITY, 10000.0f}, {123.456f, 123.456f}};
    for (const auto& c : cases) {
        p.take(c.port);
        EXPECT_EQ(c.knob, p.port->filter().frequency()) << c.port;
    }
}

}  // namespace

// A plug-in says nothing: a host may have standard output carry its sound (sox writing the filtered file
// to a pipe), and show standard error to its users as faults.
TEST(PortDiagnostics, NoneReachTheHostsOutputs) {
    Ported p;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(KW_ERROR_COMMAND_NOT_FOUND, KW_command("KW_Nothing -l 8"));
    const std::string out = testing::internal::GetCapturedStdout(), err = testing::internal::GetCapturedStderr();
    KW_setDiagnostics({nullptr, nullptr});
    EXPECT_EQ("", out);
    EXPECT_EQ("", err);
}
