// The program in a real X window under its own Xvfb, played by XTest as a person with a German
// keyboard, without waiting for the screen between the events: example position UZ04 opens on
// register 1; a click into the beam height, "90" and Enter; register 2, "neue Zeile anfügen", a
// click into the new row's name and "Stütze Achse 3" typed at once, Enter; "Ende" on the bar and
// Return in the end dialog (its first choice, "speichern und beenden", stands chosen). Played once
// with no pause between the events and once with 20 ms between them: both runs end with 1 and
// leave the same input file, which holds h = 90 and the name as its code page 850 bytes. Then two
// runs of one position on one display: the waiting run's box, and windows killed by the desktop.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/test_support.h"
#include "x11_window_run.h"
#include "xvfb.h"

// Xlib defines None, True, False and Bool as macros: after every other header.
#include "x11_peer.h"
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

namespace fs = std::filesystem;

// Screen points of UZ04 at 1280 x 1024 (as the headless sessions find them): the beam height on
// register 1, the tab of register 2, "neue Zeile anfügen" below the two load rows, the name of the
// row it appends, the bar's "Ende".
constexpr int kHeightX = 876, kHeightY = 103;
constexpr int kRegister2X = 110, kRegister2Y = 28;
constexpr int kAppendX = 54, kAppendY = 433;
constexpr int kNameX = 346, kNameY = 433;
constexpr int kEndX = 1250, kEndY = 27;

class Person {
public:
    Person(Display *d, int pause_ms) : d_(d), pause_(pause_ms) {}
    void click(int x, int y) {
        XTestFakeMotionEvent(d_, DefaultScreen(d_), x, y, 0);
        step();
        XTestFakeButtonEvent(d_, 1, True, 0);
        step();
        XTestFakeButtonEvent(d_, 1, False, 0);
        step();
    }
    void key(KeySym sym, bool shift = false) {
        const KeyCode shift_code = XKeysymToKeycode(d_, XK_Shift_L);
        const KeyCode code = XKeysymToKeycode(d_, sym);
        if (shift) XTestFakeKeyEvent(d_, shift_code, True, 0);
        XTestFakeKeyEvent(d_, code, True, 0);
        step();
        XTestFakeKeyEvent(d_, code, False, 0);
        if (shift) XTestFakeKeyEvent(d_, shift_code, False, 0);
        step();
    }
    // Letters, digits, blanks and the umlauts of the German layout.
    void type(const std::u32string &text) {
        for (char32_t c : text) {
            if (c == U' ') key(XK_space);
            else if (c == U'ü') key(XK_udiaeresis);
            else if (c >= U'A' && c <= U'Z') key(XK_a + (c - U'A'), true);
            else key(static_cast<KeySym>(c));
        }
    }

private:
    void step() {
        XSync(d_, False);
        if (pause_ > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pause_));
    }
    Display *d_;
    int pause_;
};

struct Played {
    bool ended = false;
    int status = -1;
    std::string input, out;
};

// The interactive run of UZ04 in the copy of the example environment at root, on the display;
// its standard output and error go to the file out.
pid_t Start_Run(const zqtest::Xvfb &xvfb, const fs::path &root, const fs::path &out) {
    return zqtest::Start_Window_Run(xvfb.display(), root, out, "UZ04");
}

std::string Read(const fs::path &path) { return zq_test::Read_File(path.string()); }

Played Play(const zqtest::Xvfb &xvfb, const fs::path &root, int pause_ms) {
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(ZQ_EXAMPLES_DIR, root, fs::copy_options::recursive);
    const fs::path out = root / "stdout.txt";
    Played r;
    const pid_t pid = Start_Run(xvfb, root, out);
    if (pid <= 0) return r;
    int status = -1;
    auto ended = [&] { return waitpid(pid, &status, WNOHANG) == pid; };
    Display *d = XOpenDisplay(xvfb.display().c_str());
    if (d) {
        // The person acts once the page is on the screen (the white box of the field h shows);
        // from then on nothing waits for the screen.
        if (zq_test::Eventually([&] {
                return zqtest::Find_Layer_Window(d) != 0 && zqtest::Screen_Pixel(d, kHeightX - 16, kHeightY) == 0xFFFFFF;
            })) {
            Person p(d, pause_ms);
            p.click(kHeightX, kHeightY);
            p.type(U"90");
            p.key(XK_Return);
            p.click(kRegister2X, kRegister2Y);
            p.click(kAppendX, kAppendY);
            p.click(kNameX, kNameY);
            p.type(U"Stütze Achse 3");
            p.key(XK_Return);
            p.click(kEndX, kEndY);
            p.key(XK_Return);
        }
        r.ended = zq_test::Eventually(ended);
        XCloseDisplay(d);
    }
    if (!r.ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.input = Read(root / "projekt" / "UZ04_01.INP");
    r.out = Read(out);
    return r;
}

TEST(MainSheetInAWindow, APersonsClicksAndKeysAtAnySpeed) {
    zqtest::Xvfb xvfb;
    ZQ_NEED_XVFB(xvfb);
    ASSERT_EQ(std::system(("setxkbmap -display " + xvfb.display() + " de").c_str()), 0);
    const fs::path base = zq_test::Own_Temp_Dir("x11-main-sheet");
    const Played fast = Play(xvfb, base / "no-pause", 0);
    ASSERT_TRUE(fast.ended) << "the program did not end\n" << fast.out;
    EXPECT_EQ(fast.status, 1) << fast.out;
    EXPECT_NE(fast.input.find(" 90.000000 35.000000"), std::string::npos) << fast.input;
    EXPECT_NE(fast.input.find("St\x81tze~Achse~3~"), std::string::npos) << fast.input;
    const Played paced = Play(xvfb, base / "pause-20ms", 20);
    ASSERT_TRUE(paced.ended) << "the program did not end\n" << paced.out;
    EXPECT_EQ(paced.status, 1) << paced.out;
    EXPECT_TRUE(paced.input == fast.input) << "the input files of the two speeds differ";
}

}  // namespace

