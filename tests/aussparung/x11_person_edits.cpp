// A new user's edits in a real X window under its own Xvfb, played through XTest as a person with a
// German keyboard; each run saves with "Ende" and Return, and the saved input file says what the
// clicks and keys did:
// - an upper chord typed thinner than the T beam's flange: the sheet says in red under the row
//   what was typed and what was taken (20 cm, the flange, is saved), and the rows below the note
//   keep every pixel where they were;
// - Tab in the section's list that a click opened takes the entry and moves on to the height,
//   which takes the digits typed;
// - the wheel scrolls register 3 while a field of it is being edited;
// - Tab from a bar count to the diameter's list and on to the next count, which takes the digits
//   typed at once;
// - a results mode ticked in the print options, then the box seen below the modes clicked where
//   it stood: it is still there and is ticked;
// - the covers toward the opening and at the side typed below what durability and bond ask: their
//   rows of register 3 show the red "<" and the required cover in red, as the top and bottom do;
// - Shift+Tab from the last field of registers 1 and 3 visits the stops of Tab in reverse.
#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/test_support.h"
#include "x11_window_run.h"
#include "xvfb.h"

// Xlib defines None, True, False and Bool as macros: after every other header.
#include "x11_peer.h"
#include "x11_person.h"

namespace {

namespace fs = std::filesystem;

// Screen points at 1280 x 1024 (as the headless sessions find them): the field h of register 1
// (its white box shows once the sheet is up), the bar's "Druckeinstellung" and "Ende", the tab of
// register 3, the section's list on register 1 and the cover c_vo on register 3.
constexpr int kHeightX = 876, kHeightY = 103;
constexpr int kOptionsX = 1070, kEndX = 1250, kBarY = 27;
constexpr int kRegister3X = 181, kRegister3Y = 28;
constexpr int kSectionListX = 828, kSectionListY = 81;
constexpr int kCoverTopX = 195, kCoverTopY = 218;

struct Played {
    bool ended = false;
    int status = -1;
    std::string input, out;
    bool steps_done = false;
};

std::string Read(const fs::path &path) { return zq_test::Read_File(path.string()); }

// Pixels of a screen rectangle whose colour the test picks (red, green and blue 0 to 255).
int Pixels(Display *d, int x, int y, int w, int h, bool (*picked)(unsigned long r, unsigned long g, unsigned long b)) {
    XImage *img = XGetImage(d, DefaultRootWindow(d), x, y, static_cast<unsigned>(w), static_cast<unsigned>(h),
                            AllPlanes, ZPixmap);
    if (!img) return -1;
    int n = 0;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const unsigned long p = XGetPixel(img, i, j);
            if (picked((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF)) ++n;
        }
    XDestroyImage(img);
    return n;
}

// Pixels in the red the sheet says its notes and unmet values in.
int Red_Pixels(Display *d, int x, int y, int w, int h) {
    return Pixels(d, x, y, w, h, [](unsigned long r, unsigned long g, unsigned long b) {
        return r > 0xC0 && g < 0x60 && b < 0x60;
    });
}

// Pixels in the blue of the selected text of an open field editor.
int Selection_Pixels(Display *d, int x, int y, int w, int h) {
    return Pixels(d, x, y, w, h, [](unsigned long r, unsigned long g, unsigned long b) {
        return r < 0x50 && g > 0x50 && g < 0x90 && b > 0xA0;
    });
}

// Pixels in the brown of a required value that is met.
int Brown_Pixels(Display *d, int x, int y, int w, int h) {
    return Pixels(d, x, y, w, h, [](unsigned long r, unsigned long g, unsigned long b) {
        return r > 0x60 && r <= 0xC0 && g < 0x80 && b < 0x50;
    });
}

// Pixels in the blue the sheet writes provided values in.
int Blue_Pixels(Display *d, int x, int y, int w, int h) {
    return Pixels(d, x, y, w, h, [](unsigned long r, unsigned long g, unsigned long b) {
        return r < 0x40 && g < 0x40 && b > 0xC0;
    });
}

// Pixels of a screen rectangle of the given colour (0xRRGGBB).
int Pixels_Of(Display *d, int x, int y, int w, int h, uint32_t rgb) {
    XImage *img = XGetImage(d, DefaultRootWindow(d), x, y, static_cast<unsigned>(w), static_cast<unsigned>(h),
                            AllPlanes, ZPixmap);
    if (!img) return -1;
    int n = 0;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) n += (XGetPixel(img, i, j) & 0xFFFFFF) == rgb ? 1 : 0;
    XDestroyImage(img);
    return n;
}

