// Message modes and message lists, as one table of cases: each case starts from the module as at
// program start, does what its name says, and is checked by what reached the console, the host's
// boxes, the stored lines of the list it used, the mode afterwards and the result.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "extras/message.h"
#include "zqhost/cp850.h"
#include "zqhost/test_api.h"

namespace {

using Lines = std::vector<std::string>;

struct Box {
    std::string kind;   // "note", "message", "question"
    Lines lines;
};

struct Case {
    const char *name;
    std::function<int(zqhost::test::Session &)> run;
    std::string console;       // standard output
    std::vector<Box> boxes;    // host boxes in order
    int list;                  // list whose stored lines are checked (-1: none)
    Lines stored;
    int mode_after;
    int result;
};

int no_screen;

// Fills the current list with n distinct lines in mode 2.
void collect_lines(int n) {
    Set_Message_Mode(MESSAGE_MODE_COLLECT);
    for (int i = 0; i < n; ++i) Message_Printf("Zeile %02d", i);
}

Lines numbered_lines(int n) {
    Lines l;
    char buf[32];
    for (int i = 0; i < n; ++i) {
        std::snprintf(buf, sizeof buf, "Zeile %02d\n", i);
        l.push_back(buf);
    }
    return l;
}

const std::string k499(499, 'x');

const Case kCases[] = {
    // ---- the modes ----
    {"mode 0: a host note without the leading pairs",
     [](auto &) { Warning_Message("Stütze %d"_cp, 3); return 0; },
     "", {{"note", {"WARNUNG: Stütze 3!"_cp}}}, -1, {}, 0, 0},
    {"mode 1: a console line",
     [](auto &) { Set_Message_Mode(1); Error_Message("Datei %s", "A.dat"); return 0; },
     "FEHLER: Datei A.dat!\n", {}, -1, {}, 1, 0},
    {"mode 2: the line with its pairs and a line end in the current list",
     [](auto &) { New_Message_List(); Set_Message_Mode(2); Warning_Message("Stab %d", 4); return 0; },
     "", {}, 0, {"^bWARNUNG: Stab 4!\n"}, 2, 0},
    {"mode 2 with list 0 never created: the text vanishes",
     [](auto &) { Set_Message_Mode(2); Message_Printf("verloren"); return Message_List_Count(0); },
     "", {}, -1, {}, 2, 0},
    {"mode 3: nothing anywhere",
     [](auto &) { New_Message_List(); Set_Message_Mode(3); Message_Printf("weg"); return Message_List_Count(0); },
     "", {}, 0, {}, 3, 0},
    {"mode 4: half line and bold advance the window cursor by 8, a plain line by 16",
     [](auto &) {
         Set_Message_Mode(4);   // cursor row 20
         Message_Printf("^2^bTitel");
         Message_Printf("^x^2Zeile");   // an unknown pair has no effect
         Message_Printf("Zeile\n");
         return Message_Window_Cursor_Y();
     },
     "", {}, -1, {}, 4, 20 + 8 + 8 + 16},
    {"another mode value behaves as mode 0",
     [](auto &) { Set_Message_Mode(7); Message_Printf("^bGrafik"); return 0; },
     "", {{"note", {"Grafik"}}}, -1, {}, 7, 0},
    {"the mode of one message, then the previous mode again; its text is not read as a format",
     [](auto &) {
         New_Message_List();
         Set_Message_Mode(2);
         Message_Printf_Mode(1, "%s", "50%d");
         Message_Printf("gesammelt");
         return 0;
     },
     "50%d\n", {}, 0, {"gesammelt\n"}, 2, 0},
    {"collecting one text while the mode stays",
     [](auto &) { New_Message_List(); Message_Collect_Printf("Feld %d", 2); return 0; },
     "", {}, 0, {"Feld 2\n"}, 0, 0},
    {"the console fallback moves mode 4 to the console for good",
     [](auto &) { Set_Message_Console_Fallback(&no_screen); Set_Message_Mode(4); Message_Printf("^bohne Bildschirm"); return 0; },
     "ohne Bildschirm\n", {}, -1, {}, 1, 0},
    {"the console fallback takes mode 0 too",
     [](auto &) { Set_Message_Console_Fallback(&no_screen); Hint_Message("Hinweis"); return 0; },
     "HINWEIS: Hinweis.\n", {}, -1, {}, 1, 0},

    // ---- the output switch and empty formats ----
    {"switched off: no message, no box, no question, but lists are made and freed",
     [](auto &) {
         Message_Output_Off();
         const int slot = New_Message_List();
         Message_Printf("a");
         Error_Message("b");
         Message_Printf_Mode(1, "c");
         Show_Message_List(slot, 0);
         const int asked = Ask_Message_List_Yes();
         Free_Message_List(slot);
         return slot * 10 + asked + Message_List_Slot(slot)->free * 100;
     },
     "", {}, -1, {}, 0, 100},
    {"an empty format is nothing; a format that gives nothing is an empty stored line",
     [](auto &) {
         New_Message_List();
         Set_Message_Mode(2);
         const char *empty = "";
         Message_Printf(empty);
         Message_Printf("%s", "");
         Error_Message("%s", "");   // the caption with nothing between ": " and "!"
         return 0;
     },
     "", {}, 0, {"\n", "^bFEHLER: !\n"}, 2, 0},

    // ---- the repeated-prefix rule and growth ----
    {"a text of three or more characters that begins a stored line is not stored again",
     [](auto &) {
         New_Message_List();
         Set_Message_Mode(2);
         Message_Printf("Bewehrung fehlt in Feld 1");
         Message_Printf("Bewehrung");                  // beginning of a longer stored line
         Message_Printf("Bewehrung fehlt in Feld 1");  // the same again
         Message_Printf("Bewehrung fehlt in Feld 12"); // longer than the stored line: new
         Message_Printf("ab");                         // two characters: stored every time
         Message_Printf("ab");
         return 0;
     },
     "", {}, 0,
     {"Bewehrung fehlt in Feld 1\n", "Bewehrung fehlt in Feld 12\n", "ab\n", "ab\n"}, 2, 0},
    {"ten lines fill the first block of ten",
     [](auto &) { New_Message_List(); collect_lines(10); return Message_List_Slot(0)->capacity; },
     "", {}, 0, numbered_lines(10), 2, 10},
    {"the 11th and the 21st line enlarge the block by ten lines each",
     [](auto &) { New_Message_List(); collect_lines(21); return Message_List_Slot(0)->capacity; },
     "", {}, 0, numbered_lines(21), 2, 30},
    {"a stored line keeps 498 characters and its line end",
     [](auto &) { New_Message_List(); Set_Message_Mode(2); Message_Printf("%s", std::string(600, 'z').c_str()); return 0; },
     "", {}, 0, {std::string(498, 'z') + "\n"}, 2, 0},

    // ---- captions ----
    {"captions, and a percent sign in the caller's text printed as it is",
     [](auto &) {
         Set_Message_Mode(1);
         Error_Message("%s", "100%d");
         Warning_Message("w");
         Hint_Message("h");
         Hint_Message_Mode(-1, "aktuell");
         return 0;
     },
     "FEHLER: 100%d!\nWARNUNG: w!\nHINWEIS: h.\nHINWEIS: aktuell.\n", {}, -1, {}, 1, 0},
    {"a captioned line is cut at 499 characters (10 of them the caption with its pair)",
     [](auto &) { Error_Message_Mode(1, "%s", k499.c_str()); return 0; },
     "FEHLER: " + std::string(489, 'x') + "\n", {}, -1, {}, 0, 0},
    {"the caption forms with a mode emit in it and keep the current mode",
     [](auto &) { New_Message_List(); Warning_Message_Mode(2, "in die Liste"); return 0; },
     "", {}, 0, {"^bWARNUNG: in die Liste!\n"}, 0, 0},

    // ---- showing and asking ----
    {"showing in mode 0: one box of the lines without pairs and line ends; mode 0 stays",
     [](auto &) {
         New_Message_List();
         Set_Message_List_Symbol(0, 2);
         Set_Message_Mode(2);
         Error_Message("eins");
         Message_Printf("zwei");
         return Show_Message_List(0, 0);
     },
     "", {{"message", {"FEHLER: eins!", "zwei"}}}, 0, {"^bFEHLER: eins!", "zwei"}, 0, 0},
    {"showing on the console: a stored line end gives an empty line",
     [](auto &) {
         New_Message_List();
         Message_Collect_Printf("eins");
         return Show_Current_Message_List(1);
     },
     "eins\n\n", {}, 0, {"eins\n"}, 1, 0},
    {"asking in mode 1: no question, 0",
     [](auto &) { New_Message_List(); Message_Collect_Printf("Weiter?"); Set_Message_Mode(1); return Ask_Message_List_Yes(); },
     "", {}, 0, {"Weiter?\n"}, 1, 0},
    {"asking: the lines as a question, the user's No",
     [](auto &s) {
         New_Message_List();
         Message_Collect_Printf("^bWeiter?");
         s.answer(false);
         return Ask_Message_List_Yes();
     },
     "", {{"question", {"Weiter?"}}}, 0, {"^bWeiter?"}, 0, 0},
    {"asking without a scripted answer takes the default",
     [](auto &) { New_Message_List(); Message_Collect_Printf("Weiter?"); return Ask_Message_List_Yes(); },
     "", {{"question", {"Weiter?"}}}, 0, {"Weiter?"}, 0, 1},
    {"asking with a free current list: 0, no question",
     [](auto &) { return Ask_Message_List_Yes(); },
     "", {}, -1, {}, 0, 0},

    // ---- the slots ----
    {"slot results: outside 0 to 9 is 2, a free slot is 1; a title keeps 199 characters",
     [](auto &) {
         int r = Select_Message_List(10) * 1000 + Select_Message_List(3) * 100 +
                 Set_Message_List_Title(-1, "t") * 10 + Set_Message_List_Title(0, "t");
         New_Message_List();
         r = r * 10 + Set_Message_List_Title(0, std::string(250, 'T').c_str());
         return r * 1000 + int(std::string(Message_List_Slot(0)->title).size());
     },
     "", {}, -1, {}, 0, 2121 * 10000 + 199},
    {"ten lists take every slot, the eleventh is refused; freeing keeps the current index",
     [](auto &) {
         for (int i = 0; i < 10; ++i) New_Message_List();
         const int refused = New_Message_List();
         Free_Message_List(9);
         return refused * 100 + Current_Message_List() * 10 + (Select_Message_List(9) == 1);
     },
     "", {}, -1, {}, 0, -100 + 90 + 1},
};

TEST(MessageLists, EveryModeAndTheLists) {
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        zqhost::test::Session s;
        Message_Reset_For_Tests();
        testing::internal::CaptureStdout();
        const int result = c.run(s);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.console);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(Message_Mode(), c.mode_after);
        ASSERT_EQ(s.boxes().size(), c.boxes.size());
        for (size_t i = 0; i < c.boxes.size(); ++i) {
            EXPECT_EQ(s.boxes()[i].kind, c.boxes[i].kind);
            EXPECT_EQ(s.boxes()[i].lines, c.boxes[i].lines);
        }
        if (c.list >= 0) {
            Lines stored;
            for (int i = 0; Message_List_Line(c.list, i); ++i) stored.push_back(Message_List_Line(c.list, i));
            EXPECT_EQ(stored, c.stored);
        }
        Message_Reset_For_Tests();
    }
}

}  // namespace
