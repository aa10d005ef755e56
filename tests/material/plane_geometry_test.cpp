// Plane geometry toolbox: containment with its 0.01 tolerance, interpolation ranges, rounding to a
// step, drawing scales, polygon values and offsets, intersections and the polygon overlap walk.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "itools/tracked_alloc.h"
#include "material/plane_geometry.h"

namespace {

// An L-shaped (concave) outline, counter-clockwise, and the same clockwise.
const double kLx[] = {0, 20, 20, 10, 10, 0};
const double kLy[] = {0, 0, 10, 10, 30, 30};
const double kLxCw[] = {0, 10, 10, 20, 20, 0};
const double kLyCw[] = {30, 30, 10, 10, 0, 0};

TEST(PlaneGeometry, PointInPolygonWithTolerance) {
    struct Case { double px, py; int in; } cases[] = {
        {5, 5, 1},        {15, 5, 1},      {5, 25, 1},     // inside, both legs
        {15, 20, 0},                                       // in the notch of the L
        {-1, 5, 0},       {25, 5, 0},      {5, 31, 0},
        {10, 20, 1},      {15, 0, 1},      {20, 5, 1},     // on an edge
        {0, 0, 1},        {20.005, 10.005, 1},             // within 0.01 of a vertex
        {20.02, 5, 0},    {5, -0.02, 0},                   // just beyond the tolerance
        {25, 0, 0},       {-5, 30, 0},                     // on the line of a horizontal edge, outside it
        {10, 10, 1},                                       // the reflex corner
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Point_In_Polygon(6, kLx, kLy, c.px, c.py), c.in) << c.px << ", " << c.py;
        EXPECT_EQ(Point_In_Polygon(6, kLxCw, kLyCw, c.px, c.py), c.in) << "cw " << c.px << ", " << c.py;
    }
    EXPECT_EQ(Point_In_Polygon(0, kLx, kLy, 5, 5), 0);
    // A negative tolerance counts the boundary as outside; a wide one catches a point near a vertex.
    EXPECT_EQ(Point_In_Polygon_Tol(6, kLx, kLy, 5, 5, -0.5), 1);
    EXPECT_EQ(Point_In_Polygon_Tol(6, kLx, kLy, 20, 5, -0.5), 0);
    EXPECT_EQ(Point_In_Polygon_Tol(6, kLx, kLy, 20.3, 10.3, 0.5), 1);
    EXPECT_EQ(Point_In_Polygon_Tol(6, kLx, kLy, 20.3, 10.3, 0.01), 0);
}

TEST(PlaneGeometry, InterpolationAndItsRange) {
    struct Case { double x1, y1, x2, y2, x, y; int in; } cases[] = {
        {0, 0, 10, 20, 5, 10, 1},
        {0, 0, 10, 20, 10, 20, 1},
        {0, 0, 10, 20, 12, 24, 0},         // extrapolated, reported out of range
        {0, 0, 10, 20, 10.0001, 20.0002, 1},  // slack of 0.0001·|y|
        {3, 1, 3, 5, 3, 3, 1},             // vertical at x: the mean
        {3, 2, 3, 2, 4, 3, 0},             // a point: y1 + u, outside the empty range
        {3, 1, 3, 5, 4, 0, 0},             // vertical away from x: nothing
    };
    for (const Case &c : cases) {
        double y = -99;
        EXPECT_EQ(Interpolate_In_Range(c.x1, c.y1, c.x2, c.y2, c.x, &y), c.in) << c.x;
        EXPECT_NEAR(y, c.y, 1e-12) << c.x;
        double y2 = -99;
        EXPECT_EQ(Interpolate_Linear(c.x1, c.y1, c.x2, c.y2, c.x, &y2), c.in);
        EXPECT_EQ(y, y2);
    }
    // Between two lines: A from (0,0) to (10,10) at t = 0, B from (0,10) to (10,30) at t = 1.
    double x = 5, y = 0;
    EXPECT_EQ(Interpolate_Between_Lines(0, 0, 10, 0, 10, 1, 0, 10, 10, 30, 0.5, &y, &x, 1), 1);
    EXPECT_NEAR(y, 0.5 * (5 + 20), 1e-12);
    y = 10;
    EXPECT_EQ(Interpolate_Between_Lines(0, 0, 10, 0, 10, 1, 0, 10, 10, 30, 0.5, &y, &x, 0), 1);
    EXPECT_NEAR(x, 0.5 * (10 + 0), 1e-12);
}

