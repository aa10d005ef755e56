// The screen: pixel calls with exact integer results, texts on screen, presenting, and the wait
// points that consume scripted input like a hand at the mouse would give it.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "gui/gui.h"
#include "gui/screen.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"
#include "zqhost/test_api.h"

namespace fs = std::filesystem;
using zqhost::test::Elem;
using zqhost::test::rgb;

namespace {

constexpr uint32_t kRed = rgb(255, 0, 0);

// Pixels of the colour within the rectangle.
int Count(const zqhost::test::Session &s, uint32_t colour, int x1 = 0, int y1 = 0, int x2 = 319, int y2 = 199) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += s.pixel(x, y) == colour;
    return n;
}

void Clear(int colour) {
    pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
    pxSBop(0);
    pxFgc(colour);
    pxRect(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
}

TEST(Pixels, PrimitivesHitExactlyTheirPixels) {
    zqhost::test::Session s{{.screen = {320, 200}}};
    const int red = Nearest_RGB_Color(255, 0, 0), white = Nearest_RGB_Color(255, 255, 255);
    struct Case {
        const char *what;
        void (*draw)();
        int count;            // red pixels afterwards
    } cases[] = {
        {"filled rectangle, both corners inclusive", [] { pxRect(10, 10, 19, 14); }, 10 * 5},
        {"rectangle corners in any order", [] { pxRect(19, 14, 10, 10); }, 10 * 5},
        {"horizontal line, both ends", [] { pxLine(5, 5, 24, 5); }, 20},
        {"diagonal line: one pixel a column", [] { pxLine(0, 0, 9, 9); }, 10},
        {"steep line: one pixel a row", [] { pxLine(3, 0, 5, 19); }, 20},
        // right triangle of legs 10: the rows 0..10 hold 11, 10, ..., 1 pixels
        {"triangle with its outline", [] { pxTri(0, 0, 10, 0, 0, 10); }, 66},
        {"square polygon covers what the rectangle covers", [] {
             const int xs[4] = {20, 29, 29, 20}, ys[4] = {20, 20, 29, 29};
             pxFill(4, xs, ys);
         }, 100},
        {"clipped by the view", [] {
             pxView(0, 0, 14, 14);
             pxRect(10, 10, 30, 30);
         }, 5 * 5},
        {"off the screen: nothing, no crash", [] { pxRect(-50, -50, -10, -10); pxLine(400, 0, 500, 300); }, 0},
        {"mask: set bits only, most significant left", [] {
             static const unsigned char bits[4] = {0xF0, 0x00, 0x81, 0x00};  // 4 + 2 pixels
             pxMask(50, 50, 65, 51, bits, 2);
         }, 6},
        {"thick line as a quadrilateral", [] { pxTkLn(100, 100, 119, 100, 5); }, 20 * 5},
        // octant points (5,0) (5,1) (5,2) (4,3): 4 on the axes + 3 x 8 mirrored
        {"circle outline of radius 5", [] { pxCrcl(150, 150, 5); }, 28},
    };
    for (const Case &c : cases) {
        Clear(white);
        pxFgc(red);
        c.draw();
        EXPECT_EQ(Count(s, kRed), c.count) << c.what;
    }
    // XOR twice gives the screen back.
    Clear(white);
    pxFgc(red);
    pxRect(0, 0, 40, 40);
    pxSBop(3);
    pxFgc(Nearest_RGB_Color(0, 255, 255));
    pxLine(0, 20, 60, 20);
    EXPECT_EQ(s.pixel(60, 20), rgb(255, 255, 255) ^ rgb(0, 255, 255));
    pxLine(0, 20, 60, 20);
    pxSBop(0);
    EXPECT_EQ(Count(s, kRed), 41 * 41);
    EXPECT_EQ(s.pixel(60, 20), rgb(255, 255, 255));
}

TEST(Pixels, PaletteGivesEqualIndexesForEqualColours) {
    zqhost::test::Session s;
    const int a = Nearest_Color_Index(12, 34, 56);
    EXPECT_EQ(Nearest_RGB_Color(12, 34, 56), a);
    EXPECT_NE(Nearest_Color_Index(12, 34, 57), a);
    int r = 0, g = 0, b = 0;
    pxQCR(a, &r, &g, &b);
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{12, 34, 56}));
    // Environment colours go straight to pxFgc.
    pxFgc(-21);
    pxRect(0, 0, 0, 0);
    EXPECT_EQ(s.pixel(0, 0), rgb(236, 233, 216));
}

