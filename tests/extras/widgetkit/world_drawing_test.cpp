// World-coordinate drawing into view areas: the transform, and the items each shape adds to the
// widget kit's current area (coordinates worked out by hand).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "extras/widgetkit/widgetkit.h"
#include "extras/widgetkit/world_drawing.h"
#include "screenkit/sva.h"
#include "zqhost/host.h"
#include "zqhost/test_api.h"

namespace {

struct Item {
    int kind, x1, y1, x2, y2, colour;
    bool operator==(const Item &o) const {
        return kind == o.kind && x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2 && colour == o.colour;
    }
};
std::ostream &operator<<(std::ostream &os, const Item &i) {
    return os << "{" << i.kind << ": " << i.x1 << "," << i.y1 << " " << i.x2 << "," << i.y2 << " c" << i.colour << "}";
}

// A sheet with one view area selected as the kit's target, line colour 4 and fill colour 5.
struct WorldFixture : ::testing::Test {
    zqhost::test::Session s{{.screen = {400, 300}}};
    int area = -1;
    WorldFixture() {
        World_Drawing_Reset_For_Tests();
        Define_Prop_Sheet(10, 10, 390, 290, 1, 0, "Skizze", 40, 1);
        area = Define_Scrollable_View_Area(20, 40, 380, 280, 0, 0);
        Activate_Prop_Sheet();
        Select_Widget_Area(area);
        Set_Widget_Colour(4);
        Set_Widget_Fill_Colour(5);
    }
    ~WorldFixture() override {
        Undefine_SVA(area);
        Undefine_Prop_Sheet();
    }
    std::vector<Item> items() {
        std::vector<Item> out;
        for (const SvaItem *i = SVA_Slot(area)->first; i; i = i->next)
            out.push_back({i->kind, i->x1, i->y1, i->x2, i->y2, i->kind == SVA_DRAW ? -1 : i->colour});
        Clear_SVA(area);
        return out;
    }
};

TEST(WorldTransform, WorldToPixelAndBack) {
    struct Case {
        const char *what;
        double x0, y0, angle, scale, wx, wy, px, py;
    } cases[] = {
        {"start transform: world and pixels agree", 0, 0, 0, 1, 7, -3, 7, -3},
        // X = 1, Y = 0: x' = cos 90 = 0, y' = -sin 90 = -1
        {"a quarter turn maps (1, 0) to (0, -1)", 0, 0, M_PI / 2, 1, 1, 0, 0, -1},
        // X = 2 3 - 10 = -4, Y = 2 4 - 20 = -12
        {"origin in pixels, scale", 10, 20, 0, 2, 3, 4, -4, -12},
    };
    for (const Case &c : cases) {
        World_Drawing_Reset_For_Tests();
        Set_Widget_Transform(c.x0, c.y0, c.angle, c.scale);
        double x = c.wx, y = c.wy;
        World_To_Pixel(&x, &y);
        EXPECT_NEAR(x, c.px, 1e-12) << c.what;
        EXPECT_NEAR(y, c.py, 1e-12) << c.what;
        Pixel_To_World(&x, &y);
        EXPECT_NEAR(x, c.wx, 1e-12) << c.what << " (back)";
        EXPECT_NEAR(y, c.wy, 1e-12) << c.what << " (back)";
    }
    Set_Widget_Transform(0, 0, 0.7, 3);
    EXPECT_DOUBLE_EQ(Get_Widget_Scale(), 3);
    EXPECT_NEAR(Pixel_Distance(0, 0, 2, 0), 6, 1e-12);
}

TEST_F(WorldFixture, LinesRectanglesAndFillsBecomeItems) {
    World_Line(0.5, -0.5, 10.4, 2.5);   // halves away from zero
    World_Rectangle(0, 0, 4, 2);
    World_Filled_Rectangle(1, 1, 3, 2);
    const std::vector<Item> want = {{SVA_LINE, 1, -1, 10, 3, 4},
                                    {SVA_LINE, 0, 0, 4, 0, 4}, {SVA_LINE, 4, 0, 4, 2, 4},
                                    {SVA_LINE, 4, 2, 0, 2, 4}, {SVA_LINE, 0, 2, 0, 0, 4},
                                    {SVA_FILLED_RECT, 1, 1, 3, 2, 5}};
    EXPECT_EQ(items(), want);
}

TEST_F(WorldFixture, LineModeZeroKeepsOnlyFillsAndDimensions) {
    Set_Widget_Line_Mode(0);
    World_Line(0, 0, 5, 5);
    World_Rectangle(0, 0, 4, 2);
    World_Circle(0, 0, 3);
    double xs[2] = {0, 1}, ys[2] = {0, 1};
    World_Polyline(2, xs, ys);
    World_Arc(0, 0, 3, 0, 1);
    EXPECT_TRUE(items().empty());
    World_Filled_Rectangle(0, 0, 1, 1);
    World_Dimension_Line(2, 0, 0, 10, 0, 5);
    EXPECT_EQ(items().size(), 4u);
}

TEST_F(WorldFixture, CirclesArcsAndPolylines) {
    World_Circle(0, 0, 10);
    std::vector<Item> c = items();
    ASSERT_EQ(c.size(), 72u);
    EXPECT_EQ(c[0], (Item{SVA_LINE, 10, 0, 10, 1, 4}));   // (10, 0) to (9.96, 0.87)
    EXPECT_EQ(c[71], (Item{SVA_LINE, 10, -1, 10, 0, 4}));  // closed
    // Points every 5 degrees while below 1 rad: 0 ... 55 degrees, 12 points, 11 lines; the arc
    // ends at the last point, not at a2.
    World_Arc(0, 0, 100, 0, 1.0);
    c = items();
    ASSERT_EQ(c.size(), 11u);
    EXPECT_EQ(c.back(), (Item{SVA_LINE, 64, 77, 57, 82, 4}));   // 100 (cos 50, sin 50) to 100 (cos 55, sin 55)
    World_Arc(0, 0, 10, 1.0, 1.0);
    EXPECT_TRUE(items().empty());
    World_Arc(0, 0, 10, 0, 20);   // more than a turn: 72 points at most
    EXPECT_EQ(items().size(), 71u);
    double xs[3] = {1, 2, 3}, ys[3] = {4, 5, 6};
    World_Polyline(1, xs, ys);
    EXPECT_EQ(items(), (std::vector<Item>{{SVA_LINE, 1, 4, 1, 4, 4}}));
    World_Polyline(0, xs, ys);
    EXPECT_TRUE(items().empty());
    World_Polyline(3, xs, ys);
    EXPECT_EQ(items().size(), 2u);
}

TEST_F(WorldFixture, DiscsAreStackedRectanglesByTheStepOfTheirRadius) {
    struct Case {
        double r;
        size_t rectangles;   // k step + step below a quarter turn: 15, 31, 63
    } cases[] = {{5, 15}, {9.9, 15}, {10, 31}, {99, 31}, {100, 63}};
    for (const Case &c : cases) {
        World_Filled_Circle(0, 0, c.r);
        const std::vector<Item> d = items();
        ASSERT_EQ(d.size(), c.rectangles) << c.r;
        EXPECT_EQ(d[0].kind, SVA_FILLED_RECT);
        EXPECT_EQ(d[0].colour, 5);
    }
    // The first strip is the vertical diameter: (0, 5) to (0, -5).
    World_Filled_Circle(0, 0, 5);
    EXPECT_EQ(items()[0], (Item{SVA_FILLED_RECT, 0, 5, 0, -5, 5}));
}

TEST_F(WorldFixture, FilledPolygonsShareTheKitsOneBuffer) {
    double xs[3] = {10, 20, -5}, ys[3] = {10, -4, 30};
    World_Filled_Polygon(3, xs, ys);
    double xs2[4] = {1, 2, 3, 4}, ys2[4] = {5, 6, 7, 8};
    World_Filled_Polygon(4, xs2, ys2);
    const std::vector<Item> d = items();
    // One callback item each, from (0, 0) to the smallest x and y (starting from 0).
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0], (Item{SVA_DRAW, 0, 0, -5, -4, -1}));
    EXPECT_EQ(d[1], (Item{SVA_DRAW, 0, 0, 0, 0, -1}));
    // Both draw the later polygon.
    const int *px = nullptr, *py = nullptr;
    ASSERT_EQ(Widget_Polygon(&px, &py), 4);
    EXPECT_EQ(px[3], 4);
    EXPECT_EQ(py[3], 8);
}

