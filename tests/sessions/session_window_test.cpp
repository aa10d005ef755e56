// The warning session played in a real X window under Xvfb: the script drives the window backend
// to its end, and the screenshot is the one of the headless run, pixel for pixel — the window
// shows what the tests check.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "session_run.h"
#include "xvfb.h"

namespace {

TEST(SessionInAWindow, WarningScriptGivesTheHeadlessPicture) {
    zqtest::Xvfb xvfb;
    ZQ_NEED_XVFB(xvfb);
    const std::filesystem::path base = std::filesystem::path(::testing::TempDir()) / "session-window";
    std::filesystem::remove_all(base);

    unsetenv("DISPLAY");
    const zqtest::SessionRun headless = zqtest::Run_Warning_Session(base / "null", "null");
    setenv("DISPLAY", xvfb.display().c_str(), 1);
    const zqtest::SessionRun window = zqtest::Run_Warning_Session(base / "x11", "x11");
    unsetenv("DISPLAY");

    ASSERT_EQ(headless.status, 0) << headless.log;
    ASSERT_EQ(window.status, 0) << window.log;
    // The window really opened: its transcript says so once, and is otherwise the headless one.
    const std::string opened = "window 1280x1024\n";
    const size_t at = window.transcript.find(opened);
    ASSERT_NE(at, std::string::npos) << window.transcript;
    std::string rest = window.transcript;
    rest.erase(at, opened.size());
    EXPECT_EQ(rest, headless.transcript);
    ASSERT_GT(headless.png.size(), 1000u);
    EXPECT_TRUE(window.png == headless.png) << "the window's screenshot differs from the headless one";
    EXPECT_TRUE(window.print_list == headless.print_list);
}

}  // namespace
