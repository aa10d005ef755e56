// Display-options dialog of the annex sheets, driven as a hand would: the mode and entry buttons
// clicked by their texts, the picture buttons by their place in the button row. The filter must
// take a confirmed choice whole, and a cancelled dialog must leave mask, program number and
// filter-off flag alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../annex/annex_test_env.h"
#include "annex/nad_filter.h"
#include "sheets/annex/annex_sheet.h"
#include "zqhost/host.h"
#include "zqhost/test_api.h"

namespace {

class DisplayOptions : public ::testing::Test {
protected:
    static constexpr int kScreenW = 1024, kScreenH = 768;

    void SetUp() override {
        NAD_Filter_Reset_For_Tests();
        env.Use("EXEC", "EXEC");
    }
    void TearDown() override { NAD_Filter_Reset_For_Tests(); }

    // The dialog centred on the screen for n entries: 320 wide, 130 + 18 n high.
    struct Rect {
        int x1, y1, x2, y2;
    };
    static Rect Centred(int n) {
        const int h = 130 + 18 * n;
        const int y1 = kScreenH / 2 - h / 2;
        return {kScreenW / 2 - 160, y1, kScreenW / 2 + 159, y1 + h - 1};
    }
    // Clicks on the picture buttons of the button row (its area from x1 + 10, y2 - 28, no frame):
    // "abbrechen" at (240, 1), "ok" at (262, 1) of the row.
    void Click_Ok(const Rect &r) { s.click(r.x1 + 10 + 262 + 10, r.y2 - 28 + 1 + 10); }
    void Click_Break(const Rect &r) { s.click(r.x1 + 10 + 240 + 10, r.y2 - 28 + 1 + 10); }
    // Clicks on a radio button's label, just right of its glyph.
    void Click_Label(const std::string &text) { s.click_text(text, 3, -4).idle(); }

    static int Index_Of(const char *name) {
        for (int i = 0; i < NAD_Application_Count(); ++i)
            if (std::string(NAD_Application(i)->name) == name) return i;
        return -1;
    }