// What a screen rectangle shows, pixel by pixel.
std::vector<unsigned long> Region(Display *d, int x, int y, int w, int h) {
    std::vector<unsigned long> px;
    XImage *img = XGetImage(d, DefaultRootWindow(d), x, y, static_cast<unsigned>(w), static_cast<unsigned>(h),
                            AllPlanes, ZPixmap);
    if (!img) return px;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) px.push_back(XGetPixel(img, i, j) & 0xFFFFFF);
    XDestroyImage(img);
    return px;
}

void Type_Digits(Display *d, const char *digits) {
    for (const char *c = digits; *c; ++c) zqtest::Key(d, XK_0 + (*c - '0'));
}

// The interactive run of a position of a copy of the examples at root (a folder of the test's own)
// in a window of the display; once the sheet is up and at rest the person's steps (false: a step
// did not see what it waited for), then "Ende" and, once the end dialog is up, Return ("speichern
// und beenden" stands chosen).
Played Play(const zqtest::Xvfb &xvfb, const fs::path &root, const char *position,
            const std::function<bool(Display *)> &steps) {
    fs::copy(ZQ_EXAMPLES_DIR, root, fs::copy_options::recursive);
    const fs::path out = root / "output.txt";
    Played r;
    const pid_t pid = zqtest::Start_Window_Run(xvfb.display(), root, out, position);
    if (pid <= 0) return r;
    int status = -1;
    auto ended = [&] { return waitpid(pid, &status, WNOHANG) == pid; };
    if (Display *d = XOpenDisplay(xvfb.display().c_str())) {
        if (zq_test::Eventually([&] {
                return zqtest::Find_Layer_Window(d) != 0 && zqtest::Screen_Pixel(d, kHeightX - 16, kHeightY) == 0xFFFFFF;
            }) &&
            zqtest::Screen_At_Rest(d)) {  // the first page and its design
            r.steps_done = steps(d);
            zqtest::Screen_At_Rest(d);
            const uint64_t sheet = zqtest::Screen_Sum(d);
            zqtest::Click(d, kEndX, kBarY);
            zqtest::Screen_Changed_And_At_Rest(d, sheet);  // the end dialog
            zqtest::Key(d, XK_Return);
        }
        r.ended = zq_test::Eventually(ended);
        XCloseDisplay(d);
    }
    if (!r.ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.input = Read(root / "projekt" / (std::string(position) + "_01.INP"));
    r.out = Read(out);
    return r;
}

class PersonInAWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ZQ_NEED_XVFB(xvfb_);
        ASSERT_EQ(std::system(("setxkbmap -display " + xvfb_.display() + " de").c_str()), 0);
    }
    zqtest::Xvfb xvfb_;
};

