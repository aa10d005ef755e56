// Plane geometry toolbox: small stateless functions for points, segments, circles and polygons, with
// the fixed tolerances their callers rely on.
#include "material/plane_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "itools/tracked_alloc.h"
#include "printlist/geometry/section_values.h"

namespace {

const char kSource[] = "material/ctools";

// Tolerances of the toolbox, fixed per function:
constexpr double kPointTol = 0.01;     // cm: a point on a polygon's edge, two points that coincide
constexpr double kTiny = 1e-6;         // degenerate lengths, areas and cross products
constexpr double kParamHi = 1.000001;  // upper end of a segment parameter
constexpr double kRangeTol = 0.0001;   // relative slack of the interpolation range
constexpr double kDistTol = 0.001;     // distance functions
constexpr double kCircleTol = 1e-12;   // squared lengths of the circle intersection

// Rounding offset of printed values: 5/9, not 1/2.
constexpr double kRoundOffset = 0.5555555555555556;

// Working copies come from the allocation layer; a failed request is answered by the caller.
double *alloc_doubles(std::size_t n) {
    return static_cast<double *>(Tracked_Calloc(kSource, __LINE__, "null", n ? n : 1, sizeof(double)));
}
void free_doubles(double *p) { Tracked_Free(kSource, __LINE__, "null", p); }

double signed_area(int n, const double x[], const double y[]) {
    double s = 0.0;
    for (int i = 0, prev = n - 1; i < n; prev = i++) s += x[prev] * y[i] - y[prev] * x[i];
    return 0.5 * s;
}

// Parameter of a segment within its tolerant range.
bool param_ok(double t) { return t >= -kTiny && t <= kParamHi; }

}  // namespace

int Point_In_Polygon_Tol(int n, const double x[], const double y[], double px, double py, double tol) {
    if (n < 1 || !x || !y) return 0;
    const double e = tol;
    const int boundary = tol > -kTiny ? 1 : 0;
    int s = -1;  // parity of the crossings of a ray to the left
    for (int i = 0, p = n - 1; i < n; p = i++) {
        const double Px = x[p], Py = y[p], Cx = x[i], Cy = y[i];
        if (std::fabs(py - Py) < e) {
            if (std::fabs(py - Cy) < e && std::fabs(Py - Cy) < e) {  // horizontal edge at the point's height
                if (px + e <= std::min(Px, Cx) || std::max(Px, Cx) + e <= px) continue;
                return boundary;
            }
            if (std::fabs(px - Px) < e) return boundary;  // at the edge's start vertex
        }
        const bool c_low = Py > Cy;
        const double lox = c_low ? Cx : Px, loy = c_low ? Cy : Py;
        const double hix = c_low ? Px : Cx, hiy = c_low ? Py : Cy;
        if (loy + e <= py && py <= hiy + e) {
            const double c = (lox - px) * (hiy - py) - (loy - py) * (hix - px);
            if (c < -kTiny) s = -s;
            else if (c <= kTiny) return boundary;  // on the edge's line between its ends
        }
    }
    return s > 0 ? 1 : 0;
}

int Point_In_Polygon(int n, const double x[], const double y[], double px, double py) {
    return Point_In_Polygon_Tol(n, x, y, px, py, kPointTol);
}

int Interpolate_In_Range(double x1, double y1, double x2, double y2, double x, double *y) {
    const double dx = x2 - x1, u = x - x1;
    double v;
    if (std::fabs(dx) >= kTiny) {
        v = y1 + (y2 - y1) * u / dx;
    } else if (std::fabs(u) < kTiny) {
        v = 0.5 * (y1 + y2);
    } else if (std::fabs(y2 - y1) < kTiny) {
        v = y1 + u;
    } else {
        if (y) *y = 0.0;
        return 0;
    }
    if (y) *y = v;
    return u * (x2 - x) >= -kRangeTol * std::fabs(v) ? 1 : 0;
}

int Interpolate_Linear(double x1, double y1, double x2, double y2, double x, double *y) {
    return Interpolate_In_Range(x1, y1, x2, y2, x, y);
}

