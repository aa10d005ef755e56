// zq-host-demo in a real X window under its own Xvfb, played by XTest as a person with a German
// keyboard: the sheet reaches the screen, a click into the empty text field, the key "ä" and Enter
// leave byte 0x84 in the field, and the window's close button reaches the program's close
// callback, which ends the run with status 0.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "support/test_support.h"
#include "tools/host_demo_layout.h"
#include "xvfb.h"

// Xlib defines None, True, False and Bool as macros: after every other header.
#include "x11_peer.h"
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

namespace fs = std::filesystem;
using namespace zqhost::demo;

using zqtest::Screen_Pixel;

TEST(DemoInAWindow, GermanKeyIntoATextFieldAndTheCloseButton) {
    zqtest::Xvfb xvfb;
    ZQ_NEED_XVFB(xvfb);
    ASSERT_EQ(std::system(("setxkbmap -display " + xvfb.display() + " de").c_str()), 0);

    const fs::path dir = zq_test::Own_Temp_Dir("x11-demo");
    const std::string out = (dir / "stdout.txt").string();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("DISPLAY", xvfb.display().c_str(), 1);
        setenv("ZQHOST_OUT", dir.c_str(), 1);
        unsetenv("ZQHOST_SCRIPT");
        unsetenv("ZQHOST_BACKEND");
        if (!freopen(out.c_str(), "w", stdout)) _exit(126);
        execl(ZQ_HOST_DEMO, "zq-host-demo", static_cast<char *>(nullptr));
        _exit(127);
    }
    ASSERT_GT(pid, 0);
    int status = -1;
    auto ended = [&] { return waitpid(pid, &status, WNOHANG) == pid; };

    Display *d = XOpenDisplay(xvfb.display().c_str());
    ASSERT_TRUE(d);
    Window win = 0;
    EXPECT_TRUE(zq_test::Eventually([&] { return (win = zqtest::Find_Layer_Window(d)) != 0; }));
    // The presented sheet reads back from the server: its background where nothing else lies.
    EXPECT_TRUE(zq_test::Eventually([&] { return Screen_Pixel(d, kBackgroundX, kBackgroundY) == 0xECE9D8; }))
        << std::hex << Screen_Pixel(d, kBackgroundX, kBackgroundY);

    if (win) {
        // Click into the empty field, "ä" on the German layout, Enter.
        XTestFakeMotionEvent(d, DefaultScreen(d), kTextX + 40, kTextY + 9, 0);
        XTestFakeButtonEvent(d, 1, True, 0);
        XTestFakeButtonEvent(d, 1, False, 0);
        const KeyCode ae = XKeysymToKeycode(d, XK_adiaeresis);
        ASSERT_NE(ae, 0) << "no key for ä: the layout is not German";
        XTestFakeKeyEvent(d, ae, True, 0);
        XTestFakeKeyEvent(d, ae, False, 0);
        XTestFakeKeyEvent(d, XKeysymToKeycode(d, XK_Return), True, 0);
        XTestFakeKeyEvent(d, XKeysymToKeycode(d, XK_Return), False, 0);
        XSync(d, False);

        // The close button of a window manager.
        zqtest::Send_Close_Request(d, win);
    }
    const bool done = zq_test::Eventually(ended);
    if (!done) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    XCloseDisplay(d);
    ASSERT_TRUE(done) << "the demo did not end after the close request";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    const std::string text = zq_test::Read_File(out);
    EXPECT_NE(text.find("Ende: Fenster geschlossen\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Bezeichnung: 84\n"), std::string::npos) << text;
}

}  // namespace