TEST_F(PersonInAWindow, AChordThinnerThanItsFlangeIsSaidOnTheSheetAndMovesNoRow) {
    int red_before = -1, red_after = -1;
    bool rows_stayed = false;
    const Played p = Play(xvfb_, zq_test::Own_Temp_Dir("x11-person-chord"), "PB01", [&](Display *d) {
        // The lines under the row of e_o and e_u, across the right column; below them the rows
        // from "Länge" to the lower chord's axis distances, left of the picture.
        auto note = [&] { return Red_Pixels(d, 656, 212, 580, 26); };
        auto rows_below = [&] { return Region(d, 650, 236, 450, 132); };
        red_before = note();
        const std::vector<unsigned long> before = rows_below();
        zqtest::Click(d, 876, 205);  // e_o
        Type_Digits(d, "15");
        zqtest::Key(d, XK_Return);
        const bool said = zq_test::Eventually([&] { return note() > 100; });
        red_after = note();
        rows_stayed = !before.empty() && rows_below() == before;
        return said;
    });
    ASSERT_TRUE(p.ended) << "the program did not end\n" << p.out;
    EXPECT_EQ(p.status, 1) << p.out;
    EXPECT_EQ(red_before, 0);
    EXPECT_TRUE(p.steps_done) << "no red note under the row of e_o (" << red_after << " red pixels)";
    EXPECT_TRUE(rows_stayed) << "the rows below the note moved";
    EXPECT_NE(p.input.find(" 20.000000 25.000000 60.000000"), std::string::npos) << p.input;
}

TEST_F(PersonInAWindow, TabInAnOpenedListReachesTheNextField) {
    const Played p = Play(xvfb_, zq_test::Own_Temp_Dir("x11-person-list-tab"), "UZ04", [](Display *d) {
        // The section's list opened by a click: its red dot stands over the field's arrow.
        zqtest::Click(d, kSectionListX, kSectionListY);
        if (!zq_test::Eventually([&] { return Red_Pixels(d, 900, 72, 26, 18) > 10; })) return false;
        zqtest::Key(d, XK_Tab);  // takes "Rechteck" and moves on to h
        Type_Digits(d, "85");
        zqtest::Key(d, XK_Return);
        return true;
    });
    ASSERT_TRUE(p.ended) << "the program did not end\n" << p.out;
    EXPECT_EQ(p.status, 1) << p.out;
    EXPECT_TRUE(p.steps_done) << "the list did not open";
    EXPECT_NE(p.input.find(" 85.000000 35.000000"), std::string::npos) << "the 85 did not reach h\n" << p.input;
}

TEST_F(PersonInAWindow, TheWheelScrollsRegister3WhileAFieldIsEdited) {
    const Played p = Play(xvfb_, zq_test::Own_Temp_Dir("x11-person-wheel"), "UZ04", [](Display *d) {
        // "Bewehrung wählen" at the top of register 3, with its box.
        auto top = [&] { return Region(d, 14, 66, 160, 26); };
        zqtest::Click(d, kRegister3X, kRegister3Y);
        if (!zq_test::Eventually([&] { return Pixels_Of(d, kCoverTopX - 5, kCoverTopY - 5, 40, 12, 0xFFFFFF) > 100; }))
            return false;
        const std::vector<unsigned long> before = top();
        zqtest::Click(d, kCoverTopX, kCoverTopY);  // c_vo: its edit opens, framed in blue
        if (!zq_test::Eventually([&] { return Pixels_Of(d, kCoverTopX - 30, kCoverTopY - 20, 100, 34, 0x316AC5) > 20; }))
            return false;
        for (int i = 0; i < 3; ++i) {
            XTestFakeButtonEvent(d, 5, True, 0);  // the wheel turned towards the person
            XTestFakeButtonEvent(d, 5, False, 0);
        }
        XSync(d, False);
        return zq_test::Eventually([&] { return top() != before; });
    });
    ASSERT_TRUE(p.ended) << "the program did not end\n" << p.out;
    EXPECT_EQ(p.status, 1) << p.out;
    EXPECT_TRUE(p.steps_done) << "register 3 did not scroll";
}