TEST(Pixels, SavedRectanglesComeBack) {
    zqhost::test::Session s{{.screen = {320, 200}}};
    Clear(Nearest_RGB_Color(0, 0, 255));
    Save_Screen_Rectangle(10, 10, 50, 50);
    pxFgc(Nearest_RGB_Color(255, 0, 0));
    pxRect(0, 0, 100, 100);
    Restore_Screen_Rectangle();
    EXPECT_EQ(s.pixel(30, 30), rgb(0, 0, 255));
    EXPECT_EQ(s.pixel(60, 60), kRed);
    std::vector<unsigned char> buf(static_cast<size_t>(pxQSvR(0, 0, 9, 9)));
    EXPECT_EQ(buf.size(), 10u * 10u * 4u + 16u);
    pxSvRc(0, 0, 9, 9, buf.data());
    pxFgc(Nearest_RGB_Color(0, 255, 0));
    pxRect(0, 0, 9, 9);
    pxStRc(0, 0, 9, 9, buf.data());
    EXPECT_EQ(Count(s, kRed, 0, 0, 9, 9), 100);
}

// ---- Text -------------------------------------------------------------------------------------

TEST(Text, DrawnTextIsOnScreenUntilPaintedOver) {
    zqhost::test::Session s{{.screen = {320, 200}}};
    Clear(Nearest_RGB_Color(255, 255, 255));
    pxFgc(Nearest_RGB_Color(0, 0, 0));
    Pop_RFont(4096);
    const std::string t = std::string("Größe "_cp) + "\x8C 12 \xBE \xC0";  // diameter, epsilon, gamma
    pxText(20, 40, t.c_str(), static_cast<int>(t.size()));
    Push_RFont();
    ASSERT_EQ(s.text_on_screen().size(), 1u);
    const auto r = s.text_on_screen()[0];
    EXPECT_EQ(r.text, t);
    EXPECT_EQ(r.baseline, 40);
    EXPECT_TRUE(s.shows_text("Größe"));  // UTF-8 in tests, code page 850 on screen
    EXPECT_GT(Count(s, rgb(0, 0, 0), r.x1, r.y1, r.x2, r.y2), 40);   // glyphs drawn in black
    EXPECT_EQ(Count(s, rgb(0, 0, 0), r.x2 + 1, 0, 319, 199), 0);    // nothing beyond its box
    // A fill over part of it keeps it; a fill over all of it removes it.
    pxFgc(Nearest_RGB_Color(255, 255, 255));
    pxRect(r.x1, r.y1, r.x1 + 3, r.y2);
    EXPECT_TRUE(s.shows_text("Größe"));
    pxRect(0, 0, 319, 199);
    EXPECT_TRUE(s.text_on_screen().empty());
}

TEST(Text, PlacedTextSitsInItsBox) {
    zqhost::test::Session s{{.screen = {320, 200}}};
    Pop_RFont(4096);
    int x1, y1, x2, y2;
    pxQTxX("Mitte", 5, &x1, &y1, &x2, &y2);
    const int w = x2 - x1;
    struct Case {
        int code;
        int left;  // expected left end of the text in the box 100..199
    } cases[] = {{17, 100}, {201, 100}, {210, 100 + (100 - w) / 2}, {4 | 16, 200 - w}};
    for (const Case &c : cases) {
        pxFgc(Nearest_RGB_Color(255, 255, 255));
        pxRect(0, 0, 319, 199);
        pxFgc(Nearest_RGB_Color(0, 0, 0));
        pxBTxt(100, 50, 199, 80, "Mitte", 5, c.code);
        ASSERT_EQ(s.text_on_screen().size(), 1u) << c.code;
        EXPECT_EQ(s.text_on_screen()[0].x1, c.left) << c.code;
    }
    Push_RFont();
}

// ---- Presenting -------------------------------------------------------------------------------

