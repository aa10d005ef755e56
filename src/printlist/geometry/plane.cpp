// Plane transforms, angles and measures: the base of the drawing geometry.
#include "printlist/geometry/plane.h"

#include <climits>
#include <cmath>

#include "printlist/geometry/tolerance.h"

using namespace geometry_tol;

void Points_to_Local_System(double x[], double y[], int n, double x0, double y0, double angle,
                            double scale) {
    if (n < 1) return;
    const double c = std::cos(angle), s = std::sin(angle);  // once per call: every turned point
    for (int i = 0; i < n; ++i) {
        const double dx = x[i] - x0, dy = y[i] - y0;
        x[i] = (dx * c + dy * s) * scale;
        y[i] = (dy * c - dx * s) * scale;
    }
}

void Points_to_Global_System(double x[], double y[], int n, double x0, double y0, double angle,
                             double scale) {
    if (n < 1) return;
    const double c = std::cos(angle), s = std::sin(angle);
    const double inverse = 1.0 / scale;
    for (int i = 0; i < n; ++i) {
        const double X = x[i] * inverse, Y = y[i] * inverse;
        x[i] = X * c - Y * s + x0;
        y[i] = X * s + Y * c + y0;
    }
}

// Half away from zero, then toward zero to an int; the int range holds what does not fit.
static int pixel(double v) {
    if (std::isnan(v)) return 0;
    const double r = std::trunc(v >= 0 ? v + 0.5 : v - 0.5);
    if (r >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (r <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(r);
}

void Points_to_Local_Pixels(double x[], double y[], int n, double x0, double y0, double angle,
                            double scale, int ix[], int iy[]) {
    Points_to_Local_System(x, y, n, x0, y0, angle, scale);
    for (int i = 0; i < n; ++i) {
        ix[i] = pixel(x[i]);
        iy[i] = pixel(y[i]);
    }
}

double Line_Angle(double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1;
    if (dx >= AXIS || dx <= -AXIS) return std::atan((y2 - y1) / dx) + (x2 < x1 ? PI : 0.0);
    return y1 < y2 ? HALF_PI : THREE_HALF_PI;  // vertical; two equal points count as downwards
}

double Direction_Angle(double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1, dy = y2 - y1;
    if (!Within_Axis(dx)) {
        if (!Within_Axis(dy)) {
            const double a = std::atan2(dy, dx);
            return a < 0 ? a + TWO_PI : a;
        }
        return dx > 0 ? 0.0 : PI;
    }
    return dy > 0 ? HALF_PI : THREE_HALF_PI;
}

double Angle_Between_Lines(double x1, double y1, double x2, double y2, double x3, double y3,
                           double x4, double y4) {
    const double ax = x2 - x1, ay = y2 - y1, bx = x4 - x3, by = y4 - y3;
    const double norms = (ax * ax + ay * ay) * (bx * bx + by * by);
    if (!(norms > 0)) return 0.0;  // a direction without length has no angle: say 0, never NaN
    double c = (ax * bx + ay * by) / std::sqrt(norms);
    // Rounding can carry the cosine of (anti)parallel directions just past 1; the root of
    // 1 - c*c must never see a negative value.
    if (c > 1.0) c = 1.0;
    if (c < -1.0) c = -1.0;
    return std::atan2(std::sqrt(1.0 - c * c), c);
}

// Brings a direction in degrees to 0 or above by whole turns (values of 360 and more stay).
// Far negative values are first reduced by fmod, which is exact, so the loop stays short.
static double raise_to_positive_deg(double a) {
    if (a < -3600.0) a = std::fmod(a, 360.0);
    while (Rounds_Below_Zero(a, 3)) a += 360.0;
    return a;
}

double Bisector_Angle_Deg(double a, double b) {
    if (!std::isfinite(a) || !std::isfinite(b)) return 0.0;
    a = raise_to_positive_deg(a);
    b = raise_to_positive_deg(b);
    if (b > a) {
        const double t = a;
        a = b;
        b = t;
    }
    double m = b - (b - a) * 0.5;
    if (Rounds_Above_Zero((a - b) - 180.0, 3)) {  // more than half a turn apart: the other side
        m -= 180.0;
        m = raise_to_positive_deg(m);
    }
    return m;
}

// Radians in, radians out: the directions are turned into degrees for the bisector rule and the
// result back into radians, so negative angles and angles more than half a turn apart get the
// same treatment as in degrees.
double Bisector_Angle_Conv(double a, double b) {
    return Bisector_Angle_Deg(a * RAD_TO_DEG, b * RAD_TO_DEG) * DEG_TO_RAD;
}

double Normalize_Angle_Rad(double a) {
    if (!std::isfinite(a)) return a;
    if (a < -100.0 * TWO_PI) a = std::fmod(a, TWO_PI);
    while (Rounds_Below_Zero(a, 4)) a += TWO_PI;
    return a;
}

// Moves the base point by d along the direction alpha in the line's own system.
static void move_along(double bx, double by, double alpha, double d, double *ox, double *oy) {
    const double c = std::cos(alpha), s = std::sin(alpha);
    const double X = bx * c + by * s + d;
    const double Y = by * c - bx * s;
    *ox = X * c - Y * s;
    *oy = X * s + Y * c;
}

void Point_Along_Line(double x1, double y1, double x2, double y2, double d, int from_end,
                      double *ox, double *oy) {
    const double alpha = Line_Angle(x1, y1, x2, y2);
    if (from_end == 0)
        move_along(x1, y1, alpha, d, ox, oy);
    else
        move_along(x2, y2, alpha, d, ox, oy);
}

int Point_Along_Segment(double x1, double y1, double x2, double y2, double d, double *ox,
                        double *oy) {
    const double alpha = Line_Angle(x1, y1, x2, y2);
    if (d > 0)
        move_along(x1, y1, alpha, d, ox, oy);
    else
        move_along(x2, y2, alpha, d, ox, oy);
    return std::sqrt((y1 - y2) * (y1 - y2) + (x1 - x2) * (x1 - x2)) < std::fabs(d) ? 1 : 0;
}

int Is_Point_On_Line(double x1, double y1, double x2, double y2, double x, double y, int k) {
    if (x2 != x1) {
        const double Y = y1 + (y2 - y1) / (x2 - x1) * (x - x1);
        return Rounds_To_Zero(Y - y, k) ? 1 : 0;
    }
    // A vertical line holds the points of its abscissa; a line of two equal points holds only
    // that point.
    if (y1 == y2) return Rounds_To_Zero(x - x1, k) && Rounds_To_Zero(y - y1, k) ? 1 : 0;
    return Rounds_To_Zero(x - x1, k) ? 1 : 0;
}

void Offset_Segment(double *x1, double *y1, double *x2, double *y2, double d) {
    const double alpha = Line_Angle(*x1, *y1, *x2, *y2);
    const double c = std::cos(alpha), s = std::sin(alpha);
    double *xs[2] = {x1, x2}, *ys[2] = {y1, y2};
    for (int i = 0; i < 2; ++i) {
        const double X = *xs[i] * c + *ys[i] * s;
        const double Y = *ys[i] * c - *xs[i] * s + d;
        *xs[i] = X * c - Y * s;
        *ys[i] = X * s + Y * c;
    }
}

double Projected_Width(int n, const double x[], const double y[], double angle) {
    if (n < 1) return EMPTY_EXTENT;
    const double c = std::cos(angle), s = std::sin(angle);
    double lo = BOX_SENTINEL, hi = -BOX_SENTINEL;
    for (int i = 0; i < n; ++i) {
        const double v = y[i] * s + x[i] * c;
        if (v < lo) lo = v;
        if (v > hi) hi = v;
    }
    return std::fabs(hi - lo);
}

void Project_Points_to_Line(int n, double x[], double y[], double x1, double y1, double x2,
                            double y2) {
    const double alpha = Line_Angle(x1, y1, x2, y2);
    const double c = std::cos(alpha), s = std::sin(alpha);
    const double Y0 = y1 * c - x1 * s;  // the line's local ordinate
    for (int i = 0; i < n; ++i) {
        const double X = x[i] * c + y[i] * s;
        x[i] = X * c - Y0 * s;
        y[i] = X * s + Y0 * c;
    }
}

double Point_Line_Distance(double x0, double y0, double x1, double y1, double x2, double y2) {
    const double alpha = Line_Angle(x1, y1, x2, y2);
    return std::fabs(std::sin(alpha) * (x2 - x0) + std::cos(alpha) * (y0 - y2));
}

double Mirror_Value(double a, double b) { return 2.0 * b - a; }

int Circle_Equal_Area_Polygon(double r, double xc, double yc, int n, double x[], double y[]) {
    // Fewer than three corners enclose nothing: sin(2pi/n) is 0 up to rounding there, and the
    // circumradius would be infinite or not a number.
    if (n < 3) return -1;
    const double theta = TWO_PI / n;
    const double R = r * std::sqrt(theta / std::sin(theta));  // n/2 R^2 sin(theta) = pi r^2
    x[0] = xc + R;
    y[0] = yc;
    for (int i = 1; i < n; ++i) {
        x[i] = xc + R * std::cos(i * theta);
        y[i] = yc + R * std::sin(i * theta);
    }
    return 0;
}

void Rectangle_Corners(double w, double h, double xc, double yc, double x[4], double y[4]) {
    x[0] = xc - w / 2; y[0] = yc - h / 2;
    x[1] = xc + w / 2; y[1] = yc - h / 2;
    x[2] = xc + w / 2; y[2] = yc + h / 2;
    x[3] = xc - w / 2; y[3] = yc + h / 2;
}

int Bounding_Box(int n, const double x[], const double y[], double *xmin, double *ymin,
                 double *xmax, double *ymax) {
    *xmin = *ymin = BOX_SENTINEL;
    *xmax = *ymax = -BOX_SENTINEL;
    for (int i = 0; i < n; ++i) {
        if (x[i] < *xmin) *xmin = x[i];
        if (y[i] < *ymin) *ymin = y[i];
        if (x[i] > *xmax) *xmax = x[i];
        if (y[i] > *ymax) *ymax = y[i];
    }
    return 0;
}
