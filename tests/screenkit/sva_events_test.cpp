// Clicks and keys in a scrollable view area, driven through a sheet loop as the program runs it:
// an escape area over the view hands every event to Edit_SVA. Hit tests are placed with the
// measured widths of the texts.
#include <gtest/gtest.h>

#include "support/test_support.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "screenkit/sva.h"
#include "zqhost/host.h"
#include "zqhost/test_api.h"

namespace {

// The view on the screen: sheet pixels are screen pixels (no displacement).
constexpr int kX1 = 100, kY1 = 100, kX2 = 600, kY2 = 400;  // asked; the sliders take 17
constexpr int kCodeArea = 100, kCodeOk = 1;
constexpr int kViewX2 = kX2 - 17, kViewY2 = kY2 - 17;

class Page : public ::testing::Test {
protected:
    zqhost::test::Session s{{.screen = {1024, 768}, .unattended = zqhost::Unattended::Fail}};
    int area = -1;
    std::vector<int> results;  // what each Edit_SVA answered
    int on = 1, off = 0;

    void SetUp() override {
        Set_NoFrameFlag_to_Next_PropSheet();
        Define_Prop_Sheet(0, 0, 1023, 767, 0, 0, "", 120, 1);
        Add_Single_Button_to_PS(900, 700, 1, kCodeOk, nullptr, SYMBOLIC_OK_RASTER, 0);
        area = Define_Scrollable_View_Area(kX1, kY1, kX2, kY2, 1, 1);
        const int escape = Add_Escape_Area_to_PS(kX1, kY1, kViewX2, kViewY2, 1, kCodeArea);
        Set_Escape_Area_to_MouseMoveEvent(escape, 1);
    }
    void TearDown() override { Undefine_All_SVAs(); }

