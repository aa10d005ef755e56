// Widget kit core and labels: text widths with markup, indent levels, the value registries and
// their write-back at the end of a dialog (integers rounded, scaled values divided back, bounded
// values clamped, full registries and deep nesting refused), and the widths and positions the
// labels, text fields and radio buttons report.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "extras/widgetkit/widgetkit.h"
#include "screenkit/sva.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"
#include "zqhost/test_api.h"
#include "widget_test_page.h"

namespace {

using namespace widget_test;

class Kit : public ::testing::Test {
protected:
    zqhost::test::Session s{{.screen = {800, 600}, .unattended = zqhost::Unattended::Fail}};
};

TEST_F(Kit, MarkupCountsOnlyTheTextTheReaderSees) {
    struct Case {
        const char *what;
        std::string text;
        int expected;
    };
    Pop_RFont(WIDGET_FONT);
    const Case cases[] = {
        {"plain text", "Betongüte"_cp, Plain("Betongüte"_cp)},
        {"colour segment: number and letters do not count",
         "ab\xCE" "C12 cd\xCE" "x ef", Plain("ab") + Plain("cd") + Plain(" ef")},
        {"emphasis with one character adds nothing", "ab\xCE" "Bq\xCE" "x", Plain("ab")},
        {"emphasis with two characters", "\xCE" "Bqr\xCE" "x", Plain("qr")},
        {"another code letter adds nothing", "\xCE" "Zabc\xCE" "x" "de", Plain("de")},
        {"lower-case code letter", "\xCE" "c3 gh\xCE" "x", Plain("gh")},
        {"colour segment without text after the blank", "\xCE" "C3 \xCE" "x" "ab", Plain("ab")},
        {"the closing letter is skipped, the rest counts", "a\xCE" "Bqr\xCE" "xy",
         Plain("a") + Plain("qr") + Plain("y")},
        {"no closing escape", "ab\xCE" "Bcd", Plain("ab") + Plain("cd")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = c.text;
        EXPECT_EQ(Markup_Text_Width(c.text.c_str()), c.expected);
        EXPECT_EQ(c.text, before);
    }
    Push_RFont();
}

TEST_F(Kit, TextWidthsAddTheFrameAndTheStyle) {
    const int w = Plain("Rohdichte");
    EXPECT_EQ(Widget_Text_Width("Rohdichte", WIDGET_FONT), w + 3);
    EXPECT_EQ(Widget_Text_Width("Rohdichte", WIDGET_FONT | WIDGET_BOLD), w + 5);
    EXPECT_EQ(Widget_Text_Width("", WIDGET_FONT), 0);
    EXPECT_EQ(Widget_Text_Width("", WIDGET_FONT | WIDGET_PALE), 2);
    // Column of two texts: the widest plus 5, less 2 without a style bit, in whole 8-pixel
    // cells, plus 33 for the field's frame.
    const char texts[2][8] = {"il", "MMMMMM"};
    const int widest = std::max(Plain("il"), Plain("MMMMMM")) + 3;
    EXPECT_EQ(Widget_Column_Width(texts[0], 8, 2, WIDGET_FONT), widest / 8 * 8 + 33);
    EXPECT_EQ(Widget_Column_Width(texts[0], 8, 0, WIDGET_FONT), 33);
}

TEST_F(Kit, IndentLevelsAndTheirColours) {
    EXPECT_EQ(Indent_Level_X(2), 50);   // 2 * 20 + 10
    struct Case {
        int x, entry;
    };
    const int light[] = {BLACK_CI, Nearest_Color_Index(132, 97, 66), Nearest_Color_Index(64, 128, 192)};
    for (const Case c : {Case{50, 2}, Case{30, 1}, Case{29, 0}, Case{0, 0}, Case{400, 2}}) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(Level_Colour(c.x), light[c.entry]);
    }
    EXPECT_EQ(Level_Colour_Dark(30), Nearest_Color_Index(100, 72, 49));
    Set_Level_Colour(7, 3);   // beyond the table: its last entry
    EXPECT_EQ(Level_Colour(50), 3);
    Set_Indent_Step(5);
    Set_Indent_Base(0);
    EXPECT_EQ(Indent_Level_X(3), 15);
    Reset_Indent_Levels();
    EXPECT_EQ(Indent_Level_X(1), 30);
}

TEST_F(Kit, AnIntegerEditedAsANumberFollowsItsDoubleAndIsRoundedBack) {
    int n = 7, m = -1;
    double *first = nullptr;
    EXPECT_EQ(Run_Page([&](int) {
                  first = Register_Int_As_Double(&n);
                  EXPECT_DOUBLE_EQ(*first, 7.0);
                  *first = 7.6;
                  // The page is built again: the same double, and the int follows it.
                  EXPECT_EQ(Register_Int_As_Double(&n), first);
                  EXPECT_EQ(n, 8);
                  EXPECT_EQ(Registered_Int_Value(&n), 8);
                  EXPECT_EQ(Registered_Int_Value(&m), WIDGET_NO_INT);
                  *Register_Int_As_Double(&m) = -2.5;   // halves away from zero
                  Set_Registered_Int(&n, 12);
                  EXPECT_DOUBLE_EQ(*first, 12.0);
              }),
              1);
    EXPECT_EQ(n, 12);
    EXPECT_EQ(m, -3);
    // Written back on cancel too, and released: outside a dialog nothing is registered.
    EXPECT_EQ(Run_Page([&](int) { *Register_Int_As_Double(&n) = 4.49; }, DIALOG_CANCEL), 0);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(Registered_Int_Value(&n), WIDGET_NO_INT);
}

TEST_F(Kit, ScaledValuesAreMultipliedOncePerDialogAndDividedBackOnBothWaysOut) {
    for (const int way : {DIALOG_CONFIRM, DIALOG_CANCEL}) {
        SCOPED_TRACE(way);
        double fck = 25000.0;   // kN/m², shown in MN/m²
        double ratio = 2.5;
        Run_Page(
            [&](int) {
                EXPECT_EQ(Register_Scaled_Value(&fck, 0.001), 0);
                EXPECT_EQ(Register_Scaled_Value(&fck, 0.001), 0);   // a rebuild: not again
                EXPECT_DOUBLE_EQ(fck, 25.0);
                Register_Scaled_Value(&ratio, 100.0);
                EXPECT_DOUBLE_EQ(ratio, 250.0);
                fck = 30.0;   // typed
            },
            way);
        EXPECT_DOUBLE_EQ(fck, 30000.0);
        EXPECT_DOUBLE_EQ(ratio, 2.5);
    }
    // No dialog open: refused, and the value is left unscaled.
    double v = 3.0;
    EXPECT_EQ(Register_Scaled_Value(&v, 1000.0), 1);
    EXPECT_DOUBLE_EQ(v, 3.0);
}

TEST_F(Kit, BoundedValuesAreClampedToTheirRange) {
    double density = 450.0, other = 2500.0;
    Run_Page([&](int) {
        EXPECT_EQ(Register_Float_Range(&density, 500.0, 2200.0), 0);
        struct Case {
            double typed, kept;
        };
        for (const Case c : {Case{450, 500}, Case{2500, 2200}, Case{1800, 1800}, Case{500, 500}}) {
            density = c.typed;
            Clamp_Float_To_Range(&density);
            EXPECT_DOUBLE_EQ(density, c.kept);
        }
        Clamp_Float_To_Range(&other);   // not registered
        EXPECT_DOUBLE_EQ(other, 2500.0);
    });
}

// A registry holds 99 entries. A scaled value beyond them would be multiplied and never divided
// back: it is refused and left in its own units; every counted value comes back.
TEST_F(Kit, FullRegistriesRefuseFurtherEntriesWithoutCorruptingValues) {
    std::vector<double> values(100, 2.0);
    std::vector<int> ints(100, 5);
    std::vector<double> ranged(100, 1000.0);
    Run_Page([&](int) {
        for (int i = 0; i < 99; ++i) {
            EXPECT_EQ(Register_Scaled_Value(&values[i], 10.0), 0);
            Register_Int_As_Double(&ints[i]);
            EXPECT_EQ(Register_Float_Range(&ranged[i], 500, 2200), 0);
        }
        EXPECT_EQ(Register_Scaled_Value(&values[99], 10.0), 1);
        EXPECT_DOUBLE_EQ(values[99], 2.0);
        EXPECT_DOUBLE_EQ(values[98], 20.0);
        *Register_Int_As_Double(&ints[99]) = 9.0;   // the spare slot: never written back
        *Register_Int_As_Double(&ints[0]) = 9.0;
        EXPECT_EQ(Register_Float_Range(&ranged[99], 500, 2200), 1);
        ranged[99] = 100.0;
        Clamp_Float_To_Range(&ranged[99]);
        EXPECT_DOUBLE_EQ(ranged[99], 100.0);
    });
    for (int i = 0; i < 100; ++i) EXPECT_DOUBLE_EQ(values[i], 2.0) << i;
    EXPECT_EQ(ints[0], 9);
    EXPECT_EQ(ints[99], 5);
}

// Dialogs nest at most five deep: a sixth is refused without a sheet and answers 0.
int depth_reached = 0;
int sixth_result = -1;
void Nested_Page(int, int) {
    ++depth_reached;
    DialogSpec layout;
    Init_Dialog_Spec(&layout);
    layout.preset_event = DIALOG_CONFIRM;
    DialogPage page;
    Init_Dialog_Pages(1, &page);
    page.content = Nested_Page;
    if (Dialog_Level() < WIDGET_MAX_LEVELS) {
        EXPECT_EQ(Edit_Dialog(&layout, &page), 1);
    } else {
        sixth_result = Edit_Dialog(&layout, &page);
    }
}

TEST_F(Kit, NestingBeyondFiveDialogsIsRefused) {
    DialogSpec layout;
    Init_Dialog_Spec(&layout);
    layout.preset_event = DIALOG_CONFIRM;
    DialogPage page;
    Init_Dialog_Pages(1, &page);
    page.content = Nested_Page;
    EXPECT_EQ(Edit_Dialog(&layout, &page), 1);
    EXPECT_EQ(depth_reached, 5);
    EXPECT_EQ(sixth_result, 0);
    EXPECT_EQ(s.sheets_defined().size(), 5u);
    EXPECT_EQ(Dialog_Level(), 0);
    EXPECT_EQ(Widget_Area_Count(), 0);
    EXPECT_EQ(Widget_Hover_On(), 0);
}

TEST_F(Kit, SelectingAnAreaResetsTheStateAndFindsItsRegistration) {
    Set_Widget_Font(WIDGET_FONT | WIDGET_BOLD);
    Select_Widget_Area(7);   // no record registers area 7
    int x = 0, y = 0;
    Widget_Area_Origin(&x, &y);
    EXPECT_EQ(x, -1000);
    EXPECT_EQ(y, -1000);
    EXPECT_EQ(Widget_Font(), WIDGET_FONT);
    EXPECT_EQ(Widget_Colour(), Nearest_Color_Index(0, 0, 0));
    EXPECT_EQ(Widget_Fill_Colour(), Nearest_Color_Index(255, 255, 255));
    Run_Page([&](int area) {
        const WidgetAreaRecord *r = Widget_Area_Record(0);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->area, area);
        Widget_Area_Origin(&x, &y);
        EXPECT_EQ(x, r->x1);
        EXPECT_EQ(y, r->y1);
        EXPECT_EQ(Widget_Hover_On(), 1);
    });
}

