// One-row string lists open their rows in a popup: choosing, closing without a change, scrolling,
// the popup above the box near the bottom of the screen, the pixels under it given back, and the
// colours of single entries.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "gui/gui.h"
#include "gui/screen.h"
#include "zqhost/host.h"
#include "zqhost/test_api.h"

using namespace zqhost::detail;
using zqhost::test::Elem;
using zqhost::test::rgb;

namespace {

constexpr int kList = 7, kOk = 1, kBreak = 2;

// What the popup showed at the last wait while it was open.
struct Seen {
    bool open = false;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::vector<ScreenText> texts;
};
Seen g_seen;

void Watch_Popup() {
    const GuiState &g = Gui();
    if (!g.popup_open) return;
    g_seen.open = true;
    g_seen.x1 = g.popup_x1;
    g_seen.y1 = g.popup_y1;
    g_seen.x2 = g.popup_x2;
    g_seen.y2 = g.popup_y2;
    g_seen.texts.clear();
    for (const ScreenText &t : Scr().texts)
        if (t.y1 >= g.popup_y1 && t.y2 <= g.popup_y2 && t.x1 >= g.popup_x1 && t.x2 <= g.popup_x2) g_seen.texts.push_back(t);
}

// The ink of a drawn text: its darkest pixel (a fully covered one has the text's colour).
uint32_t Ink(const zqhost::test::Session &s, int x1, int y1, int x2, int y2) {
    uint32_t best = 0xFFFFFF;
    int best_sum = 3 * 255 + 1;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) {
            const uint32_t p = s.pixel(x, y);
            const int sum = static_cast<int>((p >> 16) + ((p >> 8) & 255) + (p & 255));
            if (sum < best_sum) {
                best_sum = sum;
                best = p;
            }
        }
    return best;
}

std::string Entry(int i) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "Position %02d", i);
    return buf;
}

// A dialog with a one-row list of 20 entries (popup of 5 rows) at box_y, and break and OK.
class DropDown : public ::testing::Test {
protected:
    void Build(int box_y) {
        chosen = 2;
        Define_Prop_Sheet(100, 100, 500, 590, 1, 1, "Auswahl", 10, 1);
        Add_Single_Button_to_PS(114, 120, 1, kBreak, nullptr, SYMBOLIC_BREAK_RASTER, 0);
        Add_Single_Button_to_PS(450, 120, 1, kOk, nullptr, SYMBOLIC_OK_RASTER, 0);
        list = Add_Stringlist_to_PS(120, box_y, 300, box_y + kFieldH - 1, kList, &chosen);
        for (int i = 0; i < 20; ++i) Fill_Stringlist_of_PS(list, Entry(i).c_str());
        Set_Stringlist_Rows_of_PS(list, 5);
        Activate_Prop_Sheet();
        g_seen = Seen{};
        Define_Call_Allways_Function(Watch_Popup);
        Activate_Call_Allways_Function(1);
    }
    void TearDown() override {
        Activate_Call_Allways_Function(0);
        Define_Call_Allways_Function(nullptr);
    }
    static constexpr int kFieldH = 20;
    zqhost::test::Session s{{.screen = {800, 600}, .unattended = zqhost::Unattended::Fail}};
    int list = 0;
    int chosen = 2;
};

