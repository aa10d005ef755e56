// Line, segment and polyline intersections: results, written points and managed arrays.
#include <gtest/gtest.h>

#include "itools/memory.h"
#include "printlist/geometry/intersections.h"

namespace {

struct PairCase {
    double p[8];
    int result;
    double x, y;
};

TEST(Intersections, LinesAndSegments) {
    const PairCase lines[] = {
        {{0, 0, 4, 4, 0, 4, 4, 0}, 0, 2, 2},
        {{0, 0, 1, 1, 0, 1, 1, 2}, 1, 0, 0},  // parallel: point (0, 0)
        {{0, 0, 0, 4, -1, 2, 1, 2}, 0, 0, 2},
        {{-1, 2, 1, 2, 0, 0, 0, 4}, 0, 0, 2},
    };
    for (const auto &c : lines) {
        double x = -9, y = -9;
        EXPECT_EQ(Intersect_Lines(c.p[0], c.p[1], c.p[2], c.p[3], c.p[4], c.p[5], c.p[6], c.p[7],
                                  &x, &y),
                  c.result);
        EXPECT_NEAR(x, c.x, 1e-12);
        EXPECT_NEAR(y, c.y, 1e-12);
    }
    const PairCase segments[] = {
        {{0, 0, 1, 0, 5, -1, 5, 1}, 0, 5, 0},          // lines meet beyond the first segment
        {{0, 0, 4, 0, 4.000004, -1, 4.000004, 1}, 1, 4.000004, 0},  // within 5e-6
        {{0, 0, 4, 0, 4.00001, -1, 4.00001, 1}, 0, 4.00001, 0},
    };
    for (const auto &c : segments) {
        double x = -9, y = -9;
        EXPECT_EQ(Intersect_Segments(c.p[0], c.p[1], c.p[2], c.p[3], c.p[4], c.p[5], c.p[6],
                                     c.p[7], &x, &y),
                  c.result);
        EXPECT_NEAR(x, c.x, 1e-12);
        EXPECT_NEAR(y, c.y, 1e-12);
    }
}

TEST(Intersections, Rays) {
    const PairCase rays[] = {
        {{0, 0, 1, 0, 5, -1, 5, 1}, 1, 5, 0},
        {{0, 0, 1, 0, 5000, -1, 5000, 1}, 1, 5000, 0},
        {{0, 0, 1, 0, -5, -1, -5, 1}, 0, -5, 0},      // behind the start: point written
        {{1500, 0, 1501, 0, 2, -1, 2, 1}, 0, 2, 0},
    };
    for (const auto &c : rays) {
        double x, y;
        EXPECT_EQ(Intersect_Ray_Segment(c.p[0], c.p[1], c.p[2], c.p[3], c.p[4], c.p[5], c.p[6],
                                        c.p[7], &x, &y),
                  c.result);
        EXPECT_NEAR(x, c.x, 1e-9);
        EXPECT_NEAR(y, c.y, 1e-9);
    }
}

TEST(Intersections, LineAgainstSegment) {
    const double lx[] = {0, 1}, ly[] = {0, 0};
    const struct {
        double sx[2], sy[2];
        int result;
        double x, y;
    } cases[] = {
        {{2, 3}, {0, 0}, 2, 0, 0},   // on the line
        {{2, 3}, {1, 1}, 0, 0, 0},   // parallel beside it
        {{5, 5}, {-1, 1}, 1, 5, 0},
        {{5, 5}, {1, 2}, 0, 5, 0},   // the line misses the segment: point still written
    };
    for (const auto &c : cases) {
        double x = -9, y = -9;
        EXPECT_EQ(Intersect_Line_Segment(&x, &y, lx, ly, c.sx, c.sy), c.result);
        EXPECT_NEAR(x, c.x, 1e-12);
        EXPECT_NEAR(y, c.y, 1e-12);
    }
}

TEST(Intersections, OverlapOfParallelSegments) {
    const struct {
        double p[8];
        int result;
        double box[4];
    } cases[] = {
        {{0, 0, 4, 0, 2, 0, 6, 0}, 1, {2, 0, 4, 0}},
        {{4, 0, 0, 4, 2, 2, 6, -2}, 1, {2, 0, 4, 2}},
        {{0, 0, 4, -4, 0, 0, 4, 4}, 1, {0, 0, 4, 0}},
        {{0, 0, 4, 4, 1, 0, 5, 4}, 1, {1, 0, 4, 4}},
        {{0, 0, 4, 0, 5, 0, 6, 0}, 0, {}},
    };
    for (const auto &c : cases) {
        double b[4] = {};
        EXPECT_EQ(Overlap_Parallel_Segments(c.p[0], c.p[1], c.p[2], c.p[3], c.p[4], c.p[5], c.p[6],
                                            c.p[7], &b[0], &b[1], &b[2], &b[3]),
                  c.result);
        if (c.result == 1) {
            for (int i = 0; i < 4; ++i) EXPECT_EQ(b[i], c.box[i]) << i;
        }
    }
    // Parallel horizontal segments on different heights: x already written, result 0.
    double b[4] = {-1, -1, -1, -1};
    EXPECT_EQ(Overlap_Parallel_Segments(0, 0, 4, 0, 2, 1, 6, 1, &b[0], &b[1], &b[2], &b[3]), 0);
    EXPECT_EQ(b[0], 2);
    EXPECT_EQ(b[2], 4);
}

// The closed square and a line through its corner (4, 4) and the middle of its left side.
const double SX[] = {0, 4, 4, 0}, SY[] = {0, 0, 4, 4};

TEST(Intersections, CollectionsThroughACorner) {
    double *ox = nullptr, *oy = nullptr;
    // The diagonal of the closed square meets (0, 0) on the first edge, (4, 4) on the second
    // and third, and (0, 0) again on the closing edge: equal neighbours are kept once, equal
    // points that are not neighbours twice.
    const double gx[] = {0, 1}, gy[] = {0, 1};
    ASSERT_EQ(Intersect_Polygon_Line(4, SX, SY, 1, gx, gy, &ox, &oy), 3);
    const double ex[] = {0, 4, 0};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(ox[i], ex[i], 1e-12);
        EXPECT_NEAR(oy[i], ex[i], 1e-12);
    }

