// Stress-strain laws and layer integration of the section solver.
// Every force of the solver comes from these point laws and the integral over the trapezoid layers:
// constant stress parts in closed form, curved parts by Gauss-Legendre quadrature. They run in the
// innermost loop of every strain search, so they allocate nothing and branch little.
#include "mechanics/stress_strain.h"

#include <cmath>

#include "itools/numeric.h"

namespace {

thread_local long integration_count = 0;  // of the calling thread

// Gauss-Legendre rules mapped from [-1, 1] onto [0, 1]. Three points integrate the parabola of
// exponent 2 times a linear width exactly; five points serve the nonlinear curve and the parabola
// over strips where it changes little.
constexpr double kGauss5X[5] = {0.04691007703066802, 0.2307653449471585, 0.5, 0.7692346550528415,
                                0.9530899229693319};
constexpr double kGauss5W[5] = {0.1184634425280945, 0.239314335249683, 0.2844444444444445,
                                0.239314335249683, 0.1184634425280945};
constexpr double kGauss3X[3] = {0.11270166537926, 0.5, 0.88729833462074};
constexpr double kGauss3W[3] = {0.2777777777777778, 0.4444444444444444, 0.2777777777777778};

inline double curve(int law, double a, double n, double eta) {
    return law == 1 ? Concrete_Nonlinear_Curve(a, n, eta) : Parabola_Rectangle_Curve(a, n, eta);
}

// std::fmax and std::fmin as the layer bounds need them (a NaN gives the other value), without
// the library call that std::fmax and std::fmin compile to here.
inline double larger(double a, double b) { return std::isnan(a) || a < b ? b : a; }
inline double smaller(double a, double b) { return std::isnan(a) || b < a ? b : a; }

// Constant stress sigma over [za, zb] of a layer of width b0 + s·z.
inline void add_constant(double sigma, double b0, double s, double za, double zb, double* N,
                         double* M) {
    if (!(zb > za)) return;
    const double d1 = zb - za;
    const double d2 = zb * zb - za * za;
    const double d3 = zb * zb * zb - za * za * za;
    *N += sigma * (b0 * d1 + s * d2 / 2.0);
    *M += sigma * (b0 * d2 / 2.0 + s * d3 / 3.0);
}

// The parabola a·(1 − u^n) of EN 1992-1-1, 3.1.7 (3.17), u = 1 − eta running linearly with the
// depth, integrated in closed form over [za, zb] of a layer of width b0 + s·z. For the exponents of
// the grades above C50/60 (n < 2) no Gauss rule is exact: u^n has no bounded derivatives where the
// parabola starts (u = 0), and three points overstate the block's force by 0.035 % and its moment
// by 0.066 %, which a highly compressed section with a small moment about its centroid carries
// into its design (a C70/85 plane then had 2.7 % of its moment missing).
// With w = b0 + s·za and ζ = z − za, J_j = ∫ u^n ζ^j dζ over [0, L] follows by substituting u:
// J_j = (L/Δu)^(j+1) · Σ of the binomial terms of (u − ua)^j u^n integrated from ua to ub.
// Where u changes by less than a tenth over the strip those differences would cancel; the curve is
// then as smooth as a polynomial and five Gauss points integrate it to far below 1e-10.
inline bool parabola_closed_form(double* N, double* M, double b0, double s, double za, double zb,
                                 double t, double k, double scale, double eps_ref, double n) {
    const double ua = std::fmax(0.0, 1.0 - std::fabs((t + k * za) / eps_ref));
    const double ub = std::fmax(0.0, 1.0 - std::fabs((t + k * zb) / eps_ref));
    const double du = ub - ua;
    if (du == 0.0 || !(std::fabs(du) >= 0.1 * std::fmax(ua, ub))) return false;
    const double L = zb - za;
    const double p = n + 1.0, q = n + 2.0, r = n + 3.0;
    const double pa = ua > 0.0 ? std::pow(ua, p) : 0.0;
    const double pb = ub > 0.0 ? std::pow(ub, p) : 0.0;
    const double Ap = pb - pa;
    const double Aq = pb * ub - pa * ua;
    const double Ar = pb * ub * ub - pa * ua * ua;
    const double c = L / du;
    const double J0 = c * Ap / p;
    const double J1 = c * c * (Aq / q - ua * Ap / p);
    const double J2 = c * c * c * (Ar / r - 2.0 * ua * Aq / q + ua * ua * Ap / p);
    const double w = b0 + s * za;
    const double d2 = zb * zb - za * za;
    const double d3 = zb * zb * zb - za * za * za;
    // −scale over the strip less −scale·u^n.
    *N -= scale * ((b0 * L + s * d2 / 2.0) - (w * J0 + s * J1));
    *M -= scale * ((b0 * d2 / 2.0 + s * d3 / 3.0) - (w * za * J0 + (w + s * za) * J1 + s * J2));
    return true;
}

// The quadrature of Gauss_Layer_Integral, inline in the layer integration. Three points integrate
// the parabola of exponent 2 exactly, as they do the straight line of exponent 1; every other
// exponent of the parabola is integrated in closed form.
inline void gauss_layer(int law, double* N, double* M, double b0, double s, double za, double zb,
                        double t, double k, double scale, double eps_ref, double exponent) {
    const bool parabola_inexact = law != 1 && exponent != 2.0 && exponent != 1.0;
    if (parabola_inexact &&
        parabola_closed_form(N, M, b0, s, za, zb, t, k, scale, eps_ref, exponent))
        return;
    const bool five = law == 1 || parabola_inexact || exponent > 2.5 || std::fabs(s) > 0.1 * b0;
    const double* x = five ? kGauss5X : kGauss3X;
    const double* w = five ? kGauss5W : kGauss3W;
    const int n = five ? 5 : 3;
    const double L = zb - za;
    for (int j = 0; j < n; ++j) {
        const double z = za + L * x[j];
        const double eta = std::fabs((t + k * z) / eps_ref);
        const double f = curve(law, -scale, exponent, eta) * L * w[j] * (b0 + s * z);
        *N += f;
        *M += f * z;
    }
}

}  // namespace