TEST_F(Kit, RecordDefaults) {
    DialogSpec layout;
    std::memset(&layout, 0x5A, sizeof layout);
    EXPECT_EQ(Init_Dialog_Spec(&layout), &layout);
    EXPECT_EQ(layout.type, 0u);
    EXPECT_EQ(layout.sheet_number, 40);
    EXPECT_EQ(layout.height, 150);
    EXPECT_EQ(layout.width, 200);
    EXPECT_EQ(layout.top + layout.bottom + layout.left + layout.right, 32);
    EXPECT_EQ(layout.title[0], '\0');
    EXPECT_EQ(layout.event, nullptr);
    EXPECT_EQ(layout.end, nullptr);
    EXPECT_EQ(layout.last_page, -1);
    EXPECT_EQ(layout.preset_event, -1);
    DialogPage pages[3];
    std::memset(pages, 0x5A, sizeof pages);
    Init_Dialog_Pages(2, pages);
    EXPECT_EQ(pages[1].state, 1);
    EXPECT_EQ(pages[1].caption_colour, -9);
    EXPECT_EQ(pages[1].disabled_colour, -6);
    EXPECT_EQ(pages[1].table_x, 30);
    EXPECT_EQ(pages[1].table_y, 10);
    EXPECT_EQ(pages[1].content, nullptr);
    EXPECT_EQ(pages[2].state, 0x5A5A5A5A);   // only the count given
}

