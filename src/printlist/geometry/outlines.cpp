// Outlines derived from a polygon or polyline: clipping, scaling, growing and offsets.
#include "printlist/geometry/outlines.h"

#include <cmath>
#include <vector>

#include "itools/memory.h"
#include "printlist/geometry/intersections.h"
#include "printlist/geometry/plane.h"
#include "printlist/geometry/polygons.h"
#include "printlist/geometry/section_values.h"
#include "printlist/geometry/tolerance.h"

using namespace geometry_tol;

int Clip_Polygon_Left_Of_Line(int n, const double x[], const double y[], const double lx[2],
                              const double ly[2], int *count, double **ox, double **oy) {
    *count = 0;
    if (n < 1) return 0;
    // Every vertex and every edge's crossing may be kept: room for 2n points.
    const int bytes = 2 * n * static_cast<int>(sizeof(double));
    *ox = static_cast<double *>(Mem_Realloc(*ox, bytes, 0));
    *oy = static_cast<double *>(Mem_Realloc(*oy, bytes, 0));
    const double alpha = Line_Angle(lx[0], ly[0], lx[1], ly[1]);
    const double c = std::cos(alpha), s = std::sin(alpha);
    int crossed = 0, k = 0;
    for (int i = 0; i < n; ++i) {
        const double d = (y[i] - ly[0]) * c + (lx[0] - x[i]) * s;  // local ordinate: left > 0
        if (Rounds_Above_Zero(d, 4)) {
            (*ox)[k] = x[i];
            (*oy)[k] = y[i];
            ++k;
        }
        const int j = i + 1 < n ? i + 1 : 0;
        const double ex[2] = {x[i], x[j]}, ey[2] = {y[i], y[j]};
        if (Intersect_Line_Segment(&(*ox)[k], &(*oy)[k], lx, ly, ex, ey) == 1) {
            ++k;
            crossed = 1;
        }
    }
    *count = k;
    return crossed;
}

int Scale_Polygon_About_Centroid(int n, double x[], double y[], double f) {
    double cx, cy;
    Polygon_Centroid(n, x, y, &cx, &cy);
    for (int i = 0; i < n; ++i) {
        x[i] = (x[i] - cx) * f + cx;
        y[i] = (y[i] - cy) * f + cy;
    }
    return 0;
}

// Moves a centroid-relative coordinate outwards by g; coordinates within 5e-5 of the centroid
// stay, so an outline grows by g on both sides.
static double grow(double u, double g) {
    if (Rounds_Below_Zero(u, 4)) u -= g;
    if (Rounds_Above_Zero(u, 4)) u += g;
    return u;
}

int Grow_Polygon_From_Centroid(int n, double x[], double y[], double dx, double dy) {
    double cx, cy;
    Polygon_Centroid(n, x, y, &cx, &cy);
    for (int i = 0; i < n; ++i) {
        x[i] = grow(x[i] - cx, dx) + cx;
        y[i] = grow(y[i] - cy, dy) + cy;
    }
    return 0;
}

int Offset_Polygon_Vertices(int n, double x[], double y[], double d) {
    if (n < 1) return 0;
    double cx, cy;
    Polygon_Centroid(n, x, y, &cx, &cy);
    for (int i = 0; i < n; ++i) {
        x[i] -= cx;
        y[i] -= cy;
    }
    const std::vector<double> px(x, x + n), py(y, y + n);  // the corners as they were
    for (int i = 0; i < n; ++i) {
        const int h = i > 0 ? i - 1 : n - 1, j = i + 1 < n ? i + 1 : 0;
        const double a1 = Line_Angle(px[h], py[h], px[i], py[i]);
        const double a2 = Line_Angle(px[j], py[j], px[i], py[i]);
        const double beta = 0.5 * (a1 + a2);  // the corner's bisector
        const double mx = d * std::cos(beta), my = d * std::sin(beta);
        if (Point_In_Polygon_Ray(n, px.data(), py.data(), px[i] + mx, py[i] + my) != 0) {
            x[i] = px[i] - mx;  // that way lies the inside: go the other way
            y[i] = py[i] - my;
        } else {
            x[i] = px[i] + mx;
            y[i] = py[i] + my;
        }
    }
    for (int i = 0; i < n; ++i) {
        x[i] += cx;
        y[i] += cy;
    }
    return 0;
}

namespace {
// An edge moved parallel to itself.
struct MovedEdge {
    double xa, ya, xb, yb;
};
}  // namespace

// The edge P -> Q moved by d along its left normal; an edge without length moves by (d, 0).
// Offsets below the axis tolerance leave the edge where it is.
static MovedEdge move_edge(double xp, double yp, double xq, double yq, double d) {
    double mx = 0.0, my = 0.0;
    if (std::fabs(d) >= AXIS) {
        const double L = std::sqrt((xq - xp) * (xq - xp) + (yq - yp) * (yq - yp));
        if (L == 0.0) {
            mx = d;
        } else {
            mx = -(yq - yp) * d / L;
            my = (xq - xp) * d / L;
        }
    }
    return {xp + mx, yp + my, xq + mx, yq + my};
}

// The corner between two moved edges: the meeting point of their lines, or for parallel lines
// the midpoint of the first edge's end and the second edge's start.
static void corner(const MovedEdge &e, const MovedEdge &f, double *x, double *y) {
    if (Slope_Form_Meet(e.xa, e.ya, e.xb, e.yb, f.xa, f.ya, f.xb, f.yb, x, y) != 0) {
        *x = 0.5 * (e.xb + f.xa);
        *y = 0.5 * (e.yb + f.ya);
    }
}

int Offset_Polyline(double x[], double y[], int n, double d) {
    const int N = n < 0 ? -n : n;
    if (N < 2 || N > OFFSET_POLYLINE_MAX_POINTS) return -1;
    const bool closed = n > 0;
    const std::vector<double> px(x, x + N), py(y, y + N);  // the edges move from the given points
    const MovedEdge first = move_edge(px[0], py[0], px[1], py[1], d);
    x[0] = first.xa; y[0] = first.ya;
    x[1] = first.xb; y[1] = first.yb;
    if (N == 2) return 0;
    MovedEdge previous = first;
    for (int i = 1; i <= N - 2; ++i) {
        const MovedEdge e = move_edge(px[i], py[i], px[i + 1], py[i + 1], d);
        corner(previous, e, &x[i], &y[i]);
        previous = e;
    }
    x[N - 1] = previous.xb;
    y[N - 1] = previous.yb;
    if (!closed) return 0;
    const MovedEdge closing = move_edge(px[N - 1], py[N - 1], px[0], py[0], d);
    corner(closing, first, &x[0], &y[0]);
    corner(previous, closing, &x[N - 1], &y[N - 1]);
    return 0;
}