double Concrete_Nonlinear_Curve(double a, double k, double eta) {
    return a * eta * (k - eta) / (1.0 + (k - 2.0) * eta);
}

double Parabola_Rectangle_Curve(double a, double n, double eta) {
    return a * (1.0 - Pow_Positive(1.0 - eta, n));
}

double ConcreteLaw_Stress(const ConcreteLaw* law, double eps) {
    const double d = eps + law->eps_shift;
    if (d > law->eps_ct_lim) return 0.0;  // beyond the tensile limit (every tension when it is 0)
    if (d > 0.0) {
        if (law->eps_ct_lim <= 0.0) return 0.0;
        if (d < law->eps_ct1) return curve(law->law, law->fct, 1.0, std::fabs(d / law->eps_ct1));
        return law->fct;
    }
    if (d < 0.0) {
        // No cut-off at eps_cu: the solver keeps the planes inside the admissible domain itself.
        if (d > law->eps_c2) return curve(law->law, -law->fcd, law->n, std::fabs(d / law->eps_c2));
        return -law->fcd;
    }
    return 0.0;
}

void Gauss_Layer_Integral(int law, double* N, double* M, double b0, double s, double za, double zb,
                          double t, double k, double scale, double eps_ref, double exponent) {
    gauss_layer(law, N, M, b0, s, za, zb, t, k, scale, eps_ref, exponent);
}