// ---- Labels and fields ------------------------------------------------------------------------

TEST_F(Kit, LabelsReportTheirWidthsAndPositions) {
    Run_Page([&](int area) {
        int on = 1;
        EXPECT_EQ(Put_Label(10, 20, "", 1), 0);
        Set_Widget_Font(WIDGET_FONT | WIDGET_BOLD);
        EXPECT_EQ(Put_Label(10, 20, "", 1), 2);
        Set_Widget_Font(WIDGET_FONT);
        EXPECT_EQ(Widget_Label_Pale(10, 20, "", &on), 2);
        const int w = Widget_Text_Width("Stahlgüte"_cp, WIDGET_FONT);
        Clear_SVA(area);
        EXPECT_EQ(Widget_Label_Aligned(200, 20, "Stahlgüte"_cp, 1, 1, &on), w);
        EXPECT_EQ(Widget_Label_Aligned(200, 20, "Stahlgüte"_cp, 0, 4, &on), w);
        EXPECT_EQ(Widget_Label_Aligned(200, 20, "Stahlgüte"_cp, 4, 0, &on), w);
        const auto items = Items(area);
        ASSERT_EQ(items.size(), 3u);
        EXPECT_EQ(items[0]->x1, 200 - w);
        EXPECT_EQ(items[0]->y1, 20);
        EXPECT_EQ(items[1]->x1, 200 - Near_Int(w / 2.0));
        EXPECT_EQ(items[1]->y1, 29);   // y is the top of the line
        EXPECT_EQ(items[2]->y1, 25);   // y is the middle
    });
}

