// The button bar: its extent with buttons that stick out, drawing, and the tracking loop driven
// through a sheet whose escape area over the bar hands the mouse to Track_Button_Bar, as the main
// sheet does: highlight and tooltip, press, drag off, gaps, inactive buttons, sub-bars.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screenkit/button_bar.h"
#include "screenkit/screen_utils.h"
#include "zqhost/host.h"
#include "zqhost/test_api.h"

namespace {

constexpr int kCodeBar = 1, kCodeOk = 2;

// The main sheet's bar: from 321 pixels left of the right screen edge to 6 left of it, y 3 to 42;
// seven buttons 42 x 37 (the first 45 wide) at x offsets -10, 45, ..., 270 and y offset 6.
struct MainBar {
    ButtonBarButton buttons[7];
    ButtonBar bar;
    explicit MainBar(int W) {
        static const int kColumn[7] = {391, 302, 259, 216, 1, 130, 173};
        static const int kResult[7] = {9, 8, 1, 2, 3, 6, 7};
        static const char *const kTip[7] = {"Online-Berechnung an/aus", "nationaler Anhang zum EC", "Druckeinstellung",
                                            "Vorschau", "drucken", "Hilfe", "Ende"};
        for (int i = 0; i < 7; ++i) {
            const int c = kColumn[i];
            buttons[i] = ButtonBarButton{i == 0 ? 45 : 42, 37, c, 51, c, 89, c, 127, c, 165,
                                         i == 0 ? -10 : 45 * i, 6, 1, kResult[i], kTip[i], nullptr};
        }
        bar = ButtonBar{7, W - 321, 3, W - 6, 42, "Buttons.bmp", buttons};
    }
    // Centre of button i on the screen.
    int X(int i) const { return bar.x1 + buttons[i].x_offset + buttons[i].width / 2; }
    int Y() const { return bar.y1 + 6 + 18; }
};

// A sheet with the bar's escape area and an OK button; runs until OK, collecting the results.
std::vector<int> Run_Bar(zqhost::test::Session &s, ButtonBar &bar) {
    Set_NoFrameFlag_to_Next_PropSheet();
    Define_Prop_Sheet(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1, 0, 0, "", 120, 1);
    Add_Single_Button_to_PS(40, NPIXEL_Y - 60, 1, kCodeOk, nullptr, SYMBOLIC_OK_RASTER, 0);
    int x1, y1, x2, y2;
    Button_Bar_Extent(&bar, &x1, &y1, &x2, &y2);
    const int escape = Add_Escape_Area_to_PS(x1, y1, x2, y2, 1, kCodeBar);
    Set_Escape_Area_to_MouseMoveEvent(escape, 1);
    Activate_Prop_Sheet();
    Draw_Button_Bar(&bar);
    s.click_element(zqhost::Elem::Ok);
    std::vector<int> results;
    for (;;) {
        const int code = Edit_Prop_Sheet();
        if (code != kCodeBar) break;
        results.push_back(Track_Button_Bar(&bar));
    }
    Undefine_Prop_Sheet();
    return results;
}

int Nonzero(const std::vector<int> &r) {
    for (int v : r)
        if (v) return v;
    return 0;
}

TEST(ButtonBar, TheTrackedRectangleCoversTheButtonsThatStickOut) {
    struct Case {
        int W;
        int x1, y1, x2, y2;
    };
    // The first button starts 10 left of the bar; all reach y 3 + 6 + 37 - 1 = 45, 3 below it.
    const Case cases[] = {{1280, 949, 3, 1274, 45}, {1024, 693, 3, 1018, 45}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.W);
        MainBar m(c.W);
        int x1, y1, x2, y2;
        Button_Bar_Extent(&m.bar, &x1, &y1, &x2, &y2);
        EXPECT_EQ(x1, c.x1);
        EXPECT_EQ(y1, c.y1);
        EXPECT_EQ(x2, c.x2);
        EXPECT_EQ(y2, c.y2);
    }
}

