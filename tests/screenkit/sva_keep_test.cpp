// A page built anew keeps what the user looks at: the view's landmark moves the scroll origin with
// rows added or removed above it and leaves it where rows change below it; an edit chain that
// stops at a changed value goes on at the next field of the page built anew.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "screenkit/sva.h"
#include "zqhost/host.h"
#include "zqhost/test_api.h"

namespace {

constexpr int kX1 = 100, kY1 = 100, kX2 = 600, kY2 = 400;  // asked; the sliders take 17
constexpr int kViewH = kY2 - 17 - kY1;
constexpr int kRow = 22;
constexpr int kCodeArea = 100, kCodeOk = 1;

class Keep : public ::testing::Test {
protected:
    zqhost::test::Session s{{.screen = {1024, 768}, .unattended = zqhost::Unattended::Fail}};
    int area = -1;
    int on = 1;

    void SetUp() override {
        Set_NoFrameFlag_to_Next_PropSheet();
        Define_Prop_Sheet(0, 0, 1023, 767, 0, 0, "", 120, 1);
        Add_Single_Button_to_PS(900, 700, 1, kCodeOk, nullptr, SYMBOLIC_OK_RASTER, 0);
        area = Define_Scrollable_View_Area(kX1, kY1, kX2, kY2, 1, 1);
        const int escape = Add_Escape_Area_to_PS(kX1, kY1, kX2 - 17, kY2 - 17, 1, kCodeArea);
        Set_Escape_Area_to_MouseMoveEvent(escape, 1);
        Activate_Prop_Sheet();
    }
    void TearDown() override { Undefine_All_SVAs(); }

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
    std::vector<int> results;
    for (;;) {
        const int code = Edit_Prop_Sheet();
        if (code != kCodeArea) break;
        if (const int r = Edit_SVA(area)) results.push_back(r);  // moves answer 0
        if (!SVA_Chain_Pending(area)) continue;
        EXPECT_EQ(a, 5.0);
        EXPECT_EQ(b, 2.0);  // not edited before the page is built anew
        Note_SVA_View_Anchor(area, M_YPOS);
        build(1);
        EXPECT_EQ(Keep_SVA_View_Anchor(area), 1);
        Show_SVA(area);
        results.push_back(Resume_SVA_Edit_Chain(area) * 10);
        // b changed too: the chain stops again; c opens after the next build.
        EXPECT_EQ(b, 6.0);
        ASSERT_EQ(SVA_Chain_Pending(area), 1);
        Note_SVA_View_Anchor(area, M_YPOS);
        build(1);
        EXPECT_EQ(Keep_SVA_View_Anchor(area), 1);
        Show_SVA(area);
        results.push_back(Resume_SVA_Edit_Chain(area) * 10);
        EXPECT_EQ(SVA_Chain_Pending(area), 0);
    }
    EXPECT_EQ(c, 3.0);
    EXPECT_EQ(results, (std::vector<int>{1, 10, 10}));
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
}

}  // namespace
