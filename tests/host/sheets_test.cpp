// Sheets, boxes and the viewer without a screen: scripted answers reach the right wait, a batch
// run gets each sheet's default code, and nothing answers silently where the run must stop.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "gui/gui.h"
#include "support/test_support.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"
#include "zqhost/test_api.h"

namespace fs = std::filesystem;
using zqhost::test::Elem;

namespace {

std::string Slurp(const std::string &path) { return zq_test::Read_File(path); }

// A dialog as the program builds one: break and OK pictures, a help key, an escape area.
void Dialog(const char *title, int break_code, int ok_code) {
    Define_Prop_Sheet(100, 100, 490, 330, 1, 1, title, 10, 1);
    if (break_code) Add_Single_Button_to_PS(114, 301, 1, break_code, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Add_Help_to_PS(280, 301, 1, 0, 0, "ec2_ausdruck");
    if (ok_code) Add_Single_Button_to_PS(450, 301, 1, ok_code, nullptr, SYMBOLIC_OK_RASTER, 0);
    Add_Escape_Area_to_PS(110, 142, 480, 285, 1, 100);
    Activate_Prop_Sheet();
}

TEST(Sheets, UnscriptedSheetAnswersItsDefaultCode) {
    struct Case {
        const char *what;
        int break_code, ok_code, windows_ok, windows_break;
        int expected;
    } cases[] = {
        {"break and OK pictures: break", 9, 8, 0, 0, 9},
        {"windows OK code set: it wins", 9, 8, 2, 0, 2},
        {"only the windows break code", 0, 8, 0, 5, 5},
    };
    for (const Case &c : cases) {
        zqhost::test::Session s;
        Dialog("Ausdrucksteuerung", c.break_code, c.ok_code);
        if (c.windows_ok) Set_Windows_OK_Button(c.windows_ok);
        if (c.windows_break) Set_Windows_Break_Button(c.windows_break);
        EXPECT_EQ(Edit_Prop_Sheet(), c.expected) << c.what;
        EXPECT_TRUE(s.failures().empty()) << c.what;
        Undefine_Prop_Sheet();
    }
}

TEST(SheetsDeathTest, SheetWithoutAWayOutStopsTheRunNamingIt) {
    EXPECT_EXIT(
        {
            zqhost::test::Session s;
            Define_Prop_Sheet(0, 0, 1279, 1023, 0, 0, "Hauptblatt", 120, 1);
            Add_Escape_Area_to_PS(9, 55, 1254, 998, 1, 100);
            Edit_Prop_Sheet();
        },
        testing::ExitedWithCode(70), "");
    testing::internal::CaptureStdout();
    EXPECT_EXIT(
        {
            zqhost::test::Session s;
            Define_Prop_Sheet(0, 0, 100, 100, 0, 0, "Hauptblatt", 120, 1);
            std::printf("start\n");
            Edit_Prop_Sheet();
        },
        testing::ExitedWithCode(70), "");
    testing::internal::GetCapturedStdout();
}

TEST(Sheets, ScriptedClicksReachTheTopSheetOnly) {
    zqhost::test::Session s;
    Define_Prop_Sheet(0, 0, 1279, 1023, 0, 0, "", 120, 1);
    const int reg = Add_Register_to_PS(4, 6, 1274, 1018, 50);
    Add_Member_to_Register(reg, 4, 74, 1, 10001);
    Add_Member_to_Register(reg, 75, 145, 1, 10002);
    Add_Member_to_Register(reg, 146, 216, 1, 10003);
    const int area = Add_Escape_Area_to_PS(9, 55, 1254, 998, 1, 100);
    Set_Escape_Area_to_MouseMoveEvent(area, 1);
    Activate_Prop_Sheet();
    Dialog("Nachfrage", 2, 1);  // on top

    s.click_element(Elem::Ok).click_element(Elem::Code, 100).click_element(Elem::Register, 2);
    EXPECT_EQ(Edit_Prop_Sheet(), 1);    // the dialog's OK
    EXPECT_EQ(Edit_Prop_Sheet(), 100);  // the dialog's own escape area
    // A register of the sheet below is not reachable while the dialog is on top.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(Edit_Prop_Sheet(), 2), "no such element");
    Undefine_Prop_Sheet();

    // A click moves the pointer like a hand: on its way to the tab it crosses the motion area,
    // which reports each motion, before the tab reports its own id.
    s.click_element(Elem::Register, 3).click_element(Elem::Code, 100);
    int code = 0, motions = 0;
    while ((code = Edit_Prop_Sheet()) == 100) ++motions;
    EXPECT_EQ(code, 10003);
    EXPECT_GT(motions, 0);
    EXPECT_EQ(Edit_Prop_Sheet(), 100);
    Change_Activity_PS(area, 0);  // inactive elements yield nothing
    EXPECT_EQ(ActivState_of_Button_PS(area), 0);
    s.click_element(Elem::Code, 100);
    EXPECT_EXIT(Edit_Prop_Sheet(), testing::ExitedWithCode(70), "");  // and the sheet has no way out

    ASSERT_EQ(s.sheets_defined().size(), 2u);
    EXPECT_EQ(s.sheets_defined()[1].title, "Nachfrage");
    EXPECT_EQ(s.sheets_defined()[1].x1, 100);
}

TEST(Sheets, CloseRequestAsksTheProgram) {
    static int asked;   // static, for the captureless close function
    asked = 0;
    zqhost::test::Session s;
    Dialog("BEARBEITUNG BEENDEN"_cp, 1, 2);
    KVESetCloseFct([]() { ++asked; return 0; });  // refuses
    s.click_element(Elem::Close).click_element(Elem::Ok);
    EXPECT_EQ(Edit_Prop_Sheet(), 2);
    EXPECT_EQ(asked, 1);
    KVESetCloseFct([]() { return 0x8000; });
    s.click_element(Elem::Close);
    EXPECT_EXIT(Edit_Prop_Sheet(), testing::ExitedWithCode(0), "");
}

TEST(Sheets, FramesAreMovedOntoTheScreenBase) {
    zqhost::test::Session s{{.screen = {1024, 768}}};
    Set_Prop_Sheet_Screen_Base(2, 2, 1014, 758);
    struct Case {
        int x1, y1, x2, y2;
        int ex1, ey1;
        int moved;
    } cases[] = {
        {100, 100, 490, 330, 100, 100, 0},
        {900, 700, 1290, 930, 624, 528, 1},   // off the bottom right
        {-50, -10, 340, 220, 2, 2, 1},        // off the top left
        {0, 0, 2000, 1500, 2, 2, 1},          // larger than the base: top left stays visible
    };
    for (const Case &c : cases) {
        int x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
        EXPECT_EQ(Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2), c.moved);
        EXPECT_EQ(x1, c.ex1);
        EXPECT_EQ(y1, c.ey1);
        EXPECT_EQ(x2 - x1, c.x2 - c.x1);  // moved, never resized
        EXPECT_EQ(y2 - y1, c.y2 - c.y1);
    }
}

// ---- Boxes --------------------------------------------------------------------------------

TEST(Boxes, ScriptedNoGivesZeroAndUnattendedTakesTheDefault) {
    zqhost::test::Session s;
    s.answer(false);
    Init_Message();
    Set_Message_Title("Achtung");
    Fill_Message("Die Position wurde geändert."_cp);
    Fill_Message("Speichern?");
    EXPECT_EQ(Answer_is_Yes(1), 0);
    ASSERT_EQ(s.boxes().size(), 1u);
    EXPECT_EQ(s.boxes()[0].title, "Achtung");
    EXPECT_EQ(s.boxes()[0].lines, (std::vector<std::string>{"Die Position wurde geändert."_cp, "Speichern?"}));
    EXPECT_EQ(s.boxes()[0].answer, "Nein");
    EXPECT_FALSE(s.boxes()[0].unattended);

    // No script: the default, noted as unattended.
    EXPECT_NE(Answer_is_Yes(1), 0);
    EXPECT_EQ(Answer_is_Yes(0), 0);
    EXPECT_TRUE(s.boxes().back().unattended);
    s.answer(true);
    EXPECT_EQ(Answer_is_Yes(0), 1);

    // A note splits its lines at "\n".
    PrintMessage("Es wurden keine Schnittgrößenkombinationen eingelesen.\nBitte überprüfen Sie das Dateiformat."_cp);
    EXPECT_EQ(s.boxes().back().lines.size(), 2u);
    EXPECT_EQ(s.boxes().back().answer, "OK");
    bool noted = false;
    for (const std::string &t : s.transcript()) noted = noted || t.find("Bitte ") != std::string::npos;
    EXPECT_TRUE(noted);
}

// Every box stands under a title bar with its close cross, a note without a title too; the cross
// and Esc end a message, a note, a help page or a table as their OK does, and a question as its
// "Nein" (never as a "Ja" that may be its default).
TEST(Boxes, TheCloseCrossAndEscEndEveryBox) {
    const struct {
        const char *what;
        std::function<void()> show;
        const char *answer;
    } boxes[] = {
        {"a message", [] { Init_Message(); Set_Message_Title("Lesefehler"); Fill_Message("Datei fehlt."); Draw_Message(); }, "OK"},
        {"a note without a title", [] { PrintMessage("Es wurden keine Schnittgrößenkombinationen eingelesen."_cp); }, "OK"},
        {"a help page", [] { Helpview("ze202_register1"); }, "OK"},
        {"a question whose default is yes",
         [] { Init_Message(); Fill_Message("Speichern?"); EXPECT_EQ(Answer_is_Yes(1), 0); }, "Nein"},
    };
    for (const char *how : {"close cross", "Esc"}) {
        for (const auto &b : boxes) {
            SCOPED_TRACE(std::string(b.what) + " by its " + how);
            zqhost::test::Session s{{.unattended = zqhost::Unattended::Fail}};
            if (std::string(how) == "Esc") s.key("Esc");
            else s.click_element(Elem::Close);
            b.show();
            EXPECT_TRUE(s.queue_empty());
            ASSERT_EQ(s.boxes().size(), 1u);
            EXPECT_EQ(s.boxes()[0].answer, b.answer);
            EXPECT_FALSE(s.boxes()[0].unattended);
            EXPECT_TRUE(s.failures().empty());
        }
    }
}

TEST(Boxes, FailPolicyAndScriptErrorsAreReported) {
    {
        zqhost::test::Session s{{.unattended = zqhost::test::Unattended::Fail}};
        Init_Message();
        Fill_Message("Lesefehler !!!");
        EXPECT_NONFATAL_FAILURE(Draw_Message(), "Lesefehler");
        EXPECT_EQ(s.failures().size(), 1u);
        EXPECT_TRUE(s.boxes().back().unattended);
    }
    {
        // A scripted item of the wrong kind is an error of the script, not a silent answer.
        zqhost::test::Session s;
        s.choose_file("B001_03.INP");
        Init_Message();
        EXPECT_NONFATAL_FAILURE(EXPECT_EQ(Answer_is_Yes(0), 0), "does not fit");
    }
}

TEST(BoxesDeathTest, BatchRunWithFailPolicyStopsWithStatus70) {
    EXPECT_EXIT(
        {
            zqhost::detail::Reset_Gui();
            ::setenv("ZQHOST_UNATTENDED", "fail", 1);
            Init_Message();
            Fill_Message("Frage");
            Answer_is_Yes(1);
        },
        testing::ExitedWithCode(70), "");
}

// ---- Event waits --------------------------------------------------------------------------

TEST(Events, WaitsWithoutInputNeverHang) {
    zqhost::test::Session s;
    EXPECT_EQ(GetKVEMessage(1, nullptr), 0);  // only drops a queued release
    EXPECT_EQ(hitkey(), -1);
    EXPECT_EQ(getkey(), -1);
    M_LEFT = 1;                                // the kit marks a press itself
    Get_Mouse_Event();
    EXPECT_EQ(M_LEFT, 0);                      // "wait for release" ends at once
    int record[KVE_MSG_WORDS];
    InitKVEMessage(record);
    record[KVE_MSG_TIMEOUT] = 250;
    const long before = Plat_Clock();
    EXPECT_EQ(GetKVEMessage(0x40000021, record), KVE_EV_TIMEOUT);
    EXPECT_GE(Plat_Clock() - before, 250);     // a timed wait times out in virtual time
    EXPECT_EQ(GetKVEMessage(0x14022, record), KVE_EV_RELEASE);  // the editor's loop ends
}

// ---- Help and viewer --------------------------------------------------------------------------

TEST(Viewer, QuickViewAndPrintRenderTheClosedListIntoTheOutputFolder) {
    const fs::path out = fs::temp_directory_path() / ("zqhost-view-" + std::to_string(::getpid()));
    fs::remove_all(out);
    zqhost::test::Session s;
    s.set_env("ZQHOST_OUT", out.c_str());
    const fs::path list = out / "B001_03.OLI";
    fs::create_directories(out);
    std::ofstream(list, std::ios::binary)
        << "#CONTENTS\n POS. 12: Unterzug\n\n#SHOWPARA\n0x0\n4\n-1\n Endergebnis\n#END_OF_TEXT\n0x0\n-1\n";

    EXPECT_EQ(Quick_OLI_View("B001", list.c_str()), 0);
    EXPECT_EQ(s.last_view_text(), "POS. 12: Unterzug\nEndergebnis\n");
    EXPECT_EQ(Slurp((out / "view-001.txt").string()), s.last_view_text());
    EXPECT_EQ(Quick_OLI_View("B001", list.c_str()), 0);
    EXPECT_TRUE(fs::exists(out / "view-002.txt"));  // earlier renderings are kept

    EXPECT_EQ(Quick_OLI_Print("C:\\pos/B001", list.c_str()), 0);
    EXPECT_EQ(Slurp((out / "print/C__pos_B001-001.txt").string()), "POS. 12: Unterzug\nEndergebnis\n");

    testing::internal::CaptureStdout();
    EXPECT_EQ(Quick_OLI_View("B001", (out / "missing.OLI").c_str()), -1);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("missing.OLI"), std::string::npos);
    fs::remove_all(out);
}