TEST_F(PersonInAWindow, TabFromABarCountReachesTheNextCount) {
    const Played p = Play(xvfb_, zq_test::Own_Temp_Dir("x11-person-tab"), "UZ04", [](Display *d) {
        zqtest::Click(d, kRegister3X, kRegister3Y);
        // register 3 is up when the required top cover stands in brown beside c_vo
        if (!zq_test::Eventually([&] { return Brown_Pixels(d, 275, 209, 50, 14) > 20; })) return false;
        zqtest::Click(d, 83, 593);    // count of the upper chord's top layer
        zqtest::Key(d, XK_4);
        zqtest::Key(d, XK_Tab);       // to the diameter's list, which stays shut
        zqtest::Key(d, XK_Tab);       // to the count of the layer below the chord's top
        zqtest::Key(d, XK_7);
        zqtest::Key(d, XK_Return);
        return true;
    });
    ASSERT_TRUE(p.ended) << "the program did not end\n" << p.out;
    EXPECT_EQ(p.status, 1) << p.out;
    EXPECT_NE(p.input.find(" 4 8 "), std::string::npos) << p.input;
    EXPECT_NE(p.input.find(" 7 6 "), std::string::npos) << "the 7 did not reach the next count\n" << p.input;
}

TEST_F(PersonInAWindow, AResultsModeTickedLeavesTheBoxesBelowWhereTheyWere) {
    const Played p = Play(xvfb_, zq_test::Own_Temp_Dir("x11-person-options"), "PB01", [](Display *d) {
        const uint64_t sheet = zqtest::Screen_Sum(d);
        zqtest::Click(d, kOptionsX, kBarY);
        if (!zqtest::Screen_Changed_And_At_Rest(d, sheet)) return false;  // the dialog on the screen
        const uint64_t options = zqtest::Screen_Sum(d);
        zqtest::Click(d, 519, 532);   // "minimal"
        if (!zqtest::Screen_Changed_And_At_Rest(d, options)) return false;  // the boxes below redrawn
        zqtest::Click(d, 519, 667);   // "Zwischenergebnisse" where it stood
        zqtest::Click(d, 802, 786);   // OK
        return true;
    });
    ASSERT_TRUE(p.ended) << "the program did not end\n" << p.out;
    EXPECT_EQ(p.status, 1) << p.out;
    // results mode 0 ("minimal"), intermediate results 1
    EXPECT_NE(p.input.find(" 0 0 1 1 0 0.000000 0 1 1 1 0 1 0 1"), std::string::npos) << p.input;
}

// UZ04 asks 35 mm of every surface (XC3). Register 3's cover rows stand 22 px apart: "oben" (c_vo)
// at y = 218, "seitlich" (c_vr) at 262, "innen" (c_vi) at 284; each field at x = 194, the sign and
// the required cover from x = 280 to 320. The person clicks c_vr, types 3 and Return, which takes
// it and moves on to c_vi, types 2 and Return, which moves on to the left hanger count (its editor
// at x = 166 to 199, y = 327 to 346). Both rows must show the red mark (the page after c_vr alone
// shows one); seeing the editor, the person leaves it with Escape, and once it is gone and the
// lower chord's table stands again (its provided area in blue at x = 70 to 130, y = 930 to 955)
// F12 makes a screenshot of the whole page. The input is saved with the two covers.
TEST_F(PersonInAWindow, CoversShortTowardTheOpeningAndAtTheSideAreMarkedRed) {
    int red_before = -1, red_side = -1, red_inner = -1;
    bool shot = false;
    const fs::path root = zq_test::Own_Temp_Dir("x11-person-covers");
    const fs::path shots = root / "out";
    const Played p = Play(xvfb_, root, "UZ04", [&](Display *d) {
        auto mark = [&](int row_y) { return Red_Pixels(d, 275, row_y - 9, 50, 14); };
        auto hanger_editor = [&] { return Selection_Pixels(d, 160, 322, 45, 30); };
        zqtest::Click(d, kRegister3X, kRegister3Y);
        // register 3 is up when the required top cover stands in brown beside c_vo
        if (!zq_test::Eventually([&] { return Brown_Pixels(d, 275, 209, 50, 14) > 20; })) return false;
        red_before = mark(262) + mark(284);
        zqtest::Click(d, 194, 262);  // c_vr
        Type_Digits(d, "3");
        zqtest::Key(d, XK_Return);
        Type_Digits(d, "2");         // into c_vi, where Return went on to
        zqtest::Key(d, XK_Return);
        const bool marked = zq_test::Eventually([&] {
            red_side = mark(262);
            red_inner = mark(284);
            return red_side > 20 && red_inner > 20 && hanger_editor() > 20;
        });
        zqtest::Key(d, XK_Escape);
        const bool left = zq_test::Eventually([&] { return hanger_editor() == 0; });
        // the page stands once the lower chord's table is drawn again: its provided area in blue
        const bool stands = zq_test::Eventually([&] { return Blue_Pixels(d, 70, 930, 60, 25) > 20; });
        zqtest::Key(d, XK_F12);
        shot = zq_test::Eventually([&] {
            std::error_code ec;
            for (const auto &e : fs::directory_iterator(shots, ec))
                if (e.path().extension() == ".png") return true;
            return false;
        });
        return marked && left && stands;
    });
    ASSERT_TRUE(p.ended) << "the program did not end\n" << p.out;
    EXPECT_EQ(p.status, 1) << p.out;
    EXPECT_EQ(red_before, 0);
    EXPECT_TRUE(p.steps_done) << "red pixels at the side " << red_side << ", toward the opening " << red_inner;
    EXPECT_TRUE(shot) << "no screenshot in " << shots;
    // stirrups of both chords and their spacings, then c_vr = 3 and c_vi = 2
    EXPECT_NE(p.input.find(" 5 2 5 2 10.000000 7.000000 3.000000 2.000000"), std::string::npos) << p.input;
}

