// Circle intersections and lens areas.
#include <gtest/gtest.h>

#include <cmath>

#include "itools/memory.h"
#include "printlist/geometry/circles.h"

namespace {

constexpr double PI = 3.141592653589793;

TEST(Circles, PointRelation) {
    const struct {
        double x;
        int expected;
    } cases[] = {{0.5, 1}, {1, 2}, {1.000004, 2}, {2, 0}, {-0.99999, 1}};
    for (const auto &c : cases) EXPECT_EQ(Point_Circle_Relation(0, 0, 1, c.x, 0), c.expected) << c.x;
}

TEST(Circles, LineOrderTangentAndMiss) {
    double ox[2] = {7, 7}, oy[2] = {7, 7};
    const double l1x[] = {-2, 2}, l1y[] = {0, 0};
    ASSERT_EQ(Intersect_Circle_Line(0, 0, 1, l1x, l1y, ox, oy), 2);
    EXPECT_NEAR(ox[0], -1, 1e-12);
    EXPECT_NEAR(ox[1], 1, 1e-12);
    const double l2x[] = {2, -2}, l2y[] = {0, 0};  // the other way: the first met comes first
    ASSERT_EQ(Intersect_Circle_Line(0, 0, 1, l2x, l2y, ox, oy), 2);
    EXPECT_NEAR(ox[0], 1, 1e-12);
    EXPECT_NEAR(oy[0], 0, 1e-12);
    EXPECT_NEAR(ox[1], -1, 1e-12);
    const double l3x[] = {-2, 2}, l3y[] = {1, 1};
    ASSERT_EQ(Intersect_Circle_Line(0, 0, 1, l3x, l3y, ox, oy), 1);
    EXPECT_NEAR(ox[0], 0, 1e-12);
    EXPECT_NEAR(oy[1], 1, 1e-12);
    double mx[2] = {7, 7}, my[2] = {7, 7};
    const double l4x[] = {-2, 2}, l4y[] = {1.1, 1.1};
    EXPECT_EQ(Intersect_Circle_Line(0, 0, 1, l4x, l4y, mx, my), 0);
    EXPECT_EQ(mx[0], 7);  // untouched
}

TEST(Circles, SegmentsWithAndWithoutEnds) {
    const struct {
        double sx[2];
        int with_ends, without_ends;
    } cases[] = {
        {{-2, 2}, 2, 2},
        {{0, 2}, 1, 1},
        {{-0.5, 0.5}, 0, 0},
        // Starting on the circle: that end's crossing is left out, the other one stays.
        {{-1, 2}, 2, 1},
        {{-2, 1}, 2, 1},
        {{-1, 1}, 2, 0},
    };
    for (const auto &c : cases) {
        const double sy[] = {0, 0};
        double ox[2], oy[2];
        EXPECT_EQ(Intersect_Circle_Segment(0, 0, 1, c.sx, sy, 1, ox, oy), c.with_ends) << c.sx[0];
        EXPECT_EQ(Intersect_Circle_Segment_Ends(0, 0, 1, c.sx, sy, ox, oy), c.with_ends);
        EXPECT_EQ(Intersect_Circle_Segment(0, 0, 1, c.sx, sy, 0, ox, oy), c.without_ends) << c.sx[0];
    }
    // The interior crossing of (-1, 0)-(2, 0) is (1, 0).
    const double sx[] = {-1, 2}, sy[] = {0, 0};
    double ox[2], oy[2];
    ASSERT_EQ(Intersect_Circle_Segment(0, 0, 1, sx, sy, 0, ox, oy), 1);
    EXPECT_NEAR(ox[0], 1, 1e-12);
}

TEST(Circles, Rays) {
    const struct {
        double sx[2];
        int count;
    } cases[] = {{{-2, -1.5}, 2}, {{2, 3}, 0}, {{0, 3}, 1}};
    for (const auto &c : cases) {
        const double sy[] = {0, 0};
        double ox[2], oy[2];
        EXPECT_EQ(Intersect_Circle_Ray(0, 0, 1, c.sx, sy, ox, oy), c.count) << c.sx[0];
        if (c.count == 1) {
            EXPECT_NEAR(ox[0], 1, 1e-9);
        }
    }
}

TEST(Circles, PolylinesManagedAndBounded) {
    // A zigzag over the unit circle's middle crosses it twice on each of its steep edges.
    double x[8], y[8];
    for (int i = 0; i < 8; ++i) {
        x[i] = i % 2 ? 0.2 : -0.2;
        y[i] = i % 2 ? 3 : -3;
    }
    double *ox = nullptr, *oy = nullptr;
    EXPECT_EQ(Intersect_Circle_Polyline(8, x, y, 1, 0, 0, 1, &ox, &oy), 14);  // closing edge not tested
    EXPECT_EQ(Intersect_Circle_Polyline(1, x, y, 0, 0, 0, 1, &ox, &oy), 0);
    EXPECT_EQ(ox, nullptr);

    double bx[12], by[12];
    for (int i = 0; i < 12; ++i) bx[i] = by[i] = -7;
    EXPECT_EQ(Intersect_Circle_Polyline_Max(8, x, y, 0, 0, 0, 1, bx, by), -1);
    EXPECT_EQ(bx[10], -7);  // the tenth point is the last written
    EXPECT_EQ(Intersect_Circle_Polyline_Max(6, x, y, 0, 0, 0, 1, bx, by), 10);
}

TEST(Circles, LensAreaWidthChord) {
    const struct {
        double r1, r2, d;
        int result;
        double area, width, chord;
    } cases[] = {
        {1, 1, 1, 1, 2 * PI / 3 - std::sqrt(3.0) / 2, 1, std::sqrt(3.0)},
        {1, 1, 2, 1, 0, 0, 0},  // touching
        {1, 1, 3, 0, 0, 0, 0},
        {2, 1, 0.5, 1, PI, 2, 2},
        {2, 1, 1.5, 1, 2.3925499, 1.25, 1.9364917},
        {1, 2, 1.5, 1, 2.3925499, 1.25, 1.9364917},
        {1, 1, 0, 1, PI, 2, 2},
        // A circle of radius 0 has no area: no lens, no NaN.
        {0, 1, 0.5, 0, 0, 0, 0},
        {1, 0, 0, 0, 0, 0, 0},
    };
    for (const auto &c : cases) {
        double area = -1, width = -1, chord = -1;
        EXPECT_EQ(Circle_Lens(c.r1, c.r2, c.d, &area, &width, &chord), c.result)
            << c.r1 << " " << c.r2 << " " << c.d;
        EXPECT_NEAR(area, c.area, 5e-8) << c.r1 << " " << c.r2 << " " << c.d;
        EXPECT_NEAR(width, c.width, 5e-8);
        EXPECT_NEAR(chord, c.chord, 5e-8);
        EXPECT_NEAR(Circle_Lens_Area(c.r1, c.r2, c.d), c.area, 5e-8);
    }
    // Circles that just touch after rounding: the Heron product may come out a hair below 0.
    double area, width, chord;
    Circle_Lens(0.1, 0.2, 0.30000000000000004, &area, &width, &chord);
    EXPECT_FALSE(std::isnan(area) || std::isnan(chord));
}

}  // namespace
