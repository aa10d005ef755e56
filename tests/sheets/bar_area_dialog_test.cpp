// The bar-area sheet driven by scripted input: what it shows for the counts typed, what it hands
// back on accept and on cancel, and that the counts outlive the sheet.
#include <gtest/gtest.h>

#include <cmath>

#include "sheets/bar_area.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"
#include "zqhost/test_api.h"

namespace {

// Content 201 x 254, margins 8: the sheet is 217 x 330, centred on (400, 300) of an 800 x 600
// screen: x1 = 400 - 108 = 292, y1 = 300 - 165 = 135; the page area starts at (300, 176).
constexpr int kSheetX1 = 292, kSheetY1 = 135, kSheetX2 = 508, kSheetY2 = 464;
constexpr int kAreaX = 300, kAreaY = 176;
// The count fields: one row every 25 pixels from baseline 13, the field at x 5.
int Field_X() { return kAreaX + 5 + 8; }
int Field_Y(int row) { return kAreaY + 13 + 25 * row - 4; }

class BarAreaSheet : public ::testing::Test {
protected:
    zqhost::test::Session s{{.screen = {800, 600}, .unattended = zqhost::Unattended::Fail}};
    void SetUp() override {
        double *c = Bar_Area_Sheet_Counts();
        for (int k = 0; k < BAR_AREA_SHEET_ROWS; ++k) c[k] = 0.0;
    }
    // Types the texts into the count fields from row `first` on (Enter moves to the next field).
    void Type_Counts(int first, std::initializer_list<const char *> texts) {
        s.click(Field_X(), Field_Y(first)).idle();
        for (const char *t : texts) s.key({KEY_CTRL_A}).type(t).key(KEY_ENTER);
        s.idle();
    }
};

// 3 bars of 12 mm: 3·π/4·0.012² = 3.3929e-4 m², 3.39 cm² (6 decimals in m²: 0.000339).
// 2.7 bars of 14 mm count as 2: 2·π/4·0.014² = 3.0788e-4 m², 3.08 cm² (0.000308).
// Total 0.000339 + 0.000308 = 0.000647 m², 6.47 cm².
TEST_F(BarAreaSheet, AcceptReturnsTheTotalOfWholeBars) {
    Type_Counts(3, {"3", "2,7"});
    s.script("screenshot bar_area_sheet");
    s.click_element(zqhost::Elem::Ok);
    const double total = Bar_Area_Dialog();
    EXPECT_NEAR(total, 0.000647, 1e-12);
    ASSERT_EQ(s.sheets_defined().size(), 1u);
    const auto &sheet = s.sheets_defined()[0];
    EXPECT_EQ(sheet.x1, kSheetX1);
    EXPECT_EQ(sheet.y1, kSheetY1);
    EXPECT_EQ(sheet.x2, kSheetX2);
    EXPECT_EQ(sheet.y2, kSheetY2);
    EXPECT_EQ(sheet.title, "Bew.fläche Stabstahl"_cp);
    const double *c = Bar_Area_Sheet_Counts();
    EXPECT_EQ(c[3], 3.0);
    EXPECT_EQ(c[4], 2.0);   // whole bars, as the field shows them
}

// The row and total texts follow the counts on the pass after the change, in cm² with two
// decimals, six characters wide ("  3.39"); the diameter labels stand beside the fields.
TEST_F(BarAreaSheet, ShowsRowAreasAndTotalInSquareCentimetres) {
    Type_Counts(3, {"3", "2,7"});
    s.script("expect-text \"  3.39 cm²\"\n"
             "expect-text \"  3.08 cm²\"\n"
             "expect-text \"  6.47 cm²\"\n"
             "expect-text \"  0.00 cm²\"\n"
             "expect-text \"\x8C 12 =\"\n"
             "screenshot bar_area_rows");
    s.click_element(zqhost::Elem::Ok);
    EXPECT_NEAR(Bar_Area_Dialog(), 0.000647, 1e-12);
    EXPECT_TRUE(s.failures().empty());
}

// Cancelling returns -1 whatever was entered; the counts stay for the next opening, whose accept
// returns their total without any input: 4 bars of 20 mm = 4·π/4·0.02² = 12.566e-4 m², 0.001257.
TEST_F(BarAreaSheet, CancelReturnsMinusOneAndKeepsTheCounts) {
    Type_Counts(6, {"4"});
    s.click_element(zqhost::Elem::Break);
    EXPECT_EQ(Bar_Area_Dialog(), -1.0);
    EXPECT_EQ(Bar_Area_Sheet_Counts()[6], 4.0);
    s.click_element(zqhost::Elem::Ok);
    EXPECT_NEAR(Bar_Area_Dialog(), 0.001257, 1e-12);
}

// A count is a whole number of bars from 0 to 99: what lies outside is brought into that range
// before it reaches an area, so the total never turns negative or absurd.
TEST_F(BarAreaSheet, CountsOutsideZeroToNinetyNineAreBounded) {
    // Row 0 (6 mm) 150 → 99: 99·π/4·0.006² = 2.79916e-3 m² → 0.002799.
    // Row 1 (8 mm) -3 → 0.
    Type_Counts(0, {"150", "-3"});
    s.click_element(zqhost::Elem::Ok);
    EXPECT_NEAR(Bar_Area_Dialog(), 0.002799, 1e-12);
    const double *c = Bar_Area_Sheet_Counts();
    EXPECT_EQ(c[0], 99.0);
    EXPECT_EQ(c[1], 0.0);
    // A value set out of range between openings (no number, negative) counts as 0.
    Bar_Area_Sheet_Counts()[0] = std::nan("");
    Bar_Area_Sheet_Counts()[1] = -5.0;
    s.click_element(zqhost::Elem::Ok);
    EXPECT_EQ(Bar_Area_Dialog(), 0.0);
}

}  // namespace

namespace {

// The sheet opens where the user left it at the last opening, whether that one was accepted or
// cancelled.
TEST_F(BarAreaSheet, OpensWhereTheUserLeftIt) {
    s.drag_title(-40, 25).click_element(zqhost::Elem::Break);
    EXPECT_EQ(Bar_Area_Dialog(), -1.0);
    s.click_element(zqhost::Elem::Ok);
    EXPECT_EQ(Bar_Area_Dialog(), 0.0);
    ASSERT_EQ(s.sheets_defined().size(), 2u);
    EXPECT_EQ(s.sheets_defined()[1].x1 - s.sheets_defined()[0].x1, -40);
    EXPECT_EQ(s.sheets_defined()[1].y1 - s.sheets_defined()[0].y1, 25);
}

}  // namespace
