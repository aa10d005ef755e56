// Circle intersections and lens areas of the plane-geometry toolbox.
#include "printlist/geometry/circles.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "printlist/geometry/intersections.h"
#include "printlist/geometry/managed.h"
#include "printlist/geometry/plane.h"
#include "printlist/geometry/tolerance.h"

using namespace geometry_tol;

int Point_Circle_Relation(double xc, double yc, double r, double x, double y) {
    const double e = std::sqrt((x - xc) * (x - xc) + (y - yc) * (y - yc)) - r;
    if (Rounds_To_Zero(e, 5)) return 2;
    return Rounds_Below_Zero(e, 5) ? 1 : 0;
}

int Intersect_Circle_Line(double xc, double yc, double r, const double lx[2], const double ly[2],
                          double ox[2], double oy[2]) {
    // Everything is turned into the line's own system, where the line runs along local x.
    const double alpha = Line_Angle(lx[0], ly[0], lx[1], ly[1]);
    const double c = std::cos(alpha), s = std::sin(alpha);
    const double Xc = xc * c + yc * s, Yc = yc * c - xc * s;
    const double X0 = lx[0] * c + ly[0] * s, Y0 = ly[0] * c - lx[0] * s;
    const double X1 = lx[1] * c + ly[1] * s, Y1 = ly[1] * c - lx[1] * s;
    const double beta = Line_Angle(X0, Y0, X1, Y1);  // 0 up to rounding
    const double h = std::cos(beta) * (Yc - Y1) + std::sin(beta) * (X1 - Xc);
    if (Rounds_Above_Zero(std::fabs(h) - r, 5)) return 0;
    double Xs[2], count;
    if (Rounds_To_Zero(std::fabs(h) - r, 5)) {
        Xs[0] = Xs[1] = Xc;
        count = 1;
    } else {
        const double w = std::sqrt(std::max(0.0, r * r - h * h));
        Xs[0] = Xc - w;
        Xs[1] = Xc + w;
        count = 2;
    }
    for (int k = 0; k < 2; ++k) {
        ox[k] = Xs[k] * c - Y0 * s;
        oy[k] = Xs[k] * s + Y0 * c;
    }
    return static_cast<int>(count);
}

int Intersect_Circle_Segment(double xc, double yc, double r, const double sx[2],
                             const double sy[2], int with_ends, double ox[2], double oy[2]) {
    ox[0] = ox[1] = oy[0] = oy[1] = 0.0;
    double px[2], py[2];
    if (Intersect_Circle_Line(xc, yc, r, sx, sy, px, py) < 2) return 0;
    int count = 0;
    for (int k = 0; k < 2; ++k) {
        if (!On_Segment_Box(px[k], py[k], sx[0], sy[0], sx[1], sy[1], 5)) continue;
        if (!with_ends) {
            // Only a crossing that is itself an end point of the segment is left out.
            const bool at_start = Rounds_To_Zero(px[k] - sx[0], 5) && Rounds_To_Zero(py[k] - sy[0], 5);
            const bool at_end = Rounds_To_Zero(px[k] - sx[1], 5) && Rounds_To_Zero(py[k] - sy[1], 5);
            if (at_start || at_end) continue;
        }
        ox[count] = px[k];
        oy[count] = py[k];
        ++count;
    }
    return count;
}

int Intersect_Circle_Segment_Ends(double xc, double yc, double r, const double sx[2],
                                  const double sy[2], double ox[2], double oy[2]) {
    return Intersect_Circle_Segment(xc, yc, r, sx, sy, 1, ox, oy);
}

int Intersect_Circle_Ray(double xc, double yc, double r, const double sx[2], const double sy[2],
                         double ox[2], double oy[2]) {
    const double largest = std::max({1000.0, sx[0], sy[0], sx[1], sy[1]});
    double qx, qy;
    Point_Along_Line(sx[0], sy[0], sx[1], sy[1], 1000.0 * largest, 0, &qx, &qy);
    const double ex[2] = {sx[0], qx}, ey[2] = {sy[0], qy};
    return Intersect_Circle_Segment_Ends(xc, yc, r, ex, ey, ox, oy);
}

