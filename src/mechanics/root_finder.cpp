// Root finder and minimum search: Brent–Dekker for a zero of a bracketed function and Brent's
// golden-section search with parabolic interpolation for a minimum, with the start, tolerances,
// iteration limits and status codes the section solver relies on.
#include "mechanics/root_finder.h"

#include <algorithm>
#include <cmath>

namespace {

// Relative part of the root finder's bracket tolerance: a few ulps of the abscissa, so that a bracket
// around a large strain parameter can still close.
constexpr double kRootRelTol = 2e-12;

// Golden-section ratio (3 - √5)/2 of Brent's minimum search.
constexpr double kGolden = 0.3819660112501051;

// √(machine epsilon) = 2^-26: the relative resolution of a minimum, below which the function values
// of neighbouring abscissae differ only by rounding.
constexpr double kSqrtEps = 1.4901161193847656e-8;

// Tolerance used by the minimum search when the caller gives none.
constexpr double kDefaultMinTol = 1e-6;

bool same_strict_sign(double u, double v) { return (u > 0.0 && v > 0.0) || (u < 0.0 && v < 0.0); }

double with_sign(double magnitude, double s) { return s >= 0.0 ? std::fabs(magnitude) : -std::fabs(magnitude); }

}  // namespace

double Find_Root_Brent(double a, double b, Brent_Function f, int maxit, double xtol, double ftol,
                       void *user, int *status) {
    const double fa = f(a, user);
    const double fb = f(b, user);
    return Find_Root_Brent_Bracketed(a, fa, b, fb, f, maxit, xtol, ftol, user, status);
}

// Invariants at the top of each pass (after the re-labelling): f(b) and f(c) have opposite signs
// (or one is zero), |f(b)| ≤ |f(c)|, and a is the previous b. e is the step before last, d the last.
double Find_Root_Brent_Bracketed(double a, double fa, double b, double fb, Brent_Function f,
                                 int maxit, double xtol, double ftol, void *user, int *status) {
    int dummy;
    int &st = status ? *status : dummy;
    if (same_strict_sign(fa, fb)) {
        st = -3;
        return 0.0;
    }
    double c = b, fc = fb, d = b - a, e = d;
    for (int i = 1;; ++i) {
        if (i > maxit) {
            st = -2;
            return 0.0;
        }
        if (same_strict_sign(fb, fc)) {  // the zero lies between a and b: a becomes the counter-point
            c = a;
            fc = fa;
            d = e = b - a;
        }
        if (std::fabs(fc) < std::fabs(fb)) {  // b is always the best point
            a = b; b = c; c = a;
            fa = fb; fb = fc; fc = fa;
        }
        if (std::fabs(fb) <= ftol) {
            st = i;
            return b;
        }
        const double tol1 = kRootRelTol * std::fabs(b) + 0.5 * xtol;
        const double xm = 0.5 * (c - b);
        if (std::fabs(xm) <= tol1) {
            st = -1;
            return b;
        }
        if (std::fabs(e) >= tol1 && std::fabs(fa) > std::fabs(fb)) {
            double p, q;
            const double s = fb / fa;
            if (a == c) {  // two points: secant step
                p = 2.0 * xm * s;
                q = 1.0 - s;
            } else {       // three points: inverse quadratic interpolation
                const double qa = fa / fc, r = fb / fc;
                p = s * (2.0 * xm * qa * (qa - r) - (b - a) * (r - 1.0));
                q = (qa - 1.0) * (r - 1.0) * (s - 1.0);
            }
            if (p > 0.0) q = -q;
            p = std::fabs(p);
            const double min1 = 3.0 * xm * q - std::fabs(tol1 * q);
            const double min2 = std::fabs(e * q);
            if (2.0 * p < std::min(min1, min2)) {  // interpolation accepted
                e = d;
                d = p / q;
            } else {                                // too slow or outside: bisection
                d = xm;
                e = d;
            }
        } else {
            d = xm;
            e = d;
        }
        a = b;
        fa = fb;
        b += std::fabs(d) > tol1 ? d : with_sign(tol1, xm);
        fb = f(b, user);
    }
}

