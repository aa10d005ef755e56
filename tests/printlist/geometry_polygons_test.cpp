// Polygon orientation, containment, overlap and clean-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "printlist/geometry/polygons.h"

namespace {

struct Poly {
    std::vector<double> x, y;
    int n() const { return static_cast<int>(x.size()); }
    Poly reversed() const {
        Poly p = *this;
        std::reverse(p.x.begin(), p.x.end());
        std::reverse(p.y.begin(), p.y.end());
        return p;
    }
};

const Poly SQUARE{{0, 4, 4, 0}, {0, 0, 4, 4}};
// A U open at the top: arms 0..2 and 4..6, the notch 2..4 above y = 2.
const Poly U_SHAPE{{0, 6, 6, 4, 4, 2, 2, 0}, {0, 0, 6, 6, 2, 2, 6, 6}};

struct PointCase {
    double x, y;
    int expected;
};

TEST(PointInPolygon, SquareAndUShapeInBothOrientations) {
    const PointCase square_cases[] = {
        {2, 2, 1},  // the first ray passes through the corner (4, 4) and is moved
        {5, 2, 0}, {-1, 2, 0}, {2, 5, 0}, {2, -1, 0},
        {0, 2, 2}, {4, 2, 2}, {2, 0, 2}, {0, 0, 2}, {4, 4, 2},
        {4.00002, 2, 0}, {3.99999, 2, 2},
    };
    const PointCase u_cases[] = {
        {3, 4, 0},  // in the notch
        {5, 4, 1}, {1, 4, 1},  // in the arms
        {3, 1, 1},  // in the base below the notch
        {3, 2, 2}, {4, 4, 2}, {2, 6, 2}, {5, 6, 2},  // on edges and corners of the notch
        {3, 6, 0},  // between the arm tips, outside
    };
    for (const Poly *p : {&SQUARE, &U_SHAPE}) {
        const auto &cases = p == &SQUARE ? std::vector<PointCase>(std::begin(square_cases), std::end(square_cases))
                                         : std::vector<PointCase>(std::begin(u_cases), std::end(u_cases));
        const Poly cw = p->reversed();
        for (const auto &c : cases) {
            EXPECT_EQ(Point_In_Polygon_Ray(p->n(), p->x.data(), p->y.data(), c.x, c.y), c.expected)
                << "ccw " << c.x << "," << c.y;
            EXPECT_EQ(Point_In_Polygon_Ray(cw.n(), cw.x.data(), cw.y.data(), c.x, c.y), c.expected)
                << "cw " << c.x << "," << c.y;
        }
    }
}

TEST(PointInPolygon, NegativeCoordinatesAndBadInput) {
    const double x[] = {-10, -6, -6, -10}, y[] = {-10, -10, -6, -6};
    EXPECT_EQ(Point_In_Polygon_Ray(4, x, y, -8, -8), 1);  // far point (1, 1)
    EXPECT_EQ(Point_In_Polygon_Ray(4, x, y, -5, -8), 0);
    EXPECT_EQ(Point_In_Polygon_Ray(4, nullptr, y, 0, 0), -1);
    EXPECT_EQ(Point_In_Polygon_Ray(0, x, y, 0, 0), -1);
    EXPECT_EQ(Point_In_Polygon_Ray(2, x, y, -8, -10), 0);
}

TEST(PolygonOrientation, OrientAndMirror) {
    double x[] = {0, 4, 4}, y[] = {0, 0, 4};
    Orient_Polygon(3, x, y, 1);
    EXPECT_EQ(x[0], 0);  // already counter-clockwise
    Orient_Polygon(3, x, y, 0);
    EXPECT_EQ(x[0], 4);
    EXPECT_EQ(y[0], 4);
    EXPECT_EQ(x[2], 0);
    EXPECT_EQ(y[2], 0);
    double cx[] = {0, 1, 2}, cy[] = {0, 1, 2};  // collinear: no area, unchanged
    Make_Polygon_CW(3, cx, cy);
    EXPECT_EQ(cx[0], 0);

    const double mx[] = {0, 4, 4}, my[] = {0, 0, 4};
    double ox[3], oy[3];
    Mirror_Polygon_Y(3, mx, my, 10, ox, oy);
    const double ex[] = {4, 4, 0}, ey[] = {6, 10, 10};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ox[i], ex[i]);
        EXPECT_EQ(oy[i], ey[i]);
    }
}

TEST(PolygonBoundary, LengthInsideAnotherPolygon) {
    const struct {
        Poly b;
        double expected;
    } cases[] = {
        {{{2, 6, 6, 2}, {-1, -1, 5, 5}}, 8},
        {{{-1, 5, 5, -1}, {-1, -1, 5, 5}}, 16},
        {SQUARE, 16},  // boundary points count as inside
        {{{1, 3, 3, 1}, {-1, -1, 5, 5}}, 4},
        {{{10, 12, 12, 10}, {10, 10, 12, 12}}, 0},
    };
    for (const auto &c : cases)
        EXPECT_NEAR(Polygon_Boundary_Inside_Length(4, SQUARE.x.data(), SQUARE.y.data(), c.b.n(),
                                                   c.b.x.data(), c.b.y.data()),
                    c.expected, 1e-9);
}

TEST(PolygonBoundary, EdgeCrossingTheOtherPolygonThreeTimes) {
    // A tall rectangle standing in the left arm of the U, its bottom edge running through the
    // notch into the right arm: inside are 1..2 and 4..6 of the bottom edge and 3..6 of the left
    // side. Taking the crossings in the order of the U's edges (6, 4, 2) would measure the bottom
    // edge from 1 to 6 and then the notch.
    const double ax[] = {1, 7, 7, 1}, ay[] = {3, 3, 30, 30};
    EXPECT_NEAR(Polygon_Boundary_Inside_Length(4, ax, ay, U_SHAPE.n(), U_SHAPE.x.data(),
                                               U_SHAPE.y.data()),
                1 + 2 + 3, 1e-9);
}