namespace {

using zqtest::Layer_Windows;
using zqtest::LayerWindow;

// Pixels of the window that are text-dark (each channel below 0x60).
int Dark_Pixels(Display *d, const LayerWindow &w) {
    XImage *img = XGetImage(d, w.id, 0, 0, static_cast<unsigned>(w.width), static_cast<unsigned>(w.height), AllPlanes, ZPixmap);
    if (!img) return -1;
    int dark = 0;
    for (int y = 0; y < w.height; ++y)
        for (int x = 0; x < w.width; ++x) {
            const unsigned long p = XGetPixel(img, x, y);
            if (((p >> 16) & 0xFF) < 0x60 && ((p >> 8) & 0xFF) < 0x60 && (p & 0xFF) < 0x60) ++dark;
        }
    XDestroyImage(img);
    return dark;
}

// Two runs of UZ04 on one display, as a person meets them. The second run, started while the first
// edits the position, shows only its wait box: a window of the box's size in the middle of the
// display, with its text, beside the first run's full-screen window, which stays in sight. The
// first run's window is then killed as a desktop's "kill window" does (its connection closed by
// the server): that run ends as a discarded one with status 0 and one line saying why, never an
// abort. The second run then gets the position and opens its sheet; its window killed as well, it
// ends the same way. Input file and print list are untouched; no lock or working copy is left.
TEST(MainSheetInAWindow, ASecondRunWaitsInItsBoxAndALostWindowEndsARunAsDiscarded) {
    zqtest::Xvfb xvfb;
    ZQ_NEED_XVFB(xvfb);
    const fs::path root = zq_test::Own_Temp_Dir("x11-two-runs");
    fs::copy(ZQ_EXAMPLES_DIR, root, fs::copy_options::recursive);
    const fs::path project = root / "projekt";
    std::ofstream(project / "UZ04_01.OLI", std::ios::binary) << "Druckliste der gespeicherten Eingabe\n";
    const std::string input = Read(project / "UZ04_01.INP");
    Display *d = XOpenDisplay(xvfb.display().c_str());
    ASSERT_NE(d, nullptr);
    const auto ended = [](pid_t pid, int &status) { return waitpid(pid, &status, WNOHANG) == pid; };
    const auto sheet_shown = [&] {
        const std::vector<LayerWindow> w = Layer_Windows(d);
        return w.size() == 1 && w[0].width == 1280 && w[0].height == 1024 &&
               zqtest::Screen_Pixel(d, kHeightX - 16, kHeightY) == 0xFFFFFF;
    };

    const pid_t first = Start_Run(xvfb, root, root / "first.txt");
    ASSERT_GT(first, 0);
    ASSERT_TRUE(zq_test::Eventually(sheet_shown)) << Read(root / "first.txt");
    const Window first_window = Layer_Windows(d)[0].id;

    const pid_t second = Start_Run(xvfb, root, root / "second.txt");
    ASSERT_GT(second, 0);
    std::vector<LayerWindow> box;
    ASSERT_TRUE(zq_test::Eventually([&] {
        box.clear();
        for (const LayerWindow &w : Layer_Windows(d))
            if (w.id != first_window) box.push_back(w);
        return !box.empty();
    })) << Read(root / "second.txt");
    EXPECT_NE(Read(root / "second.txt").find("warte auf sein Ende"), std::string::npos);
    ASSERT_EQ(box.size(), 1u) << "the waiting run shows more than its box";
    EXPECT_LT(box[0].width, 700);
    EXPECT_LT(box[0].height, 200);
    EXPECT_NEAR(box[0].x + box[0].width / 2, 640, 2);
    EXPECT_NEAR(box[0].y + box[0].height / 2, 512, 2);
    EXPECT_GT(Dark_Pixels(d, box[0]), 200) << "the box shows no text";
    EXPECT_EQ(Layer_Windows(d).size(), 2u);

    XKillClient(d, first_window);
    XSync(d, False);
    int status = -1;
    ASSERT_TRUE(zq_test::Eventually([&] { return ended(first, status); })) << Read(root / "first.txt");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << Read(root / "first.txt");
    EXPECT_NE(Read(root / "first.txt").find("zqhost: Verbindung zum Fenster verloren"), std::string::npos)
        << Read(root / "first.txt");

    // The second run has the position now: its box gives way to its sheet.
    ASSERT_TRUE(zq_test::Eventually(sheet_shown)) << Read(root / "second.txt");
    XKillClient(d, Layer_Windows(d)[0].id);
    XSync(d, False);
    ASSERT_TRUE(zq_test::Eventually([&] { return ended(second, status); })) << Read(root / "second.txt");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << Read(root / "second.txt");
    EXPECT_NE(Read(root / "second.txt").find("zqhost: Verbindung zum Fenster verloren"), std::string::npos);
    EXPECT_EQ(Read(root / "second.txt").find("terminate"), std::string::npos);
    XCloseDisplay(d);

    EXPECT_EQ(Read(project / "UZ04_01.INP"), input);
    EXPECT_EQ(Read(project / "UZ04_01.OLI"), "Druckliste der gespeicherten Eingabe\n");
    for (const char *left : {"UZ04_01.LCK", "UZ04_01_TMP.OLI", "UZ04_01_TMP.EXP", "UZ040001.SPF", "UZ040001_TMP.SPF",
                             "UZ04_01.SAV"})
        EXPECT_FALSE(fs::exists(project / left)) << left;
    for (const auto &e : fs::directory_iterator(project))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

// The window manager's close request (WM_DELETE_WINDOW, as its close button and Alt+F4 send it)
// while the pointer rests on the page of PB01, where the page's hover wait has the input: the
// question "Aktuelle Bearbeitung abbrechen?" comes up in the middle of the screen. Esc answers no
// and the sheet stands again; a second request answered with Return (yes) ends the run as a
// discarded one: status 0, input file and print list as they were, nothing left beside them.
TEST(MainSheetInAWindow, ACloseRequestWhileThePointerRestsOnThePageAsks) {
    zqtest::Xvfb xvfb;
    ZQ_NEED_XVFB(xvfb);
    const fs::path root = zq_test::Own_Temp_Dir("x11-close-request");
    fs::copy(ZQ_EXAMPLES_DIR, root, fs::copy_options::recursive);
    const fs::path project = root / "projekt", out = root / "stdout.txt";
    const std::string input = Read(project / "PB01_01.INP"), list = Read(project / "PB01_01.OLI");
    Display *d = XOpenDisplay(xvfb.display().c_str());
    ASSERT_NE(d, nullptr);
    const pid_t pid = zqtest::Start_Window_Run(xvfb.display(), root, out, "PB01");
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(zq_test::Eventually([&] {
        return zqtest::Find_Layer_Window(d) != 0 && zqtest::Screen_Pixel(d, kHeightX - 16, kHeightY) == 0xFFFFFF;
    })) << Read(out);
    ASSERT_TRUE(zqtest::Screen_At_Rest(d));
    const Window window = zqtest::Find_Layer_Window(d);
    XTestFakeMotionEvent(d, DefaultScreen(d), 640, 600, 0);
    XSync(d, False);
    ASSERT_TRUE(zqtest::Screen_At_Rest(d));
    const auto centre = [&] { return zqtest::Screen_Pixel(d, 640, 512); };
    const auto ask = [&] { zqtest::Send_Close_Request(d, window); };
    const uint64_t sheet = zqtest::Screen_Sum(d);
    const uint32_t centre_of_sheet = centre();
    ask();
    ASSERT_TRUE(zqtest::Screen_Changed_And_At_Rest(d, sheet)) << "the close request was lost\n" << Read(out);
    EXPECT_NE(centre(), centre_of_sheet) << "no question in the middle of the screen";
    const auto key = [&](KeySym sym) {
        XTestFakeKeyEvent(d, XKeysymToKeycode(d, sym), True, 0);
        XTestFakeKeyEvent(d, XKeysymToKeycode(d, sym), False, 0);
        XSync(d, False);
    };
    key(XK_Escape);  // no: editing goes on
    ASSERT_TRUE(zq_test::Eventually([&] { return centre() == centre_of_sheet; })) << "the question stayed";
    ASSERT_TRUE(zqtest::Screen_At_Rest(d));
    int status = -1;
    EXPECT_NE(waitpid(pid, &status, WNOHANG), pid) << "the run ended on no\n" << Read(out);
    const uint64_t again = zqtest::Screen_Sum(d);
    ask();
    ASSERT_TRUE(zqtest::Screen_Changed_And_At_Rest(d, again)) << "the second close request was lost\n" << Read(out);
    key(XK_Return);  // yes: the run ends without saving
    const bool ended = zq_test::Eventually([&] { return waitpid(pid, &status, WNOHANG) == pid; });
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    XCloseDisplay(d);
    ASSERT_TRUE(ended) << Read(out);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << Read(out);
    EXPECT_EQ(Read(project / "PB01_01.INP"), input);
    EXPECT_EQ(Read(project / "PB01_01.OLI"), list);
    for (const char *left : {"PB01_01.LCK", "PB01_01_TMP.OLI", "PB01_01_TMP.EXP", "PB010001_TMP.SPF", "PB01_01.SAV"})
        EXPECT_FALSE(fs::exists(project / left)) << left;
}

}  // namespace