    // Shows the page, then runs the sheet loop until the OK button ends it (queued last).
    void Run() {
        Activate_Prop_Sheet();
        Show_SVA(area);
        s.click_element(zqhost::Elem::Ok);
        for (;;) {
            const int code = Edit_Prop_Sheet();
            if (code != kCodeArea) break;
            results.push_back(Edit_SVA(area));
        }
    }
    // The screen position of a content point at scroll origin 0.
    static int SX(int x) { return kX1 + x; }
    static int SY(int y) { return kY1 + y; }
    // Edit_SVA answered 1 exactly `n` times.
    int Ones() const {
        int n = 0;
        for (int r : results) n += r;
        return n;
    }
};

TEST_F(Page, CheckAndRadioButtonsReactOnTheirGlyphAndLabel) {
    struct Case {
        const char *what;
        bool label;
        bool active;
        int dx;  // click from the item's x (the glyph is x - 20 .. x - 8)
        bool toggles;
    };
    const int w = Text_Width_in_Font("Haken", 4096);
    const Case cases[] = {
        {"label", true, true, w / 2, true},
        {"label's right end", true, true, w, true},
        {"glyph", true, true, -14, true},
        {"10 pixels left of the glyph", true, true, -30, false},
        {"right of the label", true, true, w + 2, false},
        {"inactive", true, false, w / 2, false},
        {"no label: the glyph", false, true, -12, true},
        {"no label: where a label would be", false, true, 3, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        int check = 0;
        Clear_SVA(area);
        Add_Check_Button_to_SVA(area, 60, 40, c.label ? "Haken" : nullptr, 4096, 0, &check, c.active ? &on : &off);
        results.clear();
        s.click(SX(60) + c.dx, SY(40) - 4);
        Run();
        EXPECT_EQ(check, c.toggles ? 1 : 0);
        EXPECT_EQ(Ones(), c.toggles ? 1 : 0);
    }
}

int changed_to = -1;

TEST_F(Page, ARadioButtonStoresItsValueAndCallsBack) {
    int variable = 1;
    Add_Radio_Button_to_SVA(area, 60, 40, "eins", 4096, 0, 1, &variable, &on);
    Add_Radio_Button_to_SVA(area, 60, 70, "zwei", 4096, 0, 2, &variable, &on);
    Set_Item_Callback_of_SVA(area, [](intptr_t v) { changed_to = static_cast<int>(v); });
    s.click(SX(62), SY(66));
    Run();
    EXPECT_EQ(variable, 2);
    EXPECT_EQ(changed_to, 2);
}

TEST_F(Page, TextButtonsAreReleasedByTheNextClick) {
    struct Case {
        const char *what;
        int start;       // target before
        bool on_button;  // click on the button (else on empty space)
        int target, ones;
    };
    const Case cases[] = {
        {"a click stores the value", 0, true, 7, 1},
        {"a pressed button is released and pressed again", 7, true, 7, 1},
        {"a click elsewhere releases a pressed button", 7, false, 0, 1},
        {"a click on nothing", 0, false, 0, 0},
    };
    const int w = Text_Width_in_Font("Knopf", 4096);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        int target = c.start;
        Clear_SVA(area);
        Add_Text_Button_to_SVA(area, 60, 40, "Knopf", 4096, 0, 0, 5, 7, &target);
        results.clear();
        s.click(c.on_button ? SX(60) + w + 2 : SX(300), SY(40) - 3);
        Run();
        EXPECT_EQ(target, c.target);
        EXPECT_EQ(Ones(), c.ones);
    }
}

TEST_F(Page, HotAreasAndSpriteButtonsStoreTheirValue) {
    int hot = 0, sprite = 0;
    Add_Hot_Area_to_SVA(area, 20, 20, 80, 60, 4, &hot);
    Add_Sprite_Button_to_SVA(area, 200, 20, 42, 37, "Buttons.bmp", 51, 0, 0, nullptr, 9, &sprite, &on);
    s.click(SX(80), SY(60));
    // Pressed on the sprite button, released outside it: it fires all the same.
    s.move(SX(210), SY(30)).press(SX(210), SY(30)).move(SX(400), SY(200)).release();
    Run();
    EXPECT_EQ(hot, 4);
    EXPECT_EQ(sprite, 9);
    EXPECT_EQ(Ones(), 2);
}

// The sheet's short keys, switched by the user settings the first area of the run reads.
// key_left: the key still waiting afterwards (-2: not looked at).
void Short_Key_Case(zqhost::test::Session &s, const char *settings, bool with_target, int key, int expect_target,
                    int expect_result, int key_left) {
    const std::string file = (zq_test::Own_Temp_Dir("sva-settings") / "settings.txt").string();
    FILE *f = std::fopen(file.c_str(), "w");
    std::fputs(settings, f);
    std::fclose(f);
    s.set_env("ZQHOST_USERSETTINGS", file.c_str());
    Set_NoFrameFlag_to_Next_PropSheet();
    Define_Prop_Sheet(0, 0, 1023, 767, 0, 0, "", 120, 1);
    Add_Single_Button_to_PS(900, 700, 1, kCodeOk, nullptr, SYMBOLIC_OK_RASTER, 0);
    const int area = Define_Scrollable_View_Area(kX1, kY1, kX2, kY2, 1, 1);
    const int escape = Add_Escape_Area_to_PS(kX1, kY1, kViewX2, kViewY2, 1, kCodeArea);
    Set_Escape_Area_to_MouseMoveEvent(escape, 1);
    int target = 0;
    Set_SVA_Break_Key(area, 11, with_target ? &target : nullptr);
    Set_SVA_Ok_Key(area, 12, &target);
    Set_SVA_Help_Key(area, 13, &target);
    Add_Text_to_SVA(area, 10, 20, "Seite", 4096, 0, 0);
    Activate_Prop_Sheet();
    Show_SVA(area);
    s.move(300, 200).key(key).move(310, 210);
    int result = 0;
    while (Edit_Prop_Sheet() == kCodeArea) {
        result |= Edit_SVA(area);
        if (s.queue_empty()) {
            if (key_left != -2) {
                EXPECT_EQ(hitkey(), key_left);
            }
            s.click_element(zqhost::Elem::Ok);
        }
    }
    EXPECT_EQ(target, expect_target);
    EXPECT_EQ(result, expect_result);
    Undefine_All_SVAs();
}

TEST(ShortKeys, EscWithTheBreakSwitchStoresItsValue) {
    zqhost::test::Session s{{.screen = {1024, 768}}};
    Short_Key_Case(s, "UseSheetBreakShortKey=1\n", true, KEY_ESC, 11, 1, -1);
}

TEST(ShortKeys, EnterWithTheOkSwitchAndF1WithTheHelpSwitch) {
    zqhost::test::Session s{{.screen = {1024, 768}}};
    Short_Key_Case(s, "UseSheetOkShortKey=1\nUseSheetHelpShortKey=1\n", true, KEY_ENTER, 12, 1, -1);
}

// Esc with only the Ok switch on: no element takes it, and it is dropped when it arrives.
TEST(ShortKeys, EscWithoutTheBreakSwitchIsDropped) {
    zqhost::test::Session s{{.screen = {1024, 768}}};
    Short_Key_Case(s, "UseSheetOkShortKey=1\n", true, KEY_ESC, 0, 0, -1);
}

// With every switch off no element takes Esc: it is dropped when it arrives, never left in the
// buffer, where it would answer a dialog opened much later.
TEST(ShortKeys, AllSwitchesOffDropAKeyNothingTakes) {
    zqhost::test::Session s{{.screen = {1024, 768}}};
    Short_Key_Case(s, "UseSheetBreakShortKey=0\nUseSheetJumpShortKey=x\n", true, KEY_ESC, 0, 0, -1);
}

TEST(ShortKeys, AShortKeyWithoutTargetStoresNothing) {
    zqhost::test::Session s{{.screen = {1024, 768}}};
    Short_Key_Case(s, "UseSheetBreakShortKey=1\n", false, KEY_ESC, 0, 0, -2);
}

// The scroll origin of the area `scroll_area` when the field's edit ended (a change callback).
int scroll_area = -1, edited_oy = -1;
void Note_Scroll(intptr_t) {
    int ox = 0;
    Inquire_SVA_Scroll(scroll_area, &ox, &edited_oy);
}

// Enter moves the edit on through every later active field; a field below the view is scrolled
// into it before it is edited. A list the chain reaches stays shut until its key (Down) opens it.
// Past the last field the chain comes round to the first, scrolled back into view.
TEST_F(Page, TheEditChainWalksThroughTheActiveFieldsAndScrollsThemIntoView) {
    double a = 1, b = 2, skipped = 3, far = 4;
    static const SvaChoiceEntry grades[] = {{0, "C20/25"}, {0, "C25/30"}, {0, "C30/37"}};
    int grade = 0;
    char name[] = "alt       ";
    Add_Float_to_SVA(area, 60, 40, &a, "%8.3f", 0x1000, 0, &on);
    Add_Text_Field_to_SVA(area, 60, 70, name, 0x1000, 0, &on);
    Add_Float_to_SVA(area, 60, 100, &skipped, "%8.3f", 0x1000, 0, &off);
    Add_Float_to_SVA(area, 60, 130, &b, "%8.3f", 0x1000, 0, &on);
    Add_Choice_to_SVA(area, 60, 160, grades, 4096, 10, 3, &grade, &on);
    Add_Float_to_SVA(area, 60, 600, &far, "%8.3f", 0x1000, 0, &on);
    scroll_area = area;
    Set_Item_Callback_of_SVA(area, Note_Scroll);
    s.click(SX(70), SY(40) - 4).idle();
    s.key({KEY_CTRL_A}).type("2,5").key(KEY_ENTER);             // a
    s.key({KEY_CTRL_A}).type("neu").key(KEY_ENTER);             // the text field
    s.key("End").type("0").key(KEY_ENTER);                       // b: 2.000 -> 2.0000
    s.key(KEY_DOWN).key(KEY_DOWN).key(KEY_ENTER);                 // the choice list: opened, the next grade
    s.key("End").key(KEY_BACKSPACE).type("7").key(KEY_ENTER);    // far: 4.000 -> 4.007
    Run();
    EXPECT_DOUBLE_EQ(a, 2.5);
    EXPECT_EQ(std::string(name).substr(0, 3), "neu");
    EXPECT_EQ(skipped, 3.0);
    EXPECT_EQ(grade, 1);
    EXPECT_NEAR(far, 4.007, 1e-12);
    EXPECT_EQ(Ones(), 1);
    // The field's baseline 600 lay 5 pixels above the view's bottom edge while it was edited.
    EXPECT_EQ(edited_oy, kY1 + 600 + 5 - kViewY2);
    // Enter on it came round to a (the click on OK ended that edit): a's baseline 13 below the top.
    int ox, oy;
    Inquire_SVA_Scroll(area, &ox, &oy);
    EXPECT_EQ(oy, 40 - 13);
}

// Shift+Tab walks back through the stops Tab walks through, in reverse: fields, a check button, a
// list left shut, and the rows of a long table that the area holds only where they are in view
// (entered from below at its last row, built row by row upwards), each scrolled into view. The
// person clicks the first stop and tabs to the last, then clicks the last and goes back to the
// first; the edits the transcript notes come in reverse order.
TEST_F(Page, ShiftTabVisitsTheStopsOfTabInReverse) {
    static constexpr int kRows = 30, kRowH = 22, kBandY = 200, kFarY = kBandY + kRows * kRowH + 600;
    static double row_values[kRows];
    double a = 1, skipped = 3, far = 9;
    char name[] = "alt       ";
    int check = 0, grade = 0;
    static const SvaChoiceEntry grades[] = {{0, "C20/25"}, {0, "C25/30"}};
    static int row_on = 1;
    const auto build_page = [&] {
        Clear_SVA(area);
        for (int r = 0; r < kRows; ++r) row_values[r] = 100 + r;
        Add_Float_to_SVA(area, 60, 40, &a, "%8.3f", 0x1000, 0, &on);
        Add_Text_Field_to_SVA(area, 60, 70, name, 0x1000, 0, &on);
        Add_Float_to_SVA(area, 60, 100, &skipped, "%8.3f", 0x1000, 0, &off);
        Add_Check_Button_to_SVA(area, 80, 130, "Schalter", 0x1000, 0, &check, &on);
        Add_Choice_to_SVA(area, 60, 160, grades, 4096, 60, 2, &grade, &on);
        Add_Row_Band_to_SVA(area, kBandY, kRowH, kRows, [](int ar, void *, int row) {
            Add_Float_to_SVA(ar, 60, kBandY + row * kRowH + 15, &row_values[row], "%8.3f", 0x1000, 0, &row_on);
        }, nullptr, 1);
        Add_Float_to_SVA(area, 60, kFarY, &far, "%8.3f", 0x1000, 0, &on);
    };
    constexpr int kStops = 4 + kRows + 1;  // a, the text field, the check button, the list, the rows, far
    // The texts of the in-place edits the transcript notes from line `from` on.
    const auto edits = [&](size_t from) {
        std::vector<std::string> texts;
        const auto &t = s.transcript();
        for (size_t i = from; i < t.size(); ++i) {
            const size_t at = t[i].find(" edit -> \"");
            if (t[i].rfind("in-place ", 0) != 0 || at == std::string::npos) continue;
            const size_t open = at + 10, close = t[i].find('"', open);
            texts.push_back(t[i].substr(open, close - open));
        }
        return texts;
    };
    const auto run = [&](int scroll_y) {
        Activate_Prop_Sheet();
        Show_SVA(area);
        int dx = 0, dy = scroll_y;
        Scroll_SVA_By(area, &dx, &dy);
        Show_SVA(area);
        for (;;) {
            const int code = Edit_Prop_Sheet();
            if (code != kCodeArea) break;
            results.push_back(Edit_SVA(area));
        }
    };

    build_page();
    size_t mark = s.transcript().size();
    s.click(SX(70), SY(40) - 4);
    for (int i = 1; i < kStops; ++i) s.key(KEY_TAB);
    s.key(KEY_ESC);
    s.click_element(zqhost::Elem::Ok);
    run(0);
    const std::vector<std::string> forward = edits(mark);
    ASSERT_EQ(forward.size(), static_cast<size_t>(2 + kRows + 1));  // the check and the list note no edit
    EXPECT_EQ(forward.front(), "1.000");
    EXPECT_EQ(forward[1], "alt");
    EXPECT_EQ(forward[2], "100.000");
    EXPECT_EQ(forward.back(), "9.000");

    // Back from the last field, with the page scrolled to it: the table's rows are out of view.
    build_page();
    int cw = 0, ch = 0, vw = 0, vh = 0;
    SVA_Content_Size(area, &cw, &ch);
    SVA_View_Size(area, &vw, &vh);
    const int oy = ch - vh;
    ASSERT_GT(oy, kBandY + kRows * kRowH + kRowH);
    mark = s.transcript().size();
    s.click(SX(70), SY(kFarY - oy) - 4);
    for (int i = 1; i < kStops; ++i) s.key(KEY_SHIFT_TAB);
    s.key(KEY_ESC);
    s.click_element(zqhost::Elem::Ok);
    run(oy);
    std::vector<std::string> back = edits(mark);
    std::reverse(back.begin(), back.end());
    EXPECT_EQ(back, forward);
    int ox = 0, y = 0;
    Inquire_SVA_Scroll(area, &ox, &y);
    EXPECT_EQ(y, 40 - 13);  // a, the first stop, brought into view: its baseline 13 pixels below the top
    EXPECT_EQ(check, 0);
    EXPECT_EQ(grade, 0);
    EXPECT_TRUE(s.queue_empty());
}

TEST_F(Page, AFieldCutByTheViewsTopEdgeDoesNotReact) {
    struct Case {
        int y;        // baseline of the field in the content
        bool reacts;  // its top (y - 12) must lie inside the view
    };
    for (const Case c : {Case{11, false}, Case{12, true}}) {
        SCOPED_TRACE(c.y);
        double value = 1;
        Clear_SVA(area);
        Add_Float_to_SVA(area, 60, c.y, &value, "%6.2f", 0x1000, 0, &on);
        results.clear();
        s.click(SX(70), SY(c.y) - 2);
        if (c.reacts) s.type("9").key(KEY_ENTER);
        Run();
        EXPECT_EQ(value, c.reacts ? 9.0 : 1.0);
        EXPECT_EQ(Ones(), c.reacts ? 1 : 0);
    }
}

TEST_F(Page, ATextFieldLongerThanTheEditScratchKeepsItsTail) {
    std::string text(600, 'a');
    for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i % 26);
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back(0);
    Add_Text_Field_to_SVA(area, 60, 40, buffer.data(), 0x1000, 0, &on);
    Set_Text_Field_Width_of_SVA(area, 30);
    s.click(SX(70), SY(40) - 4).key("Home").key("Del").key(KEY_ENTER);
    Run();
    EXPECT_EQ(std::string(buffer.data()), text.substr(1));
}