    // The segment collection reports the corner (4, 4) on both edges that meet there.
    EXPECT_EQ(Intersect_Polygon_Segment(4, SX, SY, 0, 1, 1, 5, 5, &ox, &oy), 2);
    EXPECT_NEAR(ox[0], 4, 1e-12);
    EXPECT_NEAR(ox[1], 4, 1e-12);
    // Through the first point of a closed list: found on the first and the closing edge, kept once.
    EXPECT_EQ(Intersect_Polygon_Segment(4, SX, SY, 1, -1, -1, 1, 1, &ox, &oy), 1);
    EXPECT_EQ(ox[0], 0);

    // Nothing found: the blocks are released and the pointers nulled.
    EXPECT_EQ(Intersect_Polygon_Segment(4, SX, SY, 1, 10, 10, 11, 11, &ox, &oy), 0);
    EXPECT_EQ(ox, nullptr);
    EXPECT_EQ(oy, nullptr);
}

TEST(Intersections, PolylinesGrowPastTheirWorkingSize) {
    // Two zigzags that cross at every pair of steep edges: more crossings than points.
    double ax[12], ay[12], bx[2] = {-1, 12}, by[2] = {0.5, 0.5};
    for (int i = 0; i < 12; ++i) {
        ax[i] = i;
        ay[i] = i % 2;
    }
    double xs[] = {-1, 12, 12, -1}, ys[] = {0.25, 0.25, 0.75, 0.75};
    double *ox = nullptr, *oy = nullptr;
    EXPECT_EQ(Intersect_Polylines(12, ax, ay, 0, 2, bx, by, 0, &ox, &oy), 11);
    // The closed band crosses each of the 11 edges twice: 22 points from 12 + 4 given points.
    EXPECT_EQ(Intersect_Polylines(12, ax, ay, 0, 4, xs, ys, 1, &ox, &oy), 22);
    EXPECT_NEAR(ox[21], 10.75, 1e-12);
    Mem_Free(&ox);
    Mem_Free(&oy);
}

TEST(Intersections, BoundedCollectionsSayWhenTheyOverflow) {
    double ax[14], ay[14];
    for (int i = 0; i < 14; ++i) {
        ax[i] = i;
        ay[i] = i % 2;
    }
    // Guard slots after the ten points of the caller arrays must stay untouched.
    double ox[12], oy[12];
    for (int i = 0; i < 12; ++i) ox[i] = oy[i] = -7;
    const double lx[] = {0, 1}, ly[] = {0.5, 0.5};
    EXPECT_EQ(Intersect_Polygon_Line_Max(14, ax, ay, 0, lx, ly, ox, oy), -1);  // 13 crossings
    EXPECT_NEAR(ox[9], 9.5, 1e-12);
    EXPECT_EQ(ox[10], -7);
    EXPECT_EQ(Intersect_Polygon_Segment_Max(14, ax, ay, 0, -1, 0.5, 20, 0.5, ox, oy), -1);
    EXPECT_EQ(ox[10], -7);
    // Ten crossings exactly fit.
    EXPECT_EQ(Intersect_Polygon_Line_Max(11, ax, ay, 0, lx, ly, ox, oy), 10);
    EXPECT_EQ(Intersect_Polygon_Segment_Max(11, ax, ay, 0, -1, 0.5, 20, 0.5, ox, oy), 10);
    EXPECT_EQ(ox[10], -7);
}

}  // namespace
