// Outlines derived from polygons: clipping, scaling, growing and offsets keep their area
// relations, checked against areas worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "itools/memory.h"
#include "printlist/geometry/outlines.h"
#include "printlist/geometry/section_values.h"

namespace {

struct Pts {
    std::vector<double> x, y;
};

void Expect_Points(const double *x, const double *y, const Pts &e, double tol = 1e-9) {
    for (size_t i = 0; i < e.x.size(); ++i) {
        EXPECT_NEAR(x[i], e.x[i], tol) << "point " << i;
        EXPECT_NEAR(y[i], e.y[i], tol) << "point " << i;
    }
}

const double SQ_X[] = {0, 4, 4, 0}, SQ_Y[] = {0, 0, 4, 4};
// An L of area 12: the 4 x 4 square without its upper right 2 x 2 quarter.
const double L_X[] = {0, 4, 4, 2, 2, 0}, L_Y[] = {0, 0, 2, 2, 4, 4};

TEST(PolygonClipping, SquareByLines) {
    const struct {
        double lx[2], ly[2];
        int count, result;
        Pts points;
    } cases[] = {
        {{0, 1}, {2, 2}, 4, 1, {{4, 4, 0, 0}, {2, 4, 4, 2}}},
        {{1, 0}, {2, 2}, 4, 1, {{0, 4, 4, 0}, {0, 0, 2, 2}}},
        // The diagonal drops the corners on it as vertices and brings them back as crossings.
        {{0, 4}, {0, 4}, 5, 1, {{0, 4, 4, 0, 0}, {0, 4, 4, 4, 0}}},
        {{0, 1}, {10, 10}, 0, 0, {}},
        {{0, 1}, {-10, -10}, 4, 0, {{0, 4, 4, 0}, {0, 0, 4, 4}}},
    };
    for (const auto &c : cases) {
        double *ox = nullptr, *oy = nullptr;
        int count = -1;
        EXPECT_EQ(Clip_Polygon_Left_Of_Line(4, SQ_X, SQ_Y, c.lx, c.ly, &count, &ox, &oy), c.result);
        ASSERT_EQ(count, c.count);
        Expect_Points(ox, oy, c.points);
        Mem_Free(&ox);
        Mem_Free(&oy);
    }
}

TEST(PolygonClipping, ConcavePolygonKeepsItsAreaSplit) {
    // The L cut by the vertical x = 1 (upwards: keeps x < 1) and the other way round: 1 x 4 = 4
    // on the left, 12 - 4 = 8 on the right.
    double *ox = nullptr, *oy = nullptr;
    int count;
    const double up_x[] = {1, 1}, up_y[] = {0, 1}, down_x[] = {1, 1}, down_y[] = {1, 0};
    ASSERT_EQ(Clip_Polygon_Left_Of_Line(6, L_X, L_Y, up_x, up_y, &count, &ox, &oy), 1);
    EXPECT_NEAR(Polygon_Area(count, ox, oy), 4, 1e-9);
    ASSERT_EQ(Clip_Polygon_Left_Of_Line(6, L_X, L_Y, down_x, down_y, &count, &ox, &oy), 1);
    EXPECT_NEAR(Polygon_Area(count, ox, oy), 8, 1e-9);
    // The line (0, 3) -> (1, 3) keeps y > 3: the 2 x 1 top of the upright arm.
    const double h_x[] = {0, 1}, h_y[] = {3, 3};
    ASSERT_EQ(Clip_Polygon_Left_Of_Line(6, L_X, L_Y, h_x, h_y, &count, &ox, &oy), 1);
    EXPECT_NEAR(Polygon_Area(count, ox, oy), 2, 1e-9);
    Mem_Free(&ox);
    Mem_Free(&oy);
}

TEST(PolygonScaling, ScaleAndGrowAboutTheCentroid) {
    double x[] = {10, 12, 12, 10}, y[] = {10, 10, 12, 12};
    Scale_Polygon_About_Centroid(4, x, y, 2);
    Expect_Points(x, y, {{9, 13, 13, 9}, {9, 9, 13, 13}});

    double gx[] = {10, 12, 12, 10}, gy[] = {10, 10, 12, 12};
    Grow_Polygon_From_Centroid(4, gx, gy, 1, 1);
    Expect_Points(gx, gy, {{9, 13, 13, 9}, {9, 9, 13, 13}});
    double hx[] = {0, 2, 2, 0}, hy[] = {0, 0, 2, 2};
    Grow_Polygon_From_Centroid(4, hx, hy, 1, 1);
    Expect_Points(hx, hy, {{-1, 3, 3, -1}, {-1, -1, 3, 3}});

    // The L scaled by 1.5 about its centroid: area 1.5^2 times, centroid kept.
    double lx[6], ly[6];
    std::copy(L_X, L_X + 6, lx);
    std::copy(L_Y, L_Y + 6, ly);
    const PlanePoint c0 = Polygon_Centroid_Point(6, lx, ly);
    Scale_Polygon_About_Centroid(6, lx, ly, 1.5);
    EXPECT_NEAR(Polygon_Area(6, lx, ly), 12 * 2.25, 1e-9);
    const PlanePoint c1 = Polygon_Centroid_Point(6, lx, ly);
    EXPECT_NEAR(c1.x, c0.x, 1e-12);
    EXPECT_NEAR(c1.y, c0.y, 1e-12);

    // A degenerate outline (all points on one line) scales about the mean of its points and
    // stays finite.
    double dx[] = {0, 2, 4}, dy[] = {0, 0, 0};
    Scale_Polygon_About_Centroid(3, dx, dy, 2);
    Expect_Points(dx, dy, {{-2, 2, 6}, {0, 0, 0}});
}

TEST(PolygonOffsets, CornersAlongTheirBisectors) {
    double x[] = {0, 4, 4, 0}, y[] = {0, 0, 4, 4};
    Offset_Polygon_Vertices(4, x, y, 1);
    const double h = std::sqrt(0.5);
    Expect_Points(x, y, {{-h, 4 + h, 4 + h, -h}, {-h, -h, 4 + h, 4 + h}});

    double tx[] = {0, 6, 0}, ty[] = {0, 0, 3};
    Offset_Polygon_Vertices(3, tx, ty, 1);
    EXPECT_NEAR(tx[1] - 6, 0.9732, 5e-5);
    EXPECT_NEAR(ty[1] - 0, -0.2298, 5e-5);
}

TEST(PolygonOffsets, ParallelOffsetOfPolylinesAndPolygons) {
    double ox[] = {0, 4, 8}, oy[] = {0, 0, 0};
    EXPECT_EQ(Offset_Polyline(ox, oy, -3, 1), 0);  // collinear edges: midpoint rule
    Expect_Points(ox, oy, {{0, 4, 8}, {1, 1, 1}});

    double tx[] = {0, 4, 4}, ty[] = {0, 0, 4};
    EXPECT_EQ(Offset_Polyline(tx, ty, 3, 1), 0);
    Expect_Points(tx, ty, {{1 + std::sqrt(2.0), 3, 3}, {1, 1, 3 - std::sqrt(2.0)}});

    double zx[] = {0, 0, 4}, zy[] = {0, 0, 0};  // a zero-length first edge moves by (d, 0)
    EXPECT_EQ(Offset_Polyline(zx, zy, -3, 1), 0);
    Expect_Points(zx, zy, {{1, 1, 4}, {0, 1, 1}});

    // Inwards and outwards for a counter-clockwise square; area (4 -+ 2)^2.
    double sx[] = {0, 4, 4, 0}, sy[] = {0, 0, 4, 4};
    Offset_Polyline(sx, sy, 4, 1);
    Expect_Points(sx, sy, {{1, 3, 3, 1}, {1, 1, 3, 3}});
    double bx[] = {0, 4, 4, 0}, by[] = {0, 0, 4, 4};
    Offset_Polyline(bx, by, 4, -1);
    Expect_Points(bx, by, {{-1, 5, 5, -1}, {-1, -1, 5, 5}});

    // The concave L inwards by 0.5: arms [0.5, 3.5] x [0.5, 1.5] and [0.5, 1.5] x [0.5, 3.5]
    // sharing a 1 x 1 corner, 3 + 3 - 1 = 5.
    double lx[6], ly[6];
    std::copy(L_X, L_X + 6, lx);
    std::copy(L_Y, L_Y + 6, ly);
    EXPECT_EQ(Offset_Polyline(lx, ly, 6, 0.5), 0);
    EXPECT_NEAR(Polygon_Area(6, lx, ly), 5, 1e-9);
}

TEST(PolygonOffsets, RefusedPolylinesSaySoAndStayUnchanged) {
    std::vector<double> x(100), y(100);
    for (int i = 0; i < 100; ++i) {
        x[i] = i;
        y[i] = i % 3;
    }
    const std::vector<double> x0 = x, y0 = y;
    EXPECT_EQ(Offset_Polyline(x.data(), y.data(), 100, 1), -1);
    EXPECT_EQ(Offset_Polyline(x.data(), y.data(), -100, 1), -1);
    EXPECT_EQ(Offset_Polyline(x.data(), y.data(), 1, 1), -1);
    EXPECT_EQ(Offset_Polyline(x.data(), y.data(), 0, 1), -1);
    EXPECT_EQ(Offset_Polyline(x.data(), y.data(), -1, 1), -1);
    EXPECT_EQ(x, x0);
    EXPECT_EQ(y, y0);
    EXPECT_EQ(Offset_Polyline(x.data(), y.data(), 99, 1), 0);  // the largest that is offset
}

}  // namespace
