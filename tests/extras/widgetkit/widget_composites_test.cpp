// Composites of the widget kit: number fields (widths, scaled and limited values, states), grade
// lists and the free-definition dialogs, bitmap and hover buttons with their tooltips, column
// header lists, the hint page and the remark editor.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <functional>
#include <string>
#include <vector>

#include "extras/material/property_records.h"
#include "extras/pixel/screen_texts.h"
#include "extras/widgetkit/widgetkit.h"
#include "itools/memory.h"
#include "screenkit/sva.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"
#include "zqhost/test_api.h"
#include "widget_test_page.h"

namespace {

using namespace widget_test;

class Composites : public ::testing::Test {
protected:
    zqhost::test::Session s{{.screen = {800, 600}, .unattended = zqhost::Unattended::Fail}};
};

// ---- Number fields ------------------------------------------------------------------------------

TEST_F(Composites, NumberFieldsTakeEightPixelsACharacterAndShowTheirState) {
    double a = 1.5;
    int on = 1, ro = -1, off = 0;
    Run_Page([&](int area) {
        EXPECT_EQ(Number_Field(10, 20, &a, 8, 2, &on), 79);   // 8 * 8 + 15
        const SvaItem *f = Last_Of(area, SVA_FLOAT);
        EXPECT_EQ(f->x1, 17);
        EXPECT_STREQ(f->text, "%8.2f");
        EXPECT_NE(*f->active, 0);
        EXPECT_EQ(Number_Field(10, 20, &a, 0, 2, &on), 0);
        Clear_SVA(area);
        const int blue = Nearest_Color_Index(0, 0, 150);
        Set_Widget_Colour(blue);
        Number_Field(10, 40, &a, 5, 1, &ro);
        auto items = Items(area);
        ASSERT_EQ(items.size(), 2u);
        EXPECT_EQ(items[0]->kind, SVA_FILLED_RECT);    // the light grey box behind it
        EXPECT_EQ(items[0]->colour, Nearest_RGB_Color(220, 220, 220));
        EXPECT_EQ(*items[1]->active, 0);
        EXPECT_EQ(items[1]->colour, Shade_Color(blue, 40.0));   // the text lighter
        EXPECT_NE(items[1]->colour, blue);
        Clear_SVA(area);
        Number_Field(10, 40, &a, 5, 1, &off);
        items = Items(area);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0]->colour, Nearest_RGB_Color(198, 195, 198));
        EXPECT_EQ(*items[0]->active, 0);
    });
}

TEST_F(Composites, IntegerFieldsAreClampedAtEveryBuild) {
    struct Case {
        int start, shown;
    };
    for (const Case c : {Case{12, 10}, Case{-3, 1}, Case{5, 5}}) {
        SCOPED_TRACE(c.start);
        int n = c.start, on = 1;
        Run_Page([&](int area) {
            Int_Number_Field_Clamped(10, 20, &n, 4, 1, 10, &on);
            EXPECT_DOUBLE_EQ(*Last_Of(area, SVA_FLOAT)->value, c.shown);
            EXPECT_STREQ(Last_Of(area, SVA_FLOAT)->text, "%4.0f");
        });
        EXPECT_EQ(n, c.shown);
    }
}

// fck typed as 25 in MN/m² with the factor 0.001 is kept as 25000 kN/m²; the page is built on
// every pass and the value is multiplied once.
TEST_F(Composites, AScaledFieldTypedInItsUnitKeepsTheCallersUnit) {
    double fck = 30000.0;
    int on = 1;
    DialogSpec layout;
    Init_Dialog_Spec(&layout);
    DialogPage page;
    Init_Dialog_Pages(1, &page);
    page.content = Page_Body;
    page_body = [&](int) { Scaled_Number_Field(10, 20, &fck, 0.001, 8, 2, &on); };
    s.click(kAreaX + 30, kAreaY + 16).idle();
    s.key({KEY_CTRL_A}).type("25").key(KEY_ENTER);
    s.click_element(zqhost::Elem::Ok);
    EXPECT_EQ(Edit_Dialog(&layout, &page), 1);
    page_body = nullptr;
    EXPECT_DOUBLE_EQ(fck, 25000.0);
}

