// Scrollable view areas: the slot table, the items the adders store, the content extent they
// claim, the ownership rules (markers, failed allocations) and the scroll helpers.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "itools/tracked_alloc.h"
#include "screenkit/sva.h"
#include "zqhost/host.h"
#include "zqhost/test_api.h"

namespace {

class Areas : public ::testing::Test {
protected:
    zqhost::test::Session session;
    void SetUp() override { Define_Prop_Sheet(0, 0, 1279, 1023, 0, 0, "", 120, 1); }
    void TearDown() override {
        Tracked_Fail_Reset();
        Undefine_All_SVAs();
    }
};

// The session of the running test, for the dying child's report of the last box it showed.
zqhost::test::Session *shown = nullptr;
void Report_Last_Box() {
    if (!shown || shown->boxes().empty()) return;
    for (const std::string &line : shown->boxes().back().lines) std::fprintf(stderr, "[%s]", line.c_str());
}

int Count_Items(int area) {
    int n = 0;
    for (const SvaItem *it = SVA_Slot(area)->first; it; it = it->next) ++n;
    return n;
}

TEST_F(Areas, TwentySlotsThenAMessageAndAFreedSlotIsTakenFirst) {
    for (int i = 0; i < SVA_MAX_AREAS; ++i) ASSERT_EQ(Define_Scrollable_View_Area(10, 10, 200, 200, 0, 0), i);
    testing::internal::CaptureStdout();
    EXPECT_EQ(Define_Scrollable_View_Area(10, 10, 200, 200, 0, 0), -1);
    EXPECT_EQ(Reserve_SVA_Slot(), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "maximale Anzahl Scrollable_View_Areas erreicht\n"
              "maximale Anzahl Scrollable_View_Areas erreicht\n");
    Undefine_SVA(3);
    EXPECT_EQ(SVA_Slot(3), nullptr);
    EXPECT_EQ(Define_Scrollable_View_Area(10, 10, 200, 200, 0, 0), 3);
}

TEST_F(Areas, SlidersTakeTheirWidthFromTheAskedRectangle) {
    const int both = Define_Scrollable_View_Area(10, 20, 300, 400, 1, 1);
    const int none = Define_Scrollable_View_Area(10, 20, 300, 400, 0, 0);
    const ScrollViewArea *s = SVA_Slot(both);
    EXPECT_EQ(s->x2, 300 - 17);
    EXPECT_EQ(s->y2, 400 - 17);
    EXPECT_NE(s->vslider, 0);
    EXPECT_NE(s->hslider, 0);
    EXPECT_EQ(SVA_Slot(none)->x2, 300);
    EXPECT_EQ(SVA_Slot(none)->vslider, 0);
    EXPECT_EQ(s->frame, 1);
    EXPECT_EQ(s->activity, 1);
    EXPECT_EQ(SVA_Background(both), Nearest_Color_Index(255, 251, 240));
}

TEST_F(Areas, AReservedSlotGetsItsHostAreaWhenAttached) {
    const int area = Reserve_SVA_Slot();
    ASSERT_EQ(area, 0);
    EXPECT_EQ(SVA_Slot(area)->handle, SVA_RESERVED);
    EXPECT_EQ(SVA_Slot(area)->activity, 0);
    EXPECT_EQ(Define_Scrollable_View_Area(0, 0, 50, 50, 0, 0), 1);  // a reserved slot is taken
    Attach_SVA_Slot(area, 5, 6, 100, 200, 0, 1);
    EXPECT_NE(SVA_Slot(area)->handle, SVA_RESERVED);
    EXPECT_EQ(SVA_Slot(area)->x2, 83);
    EXPECT_EQ(SVA_Slot(area)->activity, 1);
}

TEST_F(Areas, CallsWithABadAreaNumberOrAFreeSlotDoNothing) {
    const int area = Define_Scrollable_View_Area(0, 0, 300, 300, 0, 0);
    Undefine_SVA(area);
    for (int bad : {-1, area, 20, 1000}) {
        SCOPED_TRACE(bad);
        Add_Text_to_SVA(bad, 10, 10, "x", 4096, 0, 0);
        Set_SVA_Background(bad, 3);
        EXPECT_EQ(SVA_Background(bad), -1);
        EXPECT_EQ(Edit_SVA(bad), 0);
        Show_SVA(bad);
        Undefine_SVA(bad);
        EXPECT_EQ(SVA_Slot(bad), nullptr);
    }
}

// The extent every adder claims, from the measured widths of its texts.
TEST_F(Areas, EveryAdderRaisesTheContentToHoldItsItem) {
    static double number = 12.5;
    static char buffer[] = "Feld      ";
    static int var = 0, on = 1;
    static const SvaChoiceEntry entries[] = {{0, "eins"}, {0, "zwei"}};
    const int w_text = Text_Width_in_Font("Beton", 4096);
    const int w_label = Text_Width_in_Font("Haken", 4096);
    const int w_number = Text_Width_in_Font(" 12.50", 0);
    const int w_field = Text_Width_in_Font(buffer, 0);
    const int w_rot = Text_Width_in_Font("Achse", 4096);
    Pop_RFont(0);
    const int cell = RFONT_SPACE + RFONT_WIDTH;
    Push_RFont();
    struct Case {
        const char *what;
        std::function<void(int)> add;
        int w, h;
    };
    const std::vector<Case> cases = {
        {"text", [](int a) { Add_Text_to_SVA(a, 40, 30, "Beton", 4096, 0, 0); }, 40 + w_text + 10, 40},
        {"text ending at x", [](int a) { Add_Text_to_SVA(a, 240, 30, "Beton", 4096, 0, 1); }, 250, 40},
        {"line", [](int a) { Add_Line_to_SVA(a, 300, 80, 20, 10, 0); }, 310, 90},
        {"bitmap", [](int a) { Add_Bitmap_to_SVA(a, "x.bmp", 5, 6, 70, 90, 0); }, 80, 100},
        {"caller-drawn", [](int a) { Add_Draw_Callback_to_SVA(a, 5, 6, 70, 90, nullptr, nullptr); }, 80, 100},
        {"rotated 0", [](int a) { Add_Rotated_Text_to_SVA(a, 50, 60, "Achse", 4096, 0, 0); }, 50 + w_rot + 10, 70},
        {"rotated 90", [](int a) { Add_Rotated_Text_to_SVA(a, 50, 60, "Achse", 4096, 0, 90); }, 60, 70},
        {"rotated 270", [](int a) { Add_Rotated_Text_to_SVA(a, 50, 60, "Achse", 4096, 0, 270); }, 60, 60 + w_rot + 10},
        {"check", [](int a) { Add_Check_Button_to_SVA(a, 30, 20, "Haken", 4096, 0, &var, &on); }, 30 + w_label + 10, 30},
        {"check without label", [](int a) { Add_Check_Button_to_SVA(a, 30, 20, nullptr, 4096, 0, &var, &on); }, 40, 30},
        {"text button", [](int a) { Add_Text_Button_to_SVA(a, 30, 20, "Haken", 4096, 0, 0, 5, 1, &var); }, 30 + w_label + 10, 30},
        {"number", [](int a) { Add_Float_to_SVA(a, 30, 20, &number, "%6.2f", 0x1000, 0, &on); }, 30 + w_number + 10, 30},
        {"text field", [](int a) { Add_Text_Field_to_SVA(a, 30, 20, buffer, 0x1000, 0, &on); }, 30 + w_field + 10, 30},
        {"choice", [](int a) { Add_Choice_to_SVA(a, 30, 20, entries, 4096, 12, 2, &var, &on); }, 30 + 12 * cell + 10, 30},
        {"drop-down", [](int a) { Add_Drop_Down_to_SVA(a, 30, 20, "x.bmp", 25, 19, 4, 0, &var, &on); }, 30 + 25 + 31, 20 + 19 + 16},
        {"editor", [](int a) { Add_Text_Editor_to_SVA(a, 10, 20, 300, 200, buffer, 9, 0, 1, 1, &on); }, 304, 204},
        {"filled rectangle", [](int a) { Add_Filled_Rect_to_SVA(a, 10, 20, 300, 200, 0); }, 300, 200},
        {"sprite", [](int a) { Add_Sprite_Button_to_SVA(a, 10, 20, 42, 37, "b.bmp", 51, 0, 18, nullptr, 1, &var, &on); }, 52, 57},
        {"hot area: its bottom does not count", [](int a) { Add_Hot_Area_to_SVA(a, 10, 20, 300, 200, 1, &var); }, 310, 30},
        {"marker", [](int a) { Add_Marker_to_SVA(a, 7); }, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const int area = Define_Scrollable_View_Area(0, 0, 100, 100, 1, 1);
        c.add(area);
        int w = -1, h = -1;
        SVA_Content_Size(area, &w, &h);
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
        // The extent only grows: a small item after a large one leaves it.
        Add_Line_to_SVA(area, 0, 0, 1, 1, 0);
        SVA_Content_Size(area, &w, &h);
        EXPECT_EQ(w, std::max(c.w, 11));
        EXPECT_EQ(h, std::max(c.h, 11));
        Free_SVA_Items(area);
        SVA_Content_Size(area, &w, &h);
        EXPECT_EQ(w, 0);
        EXPECT_EQ(h, 0);
        Undefine_SVA(area);
    }
}

TEST_F(Areas, TextStyleBitsChooseOneStyleAndLeaveThePlainFont) {
    struct Case {
        int font, style;
    };
    const Case cases[] = {{4096, 0},           {4096 | 0x10000, 1},           {4096 | 0x20000, 2},
                          {4096 | 0x40000, 3}, {4096 | 0x10000 | 0x20000, 2}, {4096 | 0x40000 | 0x10000, 3}};
    const int area = Define_Scrollable_View_Area(0, 0, 300, 300, 0, 0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.font);
        Add_Text_to_SVA(area, 10, 20, "Text", c.font, 0, 0);
        EXPECT_EQ(SVA_Slot(area)->last->x2, c.style);
        EXPECT_EQ(SVA_Slot(area)->last->font, 4096);
    }
}

TEST_F(Areas, ARightAlignedTextEndsAtItsPosition) {
    const int area = Define_Scrollable_View_Area(0, 0, 300, 300, 0, 0);
    Add_Text_to_SVA(area, 200, 20, "rechts", 0x11001, 0, 1);
    EXPECT_EQ(SVA_Slot(area)->last->x1, 200 - Text_Width_in_Font("rechts", 4097));
    Add_Text_Button_to_SVA(area, 200, 40, "Knopf", 4096, 0, 1, 3, 1, nullptr);
    EXPECT_EQ(SVA_Slot(area)->last->x1, 200 - Text_Width_in_Font("Knopf", 4096));
}

TEST_F(Areas, ANumberFieldShowsAtMostTheWidthOfItsFormat) {
    double value = 12345.678;
    int on = 1;
    const int area = Define_Scrollable_View_Area(0, 0, 300, 300, 0, 0);
    Add_Float_to_SVA(area, 10, 20, &value, "%6.2f", 0x11000, 0, &on);
    const SvaItem *it = SVA_Slot(area)->last;
    EXPECT_EQ(it->aux, 6);
    EXPECT_EQ(it->x2, 1);     // bold flag
    EXPECT_EQ(it->font, 0);   // 0x1000 and the bold bit removed
}

TEST_F(Areas, ATextFieldCapacityIsItsBufferBoundedByTheEditScratch) {
    static char small[] = "abc       ";
    static char large[700];
    std::memset(large, 'x', sizeof large - 1);
    int on = 1;
    const int area = Define_Scrollable_View_Area(0, 0, 300, 300, 0, 0);
    Add_Text_Field_to_SVA(area, 10, 20, small, 0x1000, 0, &on);
    EXPECT_EQ(SVA_Slot(area)->last->aux, 10);
    Set_Text_Field_Width_of_SVA(area, 4);
    EXPECT_EQ(SVA_Slot(area)->last->y2, 4);
    Set_Text_Field_Width_of_SVA(area, 40);
    EXPECT_EQ(SVA_Slot(area)->last->y2, 10);
    Add_Text_Field_to_SVA(area, 10, 40, large, 0x1000, 0, &on);
    EXPECT_EQ(SVA_Slot(area)->last->aux, SVA_TEXT_FIELD_MAX);
    EXPECT_EQ(SVA_Slot(area)->last->y2, SVA_TEXT_FIELD_MAX);
}

TEST_F(Areas, AListIndexOutsideItsEntriesIsKeptAsStored) {
    static const SvaChoiceEntry entries[] = {{0, "a"}, {0, "b"}, {0, "c"}};
    int on = 1;
    for (int stored : {3, -1, 100}) {
        SCOPED_TRACE(stored);
        int choice = stored, image = stored;
        const int area = Define_Scrollable_View_Area(0, 0, 300, 300, 0, 0);
        Add_Choice_to_SVA(area, 10, 20, entries, 4096, 10, 3, &choice, &on);
        Add_Drop_Down_to_SVA(area, 10, 60, "x.bmp", 20, 20, 3, 0, &image, &on);
        Show_SVA(area);
        Redraw_SVA(area);
        EXPECT_EQ(choice, stored);
        EXPECT_EQ(image, stored);
        Undefine_SVA(area);
    }
}

TEST_F(Areas, SettersForTheLastItemIgnoreOtherKinds) {
    int var = 0, on = 1;
    const int area = Define_Scrollable_View_Area(0, 0, 300, 300, 0, 0);
    Set_Item_Unit_of_SVA(area, "cm");  // empty list
    Add_Text_to_SVA(area, 10, 20, "Text", 4096, 0, 0);
    Set_Item_Unit_of_SVA(area, "cm");
    Set_Hot_Area_Tooltip_of_SVA(area, "Hilfe", 0, 0, 0);
    Set_Item_Callback_of_SVA(area, [](intptr_t) {});
    EXPECT_EQ(SVA_Slot(area)->last->text2, nullptr);
    EXPECT_EQ(SVA_Slot(area)->last->change, nullptr);
    EXPECT_STREQ(SVA_Slot(area)->last->text, "Text");
    Add_Text_Button_to_SVA(area, 10, 40, "Knopf", 4096, 0, 0, 3, 1, &var);
    Set_Item_Callback_of_SVA(area, [](intptr_t) {});  // text buttons have no callback
    EXPECT_EQ(SVA_Slot(area)->last->change, nullptr);
    Add_Check_Button_to_SVA(area, 10, 60, "Haken", 4096, 0, &var, &on);
    Set_Item_Callback_of_SVA(area, [](intptr_t) {});
    EXPECT_NE(SVA_Slot(area)->last->change, nullptr);
    Add_Hot_Area_to_SVA(area, 0, 0, 10, 10, 4, &var);
    Set_Hot_Area_Style_of_SVA(area, 18);
    Set_Hot_Area_Tooltip_of_SVA(area, "Hilfe", 0, 0, 0);
    EXPECT_EQ(SVA_Slot(area)->last->aux, 18);
    EXPECT_STREQ(SVA_Slot(area)->last->text, "Hilfe");
}

TEST_F(Areas, CuttingAtAMarkerFreesItAndEverythingAfterIt) {
    struct Case {
        std::vector<int> markers;  // item list: 0 a text, k > 0 a marker with key k
        int key;
        int left;                  // items left
    };
    const Case cases[] = {
        {{0, 0, 5, 0, 0}, 5, 2},
        {{0, 0, 5, 0, 5, 0}, 5, 2},  // the first marker with the key
        {{0, 0, 5, 0}, 6, 4},        // no such marker: unchanged
        {{5, 0, 0}, 5, 0},           // a marker first: the list empties
    };
    for (const Case &c : cases) {
        const int area = Define_Scrollable_View_Area(0, 0, 300, 300, 0, 0);
        for (int m : c.markers) {
            if (m)
                Add_Marker_to_SVA(area, m);
            else
                Add_Text_to_SVA(area, 10, 20, "t", 4096, 0, 0);
        }
        Cut_SVA_at_Marker(area, c.key);
        EXPECT_EQ(Count_Items(area), c.left);
        const ScrollViewArea *s = SVA_Slot(area);
        if (c.left == 0) {
            EXPECT_EQ(s->first, nullptr);
            EXPECT_EQ(s->last, nullptr);
        } else {
            EXPECT_EQ(s->last->next, nullptr);
        }
        // The list goes on from the cut.
        Add_Text_to_SVA(area, 10, 20, "neu", 4096, 0, 0);
        EXPECT_EQ(Count_Items(area), c.left + 1);
        EXPECT_STREQ(s->last->text, "neu");
        Undefine_SVA(area);
    }
}

// Memory refused for an item, one of its text copies, an editor's state or lines, an item's new text
// or a band of rows ends the session with its note on memory (status 0) at every request the adder
// makes: a sheet that went on without the item, or with the item's old text, would show a field, a
// label or a result that is not there, or a value that is no longer the one computed.
TEST_F(Areas, MemoryRefusedForAnItemEndsTheSessionWithItsWord) {
    static char editor_text[20] = "";
    static int var = 0, on = 1;
    static double value = 1.5;
    struct Case {
        const char *what;
        int requests;                   // requests of the adder; each is refused in turn
        std::function<void(int)> before;  // what the area holds already
        std::function<void(int)> add;
    };
    const auto nothing = [](int) {};
    const std::vector<Case> cases = {
        {"text item", 2, nothing, [](int a) { Add_Text_to_SVA(a, 10, 20, "neu", 4096, 0, 0); }},
        {"button with tooltip", 3, nothing,
         [](int a) { Add_Sprite_Button_to_SVA(a, 0, 0, 5, 5, "b.bmp", 0, 0, 0, "tip", 1, &var, &on); }},
        {"text editor", 3, nothing,
         [](int a) { Add_Text_Editor_to_SVA(a, 0, 0, 100, 100, editor_text, 19, 0, 1, 1, nullptr); }},
        {"unit of a number field", 1,
         [](int a) { Add_Float_to_SVA(a, 10, 20, &value, "%.2lf", 4096, 0, nullptr); },
         [](int a) { Set_Item_Unit_of_SVA(a, "cm"); }},
        {"tooltip of a hot area", 1, [](int a) { Add_Hot_Area_to_SVA(a, 0, 0, 10, 10, 1, &var); },
         [](int a) { Set_Hot_Area_Tooltip_of_SVA(a, "Hilfe", 4096, 0, 0); }},
        {"band of rows", 1, nothing,
         [](int a) { Add_Row_Band_to_SVA(a, 40, 20, 3, [](int, void *, int) {}, nullptr, 1); }},
    };
    for (const Case &c : cases)
        for (int skip = 0; skip < c.requests; ++skip) {
            SCOPED_TRACE(std::string(c.what) + ", request " + std::to_string(skip) + " refused");
            const int area = Define_Scrollable_View_Area(0, 0, 300, 300, 0, 0);
            c.before(area);
            EXPECT_EXIT(
                {
                    shown = &session;
                    std::atexit(Report_Last_Box);
                    Tracked_Fail_After(skip, 1);
                    c.add(area);
                    std::exit(3);
                },
                ::testing::ExitedWithCode(0), "\\[Die Aktion erfordert eine Speicherkapazit");
            Undefine_SVA(area);
        }
}

// ---- Scrolling ----------------------------------------------------------------------------------

// An area of view 200 x 100 (with both sliders) over content 1000 x 500.
int Scrolled_Area(int hslider = 1, int vslider = 1) {
    const int area = Define_Scrollable_View_Area(10, 10, 210 + 17 * vslider, 110 + 17 * hslider, hslider, vslider);
    Add_Filled_Rect_to_SVA(area, 0, 0, 1000, 500, 0);
    Show_SVA(area);
    return area;
}

TEST_F(Areas, ARebuiltPageKeepsItsScrollOriginANewAreaStartsAtTheTop) {
    const int area = Scrolled_Area();
    Set_SVA_Scroll_Fraction(area, 0.5, 0.25);
    Show_SVA(area);
    int x = -1, y = -1;
    Inquire_SVA_Scroll(area, &x, &y);
    EXPECT_EQ(x, 400);
    EXPECT_EQ(y, 100);
    Clear_SVA(area);
    Add_Filled_Rect_to_SVA(area, 0, 0, 1000, 500, 0);
    Show_SVA(area);
    Inquire_SVA_Scroll(area, &x, &y);
    EXPECT_EQ(x, 400);
    EXPECT_EQ(y, 100);
    Undefine_SVA(area);
    const int again = Scrolled_Area();
    Inquire_SVA_Scroll(again, &x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

TEST_F(Areas, ScrollFractionsMoveOnlyAxesWithASlider) {
    struct Case {
        int hslider, vslider;
        double fx, fy;
        int x, y;  // scroll origin after Set_SVA_Scroll_Fraction from (7, 9)
    };
    const Case cases[] = {
        {1, 1, 2.0, -1, 800, 9},   // past the end: fully right; negative: y stays
        {0, 1, 2.0, -1, 7, 9},     // no horizontal slider: nothing
        {1, 1, 0.25, 0.5, 200, 200},
        {1, 0, 0.0, 1.0, 0, 9},
    };
    for (const Case &c : cases) {
        const int area = Scrolled_Area(c.hslider, c.vslider);
        ScrollViewArea *s = SVA_Slot(area);
        s->scroll_x = 7;
        s->scroll_y = 9;
        Set_SVA_Scroll_Fraction(area, c.fx, c.fy);
        EXPECT_EQ(s->scroll_x, c.x);
        EXPECT_EQ(s->scroll_y, c.y);
        Undefine_SVA(area);
    }
    const int fits = Define_Scrollable_View_Area(0, 0, 500, 500, 1, 1);
    Add_Text_to_SVA(fits, 10, 20, "kurz", 4096, 0, 0);
    double fx = -1, fy = -1;
    Get_SVA_Scroll_Fraction(fits, &fx, &fy);
    EXPECT_EQ(fx, 0.0);
    EXPECT_EQ(fy, 0.0);
}

TEST_F(Areas, AScrollStepPastTheEndIsShortened) {
    struct Case {
        int x0, y0;  // scroll origin before
        int dx, dy, taken_x, taken_y;
    };
    const Case cases[] = {
        {0, 0, 100, 50, 100, 50},
        {100, 50, 800, 500, 700, 350},   // the content ends at 800, 400
        {300, 200, -900, -10, -300, -10},
    };
    for (const Case &c : cases) {
        const int area = Scrolled_Area();
        ScrollViewArea *s = SVA_Slot(area);
        Set_Scrollable_Area_PS(s->handle, c.x0, c.y0);
        int dx = c.dx, dy = c.dy;
        Scroll_SVA_By(area, &dx, &dy);
        EXPECT_EQ(dx, c.taken_x);
        EXPECT_EQ(dy, c.taken_y);
        EXPECT_EQ(s->scroll_x, c.x0 + c.taken_x);
        EXPECT_EQ(s->scroll_y, c.y0 + c.taken_y);
        Undefine_SVA(area);
    }
}

TEST_F(Areas, ScrollingToARectangleBringsItsBottomToTheViewsBottom) {
    const int area = Scrolled_Area();
    Scroll_SVA_to_Rect(area, 20, 30, 60, 50);  // visible: nothing happens
    int x, y;
    Inquire_SVA_Scroll(area, &x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    Scroll_SVA_to_Rect(area, 20, 300, 60, 340);
    Inquire_SVA_Scroll(area, &x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 340 - 100);
}

}  // namespace