int Minimize_Brent(Brent_Function f, void *user, double a, double b, double tol, int maxit,
                   double *x_min, double *f_min, double *width, int *iterations, int *status) {
    if (tol <= 0.0) tol = kDefaultMinTol;
    double lo = std::min(a, b), hi = std::max(a, b);
    const double mid = 0.5 * (lo + hi);
    const auto report = [&](double x, double fx, int passes, int st) {
        if (x_min) *x_min = x;
        if (f_min) *f_min = fx;
        if (width) *width = hi - lo;
        if (iterations) *iterations = passes;
        if (status) *status = st;
    };
    if (!f) {
        report(mid, 0.0, 0, 1);
        return 0;
    }

    // Start points: the midpoint and the low end, then either a golden point towards the low end,
    // or the high end and, when the midpoint lies above it, a golden point towards the high end.
    struct Pt { double x, fx; };
    Pt pts[4];
    int np = 0;
    pts[np++] = {mid, f(mid, user)};
    pts[np++] = {lo, f(lo, user)};
    if (pts[0].fx > pts[1].fx) {
        const double g = mid + kGolden * (lo - mid);
        pts[np++] = {g, f(g, user)};
    } else {
        pts[np++] = {hi, f(hi, user)};
        if (pts[0].fx > pts[2].fx) {
            const double g = mid + kGolden * (hi - mid);
            pts[np++] = {g, f(g, user)};
        }
    }
    // x the best start point, w the second and v the third best (stable: the earlier point wins ties).
    std::stable_sort(pts, pts + np, [](const Pt &p, const Pt &q) { return p.fx < q.fx; });
    double x = pts[0].x, fx = pts[0].fx;
    double w = pts[1].x, fw = pts[1].fx;
    double v = np > 2 ? pts[2].x : w, fv = np > 2 ? pts[2].fx : fw;

    double d = 0.0, e = 0.0;
    int pass = 0;
    while (pass < maxit) {
        ++pass;
        const double xm = 0.5 * (lo + hi);
        const double tol1 = tol / 3.0 + kSqrtEps * std::fabs(x);
        const double tol2 = 2.0 * tol1;
        if ((hi - lo) + 2.0 * std::fabs(x - xm) <= 4.0 * tol1) {
            report(x, fx, pass, 0);
            return 1;
        }
        bool golden = true;
        if (std::fabs(e) > tol1) {  // try a parabola through x, w, v
            double r = (x - w) * (fx - fv);
            double q = (x - v) * (fx - fw);
            double p = (x - v) * q - (x - w) * r;
            q = 2.0 * (q - r);
            if (q > 0.0) p = -p;
            q = std::fabs(q);
            const double etemp = e;
            if (!(std::fabs(p) >= std::fabs(0.5 * q * etemp) || p <= q * (lo - x) || p >= q * (hi - x))) {
                e = d;
                d = p / q;
                const double u = x + d;
                if (u - lo < tol2 || hi - u < tol2) d = with_sign(tol1, xm - x);
                golden = false;
            }
        }
        if (golden) {
            e = x >= xm ? lo - x : hi - x;
            d = kGolden * e;
        }
        const double u = std::fabs(d) >= tol1 ? x + d : x + with_sign(tol1, d);
        const double fu = f(u, user);
        if (fu <= fx) {
            if (u >= x) lo = x; else hi = x;
            v = w; fv = fw;
            w = x; fw = fx;
            x = u; fx = fu;
        } else {
            if (u < x) lo = u; else hi = u;
            if (fu <= fw || w == x) {
                v = w; fv = fw;
                w = u; fw = fu;
            } else if (fu <= fv || v == x || v == w) {
                v = u; fv = fu;
            }
        }
    }
    report(x, fx, pass, 2);
    return 0;
}
