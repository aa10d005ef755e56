// Polygon orientation, containment, overlap and clean-up of the plane-geometry toolbox.
#include "printlist/geometry/polygons.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "printlist/geometry/plane.h"
#include "printlist/geometry/tolerance.h"

using namespace geometry_tol;

// Twice the signed area by the shoelace sum over all edges.
static double twice_signed_area(int n, const double x[], const double y[]) {
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        const int j = i + 1 < n ? i + 1 : 0;
        sum += x[i] * y[j] - x[j] * y[i];
    }
    return sum;
}

void Orient_Polygon(int n, double x[], double y[], int flag) {
    if (n < 1) return;
    const double a = twice_signed_area(n, x, y);
    const bool want_ccw = (flag & 1) != 0;
    if ((a < 0 && want_ccw) || (a > 0 && !want_ccw)) {
        std::reverse(x, x + n);  // point n-1 becomes point 0
        std::reverse(y, y + n);
    }
}

void Make_Polygon_CCW(int n, double x[], double y[]) { Orient_Polygon(n, x, y, 1); }
void Make_Polygon_CW(int n, double x[], double y[]) { Orient_Polygon(n, x, y, 0); }

void Mirror_Polygon_Y(int n, const double x[], const double y[], double c, double xo[],
                      double yo[]) {
    for (int i = 0; i < n; ++i) {
        xo[i] = x[i];
        yo[i] = c - y[i];
    }
    Orient_Polygon(n, xo, yo, 1);
}

static bool near(double a, double b) { return Within_Axis(a - b); }

// (X, Y) lies within the extent of the edge, with the axis tolerance on every side.
static bool in_edge_extent(double X, double Y, double xa, double ya, double xb, double yb) {
    return X > std::min(xa, xb) - AXIS && X < std::max(xa, xb) + AXIS &&
           Y > std::min(ya, yb) - AXIS && Y < std::max(ya, yb) + AXIS;
}

int Point_In_Polygon_Ray(int n, const double x[], const double y[], double px, double py) {
    if (x == nullptr || y == nullptr || n < 1) return -1;
    if (n <= 2) return 0;
    // The ray runs from P through a far point beyond the polygon's upper right; it is moved
    // whenever it passes through a corner, where the crossing count would be ambiguous.
    const double max_x = *std::max_element(x, x + n);
    const double max_y = *std::max_element(y, y + n);
    double fx = max_x <= 0.5 ? 1.0 : 2.0 * max_x;
    double fy = max_y <= 0.5 ? 1.0 : 2.0 * max_y;
    for (int attempt = 0;; ++attempt) {
        const bool ray_vertical = Within_Axis(px - fx);
        bool through_corner = false;
        int count = 0;
        for (int i = 0; i < n && !through_corner; ++i) {
            const int j = i + 1 < n ? i + 1 : 0;
            // Each edge is taken from its lower-left end, so that both orientations of a polygon
            // compute the same figures and give the same answer also at the tolerance's edge.
            double x1 = x[i], y1 = y[i], x2 = x[j], y2 = y[j];
            if (x2 < x1 || (x2 == x1 && y2 < y1)) {
                std::swap(x1, x2);
                std::swap(y1, y2);
            }
            if ((near(px, x1) && near(py, y1)) || (near(px, x2) && near(py, y2))) return 2;
            double X, Y;
            if (Slope_Form_Meet(x1, y1, x2, y2, px, py, fx, fy, &X, &Y) != 0) continue;
            if ((near(X, x1) && near(Y, y1)) || (near(X, x2) && near(Y, y2))) {
                if (near(X, px) && near(Y, py)) return 2;
                through_corner = true;
                continue;
            }
            if (!in_edge_extent(X, Y, x1, y1, x2, y2)) continue;
            if (Point_Line_Distance(px, py, x1, y1, x2, y2) < AXIS) return 2;
            if ((ray_vertical || X >= px) && Y >= py) ++count;
        }
        if (!through_corner) return count % 2 == 1 ? 1 : 0;
        if (attempt == 4) return 0;  // five rays through corners: give up, say outside
        if (attempt % 2 == 0)
            fx *= 1.5;
        else
            fy *= 1.5;
    }
}

