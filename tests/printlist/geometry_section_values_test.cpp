// Section values of plane polygons: shoelace sums, orientation signs and degenerate outlines.
#include <gtest/gtest.h>

#include <cmath>

#include "printlist/geometry/section_values.h"

namespace {

TEST(SectionValues, RectangleAboutTheOrigin) {
    const double x[] = {0, 4, 4, 0}, y[] = {0, 0, 2, 2};
    EXPECT_DOUBLE_EQ(Polygon_Area(4, x, y), 8);
    EXPECT_DOUBLE_EQ(Polygon_Perimeter(4, x, y), 12);
    EXPECT_DOUBLE_EQ(Polygon_Moment_Sx(4, x, y), 8);        // A * 1
    EXPECT_DOUBLE_EQ(Polygon_Moment_Sy(4, x, y), 16);       // A * 2
    EXPECT_DOUBLE_EQ(Polygon_Moment_Ix(4, x, y), 32.0 / 3); // b h^3 / 3
    EXPECT_DOUBLE_EQ(Polygon_Moment_Iy(4, x, y), 128.0 / 3);
    EXPECT_DOUBLE_EQ(Polygon_Moment_Ixy(4, x, y), 16);      // A * 2 * 1
}

TEST(SectionValues, TriangleInBothOrientations) {
    const double x[] = {0, 6, 0}, y[] = {0, 0, 3};
    const double cx[] = {0, 0, 6}, cy[] = {0, 3, 0};  // clockwise
    for (int k = 0; k < 2; ++k) {
        const double *px = k ? cx : x, *py = k ? cy : y;
        double xs, ys;
        EXPECT_EQ(Polygon_Centroid(3, px, py, &xs, &ys), 0);
        EXPECT_NEAR(xs, 2, 1e-12);
        EXPECT_NEAR(ys, 1, 1e-12);
        const PlanePoint c = Polygon_Centroid_Point(3, px, py);
        EXPECT_NEAR(c.x, 2, 1e-12);
        EXPECT_DOUBLE_EQ(Polygon_Area(3, px, py), 9);
        EXPECT_DOUBLE_EQ(Polygon_Perimeter(3, px, py), 9 + std::sqrt(45.0));
        const double sign = k ? -1 : 1;
        EXPECT_NEAR(Polygon_Moment_Sx(3, px, py), sign * 9, 1e-12);   // A * ys
        EXPECT_NEAR(Polygon_Moment_Sy(3, px, py), sign * 18, 1e-12);  // A * xs
        EXPECT_NEAR(Polygon_Moment_Ix(3, px, py), sign * 6 * 27 / 12.0, 1e-12);  // b h^3 / 12
        EXPECT_NEAR(Polygon_Moment_Iy(3, px, py), sign * 3 * 216 / 12.0, 1e-12);
        EXPECT_NEAR(Polygon_Moment_Ixy(3, px, py), sign * 36 * 9 / 24.0, 1e-12);  // b^2 h^2 / 24
    }
}

TEST(SectionValues, DegenerateOutlinesGiveNumbers) {
    const double x[] = {1, 5, 3}, y[] = {1, 1, 1};  // all on one line
    double xs = NAN, ys = NAN;
    EXPECT_EQ(Polygon_Centroid(3, x, y, &xs, &ys), 1);
    EXPECT_DOUBLE_EQ(xs, 3);
    EXPECT_DOUBLE_EQ(ys, 1);
    EXPECT_EQ(Polygon_Centroid(2, x, y, &xs, &ys), 1);  // two points: their middle
    EXPECT_DOUBLE_EQ(xs, 3);
    EXPECT_EQ(Polygon_Centroid(0, x, y, &xs, &ys), 1);
    EXPECT_EQ(xs, 0);
    EXPECT_EQ(ys, 0);
    EXPECT_DOUBLE_EQ(Polygon_Perimeter(2, x, y), 8);
    EXPECT_EQ(Polygon_Area(0, x, y), 0);
    EXPECT_EQ(Polygon_Perimeter(0, x, y), 0);
    EXPECT_EQ(Polygon_Moment_Ixy(0, x, y), 0);
}

TEST(SectionValues, EquivalentRectangle) {
    const struct {
        double x[4], y[4];
        int n;
        double a, b, angle;
    } cases[] = {
        {{10, 14, 14, 10}, {10, 10, 12, 12}, 4, 4, 2, 0},
        {{0, 2, 2, 0}, {0, 0, 4, 4}, 4, 2, 4, 0},
        {{0, 6, 0}, {0, 0, 3}, 3, 4.7284, 1.9034, 0.2940},
        // A square leaves every axis principal: the x axis, sides 3 and 3, never 0/0.
        {{0, 3, 3, 0}, {0, 0, 3, 3}, 4, 3, 3, 0},
    };
    for (const auto &c : cases) {
        double x[4], y[4], a, b, angle;
        std::copy(c.x, c.x + 4, x);
        std::copy(c.y, c.y + 4, y);
        EXPECT_EQ(Polygon_Equivalent_Rectangle(c.n, x, y, &a, &b, &angle), 0);
        EXPECT_NEAR(a, c.a, 5e-5);
        EXPECT_NEAR(b, c.b, 5e-5);
        EXPECT_NEAR(angle, c.angle, 5e-5);
    }
    // The points stay shifted to the centroid.
    double x[] = {10, 14, 14, 10}, y[] = {10, 10, 12, 12}, a, b, angle;
    Polygon_Equivalent_Rectangle(4, x, y, &a, &b, &angle);
    EXPECT_EQ(x[0], -2);
    EXPECT_EQ(y[0], -1);
    EXPECT_EQ(x[2], 2);
    EXPECT_EQ(y[2], 1);
    // A rectangle turned counter-clockwise by 0.3 gives the angle -0.3.
    const double c = std::cos(0.3), s = std::sin(0.3);
    double tx[] = {0, 4 * c, 4 * c - 2 * s, -2 * s}, ty[] = {0, 4 * s, 4 * s + 2 * c, 2 * c};
    Polygon_Equivalent_Rectangle(4, tx, ty, &a, &b, &angle);
    EXPECT_NEAR(a, 4, 1e-9);
    EXPECT_NEAR(b, 2, 1e-9);
    EXPECT_NEAR(angle, -0.3, 1e-9);
    // No area: zeros and 1, no NaN.
    double lx[] = {0, 1, 2}, ly[] = {0, 1, 2};
    EXPECT_EQ(Polygon_Equivalent_Rectangle(3, lx, ly, &a, &b, &angle), 1);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(angle, 0);
    EXPECT_EQ(Polygon_Equivalent_Rectangle(0, lx, ly, &a, &b, &angle), 1);
}

}  // namespace
