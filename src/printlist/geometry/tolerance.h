// Tolerances shared by the plane-geometry toolbox (private to src/printlist/geometry).
// Many tests of the toolbox round a difference to k decimals and compare the result with 0; with
// round-half-up that is the same as comparing the difference with half a unit of the k-th decimal,
// so these predicates compare directly and cost no rounding in the inner loops.
#pragma once

#include <cmath>

namespace geometry_tol {

// A coordinate or slope difference d counts as zero when -1e-5 < d < 1e-5 (strict both sides);
// such a line is vertical, two such slopes are parallel.
constexpr double AXIS = 1e-5;
// Slope given to a vertical line by the slope-form routines.
constexpr double SLOPE_SENTINEL = 1e100;
// Start values of every extent search, and the width of an empty point set.
constexpr double BOX_SENTINEL = 1e100;
constexpr double EMPTY_EXTENT = 2e100;

constexpr double PI = 3.141592653589793;
constexpr double HALF_PI = 1.5707963267948966;
constexpr double THREE_HALF_PI = 4.71238898038469;
constexpr double TWO_PI = 6.283185307179586;
constexpr double DEG_TO_RAD = 0.017453292519943295;
constexpr double RAD_TO_DEG = 57.29577951308232;

inline bool Within_Axis(double d) { return d > -AXIS && d < AXIS; }

// Half a unit of the k-th decimal, for k = 0..13.
inline double Half_Unit(int k) {
    static const double table[] = {0.5,   0.05,  5e-3,  5e-4,  5e-5,  5e-6,  5e-7,
                                   5e-8,  5e-9,  5e-10, 5e-11, 5e-12, 5e-13, 5e-14};
    return table[k < 0 ? 0 : (k > 13 ? 13 : k)];
}
// v rounded to k decimals is 0 or below.
inline bool Rounds_To_Zero_Or_Below(double v, int k) { return v < Half_Unit(k); }
// v rounded to k decimals is below 0.
inline bool Rounds_Below_Zero(double v, int k) { return v < -Half_Unit(k); }
// v rounded to k decimals is above 0.
inline bool Rounds_Above_Zero(double v, int k) { return v >= Half_Unit(k); }
// |v| rounded to k decimals is 0.
inline bool Rounds_To_Zero(double v, int k) { return std::fabs(v) < Half_Unit(k); }

// Range test at k decimals: X lies in the range of a and b (either order), admitting up to half
// a unit of the k-th decimal outside.
inline bool In_Range(double X, double a, double b, int k) {
    return (Rounds_To_Zero_Or_Below(a - X, k) && Rounds_To_Zero_Or_Below(X - b, k)) ||
           (Rounds_To_Zero_Or_Below(b - X, k) && Rounds_To_Zero_Or_Below(X - a, k));
}
// The point lies on the segment (xa, ya)-(xb, yb) by the range test of both axes.
inline bool On_Segment_Box(double X, double Y, double xa, double ya, double xb, double yb, int k) {
    return In_Range(X, xa, xb, k) && In_Range(Y, ya, yb, k);
}

// Slope-form meeting point of the line through A1, A2 with the line through B1, B2: the rule of
// every intersection routine of the toolbox. Returns 0 and the point when the lines meet, 1 when
// they are parallel (both vertical, or slopes within the axis tolerance).
inline int Slope_Form_Meet(double xa1, double ya1, double xa2, double ya2, double xb1, double yb1,
                           double xb2, double yb2, double *X, double *Y) {
    const bool a_vertical = Within_Axis(xa1 - xa2);
    const bool b_vertical = Within_Axis(xb1 - xb2);
    if (a_vertical && b_vertical) return 1;
    if (a_vertical) {
        const double mb = (yb2 - yb1) / (xb2 - xb1);
        const double bb = yb1 - xb1 * mb;
        if (Within_Axis(SLOPE_SENTINEL - mb)) return 1;
        *X = xa1;
        *Y = mb * xa1 + bb;
        return 0;
    }
    const double ma = (ya2 - ya1) / (xa2 - xa1);
    const double ba = ya1 - xa1 * ma;
    if (b_vertical) {
        if (Within_Axis(SLOPE_SENTINEL - ma)) return 1;
        *X = xb1;
        *Y = ma * xb1 + ba;
        return 0;
    }
    const double mb = (yb2 - yb1) / (xb2 - xb1);
    const double bb = yb1 - xb1 * mb;
    if (Within_Axis(ma - mb)) return 1;
    *X = ((xa1 * ma - ya1) + bb) / (ma - mb);
    *Y = ma * *X + ba;
    return 0;
}

}  // namespace geometry_tol