struct CountingBackend : zqhost::Backend {
    int *presents;
    explicit CountingBackend(int *p) : presents(p) {}
    void attach(const zqhost::Framebuffer &) override {}
    void present(const zqhost::Rect &) override { ++*presents; }
    bool next_event(zqhost::Event &, int) override { return false; }
    void set_title(const std::string &) override {}
    void set_cursor(int) override {}
    void warp_pointer(int, int) override {}
    bool pointer_inside() const override { return true; }
    bool get_clipboard(std::string &) override { return false; }
    void set_clipboard(const std::string &) override {}
};

TEST(Presenting, EveryBlockingWaitPresentsWhateverTheBufferingDepth) {
    zqhost::test::Session s{{.screen = {640, 480}}};
    int presents = 0;
    zqhost::detail::Set_Backend(std::make_unique<CountingBackend>(&presents));
    pxFgc(2);
    pxRect(0, 0, 10, 10);
    EXPECT_EQ(presents, 1);  // drawing shows at once
    pxBuff(-1);
    pxBuff(-1);              // a caller switches presenting off twice and never on again
    pxRect(0, 0, 20, 20);
    EXPECT_EQ(presents, 1);
    Define_Prop_Sheet(100, 100, 300, 200, 1, 1, "Maßstab"_cp, 10, 1);
    Add_Single_Button_to_PS(110, 160, 1, 7, nullptr, SYMBOLIC_OK_RASTER, 0);
    Activate_Prop_Sheet();
    EXPECT_EQ(presents, 1);
    s.click_element(Elem::Ok);
    EXPECT_EQ(Edit_Prop_Sheet(), 7);
    EXPECT_GT(presents, 1);  // the window does not freeze while the program waits
}

// ---- Sheets and wait points -------------------------------------------------------------------

int area_draws = 0;
void Count_Area_Draw(int, int, int, int, int, int, int, void *) { ++area_draws; }