TEST_F(WorldFixture, DimensionLineWithTicks) {
    // (0, 0)-(100, 0), ticks 20 pixels long: the line 5 beyond both points, ticks from 5 before.
    World_Dimension_Line(2, 0, 0, 100, 0, 20);
    const std::vector<Item> want = {{SVA_LINE, -5, 0, 105, 0, 4}, {SVA_LINE, 0, -5, 0, 20, 4},
                                    {SVA_LINE, 100, -5, 100, 20, 4}};
    EXPECT_EQ(items(), want);
    // Mode 3 at scale 2: the pixel points (10, 0) and (50, 0) are world (5, 0) and (25, 0); five
    // pixels are 2.5 units, the ticks 20 pixels; back in pixels the same shape.
    Set_Widget_Transform(0, 0, 0, 2);
    World_Dimension_Line(3, 10, 0, 50, 0, 20);
    EXPECT_EQ(items(), (std::vector<Item>{{SVA_LINE, 5, 0, 55, 0, 4}, {SVA_LINE, 10, -5, 10, 20, 4},
                                          {SVA_LINE, 50, -5, 50, 20, 4}}));
    // Mode 0: the y values are pixels (world x 5 at scale 2 is pixel 10).
    World_Dimension_Line(0, 5, 0, 5, 40, 10);
    const std::vector<Item> v = items();
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0], (Item{SVA_LINE, 10, -5, 10, 45, 4}));
}

}  // namespace

