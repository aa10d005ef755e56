// Brent root finder and minimum search: tolerances and status codes over a table of functions,
// including a root at an end point, no sign change, a jump, and the iteration limits.
#include <gtest/gtest.h>

#include <cmath>

#include "mechanics/root_finder.h"

namespace {

// A function of the table with an evaluation counter in its user record.
struct Fn {
    double (*g)(double);
    int calls = 0;
};

double eval(double x, void *user) {
    Fn *fn = static_cast<Fn *>(user);
    ++fn->calls;
    return fn->g(x);
}

double sqrt2(double x) { return x * x - 2.0; }
double wallis(double x) { return x * x * x - 2.0 * x - 5.0; }
double line_at_one(double x) { return x - 1.0; }
double no_root(double x) { return x * x + 1.0; }
double jump(double x) { return x < 0.7 ? -1.0 : 1.0; }
double flat_then_steep(double x) { return std::pow(x - 0.3, 9); }

TEST(FindRootBrent, TableOfFunctions) {
    struct Case {
        const char *what;
        double (*g)(double);
        double a, b;
        int maxit;
        double xtol, ftol;
        double root, root_tol;
        int status_min, status_max;  // accepted status range
    } cases[] = {
        {"sqrt 2", sqrt2, 0, 2, 100, 1e-15, 1e-12, std::sqrt(2.0), 1e-12, 1, 100},
        {"cubic", wallis, 2, 3, 100, 1e-15, 1e-12, 2.0945514815423265, 1e-12, 1, 100},
        {"reversed bracket", sqrt2, 2, 0, 100, 1e-15, 1e-12, std::sqrt(2.0), 1e-12, 1, 100},
        {"root at end a", line_at_one, 1, 3, 100, 1e-15, 0, 1.0, 0, 1, 1},
        {"root at end b", line_at_one, -2, 1, 100, 1e-15, 0, 1.0, 0, 1, 1},
        // ftol 0 on a smooth function with an irrational root: ends on the bracket tolerance.
        {"bracket tolerance", sqrt2, 0, 2, 100, 1e-10, 0, std::sqrt(2.0), 1e-10, -1, -1},
        // A jump never meets the force tolerance: the bracket closes around it.
        {"jump", jump, 0, 1, 200, 1e-9, 0.5, 0.7, 1e-9, -1, -1},
        // Very flat near its root: |f| ≤ 1e-4 is met long before the bracket is narrow.
        {"flat ninth power", flat_then_steep, 0, 1, 1000, 1e-15, 1e-4, 0.3, 0.36, 1, 1000},
        {"iteration limit", wallis, 2, 3, 3, 1e-15, 0, 0.0, 0, -2, -2},
    };
    for (const Case &c : cases) {
        Fn fn{c.g};
        int status = 99;
        const double x = Find_Root_Brent(c.a, c.b, eval, c.maxit, c.xtol, c.ftol, &fn, &status);
        EXPECT_GE(status, c.status_min) << c.what;
        EXPECT_LE(status, c.status_max) << c.what;
        EXPECT_NEAR(x, c.root, c.root_tol) << c.what;
        if (status >= 1) {
            EXPECT_LE(std::fabs(c.g(x)), c.ftol) << c.what;
        }
        EXPECT_LE(fn.calls, 2 + c.maxit) << c.what;
    }
}

TEST(FindRootBrent, NoBracketAndZeroPassesCallNothingMore) {
    Fn fn{no_root};
    int status = 0;
    EXPECT_EQ(Find_Root_Brent(-1, 1, eval, 100, 1e-15, 1e-4, &fn, &status), 0.0);
    EXPECT_EQ(status, -3);
    EXPECT_EQ(fn.calls, 2);

    Fn fn2{sqrt2};
    EXPECT_EQ(Find_Root_Brent(0, 2, eval, 0, 1e-15, 1e-4, &fn2, &status), 0.0);
    EXPECT_EQ(status, -2);
    EXPECT_EQ(fn2.calls, 2);

    // The bracketed entry with given end values evaluates only inside the loop.
    Fn fn3{line_at_one};
    EXPECT_EQ(Find_Root_Brent_Bracketed(1, 0.0, 3, 2.0, eval, 10, 1e-15, 0, &fn3, &status), 1.0);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(fn3.calls, 0);
}

TEST(MinimizeBrent, TableOfFunctions) {
    struct Case {
        const char *what;
        double (*g)(double);
        double a, b, tol, xmin, xtol;
    } cases[] = {
        {"parabola", [](double x) { return (x - 1.0) * (x - 1.0) + 2.0; }, 0, 3, 1e-8, 1.0, 1e-6},
        {"cosine", [](double x) { return std::cos(x); }, 2, 5, 1e-9, M_PI, 1e-6},
        {"kink", [](double x) { return std::fabs(x - 0.25); }, 0, 1, 1e-9, 0.25, 1e-8},
        {"reversed bracket", [](double x) { return (x + 2.0) * (x + 2.0); }, 1, -5, 1e-9, -2.0, 1e-6},
        {"minimum at the low end", [](double x) { return x; }, 0, 1, 1e-8, 0.0, 1e-7},
        {"minimum at the high end", [](double x) { return -x; }, 0, 1, 1e-8, 1.0, 1e-7},
    };
    for (const Case &c : cases) {
        Fn fn{c.g};
        double x = -99, fx = -99, width = -1;
        int iters = -1, status = -1;
        EXPECT_EQ(Minimize_Brent(eval, &fn, c.a, c.b, c.tol, 500, &x, &fx, &width, &iters, &status), 1) << c.what;
        EXPECT_EQ(status, 0) << c.what;
        EXPECT_NEAR(x, c.xmin, c.xtol) << c.what;
        EXPECT_DOUBLE_EQ(fx, c.g(x)) << c.what;
        EXPECT_LE(width, 4.0 * (c.tol / 3.0 + 1.5e-8 * std::fabs(x))) << c.what;  // the convergence test
        EXPECT_GT(iters, 0) << c.what;
        EXPECT_LT(iters, 500) << c.what;
    }
}

TEST(MinimizeBrent, DefaultToleranceLimitsAndMissingFunction) {
    const auto g = [](double x) { return (x - 0.1) * (x - 0.1) + 0.01; };
    Fn a{g}, b{g};
    double xa, xb;
    int ia, ib;
    ASSERT_EQ(Minimize_Brent(eval, &a, 0, 1, 0.0, 500, &xa, nullptr, nullptr, &ia, nullptr), 1);
    ASSERT_EQ(Minimize_Brent(eval, &b, 0, 1, 1e-6, 500, &xb, nullptr, nullptr, &ib, nullptr), 1);
    EXPECT_EQ(xa, xb);  // tol 0 means 1e-6
    EXPECT_EQ(ia, ib);
    EXPECT_EQ(a.calls, b.calls);

    // No passes: the best start point (of the midpoint 0.5, the low end 0 and the golden point
    // 0.309) with status 2.
    Fn c{g};
    double x, fx, width;
    int iters, status;
    EXPECT_EQ(Minimize_Brent(eval, &c, 0, 1, 1e-8, 0, &x, &fx, &width, &iters, &status), 0);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(iters, 0);
    EXPECT_EQ(x, 0.0);
    EXPECT_DOUBLE_EQ(fx, 0.02);
    EXPECT_EQ(width, 1.0);
    EXPECT_EQ(c.calls, 3);

    EXPECT_EQ(Minimize_Brent(nullptr, nullptr, 3, 1, 1e-8, 100, &x, &fx, &width, &iters, &status), 0);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(x, 2.0);
    EXPECT_EQ(fx, 0.0);
    EXPECT_EQ(width, 2.0);
    EXPECT_EQ(iters, 0);
    // Every output may be null.
    EXPECT_EQ(Minimize_Brent(nullptr, nullptr, 3, 1, 1e-8, 100, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
}

}  // namespace