TEST(Sheets, ActivationNeverDrawsAnAreaButScrollingDoes) {
    zqhost::test::Session s;
    area_draws = 0;
    Define_Prop_Sheet(100, 100, 500, 400, 1, 1, "Liste", 10, 1);
    const int area = Add_Scrollable_Area_to_PS(110, 130, 450, 380, 1, 0, 10, 10, Count_Area_Draw, nullptr, 1);
    Resize_Origin_of_Scrollable_Area_PS(area, 341, 2000);
    Add_VSlider_to_Scrollable_Area(area, 5, 10, -1, 0);
    Add_Single_Button_to_PS(110, 100 + 280, 1, 2, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Activate_Prop_Sheet();
    Change_Activity_PS(area, 1);
    EXPECT_EQ(area_draws, 0);
    s.move(300, 250).wheel(-3).click_element(Elem::Break);
    EXPECT_EQ(Edit_Prop_Sheet(), 2);
    EXPECT_EQ(area_draws, 1);
    int ox = -1, oy = -1;
    Inquire_Scrollable_Area_PS(area, &ox, &oy);
    EXPECT_EQ(ox, 0);
    EXPECT_GT(oy, 0);
}

// A frame drawn again at the same place (a scroll area frames its view at every draw) stays one
// element of the sheet, drawn again: the sheet does not grow with every draw of a page.
TEST(Sheets, TheSameFrameDrawnAgainStaysOneElement) {
    zqhost::test::Session s;
    Define_Prop_Sheet(100, 100, 500, 400, 1, 1, "Rahmen", 10, 1);
    Activate_Prop_Sheet();
    const size_t before = zqhost::detail::Top_Sheet()->elements.size();
    for (int i = 0; i < 5; ++i) {
        pxFgc(Nearest_RGB_Color(255, 0, 0));
        pxRect(120, 130, 300, 200);  // painted over: drawing the frame again brings it back
        Draw_Funny_Area_to_PS(4, 120, 130, 300, 200, 0);
        EXPECT_NE(s.pixel(120, 150), zqhost::test::rgb(255, 0, 0));
    }
    EXPECT_EQ(zqhost::detail::Top_Sheet()->elements.size(), before + 1);
    Draw_Funny_Area_to_PS(4, 120, 130, 300, 201, 0);  // another frame
    EXPECT_EQ(zqhost::detail::Top_Sheet()->elements.size(), before + 2);
}

TEST(Sheets, KeyOverAMotionAreaReportsTheAreaOncePerKey) {
    zqhost::test::Session s;
    Define_Prop_Sheet(0, 0, 1279, 1023, 0, 0, "", 120, 1);
    const int area = Add_Escape_Area_to_PS(9, 55, 1254, 998, 1, 100);
    Set_Escape_Area_to_MouseMoveEvent(area, 1);
    Set_Windows_OK_Button(2);
    Activate_Prop_Sheet();
    s.move(500, 500).key('a').answer(true);
    EXPECT_EQ(Edit_Prop_Sheet(), 100);  // the motion
    EXPECT_EQ(Edit_Prop_Sheet(), 100);  // the key
    EXPECT_EQ(hitkey(), 'a');           // kept for the area's own editing
    EXPECT_EQ(Edit_Prop_Sheet(), 2);    // the key still waits, but reports nothing more
    EXPECT_EQ(getkey(), 'a');
    EXPECT_EQ(getkey(), -1);
}

// A hand faster than the program: Return typed right after the click that opens a dialog was read
// into the key buffer (by a wait that looks for keys) before the dialog was up. It answers the
// dialog; it is not left in the buffer while the dialog waits for input that never comes.
TEST(Sheets, EnterReadAheadBeforeTheSheetOpensAnswersIt) {
    for (const int key : {KEY_ENTER, KEY_ESC}) {
        zqhost::test::Session s{{.unattended = zqhost::Unattended::Fail}};
        s.key(key);
        EXPECT_EQ(hitkey(), key);
        Define_Prop_Sheet(100, 100, 400, 300, 1, 1, "BEARBEITUNG BEENDEN", 10, 1);
        Add_Single_Button_to_PS(120, 250, 1, 7, nullptr, SYMBOLIC_OK_RASTER, 0);
        Add_Single_Button_to_PS(300, 250, 1, 8, nullptr, SYMBOLIC_BREAK_RASTER, 0);
        Activate_Prop_Sheet();
        EXPECT_EQ(Edit_Prop_Sheet(), key == KEY_ENTER ? 7 : 8);
        EXPECT_EQ(getkey(), -1);
        Undefine_Prop_Sheet();
    }
}

TEST(Sheets, ReleaseYieldsTheButtonPressAloneDoesNot) {
    zqhost::test::Session s;
    Define_Prop_Sheet(100, 100, 400, 300, 1, 1, "Nachfrage", 10, 1);
    const int b = Add_Single_Button_to_PS(120, 250, 1, 5, "Weiter", nullptr, 0);
    Set_Windows_Break_Button(9);
    Activate_Prop_Sheet();
    const zqhost::detail::Element *e = zqhost::detail::Find_Element(b);
    ASSERT_NE(e, nullptr);
    const int cx = (e->x1 + e->x2) / 2, cy = (e->y1 + e->y2) / 2;
    s.press(cx, cy).move(cx + 200, cy).release();  // pressed, then let go outside
    s.press(cx, cy).release();
    EXPECT_EQ(Edit_Prop_Sheet(), 5);
    EXPECT_EQ(M_LEFT, 0);
    bool traced = false;
    for (const std::string &t : s.transcript())
        traced = traced || (t.find("release ") != std::string::npos && t.find("-> Edit_Prop_Sheet [Nachfrage]") != std::string::npos);
    EXPECT_TRUE(traced);
}

TEST(Sheets, TitleDragMovesTheSheetAndItsPixelsAndUpdatesTheDisplacement) {
    zqhost::test::Session s{{.screen = {800, 600}}};
    Define_Prop_Sheet(100, 100, 300, 250, 1, 1, "Verschieben", 10, 1);
    Add_Single_Button_to_PS(110, 210, 1, 1, nullptr, SYMBOLIC_OK_RASTER, 0);
    int dx = 0, dy = 0;
    Prop_Sheet_Displacement(&dx, &dy);
    Activate_Prop_Sheet();
    pxFgc(Nearest_RGB_Color(255, 0, 0));
    pxRect(150, 150, 159, 159);  // the program's own drawing on the sheet
    const uint32_t below = s.pixel(120, 120);
    s.drag_title(50, 30).click_element(Elem::Ok);
    EXPECT_EQ(Edit_Prop_Sheet(), 1);
    EXPECT_EQ(dx, 50);
    EXPECT_EQ(dy, 30);
    EXPECT_EQ(s.pixel(205, 185), kRed);                     // moved with the sheet
    EXPECT_EQ(s.pixel(120, 115), rgb(212, 208, 200));       // the desktop came back
    Undefine_Prop_Sheet();
    EXPECT_EQ(s.pixel(170, 150), rgb(212, 208, 200));
    EXPECT_EQ(below, rgb(236, 233, 216));
}

TEST(WaitPoints, PolledButtonLoopSeesAScriptedClick) {
    // A bar of buttons polled like the screen kit's button bar: it finds the button under the
    // pointer on one event and counts a press only on a later one.
    zqhost::test::Session s;
    s.click(960, 27);
    int found = -1, hits = 0;
    for (int pass = 0; pass < 50 && found < 0; ++pass) {
        Get_Mouse_Event();
        const int button = M_YPOS >= 10 && M_YPOS <= 45 && M_XPOS >= 900 ? (M_XPOS - 900) / 45 : -1;
        if (button >= 0 && M_LEFT) {
            if (++hits == 1) continue;
        }
        if (button >= 0 && hits > 0 && !M_LEFT) found = button;
    }
    EXPECT_EQ(found, 1);
    EXPECT_TRUE(s.queue_empty());
    bool traced = false;
    for (const std::string &t : s.transcript()) traced = traced || t.find("press 960,27 -> Get_Mouse_Event") != std::string::npos;
    EXPECT_TRUE(traced);
}

TEST(WaitPoints, EventMessagesFollowTheirMask) {
    zqhost::test::Session s;
    int rec[KVE_MSG_WORDS];
    InitKVEMessage(rec);
    s.move(10, 10).press(20, 20).release().wheel(2).key(KEY_F1);
    EXPECT_EQ(GetKVEMessage(KVE_EV_LEFT | KVE_EV_KEY, rec), KVE_EV_LEFT);  // the motion is consumed
    EXPECT_EQ(rec[KVE_MSG_X], 20);
    EXPECT_EQ(GetKVEMessage(1, rec), KVE_EV_RELEASE);                     // mask 1 takes a queued release
    EXPECT_EQ(GetKVEMessage(1, rec), 0);                                   // and never waits
    EXPECT_EQ(GetKVEMessage(KVE_EV_WHEEL, rec), KVE_EV_WHEEL);
    EXPECT_EQ(rec[KVE_MSG_WHEEL], 2);
    EXPECT_EQ(M_SCROLL, 2);
    EXPECT_EQ(GetKVEMessage(KVE_EV_KEY, rec), KVE_EV_KEY);
    EXPECT_EQ(rec[KVE_MSG_KEY], KEY_F1);
    // A timed wait times out when the script rests.
    s.wait(300);
    rec[KVE_MSG_TIMEOUT] = 40;
    const long t0 = Plat_Clock();
    EXPECT_EQ(GetKVEMessage(KVE_EV_TIMEOUT | KVE_EV_LEFT, rec), KVE_EV_TIMEOUT);
    EXPECT_GE(Plat_Clock() - t0, 300);
}

TEST(WaitPoints, PointerRestrictionClampsScriptedMotion) {
    zqhost::test::Session s;
    Pop_Mouse_Move_Restriction(100, 100, 200, 200);
    s.move(500, 50);
    Get_Mouse_Event();
    EXPECT_EQ(M_XPOS, 200);
    EXPECT_EQ(M_YPOS, 100);
    Push_Mouse_Move_Restriction();
    s.move(500, 50);
    Get_Mouse_Event();
    EXPECT_EQ(M_XPOS, 500);
}

// ---- In-place edits ---------------------------------------------------------------------------

TEST(InPlaceEdits, KeySequencesEndAsTheChainExpects) {
    struct Case {
        const char *what;
        std::vector<int> keys;
        int result, last_key;
        double value;
    } cases[] = {
        // The field is entered with its text selected: the first character replaces it.
        {"decimal comma, Enter", {'2', ',', '5', KEY_ENTER}, 1, KEY_ENTER, 2.5},
        {"Tab commits too", {KEY_END, '0', KEY_TAB}, 1, KEY_TAB, 1.250},
        {"Esc restores", {'9', KEY_ESC}, 0, KEY_ESC, 1.25},
        {"Up commits and moves up", {KEY_END, KEY_BACKSPACE, KEY_BACKSPACE, KEY_UP}, 0, KEY_UP, 1.0},
        {"Down", {KEY_HOME, KEY_DEL, '7', KEY_DOWN}, 0, KEY_DOWN, 7.25},
        // Refused with a note (Enter closes it) and back in the field, whose value stays.
        {"not a number keeps the value", {'x', KEY_ENTER, KEY_ENTER, KEY_ESC}, 0, KEY_ESC, 1.25},
    };
    for (const Case &c : cases) {
        zqhost::test::Session s;
        for (int k : c.keys) s.key(k);
        double v = 1.25;
        EXPECT_EQ(Short_Edit_Float(200, 200, "%6.2f", &v), c.result) << c.what;
        EXPECT_EQ(LAST_SHEET_EDIT_KEY, c.last_key) << c.what;
        EXPECT_DOUBLE_EQ(v, c.value) << c.what;
    }
}

TEST(InPlaceEdits, LiteralTextOfTheFormatAroundTheNumberIsNotPartOfIt) {
    struct Case {
        const char *what, *format;
        std::vector<int> keys;
        double value;
    } cases[] = {
        {"divisor edited after its 1/", "1/%-3.0f", {KEY_END, KEY_BACKSPACE, KEY_BACKSPACE, KEY_BACKSPACE, '4', '0', '0', KEY_ENTER}, 400.0},
        {"divisor typed bare", "1/%-3.0f", {KEY_CTRL_A, '4', '0', '0', KEY_ENTER}, 400.0},
        {"unit after the number", "%5.1f cm", {KEY_HOME, KEY_DEL, KEY_DEL, KEY_DEL, '9', KEY_ENTER}, 9.0},
        {"a slash elsewhere is no number", "1/%-3.0f", {KEY_CTRL_A, '2', '/', '3', KEY_ENTER}, 350.0},
    };
    for (const Case &c : cases) {
        zqhost::test::Session s;
        for (int k : c.keys) s.key(k);
        double v = 350.0;
        Short_Edit_Float(200, 200, c.format, &v);
        EXPECT_DOUBLE_EQ(v, c.value) << c.what;
    }
}

TEST(InPlaceEdits, PressOutsideCommitsAndReachesTheNextWaitPoint) {
    zqhost::test::Session s;
    Define_Prop_Sheet(100, 100, 500, 400, 1, 1, "Werte", 10, 1);
    Add_Single_Button_to_PS(400, 350, 1, 3, nullptr, SYMBOLIC_OK_RASTER, 0);
    Activate_Prop_Sheet();
    char text[32] = "alt";
    s.key(KEY_END).type("neu").click_element(Elem::Ok);
    EXPECT_EQ(Short_Edit_Text(150, 150, text, 20, 0), 0);
    EXPECT_STREQ(text, "altneu");
    EXPECT_EQ(Edit_Prop_Sheet(), 3);  // the press that ended the edit, and its release
    // Typed umlauts arrive as code page 850 bytes; the capacity holds.
    char name[8] = "";
    Set_Short_Edit_Text_Scrollmode(4);
    s.type("Maße!").key(KEY_ENTER);
    EXPECT_EQ(Short_Edit_Text(150, 150, name, 3, 0), 1);
    EXPECT_STREQ(name, "Ma\xE1" "e");
}

// ---- Scripts ------------------------------------------------------------------------------

TEST(Scripts, ErrorsNameTheLineAndSelectorsResolveLate) {
    {
        zqhost::test::Session s;
        EXPECT_NONFATAL_FAILURE(s.script("move 1 2\nklick 3 4\nclick W-10 H"), "script line 2: unknown command klick");
        EXPECT_NONFATAL_FAILURE(s.script("idle\nscreen 800x600\n"), "script line 2: screen belongs");
        EXPECT_NONFATAL_FAILURE(s.script("expect-exit 1\nidle\n"), "must be the last line");
        EXPECT_NONFATAL_FAILURE(s.script("click-text \"OK"), "unterminated");
        // A check's argument: a text quoted, one word, or none where the check takes none.
        for (const char *line : {"expect-text Hallo", "expect-view", "expect-box \"a\" \"b\"", "expect-texts-apart \"x\"",
                                 "expect-help", "expect-printed 2"}) {
            SCOPED_TRACE(line);
            EXPECT_NONFATAL_FAILURE(s.script(line), "script line 1: cannot read");
        }
    }
    zqhost::test::Session s;
    // "ok" means the OK of the dialog open when the item is reached, not when it was written.
    s.script("click-element ok   # the second dialog's\nexpect-sheet \"Zweiter\"\nclick-element ok\n");
    Define_Prop_Sheet(100, 100, 300, 300, 1, 1, "Erster", 10, 1);
    Add_Single_Button_to_PS(250, 250, 1, 11, nullptr, SYMBOLIC_OK_RASTER, 0);
    Activate_Prop_Sheet();
    Define_Prop_Sheet(400, 100, 700, 300, 1, 1, "Zweiter", 10, 1);
    Add_Single_Button_to_PS(650, 250, 1, 22, nullptr, SYMBOLIC_OK_RASTER, 0);
    Activate_Prop_Sheet();
    EXPECT_EQ(Edit_Prop_Sheet(), 22);
    Undefine_Prop_Sheet();
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(Edit_Prop_Sheet(), 11), "expected sheet \"Zweiter\"");
    EXPECT_TRUE(s.queue_empty());
}

