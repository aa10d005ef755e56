// Screen sketches in world coordinates: the transform, and the pixel calls each shape makes
// (read from the layer's record of pixel calls; every expected pixel worked out by hand).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "extras/pixel/sketch.h"
#include "sketch_fixture.h"
#include "zqhost/host.h"
#include "zqhost/test_api.h"

namespace {

using sketch_test::Calls;
using sketch_test::SketchFixture;

TEST(SketchTransform, WorldToPixelAndBack) {
    struct Case {
        const char *what;
        double x0, y0, angle, sx, sy;
        double wx, wy;   // world point
        double px, py;   // its pixel point, by hand
    } cases[] = {
        {"start transform leaves points unchanged", 0, 0, 0, 1, 1, 3, -4, 3, -4},
        // X = (1 cos 90 + 0) = 0, Y = ((0 - 1) sin 90 + 0) = -1
        {"a quarter turn maps (1, 0) to (0, -1)", 0, 0, M_PI / 2, 1, 1, 1, 0, 0, -1},
        // (12 - 10) 2 = 4, (21 - 20) (-3) = -3: y upwards
        {"origin and scales, y upwards", 10, 20, 0, 2, -3, 12, 21, 4, -3},
        // dx = 2, dy = 1, a = 30 deg: X = (2 0.8660 + 1 0.5) 1 = 2.2321, Y = (-2 0.5 + 0.8660) 1 = -0.1340
        {"turn of 30 degrees", 0, 0, M_PI / 6, 1, 1, 2, 1, 2.2320508, -0.1339746},
    };
    for (const Case &c : cases) {
        Sketch_Set_Transform(c.x0, c.y0, c.angle, c.sx, c.sy);
        double x = c.wx, y = c.wy;
        Sketch_to_Pixel(&x, &y);
        EXPECT_NEAR(x, c.px, 1e-6) << c.what;
        EXPECT_NEAR(y, c.py, 1e-6) << c.what;
        Pixel_to_Sketch(&x, &y);
        EXPECT_NEAR(x, c.wx, 1e-9) << c.what << " (back)";
        EXPECT_NEAR(y, c.wy, 1e-9) << c.what << " (back)";
    }
}

TEST(SketchTransform, SafeFormScalesTheOneValueGiven) {
    Sketch_Set_Transform(5, 7, 0.3, 2, -3);
    double x = 4, y = 10;
    Sketch_to_Pixel_Safe(nullptr, &y);
    EXPECT_DOUBLE_EQ(y, -30);   // only y * sy: no origin, no turn
    Sketch_to_Pixel_Safe(&x, nullptr);
    EXPECT_DOUBLE_EQ(x, 8);
    Sketch_to_Pixel_Safe(nullptr, nullptr);   // nothing to do, nothing happens
    double bx = 5, by = 7;
    Sketch_to_Pixel_Safe(&bx, &by);
    EXPECT_NEAR(bx, 0, 1e-12);
    EXPECT_NEAR(by, 0, 1e-12);
    // 2 units along x at scale 2 and a turn: 4 pixels whatever the turn.
    EXPECT_NEAR(Sketch_Pixel_Distance(0, 0, 2, 0), std::hypot(2 * std::cos(0.3) * 2, 2 * std::sin(0.3) * 3), 1e-9);
}

TEST_F(SketchFixture, LineWidthAndStyleChooseTheHostCall) {
    struct Case {
        const char *what;
        int width, style;
        double x1, y1, x2, y2;
        Calls want;
    } cases[] = {
        {"width 0 draws nothing", 0, 0, 0, 0, 10, 5, {}},
        {"width 1: one line", 1, 2, 0, 0, 10, 5, {"pxLine 0 0 10 5"}},
        {"halves round away from zero", 1, 0, 0.5, -0.5, 2.49, -2.5, {"pxLine 1 -1 2 -3"}},
        {"solid width 2: thick line", 2, 0, 0, 0, 10, 5, {"pxTkLn 0 0 10 5 2"}},
        {"dashed width 5: thick line", 5, 2, 0, 0, 10, 5, {"pxTkLn 0 0 10 5 5"}},
        // flat line (dy 5 < dx 10): copies shifted in y, each starting its dashes afresh
        {"dashed width 2: two copies", 2, 2, 0, 0, 10, 5,
         {"pxSLn 2", "pxLine 0 1 10 6", "pxSLn 2", "pxLine 0 0 10 5"}},
        // steep line (dy 10 >= dx 2): shifted in x by 1, 0, -1
        {"dashed width 3: three copies", 3, 2, 0, 0, 2, 10,
         {"pxSLn 2", "pxLine 1 0 3 10", "pxSLn 2", "pxLine 0 0 2 10", "pxSLn 2", "pxLine -1 0 1 10"}},
        {"dashed negative width: nothing", -2, 2, 0, 0, 10, 5, {}},
        {"solid negative width goes to the host", -2, 0, 0, 0, 10, 5, {"pxTkLn 0 0 10 5 -2"}},
    };
    for (const Case &c : cases) {
        Sketch_Set_Line_Style(c.style);
        Sketch_Set_Line_Width(c.width);
        calls();
        Sketch_Line(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(calls(), c.want) << c.what;
    }
}

TEST_F(SketchFixture, PolygonOfOneCornerIsOneZeroEdgeAndOfNoneNothing) {
    const double x[2] = {2, 8}, y[2] = {3, 9};
    Sketch_Polygon(1, x, y);
    EXPECT_EQ(calls(), Calls({"pxLine 2 3 2 3"}));
    Sketch_Polygon(0, x, y);
    EXPECT_TRUE(calls().empty());
    Sketch_Polygon(2, x, y);
    EXPECT_EQ(calls(), Calls({"pxLine 2 3 8 9", "pxLine 8 9 2 3"}));
    Sketch_Fill_Polygon(2, x, y);
    EXPECT_EQ(calls(), Calls({"pxFill 2 2,3 8,9"}));
}

TEST_F(SketchFixture, ArrowHeadNeverOutgrowsTheArrow) {
    // Arrow of length 4 asking for a head 10 long and 20 wide: head 4 long, 4 wide.
    Sketch_Arrow(0, 0, 4, 0, 10, 20, 1);
    EXPECT_EQ(calls(), Calls({"pxLine 0 0 4 0", "pxFill 3 4,0 0,-2 0,2"}));
    Sketch_Arrow(0, 0, 4, 0, 10, 20, 0);
    EXPECT_EQ(calls(), Calls({"pxLine 0 0 4 0", "pxLine 0 -2 4 0", "pxLine 0 2 4 0"}));
    // Upwards (angle 90 deg): the head's back corners (6, -1) and (6, 1) turn to (1, 6), (-1, 6).
    Sketch_Arrow(0, 0, 0, 10, 4, 2, 1);
    EXPECT_EQ(calls(), Calls({"pxLine 0 0 0 10", "pxFill 3 0,10 1,6 -1,6"}));
}

TEST_F(SketchFixture, BandIsCentredOnItsSegmentAndVerticalBandsAreTestedFirst) {
    struct Case {
        const char *what;
        double x1, y1, x2, y2;
        Calls want;
    } cases[] = {
        // a = 0: c = 2 across in y
        {"horizontal band", 0, 0, 10, 0, {"pxFill 4 0,2 10,2 10,-2 0,-2"}},
        // vertical: s = 2, c = 0, the band 4 wide in x
        {"vertical band", 5, 0, 5, 10, {"pxFill 4 3,0 3,10 7,10 7,0"}},
        {"almost vertical counts as vertical", 5, 0, 5.000001, 10, {"pxFill 4 3,0 3,10 7,10 7,0"}},
        // equal points: the slope 0 / 0 must never be taken
        {"band of no length", 5, 0, 5, 0, {"pxFill 4 3,0 3,0 7,0 7,0"}},
    };
    for (const Case &c : cases) {
        Sketch_Band(c.x1, c.y1, c.x2, c.y2, 4, nullptr);
        EXPECT_EQ(calls(), c.want) << c.what;
    }
    // With a pattern: set before the fill, solid again after it.
    Sketch_Band(0, 0, 10, 0, 4, Sketch_Vertical_Rows());
    const Calls c = calls();
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0], "pxSUFA 1111 1111 1111 1111 1111 1111 1111 1111 1111 1111 1111 1111 1111 1111 1111 1111");
    EXPECT_EQ(c[2], "pxSFA 0");
}