TEST_F(DropDown, ChoosingClosingAndScrolling) {
    struct Case {
        const char *what;
        std::function<void(zqhost::test::Session &)> input;
        int code;     // what Edit_Prop_Sheet answers first
        int chosen;   // the list's int afterwards
    } cases[] = {
        {"a row of the popup is chosen", [](auto &s) { s.click(200, 170).click_text(Entry(4)); }, kList, 4},
        {"a click outside closes it", [](auto &s) { s.click(200, 170).click(400, 400).click_element(Elem::Ok); }, kOk, 2},
        {"Esc closes it and is not the sheet's break",
         [](auto &s) { s.click(200, 170).key(KEY_ESC).click_element(Elem::Ok); }, kOk, 2},
        {"a second click on the box closes it", [](auto &s) { s.click(200, 170).click(200, 170).click_element(Elem::Ok); }, kOk, 2},
        {"the wheel brings later rows", [](auto &s) { s.click(200, 170).wheel(-3).click_text(Entry(12)); }, kList, 12},
    };
    for (const Case &c : cases) {
        Build(160);
        const Saved before = Save_Pixels(100, 100, 500, 590);
        c.input(s);
        EXPECT_EQ(Edit_Prop_Sheet(), c.code) << c.what;
        EXPECT_EQ(chosen, c.chosen) << c.what;
        EXPECT_TRUE(g_seen.open) << c.what;
        EXPECT_GT(g_seen.y1, 160 + kFieldH - 1) << c.what << ": below the box";
        EXPECT_EQ(g_seen.texts.size(), 5u) << c.what;
        EXPECT_FALSE(Gui().popup_open) << c.what;
        if (c.code == kOk) {  // nothing changed: the sheet is as before, the popup's pixels gone
            const Saved after = Save_Pixels(100, 100, 500, 590);
            EXPECT_TRUE(after.pixels == before.pixels) << c.what;
        }
        EXPECT_TRUE(s.failures().empty()) << c.what;
        EXPECT_TRUE(s.queue_empty()) << c.what;  // the choosing click used up, release and all
        Undefine_Prop_Sheet();
    }
}

TEST_F(DropDown, OpensAboveTheBoxWhenTheScreenHasNoRoomBelow) {
    Build(560);
    s.click(200, 570).click_text(Entry(3));
    EXPECT_EQ(Edit_Prop_Sheet(), kList);
    EXPECT_EQ(chosen, 3);
    ASSERT_TRUE(g_seen.open);
    EXPECT_EQ(g_seen.y2, 559);  // ends right above the box
    EXPECT_EQ(g_seen.y2 - g_seen.y1 + 1, 5 * 16 + 4);
    // The chosen row is shown: rows 0 to 4 with row 2 chosen at opening.
    ASSERT_EQ(g_seen.texts.size(), 5u);
    EXPECT_EQ(g_seen.texts.front().text, Entry(0));
}

TEST_F(DropDown, EntriesKeepTheirOwnColoursAndAnInactiveListIsGrey) {
    Build(160);
    Set_Stringlist_Colour_of_PS(list, 1, RED_CI);
    Set_Stringlist_Colour_of_PS(list, 2, DGREY_CI);
    // The box shows the chosen entry in its colour.
    EXPECT_EQ(Ink(s, 122, 162, 280, 178), rgb(64, 64, 64));
    Change_Activity_PS(list, 0);
    EXPECT_EQ(Ink(s, 122, 162, 280, 178), kDisabled);
    Change_Activity_PS(list, 1);
    // In the popup: row 1 red, row 0 in the text colour (row 2 is highlighted).
    struct Row { int index; uint32_t ink; } rows[] = {{0, rgb(0, 0, 0)}, {1, rgb(255, 0, 0)}, {3, rgb(0, 0, 0)}};
    static std::vector<uint32_t> inks;
    inks.clear();
    static zqhost::test::Session *session;
    session = &s;
    Define_Call_Allways_Function([] {
        Watch_Popup();
        if (!g_seen.open || !inks.empty()) return;
        for (const ScreenText &t : g_seen.texts) inks.push_back(Ink(*session, t.x1, t.y1, t.x2, t.y2));
    });
    s.click(200, 170).key(KEY_ESC).click_element(Elem::Ok);
    EXPECT_EQ(Edit_Prop_Sheet(), kOk);
    ASSERT_EQ(inks.size(), 5u);
    for (const Row &r : rows) EXPECT_EQ(inks[static_cast<size_t>(r.index)], r.ink) << "row " << r.index;
    // A list refilled anew starts without colours.
    Truncate_Stringlist_of_PS(list, 0);
    for (int i = 0; i < 3; ++i) Fill_Stringlist_of_PS(list, Entry(i).c_str());
    EXPECT_EQ(Ink(s, 122, 162, 280, 178), rgb(0, 0, 0));
    s.screenshot("dropdown_colours");
}

}  // namespace