double Polygon_Boundary_Inside_Length(int n, const double ax[], const double ay[], int m,
                                      const double bx[], const double by[]) {
    // Every edge of A is cut at its crossings with B's edges, sorted along the edge, and each
    // piece counts when its midpoint lies in B or on B's boundary. Sorting makes edges that
    // cross B more than twice come out right, and a crossing through a corner of B (found on
    // both edges that meet there) cannot upset an in-out alternation.
    if (n < 1) return 0.0;
    double total = 0.0;
    std::vector<double> cuts;
    for (int i = 0; i < n; ++i) {
        const int h = i > 0 ? i - 1 : n - 1;
        const double x0 = ax[h], y0 = ay[h], x1 = ax[i], y1 = ay[i];
        const double dx = x1 - x0, dy = y1 - y0, L2 = dx * dx + dy * dy;
        if (!(L2 > 0)) continue;
        cuts.assign({0.0, 1.0});
        for (int k = 0; k < m; ++k) {
            const int l = k + 1 < m ? k + 1 : 0;
            double X, Y;
            if (Slope_Form_Meet(x0, y0, x1, y1, bx[k], by[k], bx[l], by[l], &X, &Y) != 0) continue;
            if (!On_Segment_Box(X, Y, bx[k], by[k], bx[l], by[l], 5)) continue;
            if (!On_Segment_Box(X, Y, x0, y0, x1, y1, 5)) continue;
            cuts.push_back(std::clamp(((X - x0) * dx + (Y - y0) * dy) / L2, 0.0, 1.0));
        }
        std::sort(cuts.begin(), cuts.end());
        const double L = std::sqrt(L2);
        for (size_t k = 1; k < cuts.size(); ++k) {
            const double t0 = cuts[k - 1], t1 = cuts[k];
            if (!(t1 > t0)) continue;
            const double tm = 0.5 * (t0 + t1);
            if (Point_In_Polygon_Ray(m, bx, by, x0 + tm * dx, y0 + tm * dy) != 0)
                total += (t1 - t0) * L;
        }
    }
    return total;
}

int Polygon_Overlap_Sampled(int n, const double ax[], const double ay[], int m, const double bx[],
                            const double by[], double *area, double *width, double *height) {
    double min_x = BOX_SENTINEL, min_y = BOX_SENTINEL, max_x = -BOX_SENTINEL, max_y = -BOX_SENTINEL;
    auto widen = [&](int k, const double x[], const double y[]) {
        for (int i = 0; i < k; ++i) {
            min_x = std::min(min_x, x[i]);
            max_x = std::max(max_x, x[i]);
            min_y = std::min(min_y, y[i]);
            max_y = std::max(max_y, y[i]);
        }
    };
    widen(n, ax, ay);
    widen(m, bx, by);
    *area = 0.0;
    *width = *height = -EMPTY_EXTENT;
    const double W = max_x - min_x, H = max_y - min_y;
    // No points at all, or all in one point: nothing to sample (the grid would need a cell
    // count of 0/0).
    if (!(W >= 0 && H >= 0) || (W == 0 && H == 0)) return 0;
    // 100 cells on the short side, at most 200 on the long one: up to 2 x 20 000 tests.
    int rows, cols;
    if (W > H) {
        rows = 100;
        cols = static_cast<int>(std::min(100.0 * W / H, 200.0));
    } else {
        cols = 100;
        rows = static_cast<int>(std::min(100.0 * H / W, 200.0));
    }
    const double dx = W / cols, dy = H / rows;
    double hit_min_x = BOX_SENTINEL, hit_min_y = BOX_SENTINEL;
    double hit_max_x = -BOX_SENTINEL, hit_max_y = -BOX_SENTINEL;
    for (int r = 0; r < rows; ++r) {
        const double y = min_y + (r + 0.5) * dy;
        for (int c = 0; c < cols; ++c) {
            const double x = min_x + (c + 0.5) * dx;
            if (Point_In_Polygon_Ray(n, ax, ay, x, y) == 0) continue;
            if (Point_In_Polygon_Ray(m, bx, by, x, y) == 0) continue;
            *area += dx * dy;
            hit_min_x = std::min(hit_min_x, x);
            hit_max_x = std::max(hit_max_x, x);
            hit_min_y = std::min(hit_min_y, y);
            hit_max_y = std::max(hit_max_y, y);
        }
    }
    *width = hit_max_x - hit_min_x;
    *height = hit_max_y - hit_min_y;
    return *area > 0 ? 1 : 0;
}