int Interpolate_Between_Lines(double t1, double xa1, double xa2, double ya1, double ya2, double t2,
                              double xb1, double xb2, double yb1, double yb2, double t, double *y,
                              double *x, int mode) {
    if (!x || !y) return 0;
    double va = 0.0, vb = 0.0;
    int ok;
    if (mode == 1) {
        ok = Interpolate_In_Range(xa1, ya1, xa2, ya2, *x, &va);
        ok &= Interpolate_In_Range(xb1, yb1, xb2, yb2, *x, &vb);
        ok &= Interpolate_In_Range(t1, va, t2, vb, t, y);
    } else {
        ok = Interpolate_In_Range(ya1, xa1, ya2, xa2, *y, &va);
        ok &= Interpolate_In_Range(yb1, xb1, yb2, xb2, *y, &vb);
        ok &= Interpolate_In_Range(t1, va, t2, vb, t, x);
    }
    return ok;
}

int Sign_With_Tolerance(double x) {
    if (x < -kTiny) return -1;
    if (x > kTiny) return 1;
    return 0;
}

double Round_To_Step(double x, double step) {
    const double k = step == 0.0 ? 1.0 : 1.0 / step;
    const double r = std::trunc(std::fabs(x) * k + kRoundOffset) / k;
    return x >= 0.0 ? r : -r;
}

double Square(double x) { return x * x; }
double Cube(double x) { return x * x * x; }

