// Line, segment and polyline intersections of the plane-geometry toolbox.
#include "printlist/geometry/intersections.h"

#include <algorithm>
#include <vector>

#include "printlist/geometry/managed.h"
#include "printlist/geometry/plane.h"
#include "printlist/geometry/tolerance.h"

using namespace geometry_tol;

int Intersect_Lines(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                    double y4, double *ox, double *oy) {
    if (Slope_Form_Meet(x1, y1, x2, y2, x3, y3, x4, y4, ox, oy) != 0) {
        *ox = *oy = 0.0;
        return 1;
    }
    return 0;
}

int Intersect_Segments(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                       double y4, double *ox, double *oy) {
    if (Intersect_Lines(x1, y1, x2, y2, x3, y3, x4, y4, ox, oy) != 0) return 0;
    return On_Segment_Box(*ox, *oy, x1, y1, x2, y2, 5) && On_Segment_Box(*ox, *oy, x3, y3, x4, y4, 5)
               ? 1
               : 0;
}

int Intersect_Ray_Segment(double x1, double y1, double x2, double y2, double x3, double y3,
                          double x4, double y4, double *ox, double *oy) {
    // The ray becomes a segment far beyond every coordinate of the figures (signed values: a
    // drawing in negative coordinates still gets at least 1e6).
    const double largest = std::max({1000.0, x1, y1, x2, y2, x3, y3, x4, y4});
    double qx, qy;
    Point_Along_Line(x1, y1, x2, y2, 1000.0 * largest, 0, &qx, &qy);
    return Intersect_Segments(x1, y1, qx, qy, x3, y3, x4, y4, ox, oy);
}

int Intersect_Line_Segment(double *ox, double *oy, const double lx[2], const double ly[2],
                           const double sx[2], const double sy[2]) {
    if (Slope_Form_Meet(lx[0], ly[0], lx[1], ly[1], sx[0], sy[0], sx[1], sy[1], ox, oy) != 0) {
        *ox = *oy = 0.0;
        const double d = Point_Line_Distance(sx[0], sy[0], lx[0], ly[0], lx[1], ly[1]);
        return Rounds_To_Zero(d, 8) ? 2 : 0;
    }
    return On_Segment_Box(*ox, *oy, sx[0], sy[0], sx[1], sy[1], 8) ? 1 : 0;
}

// Slope of the rising diagonal of a box by the slope-form rules (1e100 when vertical).
static double box_slope(double xa, double ya, double xb, double yb) {
    if (Within_Axis(xa - xb)) return SLOPE_SENTINEL;
    return (yb - ya) / (xb - xa);
}

// The overlap of [a1, a2] and [b1, b2] (both ascending): 1 and its ends, else 0.
static int overlap_range(double a1, double a2, double b1, double b2, double *lo, double *hi) {
    double start;
    if (a1 < b1) {
        if (a2 < b1) return 0;
        start = b1;
    } else {
        if (b2 < a1) return 0;
        start = a1;
    }
    *lo = start;
    *hi = std::min(a2, b2);
    return 1;
}

int Overlap_Parallel_Segments(double x1, double y1, double x2, double y2, double x3, double y3,
                              double x4, double y4, double *ox1, double *oy1, double *ox2,
                              double *oy2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (x3 > x4) std::swap(x3, x4);
    if (y3 > y4) std::swap(y3, y4);
    const double m1 = box_slope(x1, y1, x2, y2);
    const double m2 = box_slope(x3, y3, x4, y4);
    if (!Within_Axis(m1 - m2)) return 0;
    double lo, hi;
    if (!overlap_range(x1, x2, x3, x4, &lo, &hi)) return 0;
    *ox1 = lo;
    *ox2 = hi;
    if (!Within_Axis(m1)) {  // not horizontal (vertical included)
        if (!overlap_range(y1, y2, y3, y4, &lo, &hi)) return 0;
        *oy1 = lo;
        *oy2 = hi;
    } else {
        if (y1 != y3) return 0;
        *oy1 = *oy2 = y1;
    }
    return 1;
}

// Visits the edges of an open or closed point list in order: f(i, j) for the edge i -> j.
template <class F>
static void for_each_edge(int n, int closed, F f) {
    for (int i = 0; i + 1 < n; ++i) f(i, i + 1);
    if (closed && n >= 1) f(n - 1, 0);
}

// Both coordinate differences round to 0 at k decimals.
static bool same_point(double xa, double ya, double xb, double yb, int k) {
    return Rounds_To_Zero(xa - xb, k) && Rounds_To_Zero(ya - yb, k);
}

