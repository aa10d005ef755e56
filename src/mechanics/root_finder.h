// Root finder and minimum search: Brent's methods for a zero and for a minimum of a function of one
// variable, the one-dimensional searches under the strain planes of the section solver.
//
// Both are stateless; the searched function receives the caller's opaque pointer on every call.
#pragma once

using Brent_Function = double (*)(double x, void *user);

// Zero of f in [a, b]: evaluates f(a) and f(b), then Find_Root_Brent_Bracketed.
//
// Status (result in brackets):
//   -3  f(a) and f(b) have the same strict sign, no bracket (0)
//   -2  maxit passes without convergence (0)
//   -1  the bracket shrank to 2e-12·|x| + xtol/2 around the best point x (x)
//   k≥1 the best point has |f| ≤ ftol, found in pass k (x)
// Callers that need a true zero accept only k ≥ 1.
double Find_Root_Brent(double a, double b, Brent_Function f, int maxit, double xtol, double ftol,
                       void *user, int *status);
double Find_Root_Brent_Bracketed(double a, double fa, double b, double fb, Brent_Function f,
                                 int maxit, double xtol, double ftol, void *user, int *status);

// Minimum of f in [min(a, b), max(a, b)] (golden section with parabolic steps). tol ≤ 0 means 1e-6.
// Returns 1 when converged, else 0. Status: 0 converged, 1 no function given, 2 iteration limit.
// Every output pointer may be null.
int Minimize_Brent(Brent_Function f, void *user, double a, double b, double tol, int maxit,
                   double *x_min, double *f_min, double *width, int *iterations, int *status);