double Point_Distance(double x1, double y1, double x2, double y2) {
    const double s = (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
    return s > 0.0 ? std::sqrt(s) : 0.0;
}

void Swap_Doubles(double *a, double *b) {
    if (!a || !b) return;
    const double t = *a;
    *a = *b;
    *b = t;
}

double Drawing_Scale_Factor(double need_x, double need_y, double avail_x, double avail_y, int fixed) {
    // The paper must be at least about 1 unit wide in a direction for that direction to count.
    const double rx = avail_x > 0.999 ? need_x / avail_x * 100.0 : 0.0;
    const double ry = avail_y > 0.999 ? need_y / avail_y * 100.0 : 0.0;
    double count = std::trunc(std::max(rx, ry) + 0.999);
    // Nothing to draw or no paper: no finite scale follows, so draw at full size (count 1) rather
    // than divide by zero.
    if (!(count >= 1.0)) count = 1.0;
    if (fixed != 0) return 100.0 / count;
    // Standard scales 1, 2, 3, 4, 5, 10, 15, 20, 25, 30; beyond them the next multiple of 5 from 35.
    static const double kStandard[10] = {1, 2, 3, 4, 5, 10, 15, 20, 25, 30};
    for (double s : kStandard)
        if (count <= s) return 100.0 / s;
    return 100.0 / std::max(35.0, 5.0 * std::ceil(count / 5.0));
}

int Quadratic_Roots(double p, double q, double *x1, double *x2) {
    if (x2) *x2 = 0.0;
    const double D = p * p / 4.0 - q;
    if (D >= 0.0) {
        const double r = std::sqrt(D);
        if (x1) *x1 = -p / 2.0 + r;
        if (x2) *x2 = -p / 2.0 - r;
        return 0;
    }
    if (x1) *x1 = 0.0;
    return 1;
}

double Simpson_Integral(double a, double b, int n, const double values[]) {
    // n = 0 has no value to read: the integral over no values is 0.
    if (b == a || n < 1 || !values) return 0.0;
    if (n == 1) return values[0];
    if (n == 2) return 0.5 * (values[0] + values[1]);
    const int m = (n - 1) & ~1;  // intervals: n - 1 rounded down to an even number
    const double h = (b - a) / m;
    double s = values[0] + values[m];
    for (int i = 1; i < m; ++i) s += (i % 2 ? 4.0 : 2.0) * values[i];
    return h / 3.0 * s;
}

int Point_On_Line(double x1, double y1, double x2, double y2, double x, double y, double tol) {
    const double dx = x2 - x1, dy = y2 - y1;
    double e;
    if (std::fabs(dx) >= tol && std::fabs(dy) >= tol) {
        e = std::fabs((x - x1) / dx - (y - y1) / dy);
    } else if (std::fabs(dx) >= tol) {
        if (std::fabs(y - y1) >= tol) return 0;
        e = 0.0;
    } else {
        if (std::fabs(x - x1) >= tol || std::fabs(dy) < tol) return 0;
        e = 0.0;
    }
    return e < 0.01 * tol ? 1 : 0;
}

int Point_On_Segment(double x1, double y1, double x2, double y2, double x, double y, double tol) {
    const double ux = x - x1, uy = y - y1, dx = x2 - x1, dy = y2 - y1;
    const double lu = std::sqrt(ux * ux + uy * uy), ld = std::sqrt(dx * dx + dy * dy);
    if (!(tol < lu && lu < ld - tol)) return 0;
    const bool vx = std::fabs(dx) < tol, vy = std::fabs(dy) < tol;  // vanishing components of d
    if (vx && vy) return 0;
    double tx = 0.0, ty = 0.0;
    if (vx) {
        if (std::fabs(ux) >= tol) return 0;
        ty = uy / dy;
        tx = ty;
    } else if (vy) {
        if (std::fabs(uy) >= tol) return 0;
        tx = ux / dx;
        ty = tx;
    } else {
        tx = ux / dx;
        ty = uy / dy;
    }
    const bool inside = tx > -kTiny && tx < kParamHi && ty > -kTiny && ty < kParamHi;
    return std::fabs(tx - ty) < 0.01 * tol && inside ? 1 : 0;
}

// The section values come from the drawing geometry's shoelace sums, which agree with this
// function's contract, and the centroid is at the origin for a polygon without area. They are taken
// from the points as given, with no working copy: a copy that could not be made would report a
// section without area, and the design would go on with the centroid at the top edge and a wrong
// concrete area, a plainly wrong section under a success status. Nothing here can fail.
void Polygon_Area_Centroid(int n, const double x[], const double y[], double *cx, double *cy,
                           double *area, double *perimeter) {
    double rcx = 0.0, rcy = 0.0, rarea = 0.0, rper = 0.0;
    if (n >= 1 && x && y) {
        rarea = Polygon_Area(n, x, y);
        rper = Polygon_Perimeter(n, x, y);
        if (rarea > kTiny) Polygon_Centroid(n, x, y, &rcx, &rcy);
    }
    if (cx) *cx = rcx;
    if (cy) *cy = rcy;
    if (area) *area = rarea;
    if (perimeter) *perimeter = rper;
}

// Each vertex moves along the bisector of its corner by d: for an axis-parallel pair of neighbours
// straight across the edge, otherwise perpendicular to the chord between the two points at equal
// distance from the vertex on its two edges. A run of coincident points moves as one vertex.
int Polygon_Offset(int n, double x[], double y[], double d) {
    if (n < 1 || !x || !y) return 1;
    const double S = signed_area(n, x, y);
    if (std::fabs(S) <= kTiny) return 1;
    const double sigma = S > 0.0 ? -1.0 : 1.0;  // outward for d > 0 in either orientation
    const auto same = [&](int i, int j) {
        return std::fabs(x[i] - x[j]) < kTiny && std::fabs(y[i] - y[j]) < kTiny;
    };
    bool distinct = false;
    for (int i = 0; i < n - 1 && !distinct; ++i) distinct = !same(i, n - 1);
    if (!distinct) return 1;

    double *nx = alloc_doubles(static_cast<std::size_t>(n));
    double *ny = alloc_doubles(static_cast<std::size_t>(n));
    if (!nx || !ny) {
        free_doubles(nx);
        free_doubles(ny);
        return 1;
    }
    int result = 0;
    for (int i = 0; i < n && result == 0; ++i) {
        const int succ = (i + 1) % n;
        if (same(i, succ)) continue;  // takes the moved position of its group's last point below
        int pred = (i + n - 1) % n;
        while (same(pred, i)) pred = (pred + n - 1) % n;  // ends: not all points are equal
        double cx = x[succ] - x[pred], cy = y[succ] - y[pred];
        nx[i] = x[i];
        ny[i] = y[i];
        if (std::fabs(cx) < kTiny) {
            if (std::fabs(cy) < kTiny) { result = 1; break; }  // a spike: the corner has no direction
            nx[i] -= (cy > 0 ? 1.0 : -1.0) * sigma * d;
        } else if (std::fabs(cy) < kTiny) {
            ny[i] += (cx > 0 ? 1.0 : -1.0) * sigma * d;
        } else {
            // Equal lengths on both edges, so that the chord is perpendicular to the bisector.
            const double e1x = x[pred] - x[i], e1y = y[pred] - y[i];
            const double e2x = x[succ] - x[i], e2y = y[succ] - y[i];
            const double l1 = std::sqrt(e1x * e1x + e1y * e1y), l2 = std::sqrt(e2x * e2x + e2y * e2y);
            const double l = std::min(l1, l2);
            cx = e2x * l / l2 - e1x * l / l1;
            cy = e2y * l / l2 - e1y * l / l1;
            const double lc = std::sqrt(cx * cx + cy * cy);
            if (lc < kTiny) { result = 1; break; }  // edges folded onto each other
            nx[i] += d * sigma * (-cy) / lc;
            ny[i] += d * sigma * cx / lc;
        }
    }
    if (result == 0) {
        for (int i = 0; i < n; ++i) {
            int j = i;
            while (same(j, (j + 1) % n)) j = (j + 1) % n;  // the group's last point
            x[i] = nx[j];
            y[i] = ny[j];
        }
    }
    free_doubles(nx);
    free_doubles(ny);
    return result;
}

int Line_Intersection(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                      double y4, double *x, double *y) {
    if (y) *y = 0.0;
    const double D = (x3 - x4) * (y2 - y1) + (y4 - y3) * (x2 - x1);
    if (std::fabs(D) < kTiny) {
        if (x) *x = 0.0;
        return 1;
    }
    if (x) *x = ((y4 * x3 - y3 * x4) * (x2 - x1) + (x2 * y1 - x1 * y2) * (x4 - x3)) / D;
    if (y) *y = ((y3 * x4 - y4 * x3) * (y1 - y2) + (x1 * y2 - x2 * y1) * (y3 - y4)) / D;
    return 0;
}

int Segment_Intersection(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                         double y4, double *x, double *y) {
    double px = 0.0, py = 0.0;
    const int parallel = Line_Intersection(x1, y1, x2, y2, x3, y3, x4, y4, &px, &py);
    if (x) *x = 0.0;
    if (y) *y = 0.0;
    if (parallel) return 1;
    const double d1x = x2 - x1, d1y = y2 - y1, d2x = x4 - x3, d2y = y4 - y3;
    const double D = (x3 - x4) * (y2 - y1) + (y4 - y3) * (x2 - x1);
    const auto put = [&] {
        if (x) *x = px;
        if (y) *y = py;
    };
    int result = 0;
    double G = 0.0, F = 0.0;
    bool g_set = false, f_set = false;
    if (std::fabs(d1x) < kTiny && std::fabs(d2x) < kTiny) {
        put();
        return 1;
    } else if (std::fabs(d1x) < kTiny) {
        F = (x1 - x3) / d2x;
        f_set = true;
        if (std::fabs(d1y) > kTiny) {
            G = (y3 - y1 + d2y * F) / d1y;
            g_set = true;
        } else if (std::fabs(d2y) > kTiny) {  // the first segment is a point: on the second's line?
            result = std::fabs((y1 - y3) / d2y - F) > kTiny ? 1 : 0;
        } else {
            result = std::fabs(y1 - y3) > kTiny ? 1 : 0;
        }
    } else if (std::fabs(d2x) < kTiny) {
        G = (x3 - x1) / d1x;
        g_set = true;
        if (std::fabs(d2y) > kTiny) {
            F = (y1 - y3 + G * d1y) / d2y;
            f_set = true;
        } else if (std::fabs(d1y) > kTiny) {  // the second segment is a point: on the first's line?
            result = std::fabs((y3 - y1) / d1y - G) > kTiny ? 1 : 0;
        } else {
            result = std::fabs(y3 - y1) > kTiny ? 1 : 0;
        }
    } else {
        F = (d1y * (x3 - x1) - d1x * (y3 - y1)) / D;
        G = ((x3 - x1) + d2x * F) / d1x;
        g_set = f_set = true;
    }
    if ((g_set && !param_ok(G)) || (f_set && !param_ok(F))) return -1;
    put();
    return result;
}

double Point_Segment_Distance(double x1, double y1, double x2, double y2, double px, double py) {
    const double dx = x2 - x1, dy = y2 - y1;
    const double l2 = dx * dx + dy * dy;
    if (l2 != 0.0) {
        const double t = ((px - x1) * dx + (py - y1) * dy) / l2;
        const double ld = std::sqrt(l2);
        const double lf = std::fabs(t) * ld;  // distance of the foot point from P1
        if (lf > kDistTol && lf < ld - kDistTol && t > -kTiny && t < kParamHi)
            return std::fabs(dy * (px - x1) - dx * (py - y1)) / ld;
    }
    return std::min(Point_Distance(px, py, x1, y1), Point_Distance(px, py, x2, y2));
}

int Circle_Circle_Intersection(double x1, double y1, double r1, double x2, double y2, double r2,
                               int which, double *x, double *y) {
    const double d2 = (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
    if (d2 < kCircleTol) return 1;  // concentric: no or infinitely many points
    const double d = std::sqrt(d2);
    const double a = (r1 * r1 - r2 * r2 + d2) / (2.0 * d);  // distance of the chord from P1
    const double h2 = r1 * r1 - a * a;
    if (h2 < 0.0) return 1;
    const double ex = (x2 - x1) / d, ey = (y2 - y1) / d;
    const double bx = x1 + a * ex, by = y1 + a * ey;
    double rx = bx, ry = by;
    if (h2 >= kCircleTol) {
        const double h = std::sqrt(h2);
        if (which == 0) {
            rx = bx + ey * h;
            ry = by - ex * h;
        } else {
            rx = bx - ey * h;
            ry = by + ex * h;
        }
    }
    if (x) *x = rx;
    if (y) *y = ry;
    return 0;
}

int Segments_Cross(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                   double y4) {
    if (!(std::min(x3, x4) + kTiny <= std::max(x1, x2) && std::min(x1, x2) <= std::max(x3, x4) - kTiny))
        return 0;
    if (!(std::min(y3, y4) + kTiny <= std::max(y1, y2) && std::min(y1, y2) <= std::max(y3, y4) - kTiny))
        return 0;
    const double D = (x3 - x4) * (y2 - y1) - (x2 - x1) * (y3 - y4);
    if (std::fabs(D) < kTiny) return 0;
    const double m1 = (y3 - y4) * (x1 - x3) - (x3 - x4) * (y1 - y3);
    const double m2 = (y1 - y3) * (x2 - x1) - (y2 - y1) * (x1 - x3);
    if (D > 0.0) return (m1 >= kTiny && m1 <= D && m2 >= kTiny && m2 <= D) ? 1 : 0;
    return (m1 >= D && m1 <= -kTiny && m2 >= D && m2 <= -kTiny) ? 1 : 0;
}

// The overlap is traced by walking the boundary of one polygon while its vertices lie inside the
// other, switching to the other polygon where the edge leaves, until the walk returns to a point it
// has already collected. Both polygons are first brought into the same (clockwise) orientation so
// that the walk continues forward on either.
void Polygon_Intersection(const double xa[], const double ya[], int na, const double xb[],
                          const double yb[], int nb, double x[], double y[], int *n, int max) {
    if (!x || !y || !n) return;
    if (na < 0) na = 0;
    if (nb < 0) nb = 0;
    const int cap = std::max(na + nb, max);
    if (cap < 1) {
        *n = 0;
        return;
    }
    const std::size_t sz = static_cast<std::size_t>(cap);
    double *w[8];
    bool ok = true;
    for (double *&p : w) {
        p = alloc_doubles(sz);
        ok = ok && p;
    }
    if (!ok) {
        for (double *p : w) free_doubles(p);
        return;
    }
    double *ax = w[0], *ay = w[1], *bx = w[2], *by = w[3], *rx = w[4], *ry = w[5];
    double *a_in = w[6], *b_in = w[7];  // 1.0 where the vertex lies in the other polygon

    for (int i = 0; i < max; ++i) x[i] = y[i] = 0.0;
    *n = 0;
    if (max >= 2 && na >= 1 && nb >= 1 && xa && ya && xb && yb) {
        for (int i = 0; i < na; ++i) { ax[i] = xa[i]; ay[i] = ya[i]; }
        for (int i = 0; i < nb; ++i) { bx[i] = xb[i]; by[i] = yb[i]; }
        if (signed_area(na, ax, ay) > kTiny) { std::reverse(ax, ax + na); std::reverse(ay, ay + na); }
        if (signed_area(nb, bx, by) > kTiny) { std::reverse(bx, bx + nb); std::reverse(by, by + nb); }
        int a_count = 0, b_count = 0;
        for (int i = 0; i < na; ++i) a_count += (a_in[i] = Point_In_Polygon(nb, bx, by, ax[i], ay[i])) != 0;
        for (int i = 0; i < nb; ++i) b_count += (b_in[i] = Point_In_Polygon(na, ax, ay, bx[i], by[i])) != 0;

        int count = 0;
        if (b_count == nb || a_count == na) {  // one polygon lies wholly in the other
            const bool b_whole = b_count == nb;
            const double *sx = b_whole ? bx : ax, *sy = b_whole ? by : ay;
            count = std::min(b_whole ? nb : na, max);
            for (int i = 0; i < count; ++i) { x[i] = sx[i]; y[i] = sy[i]; }
            *n = count;
        } else if (a_count > 0 || b_count > 0) {
            struct Poly { const double *x, *y, *in; int n; int last_edge; };
            Poly P[2] = {{ax, ay, a_in, na, -1}, {bx, by, b_in, nb, -1}};
            int cur = a_count > 0 ? 0 : 1;
            int i = 0;
            while (P[cur].in[i] == 0.0) ++i;
            rx[0] = P[cur].x[i];
            ry[0] = P[cur].y[i];
            count = 1;
            double cx = rx[0], cy = ry[0];  // current point of the walk
            int steps = 0;                   // steps on the current polygon since the last switch
            const auto repeats = [&](double px, double py) {
                for (int k = 0; k < count; ++k)
                    if (std::fabs(rx[k] - px) < kPointTol && std::fabs(ry[k] - py) < kPointTol) return true;
                return false;
            };
            while (count < max) {
                const Poly &p = P[cur];
                const int next = (i + 1) % p.n;
                double qx, qy;
                if (p.in[next] != 0.0) {
                    qx = p.x[next];
                    qy = p.y[next];
                    i = next;
                    if (++steps > p.n) break;  // gone round once without a switch
                } else {
                    // The edge leaves the other polygon: find where, searching its edges after
                    // the one last used.
                    Poly &o = P[1 - cur];
                    int hit = -1;
                    for (int k = 1; k <= o.n && hit < 0; ++k) {
                        const int j = (o.last_edge + k + o.n) % o.n;
                        const int j1 = (j + 1) % o.n;
                        if (Segment_Intersection(cx, cy, p.x[next], p.y[next], o.x[j], o.y[j], o.x[j1],
                                                 o.y[j1], &qx, &qy) == 0)
                            hit = j;
                    }
                    if (hit < 0) break;  // the exit passes through a vertex of the other polygon
                    P[cur].last_edge = i;
                    o.last_edge = hit;
                    cur = 1 - cur;
                    i = hit;  // walking on from the intersection point along edge hit
                    steps = 0;
                }
                if (repeats(qx, qy)) break;  // the boundary is closed
                rx[count] = cx = qx;
                ry[count] = cy = qy;
                ++count;
            }
            for (int k = 0; k < count; ++k) { x[k] = rx[k]; y[k] = ry[k]; }
            *n = count;
        }
    }
    for (double *p : w) free_doubles(p);
}