// ---- Popups -------------------------------------------------------------------------------------

class Popups : public Page {
protected:
    std::vector<SvaChoiceEntry> entries;
    std::vector<std::string> names;
    int index = 0;
    void List(int n, int at) {
        names.clear();
        for (int i = 0; i < n; ++i) names.push_back("Eintrag " + std::to_string(i));
        entries.clear();
        for (const std::string &t : names) entries.push_back({0, t.c_str()});
        index = at;
        Add_Choice_to_SVA(area, 60, 40, entries.data(), 4096, 12, n, &index, &on);
    }
    void Open() { s.click(SX(70), SY(40) - 4); }
};

TEST_F(Popups, KeysChooseAndCloseTheList) {
    struct Case {
        const char *what;
        int n, at;
        std::vector<int> keys;
        int index;
    };
    const std::vector<Case> cases = {
        {"Down and Enter", 3, 0, {KEY_DOWN, KEY_ENTER}, 1},
        {"Esc leaves the index", 3, 1, {KEY_DOWN, KEY_ESC}, 1},
        {"Up on the first entry keeps it", 3, 0, {KEY_UP, KEY_ENTER}, 0},
        {"Down on the last entry keeps it", 3, 2, {KEY_DOWN, KEY_DOWN, KEY_ENTER}, 2},
        {"an index outside the list stays until the user chooses", 3, 7, {KEY_ESC}, 7},
        {"an index outside the list: Enter chooses the first entry", 3, 7, {KEY_ENTER}, 0},
        {"long list: down past the visible rows", 200, 190, {KEY_DOWN, KEY_DOWN, KEY_ENTER}, 192},
        {"Tab takes the entry", 3, 0, {KEY_DOWN, KEY_TAB}, 1},
        {"Shift+Tab takes the entry", 3, 0, {KEY_DOWN, KEY_SHIFT_TAB}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Clear_SVA(area);
        List(c.n, c.at);
        results.clear();
        Open();
        s.idle();
        for (int k : c.keys) s.key(k);
        Run();
        EXPECT_EQ(index, c.index);
        EXPECT_EQ(Ones(), 1);
    }
}

TEST_F(Popups, AClickInsideChoosesAClickOutsideStoresNothing) {
    List(3, 0);
    const SvaPopupPlace p = Choice_Popup_Place(SY(40), 3);
    Open();
    s.click(SX(70), p.top + 13 + 13 * 2 - 4);  // third row
    Open();
    s.click(SX(900), SY(300));                 // outside (the pointer stays on the popup's edge)
    Run();
    EXPECT_EQ(index, 2);
    EXPECT_EQ(Ones(), 2);
}

TEST_F(Popups, ALongListOpensWithTheCurrentEntryInTheMiddle) {
    List(200, 100);
    const SvaPopupPlace p = Choice_Popup_Place(SY(40), 200);
    ASSERT_LT(p.rows, 200);
    Open();
    s.click(SX(70), p.top + 13 - 4);  // the first visible row
    Run();
    EXPECT_EQ(index, 100 - p.rows / 2);
}

TEST_F(Popups, TheWheelAndTheSliderScrollTheList) {
    List(200, 0);
    const SvaPopupPlace p = Choice_Popup_Place(SY(40), 200);
    const int a = SVA_Slot(area)->last->aux;
    const int right = SX(60) - 7 + a + 32 + (a & 1);
    Open();
    s.idle().wheel(-1).wheel(-1);                         // two rows down
    s.click(SX(70), p.top + 13 - 4);                      // the first visible row
    Run();
    EXPECT_EQ(index, 2);
    Open();
    s.idle().click(right - 9, p.top + p.height - 30);     // the track below the thumb: the end
    s.click(SX(70), p.top + 13 - 4);
    Run();
    EXPECT_EQ(index, 200 - p.rows);
}

// On a screen so low that the popup gets one row, the slider has no travel: a press on its thumb
// must not divide by the step.
TEST(PopupsSmallScreen, AThumbWithoutTravelIsNotDragged) {
    zqhost::test::Session s{{.screen = {640, 120}, .unattended = zqhost::Unattended::Fail}};
    Set_NoFrameFlag_to_Next_PropSheet();
    Define_Prop_Sheet(0, 0, 639, 119, 0, 0, "", 120, 1);
    Add_Single_Button_to_PS(600, 90, 1, kCodeOk, nullptr, SYMBOLIC_OK_RASTER, 0);
    const int area = Define_Scrollable_View_Area(10, 10, 400, 100, 0, 0);
    const int escape = Add_Escape_Area_to_PS(10, 10, 400, 100, 1, kCodeArea);
    Set_Escape_Area_to_MouseMoveEvent(escape, 1);
    std::vector<std::string> names;
    std::vector<SvaChoiceEntry> entries;
    for (int i = 0; i < 20; ++i) names.push_back("E" + std::to_string(i));
    for (const std::string &t : names) entries.push_back({0, t.c_str()});
    int index = 5;
    Add_Choice_to_SVA(area, 20, 50, entries.data(), 4096, 10, 20, &index, nullptr);
    Activate_Prop_Sheet();
    Show_SVA(area);
    const SvaPopupPlace p = Choice_Popup_Place(60, 20);
    ASSERT_EQ(p.rows, 1);
    const int right = 30 - 7 + SVA_Slot(area)->last->aux + 32;
    s.click(40, 56).idle();
    s.drag(right - 9, p.top + 17, right - 9, p.top + 5);
    s.key(KEY_ESC);
    s.click_element(zqhost::Elem::Ok);
    while (Edit_Prop_Sheet() == kCodeArea) Edit_SVA(area);
    EXPECT_EQ(index, 5);
    Undefine_All_SVAs();
}

TEST_F(Popups, AnImageDropDownChoosesByKeyAndClick) {
    int flag = 1;
    Add_Drop_Down_to_SVA(area, 60, 40, "NAD\\EuroFlags.bmp", 25, 19, 8, 0, &flag, &on);
    s.click(SX(65), SY(45)).key({KEY_DOWN, KEY_DOWN, KEY_ENTER});
    Run();
    EXPECT_EQ(flag, 3);
    const SvaPopupPlace p = Drop_Down_Popup_Place(kY1, kViewY2, SY(40), 19, 8);
    s.click(SX(65), SY(45)).idle().click(SX(70), p.top + 23 * 5 + 10);  // sixth row
    Run();
    EXPECT_EQ(flag, 5);
}

// ---- Hover and tooltips -------------------------------------------------------------------------

std::vector<zqhost::test::ScreenTextRecord> seen;
zqhost::test::Session *watched = nullptr;

// Runs at every wait point: keeps the tooltip texts shown then.
void Watch() {
    if (!watched) return;
    for (const auto &t : watched->text_on_screen())
        if (t.text.rfind("Tipp", 0) == 0) seen.push_back(t);
}

TEST_F(Page, HotAreasShowTheirTooltipAndCursorWhileTheMouseRests) {
    int hot = 0;
    Add_Hot_Area_to_SVA(area, 20, 20, 80, 60, 4, &hot);
    Set_Hot_Area_Style_of_SVA(area, 18);
    Set_Hot_Area_Tooltip_of_SVA(area, "Tipp eins\nTipp zwei", 4097, 3, 1);
    Add_Hot_Area_to_SVA(area, 120, 20, 180, 60, 5, &hot);  // neither cursor nor tooltip
    watched = &s;
    seen.clear();
    Set_CallSometimesFunc_to_PS(Watch);
    s.hover(SX(40), SY(30), 2);
    s.hover(SX(150), SY(30), 2);
    Run();
    Set_CallSometimesFunc_to_PS(nullptr);
    watched = nullptr;
    ASSERT_FALSE(seen.empty());
    // Below the pointer by 20, the lines 5 pixels in, one line height apart.
    EXPECT_EQ(seen.front().text, "Tipp eins");
    EXPECT_EQ(seen.front().x1, SX(40) + 5);
    EXPECT_EQ(hot, 0);
    const std::vector<std::string> &t = s.transcript();
    int cursors = 0;
    for (const std::string &line : t) cursors += line.find("cursor 18") != std::string::npos;
    EXPECT_EQ(cursors, 1);
    EXPECT_FALSE(s.shows_text("Tipp eins"));  // removed when the mouse moved on
}

TEST(Tooltip, NearTheScreensEdgesItIsShiftedInside) {
    zqhost::test::Session s{{.screen = {800, 600}}};
    Init_Grafik_Mode();
    struct Case {
        int mx, my;
        bool right, bottom;  // shifted
    };
    for (const Case c : {Case{100, 100, false, false}, Case{790, 100, true, false}, Case{100, 590, false, true}}) {
        M_XPOS = c.mx;
        M_YPOS = c.my;
        Show_Tooltip("Tipp am Rand", 1);
        const auto texts = s.text_on_screen();
        ASSERT_FALSE(texts.empty());
        const auto &t = texts.back();
        Pop_RFont(4096);
        const int w = Text_Width("Tipp am Rand") + 10, h = RFONT_HEIGHT + 5;
        const int line = RFONT_HEIGHT;
        Push_RFont();
        const int left = c.right ? 800 - 9 - w : c.mx;
        const int top = c.bottom ? 600 - 9 - h : c.my + 20;
        EXPECT_EQ(t.x1, left + 5);
        EXPECT_EQ(t.baseline, top + line);
        EXPECT_EQ(s.pixel(left + 2, top + 2), zqhost::test::rgb(255, 255, 255));
        Show_Tooltip(nullptr, 0);
    }
}

// ---- The text editor in the loop ----------------------------------------------------------------

TEST_F(Page, AClickOutsideTheEditorEndsItsLoopWithTheEditsKept) {
    std::vector<char> text(201, 0);
    std::strcpy(text.data(), "Zeile\n");
    Add_Text_Editor_to_SVA(area, 20, 20, 300, 200, text.data(), 200, 0, 1, 1, nullptr);
    s.click(SX(100), SY(150));                 // below the text: before its last character
    s.type("neu");
    s.click(SX(400), SY(250));                 // outside: the loop ends
    Run();
    EXPECT_STREQ(text.data(), "Zeileneu\n");
    for (int r : results) EXPECT_EQ(r, 0);
    EXPECT_EQ(Current_Text_Editor(), nullptr);
}

TEST_F(Page, TheEditorsWheelStopsAtTheLastLineWithText) {
    std::vector<char> text(401, 0);
    std::string lines;
    for (int i = 0; i < 30; ++i) lines += "L" + std::to_string(i) + "\n";
    std::strcpy(text.data(), lines.c_str());
    Add_Text_Editor_to_SVA(area, 20, 20, 300, 160, text.data(), 400, 0, 1, 1, nullptr);
    SvaTextEditor *ed = SVA_Slot(area)->last->data2.editor;
    int first_seen = -1;
    static SvaTextEditor *probe;
    static int *max_first;
    probe = ed;
    max_first = &first_seen;
    Set_CallSometimesFunc_to_PS([] {
        if (probe && probe->first_line > *max_first) *max_first = probe->first_line;
    });
    s.click(SX(100), SY(30));
    for (int i = 0; i < 40; ++i) s.wheel(-1);
    s.click(SX(400), SY(250));
    Run();
    Set_CallSometimesFunc_to_PS(nullptr);
    // 31 line starts (the last the empty line at the end): the view stops when the line after
    // the shown ones is the last with text.
    EXPECT_EQ(first_seen, 31 - 2 - ed->visible_lines);
}

// A page built anew keeps what the user looks at: the view's landmark moves the scroll origin with
// rows added or removed above it and leaves it where rows change below it; an edit chain that
// stops at a changed value goes on at the next field of the page built anew.
class Keep : public Page {
protected:
    static constexpr int kViewH = kViewY2 - kY1;
    static constexpr int kRow = 22;

    void SetUp() override {
        Page::SetUp();
        Activate_Prop_Sheet();
    }

    // A page: a heading, `above` rows of a first list, a second heading and `rows` numbered rows
    // ("1:" ...), each with a label that stands on every row and a value that differs by row.
    void Build(int above, int rows) {
        Clear_SVA(area);
        int y = 20;
        Add_Text_to_SVA(area, 10, y, "Kopf", 4096, 0, 0);
        for (int k = 0; k < above; ++k) Add_Text_to_SVA(area, 10, y += kRow, "oben", 4096, 0, 0);
        Add_Text_to_SVA(area, 10, y += kRow, "Liste", 4096, 0, 0);
        for (int k = 1; k <= rows; ++k) {
            char n[16], v[16];
            std::snprintf(n, sizeof n, "%d:", k);
            std::snprintf(v, sizeof v, "%d.5", k);
            y += kRow;
            Add_Text_to_SVA(area, 40, y, n, 4096, 0, 1);
            Add_Text_to_SVA(area, 60, y, "Stab", 4096, 0, 0);
            Add_Text_to_SVA(area, 120, y, v, 4096, 0, 0);
        }
    }
    int Scroll() const {
        int ox = 0, oy = 0;
        Inquire_SVA_Scroll(area, &ox, &oy);
        return oy;
    }
    // Where a text stands on the screen now (its baseline), -1 when it is not on the page.
    int Screen_Y(const char *text) const {
        const ScrollViewArea *slot = SVA_Slot(area);
        for (const SvaItem *it = slot->first; it; it = it->next)
            if (it->kind == SVA_TEXT && std::string(it->text) == text) return kY1 + it->y1 - Scroll();
        return -1;
    }
    void Scroll_To(int oy) {
        SVA_Slot(area)->scroll_y = oy;
        Show_SVA(area);
        ASSERT_EQ(Scroll(), oy);
    }
};

// Rows added or removed below the row looked at leave the view; rows above it move the origin by
// as much; the last rows removed from a page scrolled to its end leave room at the end rather than
// move the rows in view.
TEST_F(Keep, TheRowLookedAtStaysOnTheScreen) {
    struct Case {
        const char *what;
        int above, rows;  // the page built anew
        int looked_at;    // screen y noted (the row "12:" is at 320 before)
        int shift;        // of the scroll origin
    };
    const Case cases[] = {
        {"a row added below", 2, 21, 322, 0},
        {"a row removed below", 2, 19, 322, 0},
        {"two rows added above", 4, 20, 322, 2 * kRow},
        {"a row removed above", 1, 20, 322, -kRow},
        {"the pointer outside the view: the top row shown", 4, 20, 50, 2 * kRow},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Build(2, 20);
        Show_SVA(area);
        Scroll_To(200);
        const int before = Screen_Y("12:");
        Note_SVA_View_Anchor(area, c.looked_at);
        Build(c.above, c.rows);
        EXPECT_EQ(Keep_SVA_View_Anchor(area), 1);
        Show_SVA(area);
        EXPECT_EQ(Scroll(), 200 + c.shift);
        EXPECT_EQ(Screen_Y("12:"), before);
    }
    // Scrolled to the end, the last five rows go: the view stays, the page ends in blank room.
    Build(2, 20);
    Show_SVA(area);
    int ch = 0;
    SVA_Content_Size(area, nullptr, &ch);
    Scroll_To(ch - kViewH);
    const int before = Screen_Y("12:");
    Note_SVA_View_Anchor(area, Screen_Y("12:") + 5);
    Build(2, 15);
    EXPECT_EQ(Keep_SVA_View_Anchor(area), 1);
    Show_SVA(area);
    EXPECT_EQ(Screen_Y("12:"), before);
}

// The landmark is a text that stands on the page once: a label on every row and a value are
// passed over; a page without any such text above the point keeps its origin.
TEST_F(Keep, OnlyATextThatStandsOnceIsALandmark) {
    Build(2, 20);
    Show_SVA(area);
    Scroll_To(200);
    // Looked at row 12 ("Stab" and the values stand on every row): "12:" is the landmark, so
    // rows added above move the view with it.
    Note_SVA_View_Anchor(area, Screen_Y("12:") + 5);
    Build(3, 20);
    EXPECT_EQ(Keep_SVA_View_Anchor(area), 1);
    Show_SVA(area);
    EXPECT_EQ(Scroll(), 200 + kRow);
    // A landmark that stands twice on the new page is not trusted: the origin stays.
    Clear_SVA(area);
    Add_Text_to_SVA(area, 10, 20, "Kopf", 4096, 0, 0);
    Add_Text_to_SVA(area, 10, 600, "Ende", 4096, 0, 0);
    Show_SVA(area);
    Scroll_To(100);
    Note_SVA_View_Anchor(area, kY1 + 150);
    Clear_SVA(area);
    Add_Text_to_SVA(area, 10, 20, "Kopf", 4096, 0, 0);
    Add_Text_to_SVA(area, 10, 64, "Kopf", 4096, 0, 0);
    Add_Text_to_SVA(area, 10, 600, "Ende", 4096, 0, 0);
    EXPECT_EQ(Keep_SVA_View_Anchor(area), 0);
    Show_SVA(area);
    EXPECT_EQ(Scroll(), 100);
    // Nothing noted: nothing kept.
    EXPECT_EQ(Keep_SVA_View_Anchor(area), 0);
}

// Enter in a changed field stops the chain; once the page is built anew (here with a row more
// above, the view kept with it), the chain goes on at the next field with the keys typed after
// the Enter. An unchanged field moves on without stopping.
TEST_F(Keep, AChainStoppedAtAChangedValueGoesOnOnThePageBuiltAnew) {
    double a = 1, b = 2, c = 3;
    auto build = [&](int above) {
        Clear_SVA(area);
        int y = 20;
        Add_Text_to_SVA(area, 10, y, "Kopf", 4096, 0, 0);
        for (int k = 0; k < above; ++k) Add_Text_to_SVA(area, 10, y += kRow, "oben", 4096, 0, 0);
        Add_Text_to_SVA(area, 10, y += kRow, "Werte", 4096, 0, 0);
        Add_Float_to_SVA(area, 60, y += kRow, &a, "%6.2f", 0x1000, 0, &on);
        Add_Float_to_SVA(area, 60, y += kRow, &b, "%6.2f", 0x1000, 0, &on);
        Add_Float_to_SVA(area, 60, y += kRow, &c, "%6.2f", 0x1000, 0, &on);
    };
    Set_SVA_Chain_Break(area, 1);
    build(0);
    Show_SVA(area);
    const int ay = kY1 + 20 + 2 * kRow;
    s.click(kX1 + 70, ay - 4).type("5").key(KEY_ENTER);  // a changed: the chain stops
    s.type("6").key(KEY_ENTER);                          // typed at once, for b
    s.key(KEY_ENTER);                                    // c unchanged: the chain ends with it
    s.click_element(zqhost::Elem::Ok);
    std::vector<int> answers;
    for (;;) {
        const int code = Edit_Prop_Sheet();
        if (code != kCodeArea) break;
        if (const int r = Edit_SVA(area)) answers.push_back(r);  // moves answer 0
        if (!SVA_Chain_Pending(area)) continue;
        EXPECT_EQ(a, 5.0);
        EXPECT_EQ(b, 2.0);  // not edited before the page is built anew
        Note_SVA_View_Anchor(area, M_YPOS);
        build(1);
        EXPECT_EQ(Keep_SVA_View_Anchor(area), 1);
        Show_SVA(area);
        answers.push_back(Resume_SVA_Edit_Chain(area) * 10);
        // b changed too: the chain stops again; c opens after the next build.
        EXPECT_EQ(b, 6.0);
        ASSERT_EQ(SVA_Chain_Pending(area), 1);
        Note_SVA_View_Anchor(area, M_YPOS);
        build(1);
        EXPECT_EQ(Keep_SVA_View_Anchor(area), 1);
        Show_SVA(area);
        answers.push_back(Resume_SVA_Edit_Chain(area) * 10);
        EXPECT_EQ(SVA_Chain_Pending(area), 0);
    }
    EXPECT_EQ(c, 3.0);
    EXPECT_EQ(answers, (std::vector<int>{1, 10, 10}));
    // A chain whose field is not on the new page any more ends there.
    Set_SVA_Chain_Break(area, 1);
    build(0);
    Show_SVA(area);
    s.click(kX1 + 70, ay - 4).type("8").key(KEY_ENTER);
    s.click_element(zqhost::Elem::Ok);
    while (Edit_Prop_Sheet() == kCodeArea) Edit_SVA(area);
    ASSERT_EQ(SVA_Chain_Pending(area), 1);
    Clear_SVA(area);
    Show_SVA(area);
    EXPECT_EQ(Resume_SVA_Edit_Chain(area), 0);
    EXPECT_EQ(SVA_Chain_Pending(area), 0);

    // Shift+Tab from a changed field stops the chain as well; on the page built anew it goes on
    // backwards, to the field before.
    a = 1, b = 2, c = 3;
    Set_SVA_Chain_Break(area, 1);
    build(0);
    Scroll_To(0);
    s.click(kX1 + 70, ay + 2 * kRow - 4).type("7").key(KEY_SHIFT_TAB);  // c changed: the chain stops
    s.type("4").key(KEY_SHIFT_TAB);                                      // b, then a
    s.key(KEY_ESC);
    s.click_element(zqhost::Elem::Ok);
    int resumed = 0;
    while (Edit_Prop_Sheet() == kCodeArea) {
        Edit_SVA(area);
        while (SVA_Chain_Pending(area)) {
            Note_SVA_View_Anchor(area, M_YPOS);
            build(1);
            Keep_SVA_View_Anchor(area);
            Show_SVA(area);
            resumed += Resume_SVA_Edit_Chain(area);
        }
    }
    EXPECT_EQ(resumed, 2);
    EXPECT_EQ(c, 7.0);
    EXPECT_EQ(b, 4.0);
    EXPECT_EQ(a, 1.0);
}

}  // namespace