// The crossings of every edge of the open list, in order; with a limit, *more tells that points
// beyond it were found.
static void circle_polyline_points(int n, const double x[], const double y[], double xc, double yc,
                                   double r, size_t limit, std::vector<double> &xs,
                                   std::vector<double> &ys, bool *more) {
    for (int i = 1; i < n; ++i) {
        const double ex[2] = {x[i - 1], x[i]}, ey[2] = {y[i - 1], y[i]};
        double px[2], py[2];
        const int k = Intersect_Circle_Segment_Ends(xc, yc, r, ex, ey, px, py);
        for (int j = 0; j < k; ++j) {
            if (limit != 0 && xs.size() >= limit) {
                *more = true;
                return;
            }
            xs.push_back(px[j]);
            ys.push_back(py[j]);
        }
    }
}

int Intersect_Circle_Polyline(int n, const double x[], const double y[], int /*closed*/, double xc,
                              double yc, double r, double **ox, double **oy) {
    std::vector<double> xs, ys;
    bool more = false;
    circle_polyline_points(n, x, y, xc, yc, r, 0, xs, ys, &more);
    return geometry_mem::Hand_Over(xs, ys, ox, oy);
}

int Intersect_Circle_Polyline_Max(int n, const double x[], const double y[], int /*closed*/,
                                  double xc, double yc, double r, double ox[], double oy[]) {
    std::vector<double> xs, ys;
    bool more = false;
    circle_polyline_points(n, x, y, xc, yc, r, INTERSECT_MAX_POINTS, xs, ys, &more);
    std::copy(xs.begin(), xs.end(), ox);
    std::copy(ys.begin(), ys.end(), oy);
    return more ? -1 : static_cast<int>(xs.size());
}

int Circle_Lens(double r1, double r2, double d, double *area, double *width, double *chord) {
    *area = *width = *chord = 0.0;
    if (!(r1 > 0) || !(r2 > 0)) return 0;  // a point has no area: no lens
    d = std::fabs(d);
    if (r1 + r2 - d < 0) return 0;
    *width = r1 + r2 - d;
    if (r1 > d && r2 >= r1 + d) {  // circle 1 lies in circle 2
        *area = PI * r1 * r1;
        *width = *chord = 2 * r1;
        return 1;
    }
    if (r2 > d && r1 >= r2 + d) {  // circle 2 lies in circle 1
        *area = PI * r2 * r2;
        *width = *chord = 2 * r2;
        return 1;
    }
    // The chord is twice the height over d of Heron's triangle of r1, r2 and d. Circles that just
    // touch make the product 0, and rounding may carry it (and the sine below) past its range.
    const double s = (r1 + r2 + d) / 2;
    const double heron = std::max(0.0, s * (s - r2) * (s - r1) * (s - d));
    const double c = (4 / d) * std::sqrt(heron);
    *chord = c;
    const double t1 = 2 * std::asin(std::min(1.0, c / 2 / r1));
    const double t2 = 2 * std::asin(std::min(1.0, c / 2 / r2));
    double A1 = r1 * r1 / 2 * (t1 - std::sin(t1));
    double A2 = r2 * r2 / 2 * (t2 - std::sin(t2));
    const double reach = std::sqrt(d * d + c * c / 4);
    if (r2 < r1 && reach < r1) {  // the chord lies beyond the centre of the smaller circle
        A2 = PI * r2 * r2 - A2;
        const double q = std::sin(t1 / 4);
        *width = 2 * r1 * q * q + r2;
    } else if (r1 < r2 && reach < r2) {
        A1 = PI * r1 * r1 - A1;
        const double q = std::sin(t2 / 4);
        *width = 2 * r2 * q * q + r1;
    }
    *area = A1 + A2;
    return 1;
}

double Circle_Lens_Area(double r1, double r2, double d) {
    double area, width, chord;
    Circle_Lens(r1, r2, d, &area, &width, &chord);
    return area;
}