TEST(ButtonBar, ClicksAtBothScreenWidths) {
    struct Case {
        const char *what;
        int W;
        int button;          // clicked button, -1 for a point given below
        int dx, dy;          // from the button's centre (or from the bar's x1, y1 for -1)
        int state;           // state of the clicked button
        int result;
    };
    const Case cases[] = {
        {"Vorschau at 1280", 1280, 3, 0, 0, 1, 2},
        {"Ende at 1024", 1024, 6, 0, 0, 1, 7},
        {"the first button where it sticks out of the bar", 1280, 0, -18, 0, 1, 9},
        {"the lower edge below the bar", 1024, 2, 0, 17, 1, 1},
        {"a gap between two buttons", 1280, -1, 88, 24, 1, 0},
        {"an inactive button", 1024, 4, 0, 0, 0, 0},
        {"the border pixel of a button", 1280, -1, 45, 24, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        zqhost::test::Session s{{.screen = {c.W, 768}, .unattended = zqhost::Unattended::Fail}};
        Reset_Button_Bar();
        MainBar m(c.W);
        if (c.button >= 0) m.buttons[c.button].state = c.state;
        const int x = c.button >= 0 ? m.X(c.button) + c.dx : m.bar.x1 + c.dx;
        const int y = c.button >= 0 ? m.Y() + c.dy : m.bar.y1 + c.dy;
        s.click(x, y);
        EXPECT_EQ(Nonzero(Run_Bar(s, m.bar)), c.result);
    }
}

TEST(ButtonBar, APressChoosesTheButtonWhereverTheReleaseHappens) {
    zqhost::test::Session s{{.screen = {1280, 768}, .unattended = zqhost::Unattended::Fail}};
    MainBar m(1280);
    s.move(m.X(1), m.Y()).move(m.X(1) + 1, m.Y()).press(m.X(1) + 1, m.Y()).move(m.X(1) + 1, 300).release();
    EXPECT_EQ(Nonzero(Run_Bar(s, m.bar)), 8);
}

// Every wait point notes where a tooltip text stands on the screen.
zqhost::test::Session *watched = nullptr;
std::vector<std::pair<int, int>> tip_at;
std::string tip_text;

void Note_Tooltip() {
    for (const auto &t : watched->text_on_screen())
        if (t.text == tip_text) tip_at.emplace_back(t.x1, t.baseline);
}

TEST(ButtonBar, TheTooltipShowsOncePerVisitAndGoesWithTheMouse) {
    zqhost::test::Session s{{.screen = {1280, 768}, .unattended = zqhost::Unattended::Fail}};
    watched = &s;
    tip_text = "Vorschau";
    MainBar m(1280);
    const int x = m.X(3), y = m.Y();
    // Rest, then move within the button and rest again: the tooltip stays where it first appeared;
    // then off the bar.
    s.move(x - 30, y).move(x - 3, y).hover(x - 3, y, 3).move(x + 5, y).hover(x + 5, y, 3).move(x + 5, 400);
    Define_Call_Allways_Function(Note_Tooltip);
    Activate_Call_Allways_Function(1);
    const uint32_t under = s.pixel(x - 3 + 20, y + 20 + 8);
    EXPECT_EQ(Nonzero(Run_Bar(s, m.bar)), 0);
    Activate_Call_Allways_Function(0);
    ASSERT_FALSE(tip_at.empty());
    for (const auto &[tx, ty] : tip_at) {
        EXPECT_EQ(tx, x - 3 + 5);                    // box at the mouse, text 5 pixels in
        EXPECT_EQ(ty, y + 20 + RFONT_HEIGHT);        // first line one font height below its top
    }
    EXPECT_FALSE(s.shows_text("Vorschau"));
    EXPECT_EQ(s.pixel(x - 3 + 20, y + 20 + 8), under);  // the screen under the box is back
}

TEST(ButtonBar, ATooltipNearTheLowerRightCornerMovesLeftAndUp) {
    zqhost::test::Session s{{.screen = {1024, 768}, .unattended = zqhost::Unattended::Fail}};
    watched = &s;
    tip_text = "Ganz unten rechts";
    ButtonBarButton b{40, 30, 1, 51, 1, 89, 1, 127, 1, 165, 0, 0, 1, 5, "Ganz unten rechts", nullptr};
    ButtonBar bar{1, 1024 - 45, 768 - 35, 1024 - 5, 768 - 5, "Buttons.bmp", &b};
    const int mx = 1024 - 20, my = 768 - 20;
    s.move(mx - 10, my).move(mx, my).hover(mx, my, 2).move(mx, 500);
    tip_at.clear();
    Define_Call_Allways_Function(Note_Tooltip);
    Activate_Call_Allways_Function(1);
    Run_Bar(s, bar);
    Activate_Call_Allways_Function(0);
    ASSERT_FALSE(tip_at.empty());
    Pop_RFont(4096);
    int x1, y1, x2, y2;
    pxQTxX(tip_text.c_str(), static_cast<int>(tip_text.size()), &x1, &y1, &x2, &y2);
    const int h = RFONT_HEIGHT;
    Push_RFont();
    // Right edge at 1024 - 5, bottom at 768 - 5; the box keeps its size (width + 10, one line + 5).
    const int left = 1024 - 5 - (x2 - x1 + 10), top = 768 - 5 - (h + 5);
    EXPECT_EQ(tip_at.back().first, left + 5);
    EXPECT_EQ(tip_at.back().second, top + h);
}

TEST(ButtonBar, ASubBarUnfoldsAndItsButtonAnswers) {
    zqhost::test::Session s{{.screen = {1280, 768}, .unattended = zqhost::Unattended::Fail}};
    MainBar m(1280);
    ButtonBarButton sub_buttons[2] = {
        {42, 37, 1, 51, 1, 89, 1, 127, 1, 165, 4, 4, 1, 41, "erste", nullptr},
        {42, 37, 130, 51, 130, 89, 130, 127, 130, 165, 50, 4, 1, 42, "zweite", nullptr}};
    ButtonBar sub{2, m.X(2) - 40, 60, m.X(2) + 60, 104, "Buttons.bmp", sub_buttons};
    m.buttons[2].sub_bar = &sub;
    const int sx = sub.x1 + 50 + 21, sy = sub.y1 + 4 + 18;  // the second sub-bar button
    const uint32_t before = s.pixel(sub.x1 + 5, sub.y2 - 3);
    s.move(m.X(2) - 5, m.Y()).move(m.X(2), m.Y());
    s.move(m.X(2), 55).move(sx, sy).click(sx, sy);
    s.move(sx, sy - 40).move(m.X(2), 300);
    EXPECT_EQ(Nonzero(Run_Bar(s, m.bar)), 42);
    EXPECT_EQ(s.pixel(sub.x1 + 5, sub.y2 - 3), before);  // folded again
}

}  // namespace
