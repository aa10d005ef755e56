// Sketch annotation: the dimension values as German drawings write them, the placement codes, and
// the pixel calls of dimension lines, axes and texts (geometry worked out by hand).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extras/pixel/screen_texts.h"
#include "extras/pixel/sketch.h"
#include "extras/pixel/sketch_notes.h"
#include "screenkit/sva.h"
#include "sketch_fixture.h"
#include "zqhost/host.h"
#include "zqhost/test_api.h"

namespace {

using sketch_test::Calls;

struct NotesFixture : sketch_test::SketchFixture {
    // The calls that draw (lines, fills, texts), without the settings around them.
    Calls drawn() {
        Calls out;
        for (const std::string &c : calls())
            if (c.rfind("pxLine", 0) == 0 || c.rfind("pxFill", 0) == 0 || c.rfind("pxText", 0) == 0 ||
                c.rfind("pxGBTt", 0) == 0 || c.rfind("pxBTxt", 0) == 0)
                out.push_back(c);
        return out;
    }
};

TEST(SketchDimensionTexts, CentimetresBelowAMetreMetresAboveAndTheRaisedFive) {
    struct Case {
        double metres;
        const char *text, *raised;
    } cases[] = {
        {0.745, "74", "5"},    // 74.5 cm: the half centimetre raised
        {0.75, "75", ""},
        {0.5, "50", ""},
        {1.255, "1.25", "5"},  // 125.5 cm: 1.25 m and the raised 5
        {1.258, "1.26", ""},   // 125.8 cm: three quarters and more round up
        {1.252, "1.25", ""},
        {2.0, "2.00", ""},
    };
    for (const Case &c : cases) {
        char text[32], raised[4];
        ASSERT_EQ(Sketch_Dimension_Texts(c.metres, text, raised), 1) << c.metres;
        EXPECT_STREQ(text, c.text) << c.metres;
        EXPECT_STREQ(raised, c.raised) << c.metres;
    }
    char text[32], raised[4];
    EXPECT_EQ(Sketch_Dimension_Texts(0.004, text, raised), 0);
}

TEST_F(NotesFixture, TooShortADimensionDrawsNothing) {
    Sketch_Dimension(2, 0, 0, 0.004, 0, 10);
    EXPECT_TRUE(calls().empty());
}

TEST_F(NotesFixture, DimensionLineInWorldUnits) {
    // (0, 0)-(100, 0), offset 20, identity transform: the line 5 beyond both ends, extension
    // lines from 5 before to 20 past the line, the value centred 10 pixels off the line.
    Sketch_Dimension_Line(2, 0, 0, 100, 0, "1.00", "", 20);
    const Calls c = calls();
    const Calls want = {"pxExpF 0.7", "pxSpac 0.1", "pxChH 12", "pxOrnt 0 0", "pxQGTX \"1.00\"", "pxChH 8.4",
                        "pxLine -5 0 105 0", "pxLine 0 -5 0 20", "pxLine 100 -5 100 20",
                        "pxOrnt 3.14159 0", "pxChH 12", "pxGBTt 50 10 50 10 \"1.00\" 210", "pxChH 8.4"};
    EXPECT_EQ(c, want);
}

TEST_F(NotesFixture, DimensionOfHalfACentimetreWritesTheRaisedFiveBesideTheValue) {
    // 0.745 along x: "74" centred at (0.3725, 10), the raised "5" at x = mid - W / 2 with the
    // widths measured by the layer, y = 10 + o / 2 = 10.
    Sketch_Set_Transform(0, 0, 0, 100, 1);
    Sketch_Dimension(2, 0, 0, 0.745, 0, 0);
    const Calls c = drawn();
    ASSERT_EQ(c.size(), 5u);
    EXPECT_EQ(c[0], "pxLine -5 0 80 0");   // 74.5 + 5 = 79.5 -> 80
    EXPECT_EQ(c[3], "pxGBTt 37 10 37 10 \"74\" 210");
    EXPECT_EQ(c[4].rfind("pxGBTt ", 0), 0u);
    EXPECT_NE(c[4].find("\"5\" 210"), std::string::npos) << c[4];
}

TEST_F(NotesFixture, PixelModesTakeTheGivenCoordinatesAsPixels) {
    // Mode 1, identity transform: pixel x values are world x values.
    Sketch_Dimension_Line(1, 0, 0, 100, 0, nullptr, nullptr, 20);
    EXPECT_EQ(drawn(), Calls({"pxLine -5 0 105 0", "pxLine 0 -5 0 20", "pxLine 100 -5 100 20"}));
    // Mode 0 with y upwards at 2 pixels a unit: pixel y 0 and -40 are world y 0 and 20. The line
    // runs upwards (angle 90 deg); turned into its own frame the ends are (0, -10) and (20, -10),
    // the dimension line (-5, -10)-(25, -10), the first extension line (0, -15)-(0, -5)
    // (offset 10 pixels = 5 units); turned back: (10, -5)-(10, 25) and (15, 0)-(5, 0), in pixels
    // (10, 10)-(10, -50) and (15, 0)-(5, 0).
    Sketch_Set_Transform(0, 0, 0, 1, -2);
    Sketch_Dimension_Line(0, 10, 0, 10, -40, nullptr, nullptr, 10);
    const Calls c = drawn();
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0], "pxLine 10 10 10 -50");
    EXPECT_EQ(c[1], "pxLine 15 0 5 0");
}

