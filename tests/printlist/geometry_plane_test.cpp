// Plane transforms, angles and measures: the figures the drawings rely on.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "printlist/geometry/plane.h"

namespace {

constexpr double PI = 3.141592653589793;

TEST(PlaneTransforms, LocalAndGlobalAreInverse) {
    double x[] = {2.0}, y[] = {1.0};
    Points_to_Local_System(x, y, 1, 1.0, 0.0, PI / 2, 2.0);
    EXPECT_NEAR(x[0], 2.0, 1e-12);
    EXPECT_NEAR(y[0], -2.0, 1e-12);
    Points_to_Global_System(x, y, 1, 1.0, 0.0, PI / 2, 2.0);
    EXPECT_NEAR(x[0], 2.0, 1e-12);
    EXPECT_NEAR(y[0], 1.0, 1e-12);
}

TEST(PlaneTransforms, PixelsRoundHalfAwayFromZeroAndStayInRange) {
    double x[] = {2.5, -2.5, 1e300, NAN}, y[] = {-1e300, 0.49, -0.5, 0};
    int ix[4], iy[4];
    Points_to_Local_Pixels(x, y, 4, 0, 0, 0, 1, ix, iy);
    EXPECT_EQ(ix[0], 3);
    EXPECT_EQ(ix[1], -3);
    EXPECT_EQ(ix[2], INT_MAX);
    EXPECT_EQ(ix[3], 0);
    EXPECT_EQ(iy[0], INT_MIN);
    EXPECT_EQ(iy[1], 0);
    EXPECT_EQ(iy[2], -1);
}

struct AngleCase {
    double x1, y1, x2, y2;
    double line_angle, direction_angle;
};

TEST(PlaneAngles, LineAndDirectionAngle) {
    const AngleCase cases[] = {
        {0, 0, 1, -1, -PI / 4, 7 * PI / 4},
        {0, 0, -1, -1, 5 * PI / 4, 5 * PI / 4},
        {0, 0, 0, 0, 3 * PI / 2, 3 * PI / 2},          // equal points count as downwards
        {0, 0, 0.000001, 5, PI / 2, PI / 2},           // within the axis tolerance: vertical
        {0, 0, -1, 0.000001, PI - 0.000001, PI},       // dy within tolerance: exactly pi
        {0, 0, 3, 0, 0, 0},
    };
    for (const auto &c : cases) {
        EXPECT_NEAR(Line_Angle(c.x1, c.y1, c.x2, c.y2), c.line_angle, 1e-9) << c.x2 << "," << c.y2;
        EXPECT_NEAR(Direction_Angle(c.x1, c.y1, c.x2, c.y2), c.direction_angle, 1e-12)
            << c.x2 << "," << c.y2;
    }
}

TEST(PlaneAngles, AngleBetweenLinesNeverNaN) {
    EXPECT_NEAR(Angle_Between_Lines(0, 0, 1, 0, 0, 0, 0, 1), PI / 2, 1e-12);
    EXPECT_NEAR(Angle_Between_Lines(0, 0, 1, 0, 5, 5, 4, 5), PI, 1e-12);
    // Parallel directions whose cosine rounds to 1.0000000000000002.
    const double a = Angle_Between_Lines(0, 0, 0.1, 0.5, 0, 0, 0.1 * 3, 0.5 * 3);
    EXPECT_FALSE(std::isnan(a));
    EXPECT_NEAR(a, 0.0, 1e-7);
    // A direction without length: 0, not a number that would poison a drawing.
    EXPECT_EQ(Angle_Between_Lines(1, 1, 1, 1, 0, 0, 1, 0), 0.0);
}

TEST(PlaneAngles, BisectorInDegreesAndRadians) {
    const double cases[][3] = {{10, 50, 30}, {-10, 50, 20}, {350, 10, 0}, {0, 180, 90}};
    for (const auto &c : cases) {
        EXPECT_NEAR(Bisector_Angle_Deg(c[0], c[1]), c[2], 1e-9) << c[0] << "," << c[1];
        EXPECT_NEAR(Bisector_Angle_Conv(c[0] * PI / 180, c[1] * PI / 180), c[2] * PI / 180, 1e-9)
            << c[0] << "," << c[1];
    }
    // Far negative directions come up by whole turns without a long loop (-1e9 is 80 degrees),
    // and an infinite one, which no number of turns would raise, gives 0.
    EXPECT_NEAR(Bisector_Angle_Deg(-1e9, 20), 50, 1e-6);
    EXPECT_EQ(Bisector_Angle_Deg(-INFINITY, 10), 0.0);
}

TEST(PlaneAngles, NormalizeAngle) {
    EXPECT_NEAR(Normalize_Angle_Rad(-1), 2 * PI - 1, 1e-12);
    EXPECT_EQ(Normalize_Angle_Rad(-0.00001), -0.00001);
    EXPECT_EQ(Normalize_Angle_Rad(7), 7);
    const double far = Normalize_Angle_Rad(-1e12);
    EXPECT_GE(far, -5e-5);
    EXPECT_LT(far, 2 * PI);
}

TEST(PlanePoints, AlongSegmentAndLine) {
    struct {
        double d, x;
        int beyond;
    } cases[] = {{1, 1, 0}, {-1, 3, 0}, {0, 4, 0}, {5, 5, 1}, {4, 4, 0}};
    for (const auto &c : cases) {
        double x, y;
        EXPECT_EQ(Point_Along_Segment(0, 0, 4, 0, c.d, &x, &y), c.beyond) << c.d;
        EXPECT_NEAR(x, c.x, 1e-12) << c.d;
        EXPECT_NEAR(y, 0, 1e-12) << c.d;
    }
    double x, y;
    Point_Along_Line(0, 0, 4, 0, 1, 0, &x, &y);
    EXPECT_NEAR(x, 1, 1e-12);
    Point_Along_Line(0, 0, 4, 0, 1, 1, &x, &y);
    EXPECT_NEAR(x, 5, 1e-12);
}

TEST(PlanePoints, PointOnLineIncludingVerticalLines) {
    EXPECT_EQ(Is_Point_On_Line(0, 0, 4, 2, 2, 1.000001, 5), 1);
    EXPECT_EQ(Is_Point_On_Line(0, 0, 4, 2, 2, 1.0001, 5), 0);
    // A vertical line holds the points of its abscissa (and no others).
    EXPECT_EQ(Is_Point_On_Line(3, 0, 3, 5, 3, 17, 5), 1);
    EXPECT_EQ(Is_Point_On_Line(3, 0, 3, 5, 3.001, 2, 5), 0);
    // Two equal points: only that point.
    EXPECT_EQ(Is_Point_On_Line(1, 1, 1, 1, 1, 1, 5), 1);
    EXPECT_EQ(Is_Point_On_Line(1, 1, 1, 1, 7, 1, 5), 0);
}

TEST(PlanePoints, OffsetProjectDistance) {
    double x1 = 0, y1 = 0, x2 = 4, y2 = 0;
    Offset_Segment(&x1, &y1, &x2, &y2, 1);
    EXPECT_NEAR(x1, 0, 1e-12);
    EXPECT_NEAR(y1, 1, 1e-12);
    EXPECT_NEAR(x2, 4, 1e-12);
    EXPECT_NEAR(y2, 1, 1e-12);

    double px[] = {3, -1}, py[] = {5, 0};
    Project_Points_to_Line(2, px, py, 0, 0, 2, 2);
    EXPECT_NEAR(px[0], 4, 1e-12);
    EXPECT_NEAR(py[0], 4, 1e-12);
    EXPECT_NEAR(px[1], -0.5, 1e-12);
    EXPECT_NEAR(py[1], -0.5, 1e-12);

    EXPECT_NEAR(Point_Line_Distance(3, 5, 0, 0, 2, 2), std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(Point_Line_Distance(7, 2, 0, 0, 0, 9), 7, 1e-12);
    EXPECT_EQ(Mirror_Value(3, 5), 7);
}

TEST(PlaneMeasures, WidthsBoxesAndConstructions) {
    const double x[] = {0, 4, 4, 0}, y[] = {0, 0, 2, 2};
    EXPECT_NEAR(Projected_Width(4, x, y, 0), 4, 1e-12);
    EXPECT_NEAR(Projected_Width(4, x, y, PI / 2), 2, 1e-12);
    EXPECT_EQ(Projected_Width(1, x, y, 0.3), 0);
    EXPECT_EQ(Projected_Width(0, x, y, 0), 2e100);

    double b[4];
    EXPECT_EQ(Bounding_Box(0, x, y, &b[0], &b[1], &b[2], &b[3]), 0);
    EXPECT_EQ(b[0], 1e100);
    EXPECT_EQ(b[1], 1e100);
    EXPECT_EQ(b[2], -1e100);
    EXPECT_EQ(b[3], -1e100);
    Bounding_Box(4, x, y, &b[0], &b[1], &b[2], &b[3]);
    EXPECT_EQ(b[2], 4);
    EXPECT_EQ(b[3], 2);

    double rx[4], ry[4];
    Rectangle_Corners(4, 2, 10, 20, rx, ry);
    EXPECT_EQ(rx[0], 8);
    EXPECT_EQ(ry[0], 19);
    EXPECT_EQ(rx[2], 12);
    EXPECT_EQ(ry[2], 21);
}

TEST(PlaneMeasures, CircleOfEqualAreaAndTooFewCorners) {
    double x[4], y[4];
    ASSERT_EQ(Circle_Equal_Area_Polygon(1, 10, 20, 4, x, y), 0);
    const double R = std::sqrt(PI / 2);
    const double ex[] = {10 + R, 10, 10 - R, 10}, ey[] = {20, 20 + R, 20, 20 - R};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(x[i], ex[i], 1e-12);
        EXPECT_NEAR(y[i], ey[i], 1e-12);
    }
    // One or two corners enclose no area: nothing written (sin 2pi/n would be 0).
    double sx[2] = {-7, -7}, sy[2] = {-7, -7};
    EXPECT_EQ(Circle_Equal_Area_Polygon(1, 0, 0, 1, sx, sy), -1);
    EXPECT_EQ(Circle_Equal_Area_Polygon(1, 0, 0, 2, sx, sy), -1);
    EXPECT_EQ(sx[0], -7);
    EXPECT_EQ(sy[1], -7);
}

}  // namespace
