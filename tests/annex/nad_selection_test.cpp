// The annex selection and warning sheets: the list with its band, flags, colours and shortened
// names, scrolling to the active set, a click ended by OK or by break, the header's button that
// starts the set editor (a test double in EXEC) and reads the list again, the editor refused
// without "EXEC", and the warning sheet leading on to the selection.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "annex/nad_set.h"
#include "annex/nad_unread.h"
#include "annex_test_env.h"
#include "screenkit/sva.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"
#include "zqhost/test_api.h"

using namespace annex_test;
using zqhost::Elem;
using zqhost::test::Session;

namespace {

// The selection sheet on an unmoved 1280 x 1024 screen: 290 x 289 around the centre.
constexpr int kX1 = 640 - 145, kY1 = 512 - 145;
constexpr int kListX = kX1 + 12, kListY = kY1 + 60;  // the list's view
constexpr int kEditX = kX1 + 12 + 251 + 4, kEditY = kY1 + 35 + 7 + 3;  // the header's edit button
// The warning sheet: 260 x 224 around the centre; its button to the selection 40 x 41 at
// (173, 124) of the view that starts 10 right of and 40 below its corner.
constexpr int kWarnButtonX = 640 - 130 + 10 + 173 + 20, kWarnButtonY = 512 - 112 + 40 + 124 + 20;

class NadSheets : public ::testing::Test {
protected:
    void SetUp() override {
        NAD_Reset_For_Tests();
        env.Use("DATA", "DATA");
        env.Use("DRAM", "DRAM");
        env.Write("DRAM/NADS/.keep", "");
    }
    void TearDown() override {
        Undefine_All_SVAs();
        NAD_Reset_For_Tests();
    }
    void User(int n, const std::string &name) {
        env.Write("DRAM/NADS/" + std::to_string(n) + ".NAD", "NAD/Version 1\n\n " + std::to_string(30 + n) +
                                                                 " \xAE" + name + "\xAF 0\n");
    }
    // The list drawn into a view area of a plain sheet, as the selection sheet draws it.
    int Draw_List_Here() {
        Set_NoFrameFlag_to_Next_PropSheet();
        Define_Prop_Sheet(0, 0, 1279, 1023, 0, 0, "", 120, 1);
        Init_Screen_Colors();
        const int area = Define_Scrollable_View_Area(100, 100, 400, 300, 0, 1);
        Activate_Prop_Sheet();
        Draw_NAD_List(area);
        return area;
    }
    std::vector<const SvaItem *> Items(int area, int kind) {
        std::vector<const SvaItem *> v;
        for (const SvaItem *it = SVA_Slot(area)->first; it; it = it->next)
            if (it->kind == kind) v.push_back(it);
        return v;
    }
    TempEnvironment env;
    Session s{{.unattended = zqhost::Unattended::Fail}};
};

TEST_F(NadSheets, TheListShowsBandFlagsAndColours) {
    User(1, "Hamburg");
    User(2, "Bayern");
    Build_NAD_List();
    Set_Active_NAD_Name("Hamburg");
    const int area = Draw_List_Here();
    // Entry i stands from y 5 + 25 i; the active one (2, Hamburg) on a white band framed in black.
    const int y = 5 + 25 * 2;
    EXPECT_EQ(s.pixel(100 + 230, 100 + y + 10), zqhost::test::rgb(255, 255, 255));
    EXPECT_EQ(s.pixel(100 + 2, 100 + y + 10), zqhost::test::rgb(0, 0, 0));
    EXPECT_EQ(s.pixel(100 + 240, 100 + y + 10), zqhost::test::rgb(0, 0, 0));
    EXPECT_EQ(s.pixel(100 + 230, 100 + 5 + 10), zqhost::test::rgb(255, 251, 240));  // not active
    // One flag per entry, of the entry's row of the flag bitmap; names of the built-in sets in
    // blue-green, of the user sets in black.
    const auto flags = Items(area, SVA_DRAW);
    ASSERT_EQ(flags.size(), 4u);
    const int rows[] = {kNadFlagEC, kNadFlagGermany, 31, 32};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(reinterpret_cast<intptr_t>(flags[i]->data), rows[i]);
    const auto names = Items(area, SVA_TEXT);
    ASSERT_EQ(names.size(), 4u);
    const int builtin = Nearest_RGB_Color(0, 100, 150);
    const int colours[] = {builtin, builtin, BLACK_CI, BLACK_CI};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(names[i]->colour, colours[i]) << names[i]->text;
    EXPECT_TRUE(s.shows_text("Hamburg"));
}

TEST_F(NadSheets, LongNamesAreShortenedWithDots) {
    Pop_RFont(4096);
    const std::string forty(40, 'W');
    const std::string cut = NAD_Shortened_Name(forty.c_str(), 180);
    ASSERT_GE(cut.size(), 4u);
    EXPECT_EQ(cut.substr(cut.size() - 3), "...");
    EXPECT_LE(Text_Width(cut.c_str()), 180);
    // One character more would not fit: cut one at a time, not more.
    const std::string longer = forty.substr(0, cut.size() - 3 + 1) + "...";
    EXPECT_GT(Text_Width(longer.c_str()), 180);
    EXPECT_EQ(NAD_Shortened_Name("Hamburg", 180), "Hamburg");
    // No room even for one character: the cutting ends at an empty name.
    EXPECT_EQ(NAD_Shortened_Name(forty.c_str(), 3), "...");
    EXPECT_EQ(NAD_Shortened_Name("", 3), "");
    Push_RFont();

    User(1, forty);
    Build_NAD_List();
    Draw_List_Here();
    EXPECT_TRUE(s.shows_text(cut));
    EXPECT_FALSE(s.shows_text(forty));
}

TEST_F(NadSheets, TheListScrollsToTheActiveSet) {
    for (int n = 1; n <= 20; ++n) User(n, "Satz " + std::to_string(n));
    Build_NAD_List();
    struct Case {
        const char *active;
        int top;  // y of the entry
    } cases[] = {{"Satz 20", 5 + 25 * 21}, {"Deutschland", 5 + 25}, {"nicht in der Liste", -1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.active);
        Set_Active_NAD_Name(c.active);
        const int area = Draw_List_Here();
        int ox = 0, oy = 0, w = 0, h = 0;
        Inquire_SVA_Scroll(area, &ox, &oy);
        SVA_View_Size(area, &w, &h);
        if (c.top < 0) {
            EXPECT_EQ(oy, 0);
        } else {
            EXPECT_LE(oy, c.top - 10);
            EXPECT_GE(oy + h, c.top + 23);
        }
        Undefine_SVA(area);
        Undefine_Prop_Sheet();
    }
}

TEST_F(NadSheets, AClickThenOkActivatesTheSetAndBreakKeepsTheOldOne) {
    User(1, "Hamburg");
    struct Case {
        Elem end;
        const char *active;
    } cases[] = {{Elem::Ok, "Hamburg"}, {Elem::Break, "Deutschland"}};
    for (const Case &c : cases) {
        Set_Active_NAD("Deutschland");
        s.click_text("Hamburg", 5, -4);
        s.click_element(c.end);
        NAD_Selection_Sheet();
        EXPECT_STREQ(Get_Active_NADName(), c.active);
    }
    EXPECT_TRUE(s.failures().empty());
}

// The set editor of the environment, in-process: it notes its arguments and saves a new set under
// the next number, as the engineer would in it.
TEST_F(NadSheets, TheEditButtonStartsTheEditorAndTheListIsReadAgain) {
    const std::string exec = env.Use("EXEC", "EXEC");
    std::vector<std::string> started;
    s.on_spawn("REZ-Uzud", [&](const std::vector<std::string> &argv) {
        started = argv;
        env.Write("DRAM/NADS/2.NAD", "NAD/Version 1\n\n 12 \xAENeu vom Editor\xAF 0\n");
        return 0;
    });
    User(1, "Hamburg");
    Set_Active_NAD("Hamburg");
    s.script("expect-no-text \"Neu vom Editor\"\n");
    s.click(kEditX, kEditY);
    s.script("expect-text \"Neu vom Editor\"\n");  // without reopening the sheet
    s.click_element(Elem::Ok);
    NAD_Selection_Sheet();
    // The editor's path in EXEC, and the active set's name as its only argument.
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0], exec + "/REZ-Uzud");
    EXPECT_EQ(started[1], "Hamburg");
    const NadList *list = Get_NAD_List();
    ASSERT_EQ(list->count, 4);
    EXPECT_STREQ(list->names[3], "Neu vom Editor");
    EXPECT_STREQ(Get_Active_NADName(), "Hamburg");
    EXPECT_TRUE(s.failures().empty());
}