// Numbers no screen has are refused as unreadable lines, never summed or multiplied into an
// overflow: coordinates and their terms, offsets, wheel steps, counts, the screen size, numbers
// beyond a long, and function keys with many digits.
TEST(Scripts, HugeNumbersAreRefusedLines) {
    const char *const lines[] = {
        "move 99999999999999999999999 1",
        "click 1000001 1",
        "click W+999999 1",
        "move 2147483647+2147483647 1",
        "drag 0 0 -9999999 0",
        "wheel 2147483648",
        "wheel 9999999",
        "hover 10 10 99999999",
        "idle 2147483647",
        "wait 99999999999",
        "set-time -1",
        "click-text \"Ende\" 2147483647 0",
        "drag-title 2147483647 2147483647",
        "click-element code=99999999999",
        "pick-char 4294967297",
        "key F99999999999",
    };
    for (const char *line : lines) {
        SCOPED_TRACE(line);
        zqhost::test::Session s;
        EXPECT_NONFATAL_FAILURE(s.script(line), "script line 1:");
        EXPECT_TRUE(s.queue_empty());
    }
    for (const char *screen : {"screen 99999999999x1024", "screen 1280x4294968320", "screen 8193x1024"}) {
        SCOPED_TRACE(screen);
        zqhost::test::Session s;
        EXPECT_NONFATAL_FAILURE(s.script(std::string(screen) + "\n"), "screen WxH expected");
    }
    // At the bounds the lines are read.
    zqhost::test::Session s;
    s.script("click 1000000 -1000000\nwheel -1000000\n");
    EXPECT_FALSE(s.queue_empty());
}