TEST_F(SketchFixture, PatternsHaveTheirRows) {
    Sketch_Pattern_Dots();
    Sketch_Pattern_Gravel();
    EXPECT_EQ(calls(), Calls({"pxSUFA 5555 0000 5555 0000 5555 0000 5555 0000 5555 0000 5555 0000 5555 0000 5555 0000",
                              "pxSUFA 0810 0660 9189 6006 0810 0660 9189 6006 0810 0660 9189 6006 0810 0660 9189 6006"}));
}

TEST_F(SketchFixture, CirclesAndDotsAre72Gons) {
    Sketch_Circle(0, 0, 10);
    Calls c = calls();
    ASSERT_EQ(c.size(), 72u);
    // P0 = (10, 0), P1 = (10 cos 5, 10 sin 5) = (9.96, 0.87) -> (10, 1); the last edge closes.
    EXPECT_EQ(c[0], "pxLine 10 0 10 1");
    EXPECT_EQ(c[71], "pxLine 10 -1 10 0");
    Sketch_Fill_Circle(0, 0, 10);
    c = calls();
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].rfind("pxFill 72 10,0 10,1 ", 0), 0u) << c[0];
    // Width 1: a single pixel at the truncated point; width 6: a disc of radius 3 about the
    // unrounded point, its first corner at (2.7 + 3, 3.9) -> (6, 4).
    Sketch_Dot(2.7, 3.9);
    EXPECT_EQ(calls(), Calls({"pxDot 2 3"}));
    Sketch_Set_Line_Width(6);
    Sketch_Dot(2.7, 3.9);
    c = calls();
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].rfind("pxFill 72 6,4 ", 0), 0u) << c[0];
}

TEST_F(SketchFixture, RectanglesAndTheClearingOne) {
    Sketch_Set_Transform(0, 0, 0, 2, -1);
    Sketch_Rect_Centred(10, 5, 4, 2);   // (8, 4)-(12, 6) -> pixels (16, -4)-(24, -6)
    EXPECT_EQ(calls(), Calls({"pxLine 16 -4 24 -4", "pxLine 24 -4 24 -6", "pxLine 24 -6 16 -6",
                              "pxLine 16 -6 16 -4"}));
    Sketch_Fill_Rect_Centred(10, 5, 4, 2);
    EXPECT_EQ(calls(), Calls({"pxRect 16 -4 24 -6"}));
    pxFgc(3);
    calls();
    Sketch_Clear_Rect(8, 4, 12, 6);
    EXPECT_EQ(calls(), Calls({"pxFgc -1", "pxRect 16 -4 24 -6", "pxFgc 3"}));
}

}  // namespace