// An editor that cannot be started is reported; the sheet goes on.
TEST_F(NadSheets, AnEditorThatDoesNotStartIsReported) {
    env.Use("EXEC", "EXEC");
    s.on_spawn("REZ-Uzud", [](const std::vector<std::string> &) { return -1; });
    s.click(kEditX, kEditY).answer(true);
    s.click_element(Elem::Ok);
    NAD_Selection_Sheet();
    ASSERT_EQ(s.boxes().size(), 1u);
    EXPECT_EQ(s.boxes()[0].lines.at(1), "konnte nicht gestartet werden.");
    EXPECT_TRUE(s.failures().empty());
}

TEST_F(NadSheets, WithoutExecTheEditorIsNotStartedAndTheUserIsTold) {
    s.click(kEditX, kEditY).answer(true);
    s.click_element(Elem::Ok);
    NAD_Selection_Sheet();
    ASSERT_EQ(s.boxes().size(), 1u);
    EXPECT_EQ(s.boxes()[0].lines.at(1), "gestartet werden: EXEC ist nicht gesetzt.");
    for (const std::string &line : s.transcript()) EXPECT_EQ(line.find("spawn"), std::string::npos) << line;
    EXPECT_TRUE(s.failures().empty());
}

// Every file of DRAM/NADS that the list does not read as a set is named with the reason, and the
// selection shows it below the sets: a name that is no set's number, a second file of a number
// (names that differ in case), a number after a gap, a number after a file that cannot be read.
TEST_F(NadSheets, TheFilesOfTheSetFolderThatAreNoSetsAreNamedWithTheReason) {
    const std::string set = "NAD/Version 1\n\n 31 \xAEHamburg\xAF 0\n";
    const std::string no_set = "kein Parametersatz: eigene Sätze heißen 1.NAD, 2.NAD, 3.NAD, ..."_cp;
    const struct {
        const char *what;
        std::vector<std::string> files;
        const char *fault;  // ZQHOST_OPEN_FAULT
        std::vector<NadFileNotRead> not_read;
    } cases[] = {
        {"names of every kind",
         {"1.NAD", "1.nad", "3.NAD", "Oesterreich.NAD", "01.NAD", "liesmich.txt", "2.NAD~"},
         "",
         {{"01.NAD", no_set},
          {"1.nad", "eine zweite Datei der Nummer 1 neben 1.NAD"},
          {"2.NAD~", no_set},
          {"3.NAD", "nach der Lücke: 2.NAD fehlt"_cp},
          {"Oesterreich.NAD", no_set},
          {"liesmich.txt", no_set}}},
        {"a set that cannot be read",
         {"1.NAD", "2.NAD", "3.NAD"},
         "2.NAD:EACCES",
         {{"2.NAD", "nicht lesbar (keine Leseberechtigung); die Sätze ab hier fehlen in der Liste"_cp},
          {"3.NAD", "nach 2.NAD, das nicht gelesen werden kann"}}},
        {"sets without a gap", {"1.NAD", "2.NAD"}, "", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(env.root() + "/DRAM/NADS");
        for (const std::string &f : c.files) env.Write("DRAM/NADS/" + f, set);
        s.set_env("ZQHOST_OPEN_FAULT", c.fault);
        Build_NAD_List();
        const std::vector<NadFileNotRead> &got = NAD_Files_Not_Read();
        ASSERT_EQ(got.size(), c.not_read.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].name, c.not_read[i].name);
            EXPECT_EQ(got[i].why, c.not_read[i].why);
        }
        // The list names each below the sets (the first in view, the rest as the list scrolls).
        const int area = Draw_List_Here();
        std::vector<std::string> texts;
        for (const SvaItem *it : Items(area, SVA_TEXT)) texts.emplace_back(it->text);
        for (const NadFileNotRead &f : c.not_read) {
            EXPECT_NE(std::find(texts.begin(), texts.end(), f.name), texts.end()) << f.name;
        }
        EXPECT_EQ(s.shows_text("Nicht als Parametersatz gelesen:"), !c.not_read.empty());
        if (!c.not_read.empty()) {
            EXPECT_TRUE(s.shows_text(c.not_read[0].name));
        }
        Undefine_All_SVAs();
        Undefine_Prop_Sheet();
    }
}