// The crossings of the line with the edges as Intersect_Polygon_Line keeps them, at most limit
// (0: no limit). *more is set when a further point would have been kept beyond the limit.
static void polygon_line_points(int n, const double x[], const double y[], int closed,
                                const double lx[2], const double ly[2], int equal_decimals,
                                size_t limit, std::vector<double> &xs, std::vector<double> &ys,
                                bool *more) {
    for_each_edge(n, closed, [&](int i, int j) {
        if (*more) return;
        const double ex[2] = {x[i], x[j]}, ey[2] = {y[i], y[j]};
        double px, py;
        if (Intersect_Line_Segment(&px, &py, lx, ly, ex, ey) != 1) return;
        if (!xs.empty() && same_point(px, py, xs.back(), ys.back(), equal_decimals)) return;
        if (limit != 0 && xs.size() >= limit) {
            *more = true;
            return;
        }
        xs.push_back(px);
        ys.push_back(py);
    });
}

// The crossings of the segment with the edges as Intersect_Polygon_Segment keeps them.
static void polygon_segment_points(int n, const double x[], const double y[], int closed,
                                   double sx1, double sy1, double sx2, double sy2, size_t limit,
                                   std::vector<double> &xs, std::vector<double> &ys, bool *more) {
    for_each_edge(n, closed, [&](int i, int j) {
        if (*more) return;
        double px, py;
        if (Intersect_Segments(x[i], y[i], x[j], y[j], sx1, sy1, sx2, sy2, &px, &py) != 1) return;
        if (limit != 0 && xs.size() >= limit) {
            *more = true;
            return;
        }
        xs.push_back(px);
        ys.push_back(py);
    });
}

int Intersect_Polygon_Line(int n, const double x[], const double y[], int closed,
                           const double lx[2], const double ly[2], double **ox, double **oy) {
    std::vector<double> xs, ys;
    bool more = false;
    polygon_line_points(n, x, y, closed, lx, ly, 6, 0, xs, ys, &more);
    return geometry_mem::Hand_Over(xs, ys, ox, oy);
}

// A closed list reports a cut through its first point on the first and on the closing edge.
static void drop_closing_repeat(int closed, std::vector<double> &xs, std::vector<double> &ys) {
    if (closed && xs.size() >= 2 && xs.back() == xs.front() && ys.back() == ys.front()) {
        xs.pop_back();
        ys.pop_back();
    }
}

int Intersect_Polygon_Segment(int n, const double x[], const double y[], int closed, double sx1,
                              double sy1, double sx2, double sy2, double **ox, double **oy) {
    std::vector<double> xs, ys;
    bool more = false;
    polygon_segment_points(n, x, y, closed, sx1, sy1, sx2, sy2, 0, xs, ys, &more);
    drop_closing_repeat(closed, xs, ys);
    return geometry_mem::Hand_Over(xs, ys, ox, oy);
}

int Intersect_Polylines(int na, const double xa[], const double ya[], int closed_a, int nb,
                        const double xb[], const double yb[], int closed_b, double **ox,
                        double **oy) {
    // Two lists can cross once per pair of edges: the result grows as needed.
    std::vector<double> xs, ys, ex, ey;
    for_each_edge(na, closed_a, [&](int i, int j) {
        ex.clear();
        ey.clear();
        bool more = false;
        polygon_segment_points(nb, xb, yb, closed_b, xa[i], ya[i], xa[j], ya[j], 0, ex, ey, &more);
        drop_closing_repeat(closed_b, ex, ey);
        for (size_t k = 0; k < ex.size(); ++k) {
            if (k == 0 && !xs.empty() && ex[0] == xs.back() && ey[0] == ys.back()) continue;
            xs.push_back(ex[k]);
            ys.push_back(ey[k]);
        }
    });
    return geometry_mem::Hand_Over(xs, ys, ox, oy);
}

static int store_bounded(const std::vector<double> &xs, const std::vector<double> &ys, bool more,
                         double ox[], double oy[]) {
    std::copy(xs.begin(), xs.end(), ox);
    std::copy(ys.begin(), ys.end(), oy);
    return more ? -1 : static_cast<int>(xs.size());
}

int Intersect_Polygon_Line_Max(int n, const double x[], const double y[], int closed,
                               const double lx[2], const double ly[2], double ox[], double oy[]) {
    std::vector<double> xs, ys;
    bool more = false;
    polygon_line_points(n, x, y, closed, lx, ly, 5, INTERSECT_MAX_POINTS, xs, ys, &more);
    return store_bounded(xs, ys, more, ox, oy);
}

int Intersect_Polygon_Segment_Max(int n, const double x[], const double y[], int closed,
                                  double sx1, double sy1, double sx2, double sy2, double ox[],
                                  double oy[]) {
    std::vector<double> xs, ys;
    bool more = false;
    polygon_segment_points(n, x, y, closed, sx1, sy1, sx2, sy2, INTERSECT_MAX_POINTS, xs, ys,
                           &more);
    return store_bounded(xs, ys, more, ox, oy);
}