TEST_F(NotesFixture, AxesKeepToTheWorldAxes) {
    // 50 by 30 pixels at one pixel a unit: filled heads 10 long and 8 wide, labels 6 off.
    Sketch_Axes(0, 0, "x", "z", 50, 30, 0, 1);
    EXPECT_EQ(drawn(), Calls({"pxLine 0 0 50 0", "pxFill 3 50,0 40,-4 40,4", "pxLine 0 0 0 30",
                              "pxFill 3 0,30 4,20 -4,20", "pxText 6 30 \"z\"", "pxText 50 -6 \"x\""}));
}

TEST_F(NotesFixture, PlacementCodes) {
    struct Case {
        int vertical, horizontal, code;
    } cases[] = {{4, 4, 210}, {0, 1, 204}, {2, 3, 225}, {0, 4, 202}, {4, 0, 209}};
    for (const Case &c : cases)
        EXPECT_EQ(Sketch_Placement_Code(c.vertical, c.horizontal), c.code) << c.vertical << " " << c.horizontal;
    Sketch_Text_Placed(20.4, 30.6, "A", 4096, 4, 4);
    EXPECT_EQ(drawn(), Calls({"pxBTxt 15 26 25 36 \"A\" 210"}));
}

TEST_F(NotesFixture, TextsAtWorldPoints) {
    Sketch_Text(10.5, 20.4, "ab", 4096, 1);
    EXPECT_EQ(drawn(), Calls({"pxText 11 20 \"ab\"", "pxText 12 20 \"ab\""}));
    Sketch_Text_Plain(10, 20, "ab", 4096);
    EXPECT_EQ(drawn(), Calls({"pxText 10 20 \"ab\""}));
    // Right-aligned: starts its width (plus 3) less 5 pixels left of the point.
    const int w = Text_Width_in_Font("Tr", 4096);
    Sketch_Text_Right(100, 20, "Tr", 4096);
    EXPECT_EQ(drawn(), Calls({"pxText " + std::to_string(100 - (w + 3 - 5)) + " 20 \"Tr\""}));
}

}  // namespace

namespace {

// A beam section with its annotation, for a person to look at (sketch_section.png in the layer's
// output folder); checked here only for the values on screen.
TEST(SketchOnScreen, SectionWithDimensionsAndAxes) {
    zqhost::test::Session s{{.screen = {400, 300}}};
    Sketch_Reset_For_Tests();
    pxFgc(Nearest_RGB_Color(255, 255, 255));
    pxRect(0, 0, 399, 299);
    // World in metres, y upwards, 400 pixels a metre, the section's corner at pixel (100, 250).
    Sketch_Set_Transform(-0.25, 0.625, 0, 400, -400);
    pxFgc(Nearest_RGB_Color(200, 200, 200));
    Sketch_Fill_Rect(0, 0, 0.30, 0.50);
    pxFgc(BLACK_CI);
    Sketch_Set_Line_Width(2);
    Sketch_Rect(0, 0, 0.30, 0.50);
    Sketch_Set_Line_Width(1);
    pxFgc(Nearest_RGB_Color(120, 80, 40));
    Sketch_Band(-0.05, -0.02, 0.35, -0.02, 0.04, Sketch_Gravel_Rows());
    pxFgc(Nearest_RGB_Color(0, 0, 200));
    for (int i = 0; i < 3; ++i) Sketch_Fill_Circle(0.05 + i * 0.1, 0.05, 0.012);
    pxFgc(BLACK_CI);
    Sketch_Set_Line_Style(2);
    Sketch_Set_Line_Width(2);
    Sketch_Line(0.15, -0.05, 0.15, 0.55);
    Sketch_Set_Line_Style(0);
    Sketch_Set_Line_Width(1);
    Sketch_Dimension(2, 0, 0.50, 0.30, 0.50, 15);
    Sketch_Dimension(2, 0.30, 0, 0.30, 0.505, 15);
    Sketch_Axes(-0.15, 0.05, "y", "z", 40, 40, 0, 400);
    Sketch_Arrow(0.45, 0.40, 0.45, 0.20, 0.03, 0.02, 1);
    Sketch_Text_Placed(0.50, 0.30, "N", 4097, 4, 0);
    s.screenshot("sketch_section");
    EXPECT_TRUE(s.shows_text("N"));
}

}  // namespace