TEST_F(Kit, AnInactiveClickableLabelIsGreyAndHasNoHotArea) {
    Run_Page([&](int area) {
        int target = 0, on = 1, off = 0;
        const int w = Widget_Text_Width("Betonparameter", WIDGET_FONT);
        EXPECT_EQ(Put_Label_Clickable(10, 20, "Betonparameter", 3, &target, &off), w);
        auto items = Items(area);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0]->colour, Nearest_RGB_Color(198, 195, 198));
        Clear_SVA(area);
        Put_Label_Clickable(10, 20, "Betonparameter", 3, &target, &on);
        items = Items(area);
        ASSERT_EQ(items.size(), 2u);
        EXPECT_EQ(items[1]->kind, SVA_HOT_AREA);
        EXPECT_EQ(items[1]->x1, 10);
        EXPECT_EQ(items[1]->y1, 10);
        EXPECT_EQ(items[1]->x2, 10 + w);
        EXPECT_EQ(items[1]->y2, 20);
    });
}

TEST_F(Kit, IndexLabelsPlaceTheIndexBehindTheText) {
    Run_Page([&](int area) {
        int on = 1;
        const int w1 = Plain("f"), w2 = Plain("ck", WIDGET_FONT_SMALL);
        EXPECT_EQ(Put_Label_Index(10, 40, "f", "ck", &on), (w1 + 3) + (w2 + 4));
        EXPECT_EQ(Put_Label_Index(10, 40, "f", "", &on), w1 + 3);
        const auto items = Items(area);
        ASSERT_EQ(items.size(), 3u);
        EXPECT_EQ(items[1]->x1, 10 + w1 + 3 + 1);
        EXPECT_EQ(items[1]->y1, 41);
        EXPECT_EQ(items[1]->font, WIDGET_FONT_SMALL);
        // Aligned: the whole width right of x, the index small behind the text.
        const int width = (w1 + 3) + (w2 + 6) - 2;
        EXPECT_EQ(Put_Label_Index_Aligned(100, 40, "f", "ck", 1, 1, &on), width);
    });
}

