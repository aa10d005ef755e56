// Drawing of a scrollable view area by pixels and by the texts the layer saw drawn: which texts
// at the view's edges are drawn, and how an inactive input field differs from an active one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screenkit/sva.h"
#include "zqhost/host.h"
#include "zqhost/test_api.h"

namespace {

using zqhost::test::rgb;

// The view on the screen and the scroll origin the page is drawn with.
constexpr int kX1 = 100, kY1 = 100, kX2 = 400, kY2 = 300;
constexpr int kOx = 0, kOy = 50;

class Drawing : public ::testing::Test {
protected:
    zqhost::test::Session s{{.screen = {640, 480}}};
    int area = -1;
    void SetUp() override {
        Set_NoFrameFlag_to_Next_PropSheet();
        Define_Prop_Sheet(0, 0, 639, 479, 0, 0, "", 120, 1);
        area = Define_Scrollable_View_Area(kX1, kY1, kX2, kY2, 0, 0);
    }
    void TearDown() override { Undefine_All_SVAs(); }
    void Draw() { Draw_SVA(kOx, kOy, kX1, kY1, kX2, kY2, SVA_Slot(area)); }
    // Pixels of the colour within the rectangle.
    int Count(uint32_t colour, int x1, int y1, int x2, int y2) const {
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) n += s.pixel(x, y) == colour;
        return n;
    }
};

TEST_F(Drawing, ATextIsDrawnWhenItsBaselineLiesInTheViewOrUpTo12PixelsBelowIt) {
    // Content coordinates of the baseline's start; the view shows content y 50 ... 250 and
    // x 0 ... 300. A text 12 px below the bottom still shows its upper part.
    struct Case {
        const char *text;
        int x, y;
        bool drawn;
    };
    const std::vector<Case> cases = {
        {"oben", 10, kOy, true},             {"drueber", 10, kOy - 1, false},
        {"unten", 10, kOy + 200, true},      {"knapp", 80, kOy + 200 + 12, true},
        {"darunter", 160, kOy + 200 + 13, false}, {"rechts", 300, 120, true},
        {"weg", 301, 140, false},
    };
    for (const Case &c : cases) Add_Text_to_SVA(area, c.x, c.y, c.text, 0x1000, 0, 0);
    Draw();
    for (const Case &c : cases) EXPECT_EQ(s.shows_text(c.text), c.drawn) << c.text;
    // Whatever is drawn stays inside the view: nothing outside it changed from white.
    const uint32_t black = rgb(0, 0, 0);
    EXPECT_EQ(Count(black, 0, kY2 + 1, 639, 479), 0);
    EXPECT_EQ(Count(black, kX2 + 1, 0, 639, 479), 0);
    EXPECT_GT(Count(black, kX1, kY2 - 14, kX2, kY2), 0);  // the upper part of "knapp"
}

TEST_F(Drawing, AnInactiveFieldHasNoWhiteBoxAndAGreyFrame) {
    double a = 1.5, b = 2.5;
    int on = 1, off = 0;
    Add_Float_to_SVA(area, 40, kOy + 40, &a, "%8.3f", 0x1000, 0, &on);
    Add_Float_to_SVA(area, 40, kOy + 100, &b, "%8.3f", 0x1000, 0, &off);
    Draw();
    const uint32_t white = rgb(255, 255, 255), black = rgb(0, 0, 0), grey = rgb(190, 190, 190);
    const int sx = kX1 + 40;
    const int active_y = kY1 + 40, inactive_y = kY1 + 100;
    // The box from 13 above to 5 below the baseline: white behind an active value only.
    EXPECT_GT(Count(white, sx - 5, active_y - 12, sx - 1, active_y + 4), 20);
    EXPECT_EQ(Count(white, sx - 5, inactive_y - 12, sx - 1, inactive_y + 4), 0);
    // The dotted frame's top line: black for the active field, grey for the inactive one.
    EXPECT_GT(Count(black, sx - 7, active_y - 13, sx + 40, active_y - 13), 5);
    EXPECT_EQ(Count(black, sx - 7, inactive_y - 13, sx + 40, inactive_y - 13), 0);
    EXPECT_GT(Count(grey, sx - 7, inactive_y - 13, sx + 40, inactive_y - 13), 5);
    // Both values are shown.
    EXPECT_TRUE(s.shows_text("1.500"));
    EXPECT_TRUE(s.shows_text("2.500"));
}

}  // namespace

TEST(FieldText, ANumberLongerThanItsFieldLosesDecimalsOrIsMarkedAsNotFitting) {
    zqhost::test::Session s{{.screen = {640, 480}}};
    Set_NoFrameFlag_to_Next_PropSheet();
    Define_Prop_Sheet(0, 0, 639, 479, 0, 0, "", 120, 1);
    const int area = Define_Scrollable_View_Area(kX1, kY1, kX2, kY2, 0, 0);
    struct Case {
        const char *format;
        double value;
        const char *shown;
    };
    const Case cases[] = {
        {"%6.2f", 3.14159, "  3.14"},
        {"%6.2f", 1234.567, "1234.5"},     // one decimal too many: cut
        {"%6.2f", 1234567.0, "######"},  // the whole part does not fit: marked, never cut
        {"1/%-3.0f", 350.0, "1/350"},
        {"1/%-3.0f", 1000.0, "#####"},
        {"%4.0f", 12345.0, "####"},
    };
    int on = 1;
    for (const Case &c : cases) {
        double v = c.value;
        Clear_SVA(area);
        Add_Float_to_SVA(area, 40, 40, &v, c.format, 0x1000, 0, &on);
        Draw_SVA(0, 0, kX1, kY1, kX2, kY2, SVA_Slot(area));
        std::vector<std::string> drawn;
        for (const auto &t : s.text_on_screen()) drawn.push_back(t.text);
        EXPECT_EQ(drawn, std::vector<std::string>{c.shown}) << c.format << " " << c.value;
    }
    Undefine_All_SVAs();
}
