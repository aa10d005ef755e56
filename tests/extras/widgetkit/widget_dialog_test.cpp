// Sample dialogs of the widget kit driven by scripted input: a one-page dialog with every field
// kind, and a register dialog with hidden and disabled pages, a refused page change, a nested
// dialog and preset events. The tests check the sheet geometry and what is written back to the
// caller's variables on confirm and on cancel (integers rounded, scaled values divided back,
// bounded values clamped).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "extras/widgetkit/widgetkit.h"
#include "screenkit/sva.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"
#include "zqhost/test_api.h"

namespace {

// ---- The one-page sample: the values a material page edits -------------------------------------

struct Values {
    char name[16] = "alt";
    int choice = 1;
    int count = 3;            // edited as a number through its double
    double fck = 25000.0;     // kN/m², shown in MN/m²
    double density = 1800.0;  // kg/m³, bounded 500 ... 2200
    int flag = 0;
};
Values v;
int on = 1;
int builds = 0;

// Content coordinates of the fields (baselines).
constexpr int kFieldX = 100;
constexpr int kNameY = 20, kRadioY = 45, kCountY = 70, kFckY = 95, kDensityY = 120, kFlagY = 145;

void Sample_Page(int area, int) {
    ++builds;
    int x = 10;
    x += Put_Label(x, kNameY, "Name", 1);
    Widget_Text_Field_Padded(kFieldX - 7, kNameY, v.name, 12, &on);
    Widget_Radio_Button(10, kRadioY, "eins", 1, &v.choice, &on);
    Widget_Radio_Button(100, kRadioY, "zwei", 2, &v.choice, &on);
    Put_Label(10, kCountY, "Anzahl", 1);
    Add_Float_to_SVA(area, kFieldX, kCountY, Register_Int_As_Double(&v.count), "%8.0f", 0, 0, &on);
    Put_Label_Index(10, kFckY, "f", "ck", &on);
    Register_Scaled_Value(&v.fck, 0.001);
    Add_Float_to_SVA(area, kFieldX, kFckY, &v.fck, "%8.2f", 0, 0, &on);
    Put_Label(10, kDensityY, "Rohdichte", 1);
    Widget_Bounded_Float_Field(kFieldX - 7, kDensityY, &v.density, &on);
    Add_Check_Button_to_SVA(area, kFieldX + 20, kFlagY, "Haken", WIDGET_FONT, 0, &v.flag, &on);
}

// Screen 800 x 600, type 0, content 360 x 220, margins 8: the sheet is 8 + 360 + 8 = 376 wide and
// 33 + 8 + 220 + 8 + 27 = 296 high, centred on (400, 300): x1 = 400 - 188 = 212,
// y1 = 300 - 148 = 152. The page area starts at (212 + 8, 152 + 33 + 8) = (220, 193).
constexpr int kSheetX1 = 212, kSheetY1 = 152, kSheetX2 = 587, kSheetY2 = 447;
constexpr int kAreaX = 220, kAreaY = 193;
int SX(int x) { return kAreaX + x; }
int SY(int y) { return kAreaY + y; }

DialogSpec Sample_Spec() {
    DialogSpec layout;
    Init_Dialog_Spec(&layout);
    std::strcpy(layout.title, "Probe");
    layout.width = 360;
    layout.height = 220;
    return layout;
}

class Dialog : public ::testing::Test {
protected:
    zqhost::test::Session s{{.screen = {800, 600}, .unattended = zqhost::Unattended::Fail}};
    void SetUp() override {
        v = Values{};
        builds = 0;
    }
    // Types into every field through the edit chain, then clicks the radio and the check button.
    void Edit_All() {
        s.click(SX(kFieldX + 12), SY(kNameY) - 4).idle();
        s.key({KEY_CTRL_A}).type("Probe").key(KEY_ENTER);      // name
        s.key({KEY_ENTER, KEY_ENTER});                          // on past the two radio buttons
        s.key({KEY_CTRL_A}).type("7,6").key(KEY_ENTER);        // count
        s.key({KEY_CTRL_A}).type("30").key(KEY_ENTER);         // fck in MN/m²
        s.key({KEY_CTRL_A}).type("2500").key(KEY_ENTER);       // density: above its range
        s.click(SX(100 + 22), SY(kRadioY) - 4).idle();          // "zwei"
        s.click(SX(kFieldX + 30), SY(kFlagY) - 4).idle();       // "Haken"
    }
};

TEST_F(Dialog, ConfirmWritesBackRoundedScaledAndClampedValues) {
    DialogSpec layout = Sample_Spec();
    DialogPage page;
    Init_Dialog_Pages(1, &page);
    page.content = Sample_Page;
    Edit_All();
    s.script("screenshot probe_edited");
    s.click_element(zqhost::Elem::Ok);
    EXPECT_EQ(Edit_Dialog(&layout, &page), 1);
    ASSERT_EQ(s.sheets_defined().size(), 1u);
    const auto &sheet = s.sheets_defined()[0];
    EXPECT_EQ(sheet.x1, kSheetX1);
    EXPECT_EQ(sheet.y1, kSheetY1);
    EXPECT_EQ(sheet.x2, kSheetX2);
    EXPECT_EQ(sheet.y2, kSheetY2);
    EXPECT_EQ(sheet.title, "Probe");
    EXPECT_STREQ(v.name, "Probe       ");
    EXPECT_EQ(v.count, 8);                 // 7.6 rounded
    EXPECT_DOUBLE_EQ(v.fck, 30000.0);      // 30 MN/m²
    EXPECT_DOUBLE_EQ(v.density, 2200.0);   // 2500 clamped to the range
    EXPECT_EQ(v.choice, 2);
    EXPECT_EQ(v.flag, 1);
    EXPECT_GT(builds, 1);                  // rebuilt on every pass
    EXPECT_EQ(layout.last_page, 0);
    EXPECT_EQ(Dialog_Level(), 0);
    EXPECT_EQ(Widget_Area_Count(), 0);
}

// Cancelling undoes nothing (the fields edit the variables in place), but the values leave the
// dialog in their own units: the scaled value is divided back and the integer written back.
TEST_F(Dialog, CancelKeepsTheEditsInTheCallersUnits) {
    DialogSpec layout = Sample_Spec();
    DialogPage page;
    Init_Dialog_Pages(1, &page);
    page.content = Sample_Page;
    Edit_All();
    s.click_element(zqhost::Elem::Break);
    EXPECT_EQ(Edit_Dialog(&layout, &page), 0);
    EXPECT_EQ(v.count, 8);
    EXPECT_DOUBLE_EQ(v.fck, 30000.0);
    EXPECT_DOUBLE_EQ(v.density, 2200.0);
}

int confirm_refusals = 0;
int Refuse_Once() { return confirm_refusals++ == 0 ? 1 : 0; }

// A refused confirm keeps the dialog open with the values already in their own units; the next
// build scales them again, so a second confirm gives the same values, not values divided twice.
TEST_F(Dialog, ARefusedConfirmKeepsTheDialogAndTheUnits) {
    DialogSpec layout = Sample_Spec();
    layout.confirm_check = Refuse_Once;
    confirm_refusals = 0;
    DialogPage page;
    Init_Dialog_Pages(1, &page);
    page.content = Sample_Page;
    s.click_element(zqhost::Elem::Ok).click_element(zqhost::Elem::Ok);
    EXPECT_EQ(Edit_Dialog(&layout, &page), 1);
    EXPECT_EQ(confirm_refusals, 2);
    EXPECT_DOUBLE_EQ(v.fck, 25000.0);
    EXPECT_EQ(v.count, 3);
}

int page_checks = 0;
int Check_Page_Once(int) { return page_checks++ == 0 ? 3 : 0; }

// A page's check callback refuses the first confirm: the dialog stays and the values are back in
// their own units; Check_All_Dialog_Values asks the same check while the dialog stays open.
TEST_F(Dialog, APageCheckKeepsTheDialogOpen) {
    DialogSpec layout = Sample_Spec();
    DialogPage page;
    Init_Dialog_Pages(1, &page);
    page.content = Sample_Page;
    page.check = Check_Page_Once;
    page_checks = 0;
    s.click_element(zqhost::Elem::Ok).click_element(zqhost::Elem::Ok);
    EXPECT_EQ(Edit_Dialog(&layout, &page), 1);
    EXPECT_EQ(page_checks, 2);
    EXPECT_DOUBLE_EQ(v.fck, 25000.0);
    EXPECT_EQ(Check_All_Dialog_Values(), 0);   // no dialog open
}

TEST_F(Dialog, ButtonsFollowTheDialogType) {
    struct Case {
        unsigned type;
        zqhost::Elem end;   // the element that ends it
        int result;
        bool has_break, has_ok;
    };
    const Case cases[] = {
        {0, zqhost::Elem::Ok, 1, true, true},
        {6, zqhost::Elem::Ok, 1, false, true},
        {7, zqhost::Elem::Break, 0, true, false},
        {9, zqhost::Elem::Ok, 1, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        DialogSpec layout = Sample_Spec();
        layout.type = c.type;
        DialogPage page;
        Init_Dialog_Pages(1, &page);
        page.content = Sample_Page;
        s.click_element(c.end);
        EXPECT_EQ(Edit_Dialog(&layout, &page), c.result);
    }
    // "Weiter" of type 1 carries the cancel code, of type 3 the confirm code.
    for (const unsigned type : {1u, 3u}) {
        DialogSpec layout = Sample_Spec();
        layout.type = type;
        DialogPage page;
        Init_Dialog_Pages(1, &page);
        page.content = Sample_Page;
        s.click_text("Weiter");
        EXPECT_EQ(Edit_Dialog(&layout, &page), type == 1 ? 0 : 1);
        EXPECT_EQ(Widget_Area_Count(), 0);
    }
}

TEST_F(Dialog, ADialogOpensWhereTheUserLeftTheLastOne) {
    DialogSpec layout = Sample_Spec();
    DialogPage page;
    Init_Dialog_Pages(1, &page);
    page.content = Sample_Page;
    s.drag_title(30, 20).click_element(zqhost::Elem::Ok);
    EXPECT_EQ(Edit_Dialog(&layout, &page), 1);
    s.click_element(zqhost::Elem::Break);
    EXPECT_EQ(Edit_Dialog(&layout, &page), 0);
    ASSERT_EQ(s.sheets_defined().size(), 2u);
    EXPECT_EQ(s.sheets_defined()[1].x1 - s.sheets_defined()[0].x1, 30);
    EXPECT_EQ(s.sheets_defined()[1].y1 - s.sheets_defined()[0].y1, 20);
}

TEST_F(Dialog, AWideDialogIsLimitedToTheScreen) {
    DialogSpec layout = Sample_Spec();
    layout.width = 5000;
    layout.preset_event = DIALOG_CANCEL;
    DialogPage page;
    Init_Dialog_Pages(1, &page);
    page.state = -2;   // no page: the loop still runs and the preset event ends it
    EXPECT_EQ(Edit_Dialog(&layout, &page), 0);
    const auto &sheet = s.sheets_defined()[0];
    EXPECT_EQ(sheet.x2 - sheet.x1 + 1, 8 + (800 - 8 - 8 - 15) + 8);
}

int rebuild_builds = 0;
void Rebuilding_Page(int, int) {
    ++rebuild_builds;
    Rebuild_Dialog_Page();
}

TEST_F(Dialog, ARebuildRequestBuildsThePageAtMostTwicePerPass) {
    DialogSpec layout = Sample_Spec();
    layout.preset_event = DIALOG_CONFIRM;
    DialogPage page;
    Init_Dialog_Pages(1, &page);
    page.content = Rebuilding_Page;
    rebuild_builds = 0;
    EXPECT_EQ(Edit_Dialog(&layout, &page), 1);
    EXPECT_EQ(rebuild_builds, 2);
}

// ---- The register sample ------------------------------------------------------------------------

std::vector<int> shown_pages;   // the selected page of every pass
int change_refusals = 0;
int nested_request = 0;
int nested_result = -1;
int nested_count = 5;
double ratio = 0.5;
int disable_self = 0;

void Values_Page(int area, int) {
    Put_Label(10, 20, "Anzahl", 1);
    Add_Float_to_SVA(area, 100, 20, Register_Int_As_Double(&v.count), "%8.0f", 0, 0, &on);
    Register_Scaled_Value(&ratio, 100.0);   // shown in percent
    Add_Float_to_SVA(area, 100, 45, &ratio, "%8.1f", 0, 0, &on);
}

void Plain_Page(int, int) { Put_Label(10, 20, "Seite", 1); }

void Nested_Content(int area, int) {
    Add_Float_to_SVA(area, 60, 20, Register_Int_As_Double(&nested_count), "%8.0f", 0, 0, &on);
}

void More_Page(int, int) {
    Put_Label_Clickable(10, 20, "Unterdialog", 1, &nested_request, &on);
    if (disable_self) Set_Page_State(Current_Dialog_Page(), 0);
}

void Register_Pass(int page) {
    shown_pages.push_back(page);
    if (nested_request) {
        nested_request = 0;
        DialogSpec layout;
        Init_Dialog_Spec(&layout);
        std::strcpy(layout.title, "Unterdialog");
        DialogPage p;
        Init_Dialog_Pages(1, &p);
        p.content = Nested_Content;
        nested_result = Edit_Dialog(&layout, &p);
    }
}

// The first change to the last page is refused.
int Change_Check(int, int to) { return to == 3 && change_refusals++ == 0 ? 1 : 0; }

struct RegisterSample {
    DialogSpec layout;
    DialogPage pages[4];
    RegisterSample() {
        Init_Dialog_Spec(&layout);
        std::strcpy(layout.title, "Register");
        layout.width = 400;
        layout.height = 200;
        layout.pass = Register_Pass;
        layout.page_change_check = Change_Check;
        Init_Dialog_Pages(4, pages);
        const char *captions[4] = {"Werte", "Verborgen", "Gesperrt", "Weiteres"};
        for (int k = 0; k < 4; ++k) std::strcpy(pages[k].caption, captions[k]);
        pages[0].content = Values_Page;
        pages[1].state = -2;
        pages[1].content = Plain_Page;
        pages[2].state = 0;
        pages[2].content = Plain_Page;
        pages[3].content = More_Page;
    }
};

class Registers : public Dialog {
protected:
    void SetUp() override {
        Dialog::SetUp();
        shown_pages.clear();
        change_refusals = 0;
        nested_request = 0;
        nested_result = -1;
        nested_count = 5;
        ratio = 0.5;
        disable_self = 0;
    }
};

TEST_F(Registers, HiddenAndDisabledPagesAndARefusedChange) {
    RegisterSample d;
    s.click_element(zqhost::Elem::Register, 4);   // refused: stays on "Werte"
    s.click_element(zqhost::Elem::Register, 3);   // disabled: back to "Werte"
    s.click_element(zqhost::Elem::Register, 4);   // taken
    s.script("screenshot register_weiteres");
    s.click_element(zqhost::Elem::Ok);
    EXPECT_EQ(Edit_Register_Dialog(&d.layout, 4, d.pages), 1);
    const auto &sheet = s.sheets_defined()[0];
    EXPECT_EQ(sheet.x1, 182);
    EXPECT_EQ(sheet.y1, 137);
    EXPECT_EQ(sheet.x2 - sheet.x1 + 1, 436);
    EXPECT_EQ(sheet.y2 - sheet.y1 + 1, 326);
    // Passes: start on 0; the refused change shows 0; the disabled page falls back to 0; then 3.
    ASSERT_GE(shown_pages.size(), 4u);
    EXPECT_EQ(shown_pages.front(), 0);
    EXPECT_EQ(change_refusals, 2);
    EXPECT_EQ(d.layout.last_page, 3);
    for (int p : shown_pages) EXPECT_NE(p, 1);   // the hidden page is never shown
    EXPECT_DOUBLE_EQ(ratio, 0.5);
    // The page was left while its values were scaled: they came back in their own units.
    EXPECT_EQ(v.count, 3);
}

TEST_F(Registers, ANestedDialogWritesBackItsOwnLevelOnly) {
    RegisterSample d;
    d.layout.page_change_check = nullptr;
    d.layout.last_page = 3;   // start where the dialog was left
    // The page areas start at (200, 218) (see above): the clickable label at content (10, 20)
    // asks for the nested dialog, which the next pass opens.
    s.click(200 + 14, 218 + 16).idle();
    // The nested dialog: default size 200 x 150 centred on (400, 300): 216 x 226 at (292, 187),
    // its area at (300, 228); the count field at content (60, 20).
    s.click(300 + 70, 228 + 16).idle();
    s.key({KEY_CTRL_A}).type("9").key(KEY_ENTER);
    s.click_element(zqhost::Elem::Ok);      // nested: confirmed
    s.click_element(zqhost::Elem::Break);   // outer: cancelled
    EXPECT_EQ(Edit_Register_Dialog(&d.layout, 4, d.pages), 0);
    EXPECT_EQ(nested_result, 1);
    ASSERT_EQ(s.sheets_defined().size(), 2u);
    EXPECT_EQ(s.sheets_defined()[1].title, "Unterdialog");
    EXPECT_EQ(s.sheets_defined()[1].x1, 292);
    EXPECT_EQ(nested_count, 9);
    EXPECT_DOUBLE_EQ(ratio, 0.5);
    EXPECT_EQ(Dialog_Level(), 0);
    EXPECT_EQ(Widget_Area_Count(), 0);
}

// The page areas lie on one another; the first page's fields take the input although later
// pages' areas were defined over them.
TEST_F(Registers, TheFirstPageTakesItsInputUnderTheLaterPages) {
    RegisterSample d;
    d.layout.page_change_check = nullptr;
    // The page areas start at (200, 218); the count at content (100, 20), the ratio in percent at
    // (100, 45).
    s.click(200 + 110, 218 + 16).idle();
    s.key({KEY_CTRL_A}).type("6").key(KEY_ENTER);
    s.key({KEY_CTRL_A}).type("12,5").key(KEY_ENTER);
    s.click_element(zqhost::Elem::Ok);
    EXPECT_EQ(Edit_Register_Dialog(&d.layout, 4, d.pages), 1);
    EXPECT_EQ(v.count, 6);
    EXPECT_DOUBLE_EQ(ratio, 0.125);   // 12.5 % back as a fraction
}

int preset_events_seen = 0;
int Count_Events(int code) {
    if (code >= DIALOG_REGISTER && code < DIALOG_AREA) ++preset_events_seen;
    return 0;
}

TEST_F(Registers, APresetEventSelectsAPageWithoutInput) {
    RegisterSample d;
    d.layout.page_change_check = nullptr;
    d.layout.preset_event = DIALOG_REGISTER + 3;
    d.layout.event = Count_Events;
    preset_events_seen = 0;
    s.click_element(zqhost::Elem::Ok);
    EXPECT_EQ(Edit_Register_Dialog(&d.layout, 4, d.pages), 1);
    EXPECT_EQ(preset_events_seen, 1);
    EXPECT_EQ(d.layout.preset_event, -1);
    EXPECT_EQ(d.layout.last_page, 3);
}

TEST_F(Registers, AHiddenLastPageStartsOnTheLastVisibleOne) {
    RegisterSample d;
    d.pages[2].state = 1;
    d.pages[3].state = -2;
    d.layout.last_page = 3;
    d.layout.preset_event = DIALOG_CANCEL;
    EXPECT_EQ(Edit_Register_Dialog(&d.layout, 4, d.pages), 0);
    EXPECT_EQ(shown_pages, std::vector<int>{2});
    EXPECT_EQ(d.layout.last_page, 2);
}

TEST_F(Registers, APageThatDisablesItselfPassesTheSelectionOn) {
    RegisterSample d;
    d.layout.page_change_check = nullptr;
    d.layout.last_page = 3;
    disable_self = 1;
    s.click(200 + 200, 218 + 100).idle();   // any event: the next pass sees page 3 disabled
    s.click_element(zqhost::Elem::Ok);
    EXPECT_EQ(Edit_Register_Dialog(&d.layout, 4, d.pages), 1);
    ASSERT_GE(shown_pages.size(), 2u);
    EXPECT_EQ(shown_pages[0], 3);
    EXPECT_EQ(shown_pages.back(), 0);   // the first selectable page
}

TEST_F(Registers, OnePageIsTheSingleDialog) {
    RegisterSample d;
    d.layout.preset_event = DIALOG_CONFIRM;
    d.layout.width = 360;
    d.layout.height = 220;
    EXPECT_EQ(Edit_Register_Dialog(&d.layout, 1, d.pages), 1);
    const auto &sheet = s.sheets_defined()[0];
    EXPECT_EQ(sheet.x1, kSheetX1);
    EXPECT_EQ(sheet.y1, kSheetY1);
    EXPECT_EQ(Edit_Register_Dialog(&d.layout, 0, d.pages), 0);
    EXPECT_EQ(s.sheets_defined().size(), 1u);
}

}  // namespace

// ---- The register dialog with help --------------------------------------------------------------

namespace {

std::vector<int> help_builds;   // the page of every build
void Help_Page_0(int area, int) {
    help_builds.push_back(0);
    Add_Float_to_SVA(area, 100, 20, Register_Int_As_Double(&v.count), "%8.0f", 0, 0, &on);
}
void Help_Page_1(int, int) {
    help_builds.push_back(1);
    Put_Label(10, 20, "Zweite Seite", 1);
}

struct HelpSample {
    DialogPage pages[2];
    HelpSample() {
        Init_Dialog_Pages(2, pages);
        std::strcpy(pages[0].caption, "Eins");
        std::strcpy(pages[1].caption, "Zwei");
        pages[0].content = Help_Page_0;
        pages[1].content = Help_Page_1;
    }
};

class HelpDialog : public Dialog {
protected:
    void SetUp() override {
        Dialog::SetUp();
        help_builds.clear();
    }
};

// Screen 800 x 600, content 300 x 200: the sheet is 300 + 40 = 340 wide and 200 + 40 + 10 + 40
// + 35 = 325 high, centred: (400 - 170, 300 - 162) = (230, 138). Two tabs of
// (300 + 20 - 1) / 2 = 159 pixels.
TEST_F(HelpDialog, StartsWhereTheLastOneAtThisDepthWasLeft) {
    HelpSample d;
    s.click_element(zqhost::Elem::Register, 2);
    s.click_element(zqhost::Elem::Ok);
    EXPECT_EQ(Edit_Register_Dialog_Help(200, 300, "Hilfe-Register", 2, d.pages, nullptr, "KEY"), 1);
    const auto &sheet = s.sheets_defined()[0];
    EXPECT_EQ(sheet.x1, 230);
    EXPECT_EQ(sheet.y1, 138);
    EXPECT_EQ(sheet.x2 - sheet.x1 + 1, 340);
    EXPECT_EQ(sheet.y2 - sheet.y1 + 1, 325);
    EXPECT_EQ(help_builds.front(), 0);
    EXPECT_EQ(help_builds.back(), 1);
    help_builds.clear();
    s.click_element(zqhost::Elem::Break);
    EXPECT_EQ(Edit_Register_Dialog_Help(200, 300, "Hilfe-Register", 2, d.pages, nullptr, "KEY"), 0);
    ASSERT_FALSE(help_builds.empty());
    EXPECT_EQ(help_builds.front(), 1);
    EXPECT_EQ(Dialog_Level(), 0);
    EXPECT_EQ(Widget_Area_Count(), 0);
}

TEST_F(HelpDialog, ADisabledPageHasAnInactiveTab) {
    HelpSample d;
    d.pages[1].state = 0;
    s.script("screenshot help_register");
    s.click_element(zqhost::Elem::Ok);
    EXPECT_EQ(Edit_Register_Dialog_Help(200, 300, "Hilfe-Register", 2, d.pages, nullptr, "KEY"), 1);
    for (int p : help_builds) EXPECT_EQ(p, 0);
    EXPECT_EQ(Edit_Register_Dialog_Help(200, 300, "leer", 0, d.pages, nullptr, "KEY"), 0);
}

TEST_F(HelpDialog, ConfirmWritesTheIntegersBack) {
    HelpSample d;
    // The page areas start at (230 + 20, 138 + 10 + 40 + 30) = (250, 218); the field at (100, 20).
    s.click(250 + 110, 218 + 16).idle();
    s.key({KEY_CTRL_A}).type("4,5").key(KEY_ENTER);
    s.click_element(zqhost::Elem::Ok);
    EXPECT_EQ(Edit_Register_Dialog_Help(200, 300, "Hilfe-Register", 2, d.pages, nullptr, "KEY"), 1);
    EXPECT_EQ(v.count, 5);   // 4.5 rounded half away from zero
}

}  // namespace