TEST_F(Kit, TextFieldsArePaddedToTheirCapacity) {
    Run_Page([&](int area) {
        int on = 1, ro = -1;
        struct Case {
            const char *start;
            int n;
            const char *padded;
        };
        for (const Case c : {Case{"ab", 5, "ab   "}, Case{"abcdefg", 5, "abcde"}, Case{"", 3, "   "}}) {
            char buffer[16] = {};
            std::strcpy(buffer, c.start);
            Widget_Text_Field_Padded(10, 20, buffer, c.n, &on);
            EXPECT_STREQ(buffer, c.padded);
        }
        char name[16] = "abcd";
        EXPECT_EQ(Widget_Text_Field_Width(10, 50, name, 4, 10, &ro), 99);
        EXPECT_EQ(std::strlen(name), 10u);
        const SvaItem *field = SVA_Slot(area)->last;
        EXPECT_EQ(field->kind, SVA_TEXT_FIELD);
        EXPECT_EQ(field->x1, 17);
        EXPECT_EQ(*field->active, 0);   // shown read-only
        char empty[1] = "";
        EXPECT_EQ(Widget_Text_Field(10, 20, empty, 0, &on), 13);
    });
}

TEST_F(Kit, ARadioButtonRecordsItsRectangleAndActivity) {
    Run_Page([&](int area) {
        int v = 2, on = 1, off = 0;
        EXPECT_EQ(Widget_Radio_Button(40, 60, nullptr, 1, &v, &off), 13);
        int x1, y1, x2, y2, act;
        Last_Widget(&x1, &y1, &x2, &y2, &act);
        EXPECT_EQ(x1, 40);
        EXPECT_EQ(y1, 47);
        EXPECT_EQ(x2, 53);
        EXPECT_EQ(y2, 65);
        EXPECT_EQ(act, 0);
        const int w = Plain("zwei");
        EXPECT_EQ(Widget_Radio_Button(40, 80, "zwei", 2, &v, &on), w + 23);
        const SvaItem *it = SVA_Slot(area)->last;
        EXPECT_EQ(it->x1, 60);
        EXPECT_EQ(it->x2, 1);   // the chosen one is bold
    });
}

TEST_F(Kit, TheBoundedFieldKeepsOneRangeEntryForItsVariable) {
    double density = 1800.0;
    std::vector<double> others(98, 1000.0);
    Run_Page([&](int) {
        int on = 1;
        EXPECT_EQ(Widget_Bounded_Float_Field(10, 20, &density, &on), 79);
        EXPECT_EQ(Widget_Bounded_Float_Field(10, 20, &density, &on), 79);
        // 1 + 98 entries fill the registry exactly; a second entry for the density would not
        // have left room for the last of them.
        for (double &o : others) EXPECT_EQ(Register_Float_Range(&o, 0, 1), 0);
        double one_more = 0;
        EXPECT_EQ(Register_Float_Range(&one_more, 0, 1), 1);
    });
}

TEST_F(Kit, WidgetsWithoutATargetAreaPlaceNothing) {
    Select_Widget_Area(-1);
    int on = 1, v = 0;
    char text[8] = "abc";
    EXPECT_EQ(Widget_Label(10, 10, "x", &on), 0);
    EXPECT_EQ(Widget_Label_Pale(10, 10, "x", &on), 0);
    EXPECT_EQ(Widget_Text_Field(10, 10, text, 0, &on), 0);
    EXPECT_EQ(Widget_Radio_Button(10, 10, "x", 1, &v, &on), 0);
    EXPECT_EQ(Widget_Label_Printf(10, 10, "%d", 3), 0);
}

}  // namespace