TEST_F(NadSheets, TheWarningLeadsOnToTheSelection) {
    User(1, "Hamburg");
    s.script("expect-sheet \"Warnung\"\nexpect-text \"Österreich\"\nexpect-text \"Deutschland\"\n");
    s.click(kWarnButtonX, kWarnButtonY);
    s.script("expect-sheet \"Nationale Anwendungsdokumente\"\n");
    s.click_text("Hamburg", 5, -4);
    s.click_element(Elem::Ok);
    Set_Active_NAD("Österreich"_cp);
    EXPECT_STREQ(Get_Active_NADName(), "Hamburg");
    ASSERT_EQ(s.sheets_defined().size(), 2u);
    EXPECT_EQ(s.sheets_defined()[0].title, "Warnung");
    EXPECT_EQ(s.sheets_defined()[1].title, "Nationale Anwendungsdokumente");
    EXPECT_TRUE(s.failures().empty());
}

// The warning only tells: its OK, its close cross and Esc (also with the pointer on its text, where
// the view's wait meets the key) each end it the same way, with "Deutschland" active and no sheet
// after it.
TEST_F(NadSheets, TheWarningClosedByOkCrossOrEscLeavesGermanyActive) {
    const struct {
        const char *how;
        std::function<void(Session &)> close;
    } ways[] = {
        {"OK", [](Session &x) { x.click_element(Elem::Ok); }},
        {"the close cross", [](Session &x) { x.click_element(Elem::Close); }},
        {"Esc", [](Session &x) { x.key("Esc"); }},
        {"Esc with the pointer resting on its text", [](Session &x) { x.hover(640, 520).key("Esc"); }},
    };
    size_t shown = 0;
    for (const auto &w : ways) {
        SCOPED_TRACE(w.how);
        w.close(s);
        EXPECT_EQ(Set_Active_NAD("Bayern"), 0);
        EXPECT_STREQ(Get_Active_NADName(), "Deutschland");
        ASSERT_EQ(s.sheets_defined().size(), ++shown);
        EXPECT_EQ(s.sheets_defined().back().title, "Warnung");
        EXPECT_TRUE(s.queue_empty());
    }
    EXPECT_TRUE(s.failures().empty());
}

}  // namespace