TEST(PlaneGeometry, RoundingSignAndSmallHelpers) {
    struct Case { double x, step, r; } cases[] = {
        {0.44, 1, 0}, {0.45, 1, 1}, {-2.5, 1, -3}, {0.44, 0, 0}, {0.45, 0, 1}, {1.26, 0.5, 1.5},
        {-0.04, 0.1, -0.0}, {2.345, 0.01, 2.35},
    };
    for (const Case &c : cases) EXPECT_NEAR(Round_To_Step(c.x, c.step), c.r, 1e-12) << c.x << " / " << c.step;

    EXPECT_EQ(Sign_With_Tolerance(-2e-6), -1);
    EXPECT_EQ(Sign_With_Tolerance(5e-7), 0);
    EXPECT_EQ(Sign_With_Tolerance(2e-6), 1);
    EXPECT_EQ(Square(-3), 9);
    EXPECT_EQ(Cube(-3), -27);
    EXPECT_EQ(Point_Distance(0, 0, 3, 4), 5);
    double a = 1, b = 2;
    Swap_Doubles(&a, &b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
}

TEST(PlaneGeometry, DrawingScale) {
    struct Case { double nx, ny, ax, ay; int fixed; double factor; } cases[] = {
        {400, 100, 14, 14, 1, 100.0 / 2858},  // 2857.14 + 0.999 → 2858, scale 1 : 28.58
        {100, 400, 14, 14, 1, 100.0 / 2858},  // the other direction governs
        {7, 1, 100, 100, 0, 10},               // count 7 becomes the standard 10
        {5, 1, 100, 100, 0, 20},               // count 5 stays
        {30, 1, 100, 100, 0, 100.0 / 30},
        {33, 1, 100, 100, 0, 100.0 / 35},      // beyond 30: the next multiple of 5 from 35
        {36, 1, 100, 100, 0, 2.5},
        {400, 100, 0.5, 14, 1, 100.0 / 715},   // a paper side below 0.999 does not count
        // Nothing to draw or no paper at all: full size instead of a division by zero.
        {0, 0, 14, 14, 1, 100},
        {400, 100, 0, 0, 1, 100},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(Drawing_Scale_Factor(c.nx, c.ny, c.ax, c.ay, c.fixed), c.factor)
            << c.nx << " x " << c.ny << " on " << c.ax << " x " << c.ay << " fixed " << c.fixed;
}

TEST(PlaneGeometry, QuadraticRootsAndSimpson) {
    double x1 = -1, x2 = -1;
    EXPECT_EQ(Quadratic_Roots(-3, 2, &x1, &x2), 0);
    EXPECT_DOUBLE_EQ(x1, 2);
    EXPECT_DOUBLE_EQ(x2, 1);
    EXPECT_EQ(Quadratic_Roots(0, 1, &x1, &x2), 1);
    EXPECT_EQ(x1, 0);
    EXPECT_EQ(x2, 0);

    const double v[] = {1, 4, 1, 100};
    struct Case { double a, b; int n; double r; } cases[] = {
        {0, 2, 3, 6},       // h = 1: (1 + 16 + 1)/3
        {0, 2, 4, 6},       // an even count leaves out the last value
        {0, 2, 2, 2.5},     // two values: their mean
        {0, 2, 1, 1},
        {2, 2, 3, 0},
        {0, 2, 0, 0},       // no values: nothing read
        {0, 2, -1, 0},
    };
    for (const Case &c : cases) EXPECT_DOUBLE_EQ(Simpson_Integral(c.a, c.b, c.n, v), c.r) << "n " << c.n;
}

TEST(PlaneGeometry, PointsOnLinesAndSegments) {
    EXPECT_EQ(Point_On_Line(0, 0, 10, 5, 20, 10, 0.01), 1);
    EXPECT_EQ(Point_On_Line(0, 0, 10, 5, 20, 10.1, 0.01), 0);
    EXPECT_EQ(Point_On_Line(0, 3, 10, 3, -50, 3.005, 0.01), 1);   // horizontal line
    EXPECT_EQ(Point_On_Line(2, 0, 2, 10, 2.005, -7, 0.01), 1);    // vertical line
    EXPECT_EQ(Point_On_Line(2, 0, 2, 0.001, 2, 5, 0.01), 0);      // no line at all

    EXPECT_EQ(Point_On_Segment(0, 0, 10, 10, 5, 5, 0.01), 1);
    EXPECT_EQ(Point_On_Segment(0, 0, 10, 10, 12, 12, 0.01), 0);  // beyond the end
    EXPECT_EQ(Point_On_Segment(0, 0, 10, 10, 0.005, 0.005, 0.01), 0);  // at the start
    EXPECT_EQ(Point_On_Segment(0, 0, 10, 0, 4, 0.005, 0.01), 1);
    EXPECT_EQ(Point_On_Segment(0, 0, 10, 0, 4, 0.5, 0.01), 0);

    EXPECT_DOUBLE_EQ(Point_Segment_Distance(0, 0, 10, 0, 4, 3), 3);   // foot inside
    EXPECT_DOUBLE_EQ(Point_Segment_Distance(0, 0, 10, 0, 13, 4), 5);  // beyond the end: to P2
    EXPECT_DOUBLE_EQ(Point_Segment_Distance(0, 0, 0, 0, 3, 4), 5);    // a point segment
}

TEST(PlaneGeometry, PolygonAreaCentroidPerimeter) {
    struct Case { std::vector<double> x, y; double cx, cy, area, per; } cases[] = {
        {{0, 1, 1, 0}, {0, 0, 1, 1}, 0.5, 0.5, 1, 4},
        {{0, 0, 1, 1}, {0, 1, 1, 0}, 0.5, 0.5, 1, 4},          // clockwise
        {{0, 6, 0}, {0, 0, 3}, 2, 1, 9, 9 + std::sqrt(45.0)},
        {{1, 2, 3}, {1, 2, 3}, 0, 0, 0, 2 * std::sqrt(8.0)},   // no area: centroid (0, 0)
        {{4}, {5}, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        double cx = -1, cy = -1, a = -1, p = -1;
        const int n = static_cast<int>(c.x.size());
        Polygon_Area_Centroid(n, c.x.data(), c.y.data(), &cx, &cy, &a, &p);
        EXPECT_NEAR(cx, c.cx, 1e-12) << "n " << n;
        EXPECT_NEAR(cy, c.cy, 1e-12) << "n " << n;
        EXPECT_NEAR(a, c.area, 1e-12) << "n " << n;
        EXPECT_NEAR(p, c.per, 1e-12) << "n " << n;
    }
    Polygon_Area_Centroid(6, kLx, kLy, nullptr, nullptr, nullptr, nullptr);  // every output may be null

    // Memory refused: the values are the polygon's all the same. The model check takes the gross
    // section from here; a section without area would put the centroid at the top edge.
    double cx = -1, cy = -1, a = -1, p = -1;
    Polygon_Area_Centroid(6, kLx, kLy, &cx, &cy, &a, &p);
    double cx2 = -1, cy2 = -1, a2 = -1, p2 = -1;
    Tracked_Fail_After(0, -1);
    Polygon_Area_Centroid(6, kLx, kLy, &cx2, &cy2, &a2, &p2);
    Tracked_Fail_Reset();
    EXPECT_GT(a, 0);
    EXPECT_EQ(cx2, cx);
    EXPECT_EQ(cy2, cy);
    EXPECT_EQ(a2, a);
    EXPECT_EQ(p2, p);
}

TEST(PlaneGeometry, PolygonOffsetMovesEveryVertexOutwardByD) {
    const double h = std::sqrt(0.5);
    struct Case {
        const char *what;
        std::vector<double> x, y, ex, ey;
        double d;
        int result;
    } cases[] = {
        {"square ccw", {0, 10, 10, 0}, {0, 0, 10, 10}, {-h, 10 + h, 10 + h, -h}, {-h, -h, 10 + h, 10 + h}, 1, 0},
        {"square cw", {0, 0, 10, 10}, {0, 10, 10, 0}, {-h, -h, 10 + h, 10 + h}, {-h, 10 + h, 10 + h, -h}, 1, 0},
        {"inward", {0, 10, 10, 0}, {0, 0, 10, 10}, {h, 10 - h, 10 - h, h}, {h, h, 10 - h, 10 - h}, -1, 0},
        // A vertex in the middle of a straight edge moves straight across it.
        {"straight edge", {0, 5, 10, 10, 0}, {0, 0, 0, 10, 10}, {-h, 5, 10 + h, 10 + h, -h},
         {-h, -1, -h, 10 + h, 10 + h}, 1, 0},
        // A repeated point moves with its neighbour.
        {"repeated point", {0, 0, 10, 10, 0}, {0, 0, 0, 10, 10}, {-h, -h, 10 + h, 10 + h, -h},
         {-h, -h, -h, 10 + h, 10 + h}, 1, 0},
        // Edges of unequal length at (0, 0) whose bisector is horizontal: the vertex moves left.
        {"horizontal bisector", {0, 3, 4, 1}, {0, -3, 2, 1}, {-1}, {0}, 1, 0},
        {"no area", {0, 5, 10}, {0, 5, 10}, {0, 5, 10}, {0, 5, 10}, 1, 1},
        {"all points equal", {2, 2, 2}, {3, 3, 3}, {2, 2, 2}, {3, 3, 3}, 1, 1},
    };
    for (const Case &c : cases) {
        std::vector<double> x = c.x, y = c.y;
        EXPECT_EQ(Polygon_Offset(static_cast<int>(x.size()), x.data(), y.data(), c.d), c.result) << c.what;
        for (std::size_t i = 0; i < c.ex.size(); ++i) {
            EXPECT_NEAR(x[i], c.ex[i], 1e-12) << c.what << " point " << i;
            EXPECT_NEAR(y[i], c.ey[i], 1e-12) << c.what << " point " << i;
        }
    }

    // Any number of points: a 60-gon grows by d at every vertex.
    const int n = 60;
    std::vector<double> x(n), y(n);
    for (int i = 0; i < n; ++i) {
        x[i] = 10 * std::cos(2 * M_PI * i / n);
        y[i] = 10 * std::sin(2 * M_PI * i / n);
    }
    ASSERT_EQ(Polygon_Offset(n, x.data(), y.data(), 0.5), 0);
    for (int i = 0; i < n; ++i) EXPECT_NEAR(std::hypot(x[i], y[i]), 10.5, 1e-9) << "vertex " << i;

    // Without working memory: degenerate answer, nothing changed.
    std::vector<double> sx = {0, 10, 10, 0}, sy = {0, 0, 10, 10};
    Tracked_Fail_After(0, -1);
    EXPECT_EQ(Polygon_Offset(4, sx.data(), sy.data(), 1), 1);
    Tracked_Fail_Reset();
    EXPECT_EQ(sx[0], 0);
    EXPECT_EQ(sy[0], 0);
}

TEST(PlaneGeometry, LineAndSegmentIntersections) {
    struct Case {
        const char *what;
        double x1, y1, x2, y2, x3, y3, x4, y4;
        int line, seg;
        double x, y;  // expected point of the segment intersection
    } cases[] = {
        {"crossing", 0, 0, 2, 2, 0, 2, 2, 0, 0, 0, 1, 1},
        {"lines meet beyond the segments", 0, 0, 1, 1, 3, 0, 3, 5, 0, -1, 0, 0},
        {"parallel", 0, 0, 1, 1, 0, 1, 1, 2, 1, 1, 0, 0},
        {"first vertical", 1, -1, 1, 1, 0, 0, 2, 0, 0, 0, 1, 0},
        {"second vertical", 0, 0, 2, 0, 1, -1, 1, 1, 0, 0, 1, 0},
        {"meet at an end point", 0, 0, 2, 0, 2, -1, 2, 1, 0, 0, 2, 0},
        {"first vertical, outside", 1, 1, 1, 2, 0, 0, 2, 0, 0, -1, 0, 0},
    };
    for (const Case &c : cases) {
        double x = -9, y = -9;
        EXPECT_EQ(Line_Intersection(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4, &x, &y), c.line) << c.what;
        x = y = -9;
        EXPECT_EQ(Segment_Intersection(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4, &x, &y), c.seg) << c.what;
        EXPECT_NEAR(x, c.x, 1e-12) << c.what;
        EXPECT_NEAR(y, c.y, 1e-12) << c.what;
    }

    struct Cross { double x1, y1, x2, y2, x3, y3, x4, y4; int r; } crosses[] = {
        {0, 0, 2, 2, 0, 2, 2, 0, 1},
        {0, 0, 2, 0, 2, -1, 2, 1, 0},  // touching at an end point is no proper crossing
        {0, 0, 2, 0, 1, 0, 3, 0, 0},   // collinear
        {0, 0, 1, 1, 3, 0, 3, 5, 0},
        {0, 2, 2, 0, 0, 0, 2, 2, 1},
    };
    for (const Cross &c : crosses)
        EXPECT_EQ(Segments_Cross(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4), c.r);
}

TEST(PlaneGeometry, CircleIntersections) {
    double x = -9, y = -9;
    EXPECT_EQ(Circle_Circle_Intersection(0, 0, 1, 3, 0, 2, 0, &x, &y), 0);  // touching externally
    EXPECT_DOUBLE_EQ(x, 1);
    EXPECT_DOUBLE_EQ(y, 0);
    EXPECT_EQ(Circle_Circle_Intersection(0, 0, 5, 8, 0, 5, 0, &x, &y), 0);
    EXPECT_DOUBLE_EQ(x, 4);
    EXPECT_DOUBLE_EQ(y, -3);  // right of the direction P1→P2
    EXPECT_EQ(Circle_Circle_Intersection(0, 0, 5, 8, 0, 5, 1, &x, &y), 0);
    EXPECT_DOUBLE_EQ(y, 3);
    EXPECT_EQ(Circle_Circle_Intersection(0, 0, 1, 5, 0, 1, 0, &x, &y), 1);  // apart
    EXPECT_EQ(Circle_Circle_Intersection(0, 0, 1, 0, 0, 2, 0, &x, &y), 1);  // concentric
    EXPECT_EQ(Circle_Circle_Intersection(0, 0, 5, 8, 0, 5, 0, nullptr, nullptr), 0);
}

TEST(PlaneGeometry, PolygonIntersectionWalk) {
    const double ax[] = {0, 10, 10, 0}, ay[] = {0, 0, 10, 10};
    const double bx[] = {5, 15, 15, 5}, by[] = {5, 5, 15, 15};
    double x[10], y[10];
    int n = -1;
    Polygon_Intersection(ax, ay, 4, bx, by, 4, x, y, &n, 10);
    ASSERT_EQ(n, 4);
    // The square [5, 10]², clockwise, starting at the vertex of A inside B.
    const double ex[] = {10, 10, 5, 5}, ey[] = {10, 5, 5, 10};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(x[i], ex[i], 1e-12) << i;
        EXPECT_NEAR(y[i], ey[i], 1e-12) << i;
    }
    for (int i = 4; i < 10; ++i) EXPECT_EQ(x[i], 0) << "cleared " << i;

    // A triangle cutting a corner off the square: the triangle's inner vertex and the two
    // crossings, plus the square's corner inside the triangle.
    const double tx[] = {8, 14, 8}, ty[] = {8, 8, 14};
    Polygon_Intersection(ax, ay, 4, tx, ty, 3, x, y, &n, 10);
    ASSERT_EQ(n, 4);
    double cx, cy, area;
    Polygon_Area_Centroid(n, x, y, &cx, &cy, &area, nullptr);
    EXPECT_NEAR(area, 4, 1e-12);  // the square [8, 10]²

    // One inside the other, apart, too little room.
    const double sx[] = {2, 4, 4, 2}, sy[] = {2, 2, 4, 4};
    Polygon_Intersection(ax, ay, 4, sx, sy, 4, x, y, &n, 10);
    EXPECT_EQ(n, 4);
    Polygon_Intersection(sx, sy, 4, ax, ay, 4, x, y, &n, 10);
    EXPECT_EQ(n, 4);
    const double fx[] = {20, 30, 30, 20};
    Polygon_Intersection(ax, ay, 4, fx, sy, 4, x, y, &n, 10);
    EXPECT_EQ(n, 0);
    Polygon_Intersection(ax, ay, 4, bx, by, 4, x, y, &n, 1);
    EXPECT_EQ(n, 0);
    Polygon_Intersection(ax, ay, 4, sx, sy, 4, x, y, &n, 3);  // never more than max points
    EXPECT_EQ(n, 3);

    // Without working memory the outputs stay untouched.
    x[0] = 77;
    n = 42;
    Tracked_Fail_After(0, -1);
    Polygon_Intersection(ax, ay, 4, bx, by, 4, x, y, &n, 10);
    Tracked_Fail_Reset();
    EXPECT_EQ(n, 42);
    EXPECT_EQ(x[0], 77);
}

}  // namespace
