// Diagnostic output and run-time measurement: nothing without the log switch, the reports of the
// numbered timers on the platform clock (virtual time), and the timer limits.
#include <string>

#include <gtest/gtest.h>

#include "itools/logging.h"
#include "itools/timing.h"
#include "zqhost/platform.h"
#include "zqhost/test_api.h"

namespace {

const int kOn = 1;

// The log switch and the measurement switch are the modules' state for the whole run: every test
// starts with both off, as a fresh program does, whatever an earlier test of this process left on.
// The log switch goes off first, so that switching the measurement off prints nothing.
class SwitchesOff : public ::testing::Test {
protected:
    void SetUp() override {
        Log_Switch(nullptr);
        Timing_Switch(nullptr);
    }
};
class Logging : public SwitchesOff {};
class Timing : public SwitchesOff {};

TEST_F(Logging, PrintsOnlyWhileSwitchedOn) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(Log_Printf("Lk %d\n", 3), 0);
    EXPECT_EQ(Log_Switch(&kOn), &kOn);
    EXPECT_EQ(Log_Printf("Lk %d\n", 4), 5);
    Log_Switch(nullptr);
    EXPECT_EQ(Log_Printf("Lk %d\n", 5), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Lk 4\n");
}

TEST_F(Timing, ElapsedWallTimeOfNumberedTimers) {
    zqhost::test::Session s;   // virtual time: every clock reading adds 1 ms, a pause its length
    Log_Switch(&kOn);
    testing::internal::CaptureStdout();
    Timing_Switch(&kOn);
    Timing_Start(3);
    KVESleep(1500);
    Timing_Stop(3, "Bemessung");
    Timing_Start(99);
    KVESleep(20000);
    Timing_Stop(99, nullptr);
    Timing_Start(100);            // no such timer: nothing
    Timing_Stop(100, "zu gross");
    Timing_Switch(nullptr);
    Timing_Switch(nullptr);       // already off: no second note
    Timing_Stop(3, "aus");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\n>> Rechenzeitmessung aktiviert\n"
              ">> Rechenzeit  3:       1.50 sec (Bemessung)\n"
              ">> Rechenzeit 99:      20.00 sec\n"
              "\n>> Rechenzeitmessung deaktiviert\n");
}

TEST_F(Timing, NothingWithoutTheLogSwitch) {
    zqhost::test::Session s;
    testing::internal::CaptureStdout();
    Timing_Switch(&kOn);
    Timing_Start(1);
    KVESleep(10);
    Timing_Stop(1, "Bemessung");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

}  // namespace
