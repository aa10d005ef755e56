// The program in a real X window under its own Xvfb, played by XTest as a person: example
// position UZ04 opens on register 1, a click into the beam height, "85" and Enter, a click beside
// the page, "Ende" on the button bar and Enter in the end dialog (its first choice, "speichern und
// beenden", stands chosen) confirmed with a click where the dialog puts the mouse, on its OK
// button. The run ends with 1 and the input file holds the new height.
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

#include "xvfb.h"

// Xlib defines None, True, False and Bool as macros: after every other header.
#include "x11_peer.h"
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

namespace fs = std::filesystem;

// Screen points of the sheet at 1280 x 1024: the field of the beam height on register 1 (right
// column, "Höhe/Breite"), a point below the page, the bar's "Ende" button.
constexpr int kHeightX = 870, kHeightY = 103;
constexpr int kOutsideX = 640, kOutsideY = 1015;
constexpr int kEndX = 1250, kEndY = 27;

void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(400)); }

void Click(Display *d, int x, int y) {
    XTestFakeMotionEvent(d, DefaultScreen(d), x, y, 0);
    XSync(d, False);
    Pause();
    XTestFakeButtonEvent(d, 1, True, 0);
    XTestFakeButtonEvent(d, 1, False, 0);
    XSync(d, False);
    Pause();
}

// A hand's way to a button of the bar: a few moves (the page's hover wait takes the first move off
// the page, the bar's tracking finds the button on a move before the press), then the click.
void Click_On_Bar(Display *d, int x, int y) {
    for (int dx : {-40, -20, -5, 0}) {
        XTestFakeMotionEvent(d, DefaultScreen(d), x + dx, y, 0);
        XSync(d, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    Click(d, x, y);
}

// A click where the pointer is (a dialog puts it on its OK button).
void Click_Here(Display *d) {
    XTestFakeButtonEvent(d, 1, True, 0);
    XTestFakeButtonEvent(d, 1, False, 0);
    XSync(d, False);
    Pause();
}

void Key(Display *d, KeySym sym, bool control = false) {
    const KeyCode ctrl = XKeysymToKeycode(d, XK_Control_L);
    if (control) XTestFakeKeyEvent(d, ctrl, True, 0);
    XTestFakeKeyEvent(d, XKeysymToKeycode(d, sym), True, 0);
    XTestFakeKeyEvent(d, XKeysymToKeycode(d, sym), False, 0);
    if (control) XTestFakeKeyEvent(d, ctrl, False, 0);
    XSync(d, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

TEST(MainSheetInAWindow, TheBeamHeightIsEditedAndSaved) {
    zqtest::Xvfb xvfb;
    ZQ_NEED_XVFB(xvfb);
    const fs::path root = fs::path(::testing::TempDir()) / "x11-main-sheet";
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(ZQ_EXAMPLES_DIR, root, fs::copy_options::recursive);
    const fs::path out = root / "stdout.txt";
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("DISPLAY", xvfb.display().c_str(), 1);
        for (const char *v : {"EXEC", "DATA", "DRAM", "TEMP"}) setenv(v, (root / v).c_str(), 1);
        setenv("ZQHOST_OUT", (root / "out").c_str(), 1);
        setenv("ZQHOST_SCREEN", "1280x1024", 1);
        unsetenv("ZQHOST_SCRIPT");
        unsetenv("ZQHOST_BACKEND");
        if (chdir((root / "projekt").c_str()) != 0) _exit(125);
        if (!freopen(out.c_str(), "w", stdout)) _exit(126);
        execl(ZQ_PROGRAM, "zq-aussparung", "UZ04", "0", "1", "1", static_cast<char *>(nullptr));
        _exit(127);
    }
    ASSERT_GT(pid, 0);
    int status = -1;
    auto ended = [&] { return waitpid(pid, &status, WNOHANG) == pid; };

    Display *d = XOpenDisplay(xvfb.display().c_str());
    ASSERT_TRUE(d);
    Window win = 0;
    EXPECT_TRUE(zqtest::Within_Seconds(30, [&] { return (win = zqtest::Find_Layer_Window(d)) != 0; }));
    if (win) {
        std::this_thread::sleep_for(std::chrono::seconds(3));  // the first page and its design
        Click(d, kHeightX, kHeightY);
        Key(d, XK_a, true);
        Key(d, XK_8);
        Key(d, XK_5);
        Key(d, XK_Return);
        Pause();
        Click(d, kOutsideX, kOutsideY);
        std::this_thread::sleep_for(std::chrono::seconds(2));  // the page rebuilt, the design again
        Click_On_Bar(d, kEndX, kEndY);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        Click_Here(d);
    }
    const bool done = zqtest::Within_Seconds(60, ended);
    if (!done) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    XCloseDisplay(d);
    ASSERT_TRUE(done) << "the program did not end";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    std::ifstream in(root / "projekt" / "UZ04_01.INP");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find(" 85.000000 35.000000"), std::string::npos) << text.str();
}

}  // namespace