// A note longer than a box can show: the box grows to the screen's height, and the rest scrolls in
// it by the arrow and page keys or the wheel; no line is left out or cut short. Sixty lines on an
// 800 x 500 screen: 25 of them fit under the box's title bar, a page is 24 lines.
std::string Numbered_Lines(int n) {
    std::string text;
    for (int i = 1; i <= n; ++i) text += (i > 1 ? "\n" : "") + std::string(i < 10 ? "Zeile 0" : "Zeile ") + std::to_string(i);
    return text;
}

std::string Shows_Lines(int first, int last) {
    auto line = [](int i) { return std::string(i < 10 ? "Zeile 0" : "Zeile ") + std::to_string(i); };
    std::string checks = "expect-text \"" + line(first) + "\"\nexpect-text \"" + line(last) + "\"\n";
    if (first > 1) checks += "expect-no-text \"" + line(first - 1) + "\"\n";
    if (last < 60) checks += "expect-no-text \"" + line(last + 1) + "\"\n";
    return checks;
}

TEST(Boxes, ALongTextGrowsTheBoxToTheScreenAndScrollsInIt) {
    struct Case {
        const char *what;
        const char *keys;
        int first, last;  // the lines shown after them
    } cases[] = {
        {"two lines down", "key Down Down\n", 3, 27},
        {"a page down", "key PgDn\n", 25, 49},
        {"two pages down stop at the end", "key PgDn PgDn\n", 36, 60},
        {"End, then a line up", "key End Up\n", 35, 59},
        {"End, then Home", "key End Home\n", 1, 25},
        {"the wheel: three lines a step", "wheel -2\n", 7, 31},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        zqhost::test::Session s{{.screen = {800, 500}, .unattended = zqhost::Unattended::Fail}};
        s.script(Shows_Lines(1, 25) + c.keys + Shows_Lines(c.first, c.last) + "key Enter\n");
        PrintMessage(Numbered_Lines(60).c_str());
        EXPECT_TRUE(s.queue_empty());
        ASSERT_FALSE(s.boxes().empty());
        EXPECT_EQ(s.boxes().back().lines.size(), 60u);
        EXPECT_EQ(s.boxes().back().answer, "OK");
    }
    // A screen that holds the whole text shows every line at once: 50 lines at 1280 x 1024.
    zqhost::test::Session s{{.unattended = zqhost::Unattended::Fail}};
    s.script(Shows_Lines(1, 50) + "key Enter\n");
    PrintMessage(Numbered_Lines(50).c_str());
    EXPECT_TRUE(s.queue_empty());
}