double Polygon_Overlap_Area(int n, const double ax[], const double ay[], int m, const double bx[],
                            const double by[]) {
    double area, width, height;
    return Polygon_Overlap_Sampled(n, ax, ay, m, bx, by, &area, &width, &height) == 1 ? area : 0.0;
}

// Copies the points whose flag is set to the front, in order; returns their number. When none
// is kept the arrays stay as they were.
static int compact(int n, double x[], double y[], const std::vector<char> &keep) {
    int k = 0;
    for (int i = 0; i < n; ++i) {
        if (!keep[i]) continue;
        x[k] = x[i];
        y[k] = y[i];
        ++k;
    }
    return k;
}

int Drop_Reflex_Vertices(int n, double x[], double y[]) {
    if (n < 1) return 0;
    std::vector<char> keep(n);  // decided on the input: the neighbours are never updated ones
    for (int i = 0; i < n; ++i) {
        const int h = i > 0 ? i - 1 : n - 1, j = i + 1 < n ? i + 1 : 0;
        const double cross = (x[i] - x[h]) * (y[j] - y[i]) - (y[i] - y[h]) * (x[j] - x[i]);
        keep[i] = cross >= 0;  // a left turn or straight on
    }
    return compact(n, x, y, keep);
}

int Drop_Duplicate_Points(int n, double x[], double y[]) {
    if (n < 1) return 0;
    std::vector<char> keep(n);
    for (int i = 0; i < n; ++i) {
        const int j = i + 1 < n ? i + 1 : 0;
        keep[i] = !(Rounds_To_Zero(x[i] - x[j], 5) && Rounds_To_Zero(y[i] - y[j], 5));
    }
    return compact(n, x, y, keep);
}

int Count_Self_Crossings(int n, const double x[], const double y[], int closed) {
    if (closed ? n < 2 : n < 3) return 0;
    const int edges = closed ? n : n - 1;
    int count = 0;
    for (int i = 0; i < edges; ++i) {
        const int i2 = i + 1 < n ? i + 1 : 0;
        for (int j = i + 1; j < edges; ++j) {
            const int j2 = j + 1 < n ? j + 1 : 0;
            double X, Y;
            if (Slope_Form_Meet(x[i], y[i], x[i2], y[i2], x[j], y[j], x[j2], y[j2], &X, &Y) != 0)
                continue;
            if (!On_Segment_Box(X, Y, x[i], y[i], x[i2], y[i2], 5)) continue;
            if (!On_Segment_Box(X, Y, x[j], y[j], x[j2], y[j2], 5)) continue;
            // A meeting at an end of the earlier edge is the shared corner of a chain, not a
            // crossing.
            if ((Rounds_To_Zero(X - x[i], 5) && Rounds_To_Zero(Y - y[i], 5)) ||
                (Rounds_To_Zero(X - x[i2], 5) && Rounds_To_Zero(Y - y[i2], 5)))
                continue;
            ++count;
        }
    }
    return count;
}
