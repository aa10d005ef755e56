// Section values of a plane polygon by shoelace sums over its edges.
#include "printlist/geometry/section_values.h"

#include <cmath>

// The stored factors of the closed-form edge sums.
static constexpr double SIXTH = 0.16666666666666666;
static constexpr double TWELFTH = 0.08333333333333333;
static constexpr double TWENTYFOURTH = 0.041666666666666664;

// Sums f(i, j, c_ij) over the edges i -> j, c_ij = x_i y_j - y_i x_j the edge term.
template <class F>
static double edge_sum(int n, const double x[], const double y[], F f) {
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        const int j = i + 1 < n ? i + 1 : 0;
        sum += f(i, j, x[i] * y[j] - y[i] * x[j]);
    }
    return sum;
}

int Polygon_Centroid(int n, const double x[], const double y[], double *xs, double *ys) {
    *xs = *ys = 0.0;
    if (n < 1) return 1;
    double A2 = 0.0, Mx = 0.0, My = 0.0;
    for (int i = 0; i < n; ++i) {
        const int j = i + 1 < n ? i + 1 : 0;
        const double c = x[i] * y[j] - y[i] * x[j];
        A2 += c;
        Mx += (x[i] + x[j]) * c;
        My += (y[i] + y[j]) * c;
    }
    if (A2 == 0.0) {
        // No area to weigh with: the quotient would be 0/0. The mean of the points keeps a
        // degenerate outline where it lies, so that scaling or growing it stays finite.
        for (int i = 0; i < n; ++i) {
            *xs += x[i];
            *ys += y[i];
        }
        *xs /= n;
        *ys /= n;
        return 1;
    }
    *xs = (Mx * SIXTH) / (A2 * 0.5);
    *ys = (My * SIXTH) / (A2 * 0.5);
    return 0;
}

PlanePoint Polygon_Centroid_Point(int n, const double x[], const double y[]) {
    PlanePoint p;
    Polygon_Centroid(n, x, y, &p.x, &p.y);
    return p;
}

double Polygon_Area(int n, const double x[], const double y[]) {
    if (n < 1) return 0.0;
    return std::fabs(0.5 * edge_sum(n, x, y, [](int, int, double c) { return c; }));
}

double Polygon_Perimeter(int n, const double x[], const double y[]) {
    if (n < 1) return 0.0;
    return edge_sum(n, x, y, [&](int i, int j, double) {
        return std::sqrt((x[i] - x[j]) * (x[i] - x[j]) + (y[i] - y[j]) * (y[i] - y[j]));
    });
}

double Polygon_Moment_Sx(int n, const double x[], const double y[]) {
    if (n < 1) return 0.0;
    return SIXTH * edge_sum(n, x, y, [&](int i, int j, double c) { return (y[i] + y[j]) * c; });
}

double Polygon_Moment_Sy(int n, const double x[], const double y[]) {
    if (n < 1) return 0.0;
    return SIXTH * edge_sum(n, x, y, [&](int i, int j, double c) { return (x[i] + x[j]) * c; });
}

static double second_moment(int n, const double v[], const double x[], const double y[]) {
    return TWELFTH * edge_sum(n, x, y, [&](int i, int j, double c) {
               return (v[i] * v[i] + v[i] * v[j] + v[j] * v[j]) * c;
           });
}

double Polygon_Moment_Ix(int n, const double x[], const double y[]) {
    return n < 1 ? 0.0 : second_moment(n, y, x, y);
}

double Polygon_Moment_Iy(int n, const double x[], const double y[]) {
    return n < 1 ? 0.0 : second_moment(n, x, x, y);
}

double Polygon_Moment_Ixy(int n, const double x[], const double y[]) {
    if (n < 1) return 0.0;
    return TWENTYFOURTH * edge_sum(n, x, y, [&](int i, int j, double c) {
               return c * (x[i] * y[j] + 2 * x[i] * y[i] + 2 * x[j] * y[j] + x[j] * y[i]);
           });
}

int Polygon_Equivalent_Rectangle(int n, double x[], double y[], double *a, double *b,
                                 double *angle) {
    *a = *b = *angle = 0.0;
    if (n < 1) return 1;
    double cx, cy;
    Polygon_Centroid(n, x, y, &cx, &cy);
    for (int i = 0; i < n; ++i) {  // the caller's points stay centroid-relative
        x[i] -= cx;
        y[i] -= cy;
    }
    const double A = Polygon_Area(n, x, y);
    const double Ix = Polygon_Moment_Ix(n, x, y);
    const double Iy = Polygon_Moment_Iy(n, x, y);
    const double Ixy = Polygon_Moment_Ixy(n, x, y);
    // Equal second moments without product moment (a square, a regular polygon) leave every axis
    // principal: take the x axis instead of 0/0.
    const double theta = (Ix - Iy == 0.0 && Ixy == 0.0) ? 0.0 : 0.5 * std::atan(2 * Ixy / (Ix - Iy));
    const double c = std::cos(2 * theta), s = std::sin(2 * theta);
    const double I1 = 0.5 * ((Ix + Iy) + c * (Ix - Iy)) + s * Ixy;
    const double I2 = 0.5 * ((Ix + Iy) - c * (Ix - Iy)) - s * Ixy;
    const double ratio = I1 / I2;  // the orientation's sign cancels here
    if (!(A > 0) || !(ratio > 0) || !std::isfinite(ratio)) return 1;  // no area, no rectangle
    *angle = theta;
    *b = std::sqrt(A * std::sqrt(ratio));
    *a = A / *b;
    return 0;
}
