// The print-options dialog: the labels that follow the host application, the choice of the
// detailed combination between the stored value and the page, the scale field that shows only with
// the drawing, and the remark edited behind its button (short remarks dropped, lines wrapped and
// counted, a cancelled edit keeping the remark). Checks of what is on screen run at the next wait
// point of the dialog (script lines), clicks find their texts on screen.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "beton_ec2/print_options.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"
#include "zqhost/test_api.h"

namespace {

using zqhost::Elem;
using zqhost::test::Session;

// The dialog on an unmoved 1280 x 1024 screen: 380 x 585 around the centre; the page starts 10 right
// of and 42 below its corner.
constexpr int kPageX = 640 - 190 + 10, kPageY = 512 - 292 + 42;
// The comment dialog opened from it: 600 x 400 around the centre; its view 5 right of and 34 below
// its corner, 589 wide; the confirm and break pictures at the right end of the view.
constexpr int kCommentX = 640 - 300 + 5, kCommentY = 512 - 200 + 34;
constexpr int kConfirmX = kCommentX + 589 - 40 + 18, kBreakX = kCommentX + 589 - 120 + 18;
constexpr int kButtonY = kCommentY + 33;

struct Options {
    PrintOptions o{};
    Options() { Init_Print_Options(&o); }
    ~Options() { Free_Print_Options(&o); }
    void remark(const char *text) {
        PrintOptions source{};
        Init_Print_Options(&source);
        source.remark = const_cast<char *>(text);
        Copy_Print_Options(&source, &o);
    }
};

// A click on the label of a check or radio button (the N-th text equal to label).
void Click_Label(Session &s, const std::string &label, int nth = 1) { s.click_text(label, 4, -4, nth); }

TEST(PrintOptionsDialog, GoverningLabelsFollowTheApplication) {
    struct Case {
        const char *app;
        bool by_ratio;
    } cases[] = {{"771", true}, {"125", true}, {"150", false}, {"181", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.app);
        Session s{{.unattended = zqhost::Unattended::Fail}};
        s.set_env("ZQHOST_APPNO", c.app);
        Options opt;
        // Tabular results: the detail choices show, and the governing mode follows them.
        s.script(c.by_ratio ? "expect-text \"maßgebende Lastkombination (max \"\n"
                            : "expect-no-text \"(max \"\nexpect-text \"maßgebende Lastkombination detailliert\"\n");
        s.script("expect-text \"keine detaillierte Ausgabe\"\nexpect-text \"tabellarisch\"\n");
        s.click_element(Elem::Ok);
        EXPECT_EQ(Print_Options_Dialog(&opt.o), 0);
        EXPECT_TRUE(s.failures().empty());
    }
}

TEST(PrintOptionsDialog, TheDetailedCombinationBetweenRecordAndPage) {
    struct Case {
        const char *what;
        int mode, detail;      // before
        const char *click;     // label clicked, null: none
        int nth;
        int mode_after, detail_after;
    } cases[] = {
        // The page keeps its combination number from one opening to the next: 1 at first.
        {"none", 3, 1, "keine detaillierte Ausgabe", 1, 3, 0},
        {"by number, the number 1 at first", 3, 1, "Lastkombination detailliert: Nr.", 1, 3, -1},
        {"the governing one", 3, 0, "maßgebende Lastkombination (max ╦) detailliert"_cp, 1, 3, 1},
        // The detail rows keep their place, greyed, under the other modes: the mode is the second.
        {"results mode by number names the combination by number", 2, 1,
         "Lastkombination detailliert: Nr.", 2, PRINT_RESULTS_ONE_COMBINATION, -1},
        {"a greyed detail row takes no click", 2, 1, "keine detaillierte Ausgabe", 1, 2, 1},
        {"results mode governing keeps the choice", 3, 0, "maßgebende Lastkombination (max ╦)"_cp, 1,
         PRINT_RESULTS_GOVERNING, 0},
        {"minimal", 3, -4, "minimal", 1, 0, -4},
        {"combination 7 is shown and kept", 3, -7, nullptr, 1, 3, -7},
        {"reopened on the governing one, the number stays", 3, 1, "Lastkombination detailliert: Nr.", 1, 3, -7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Session s{{.unattended = zqhost::Unattended::Fail}};
        Options opt;
        opt.o.results_mode = c.mode;
        if (c.detail == -7) s.script("expect-text \"   7\"\n");
        opt.o.detailed_combination = c.detail;
        if (c.click) Click_Label(s, c.click, c.nth);
        s.click_element(Elem::Ok);
        Print_Options_Dialog(&opt.o);
        EXPECT_EQ(opt.o.results_mode, c.mode_after);
        EXPECT_EQ(opt.o.detailed_combination, c.detail_after);
        EXPECT_TRUE(s.failures().empty());
    }
}

TEST(PrintOptionsDialog, TheCombinationNumberIsOneALoadTableCanHold) {
    struct Case {
        const char *typed;
        int stored;
    } cases[] = {{"12", -12}, {"0", -1}, {"-5", -1}, {"20000", -10000}, {"7,6", -7}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        Session s{{.unattended = zqhost::Unattended::Fail}};
        Options opt;
        opt.o.results_mode = PRINT_RESULTS_ONE_COMBINATION;
        opt.o.detailed_combination = -3;
        // The number field stands at x 265 of the last results row.
        s.click_text("   3", 6, -4).type(c.typed).key("Enter");
        s.click_element(Elem::Ok);
        Print_Options_Dialog(&opt.o);
        EXPECT_EQ(opt.o.detailed_combination, c.stored);
        EXPECT_TRUE(s.failures().empty());
    }
}

TEST(PrintOptionsDialog, TheScaleFieldShowsOnlyWithTheDrawing) {
    Session s{{.unattended = zqhost::Unattended::Fail}};
    Options opt;
    s.script("expect-text \"im Maßstab  1 :\"\n");
    Click_Label(s, "Grafik");
    s.script("expect-no-text \"im Maßstab\"\n");
    Click_Label(s, "Grafik");
    s.script("expect-text \"im Maßstab  1 :\"\n");
    Click_Label(s, "Grafik");
    s.click_element(Elem::Break);  // break keeps what was changed
    Print_Options_Dialog(&opt.o);
    EXPECT_EQ(opt.o.drawing, 0);
    EXPECT_TRUE(s.failures().empty());
}

// The remark is typed into the comment dialog that the button opens, at the start of the text, and
// confirmed there.
void Edit_Remark(Session &s, const char *keys, const std::string &typed) {
    s.click_text("Vorbemerkungen", 10, -4);
    s.click(kCommentX + 200, kCommentY + 250).key(keys).type(typed);
    s.click(kCommentX + 300, kCommentY + 30);
    s.click(kConfirmX, kButtonY);
}

TEST(PrintOptionsDialog, ARemarkOfAtMostFourCharactersIsDropped) {
    struct Case {
        const char *before;  // null: none
        const char *keys;
        const char *typed;
        const char *remark;  // null: none
    } cases[] = {
        // Without a remark the editor starts with one line end, which counts.
        {nullptr, "Ctrl-Home", "abc", nullptr},
        {nullptr, "Ctrl-Home", "abcd", "abcd\n"},
        // Typed over the text; the editor keeps the line end after its last line.
        {"alte Bemerkung\n", "Ctrl-A", "neu", nullptr},
        {"alte Bemerkung\n", "Ctrl-A", "neue", "neue\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        Session s{{.unattended = zqhost::Unattended::Fail}};
        Options opt;
        if (c.before) opt.remark(c.before);
        Edit_Remark(s, c.keys, c.typed);
        s.click_element(Elem::Ok);
        Print_Options_Dialog(&opt.o);
        if (c.remark) {
            ASSERT_NE(opt.o.remark, nullptr);
            EXPECT_STREQ(opt.o.remark, c.remark);
        } else {
            EXPECT_EQ(opt.o.remark, nullptr);
        }
        EXPECT_TRUE(s.failures().empty());
    }
}

TEST(PrintOptionsDialog, TheRemarkIsWrappedAndItsLinesCounted) {
    Session s{{.unattended = zqhost::Unattended::Fail}};
    Options opt;
    // 150 characters in words of 9 and a blank: the last blank within the first 110 characters
    // is the 11th (after 109 characters); the line becomes 109 and 40 characters.
    std::string line;
    for (int i = 0; i < 15; ++i) line += i < 14 ? "abcdefghi " : "abcdefghij";
    opt.remark((line + "\nzweite\n").c_str());
    s.script("expect-text \"(3 Zeilen)\"\n");
    s.click_element(Elem::Ok);
    Print_Options_Dialog(&opt.o);
    ASSERT_NE(opt.o.remark, nullptr);
    const std::string wrapped = opt.o.remark;
    EXPECT_EQ(wrapped.find('\n'), 109u);
    EXPECT_EQ(wrapped.substr(110), line.substr(110) + "\nzweite\n");
    EXPECT_EQ(Remark_Line_Count(), 3);
    EXPECT_TRUE(s.failures().empty());
}

TEST(PrintOptionsDialog, ACancelledEditKeepsTheRemark) {
    Session s{{.unattended = zqhost::Unattended::Fail}};
    Options opt;
    opt.remark("Vorbemerkung zur Position\n");
    s.click_text("Vorbemerkungen", 10, -4);
    s.click(kCommentX + 200, kCommentY + 250).type("verworfen");
    s.click(kCommentX + 300, kCommentY + 30);
    s.click(kBreakX, kButtonY);
    s.click_element(Elem::Ok);
    Print_Options_Dialog(&opt.o);
    ASSERT_NE(opt.o.remark, nullptr);
    EXPECT_STREQ(opt.o.remark, "Vorbemerkung zur Position\n");
    EXPECT_TRUE(s.failures().empty());
}

// The dialog by the keys alone, as a person without a mouse gives them: Tab and Shift+Tab reach
// every switch, choice, field and button (the page's, then break, "?" and OK, and round); Space
// switches and chooses, Return presses a framed button and takes a typed number; Esc leaves the
// page's keys, and Return then answers OK.
TEST(PrintOptionsDialog, TheKeysReachEverySwitchChoiceFieldAndButton) {
    constexpr int kTab = KEY_TAB, kBack = KEY_SHIFT_TAB, kSpace = ' ', kReturn = KEY_ENTER, kEsc = KEY_ESC;
    struct Case {
        const char *what;
        int mode;                      // results mode before
        std::vector<int> keys;         // before the text typed
        const char *typed;             // then typed, null: nothing
        std::vector<int> after;        // keys after the text
        int numbering, results_mode, detailed;
        const char *remark;            // null: none
    };
    const std::vector<int> to_table(12, kTab);  // the remark's button, six boxes, the scale, four modes
    auto then = [](std::vector<int> a, std::initializer_list<int> b) {
        a.insert(a.end(), b);
        return a;
    };
    const Case cases[] = {
        {"the last box, reached back from the buttons", PRINT_RESULTS_TABLE, {kBack, kBack, kBack, kBack, kSpace},
         nullptr, {kEsc, kReturn}, 1, PRINT_RESULTS_TABLE, 1, nullptr},
        // Choosing "tabellarisch" switches its detail rows on: they are the next stops, and the
        // number field that the choice by number shows is the one after that choice.
        {"a mode chosen, the rows it switches on reached next", PRINT_RESULTS_STANDARD,
         then(to_table, {kSpace, kTab, kTab, kSpace, kTab}), "7", {kReturn, kEsc, kReturn}, 0, PRINT_RESULTS_TABLE,
         -7, nullptr},
        // The remark's button pressed with Return opens the comment dialog, whose three buttons and
        // text the keys walk round: typed into the text, then confirmed.
        {"the remark written and confirmed by the keys", PRINT_RESULTS_TABLE, {kTab, kReturn, kTab, kTab, kTab, kTab},
         "Auflager B.", {kTab, kTab, kTab, kReturn, kReturn}, 0, PRINT_RESULTS_TABLE, 1, "Auflager B.\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Session s{{.unattended = zqhost::Unattended::Fail}};
        Options opt;
        opt.o.results_mode = c.mode;
        for (int k : c.keys) s.key(k);
        if (c.typed) s.type(c.typed);
        for (int k : c.after) s.key(k);
        EXPECT_EQ(Print_Options_Dialog(&opt.o), 0);
        EXPECT_EQ(opt.o.no_section_numbering, c.numbering);
        EXPECT_EQ(opt.o.results_mode, c.results_mode);
        EXPECT_EQ(opt.o.detailed_combination, c.detailed);
        if (c.remark) {
            ASSERT_NE(opt.o.remark, nullptr);
            EXPECT_STREQ(opt.o.remark, c.remark);
        } else {
            EXPECT_EQ(opt.o.remark, nullptr);
        }
        EXPECT_TRUE(s.queue_empty());
        EXPECT_TRUE(s.failures().empty());
    }
}

}  // namespace