// The stop the edit chain is at: the frame the sheet draws around it (in the colour of the frame
// of an edited field, which the page shows nowhere else) and what the frame holds, which tells the
// stops apart wherever the page is scrolled. Not framed when the chain has ended.
struct Stop {
    int x1 = 0, y1 = 0, x2 = -1, y2 = -1;  // the frame on the screen
    std::vector<uint32_t> inside;
    bool framed() const { return x2 >= x1; }
};

Stop Framed_Stop(Display *d) {
    constexpr int kPageX = 9, kPageY = 55, kPageW = 1258, kPageH = 956;  // the page of the sheet
    const std::vector<uint32_t> page = zqtest::Screen_Pixels(d, kPageX, kPageY, kPageW, kPageH);
    Stop s;
    s.x1 = kPageW;
    s.y1 = kPageH;
    for (int j = 0; j < kPageH && !page.empty(); ++j)
        for (int i = 0; i < kPageW; ++i)
            if (page[static_cast<size_t>(j) * kPageW + i] == 0x316AC5) {
                s.x1 = std::min(s.x1, i), s.y1 = std::min(s.y1, j);
                s.x2 = std::max(s.x2, i), s.y2 = std::max(s.y2, j);
            }
    if (!s.framed()) return Stop{};
    for (int j = s.y1 + 2; j <= s.y2 - 2; ++j)
        for (int i = s.x1 + 2; i <= s.x2 - 2; ++i) s.inside.push_back(page[static_cast<size_t>(j) * kPageW + i]);
    s.x1 += kPageX, s.x2 += kPageX, s.y1 += kPageY, s.y2 += kPageY;
    return s;
}

// Tab or Shift+Tab, then the screen at rest with what the key did.
bool Tab(Display *d, bool back) {
    const uint64_t before = zqtest::Screen_Sum(d);
    const KeyCode shift = XKeysymToKeycode(d, XK_Shift_L);
    if (back) XTestFakeKeyEvent(d, shift, True, 0);
    zqtest::Key(d, XK_Tab);
    if (back) XTestFakeKeyEvent(d, shift, False, 0);
    XSync(d, False);
    return zqtest::Screen_Changed_And_At_Rest(d, before);
}

// The stops from the one framed now on, one key after the other, until the chain ends.
std::vector<Stop> Walk(Display *d, bool back) {
    std::vector<Stop> stops;
    for (Stop s = Framed_Stop(d); s.framed() && stops.size() < 200; s = Framed_Stop(d)) {
        stops.push_back(s);
        if (!Tab(d, back)) break;
    }
    return stops;
}

