// End-of-edit and inquiry dialogs answered through the layer's test session, the area buttons that
// report a click at the next screen pass, the progress bar item and the clamping callbacks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "screenkit/edit_dialogs.h"
#include "screenkit/sva.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"
#include "zqhost/test_api.h"

namespace {

using zqhost::Elem;
using zqhost::test::Session;

TEST(EndOfEditDialog, TwoAndThreeChoicesByApplicationNumber) {
    struct Case {
        const char *what;
        const char *appno;
        const char *choose;  // radio label clicked before OK, or null
        bool ok;
        int result;
        int height;          // of the sheet
    };
    const Case cases[] = {
        {"OK keeps the first choice", "771", nullptr, true, 1, 155},
        {"without saving", "771", "beenden ohne zu speichern", true, 0, 155},
        {"break", "771", "beenden ohne zu speichern", false, -1, 155},
        {"166: calculate and save", "166", nullptr, true, 1, 195},
        {"166: save without calculating", "166", "speichern ohne zu rechnen", true, 2, 195},
        {"166: do not save", "166", "nicht speichern", true, 0, 195},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Session s{{.screen = {1024, 768}, .unattended = zqhost::Unattended::Fail}};
        Reset_Edit_Dialogs();
        s.set_env("ZQHOST_APPNO", c.appno);
        s.script("expect-sheet \"BEARBEITUNG BEENDEN\"\n");
        if (c.choose) s.click_text(c.choose, 3, -4);
        s.click_element(c.ok ? Elem::Ok : Elem::Break);
        EXPECT_EQ(End_Of_Edit_Dialog(), c.result);
        ASSERT_EQ(s.sheets_defined().size(), 1u);
        const auto &sh = s.sheets_defined()[0];
        EXPECT_EQ(sh.y2 - sh.y1, c.height);
        EXPECT_EQ(sh.x2 - sh.x1, 260);                       // 240 + 20
        EXPECT_EQ(sh.x1, 512 - 130);
        EXPECT_EQ(sh.y1, 384 - (c.height == 155 ? 77 : 97));
    }
}

TEST(EndOfEditDialog, ReopensWhereItWasLeftWithTheFirstChoiceAgain) {
    Session s{{.screen = {1024, 600}, .unattended = zqhost::Unattended::Fail}};
    Reset_Edit_Dialogs();
    s.click_text("beenden ohne zu speichern", 3, -4).drag_title(50, 0).click_element(Elem::Break);
    EXPECT_EQ(End_Of_Edit_Dialog(), -1);
    s.click_element(Elem::Ok);  // reopens 50 pixels further right, "speichern und beenden" chosen
    EXPECT_EQ(End_Of_Edit_Dialog(), 1);
    ASSERT_EQ(s.sheets_defined().size(), 2u);
    EXPECT_EQ(s.sheets_defined()[1].x1 - s.sheets_defined()[0].x1, 50);
}

// The end dialog by the keys alone: Tab walks its choices (Space chooses one), then break and
// OK, and round; Return presses the framed button. The pointer rests on OK where the dialog put
// it.
TEST(EndOfEditDialog, TheKeysReachEveryChoiceAndButton) {
    constexpr int kTab = KEY_TAB, kBack = KEY_SHIFT_TAB, kSpace = ' ', kReturn = KEY_ENTER;
    struct Case {
        const char *what;
        const char *appno;
        std::vector<int> keys;
        int result;
    };
    const Case cases[] = {
        {"the second choice, then OK", "771", {kTab, kTab, kSpace, kTab, kTab, kReturn}, 0},
        {"Shift+Tab from the start: OK, then break", "771", {kBack, kBack, kReturn}, -1},
        {"round past OK to the choices again", "771", {kTab, kTab, kTab, kTab, kTab, kTab, kSpace, kTab, kTab, kReturn},
         0},
        {"back from the first choice to OK", "771", {kTab, kBack, kReturn}, 1},
        {"166: the third choice, reached backwards", "166", {kBack, kBack, kBack, kSpace, kTab, kTab, kReturn}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Session s{{.screen = {1024, 768}, .unattended = zqhost::Unattended::Fail}};
        Reset_Edit_Dialogs();
        s.set_env("ZQHOST_APPNO", c.appno);
        for (int k : c.keys) s.key(k);
        EXPECT_EQ(End_Of_Edit_Dialog(), c.result);
        EXPECT_TRUE(s.queue_empty());
        EXPECT_TRUE(s.failures().empty());
    }
}

int drawn = 0;
int Draw_Question(int area, int x, int *y, void *data) {
    ++drawn;
    Add_Text_to_SVA(area, x, *y, static_cast<const char *>(data), 4096, BLACK_CI, 0);
    *y += 20;
    return 0;
}

TEST(InquiryDialog, KindsTitlesAndButtons) {
    struct Case {
        int kind;
        const char *title;
        bool ok;      // has an OK button
        int result;   // of the click below
    };
    const Case cases[] = {
        {-1, "Info", false, 0}, {0, "Nachfrage", true, 1}, {1, "Nachfrage", true, 1}, {2, "Nachfrage", false, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        Session s{{.screen = {1024, 768}, .unattended = zqhost::Unattended::Fail}};
        Reset_Edit_Dialogs();
        s.script(std::string("expect-sheet \"") + c.title + "\"\nexpect-text \"Wirklich?\"\n");
        s.click_element(c.ok ? Elem::Ok : Elem::Break);
        char question[] = "Wirklich?";
        drawn = 0;
        EXPECT_EQ(Inquiry_Dialog(c.kind, 390, 115, nullptr, question, Draw_Question), c.result);
        EXPECT_GE(drawn, 1);
        const auto &sh = s.sheets_defined().at(0);
        EXPECT_EQ(sh.x2 - sh.x1, 390 + 20);
        EXPECT_EQ(sh.y2 - sh.y1, 115 + 85);
        EXPECT_EQ(sh.title, c.title);
    }
}

TEST(InquiryDialog, ATallContentGetsASliderOnASmallScreen) {
    struct Case {
        int height;
        int sheet_w, sheet_h;
    };
    // 600 high: from 496 on the content is 495 high with a slider of 17 (taken from the width).
    const Case cases[] = {{495, 700 + 20, 495 + 85}, {496, 700 + 20, 495 + 85}, {500, 700 + 20, 495 + 85}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.height);
        Session s{{.screen = {1024, 600}, .unattended = zqhost::Unattended::Fail}};
        Reset_Edit_Dialogs();
        s.click_element(Elem::Break);
        char text[] = "x";
        Inquiry_Dialog(-1, 700, c.height, nullptr, text, Draw_Question);
        const auto &sh = s.sheets_defined().at(0);
        EXPECT_EQ(sh.x2 - sh.x1, c.sheet_w);
        EXPECT_EQ(sh.y2 - sh.y1, c.sheet_h);
    }
}

// ---- Area buttons -------------------------------------------------------------------------------

class Buttons : public ::testing::Test {
protected:
    Session s{{.screen = {1024, 768}, .unattended = zqhost::Unattended::Fail}};
    int area = -1;
    void SetUp() override {
        Reset_Edit_Dialogs();
        Set_NoFrameFlag_to_Next_PropSheet();
        Define_Prop_Sheet(0, 0, 1023, 767, 0, 0, "", 120, 1);
        Add_Single_Button_to_PS(900, 700, 1, 1, nullptr, SYMBOLIC_OK_RASTER, 0);
        area = Define_Scrollable_View_Area(100, 100, 600, 400, 0, 0);
        const int escape = Add_Escape_Area_to_PS(100, 100, 600, 400, 1, 100);
        Set_Escape_Area_to_MouseMoveEvent(escape, 1);
    }
    void TearDown() override { Undefine_All_SVAs(); }
};

TEST_F(Buttons, AClickReachesOnlyItsOwnIntAtTheNextPass) {
    struct Case {
        const char *what;
        int x, y;       // screen
        int first, second, hot, updown;
    };
    // Content: action buttons at (60, 40) "Erster" and (60, 80) "Zweiter"; a hot action
    // (200, 20)-(260, 60); an up/down button at (300, 60).
    const Case cases[] = {
        {"the second action button's picture", 100 + 45, 100 + 77, 0, 1, 0, 0},
        {"the first one's label", 100 + 70, 100 + 38, 1, 0, 0, 0},
        {"the hot action", 100 + 230, 100 + 40, 0, 0, 1, 0},
        {"the upper half", 100 + 307, 100 + 50, 0, 0, 0, 1},
        {"the lower half", 100 + 307, 100 + 62, 0, 0, 0, 2},
        {"nothing", 100 + 400, 100 + 200, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        int first = 0, second = 0, hot = 0, updown = 0;
        auto build = [&] {
            Clear_SVA(area);
            Add_Action_Button_to_SVA(area, 60, 40, &first, "Erster", 0);
            Add_Action_Button_to_SVA(area, 60, 80, &second, "Zweiter", 0);
            Add_Hot_Action_to_SVA(area, 200, 20, 260, 60, &hot, "heiß"_cp);
            Add_Up_Down_Button_to_SVA(area, 300, 60, &updown);
            Show_SVA(area);
        };
        Activate_Prop_Sheet();
        build();
        s.click(c.x, c.y);
        s.click_element(Elem::Ok);
        int passes_with_click = 0;
        for (;;) {
            const int code = Edit_Prop_Sheet();
            if (code != 100) break;
            if (Edit_SVA(area)) {
                EXPECT_EQ(first + second + hot + updown, 0);  // not yet: at the next pass
                build();
                ++passes_with_click;
            }
        }
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
        EXPECT_EQ(hot, c.hot);
        EXPECT_EQ(updown, c.updown);
        build();  // a later pass reports nothing more
        EXPECT_EQ(first + second + hot + updown, c.first + c.second + c.hot + c.updown);
    }
}

TEST_F(Buttons, WithoutLabelTheHotAreaIsThePictureOnly) {
    int clicked = 0;
    Add_Action_Button_to_SVA(area, 60, 40, &clicked, "Beschriftung", 1);
    Add_Work_Button_to_SVA(area, 60, 80, &clicked, "Arbeit");
    std::vector<const SvaItem *> hot;
    for (const SvaItem *it = SVA_Slot(area)->first; it; it = it->next)
        if (it->kind == SVA_HOT_AREA) hot.push_back(it);
    ASSERT_EQ(hot.size(), 2u);
    EXPECT_EQ(hot[0]->x1, 40);
    EXPECT_EQ(hot[0]->x2, 53);                   // x - 7: the label counts 0
    EXPECT_EQ(hot[1]->x2, 53 + 6 * 6);           // six characters of 6 pixels
    EXPECT_EQ(std::string(hot[0]->text), "Beschriftung");  // the tooltip names it all the same
    EXPECT_FALSE(s.shows_text("Beschriftung"));
}

// ---- Progress bar item and checks -----------------------------------------------------------------

TEST(ProgressBarItem, FractionsGiveGreenLinesOrTheRedBar) {
    struct Case {
        double fraction;
        int green_end;  // x end of the green lines from x = 10, -1 for the red bar
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {{0.5, 60}, {0.999, 110}, {0.0, 10}, {1.0, 110}, {0.004, 10}, {0.0045, 11},
                          {1.2, -1}, {-0.01, -1}, {nan, -1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fraction);
        Session s;
        const int area = Reserve_SVA_Slot();
        Add_Progress_Bar_to_SVA(area, 10, 30, c.fraction);
        int lines = 0, red = 0, crosses = 0;
        const int frame = Nearest_RGB_Color(120, 120, 120);
        for (const SvaItem *it = SVA_Slot(area)->first; it; it = it->next) {
            if (it->kind == SVA_LINE && it->colour != frame) {
                EXPECT_EQ(it->x1, 10);
                EXPECT_EQ(it->x2, c.green_end);
                EXPECT_EQ(it->y1, 21 + lines);  // one line per pixel row, from the top
                ++lines;
            }
            if (it->kind == SVA_FILLED_RECT && it->y1 == 22) ++red;
            if (it->kind == SVA_TEXT && std::string(it->text) == "xxxxxxxxxxxx") ++crosses;
        }
        EXPECT_EQ(lines, c.green_end < 0 ? 0 : 10);
        EXPECT_EQ(red, c.green_end < 0 ? 1 : 0);
        EXPECT_EQ(crosses, c.green_end < 0 ? 1 : 0);
        Undefine_All_SVAs();
    }
}

TEST(CheckCallbacks, ClampInPlace) {
    struct Case {
        double *(*check)(double *);
        void (*change)(intptr_t);
        double in, out;
    };
    const Case cases[] = {
        {Check_Not_Negative, Check_Not_Negative_Change, -2, 0},
        {Check_Not_Negative, Check_Not_Negative_Change, 3, 3},
        {Check_At_Least_One, Check_At_Least_One_Change, 0.4, 1},
        {Check_At_Least_One, Check_At_Least_One_Change, 1.5, 1.5},
        {Check_Unit_Range, Check_Unit_Range_Change, -0.2, 0},
        {Check_Unit_Range, Check_Unit_Range_Change, 3, 1},
        {Check_Unit_Range, Check_Unit_Range_Change, 0.3, 0.3},
        {Check_Absolute, Check_Absolute_Change, -2.5, 2.5},
        {Check_Absolute, Check_Absolute_Change, 2.5, 2.5},
    };
    for (const Case &c : cases) {
        double v = c.in, w = c.in;
        EXPECT_EQ(c.check(&v), &v);
        EXPECT_EQ(v, c.out);
        c.change(reinterpret_cast<intptr_t>(&w));
        EXPECT_EQ(w, c.out);
    }
    EXPECT_EQ(Check_Unit_Range(nullptr), nullptr);
}

TEST(ImportSources, TheTextNamesTheThreePrograms) {
    const std::string expected = "Schnittgrößenimport aus\nZQ-Wanto² (2D-Rahmen)\nZQ-Kelbo² (3D-Stabtragwerk)\n"
                                 "ZQ-Trumal (Durchlaufträger)"_cp;
    EXPECT_EQ(Import_Sources_Text(), expected);
    EXPECT_EQ(std::string(Import_Sources_Text()).find('\xFD'), 32u);  // the square sign of "Wanto²"
}

}  // namespace