namespace {

// The layer integration into sums of the caller's that are no output of it, so that they stay in
// registers over the layers.
inline void integrate_layers(const ConcreteLaw* law, int n_layers, const double* z_top,
                             const double* z_bottom, const double* slope, const double* b_zero,
                             double eps_1, double eps_2, double z_1, double z_2, double* N,
                             double* M) {
    // A section without height has nothing to integrate. A plane given from below (z_1 = h,
    // z_2 = 0: the tension layer at the top edge of a section compressed at the bottom) is a
    // plane like any other.
    if (z_2 <= 0.0 && z_1 <= 0.0) return;
    if (n_layers > kSectionMaxLayers) n_layers = kSectionMaxLayers;

    // Per mille from here on; the strain offset shifts the whole plane.
    const double e1 = (eps_1 + law->eps_shift) * 1000.0;
    const double e2 = (eps_2 + law->eps_shift) * 1000.0;
    if (z_2 == z_1 && e1 != e2) return;  // two strains at one depth define no plane
    const double k = (z_2 == z_1) ? 0.0 : (e2 - e1) / (z_2 - z_1);
    const double t = e1 - k * z_1;  // strain at z = 0

    const int pr = law->law;
    const double ec2 = 1000.0 * law->eps_c2;
    const double ect1 = 1000.0 * law->eps_ct1;
    const bool tension = law->eps_ct_lim > 1e-8;  // concrete in tension counts only above this

    if (k == 0.0) {
        const double sigma = ConcreteLaw_Stress(law, eps_1);
        for (int i = 0; i < n_layers; ++i)
            add_constant(sigma, b_zero[i], slope[i], z_top[i], z_bottom[i], N, M);
        return;
    }

    // Depths of the characteristic strains, once per call; those of the tension branch only for
    // a law that has one.
    const double z0 = z_1 - e1 / k;
    const double zc2 = z_1 + (ec2 - e1) / k;
    const double zct1 = tension ? z_1 + (ect1 - e1) / k : 0.0;
    const double zlim = tension ? z_1 + (1000.0 * law->eps_ct_lim - e1) / k : 0.0;

    for (int i = 0; i < n_layers; ++i) {
        const double zt = z_top[i];
        const double zb = z_bottom[i];
        const double b0 = b_zero[i];
        const double s = slope[i];
        if (k > 0.0) {
            // Compression above z0, tension below.
            if (tension && z0 < zb && zt < zlim) {
                const double a = larger(zt, z0);
                const double b = smaller(zb, zlim);
                const double m = smaller(b, zct1);
                if (m > a) gauss_layer(pr, N, M, b0, s, a, m, t, k, -law->fct, ect1, 1.0);
                add_constant(law->fct, b0, s, larger(a, zct1), b, N, M);
            }
            if (zt < z0) {
                const double b = smaller(zb, z0);
                add_constant(-law->fcd, b0, s, zt, smaller(b, zc2), N, M);
                const double a = larger(zt, zc2);
                if (b > a) gauss_layer(pr, N, M, b0, s, a, b, t, k, law->fcd, ec2, law->n);
            }
        } else {
            // Tension above z0, compression below.
            if (tension && zt < z0 && zb > zlim) {
                const double a = larger(zt, zlim);
                const double b = smaller(zb, z0);
                add_constant(law->fct, b0, s, a, smaller(b, zct1), N, M);
                const double m = larger(a, zct1);
                if (b > m) gauss_layer(pr, N, M, b0, s, m, b, t, k, -law->fct, ect1, 1.0);
            }
            if (zb > z0) {
                const double a = larger(zt, z0);
                const double m = smaller(zb, zc2);
                if (m > a) gauss_layer(pr, N, M, b0, s, a, m, t, k, law->fcd, ec2, law->n);
                add_constant(-law->fcd, b0, s, larger(a, zc2), zb, N, M);
            }
        }
    }
}

}  // namespace

void Integrate_Concrete_Layers(const ConcreteLaw* law, int n_layers, const double* z_top,
                               const double* z_bottom, const double* slope, const double* b_zero,
                               double eps_1, double eps_2, double z_1, double z_2, double* N,
                               double* M) {
    ++integration_count;
    double n = 0.0, m = 0.0;
    integrate_layers(law, n_layers, z_top, z_bottom, slope, b_zero, eps_1, eps_2, z_1, z_2, &n, &m);
    *N = n;
    *M = m;
}

long Concrete_Integration_Count() { return integration_count; }

void Concrete_Integration_Count_Reset() { integration_count = 0; }
