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
// - Tab goes round registers 1 and 3 (from the last field of register 1 to the first), Shift+Tab
//   the same stops in reverse;
// - Tab and Shift+Tab reach every control of the print options and of the end dialog, and go
//   round;
// - register 2's governing combination shown and its list closed with Esc and with "Schließen":
//   register 2 stands on the screen again at once, without another key or click;
// - a load file two folders down read by the keys alone: the file dialog's browse button, the
//   chooser's name field and folder list;
// - register 2's help, longer than 40 lines, shows every line of its text up to the example;
// - a field of register 1 clicked and left with Esc keeps the keys: Shift+Tab opens the field
//   before it, Tab the one after it, and the digits typed land there;
// - the warning of a position whose annex set is missing closes by its close cross and by Esc.
#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
// (its white box shows once the sheet is up), the bar's "Druckeinstellung", "Hilfe" and "Ende", the
// tabs of registers 2 and 3, the section's list on register 1 and the cover c_vo on register 3.
constexpr int kHeightX = 876, kHeightY = 103;
constexpr int kWidthX = 1000;  // the field b, right of h
// The warning sheet, 260 x 224 in the middle of the screen: its close cross, and the yellow band
// (232, 232, 0) in which it names the set that is missing.
constexpr int kWarningCrossX = 758, kWarningCrossY = 410;
constexpr int kWarningBandX = 532, kWarningBandY = 469;
constexpr int kOptionsX = 1070, kHelpX = 1205, kEndX = 1250, kBarY = 27;
constexpr int kRegister2X = 110, kRegister2Y = 28;
constexpr int kTextImportX = 44, kTextImportY = 319;  // register 2's "Import Text", the tool present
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
// in a window of the display; what the run shows before its sheet met by opening (when given);
// once the sheet is up and at rest the person's steps (false: a step did not see what it waited
// for), then "Ende" and, once the end dialog is up, Return ("speichern und beenden" stands chosen).
Played Play(const zqtest::Xvfb &xvfb, const fs::path &root, const char *position,
            const std::function<bool(Display *)> &steps, const std::function<bool(Display *)> &opening = {}) {
    fs::copy(ZQ_EXAMPLES_DIR, root, fs::copy_options::recursive);
    const fs::path out = root / "output.txt";
    Played r;
    const pid_t pid = zqtest::Start_Window_Run(xvfb.display(), root, out, position);
    if (pid <= 0) return r;
    int status = -1;
    auto ended = [&] { return waitpid(pid, &status, WNOHANG) == pid; };
    if (Display *d = XOpenDisplay(xvfb.display().c_str())) {
        const bool opened = !opening || (zq_test::Eventually([&] { return zqtest::Find_Layer_Window(d) != 0; }) && opening(d));
        if (opened && zq_test::Eventually([&] {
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

// The stop the keys are at: the frame the sheet draws around it (in the colour of the frame of an
// edited field, which the sheet shows nowhere else) within a region of the screen (the page, a
// dialog), and what the frame holds. A stop is told from the others by its place in its row and by
// the whole row it stands in (labels included): the same on a page scrolled to another place. Not
// framed when nothing is.
struct Region_Of_Screen {
    int x, y, w, h;
};
constexpr Region_Of_Screen kPage{9, 55, 1258, 956};
constexpr int kSliderRoom = 24;  // the right edge of a region where a page's slider stands

struct Stop {
    int x1 = 0, y1 = 0, x2 = -1, y2 = -1;  // the frame on the screen
    std::vector<uint32_t> inside, row;
    bool framed() const { return x2 >= x1; }
    bool same(const Stop &o) const {
        return x1 == o.x1 && x2 - x1 == o.x2 - o.x1 && y2 - y1 == o.y2 - o.y1 && inside == o.inside && row == o.row;
    }
};

Stop Framed_Stop(Display *d, const Region_Of_Screen &r = kPage) {
    const std::vector<uint32_t> px = zqtest::Screen_Pixels(d, r.x, r.y, r.w, r.h);
    Stop s;
    s.x1 = r.w;
    s.y1 = r.h;
    for (int j = 0; j < r.h && !px.empty(); ++j)
        for (int i = 0; i < r.w; ++i)
            if (px[static_cast<size_t>(j) * r.w + i] == 0x316AC5) {
                s.x1 = std::min(s.x1, i), s.y1 = std::min(s.y1, j);
                s.x2 = std::max(s.x2, i), s.y2 = std::max(s.y2, j);
            }
    if (!s.framed()) return Stop{};
    for (int j = s.y1 + 2; j <= s.y2 - 2; ++j)
        for (int i = s.x1 + 2; i <= s.x2 - 2; ++i) s.inside.push_back(px[static_cast<size_t>(j) * r.w + i]);
    // the row without the page's slider at the right, whose thumb moves with the page
    for (int j = s.y1; j <= s.y2; ++j)
        for (int i = 0; i < r.w - kSliderRoom; ++i) s.row.push_back(px[static_cast<size_t>(j) * r.w + i]);
    s.x1 += r.x, s.x2 += r.x, s.y1 += r.y, s.y2 += r.y;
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

// The stops from the one framed now on, one key after the other, until the first comes round
// again (round) or a key frames nothing.
struct Walked {
    std::vector<Stop> stops;
    bool round = false;
};

Walked Walk_Round(Display *d, bool back, const Region_Of_Screen &r = kPage) {
    Walked w;
    for (Stop s = Framed_Stop(d, r); s.framed() && w.stops.size() < 200; s = Framed_Stop(d, r)) {
        if (!w.stops.empty() && s.same(w.stops.front())) {
            w.round = true;
            break;
        }
        w.stops.push_back(s);
        if (!Tab(d, back)) break;
    }
    return w;
}

// Tab from a stop round the page (or dialog) back to it, then Shift+Tab from it round again: both
// walks meet every stop, the second in reverse order.
struct TabWalks {
    Walked on, back;
};

TabWalks Walk_Round_And_Back(Display *d, const Region_Of_Screen &r = kPage) {
    TabWalks w;
    w.on = Walk_Round(d, false, r);
    w.back = Walk_Round(d, true, r);
    return w;
}

void Expect_Every_Stop_Both_Ways(const TabWalks &w, size_t stops) {
    ASSERT_TRUE(w.on.round) << "Tab did not come round to the first stop after " << w.on.stops.size();
    ASSERT_TRUE(w.back.round) << "Shift+Tab did not come round after " << w.back.stops.size();
    EXPECT_EQ(w.on.stops.size(), stops);
    ASSERT_EQ(w.back.stops.size(), w.on.stops.size());
    const size_t n = w.on.stops.size();
    for (size_t i = 0; i < n; ++i) {
        const Stop &on = w.on.stops[(n - i) % n], &back = w.back.stops[i];
        EXPECT_TRUE(on.same(back)) << "stop " << i << " going back at " << back.x1 << "," << back.y1
                                   << ", going on at " << on.x1 << "," << on.y1;
    }
}

// Register 1 from the list of the standard, its first stop, opened by a click and left with Tab
// (which takes its entry and moves on): round the page and back. The stop before the list is the
// register's last field, at the foot of its right column: Tab from there reaches the first.
TEST_F(PersonInAWindow, TabAndShiftTabGoRoundRegister1) {
    TabWalks walks;
    const Played p = Play(xvfb_, zq_test::Own_Temp_Dir("x11-person-tab-round-1"), "UZ04", [&](Display *d) {
        const uint64_t page = zqtest::Screen_Sum(d);
        zqtest::Click(d, 313, 80);  // the list of the standard
        if (!zqtest::Screen_Changed_And_At_Rest(d, page) || !Tab(d, false)) return false;
        walks = Walk_Round_And_Back(d);
        zqtest::Key(d, XK_Escape);
        return true;
    });
    ASSERT_TRUE(p.ended) << "the program did not end\n" << p.out;
    EXPECT_EQ(p.status, 1) << p.out;
    ASSERT_TRUE(p.steps_done);
    // the list, the steel and the concrete, the situation, the durability and its two lists, the
    // section, h and b, the round edges, e_o, e_u, l_A and the four axis distances
    Expect_Every_Stop_Both_Ways(walks, 18);
    const std::vector<Stop> &on = walks.on.stops;
    ASSERT_GE(on.size(), 2u);
    EXPECT_LT(on.back().y1, 90) << "the first stop is not the list of the standard";
    EXPECT_GT(on[on.size() - 2].y1, 290) << "the stop before it is not the last field";
}

// Register 3 from the cover c_vo (a click on the box of "Bewehrung wählen", the first stop, would
// switch it): round the long page, scrolled as the keys go, and back.
TEST_F(PersonInAWindow, TabAndShiftTabGoRoundRegister3) {
    TabWalks walks;
    const Played p = Play(xvfb_, zq_test::Own_Temp_Dir("x11-person-tab-round-3"), "UZ04", [&](Display *d) {
        zqtest::Click(d, kRegister3X, kRegister3Y);
        // register 3 is up when the required top cover stands in brown beside c_vo
        if (!zq_test::Eventually([&] { return Brown_Pixels(d, 275, 209, 50, 14) > 20; })) return false;
        const uint64_t page = zqtest::Screen_Sum(d);
        zqtest::Click(d, kCoverTopX, kCoverTopY);
        if (!zqtest::Screen_Changed_And_At_Rest(d, page)) return false;
        walks = Walk_Round_And_Back(d);
        zqtest::Key(d, XK_Escape);
        return true;
    });
    ASSERT_TRUE(p.ended) << "the program did not end\n" << p.out;
    EXPECT_EQ(p.status, 1) << p.out;
    ASSERT_TRUE(p.steps_done) << "register 3 did not come up";
    ASSERT_TRUE(walks.on.round && walks.back.round);
    Expect_Every_Stop_Both_Ways(walks, walks.on.stops.size());
    EXPECT_GE(walks.on.stops.size(), 20u);
}

// The print options and the end dialog, opened from the bar and then by the keys alone: Tab from
// the dialog's start reaches every control and comes round, Shift+Tab the same in reverse. Esc
// leaves the page's keys, a second one breaks the dialog off; the run is saved as it was.
constexpr Region_Of_Screen kOptions{450, 240, 380, 565};  // below the title bar
constexpr Region_Of_Screen kEndDialog{510, 455, 260, 135};

TEST_F(PersonInAWindow, TheKeysReachEveryControlOfThePrintOptionsAndTheEndDialog) {
    TabWalks options, end;
    const Played p = Play(xvfb_, zq_test::Own_Temp_Dir("x11-person-dialog-keys"), "UZ04", [&](Display *d) {
        auto open = [&](int x) {
            const uint64_t sheet = zqtest::Screen_Sum(d);
            zqtest::Click(d, x, kBarY);
            return zqtest::Screen_Changed_And_At_Rest(d, sheet);
        };
        auto close = [&] {
            const uint64_t dialog = zqtest::Screen_Sum(d);
            zqtest::Key(d, XK_Escape);
            zqtest::Key(d, XK_Escape);
            return zqtest::Screen_Changed_And_At_Rest(d, dialog);
        };
        if (!open(kOptionsX) || !Tab(d, false)) return false;
        options = Walk_Round_And_Back(d, kOptions);
        if (!close() || !open(kEndX) || !Tab(d, false)) return false;
        end = Walk_Round_And_Back(d, kEndDialog);
        return close();
    });
    ASSERT_TRUE(p.ended) << "the program did not end\n" << p.out;
    EXPECT_EQ(p.status, 1) << p.out;
    ASSERT_TRUE(p.steps_done);
    // "Vorbemerkungen", "Grafik" and its scale, five boxes more, the four results modes (the rows
    // of the tabular results are greyed under "standard"), the governing combination and one by
    // number, three boxes; break, "?" and OK
    Expect_Every_Stop_Both_Ways(options, 20);
    // the two choices, break and OK
    Expect_Every_Stop_Both_Ways(end, 4);
}

// UZ04 under the German annex, C30/37, one exposure class for the whole beam, XC3 (minimum class
// C20/25). Its ø12 stirrups ask 2.2 cm of cover under XC1 (their bond: 12 + 10 mm), XD3 asks 5.5 cm
// (40 + 15 mm). The online calculation switched off on the bar (no design between the steps derives
// the page's values anew). Register 1: the corrosion class's list (its field at x = 250, y = 332;
// open while its red dot stands over the arrow) opened by a click, XS1 chosen by the keys (five
// times Down, Return, which takes it and moves on to the attack class's list); Shift+Tab back to
// the list, Down opens it, seven times Up and Return choose XC1. The class name of the line
// "Mindestbetongüte" (x = 244 to 296, y = 368 to 384) as soon as the page is at rest after each
// Return: after XC1 it differs from the one XC3 showed (C20/25) and from the one XS1 showed
// (C30/37): of the classes the beam had, only XC1's C16/20 is left. Register 3: the four covers
// typed as 2.5 cm (Return from each to the next, Escape in the hanger count after them): XC1 asks
// 2.2, no row is red. Register 1: XD3 by the mouse (its row in the open list at x = 262, y = 454).
// Register 3 then shows the red "<" and 5.5 on all four rows, the top one as well, and the saved
// print list finds every cover of both chords short ("nicht ok").
TEST_F(PersonInAWindow, TheSheetShowsTheDurabilityOfTheClassJustChosen) {
    constexpr int kRegister1X = 39, kRegister1Y = 28, kOnlineX = 970;
    constexpr int kListX = 260, kListY = 332, kXD3X = 262, kXD3Y = 454;  // the list, its row XD3 when open
    // c_vo, c_vu, c_vr, c_vi on register 3: without the online calculation the row of its button
    // "Verankerungslängen zurücksetzen" is not there, and the covers stand a row (22 px) higher
    constexpr int kCoverRows[4] = {kCoverTopY - 22, kCoverTopY, kCoverTopY + 22, kCoverTopY + 44};
    bool xc1_new = false, xc1_drawn = false;
    int red_at_xc1 = -1, red_at_xd3[4] = {-1, -1, -1, -1};
    const fs::path root = zq_test::Own_Temp_Dir("x11-person-durability");
    const Played p = Play(xvfb_, root, "UZ04", [&](Display *d) {
        auto class_name = [&] { return Region(d, 244, 368, 52, 16); };
        auto list_open = [&] { return Red_Pixels(d, 288, 324, 20, 18) > 10; };
        auto mark = [&](int row_y) { return Red_Pixels(d, 275, row_y - 9, 50, 14); };
        auto keys = [&](KeySym sym, int times) {
            for (int i = 0; i < times; ++i) zqtest::Key(d, sym);
        };
        // a key, then the screen at rest with what it did
        auto key_done = [&](KeySym sym) {
            const uint64_t before = zqtest::Screen_Sum(d);
            zqtest::Key(d, sym);
            return zqtest::Screen_Changed_And_At_Rest(d, before);
        };
        auto cover = [&] {  // "2.5" and Return, which takes it and moves on
            Type_Digits(d, "2");
            zqtest::Key(d, XK_period);
            Type_Digits(d, "5");
            zqtest::Key(d, XK_Return);
        };
        // a click, then the screen at rest with what it did
        auto click_done = [&](int x, int y) {
            const uint64_t before = zqtest::Screen_Sum(d);
            zqtest::Click(d, x, y);
            return zqtest::Screen_Changed_And_At_Rest(d, before);
        };
        auto choose_xd3 = [&] {  // by the mouse: the list opened, its row XD3 clicked
            zqtest::Click(d, kListX, kListY);
            if (!zq_test::Eventually(list_open)) return false;
            return click_done(kXD3X, kXD3Y);
        };

        // the online calculation off: no design between the steps derives the page's values anew
        if (!click_done(kOnlineX, kBarY)) return false;
        const std::vector<unsigned long> xc3 = class_name();
        zqtest::Click(d, kListX, kListY);
        if (!zq_test::Eventually(list_open)) return false;
        keys(XK_Down, 5);
        if (!key_done(XK_Return)) return false;  // XS1
        const std::vector<unsigned long> xs1 = class_name();
        if (!Tab(d, true)) return false;  // back to the corrosion class's list
        zqtest::Key(d, XK_Down);
        if (!zq_test::Eventually(list_open)) return false;
        keys(XK_Up, 7);
        if (!key_done(XK_Return)) return false;  // XC1
        const std::vector<unsigned long> xc1 = class_name();
        xc1_new = xc1 != xc3 && xc1 != xs1;
        xc1_drawn = Pixels(d, 244, 368, 52, 16, [](unsigned long r, unsigned long g, unsigned long b) {
                        return r + g + b < 300;
                    }) > 20;
        if (!key_done(XK_Escape)) return false;

        if (!click_done(kRegister3X, kRegister3Y)) return false;
        zqtest::Click(d, kCoverTopX, kCoverRows[0]);
        for (int i = 0; i < 4; ++i) cover();  // c_vo, c_vu, c_vr, c_vi
        if (!key_done(XK_Escape)) return false;  // the hanger count the last Return opened
        red_at_xc1 = 0;
        for (int row : kCoverRows) red_at_xc1 += mark(row);

        if (!click_done(kRegister1X, kRegister1Y) || !choose_xd3()) return false;
        if (!click_done(kRegister3X, kRegister3Y)) return false;
        for (int i = 0; i < 4; ++i) red_at_xd3[i] = mark(kCoverRows[i]);
        return true;
    });
    ASSERT_TRUE(p.ended) << "the program did not end\n" << p.out;
    EXPECT_EQ(p.status, 1) << p.out;
    ASSERT_TRUE(p.steps_done) << "a step did not see what it waited for";
    EXPECT_TRUE(xc1_drawn) << "no class name on the line of the minimum class";
    EXPECT_TRUE(xc1_new) << "after XC1 the line shows the class of XC3 or of XS1";
    EXPECT_EQ(red_at_xc1, 0) << "XC1 asks 2.2 cm: every cover of 2.5 cm is enough";
    for (int i = 0; i < 4; ++i) EXPECT_GT(red_at_xd3[i], 20) << "the cover row at y = " << kCoverRows[i] << " is not red";
    // XD3 for both faces, the four covers 2.5 cm
    EXPECT_NE(p.input.find(" 1 8 0 0 8 0 0"), std::string::npos) << p.input;
    // every cover of both chords (the face outside, the one toward the opening, the side) short
    const std::string list = Read(root / "projekt" / "UZ04_01.OLI");
    int short_covers = 0;
    for (size_t at = list.find("= 2.5 cm"); at != std::string::npos; at = list.find("= 2.5 cm", at + 1)) {
        const std::string line = list.substr(at, list.find('\n', at) - at);
        if (line.find("c\xCE\\nom\xCEr = 5.50 cm") != std::string::npos && line.find("nicht ok") != std::string::npos)
            ++short_covers;
    }
    EXPECT_EQ(short_covers, 6);
}

// ---- Register 2: the governing combination's list, a load file's chooser, the help ----------

struct Rect_On_Screen {
    int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
    bool found() const { return x2 >= x1; }
};

// Where a region of the screen shows a colour (0xRRGGBB): the rectangle round its pixels.
Rect_On_Screen Colour_Rect(Display *d, const Region_Of_Screen &r, uint32_t rgb) {
    const std::vector<uint32_t> px = zqtest::Screen_Pixels(d, r.x, r.y, r.w, r.h);
    Rect_On_Screen b{r.w, r.h, -1, -1};
    for (int j = 0; j < r.h && !px.empty(); ++j)
        for (int i = 0; i < r.w; ++i)
            if (px[static_cast<size_t>(j) * r.w + i] == rgb)
                b = {std::min(b.x1, i), std::min(b.y1, j), std::max(b.x2, i), std::max(b.y2, j)};
    if (!b.found()) return {};
    return {b.x1 + r.x, b.y1 + r.y, b.x2 + r.x, b.y2 + r.y};
}

constexpr Region_Of_Screen kScreen{0, 0, 1280, 1024};
constexpr uint32_t kPaleYellow = 0xFFFFC4;  // the box behind the governing row's button
constexpr uint32_t kDesk = 0x808080;        // the print list's view: the desk round the pages
constexpr uint32_t kButtonFace = 0xECE9D8;  // a button of the view's bar, and a box's ground
constexpr uint32_t kTitleBar = 0x2A4C8C;    // the title bar of a box or a dialog

// The x of the view's "Schließen", the last button of its bar: the buttons' faces along a row
// above their texts.
int Close_Button_X(Display *d) {
    const std::vector<uint32_t> row = zqtest::Screen_Pixels(d, 0, 10, kScreen.w, 1);
    int start = -1, last_start = -1, last_end = -1;
    for (int x = 0; x <= static_cast<int>(row.size()); ++x) {
        const bool face = x < static_cast<int>(row.size()) && row[static_cast<size_t>(x)] == kButtonFace;
        if (face && start < 0) start = x;
        if (!face && start >= 0) {
            if (x - start > 20) last_start = start, last_end = x - 1;
            start = -1;
        }
    }
    return last_start < 0 ? -1 : (last_start + last_end) / 2;
}

// Register 2 of UZ04 with the online design: the governing row's button opens the short list of
// that combination in the view over the whole screen; closed with Esc, and once more with the
// view's "Schließen", register 2 stands again at once: the page above the governing row shows what
// it showed before, with no key or click after the one that closed the view.
TEST_F(PersonInAWindow, TheGoverningCombinationsListClosedShowsRegister2AtOnce) {
    std::vector<std::string> failed;
    const fs::path root = zq_test::Own_Temp_Dir("x11-person-governing");
    const Played p = Play(xvfb_, root, "UZ04", [&](Display *d) {
        const uint64_t sheet = zqtest::Screen_Sum(d);
        zqtest::Click(d, kRegister2X, kRegister2Y);
        if (!zqtest::Screen_Changed_And_At_Rest(d, sheet)) return false;
        // the right part of the table (left of it "Tabelle löschen" stands on the same yellow)
        const Rect_On_Screen governing = Colour_Rect(d, {600, kPage.y, 400, kPage.h}, kPaleYellow);
        if (!governing.found()) return false;
        const Region_Of_Screen above{kPage.x, kPage.y, kPage.w, governing.y1 - 4 - kPage.y};
        const std::vector<unsigned long> page = Region(d, above.x, above.y, above.w, above.h);
        for (const char *how : {"Esc", "Schließen"}) {
            zqtest::Click(d, governing.x1 + 40, (governing.y1 + governing.y2) / 2);
            // the view's desk left of the page, where the register's page shows its ground
            if (!zq_test::Eventually([&] { return zqtest::Screen_Pixel(d, 100, 1000) == kDesk; }) ||
                !zqtest::Screen_At_Rest(d))
                return false;
            if (std::string(how) == "Esc") {
                zqtest::Key(d, XK_Escape);
            } else {
                const int x = Close_Button_X(d);
                if (x < 0) return false;
                zqtest::Click(d, x, 19);
            }
            if (!zq_test::Eventually([&] { return Region(d, above.x, above.y, above.w, above.h) == page; }))
                failed.push_back(how);
        }
        return true;
    });
    ASSERT_TRUE(p.ended) << "the program did not end\n" << p.out;
    EXPECT_EQ(p.status, 1) << p.out;
    EXPECT_TRUE(p.steps_done) << "register 2 or the list of the governing combination did not come up";
    EXPECT_TRUE(failed.empty()) << "register 2 not shown again after " << failed.front();
}

// A load file two folders below the position's folder, read by the keys alone once the import
// button is clicked: Return confirms the question; in the file dialog Tab reaches the name field
// and its browse button, Return opens the chooser; there Tab reaches the name field and the folder
// list, Down and Return open "0_Eingang/" and "0_Lasten/" and take "lk.txt"; back in the file
// dialog Tab reaches OK and Return reads the file. The saved input holds its combination.
TEST_F(PersonInAWindow, ALoadFileTwoFoldersDownIsReadByTheKeysAlone) {
    const fs::path root = zq_test::Own_Temp_Dir("x11-person-chooser");
    // The section-force tool in EXEC: register 2 offers both imports.
    fs::create_directories(root / "EXEC");
    fs::create_symlink(ZQ_ENVTOOL, root / "EXEC" / "DarUzuve.exe");
    const fs::path folder = root / "projekt" / "0_Eingang" / "0_Lasten";
    fs::create_directories(folder);
    std::ofstream(folder / "lk.txt") << "#S\n12.5 -30 45 LK Tief\n";
    const Played p = Play(xvfb_, root, "UZ04", [&](Display *d) {
        auto changed = [&](const std::function<void()> &act) {
            const uint64_t before = zqtest::Screen_Sum(d);
            act();
            return zqtest::Screen_Changed_And_At_Rest(d, before);
        };
        auto keys = [&](std::initializer_list<KeySym> syms) {
            for (KeySym k : syms) zqtest::Key(d, k);
        };
        return changed([&] { zqtest::Click(d, kRegister2X, kRegister2Y); }) &&
               changed([&] { zqtest::Click(d, kTextImportX, kTextImportY); }) &&   // the question
               changed([&] { keys({XK_Return}); }) &&                             // the file dialog
               changed([&] { keys({XK_Tab, XK_Tab, XK_Return}); }) &&             // the chooser
               changed([&] { keys({XK_Tab, XK_Tab, XK_Down, XK_Down, XK_Return}); }) &&
               changed([&] { keys({XK_Down, XK_Down, XK_Return}); }) &&
               changed([&] { keys({XK_Down, XK_Down, XK_Return}); }) &&             // the file dialog again
               changed([&] { keys({XK_Tab, XK_Tab, XK_Return}); });               // the row read
    });
    ASSERT_TRUE(p.ended) << "the program did not end\n" << p.out;
    EXPECT_EQ(p.status, 1) << p.out;
    EXPECT_TRUE(p.steps_done) << "a dialog did not come up";
    EXPECT_NE(p.input.find("LK~Tief~"), std::string::npos) << p.input;
    EXPECT_NE(p.input.find(" 12500.000000 45000.000000 -30000000.000000"), std::string::npos) << p.input;
}

// Register 2's help: the box shows every line of the text that holds something (their rows of
// black text counted within the box, between its title bar and its button), the import file's
// example at its end among them.
TEST_F(PersonInAWindow, Register2sHelpShowsItsWholeText) {
    std::ifstream help(ZQ_HELP_DIR "/ze202_register2.txt");
    int lines = 0, written = 0;  // all lines of the text, and those that hold a sign
    for (std::string line; std::getline(help, line); ++lines)
        if (line.find_first_not_of(" \r") != std::string::npos) ++written;
    ASSERT_GT(lines, 40);
    int rows = -1;
    const Played p = Play(xvfb_, zq_test::Own_Temp_Dir("x11-person-help"), "UZ04", [&](Display *d) {
        const uint64_t sheet = zqtest::Screen_Sum(d);
        zqtest::Click(d, kRegister2X, kRegister2Y);
        if (!zqtest::Screen_Changed_And_At_Rest(d, sheet)) return false;
        const uint64_t page = zqtest::Screen_Sum(d);
        zqtest::Click(d, kHelpX, kBarY);
        if (!zqtest::Screen_Changed_And_At_Rest(d, page)) return false;
        const Rect_On_Screen title = Colour_Rect(d, kScreen, kTitleBar);
        if (!title.found()) return false;
        // The box's ground reaches from its title bar down to its frame at the foot.
        const int x1 = title.x1 - 2, x2 = title.x2 + 2;
        int y2 = title.y2 + 1;
        while (y2 < kScreen.h - 1 && zqtest::Screen_Pixel(d, x1 + 5, y2 + 1) == kButtonFace) ++y2;
        const int top = title.y2 + 1 + 12, bottom = y2 - 52;  // below the title's gap, above the button
        const std::vector<uint32_t> px = zqtest::Screen_Pixels(d, x1 + 20, top, x2 - x1 - 40, bottom - top);
        rows = 0;
        bool in_row = false;
        for (int j = 0; j < bottom - top; ++j) {
            bool ink = false;
            for (int i = 0; i < x2 - x1 - 40 && !ink; ++i) ink = px[static_cast<size_t>(j) * (x2 - x1 - 40) + i] == 0;
            if (ink && !in_row) ++rows;
            in_row = ink;
        }
        zqtest::Key(d, XK_Return);
        return true;
    });
    ASSERT_TRUE(p.ended) << "the program did not end\n" << p.out;
    EXPECT_EQ(p.status, 1) << p.out;
    EXPECT_TRUE(p.steps_done) << "the help did not come up";
    EXPECT_EQ(rows, written) << "rows of text in the help's box";
}

// A field of register 1 clicked and left with Esc keeps the keys: Shift+Tab opens the field before
// it in the Tab chain, Tab the one after it (h and b of UZ04), its text selected for the digits
// typed, which land in that field and are saved; the clicked field stays closed.
TEST_F(PersonInAWindow, AFieldLeftWithEscKeepsTheKeysForTabAndShiftTab) {
    const struct {
        const char *what;
        int clicked, opened;  // x of the fields in the row of h and b
        bool back;
        const char *typed, *saved;
    } cases[] = {
        {"b, Esc, Shift+Tab", kWidthX, kHeightX, true, "90", " 90.000000 35.000000"},
        {"h, Esc, Tab", kHeightX, kWidthX, false, "40", " 80.000000 40.000000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        bool clicked_open = false, left = false, opened = false;
        const Played p = Play(xvfb_, zq_test::Own_Temp_Dir("x11-person-esc-tab"), "UZ04", [&](Display *d) {
            // the selected text of a field's open editor
            auto editor_at = [&](int x) { return Selection_Pixels(d, x - 20, kHeightY - 12, 70, 22); };
            zqtest::Click(d, c.clicked, kHeightY);
            clicked_open = zq_test::Eventually([&] { return editor_at(c.clicked) > 20; });
            zqtest::Key(d, XK_Escape);
            left = clicked_open && zq_test::Eventually([&] { return editor_at(c.clicked) == 0; });
            if (!left || !Tab(d, c.back)) return false;
            opened = editor_at(c.opened) > 20 && editor_at(c.clicked) == 0;
            Type_Digits(d, c.typed);
            zqtest::Key(d, XK_Return);  // taken; the chain goes on to the next stop,
            zqtest::Key(d, XK_Escape);  // which is left as it was
            return opened;
        });
        ASSERT_TRUE(p.ended) << "the program did not end\n" << p.out;
        EXPECT_EQ(p.status, 1) << p.out;
        EXPECT_TRUE(clicked_open) << "the clicked field's editor did not open";
        EXPECT_TRUE(left) << "Esc did not close the clicked field's editor";
        EXPECT_TRUE(opened) << "the key did not open the neighbour in the Tab chain";
        EXPECT_NE(p.input.find(c.saved), std::string::npos) << p.input;
    }
}

// The warning that the annex set a position names is missing (NA01 names «Österreich») closes by
// its close cross and by Esc, as by its OK: the position's sheet comes up with "Deutschland",
// which the saved input names.
TEST_F(PersonInAWindow, TheWarningOfAMissingSetClosesByItsCrossAndByEsc) {
    const struct {
        const char *how;
        std::function<void(Display *)> close;
    } ways[] = {
        {"the close cross", [](Display *d) { zqtest::Click(d, kWarningCrossX, kWarningCrossY); }},
        {"Esc", [](Display *d) { zqtest::Key(d, XK_Escape); }},
    };
    for (const auto &w : ways) {
        SCOPED_TRACE(w.how);
        const fs::path root = zq_test::Own_Temp_Dir("x11-person-warning");
        fs::create_directories(root / "projekt");
        for (const char *f : {"NA01_01.INP", "NA01_01.TXT"})
            fs::copy_file(fs::path(ZQ_NAD_MISSING_DIR) / "projekt" / f, root / "projekt" / f);
        bool shown = false, closed = false;
        auto band = [](Display *d) { return Pixels_Of(d, kWarningBandX, kWarningBandY, 200, 11, 0xE8E800); };
        const Played p = Play(
            xvfb_, root, "NA01", [](Display *) { return true; },
            [&](Display *d) {
                shown = zq_test::Eventually([&] { return band(d) > 1000; }) && zqtest::Screen_At_Rest(d);
                if (!shown) return false;
                w.close(d);
                closed = zq_test::Eventually([&] { return band(d) == 0; });
                return closed;
            });
        ASSERT_TRUE(p.ended) << "the program did not end\n" << p.out;
        EXPECT_EQ(p.status, 1) << p.out;
        EXPECT_TRUE(shown) << "no warning";
        EXPECT_TRUE(closed) << "the warning stayed";
        EXPECT_NE(p.input.find("\xAE" "Deutschland\xAF"), std::string::npos) << p.input;
    }
}

}  // namespace
