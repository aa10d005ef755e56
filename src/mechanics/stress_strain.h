// Stress-strain laws of concrete and reinforcing steel, and the integration of the concrete
// stresses over the trapezoid layers of a section for a plane strain distribution.
// Stresses kN/m² (tension positive), strains plain numbers, depths m from the top edge.
#pragma once

#include <cmath>

#include "itools/numeric.h"
#include "mechanics/section.h"

// Nonlinear curve of EN 1992-1-1, 3.1.5 (3.14): a·eta·(k − eta) / (1 + (k − 2)·eta).
double Concrete_Nonlinear_Curve(double a, double k, double eta);

// Parabola of EN 1992-1-1, 3.1.7 (3.17): a·(1 − (1 − eta)^n), 0 beyond eta = 1 of the parabola.
double Parabola_Rectangle_Curve(double a, double n, double eta);

double ConcreteLaw_Stress(const ConcreteLaw* law, double eps);

// Stress of a bar; with a concrete law and net_of_concrete set, net of the concrete it displaces.
// Inline: every strain search reads it for every bar of every plane.
inline double SteelLaw_Stress(const SteelLaw* steel, const ConcreteLaw* concrete, double eps) {
    const bool tension = eps > 0.0;
    const double fy = tension ? steel->fy_t : steel->fy_c;
    const double k = tension ? steel->k_t : steel->k_c;
    const double eu = std::fabs(tension ? steel->eps_u_t : steel->eps_u_c);
    const double Es = tension ? steel->Es_t : steel->Es_c;
    double sigma = eps * Es;
    // Yielding is decided on the excess over fy rounded to 0.01 kN/m², so that a strain placed
    // exactly on the yield strain stays elastic despite the last bit of its product. The rounding
    // is positive exactly when the excess reaches half a hundredth; only an excess near that
    // boundary needs the rounding itself to decide.
    const double excess = std::fabs(sigma) - fy;
    const bool yields = excess > 0.006 ? true : excess < 0.004 ? false : Round_Decimals(excess, 2) > 0.0;
    if (yields) {
        const double eps_y = fy / Es;
        double s;
        if (eu == eps_y)
            s = (k * fy == fy) ? fy : 1e100;  // no hardening branch left to walk along
        else
            s = fy + fy * (k - 1.0) / (eu - eps_y) * (std::fabs(eps) - eps_y);
        sigma = tension ? s : -s;
    }
    if (concrete != nullptr && steel->net_of_concrete != 0) sigma -= ConcreteLaw_Stress(concrete, eps);
    return sigma;
}

// Adds to *N and *M the force and first moment (about z = 0) of the curve over the strip
// za <= z <= zb of a layer of width b0 + s·z, the strain being t + k·z per mille.
void Gauss_Layer_Integral(int law, double* N, double* M, double b0, double s, double za, double zb,
                          double t, double k, double scale, double eps_ref, double exponent);

// N (kN) and first moment about the top edge (kNm) of all concrete layers for the plane through
// eps_1 at depth z_1 and eps_2 at depth z_2.
void Integrate_Concrete_Layers(const ConcreteLaw* law, int n_layers, const double* z_top,
                               const double* z_bottom, const double* slope, const double* b_zero,
                               double eps_1, double eps_2, double z_1, double z_2, double* N,
                               double* M);

// Number of layer integrations on this thread since its last reset (benchmark counter).
long Concrete_Integration_Count();
void Concrete_Integration_Count_Reset();