    annex_test::TempEnvironment env;
    zqhost::test::Session s{{.screen = {kScreenW, kScreenH}, .unattended = zqhost::Unattended::Fail}};
};

// Three programs: a mask-only entry, one with rule strings, and one more mask-only entry.
void Write_Three_Programs(annex_test::TempEnvironment &env) {
    env.Write("EXEC/STATIK/APP50.DEF", "#NADS 36\n#SERVICE\n\xAE" "Decke\xAF\n");
    env.Write("EXEC/RAHMEN/APP51.DEF", "#NAME \xAE" "Rahmen 2D\xAF\n#NADS -1\n0 1 1101 0 0 0 0 0 0 0\n");
    env.Write("EXEC/MAUER/APP94.DEF", "#NAME \xAE" "Mauerwerk\xAF\n#NADS 64\n#SERVICE\n\xAE" "Wand\xAF\n");
}

TEST_F(DisplayOptions, WithoutEntriesOnlyTheModesAndConfirmingShowsAllRules) {
    Scan_NAD_Applications();
    ASSERT_EQ(NAD_Application_Count(), 0);
    NAD_Set_Filter_Selection(36, 50, 0);  // a choice of before, which confirming must replace
    const Rect r = Centred(0);
    s.script("expect-sheet \"Darstellungsoptionen\"\n"
             "expect-text \"alle Regeln darstellen\"\n"
             "expect-text \"Darstellung optimieren für\"\n"
             "screenshot annex_display_options_empty\n");
    Click_Ok(r);
    EXPECT_EQ(NAD_Display_Options_Dialog(), 1);
    ASSERT_FALSE(s.sheets_defined().empty());
    const zqhost::test::SheetRecord &sheet = s.sheets_defined().back();
    EXPECT_EQ(sheet.y2 - sheet.y1 + 1, 130);  // no entry lines
    EXPECT_EQ(NAD_Filter_State().filter_active, 0);
    EXPECT_EQ(NAD_Filter_Mask(), 623);
    EXPECT_EQ(Select_NAD_Filter_of_Application(), 0);
    EXPECT_EQ(NAD_Filter_No_Entry(), 1);
    EXPECT_TRUE(s.queue_empty());
}

TEST_F(DisplayOptions, ConfirmedEntryGivesItsMaskAndNumber) {
    Write_Three_Programs(env);
    Scan_NAD_Applications();  // the running program (771) has no entry
    ASSERT_EQ(NAD_Application_Count(), 3);
    const Rect r = Centred(3);
    struct Case {
        const char *what;
        bool optimise;  // click "Darstellung optimieren für" first
        const char *entry;
        int mode, index, mask, number, off;
    };
    const Case cases[] = {
        {"an entry with rule strings", true, "RAHMEN 2D", 1, Index_Of("RAHMEN 2D"), 6, 51, 0},
        {"another entry", false, "STATIK", 1, Index_Of("STATIK"), 36, 50, 0},
        {"all rules again", false, nullptr, 0, Index_Of("STATIK"), 623, 0, 1},
        // While "alle Regeln darstellen" is chosen the entries take no click.
        {"an entry clicked in the all-rules mode", false, "MAUERWERK", 0, Index_Of("STATIK"), 623, 0, 1},
        {"optimised for the entry kept", true, nullptr, 1, Index_Of("STATIK"), 36, 50, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.optimise) Click_Label("Darstellung optimieren für");
        if (!c.entry && !c.optimise) Click_Label("alle Regeln darstellen");
        if (c.entry) Click_Label(c.entry);
        Click_Ok(r);
        EXPECT_EQ(NAD_Display_Options_Dialog(), 1);
        EXPECT_EQ(NAD_Filter_State().filter_active, c.mode);
        EXPECT_EQ(NAD_Filter_Selected_Index(), c.index);
        EXPECT_EQ(NAD_Filter_Mask(), c.mask);
        EXPECT_EQ(Select_NAD_Filter_of_Application(), c.number);
        EXPECT_EQ(NAD_Filter_No_Entry(), c.off);
        EXPECT_TRUE(s.queue_empty());
    }
    // The rule strings of the chosen entry now decide what the sheets show: EN 1992 "1101".
    Click_Label("Darstellung optimieren für");
    Click_Label("RAHMEN 2D");
    s.script("expect-text \"(Decke)\"\nscreenshot annex_display_options\n");
    Click_Ok(r);
    ASSERT_EQ(NAD_Display_Options_Dialog(), 1);
    EXPECT_EQ(NAD_Rule_Visible(2, 1), 1);
    EXPECT_EQ(NAD_Rule_Visible(2, 2), 0);
    EXPECT_EQ(NAD_Filter_State().rule_list, 1);
}

TEST_F(DisplayOptions, BreakAndCloseLeaveTheConfirmedChoice) {
    Write_Three_Programs(env);
    setenv("ZQHOST_APPNO", "50", 1);
    Scan_NAD_Applications();  // the running program's own entry is selected
    ASSERT_EQ(NAD_Filter_Mask(), 36);
    const Rect r = Centred(3);
    for (const bool close : {false, true}) {
        SCOPED_TRACE(close ? "window closed" : "abbrechen");
        Click_Label("alle Regeln darstellen");
        if (close)
            s.close_window();
        else
            Click_Break(r);
        EXPECT_EQ(NAD_Display_Options_Dialog(), 0);
        EXPECT_EQ(NAD_Filter_Mask(), 36);
        EXPECT_EQ(Select_NAD_Filter_of_Application(), 50);
        EXPECT_EQ(NAD_Filter_No_Entry(), 0);
        // The mode the user clicked stays, as every choice of the sheets is edited in place.
        EXPECT_EQ(NAD_Filter_State().filter_active, 0);
        EXPECT_TRUE(s.queue_empty());
        NAD_Set_Filter_Choice(1, Index_Of("STATIK"));
    }
}

TEST_F(DisplayOptions, FortyEntriesTakeTheFullScreenHeight) {
    // 130 + 40 x 18 = 850 is not below 768 - 59: the dialog is as high as the screen.
    for (int i = 0; i < 40; ++i)
        env.Write("EXEC/P" + std::to_string(i) + "/APP" + std::to_string(200 + i) + ".DEF", "#NADS 4\n");
    Scan_NAD_Applications();
    ASSERT_EQ(NAD_Application_Count(), 40);
    s.script("screenshot annex_display_options_full\n");
    s.close_window();
    EXPECT_EQ(NAD_Display_Options_Dialog(), 0);
    ASSERT_FALSE(s.sheets_defined().empty());
    const zqhost::test::SheetRecord &sheet = s.sheets_defined().back();
    EXPECT_EQ(sheet.y1, 0);
    EXPECT_EQ(sheet.y2, kScreenH - 1);
    EXPECT_EQ(sheet.x1, kScreenW / 2 - 160);
    EXPECT_EQ(sheet.x2, kScreenW / 2 + 159);
}

TEST_F(DisplayOptions, HeightGrowsWithTheEntriesBelowTheLimit) {
    // 130 + 31 x 18 = 688 is below 709: still its own height, centred.
    for (int i = 0; i < 31; ++i)
        env.Write("EXEC/P" + std::to_string(i) + "/APP" + std::to_string(200 + i) + ".DEF", "#NADS 4\n");
    Scan_NAD_Applications();
    s.close_window();
    EXPECT_EQ(NAD_Display_Options_Dialog(), 0);
    const zqhost::test::SheetRecord &sheet = s.sheets_defined().back();
    const Rect r = Centred(31);
    EXPECT_EQ(sheet.y1, r.y1);
    EXPECT_EQ(sheet.y2, r.y2);
}

TEST_F(DisplayOptions, OpensAgainWhereTheUserMovedIt) {
    Write_Three_Programs(env);
    Scan_NAD_Applications();
    const Rect r = Centred(3);
    s.drag_title(-150, 90);
    s.close_window();
    EXPECT_EQ(NAD_Display_Options_Dialog(), 0);
    s.close_window();
    EXPECT_EQ(NAD_Display_Options_Dialog(), 0);
    ASSERT_EQ(s.sheets_defined().size(), 2u);
    const zqhost::test::SheetRecord &first = s.sheets_defined()[0], &second = s.sheets_defined()[1];
    EXPECT_EQ(first.x1, r.x1);
    EXPECT_EQ(first.y1, r.y1);
    EXPECT_EQ(second.x1, r.x1 - 150);
    EXPECT_EQ(second.y1, r.y1 + 90);
    EXPECT_EQ(second.y2 - second.y1, r.y2 - r.y1);
}

TEST_F(DisplayOptions, AServiceTextNeverRunsIntoItsEntrysName) {
    env.Write("EXEC/STATIK/APP50.DEF", "#NADS 36\n#SERVICE\n\xAE" "Decke\xAF\n");
    env.Write("EXEC/MAUER/APP94.DEF", "#NAME \xAE" "Mauerwerksbemessung\xAF\n#NADS 64\n#SERVICE\n\xAE" "Wand\xAF\n");
    Scan_NAD_Applications();
    // The texts on the screen while the dialog stands, taken each time it waits for input.
    static zqhost::test::Session *session;
    static std::vector<zqhost::test::ScreenTextRecord> shown;
    session = &s;
    shown.clear();
    Set_CallSometimesFunc_to_PS([] {
        std::vector<zqhost::test::ScreenTextRecord> now = session->text_on_screen();
        for (const auto &t : now)
            if (t.text == "(Wand)") shown = now;
    });
    s.script("screenshot annex_display_options_long_name\n");
    s.idle();
    s.close_window();
    EXPECT_EQ(NAD_Display_Options_Dialog(), 0);
    Set_CallSometimesFunc_to_PS(nullptr);
    auto find = [&](const std::string &text) {
        for (const zqhost::test::ScreenTextRecord &t : shown)
            if (t.text == text) return t;
        ADD_FAILURE() << text << " not drawn";
        return zqhost::test::ScreenTextRecord{};
    };
    const auto statik = find("STATIK"), decke = find("(Decke)");
    const auto mauer = find("MAUERWERKSBEMESSUNG"), wand = find("(Wand)");
    // A short name leaves the service text in its column, 70 pixels right of the name's start
    // (the bold name may be drawn a pixel further right).
    EXPECT_NEAR(decke.x1 - statik.x1, 70, 1);
    // A long name pushes it right, clear of the name.
    EXPECT_GT(wand.x1, mauer.x2 + 4);
}

}  // namespace