TEST_F(Composites, ALimitedFieldHintsOnceAndClamps) {
    struct Case {
        double typed;
        bool hint;
        double kept;
    };
    // 0.04 above the maximum rounds to 0.0 at one decimal: no hint, but clamped all the same.
    const Case cases[] = {{2200.04, false, 2200.0}, {2200.06, true, 2200.0}, {499.9, true, 500.0},
                          {1800.0, false, 1800.0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        const std::size_t boxes = s.boxes().size();
        if (c.hint) s.answer(true);
        double density = c.typed;
        int on = 1;
        Run_Page([&](int) {
            Limited_Number_Field(10, 20, &density, 1.0, 8, 1, 500.0, 2200.0, "Rohdichte", &on);
        });
        EXPECT_DOUBLE_EQ(density, c.kept);
        ASSERT_EQ(s.boxes().size(), boxes + (c.hint ? 1 : 0));
        if (c.hint) {
            std::string all;
            for (const std::string &l : s.boxes().back().lines) all += l;
            const char *expected = c.typed > 2200 ? "Rohdichte darf den Wert 2200.0 nicht überschreiten"_cp
                                                  : "Rohdichte darf den Wert 500.0 nicht unterschreiten"_cp;
            EXPECT_NE(all.find(expected), std::string::npos) << all;
        }
    }
}

TEST_F(Composites, LabelledFieldsAndCheckButtonsLineUp) {
    double v = 2.0;
    int on = 1, flag = 1;
    Run_Page([&](int area) {
        const int lw = Plain("Breite"), uw = Widget_Text_Width("cm", WIDGET_FONT);
        // label, 8 - 2 pixels (plain font), the field of 6 characters, 3 pixels, the unit
        const int fx = 10 + lw + 6;
        EXPECT_EQ(Labelled_Number_Field(10, 20, "Breite", &v, 6, 2, "cm", &on), fx + 63 + 3 + uw - 10);
        EXPECT_EQ(Last_Of(area, SVA_FLOAT)->x1, fx + 7);
        EXPECT_EQ(Check_Button_Widget(10, 50, "Haken", &flag, &on), Plain("Haken") + 23);
        EXPECT_EQ(Last_Of(area, SVA_CHECK)->x2, 1);   // set and active: bold
        EXPECT_EQ(Check_Button_Widget(10, 80, "", &flag, &on), 13);
    });
}

// ---- Grade lists --------------------------------------------------------------------------------

TEST_F(Composites, GradeListsHoldTheEntriesTheirFlagsAsk) {
    struct Case {
        int full, flags, count, alpha;
        const char *first, *last;
    };
    const Case cases[] = {
        {1, 1 | 2 | 4 | 8, 35, 1, "B15", "frei"},
        {1, 0, 15, 0, "C12/15", "C100/115"},
        {0, 1, 5, 0, "B15", "B55"},
        {0, 0, 0, 0, nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.flags);
        GradeList *l = GradeList_Concrete(c.full, c.flags);
        EXPECT_EQ(l->count, c.count);
        EXPECT_EQ(l->alpha, c.alpha);
        if (c.first) {
            EXPECT_STREQ(l->names, c.first);
            EXPECT_STREQ(l->names + (l->count - 1) * l->stride, c.last);
        }
        GradeList_Free(l);
    }
    GradeList *steel = GradeList_Steel(2);
    ASSERT_EQ(steel->count, 8);
    EXPECT_STREQ(steel->names + 4 * 13, "B500A");
    EXPECT_EQ(steel->ids[7], GRADE_FREE_STEEL_ID);
    GradeList_Free(steel);
    GradeList_Free(nullptr);
}

TEST_F(Composites, GradeLookUpsSkipSeparators) {
    GradeList *l = GradeList_Concrete(1, 1 | 2 | 4);
    EXPECT_EQ(GradeList_Find(l, 99, 0), 0);
    const int lc = GradeList_Find(l, 5, GRADE_LIGHTWEIGHT);
    EXPECT_STREQ(l->names + lc * l->stride, "LC12/13");
    EXPECT_STREQ(l->names + GradeList_Find(l, 5, 0) * l->stride, "C12/15");
    int id = 0, flags = 0;
    GradeList_Id_At(l, 5, &id, &flags);   // the separator after the withdrawn grades
    EXPECT_EQ(id, 4);                     // B55 above it
    EXPECT_EQ(flags, GRADE_WITHDRAWN_CONCRETE);
    GradeList_Id_At(l, l->count, &id, &flags);
    EXPECT_EQ(id, -1);
    EXPECT_EQ(flags, 0);
    GradeList_Id_At(l, 0, &id, nullptr);
    EXPECT_EQ(id, 0);
    GradeList_Free(l);
}

TEST_F(Composites, AChoiceListIsAsWideAsItsWidestEntry) {
    GradeList *l = GradeList_Concrete(1, 0);
    int index = 2, on = 1;
    Run_Page([&](int area) {
        int widest = 0;
        for (int i = 0; i < l->count; ++i) widest = std::max(widest, Plain(l->names + i * l->stride));
        const int chars = (widest + 3) / 8;
        EXPECT_EQ(Grade_Choice_Widget(10, 20, l, &index, &on), chars * 8 + 33);
        const SvaItem *c = Last_Of(area, SVA_CHOICE);
        EXPECT_EQ(c->x1, 17);
        EXPECT_EQ(c->aux2, 15);
        EXPECT_STREQ(c->entries[2].text, "C20/25");
        EXPECT_EQ(Choice_List_Widget(10, 20, l->names, nullptr, 1, 3, &index, &on), 0);
    });
    GradeList_Free(l);
}

// The record is kept before the dialog resets it to C25/30: Cancel gives the earlier values back.
TEST_F(Composites, CancellingTheFreeConcreteDialogGivesTheEarlierValuesBack) {
    ConcreteRecord r{};
    Set_Concrete_Grade(&r, 6, 0, 2200.0);   // C35/45
    const ConcreteRecord before = r;
    s.click_element(zqhost::Elem::Break);
    EXPECT_EQ(Free_Concrete_Dialog(&r), 0);
    EXPECT_EQ(std::memcmp(&r, &before, sizeof r), 0);
    EXPECT_EQ(s.sheets_defined().back().title, "Freie Definition des Betons");
    // Confirmed: the dialog starts from C25/30 (fck 25 MN/m² = 25000 kN/m²), back in kN/m².
    s.script("screenshot free_concrete");
    s.click_element(zqhost::Elem::Ok);
    EXPECT_EQ(Free_Concrete_Dialog(&r), 1);
    EXPECT_DOUBLE_EQ(r.fck, 25000.0);
    EXPECT_STREQ(r.name, "C25/30");
}

TEST_F(Composites, CancellingTheFreeSteelDialogGivesTheEarlierValuesBack) {
    ReinfSteelRecord r{};
    Set_ReinfSteel_Grade(&r, 1);
    r.fyk = 123.0;
    const ReinfSteelRecord before = r;
    s.click_element(zqhost::Elem::Break);
    EXPECT_EQ(Free_Steel_Dialog(&r), 0);
    EXPECT_EQ(std::memcmp(&r, &before, sizeof r), 0);
}

TEST_F(Composites, TheFreeGradeShowsItsPageInlineOrALink) {
    GradeList *l = GradeList_Concrete(1, 4);
    ConcreteRecord r{};
    Set_Concrete_Grade(&r, 3, 0, 2200.0);
    int index = l->count - 1;   // "frei"
    Run_Page([&](int area) {
        EXPECT_EQ(Concrete_Grade_Selector(area, 85, 40, &r, l, &index), 183);
        Clear_SVA(area);
        Set_Material_Page_Link_Mode(1);
        EXPECT_EQ(Concrete_Grade_Selector(area, 85, 40, &r, l, &index), 23);
        EXPECT_EQ(Last_Of(area, SVA_HOT_AREA)->x1, 10);
        Set_Material_Page_Link_Mode(0);
        index = 1;   // C16/20: nothing below the choice
        EXPECT_EQ(Concrete_Grade_Selector(area, 85, 40, &r, l, &index), 0);
    });
    GradeList_Free(l);
}

// ---- Bitmap and hover buttons, tooltips ---------------------------------------------------------

TEST_F(Composites, BitmapButtonsAreAnchoredByTheirModes) {
    int x1, y1, x2, y2;
    Anchor_Rect(100, 50, 20, 31, 4, 4, &x1, &y1, &x2, &y2);
    EXPECT_EQ(x1, 85);   // 15 pixels left of x
    EXPECT_EQ(y1, 40);
    EXPECT_EQ(x2, 116);
    Anchor_Rect(100, 50, 20, 31, 2, 1, &x1, &y1, &x2, &y2);
    EXPECT_EQ(x1, 69);
    EXPECT_EQ(y1, 30);
    int variable = 3, off = 0, target = 0;
    Run_Page([&](int area) {
        Radio_Bitmap_Button(area, 10, 20, 3, &variable, "sa.bmp", "ua.bmp", "si.bmp", "ui.bmp", &off);
        EXPECT_STREQ(Last_Of(area, SVA_BITMAP)->text, "si.bmp");
        Bitmap_Hot_Button(area, 100, 50, 20, 31, 0, 0, "a.bmp", "i.bmp", 0, 1, &target, nullptr);
        EXPECT_STREQ(Last_Of(area, SVA_BITMAP)->text, "i.bmp");
        EXPECT_EQ(Last_Of(area, SVA_HOT_AREA), nullptr);
    });
}

TEST_F(Composites, TheComponentImportIsGreyWithoutTheTool) {
    int target = 0, on = 1;
    Run_Page([&](int area) {
        Import_From_Component_Button(10, 40, nullptr, 7, &target, &on);
        bool zq = false;
        for (const SvaItem *it : Items(area))
            if (it->kind == SVA_TEXT && std::strcmp(it->text, "ZQ-") == 0) zq = true;
        EXPECT_TRUE(zq);
        const SvaItem *sprite = Last_Of(area, SVA_SPRITE);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(*sprite->active, 0);
        EXPECT_EQ(Items(area)[0]->colour, Nearest_RGB_Color(198, 195, 198));
    });
}

TEST_F(Composites, TheComponentImportIsActiveWithTheToolInstalled) {
    const std::filesystem::path exec =
        std::filesystem::temp_directory_path() / ("zq_widget_exec_" + std::to_string(::getpid()));
    std::filesystem::create_directories(exec);
    std::ofstream(exec / "DarUzuve.exe") << "tool";
    std::filesystem::permissions(exec / "DarUzuve.exe", std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    s.set_env("EXEC", exec.string().c_str());
    int target = 0, on = 1;
    Run_Page([&](int area) {
        const int w = Import_From_Component_Button(10, 40, "Lasten aus ", 7, &target, &on);
        const SvaItem *sprite = Last_Of(area, SVA_SPRITE);
        ASSERT_NE(sprite, nullptr);
        EXPECT_NE(*sprite->active, 0);
        ASSERT_NE(Last_Of(area, SVA_BITMAP), nullptr);
        EXPECT_STREQ(Last_Of(area, SVA_BITMAP)->text, "SniZQ.bmp");
        // label + 3, 21 for the logo, "Programmen ..." + 3, then the 51-pixel button 3 further.
        EXPECT_EQ(w, sprite->x1 - 3 - 10 + 54);
    });
    std::filesystem::remove_all(exec);
}

TEST_F(Composites, TheHoverHandlerIsOnWhileAreasAreRegistered) {
    EXPECT_EQ(Widget_Hover_On(), 0);
    Widget_Hover_Enable(1);
    EXPECT_EQ(Widget_Hover_On(), 0);
    int dx = 0, dy = 0;
    EXPECT_EQ(Widget_Hover_Register_Area(1, 0, 0, 0, 10, 10, &dx, &dy), 0);
    EXPECT_EQ(Widget_Hover_On(), 1);
    for (int i = 1; i < WIDGET_MAX_AREAS; ++i) Widget_Hover_Register_Area(1, 0, 0, 0, 10, 10, &dx, &dy);
    EXPECT_EQ(Widget_Hover_Register_Area(1, 0, 0, 0, 10, 10, &dx, &dy), 1);   // no 21st
    EXPECT_EQ(Widget_Area_Count(), WIDGET_MAX_AREAS);
    for (int i = WIDGET_MAX_AREAS; i > 0; --i) EXPECT_EQ(Widget_Hover_Unregister_Area(), i - 1);
    EXPECT_EQ(Widget_Hover_On(), 0);
    EXPECT_EQ(Widget_Hover_Unregister_Area(), 0);
}

TEST_F(Composites, TooltipsKeepFiveLinesOfNinetyNineCharacters) {
    int on = 1, off = 0, target = 0;
    EXPECT_EQ(Hover_Frame_Button(0, 10, 10, 80, 0, 0, 0, 0, 0, "OK", 1, &target, &on), 0);   // off
    Run_Page([&](int) {
        Widget_Radio_Button(10, 20, "eins", 1, &target, &on);
        Set_Last_Item_Tooltip("1\n2\n3\n4\n5\n6\n7", 0, 0);
        ASSERT_EQ(Widget_Tooltip_Count(), 1);
        EXPECT_EQ(Widget_Tooltip_At(0)->lines, 5);
        EXPECT_STREQ(Widget_Tooltip_At(0)->line[4], "5");
        EXPECT_EQ(Widget_Tooltip_At(0)->height, 66);
        const std::string long_line(150, 'x');
        Set_Last_Item_Tooltip(long_line.c_str(), 1, 3);
        ASSERT_EQ(Widget_Tooltip_Count(), 2);
        EXPECT_EQ(Widget_Tooltip_At(1)->lines, 2);
        EXPECT_EQ(std::strlen(Widget_Tooltip_At(1)->line[0]), 99u);
        EXPECT_EQ(std::strlen(Widget_Tooltip_At(1)->line[1]), 51u);
        EXPECT_EQ(Widget_Tooltip_At(1)->width, Plain(long_line.substr(0, 99).c_str()) + 9);
        Widget_Radio_Button(10, 50, "zwei", 2, &target, &off);   // inactive: no tooltip
        Set_Last_Item_Tooltip("nichts", 0, 0);
        EXPECT_EQ(Widget_Tooltip_Count(), 2);
        EXPECT_NE(Hover_Frame_Button(Widget_Area(), 10, 80, 80, 0, 0, 0, 0, 0, "OK", 1, &target, &on), 0);
    });
}

TEST_F(Composites, HoverButtonsRecordTheirPicturesByState) {
    int on = 1, target = 0;
    Run_Page([&](int area) {
        EXPECT_EQ(Hover_Bitmap_Button(area, 10, 10, 20, 30, 0, 0, "a.bmp", "i.bmp", nullptr, nullptr, 0,
                                      1, &target, &on),
                  0);   // no picture under the mouse: no hover item
        EXPECT_NE(Hover_Bitmap_Button(area, 10, 10, 20, 30, 0, 0, "a.bmp", "i.bmp", "a_ro.bmp", "i_ro.bmp",
                                      0, 1, &target, &on),
                  0);
        ASSERT_EQ(Hover_Item_Count(), 1);
        EXPECT_STREQ(Hover_Item_At(0)->normal, "a.bmp");
        EXPECT_STREQ(Hover_Item_At(0)->hover, "a_ro.bmp");
        EXPECT_EQ(Last_Of(area, SVA_HOT_AREA)->x2, 40);
        const HoverItem *active = Hover_Text_Button(area, 100, 60, 81, 2, 4, "Weiter", 2, &target, &on);
        ASSERT_NE(active, nullptr);
        EXPECT_STREQ(active->hover, "TextButtonBg_ro.bmp");
        EXPECT_EQ(active->font, WIDGET_BOLD);
        EXPECT_EQ(active->x1, 60);   // mode 4: 100 - (81 - 1) / 2
        EXPECT_EQ(active->y1, 42);   // mode 2: 60 - 18
        const HoverItem *inactive = Hover_Text_Button(area, 100, 90, 81, 0, 0, "Weiter", 2, &target, nullptr);
        ASSERT_NE(inactive, nullptr);
        EXPECT_STREQ(inactive->normal, "TextButtonBgInaktive.bmp");
        EXPECT_EQ(inactive->font, 0);
        EXPECT_EQ(inactive->text_colour, Nearest_RGB_Color(198, 195, 198));
        Set_Last_Item_Tooltip("nicht aktiv", 0, 0);   // after an inactive composite: none
        EXPECT_EQ(Widget_Tooltip_Count(), 0);
    });
}

// The handler draws a tooltip box next to the widget under the mouse and puts the screen back
// when the mouse leaves; alignment 3 ends the box at the widget's centre.
TEST_F(Composites, TheHandlerDrawsTheTooltipBoxAndPutsTheScreenBack) {
    int on = 1, v = 0;
    DialogSpec layout;
    Init_Dialog_Spec(&layout);
    DialogPage page;
    Init_Dialog_Pages(1, &page);
    page.content = Page_Body;
    const int w = Plain("Tipp") + 23;             // the radio button spans 100 ... 100 + w
    const int box_w = Plain("Hinweis") + 9;
    const int c = kAreaX + (100 + 100 + w) / 2;   // no scroll, no displacement
    page_body = [&](int) {
        Widget_Radio_Button(100, 60, "Tipp", 1, &v, &on);
        Set_Last_Item_Tooltip("Hinweis", 0, 3);
    };
    // The box lies above the widget (its y1 = 60 - 13 = 47): from 47 - 5 - 18 = 24 to 42, and
    // from c - box_w to c; its text at (box x1 + 3, box y1 + 12).
    s.hover(c, kAreaY + 55, 3);
    s.script("expect-text \"Hinweis\"\nscreenshot tooltip");
    s.hover(kAreaX + 10, kAreaY + 130, 3);
    s.script("expect-no-text \"Hinweis\"");
    s.click_element(zqhost::Elem::Ok);
    EXPECT_EQ(Edit_Dialog(&layout, &page), 1);
    page_body = nullptr;
    (void)box_w;
}

// ---- Column header lists -----------------------------------------------------------------------

TEST_F(Composites, ColumnHeaderListsPlaceTheirColumnsFromTheOrigin) {
    ColumnHeaderList list{};
    Init_Column_Header_List(&list, 3);
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.columns[1].x, 68);
    EXPECT_EQ(list.columns[2].x, 136);
    EXPECT_STREQ(list.columns[2].caption, "???");
    EXPECT_STREQ(list.columns[2].legend, "Welcher Faktor ?");
    EXPECT_EQ(Add_Column_Header(&list, "Teilsicherheitsbeiwert", "\xC0", "G", "-", 1, 60, 4)->x, 8);
    EXPECT_EQ(Add_Column_Header(&list, "Kombinationsbeiwert", "\xBB", "0", "-", 1, 60, 4)->x, 72);
    EXPECT_NE(Add_Column_Header(&list, "", "x", "", "", 1, 60, 4), nullptr);
    EXPECT_EQ(Add_Column_Header(&list, "", "y", "", "", 1, 60, 4), nullptr);   // beyond its size
    EXPECT_EQ(list.count, 3);
    Clear_Column_Header_List(&list);
    EXPECT_EQ(list.columns, nullptr);
    list.origin_x = 20;
    EXPECT_EQ(Column_Header_List_End(&list), 28);
}

TEST_F(Composites, HeadingsWithoutUnitsStandLowerAndTheLegendLinesUp) {
    ColumnHeaderList list{};
    Init_Column_Header_List(&list, 2);
    Add_Column_Header(&list, "Beiwert", "abc", "", "", 1, 60, 4);
    Add_Column_Header(&list, "Faktor", "abcdefg", "", "", 1, 60, 4);
    Run_Page([&](int area) {
        Draw_Column_Header_List(10, 100, &list);
        const SvaItem *first = Items(area)[0];
        EXPECT_EQ(first->y1, 84);   // y - 16 without units
        EXPECT_EQ(Last_Of(area, SVA_LINE)->y1, 91);
        EXPECT_EQ(Last_Of(area, SVA_LINE)->x2, 10 + 8 + 64 + 64);
        Clear_SVA(area);
        Draw_Column_Legend(10, 150, 2, list.columns);
        // The legend text column starts at x + 8 * 7 + 5 = x + 61.
        const auto items = Items(area);
        ASSERT_EQ(items.size(), 4u);
        EXPECT_EQ(items[1]->x1, 71);
        EXPECT_EQ(items[3]->y1, 168);
    });
    Clear_Column_Header_List(&list);
}

// ---- Hint page and remark ----------------------------------------------------------------------

std::string Texts(int area) {
    std::string all;
    for (const SvaItem *it = SVA_Slot(area)->first; it; it = it->next)
        if (it->kind == SVA_TEXT) all += std::string(it->text) + "|";
    return all;
}

TEST_F(Composites, TheHintPageCountsTheHintsSwitchedOff) {
    struct Case {
        int hints[4];
        const char *verb, *count, *button;
        bool active;
    };
    const Case cases[] = {
        {{1, 1, 1, 1}, "ist", "keiner", "0 Hinweis wieder aktivieren", false},
        {{1, 0, 1, 1}, "ist", "einer", "1 Hinweis wieder aktivieren", true},
        {{0, 0, 1, 0}, "sind", "drei", "3 Hinweise wieder aktivieren", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.count);
        int hints[4];
        std::memcpy(hints, c.hints, sizeof hints);
        Run_Page([&](int area) {
            Draw_Hint_Page(area, hints, 500);
            const std::string all = Texts(area);
            EXPECT_NE(all.find(std::string("Programmhinweisen ") + c.verb + "|"), std::string::npos) << all;
            EXPECT_NE(all.find(std::string("|") + c.count + "|"), std::string::npos) << all;
            const SvaItem *b = Last_Of(area, SVA_SPRITE);
            ASSERT_NE(b, nullptr);
            EXPECT_STREQ(b->text2, c.button);
            EXPECT_EQ(*b->active != 0, c.active);
        }, DIALOG_CONFIRM, 520, 300);
    }
}

TEST_F(Composites, TheHintButtonSwitchesAllHintsOnAtTheNextBuild) {
    int hints[4] = {0, 1, 0, 1};
    DialogSpec layout;
    Init_Dialog_Spec(&layout);
    layout.width = 500;
    layout.height = 300;
    DialogPage page;
    Init_Dialog_Pages(1, &page);
    page.content = Page_Body;
    page_body = [&](int area) { Draw_Hint_Page(area, hints, 500); };
    // 516 x 376 at (142, 112), the area at (150, 153); the button at x = (500 - 212) / 2 = 144,
    // y = 130.
    s.click(150 + 144 + 100, 153 + 130 + 10).idle();
    s.script("screenshot hints");
    s.click_element(zqhost::Elem::Ok);
    EXPECT_EQ(Edit_Dialog(&layout, &page), 1);
    page_body = nullptr;
    for (int h : hints) EXPECT_EQ(h, 1);
}

TEST_F(Composites, TheHintPageLayoutForANarrowWidth) {
    int hints[4] = {1, 1, 1, 1};
    Run_Page([&](int area) {
        Draw_Hint_Page(area, hints, 300);
        EXPECT_EQ(Last_Of(area, SVA_SPRITE)->x1, 44);   // near((300 - 212) / 2)
        // The box: p = near(-32.5) = -33, its left edge p - 3 = -36.
        EXPECT_EQ(Items(area)[4]->kind, SVA_FILLED_RECT);
        EXPECT_EQ(Items(area)[4]->x1, -36);
    });
}

TEST_F(Composites, TheRemarkEditorReplacesTheTextOnlyWhenConfirmed) {
    // A remark ends with a line end, which the editor keeps as its last place.
    char *text = Mem_Strdup("alt\n");
    // The 456 x 296 dialog at (172, 152): its area starts at (180, 193), the editor at (10, 10).
    s.click(180 + 100, 193 + 30).type("neu");
    s.click(180 + 5, 193 + 214).idle();   // below the editor: its loop ends
    s.click_element(zqhost::Elem::Break);
    EXPECT_EQ(Edit_Remark_Text(&text), 0);
    EXPECT_STREQ(text, "alt\n");
    EXPECT_EQ(Edit_Remark_Text(nullptr), 0);
    // Emptied and confirmed: nothing but the line end.
    s.click(180 + 100, 193 + 30).key({KEY_CTRL_A}).key(KEY_BACKSPACE);
    s.script("screenshot remark");
    s.click(180 + 5, 193 + 214).idle();
    s.click_element(zqhost::Elem::Ok);
    EXPECT_EQ(Edit_Remark_Text(&text), 1);
    EXPECT_STREQ(text, "\n");
    Mem_Free(&text);
}

}  // namespace
