// Elastic section values and principal stresses of the parametric shear sections: the section as a
// stack of rectangles (or a circle), the linear normal stress, Jourawski's shear stress and the
// principal stresses over the height.
#include "mechanics/section_values.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// One rectangular part of a section: area, its own second moments and the depth of its centroid.
struct Part {
    double A, I_own_y, I_own_z, z;
};

// Splits the section into its rectangles; a part with a non-positive height or width is empty and
// left out (a flange thicker than the section, say), so that it cannot subtract area.
int rect_parts(int type, double a, double b, double c, double d, double e, double f, Part parts[3]) {
    int n = 0;
    const auto add = [&](double h, double w, double z) {
        if (h > 0.0 && w > 0.0) parts[n++] = {h * w, h * w * h * h / 12.0, h * w * w * w / 12.0, z};
    };
    switch (type) {
    case 0:
        add(a, b, a / 2.0);
        break;
    case 1:
        add(c, d, c / 2.0);
        add(a - c, b, c + (a - c) / 2.0);
        break;
    case 2:
        add(c, d, c / 2.0);
        add(a - c - e, b, c + (a - c - e) / 2.0);
        add(e, f, a - e / 2.0);
        break;
    default:
        break;
    }
    return n;
}

}  // namespace

int Section_Properties(int type, double a, double b, double c, double d, double e, double f,
                       double *A, double *I_y, double *z_s, double *I_z, double *I_yz) {
    *A = *I_y = *z_s = *I_z = *I_yz = 0.0;
    if (type == 4) return 0;  // box sections have no values of their own here
    if (type == 3) {
        // Circle or annulus by its outer and inner diameter: the same reading as the shear stress
        // below, so that area and shear stress belong to one section.
        if (a <= 0.0 || b < 0.0 || b >= a) return 1;
        *A = kPi * (a * a - b * b) / 4.0;
        *I_y = *I_z = kPi * (a * a * a * a - b * b * b * b) / 64.0;
        *z_s = a / 2.0;
        return 1;
    }
    Part parts[3];
    const int n = rect_parts(type, a, b, c, d, e, f, parts);
    if (n == 0) return 1;
    double area = 0.0, moment = 0.0;
    for (int i = 0; i < n; ++i) {
        area += parts[i].A;
        moment += parts[i].A * parts[i].z;
    }
    const double zs = moment / area;
    double iy = 0.0, iz = 0.0;
    for (int i = 0; i < n; ++i) {
        iy += parts[i].I_own_y + parts[i].A * (zs - parts[i].z) * (zs - parts[i].z);
        iz += parts[i].I_own_z;  // all parts centred on one vertical axis
    }
    *A = area;
    *z_s = zs;
    *I_y = iy;
    *I_z = iz;
    return 1;
}

int Fibre_Stress(int type, double a, double b, double c, double d, double e, double f,
                 double N, double M, double M_2, double e_2, double z, double *sigma) {
    *sigma = 0.0;
    double A, I_y, z_s, I_z, I_yz;
    if (Section_Properties(type, a, b, c, d, e, f, &A, &I_y, &z_s, &I_z, &I_yz) == 0) return 0;
    if (A <= 0.0 || I_y <= 0.0) return 0;  // empty section: no stress can be formed
    // kN/cm² times 10 gives MN/m²; kNm·cm/cm⁴ times 1000 gives MN/m².
    *sigma = 10.0 * N / A + 1000.0 * (M * (z - z_s) - M_2 * e_2) / I_y;
    return 1;
}

namespace {

// First moment about the centroid of the part of a T section above depth t (t within the section).
double first_moment_T(double a, double b, double c, double d, double zs, double t, double *width) {
    (void)a;
    if (t <= c + 0.0001) {
        *width = d;
        return d * t * (zs - t / 2.0);
    }
    *width = b;
    return d * c * (zs - c / 2.0) + b * (t - c) * (zs - c - (t - c) / 2.0);
}

// Shear stress (MN/m²) at depth t below the top face after Jourawski, τ = V S/(b I).
double shear_stress(int type, double a, double b, double c, double d, double e, double f,
                    double A, double I_y, double zs, double V, double y) {
    const double t = zs + y;
    switch (type) {
    case 0: {
        const double S = b * t * (zs - t / 2.0);
        return 10.0 * V * S / (b * I_y);
    }
    case 1: {
        double w;
        const double S = first_moment_T(a, b, c, d, zs, t, &w);
        return 10.0 * V * S / (w * I_y);
    }
    case 2: {
        const double top_bottom_flange = a - e;
        if (t <= top_bottom_flange + 0.0001) {
            double w;
            const double S = first_moment_T(a, b, c, d, zs, t, &w);
            return 10.0 * V * S / (w * I_y);
        }
        // In the bottom flange: the whole top flange and web above it, and the flange part above t.
        double w;
        double S = first_moment_T(a, b, c, d, zs, top_bottom_flange, &w);
        const double u = t - top_bottom_flange;
        S += f * u * (zs - top_bottom_flange - u / 2.0);
        return 10.0 * V * S / (f * I_y);
    }
    case 3: {
        if (b > 0.0002) {  // thin-walled ring: τ = 2 V/A at the neutral axis
            const double u = std::clamp(4.0 * y / (a + b), -1.0, 1.0);
            return 20.0 * V / A * std::sqrt(1.0 - u * u);
        }
        // Solid circle: a parabola over the height with 1.5 V/A at the neutral axis (on the safe
        // side of Jourawski's 4/3 V/A).
        const double u = std::clamp(2.0 * y / a, -1.0, 1.0);
        return 15.0 * V / A * (1.0 - u * u);
    }
    default:
        return 0.0;
    }
}

}  // namespace

int Get_Principal_Stresses(int type, double a, double b, double c, double d, double e, double f,
                           double N, double M, double V,
                           double *sigma1_max, double *sigma2_min, double *tau_max, double *sum_max) {
    *sigma1_max = *sigma2_min = *tau_max = *sum_max = 0.0;
    double A, I_y, z_s, I_z, I_yz;
    if (Section_Properties(type, a, b, c, d, e, f, &A, &I_y, &z_s, &I_z, &I_yz) == 0) return 0;
    if (A <= 0.0 || I_y <= 0.0) return 0;  // empty section: the stresses would divide by zero
    const double sigma_N = 10.0 * N / A;
    const double kappa = 1000.0 * M / I_y;
    for (int i = 0; i <= 10; ++i) {  // 11 points from the top face down, a/10 apart
        const double y = -z_s + i * a / 10.0;
        const double tau = shear_stress(type, a, b, c, d, e, f, A, I_y, z_s, V, y);
        const double sigma = sigma_N + kappa * y;
        const double root = std::sqrt(sigma * sigma + 4.0 * tau * tau);
        const double s1 = (sigma + root) / 2.0;
        const double s2 = (sigma - root) / 2.0;
        *sigma1_max = std::max(*sigma1_max, s1);
        *sigma2_min = std::min(*sigma2_min, s2);
        *tau_max = std::max(*tau_max, tau);
        *sum_max = std::max(*sum_max, std::fabs(s1) + std::fabs(s2));
    }
    return 1;
}