TEST(Scripts, ClickTextFindsTheWordsOnScreen) {
    zqhost::test::Session s;
    Define_Prop_Sheet(100, 100, 600, 400, 1, 1, "BEARBEITUNG BEENDEN", 10, 1);
    const int a = Add_Escape_Area_to_PS(110, 140, 590, 160, 1, 31);
    const int b = Add_Escape_Area_to_PS(110, 170, 590, 190, 1, 32);
    Set_Windows_Break_Button(9);
    Activate_Prop_Sheet();
    pxFgc(Nearest_RGB_Color(0, 0, 0));
    Draw_Funny_Text_to_PS(130, 155, "nur beenden", 4096, 2);
    Draw_Funny_Text_to_PS(130, 185, "speichern und beenden", 4096, 2);
    (void)a;
    (void)b;
    s.script("click-text \"speichern und beenden\" 5 -4\nclick-text \"beenden\" #2\n");
    EXPECT_EQ(Edit_Prop_Sheet(), 32);
    EXPECT_EQ(Edit_Prop_Sheet(), 32);  // the second text holding "beenden"
    s.click_text("gibt es nicht");
    s.answer(false);
    EXPECT_NONFATAL_FAILURE(Edit_Prop_Sheet(), "no text \"gibt es nicht\" on screen");
}

