// Drawing primitives: the pixel rounding and sine snapping, the polygon points of circles,
// segments and arrowheads worked out by hand, and what the routines leave on the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "screenkit/draw_prims.h"
#include "zqhost/host.h"
#include "zqhost/test_api.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

TEST(DrawPrims, RoundToPixelLiftsByFiveNinths) {
    struct Case {
        double x;
        int pixel;
    };
    // 5/9 = 0.5556: 0.4 + 0.5556 = 0.9556 -> 0; 0.45 -> 1.0056 -> 1; 2.44 -> 2.9956 -> 2;
    // 2.45 -> 3.0056 -> 3; negative values mirror the positive ones.
    const Case cases[] = {{0.4, 0},  {0.45, 1},   {-0.45, -1}, {2.44, 2},  {2.45, 3},
                          {0.0, 0},  {-0.4, 0},   {99.9, 100}, {-2.45, -3}, {1e300, INT32_MAX},
                          {-1e300, -INT32_MAX}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(Round_To_Pixel(c.x), c.pixel);
    }
    EXPECT_EQ(Round_To_Pixel(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(DrawPrims, SnapUnitValueWithinAThousandth) {
    struct Case {
        double x, snapped;
    };
    const Case cases[] = {{1 - 0.0005, 1}, {1 - 0.002, 1 - 0.002}, {-1 + 0.0009, -1}, {0.0009, 0},
                          {-0.0009, 0},    {0.0011, 0.0011},       {0.5, 0.5}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(Snap_Unit_Value(c.x), c.snapped);
    }
}

TEST(DrawPrims, CirclePolygonPoints) {
    int px[64], py[64];
    // Four corners of radius 10 round (100, 50): 0, 90, 180 and 270 degrees of the y-down screen
    // (cos, sin of 2 pi i / 4), truncated: sin(pi) = 1.2e-16 keeps y at 50.
    ASSERT_EQ(Circle_Polygon_Points(100, 50, 10, 4, px, py), 4);
    const int ex[4] = {110, 100, 90, 100}, ey[4] = {50, 60, 50, 40};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(px[i], ex[i]) << i;
        EXPECT_EQ(py[i], ey[i]) << i;
    }
    // One corner: the single point (x + radius, y).
    ASSERT_EQ(Circle_Polygon_Points(100, 50, 10, 1, px, py), 1);
    EXPECT_EQ(px[0], 110);
    // 64 corners are drawn, 65 and none or fewer are refused.
    EXPECT_EQ(Circle_Polygon_Points(100, 50, 10, 64, px, py), 64);
    EXPECT_EQ(Circle_Polygon_Points(100, 50, 10, 65, px, py), 0);
    EXPECT_EQ(Circle_Polygon_Points(100, 50, 10, 0, px, py), 0);
    EXPECT_EQ(Circle_Polygon_Points(100, 50, 10, -3, px, py), 0);
}

TEST(DrawPrims, CircleSegmentPoints) {
    struct Case {
        double start, extent;
        int count;
        int first_x, first_y, last_x, last_y;  // round (100, 100), radius 20
    };
    // Point k at (100 - R(20 cos 11.25k), 100 + R(20 sin 11.25k)): 0 degrees (80, 100),
    // 90 degrees (100, 120), 180 degrees (120, 100).
    const Case cases[] = {
        {0, 90, 9, 80, 100, 100, 120},       // 0, 11.25, ..., 90: nine points
        {0, 180, 17, 80, 100, 120, 100},
        {0, 360, 33, 80, 100, 80, 100},      // the full circle, both ends
        {0, 400, 33, 80, 100, 80, 100},      // over 360: the full circle, not beyond the arrays
        {0, 1e9, 33, 80, 100, 80, 100},
        {90, 0.0005, 0, 0, 0, 0, 0},         // below a thousandth: nothing
        {0, -10, 0, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.extent);
        int px[DRAW_SEGMENT_MAX_POINTS], py[DRAW_SEGMENT_MAX_POINTS];
        const int n = Circle_Segment_Points(100, 100, 20, c.start, c.extent, px, py);
        ASSERT_EQ(n, c.count);
        if (n == 0) continue;
        EXPECT_EQ(px[0], c.first_x);
        EXPECT_EQ(py[0], c.first_y);
        EXPECT_EQ(px[n - 1], c.last_x);
        EXPECT_EQ(py[n - 1], c.last_y);
    }
}

TEST(DrawPrims, ArrowheadCorners) {
    struct Case {
        double c, s;
        int x1, y1, x2, y2;
    };
    // Tip (50, 50); base centre 15 along (c, -s); corners 5 either side along (s, c).
    const Case cases[] = {
        {1, 0, 65, 50, 65, 55 - 10},   // shaft to the right: base (65, 50), corners (65, 55), (65, 45)
        {0, 1, 55, 35, 45, 35},        // shaft upwards: base (50, 35), corners (55, 35), (45, 35)
        {-1, 0, 35, 50, 35, 50},
    };
    for (const Case &c : cases) {
        int px[3], py[3];
        Arrowhead_Corners(50, 50, c.c, c.s, px, py);
        EXPECT_EQ(px[0], 50);
        EXPECT_EQ(py[0], 50);
        if (c.c == 1) {
            EXPECT_EQ(px[1], 65);
            EXPECT_EQ(py[1], 55);
            EXPECT_EQ(px[2], 65);
            EXPECT_EQ(py[2], 45);
        } else if (c.s == 1) {
            EXPECT_EQ(px[1], 55);
            EXPECT_EQ(py[1], 35);
            EXPECT_EQ(px[2], 45);
            EXPECT_EQ(py[2], 35);
        } else {
            EXPECT_EQ(px[1], 35);
            EXPECT_EQ(py[1], 45);
            EXPECT_EQ(px[2], 35);
            EXPECT_EQ(py[2], 55);
        }
    }
}

// The screen as a grid of pixels in a window, to compare two drawings.
std::vector<uint32_t> Grab(const zqhost::test::Session &s, int x1, int y1, int x2, int y2) {
    std::vector<uint32_t> v;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) v.push_back(s.pixel(x, y));
    return v;
}

TEST(DrawPrims, AForceArrowAtPiIsTheArrowAtZeroTurnedRound) {
    zqhost::test::Session a;
    Init_Grafik_Mode();
    pxFgc(WHITE_CI);
    pxRect(0, 0, 400, 400);
    pxFgc(BLACK_CI);
    Draw_Force_Arrow(200, 200, 80, 0, nullptr, kPi);
    const auto turned = Grab(a, 140, 180, 260, 220);
    int black = 0;
    for (uint32_t p : turned) black += p == 0;
    EXPECT_GT(black, 80 + 50);  // a shaft of width 2 and a head
    pxFgc(WHITE_CI);
    pxRect(0, 0, 400, 400);
    pxFgc(BLACK_CI);
    Draw_Force_Arrow(200, 200, 80, 1, nullptr, 0);
    EXPECT_EQ(Grab(a, 140, 180, 260, 220), turned);
    // Head at the start for direction 1: the tip 5 beyond (160, 200), at (155, 200).
    EXPECT_EQ(a.pixel(156, 200), 0u);
    EXPECT_NE(a.pixel(152, 200), 0u);
    // A non-finite angle draws nothing and does not hang.
    pxFgc(WHITE_CI);
    pxRect(0, 0, 400, 400);
    pxFgc(BLACK_CI);
    Draw_Force_Arrow(200, 200, 80, 0, nullptr, std::numeric_limits<double>::infinity());
    Draw_Arrowhead(200, 200, std::numeric_limits<double>::quiet_NaN());
    for (uint32_t p : Grab(a, 140, 180, 260, 220)) ASSERT_NE(p, 0u);
    // A huge angle is reduced, not counted down half turn by half turn.
    Draw_Arrowhead(200, 200, 1e300);
}

TEST(DrawPrims, CirclesKeepTheColourAndRefuseBadCornerCounts) {
    zqhost::test::Session a;
    Init_Grafik_Mode();
    const int red = Nearest_Color_Index(255, 0, 0), blue = Nearest_Color_Index(0, 0, 255);
    pxFgc(blue);
    Draw_Filled_Circle(100, 100, 20, 8, red, 1, BLACK_CI);
    EXPECT_EQ(pxQFgc(), blue);
    EXPECT_EQ(a.pixel(100, 100), zqhost::test::rgb(255, 0, 0));
    const uint32_t bg = a.pixel(300, 100);
    Draw_Filled_Circle(300, 100, 20, 65, red, 1, BLACK_CI);
    Draw_Filled_Circle(300, 100, 20, 0, red, 1, BLACK_CI);
    EXPECT_EQ(a.pixel(300, 100), bg);
    // A ring leaves its hole.
    Draw_Ring(200, 200, 30, 15, 16, red, -1, -1);
    EXPECT_EQ(a.pixel(200, 200), bg);
    EXPECT_EQ(a.pixel(222, 200), zqhost::test::rgb(255, 0, 0));
    EXPECT_EQ(pxQFgc(), blue);
}

}  // namespace