TEST(Help, ShowsThePageOfTheKeyOrAStandIn) {
    const fs::path dir = fs::temp_directory_path() / ("zqhost-help-" + std::to_string(::getpid()));
    fs::create_directories(dir / "help/BETN_771");
    std::ofstream(dir / "help/BETN_771/ze202_register1.txt") << "Register 1\r\nMaterial\n";
    zqhost::test::Session s;
    Init_Helpview(dir.c_str(), "BETN_771.HLP");
    Helpview("ze202_register1");
    EXPECT_EQ(s.boxes().back().lines, (std::vector<std::string>{"Register 1", "Material"}));
    Helpview("USER_COMMENT");
    EXPECT_EQ(s.boxes().back().lines, std::vector<std::string>{"Hilfe zu USER_COMMENT"});
    fs::remove_all(dir);
}

}  // namespace

namespace {

// A dialog whose view takes the keys (an escape area over a scroll area: an area stop without a
// call of its own) above a check box, two radio buttons, a text field and the row of break, "?"
// and OK. The elements are added out of the order they stand in:
// the keys follow the place.
struct KeyDialog {
    int check = 0, radio = 0;
    char text[16] = "x";
};

void Key_Dialog(KeyDialog &d) {
    Define_Prop_Sheet(100, 100, 490, 330, 1, 1, "Tastatur", 10, 1);
    Add_Single_Button_to_PS(450, 301, 1, 8, nullptr, SYMBOLIC_OK_RASTER, 0);
    Add_Help_to_PS(280, 301, 1, 0, 0, "ec2_ausdruck");
    Add_Single_Button_to_PS(114, 301, 1, 9, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Add_Text_to_PS(120, 270, d.text, 10, 15, 32);
    Add_Alternativ_Button_to_PS(220, 250, &d.radio, 2, 31);
    Add_Alternativ_Button_to_PS(120, 250, &d.radio, 1, 31);
    Add_Logical_Button_to_PS(120, 225, 30, &d.check, "Zwischenergebnisse");
    Add_Escape_Area_to_PS(110, 142, 480, 200, 1, 100);
    Add_Scrollable_Area_to_PS(110, 142, 480, 200, 1, 0, 10, 10, nullptr, nullptr, 1);
    Activate_Prop_Sheet();
}

// The sheet's answers until the input is used up, as "code" or, for the area, "100" with its
// entry ("+1" first stop, "-1" last, "+2" on from where its keys were). The area stands in for a
// view without stops of its own: it gives the keys straight back in the direction they came.
std::string Answers(zqhost::test::Session &s) {
    std::string answers;
    while (!s.queue_empty()) {
        const int code = Edit_Prop_Sheet();
        const int entry = Tab_Entry_of_Prop_Sheet(1);
        answers += (answers.empty() ? "" : " ") + std::to_string(code);
        if (entry > 0) answers += "+" + std::to_string(entry);
        if (entry < 0) answers += std::to_string(entry);
        if (entry != 0) Leave_Tab_Area_of_Prop_Sheet(entry > 0 ? 1 : -1);
    }
    return answers;
}

constexpr int kTab = KEY_TAB, kBack = KEY_SHIFT_TAB, kReturn = KEY_ENTER, kSpace = ' ';

TEST(Keys, TabAndShiftTabWalkEveryStopOfTheSheetAndGoRound) {
    struct Case {
        const char *what;
        std::vector<int> keys;
        bool click_in_area;  // a press in the area before the keys
        const char *answers;
        int check, radio;
    } cases[] = {
        {"Tab: the area first, then the check box, which Space switches", {kTab, kSpace}, false, "100+1 30", 1, 0},
        {"the radio buttons in the order they stand; Space chooses", {kTab, kTab, kTab, kSpace}, false,
         "100+1 31", 0, 2},
        {"Return on a framed button answers its code, not OK's", {kTab, kTab, kTab, kTab, kTab, kReturn}, false,
         "100+1 32 9", 0, 0},
        {"Shift+Tab from no stop: OK, \"?\", break", {kBack, kBack, kBack, kReturn}, false, "9", 0, 0},
        {"past the last stop round to the first", {kBack, kTab, kSpace}, false, "100+1 30", 1, 0},
        {"Shift+Tab back into the area, and on round to OK", {kTab, kBack, kReturn}, false, "100+1 100-1 8", 0, 0},
        {"Tab while the area has the keys goes on from where they were", {kTab, kSpace}, true, "100 100+2 30", 1, 0},
        {"Space on a framed button presses it as well", {kBack, kBack, kBack, kSpace}, false, "9", 0, 0},
        {"Return with no frame shown answers OK", {kReturn}, false, "8", 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        zqhost::test::Session s{{.unattended = zqhost::Unattended::Fail}};
        KeyDialog d;
        Key_Dialog(d);
        if (c.click_in_area) s.click(300, 170);
        for (int k : c.keys) s.key(k);
        EXPECT_EQ(Answers(s), c.answers);
        EXPECT_EQ(d.check, c.check);
        EXPECT_EQ(d.radio, c.radio);
        EXPECT_TRUE(s.failures().empty());
        Undefine_Prop_Sheet();
    }
}

// A field reached by Tab is edited at once (the text typed replaces its text), and Tab leaving it
// goes on to the next stop; "?" framed shows its help with Return, and the sheet waits on.
TEST(Keys, AFieldReachedIsEditedAndTheHelpShownWhereTheSheetWaits) {
    zqhost::test::Session s{{.unattended = zqhost::Unattended::Fail}};
    KeyDialog d;
    Key_Dialog(d);
    s.key({kTab, kTab, kTab, kTab}).type("abc").key({kTab, kTab, kReturn});
    s.answer(true);  // the help's box
    s.key({kTab, kReturn});
    EXPECT_EQ(Answers(s), "100+1 32 8");
    EXPECT_STREQ(d.text, "abc");
    ASSERT_FALSE(s.boxes().empty());
    EXPECT_EQ(s.boxes().back().kind, "help");
    EXPECT_TRUE(s.failures().empty());
    Undefine_Prop_Sheet();
}

// The frame stands 3 pixels outside the element reached, in the blue of the screen kit's stops,
// and goes with the focus: the pixels under it come back. A press takes it away.
TEST(Keys, TheFrameFollowsTheFocusAndGoesWithAPress) {
    zqhost::test::Session s{{.unattended = zqhost::Unattended::Fail}};
    KeyDialog d;
    Key_Dialog(d);
    const uint32_t sheet = s.pixel(117, 222);
    s.key({kTab, kSpace});
    EXPECT_EQ(Answers(s), "100+1 30");
    EXPECT_EQ(s.pixel(117, 222), 0x316AC5u);  // top left of the check box's frame
    s.key({kTab, kSpace});
    EXPECT_EQ(Answers(s), "31");
    EXPECT_EQ(s.pixel(117, 222), sheet);
    EXPECT_EQ(s.pixel(117, 247), 0x316AC5u);  // the first radio button's
    s.click(300, 215);
    s.key(kReturn);
    EXPECT_EQ(Answers(s), "8");  // OK: no frame, no stop to press
    EXPECT_EQ(s.pixel(117, 247), sheet);
    EXPECT_TRUE(s.failures().empty());
    Undefine_Prop_Sheet();
}

}  // namespace