// A number too long for its field runs over the next text: the script says which lies over which.
// Texts side by side, and a text drawn twice one pixel apart for its shadow, are apart.
TEST(Scripts, TextsApartFindsATextDrawnOverAnother) {
    zqhost::test::Session s;
    Define_Prop_Sheet(100, 100, 600, 400, 1, 1, "Werte", 10, 1);
    Set_Windows_OK_Button(2);
    Activate_Prop_Sheet();
    pxFgc(Nearest_RGB_Color(0, 0, 0));
    Draw_Funny_Text_to_PS(130, 155, "5", 4096, 2);
    Draw_Funny_Text_to_PS(150, 155, "Bügel"_cp, 4096, 2);
    Draw_Funny_Text_to_PS(130, 185, "Schatten", 4096, 2);
    Draw_Funny_Text_to_PS(131, 186, "Schatten", 4096, 2);
    s.script("expect-texts-apart\n").answer(true);
    EXPECT_EQ(Edit_Prop_Sheet(), 2);
    Draw_Funny_Text_to_PS(130, 215, "1000000000000", 4096, 2);
    Draw_Funny_Text_to_PS(160, 215, "Bügel"_cp, 4096, 2);
    s.script("expect-texts-apart\n").answer(true);
    EXPECT_NONFATAL_FAILURE(Edit_Prop_Sheet(), "lies over");
}