namespace {

// A T-beam section with discs, an arc, a filled polygon and a dimension line drawn into the
// area, for a person to look at (world_drawing.png in the layer's output folder).
TEST_F(WorldFixture, SketchInAnAreaOnScreen) {
    Set_SVA_Background(area, Nearest_RGB_Color(255, 255, 255));
    Set_Widget_Transform(-60, -40, 0, 400);   // metres, y downwards, 400 pixels a metre
    Set_Widget_Fill_Colour(Nearest_RGB_Color(200, 200, 200));
    World_Filled_Rectangle(-0.2, 0, 0.5, 0.1);   // flange
    World_Filled_Rectangle(0, 0.1, 0.3, 0.4);    // web
    Set_Widget_Colour(BLACK_CI);
    World_Rectangle(-0.2, 0, 0.5, 0.1);
    World_Rectangle(0, 0.1, 0.3, 0.4);
    Set_Widget_Fill_Colour(Nearest_RGB_Color(0, 0, 200));
    for (int i = 0; i < 3; ++i) World_Filled_Circle(0.05 + 0.1 * i, 0.35, 0.015);
    World_Arc(0.15, 0.2, 0.05, 0, M_PI);
    Set_Widget_Fill_Colour(Nearest_RGB_Color(200, 0, 0));
    double xs[3] = {0.6, 0.7, 0.65}, ys[3] = {0.3, 0.3, 0.1};
    World_Filled_Polygon(3, xs, ys);
    World_Dimension_Line(2, -0.2, -0.05, 0.5, -0.05, 10);
    Show_SVA(area);
    s.screenshot("world_drawing");
    EXPECT_FALSE(items().empty());
}

}  // namespace

namespace {

// What the area finally asks of the screen: the line item drawn as a pixel line at the view's
// corner plus the item's pixel coordinates, in the kit's colour.
TEST_F(WorldFixture, ItemsReachTheScreenAsPixelCalls) {
    Set_Widget_Transform(-10, -5, 0, 2);   // (3, 4) -> (16, 13), (8, 4) -> (26, 13)
    World_Line(3, 4, 8, 4);
    s.record_pixel_calls();
    Show_SVA(area);
    const std::vector<std::string> c = s.pixel_calls();
    const std::string want = "pxLine " + std::to_string(20 + 16) + " " + std::to_string(40 + 13) + " " +
                             std::to_string(20 + 26) + " " + std::to_string(40 + 13);
    EXPECT_NE(std::find(c.begin(), c.end(), want), c.end()) << want;
    EXPECT_NE(std::find(c.begin(), c.end(), "pxFgc 4"), c.end());
}

}  // namespace