// The person starts the chain at its first stop of the register (a list opened by a click is left
// with Tab, which takes its entry and goes to the next stop) and tabs to the end; then clicks the
// last field, where the chain ended, and goes back with Shift+Tab until the chain ends at the top.
// Going back it meets every stop it met going on, in reverse, and the stop before the first it
// was started at (the first stop of the page when a list was clicked).
struct TabWalks {
    std::vector<Stop> on, back;
    bool started = false;
};

TabWalks Walk_There_And_Back(Display *d, int x, int y, bool list) {
    TabWalks w;
    const uint64_t page = zqtest::Screen_Sum(d);
    zqtest::Click(d, x, y);
    if (!zqtest::Screen_Changed_And_At_Rest(d, page)) return w;
    if (list && !Tab(d, false)) return w;
    w.started = Framed_Stop(d).framed();
    w.on = Walk(d, false);
    if (w.on.empty()) return w;
    const Stop &last = w.on.back();
    const uint64_t ended = zqtest::Screen_Sum(d);
    zqtest::Click(d, (last.x1 + last.x2) / 2, (last.y1 + last.y2) / 2);
    if (!zqtest::Screen_Changed_And_At_Rest(d, ended)) return w;
    w.back = Walk(d, true);
    return w;
}

void Expect_The_Same_Stops_In_Reverse(const TabWalks &w, int first_y) {
    ASSERT_TRUE(w.started) << "no stop framed after the first click";
    ASSERT_GE(w.on.size(), 5u);
    ASSERT_EQ(w.back.size(), w.on.size() + 1) << "stops on " << w.on.size() << ", back " << w.back.size();
    for (size_t i = 0; i < w.on.size(); ++i) {
        const Stop &on = w.on[i], &back = w.back[w.on.size() - 1 - i];
        EXPECT_EQ(on.x2 - on.x1, back.x2 - back.x1) << "stop " << i;
        EXPECT_EQ(on.y2 - on.y1, back.y2 - back.y1) << "stop " << i;
        EXPECT_TRUE(on.inside == back.inside) << "stop " << i << " at " << on.x1 << "," << on.y1 << " going on, "
                                              << back.x1 << "," << back.y1 << " going back";
    }
    // the stop before: the first of the page, at its top
    EXPECT_LT(w.back.back().y2, first_y + 20);
}

TEST_F(PersonInAWindow, ShiftTabFromTheLastFieldOfRegister1VisitsTheStopsOfTabInReverse) {
    TabWalks walks;
    const Played p = Play(xvfb_, zq_test::Own_Temp_Dir("x11-person-shift-tab-1"), "UZ04", [&](Display *d) {
        walks = Walk_There_And_Back(d, 313, 80, true);  // from the list of the standard, the first stop
        return true;
    });
    ASSERT_TRUE(p.ended) << "the program did not end\n" << p.out;
    EXPECT_EQ(p.status, 1) << p.out;
    Expect_The_Same_Stops_In_Reverse(walks, 80);
}

TEST_F(PersonInAWindow, ShiftTabFromTheLastFieldOfRegister3VisitsTheStopsOfTabInReverse) {
    TabWalks walks;
    const Played p = Play(xvfb_, zq_test::Own_Temp_Dir("x11-person-shift-tab-3"), "UZ04", [&](Display *d) {
        zqtest::Click(d, kRegister3X, kRegister3Y);
        // register 3 is up when the required top cover stands in brown beside c_vo
        if (!zq_test::Eventually([&] { return Brown_Pixels(d, 275, 209, 50, 14) > 20; })) return false;
        // From the cover c_vo: a click on the box of "Bewehrung wählen" above it, the first stop,
        // would switch it.
        walks = Walk_There_And_Back(d, kCoverTopX, kCoverTopY, false);
        return true;
    });
    ASSERT_TRUE(p.ended) << "the program did not end\n" << p.out;
    EXPECT_EQ(p.status, 1) << p.out;
    ASSERT_TRUE(p.steps_done) << "register 3 did not come up";
    Expect_The_Same_Stops_In_Reverse(walks, 80);  // "Bewehrung wählen"
}

}  // namespace