// ---- Bitmaps ----------------------------------------------------------------------------------

// A 4 x 2 BMP of 24 bits: top row red, green, blue, white; bottom row all black.
std::string Bmp24() {
    std::string d = "BM";
    auto u32 = [&d](uint32_t v) { for (int i = 0; i < 4; ++i) d += static_cast<char>((v >> (8 * i)) & 255); };
    auto u16 = [&d](uint16_t v) { d += static_cast<char>(v & 255); d += static_cast<char>(v >> 8); };
    u32(54 + 24); u32(0); u32(54);
    u32(40); u32(4); u32(2); u16(1); u16(24); u32(0); u32(24); u32(0); u32(0); u32(0); u32(0);
    for (int i = 0; i < 12; ++i) d += '\0';  // bottom row first: black
    const unsigned char top[12] = {0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255};
    d.append(reinterpret_cast<const char *>(top), 12);
    return d;
}

TEST(Bitmaps, PartsCopyOneToOneWholePicturesStretchOneColourIsSkipped) {
    const fs::path dir = fs::temp_directory_path() / ("zqhost-bmp-" + std::to_string(::getpid()));
    fs::create_directories(dir / "NAD");
    std::ofstream(dir / "NAD" / "buttons.bmp", std::ios::binary) << Bmp24();
    zqhost::test::Session s{{.screen = {320, 200}}};
    s.set_env("ZQHOST_PRIVDATA", dir.c_str());
    Clear(Nearest_RGB_Color(255, 255, 0));
    // Other case and "\\" as the program writes it; green transparent; the target 2 x 1.
    pxDrawPartialTransparentDIB("NAD\\Buttons.bmp", 0, 0, 3, 0, 10, 10, 11, 10, 201, -1, 0, 255, 0);
    EXPECT_EQ(s.pixel(10, 10), rgb(255, 0, 0));
    EXPECT_EQ(s.pixel(11, 10), rgb(255, 255, 0));  // green skipped
    EXPECT_EQ(s.pixel(12, 10), rgb(255, 255, 0));  // clipped to the target
    pxDrawTransparentDIB("NAD\\Buttons.bmp", 20, 20, 27, 23, 201, -1, -1, -1, -1);  // stretched 2:2
    EXPECT_EQ(s.pixel(20, 20), rgb(255, 0, 0));
    EXPECT_EQ(s.pixel(27, 21), rgb(255, 255, 255));
    EXPECT_EQ(s.pixel(27, 22), rgb(0, 0, 0));
    testing::internal::CaptureStdout();
    pxDrawTransparentDIB("NAD\\fehlt.bmp", 100, 100, 180, 140, 201, -1, -1, -1, -1);
    pxDrawTransparentDIB("NAD\\fehlt.bmp", 100, 100, 180, 140, 201, -1, -1, -1, -1);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("fehlt.bmp"), out.rfind("fehlt.bmp"));  // noted once
    EXPECT_EQ(s.pixel(100, 100), rgb(230, 0, 200));          // the placeholder's frame
    EXPECT_TRUE(s.shows_text("fehlt.bmp"));
    fs::remove_all(dir);
}

}  // namespace