TEST(PolygonOverlap, SampledAreaAndGrid) {
    const double bx[] = {2, 6, 6, 2}, by[] = {2, 2, 6, 6};
    double area, w, h;
    EXPECT_EQ(Polygon_Overlap_Sampled(4, SQUARE.x.data(), SQUARE.y.data(), 4, bx, by, &area, &w, &h), 1);
    // Cells of 0.06: 34 x 34 sample centres from 2.01 to 3.99 fall in the common square.
    EXPECT_NEAR(area, 34 * 34 * 0.06 * 0.06, 1e-9);
    EXPECT_NEAR(w, 1.98, 1e-9);
    EXPECT_NEAR(h, 1.98, 1e-9);
    EXPECT_NEAR(Polygon_Overlap_Area(4, SQUARE.x.data(), SQUARE.y.data(), 4, bx, by), area, 0);

    const double fx[] = {12, 16, 16, 12}, fy[] = {0, 0, 4, 4};  // 8 apart: nothing in common
    EXPECT_EQ(Polygon_Overlap_Sampled(4, SQUARE.x.data(), SQUARE.y.data(), 4, fx, fy, &area, &w, &h), 0);
    EXPECT_EQ(area, 0);
    EXPECT_EQ(w, -2e100);
    EXPECT_EQ(h, -2e100);

    // The grid has 100 cells on the short side and up to 200 on the long one; the extent of the
    // hits (first to last cell centre) tells the cell size: 15 x 1 uses 200 columns, 10 x 7 uses
    // trunc(100 * 10 / 7) = 142.
    const double wx[] = {0, 15, 15, 0}, wy[] = {0, 0, 1, 1};
    EXPECT_EQ(Polygon_Overlap_Sampled(4, wx, wy, 4, wx, wy, &area, &w, &h), 1);
    EXPECT_NEAR(w, 15 - 15.0 / 200, 1e-9);
    EXPECT_NEAR(h, 1 - 1.0 / 100, 1e-9);
    const double tx[] = {0, 10, 10, 0}, ty[] = {0, 0, 7, 7};
    EXPECT_EQ(Polygon_Overlap_Sampled(4, tx, ty, 4, tx, ty, &area, &w, &h), 1);
    EXPECT_NEAR(w, 10 - 10.0 / 142, 1e-9);
    EXPECT_NEAR(area, 70, 1e-9);

    // One point only: no grid can be laid, and nothing is computed from 0/0.
    const double px[] = {1}, py[] = {1};
    EXPECT_EQ(Polygon_Overlap_Sampled(1, px, py, 1, px, py, &area, &w, &h), 0);
    EXPECT_EQ(area, 0);
    EXPECT_EQ(w, -2e100);
    // Two empty polygons: no box at all.
    EXPECT_EQ(Polygon_Overlap_Sampled(0, px, py, 0, px, py, &area, &w, &h), 0);
    EXPECT_EQ(area, 0);
}

TEST(PolygonCleanUp, ReflexCornersAndDuplicates) {
    Poly u = U_SHAPE;
    ASSERT_EQ(Drop_Reflex_Vertices(u.n(), u.x.data(), u.y.data()), 6);
    const double ex[] = {0, 6, 6, 4, 2, 0}, ey[] = {0, 0, 6, 6, 6, 6};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(u.x[i], ex[i]);
        EXPECT_EQ(u.y[i], ey[i]);
    }
    Poly cw = U_SHAPE.reversed();
    ASSERT_EQ(Drop_Reflex_Vertices(cw.n(), cw.x.data(), cw.y.data()), 2);
    EXPECT_EQ(cw.x[0], 2);
    EXPECT_EQ(cw.x[1], 4);
    EXPECT_EQ(cw.y[1], 2);

    double dx[] = {0, 0, 1, 1, 2, 0}, dy[] = {0, 0, 0, 0.000001, 2, 0};
    ASSERT_EQ(Drop_Duplicate_Points(6, dx, dy), 3);
    EXPECT_EQ(dx[0], 0);
    EXPECT_EQ(dx[1], 1);
    EXPECT_EQ(dy[1], 0.000001);
    EXPECT_EQ(dx[2], 2);
    double same_x[] = {1, 1, 1}, same_y[] = {2, 2, 2};
    EXPECT_EQ(Drop_Duplicate_Points(3, same_x, same_y), 0);
}

TEST(PolygonCleanUp, SelfCrossings) {
    const struct {
        Poly p;
        int open, closed;
    } cases[] = {
        {{{0, 4, 4, 0}, {0, 4, 0, 4}}, 1, 1},          // bow tie
        {SQUARE, 0, 0},
        {{{0, 4, 4, 2}, {0, 0, 4, 0}}, 1, 1},          // last point on the first edge
        {{{2, 2, 4, 4, 0}, {0, 2, 4, 2, 2}}, 0, -1},   // end of the first edge on a later edge
        {{{0, 4, 4, 2, 2}, {2, 2, 4, 2, 0}}, 2, -1},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Count_Self_Crossings(c.p.n(), c.p.x.data(), c.p.y.data(), 0), c.open);
        if (c.closed >= 0) {
            EXPECT_EQ(Count_Self_Crossings(c.p.n(), c.p.x.data(), c.p.y.data(), 1), c.closed);
        }
    }
}

}  // namespace
