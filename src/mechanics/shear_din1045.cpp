// Single shear rules (minimum column links, ρ_w,min, V_Rd,c, plain-concrete shear, resistance of given
// shear reinforcement, principal stresses, torsion constants of a rectangle) and the shear and torsion
// design to DIN 1045 (7.88) by shear-stress zones under working loads.
#include "mechanics/shear_din1045.h"

#include <algorithm>
#include <cmath>

#include "annex/nad_ec2.h"
#include "annex/nad_norm.h"
#include "material/concrete_grades.h"
#include "material/material_set.h"
#include "material/steel_grades.h"
#include "mechanics/section_forces.h"
#include "mechanics/section_values.h"

namespace {

constexpr double kDegPerRad = 57.29577951308232;
constexpr double kPi = 3.14159265358979323846;

bool is_ec(const MaterialSet *m) { return m->new_code != 0 && (m->en1992_1_1 || m->en1992_2); }
bool is_onorm(const MaterialSet *m) { return m->new_code != 0 && !is_ec(m) && m->oenorm; }

bool usable_set(const MaterialSet *m) {
    return m && m->n_concrete >= 1 && m->concrete && m->nad && m->gamma_c > 0.0 && m->gamma_s > 0.0;
}

// Trigonometric values of the stirrup angle, which is stored back where it is corrected.
void stirrup_values(ShearSection *s, double *cot_a, double *sin_a, double *cos_a) {
    double a = s->stirrup_angle;
    if (a > 89.0) {
        *cot_a = 0.0;
        *sin_a = 1.0;
        *cos_a = 0.0;
        return;
    }
    if (a < 0.001) {
        s->stirrup_angle = 90.0;
        *cot_a = 0.0;
        *sin_a = 1.0;
        *cos_a = 0.0;
        return;
    }
    if (a < 45.0) {
        s->stirrup_angle = 45.0;
        a = 45.0;
    }
    *sin_a = std::sin(a / kDegPerRad);
    *cos_a = std::cos(a / kDegPerRad);
    *cot_a = *cos_a / *sin_a;
}

// Design strength of the shear reinforcement by steel index; -1 when the steel cannot be used.
double stirrup_fywd(const ShearSection *s, const MaterialSet *m) {
    const int idx = s->steel_index;
    if (idx == Steel_Glass_Fibre) return -1.0;
    if (idx == Steel_Lattice_Girder) return 420.0 / m->gamma_s;
    if (idx >= 0 && idx <= 12) return Steel_Fyk(idx) / m->gamma_s;
    if (idx == Steel_User_Index && m->steel && m->n_steel >= 1 && m->steel[0].index != Steel_Glass_Fibre)
        return m->steel[0].fyd;
    return -1.0;
}

// Lever arm (mm) of a fully compressed section: 2/3 h, for circles the centroid distance of the halves.
double compressed_lever_arm(const ShearSection *s, double h) {
    if (s->section_type != 3) return 6.666666666666666 * h;
    const double R = s->flange_depth, r = s->bottom_flange_depth;
    if (r < 0.001) return 11.780972450961723 * R;
    if (R == r) return 0.0;
    return 11.780972450961724 * (R * R * R * R - r * r * r * r) / (R * R * R - r * r * r);
}

}  // namespace

double Min_Link_Reinforcement(double phi, int large_bars, double b, double c, int shape, double e) {
    phi = std::max(phi, 12.0);
    double A_w;  // two legs (mm²): links of at least φ/4, 6 mm, or 12 mm for bundles of large bars
    if (large_bars && phi > 28.001) A_w = phi < 48.0 ? 226.1946710584652 : 157.07963267948966 * (0.025 * phi) * (0.025 * phi);
    else A_w = phi < 24.0 ? 56.5486677646163 : 157.07963267948966 * (0.025 * phi) * (0.025 * phi);
    // Spacing (cm): the least of 12 φ, the smaller section dimension and 30 cm (EN 1992-1-1 9.5.3 (3)
    // with the national values); 0.6 of it next to a beam or slab (9.5.3 (4)).
    const double dim = shape == 3 ? c : std::min(b, c);
    if (!(dim > 0.0)) return -1.0;  // no section to hold links
    double s = std::min({1.2 * phi, dim, 30.0});
    const double larger = shape == 3 ? c : std::max(b, c);
    if (100.0 * e < larger + 0.001) s *= 0.6;
    return A_w / s;  // mm²/cm = cm²/m
}

double Min_Shear_Reinf_Ratio(int code, double fck, double fctm, double fyk, const NadEC2Params *nad) {
    if (code == 0 || fyk < 0.001) return 0.0;
    if (code == 3) return 0.15 * fctm / fyk;
    if (!nad) return -1.0;  // the coefficient lives in the annex record
    if (code == 4 || code == 21) {
        if (nad->rules_indicator) return 0.16 * fctm / fyk;
        return std::sqrt(std::max(fck, 0.0)) * nad->rho_w_min_coeff / fyk;
    }
    return fctm * nad->rho_w_min_coeff / fyk;
}

double Shear_Resistance_Vrdc(const MaterialSet *m, int vmin_switch, double d, double b_w, double A_sl,
                             double sigma_cp, double factor, int *vmin_flag) {
    if (vmin_flag) *vmin_flag = 0;
    if (!usable_set(m) || !(d > 0.0) || !(b_w > 0.0)) return 0.0;
    const ConcreteMaterial &c = m->concrete[0];
    if (!(c.fck > 0.0)) return 0.0;
    const NadEC2Params &n = *m->nad;
    const double gc = m->gamma_c;
    const double rho = std::min(std::max(A_sl / (d * b_w), 0.0), 0.02);
    if (is_onorm(m)) {
        const double tau = Shear_Stress_Tau(c.grade, c.fck);
        return std::max((tau * (40.0 * rho + 1.2) - 0.15 * sigma_cp) * b_w * d / 1000.0, 0.0);
    }
    const bool light = c.lightweight != 0;
    const bool ec11 = m->new_code != 0 && m->en1992_1_1;
    const int edition = Get_Norm_Edition();
    double C, v_min, k1;
    int fixed;
    if (m->new_code != 0 && m->en1992_2) {
        C = n.c_rd_c_bridge / gc;
        v_min = n.v_min_coeff_bridge;
        fixed = n.form_v_min_bridge == NAD_EC2_FORM_CONSTANT;
        k1 = n.k1_shear_bridge;
        if (light) {
            v_min = n.v_lmin_coeff;
            fixed = n.form_v_lmin == NAD_EC2_FORM_CONSTANT;
            k1 = n.k_l1;
            if (ec11 || edition != 1) C = n.c_lrd_c / gc;
        }
    } else {
        v_min = light ? n.v_lmin_coeff : n.v_min_coeff;
        fixed = (light ? n.form_v_lmin : n.form_v_min) == NAD_EC2_FORM_CONSTANT;
        k1 = light ? n.k_l1 : n.k1_shear;
        C = (ec11 || edition == 0) ? (light ? n.c_lrd_c : n.c_rd_c) / gc : 0.1;
    }
    const double k = 200.0 / d > 1.0000000000000002 ? 2.0 : 1.0 + std::sqrt(200.0 / d);
    double v = C * k * std::cbrt(100.0 * rho * c.fck);
    if (vmin_switch) {
        double vm;
        if (is_ec(m)) {
            // The stored coefficient carries the persistent γc, not the situation's (see
            // NAD_EC2_GAMMA_C_STORED): EN's v_min holds no partial factor.
            vm = fixed ? v_min : std::sqrt(k * c.fck) * v_min / NAD_EC2_GAMMA_C_STORED * k;
        } else if (edition == 1) {
            vm = std::sqrt(k * c.fck) * 0.0525 / gc * k;
        } else {
            double kappa;
            if (d > 800.0) {
                kappa = 0.0375;
            } else {
                const double e = 7.5e-05 * (600.0 - d);
                kappa = e > 0.0 ? 0.0525 : 0.0525 + e;
            }
            vm = kappa / gc * std::sqrt(k * k * k * c.fck);
        }
        if (vm > v) {
            v = vm;
            if (vmin_flag) *vmin_flag = SHEAR_VMIN_GOVERNS;
        }
    }
    return std::max((c.eta1 * v - k1 * sigma_cp) * factor * 0.001 * d * b_w, 0.0);
}

int Plain_Concrete_Shear(ShearSection *s) {
    if (s->long_reinf < -0.001 || s->long_reinf > 0.00001) return 9;  // a reinforced section
    const MaterialSet *m = s->material_set;
    if (!usable_set(m) || !(s->web_width > 0.0) || !(s->height > 0.0)) return 9;
    const ConcreteMaterial &c = m->concrete[0];
    const bool ec = is_ec(m), onorm = is_onorm(m), old = m->new_code == 0;
    const double gc = m->gamma_c;
    double f_ctd, f_ct_max, limit;
    if (old || onorm) {
        f_ctd = 0.7 * c.fctm / gc;
        f_ct_max = 0.0;
        limit = 0.001;
    } else if (ec) {
        f_ctd = 0.85 * 0.7 * c.fctm / gc;
        f_ct_max = f_ctd;
        limit = 0.7 * c.fctm / gc + 0.001;
    } else if (Get_Norm_Edition() == 0) {
        const double g = Concrete_Gamma_By_Kind(m->situation, c.fck, gc);
        if (!(g > 0.0)) return 9;
        f_ctd = 0.7 * c.fctm / g;
        f_ct_max = 2.7 / g;
        limit = 1.001;
    } else {
        f_ctd = 0.7 * c.fctm / gc;
        f_ct_max = 2.7 / gc;
        limit = 1.001;
    }

    double h = s->height;
    const bool circle = s->section_type == 3;
    const double R = s->flange_depth, r = s->bottom_flange_depth;
    double s1, s2, tau, sum;
    Get_Principal_Stresses(circle ? 3 : 0, h, circle ? 2.0 * r : s->web_width, 0, 0, 0, 0, s->N, s->M, s->V, &s1,
                           &s2, &tau, &sum);
    if (s1 > limit) return 9;  // cracked

    double A_c = circle ? kPi * (R * R - r * r) : h * s->web_width;
    int result = 0;
    double x = s->xd_ratio * s->eff_depth;
    if (x < 0.001) x = 0.0;
    if (x > 0.0 && x < h && std::fabs(x - h) >= 0.001) {  // only the compression zone carries
        if (circle) {
            double Rx = 0.3183098861837907 * x;
            if (Rx < r) Rx = R;
            A_c = kPi * (Rx * Rx - r * r);
        } else {
            A_c = x * s->web_width;
            h = x;
        }
        result = SHEAR_REDUCED_SECTION;
    }
    if (!(A_c > 0.0)) return 9;
    const double sigma_cp = 10.0 * s->N / A_c;
    const double z = compressed_lever_arm(s, h);
    if (ec) {
        // 12.6.3 (3): f_cvd = √(f_ctd² + σ_cp f_ctd) with the reduction beyond σ_c,lim.
        double F2 = (f_ctd - sigma_cp) * f_ctd;
        const double sigma_lim = c.fcd - 2.0 * std::sqrt(f_ctd * (f_ctd + c.fcd));
        if (sigma_lim < -sigma_cp) {
            const double q = (std::fabs(sigma_cp) - sigma_lim) / 2.0;
            F2 -= q * q;
        }
        const double k = m->nad->rules_indicator ? 100.0 * A_c / (10.0 * s->web_width * z) : m->nad->k_p;
        if (F2 < 0.0 || !(k > 0.0)) return 9;
        s->resistance[0] = 0.1 * A_c * std::sqrt(F2) / k;
        s->z = 0.0;
        s->f_ctd = f_ctd;
    } else {
        const double f = std::min(f_ctd, f_ct_max);
        const double F2 = f * (f - sigma_cp);
        if (F2 < 0.0) return 9;
        s->resistance[0] = z * std::sqrt(F2) * 10.0 * s->web_width / 1000.0;
        s->z = z / 10.0;
        s->f_ctd = f;
    }
    return result;
}

double Reinforcement_Shear_Resistance(ShearSection *s, double a_s, int mode) {
    const MaterialSet *m = s->material_set;
    if (!usable_set(m) || m->new_code == 0 || is_onorm(m)) return -1.0;
    if (std::fabs(a_s) < 0.001) return 0.0;
    const double f_ywd = stirrup_fywd(s, m);
    if (!(f_ywd > 0.0)) return -1.0;
    double cot_a, sin_a, cos_a;
    stirrup_values(s, &cot_a, &sin_a, &cos_a);
    if (mode == 0) {
        // (6.13): V_Rd,s = A_sw/s z f_ywd (cot θ + cot α) sin α
        if (!(s->theta > 0.0 && s->theta < 90.0)) return -1.0;  // no strut angle designed yet
        const double cot_t = 1.0 / std::tan(s->theta / kDegPerRad);
        return sin_a * (cot_t + cot_a) * a_s * 0.001 * f_ywd * s->z;
    }
    if (s->joint_roughness < 0 || s->joint_roughness > 3) return -1.0;
    const double mu = m->nad->joint_mu[s->joint_roughness];
    if (!is_ec(m)) {
        if (Get_Norm_Edition() == 0) return (1.2 * mu * sin_a + cos_a) * 0.1 * a_s * f_ywd;
        if (!(s->joint_angle_used > 0.0 && s->joint_angle_used < 90.0)) return -1.0;
        const double cot_j = 1.0 / std::tan(s->joint_angle_used / kDegPerRad);
        return (cot_j + cot_a) * sin_a * 0.1 * a_s * f_ywd;
    }
    if (m->nad->rules_indicator == 0) return (mu * sin_a + cos_a) * 0.1 * a_s * f_ywd;  // (6.25)
    return (1.2 * mu * sin_a + cos_a) * 0.1 * a_s * f_ywd;
}

int Principal_Stress_Check(int type, double a, double b, double c, double d, double, double, double, double,
                           double N, double M, double V, double *sigma1_max, double *sum_max, double *tau_max,
                           double *sigma2_min) {
    *sigma1_max = *sum_max = *tau_max = *sigma2_min = 0.0;
    const int ok = Get_Principal_Stresses(type, a, b, c, d, 0, 0, N, M, std::fabs(V), sigma1_max, sigma2_min,
                                          tau_max, sum_max);
    return ok == 0 ? 1 : 0;
}

void Torsion_Constants_Rect(double b, double d, double *W_t, double *I_t) {
    static const double kRatio[8] = {1.0, 1.25, 1.5, 2.0, 3.0, 4.0, 6.0, 10.0};
    static const double kAlpha[8] = {0.140, 0.171, 0.196, 0.229, 0.263, 0.281, 0.299, 0.313};
    static const double kBeta[8] = {0.208, 0.221, 0.231, 0.246, 0.267, 0.282, 0.299, 0.313};
    double alpha = 0.14, beta = 0.208;
    const double r = b > 0.0 ? d / b : 0.0;
    if (r >= 10.0) {
        alpha = beta = 0.333;  // the long thin rectangle: 1/3
    } else if (r >= 1.0) {
        for (int i = 0; i < 7; ++i) {
            if (kRatio[i] <= r && r < kRatio[i + 1]) {
                const double u = (r - kRatio[i]) / (kRatio[i + 1] - kRatio[i]);
                alpha = kAlpha[i] + u * (kAlpha[i + 1] - kAlpha[i]);
                beta = kBeta[i] + u * (kBeta[i + 1] - kBeta[i]);
                break;
            }
        }
    }
    *I_t = alpha * b * b * b * d;
    *W_t = beta * b * b * d;
}

// ---------------------------------------------------------------------------------------------------
// Shear and torsion design to DIN 1045 (7.88). The code checks stresses under working loads: the
// nominal shear stress τ0 = V/(b_w z) is sorted into zones by limits that depend on the concrete
// grade, the zone decides how much of τ0 the links must cover, and torsion is designed by the shear
// stress of the thin-walled section (Bredt) with its own limit and an interaction with shear.
// Stages: steel, working loads, stress limits, shear (lever arm, τ0, flange stresses, then either the
// principal stresses of a compressed member or the shear zones, then the links), torsion, interaction.

namespace {

// The stress limits hold for working loads. The design forces arrive with the caller's global safety
// factor γ (global_factor); the code's own factor for bending with axial force is 1.75, so γ/1.75
// takes them to the level of the limits: 1 for the usual γ = 1.75, and γ = 0 designs nothing.
constexpr double kWorkingPerFactor = 1.0 / kGlobalFactorDuctile;
// Torsion arrives in kNm and is divided by W_t in cm³ to give MN/m²: 100 kNcm per kNm times
// 10 MN/m² per kN/cm², on top of the step to working level.
constexpr double kTorsionWorkingPerFactor = 1000.0 / kGlobalFactorDuctile;
static_assert(kWorkingPerFactor == 0.5714285714285714 && kTorsionWorkingPerFactor == 571.4285714285714);
// A working shear force below 0.001 kN, or a working torsion term T_w below 0.001, counts as none.
// The tests compare γ |V| and γ |T| with the thresholds scaled by 1.75 rather than scaling the force.
constexpr double kNoShear = 0.00175;    // γ |V| of V_w = 0.001 kN
constexpr double kNoTorsion = 1.75e-6;  // γ |T| of T_w = 1000 γ |T|/1.75 = 0.001
constexpr double kNoWorkingTerm = 0.001;
constexpr double kNoFactor = 0.001;     // a global factor below this: the older design is not asked for

// Shear-stress limits (MN/m²) by grade B 15, B 25, B 35, B 45, B 55 (grade index 0 to 4). Columns:
// τ011, the end of zone 1 in beams (no shear design beyond the minimum); τ02, the end of zone 2 (the
// links may cover less than τ0); τ03, the end of zone 3 (full coverage; beyond it the concrete struts
// fail); the zone-1 limit of slabs of kind 1, the end of zone 2 in slabs, the zone-1 limit of slabs of
// kind 2. Flanges use the first two like a beam.
enum { kTau011, kTau02, kTau03, kSlabZone1, kSlabZone2, kSlabZone1Kind2, kLimits };
const double kTauLimits[5][kLimits] = {
    {0.5, 1.2, 2.0, 0.35, 1.2, 0.25},
    {0.75, 1.8, 3.0, 0.5, 1.8, 0.35},
    {1.0, 2.4, 4.0, 0.6, 2.4, 0.4},
    {1.1, 2.7, 4.5, 0.7, 2.7, 0.5},
    {1.25, 3.0, 5.0, 0.8, 3.0, 0.55},
};
constexpr int kOldGrades = 5;

// At a construction joint the concrete takes less shear without links: each limit moves one step
// down, and the new first step is 0.7 of the old one.
constexpr double kJointStep = 0.7;

// Thin slabs carry more shear without links: their zone-1 limit takes a depth factor a + q with
// q = 20/h (a = 0.33, between 0.5 and 1.0) or, by the other rule, q = 12/h (a = 0.6, between 0.7 and
// 1.0), h in cm. Each bound on q is taken as (bound - a) in double arithmetic, the q at which a + q
// meets the bound, so that factor and bound join without a step; in binary that lands one step
// below the round 0.17, 0.67 and 0.1 (0.4 is exact).
struct SlabDepthRule {
    double depth_ref, add, low, high;  // q = depth_ref/h; factor add + q within [low, high]
};
constexpr SlabDepthRule kSlabDepthRules[2] = {{20.0, 0.33, 0.5, 1.0}, {12.0, 0.6, 0.7, 1.0}};
static_assert(0.5 - 0.33 == 0.16999999999999998 && 1.0 - 0.33 == 0.6699999999999999);
static_assert(0.7 - 0.6 == 0.09999999999999998 && 1.0 - 0.6 == 0.4);

// Shear design.
constexpr double kLeverRatio = 0.875;   // z = 7/8 d when the bending design left no lever ratio
constexpr double kOverhangShare = 0.3;  // share of a tension chord force in a flange overhang, unless given
constexpr double kMinCoverage = 0.4;    // the links cover at least 0.4 τ0 where less than τ0 is allowed
constexpr double kThinMember = 30.0;    // cm: thinner members have no zone 3 and a stricter interaction
// A compressed member without a compression-zone boundary is designed by its principal stresses: the
// strut angle follows tan θ = (1 - 0.6 τ02/τ_max) σ1/τ_max but no flatter than tan θ = 0.4 (21.8°), the
// strut stress is limited to 0.25 f_ck; without that rule the stress is min(σ sum, 2.9 τ0) against 2 τ03.
constexpr double kStrutTanFloor = 0.4;
constexpr double kStrutConcreteShare = 0.6;
constexpr double kStrutLimitOfFck = 0.25;
constexpr double kPrincipalCap = 2.9;
constexpr double kPrincipalLimitOfTau03 = 2.0;
constexpr double kStressTolerance = 0.01;  // MN/m² a stress may pass its limit and be cut back to it
// Links A_sw/s = 1.75 τ b/β_s: the steel reaches β_s under 1.75 times the working load; τ b/β_s is
// in cm²/cm for τ and β_s in the same unit and b in cm, 100 of that per metre.
constexpr double kLinkFactor = kGlobalFactorDuctile * 100.0;
static_assert(kLinkFactor == 175.0);

// Torsion design.
// No torsion reinforcement while the web's τ_T is below a quarter of τ02; above τ02 the torsion
// cannot be designed.
constexpr double kTorsionNoneOfTau02 = 0.25;
// Bredt: links a_sw = 1.75 T/(2 A_k β_s); with T_w (10 kNcm) over β_s (0.1 kN/cm²) the tens cancel,
// and 100 takes cm²/cm to cm²/m.
constexpr double kTorsionLinkFactor = 100.0 * (kGlobalFactorDuctile / 2.0);
static_assert(kTorsionLinkFactor == 87.5);
constexpr double kCmPerM = 0.01;  // longitudinal bars A_sl = u_k a_sw: cm times cm²/m over 100 cm/m
// Shear and torsion together: the sum of their utilisations may reach 1.3; up to 1.31 is taken as 1.3.
constexpr double kInteractionLimit = 1.3;
constexpr double kInteractionTolerance = 1.31;

// Parts that carry shear by section type: web; web and top flange; web and both flanges; circle; box.
constexpr int kShearParts[5] = {1, 2, 3, 1, 1};

// One rectangle of the torsion design: torsion constants, its share of T and its core.
struct TorsionPart {
    double W_t, I_t, A_k, u_k, T;
};

TorsionPart torsion_part(double width, double depth, double core_h, double core_w) {
    TorsionPart p{};
    Torsion_Constants_Rect(std::min(width, depth), std::max(width, depth), &p.W_t, &p.I_t);
    p.A_k = core_h * core_w;
    p.u_k = 2.0 * (core_h + core_w);
    return p;
}

// What the stages share: the section, the working loads, the limits and the flag word built so far.
struct OldDesign {
    ShearSection *s;
    const MaterialSet *m;
    double beta_s;      // yield stress of the links (MN/m²)
    double gamma;       // the caller's global factor
    double V_w, T_w;    // working shear force (kN) and torsion term (kNm x 1000/1.75 γ)
    double k_V;         // unreduced over reduced shear force, on the design stresses
    int type;           // section type
    bool slab;          // a rectangle designed as a slab (member_kind 1 or 2)
    int n_p;            // parts that carry shear
    double h;           // section depth (cm)
    double c[kLimits];  // stress limits of the grade, shifted at a joint
    double f;           // depth factor on the slab limits
    double w_T;         // width of the torsion section
    double b_w;         // width that carries the shear
    int flags;
};

int close_old_flags(int flags) {
    if (flags & (SHEAR_NO_DESIGN | SHEAR_TORSION_FAILED | SHEAR_INTERACTION | SHEAR_FLANGE_STRUT))
        flags |= SHEAR_FAILED;
    return flags;
}

// β_s of the links: the older steels by their table; the newer table steels count as BSt 500; a user
// steel brings its own. False when the steel cannot be used.
bool old_link_steel(const ShearSection *s, const MaterialSet *m, double *beta_s) {
    const int idx = s->steel_index;
    if (idx >= 0 && idx <= 2) *beta_s = Steel_Fyk(idx);
    else if (idx >= 3 && idx <= 12) *beta_s = 500.0;
    else if (idx == Steel_User_Index && m->steel && m->n_steel >= 1) *beta_s = m->steel[0].fyd;
    else return false;
    return *beta_s > 0.0;
}

void working_loads(OldDesign *d) {
    const ShearSection *s = d->s;
    d->gamma = s->global_factor;
    d->V_w = kWorkingPerFactor * d->gamma * std::fabs(s->V);
    d->T_w = kTorsionWorkingPerFactor * d->gamma * std::fabs(s->T);
    d->k_V = 1.0;
    if (d->gamma * std::fabs(s->V_0) > kNoShear && d->V_w > 0.0)
        d->k_V = (kWorkingPerFactor * d->gamma * std::fabs(s->V_0)) / d->V_w;
}

// The grade's limits, the slab depth factor and the shift of a joint.
void stress_limits(OldDesign *d, int grade) {
    const ShearSection *s = d->s;
    d->f = 1.0;
    if (d->slab) {
        const int selector = static_cast<int>(s->strut_angle_given + 0.1);  // a whole number stored as double
        const SlabDepthRule &r = kSlabDepthRules[selector == 0 ? 0 : 1];
        const double q = r.depth_ref / d->h;
        d->f = q <= r.low - r.add ? r.low : (q > r.high - r.add ? r.high : q + r.add);
    }
    double *c = d->c;
    std::copy(kTauLimits[grade], kTauLimits[grade] + kLimits, c);
    if (s->joint_switch) {
        c[kTau03] = c[kTau02];
        c[kTau02] = kJointStep * c[kTau011];
        c[kTau011] = 0.0;
        c[kSlabZone2] = kJointStep * c[kSlabZone1];
        c[kSlabZone1] = 0.0;
        c[kSlabZone1Kind2] = 0.0;
        d->f = 1.0;
    }
}

// Results of a design without shear force.
void clear_shear_results(ShearSection *s) {
    for (int i = 0; i < 3; ++i) {
        s->transverse_reinf[i] = s->resistance[i] = s->ratio[i] = 0.0;
        s->spacing_class[i] = 1;
    }
    s->theta = 0.0;
    s->V_Rd_max = 0.0;
}

// Where the bending design left the compression zone, and the lever arm z (cm) that follows from it.
struct CompressionZone {
    double x;             // depth of the compression zone (cm)
    bool within;          // the zone ends within the section
    bool tension_member;  // no compression zone and axial tension
    double z;
};

CompressionZone compression_zone(const OldDesign &d) {
    const ShearSection *s = d.s;
    const double h = d.h;
    CompressionZone cz{};
    double h_b = h;
    if (s->limit_to_d) h_b = h - (d.type == 3 || s->M >= 0.0 ? s->axis_dist_bottom : s->axis_dist_top);
    cz.x = s->xd_ratio * s->eff_depth;
    if (std::fabs(cz.x - h_b) < 0.001) cz.x = h_b;
    cz.within = cz.x > 0.0 && cz.x < h_b;
    if (!cz.within && s->N > 0.001) {  // tension: the bars carry it between them
        cz.tension_member = true;
        cz.z = d.type == 3 ? s->flange_depth : h - s->axis_dist_top - s->axis_dist_bottom;
    } else if (!cz.within && s->N < -0.001) {  // all in compression
        cz.z = d.type == 3 ? compressed_lever_arm(s, h) / 10.0 : 2.0 * h / 3.0;
    } else {
        cz.z = (s->lever_ratio >= 0.001 && s->lever_ratio <= 0.999) ? s->lever_ratio * s->eff_depth
                                                                    : kLeverRatio * s->eff_depth;
    }
    return cz;
}

// Shear stresses in the flanges of T and I sections (MN/m²) into tau_f[1], tau_f[2] and resistance[1],
// [2]. A flange in compression takes the share of the compression force in its overhang; a flange in
// tension the share of the tension chord force in it (flange_share_*, 0.3 unless given, stored).
void flange_stresses(OldDesign *d, const CompressionZone &cz, double tau0, double tau_f[3]) {
    ShearSection *s = d->s;
    const double b_w = d->b_w, x = cz.x;
    const auto flange_stress = [&](bool compression, double h_f, double b_f, double over, double *share) {
        if (h_f < 0.001) return 0.0;  // no flange to carry a shear stress
        double factor;
        if (compression) {
            if (!(b_f > 0.0)) return 0.0;
            factor = x < h_f ? over / b_f : over * h_f / (b_f * h_f + (x - h_f) * b_w);
        } else {
            if (*share < 0.0) *share = over > 0.001 ? kOverhangShare : 0.0;
            factor = *share;
        }
        return tau0 * b_w / h_f * factor;
    };
    if (d->type != 1 && d->type != 2) return;
    const double b_a = std::max(0.0, (s->flange_width - b_w) / 2.0);
    const bool top_comp = !cz.tension_member && s->M >= 0.0;
    tau_f[1] = flange_stress(top_comp, s->flange_depth, s->flange_width, b_a, &s->flange_share_top);
    s->resistance[1] = tau_f[1];
    if (d->type == 2) {
        const double b_au = std::max(0.0, (s->bottom_flange_width - b_w) / 2.0);
        const bool bottom_comp = !cz.tension_member && s->M < 0.0;
        tau_f[2] = flange_stress(bottom_comp, s->bottom_flange_depth, s->bottom_flange_width, b_au,
                                 &s->flange_share_bottom);
        s->resistance[2] = tau_f[2];
    }
}

// A member under compression without a compression-zone boundary: the links cover the principal
// tensile stress (at least 0.4 τ0), the strut stress delta_Ftd is checked against its limit.
void compressed_member(OldDesign *d, double tau0, double slab_lim1) {
    ShearSection *s = d->s;
    const double *c = d->c;
    const double b_w = d->b_w;
    d->flags |= SHEAR_MIN_GOVERNS;
    double s1, s2, tm, sm;
    Get_Principal_Stresses(d->type, d->h, b_w, s->flange_depth, s->flange_width, 0, 0, s->N, s->M, d->V_w, &s1,
                           &s2, &tm, &sm);
    double design = d->k_V * std::max(s1, kMinCoverage * tau0);
    if (d->slab && tau0 < slab_lim1) design = 0.0;
    s->ratio[0] = design;
    for (int i = 0; i < 3; ++i) s->spacing_class[i] = 0;
    // A flange takes the web's stresses in the share of its overhang.
    const auto flange_share = [&](double over, double b_f, double h_f) {
        return (b_f > 0.0 && h_f > 0.0) ? b_w * over / (b_f * h_f) : 0.0;
    };
    if (d->type == 1 || d->type == 2) {
        const double b_a = std::max(0.0, (s->flange_width - b_w) / 2.0);
        const double q = flange_share(b_a, s->flange_width, s->flange_depth);
        s->resistance[1] = tau0 * q;
        s->ratio[1] = design * q;
    }
    if (d->type == 2) {
        const double b_au = std::max(0.0, (s->bottom_flange_width - b_w) / 2.0);
        const double q = flange_share(b_au, s->bottom_flange_width, s->bottom_flange_depth);
        s->resistance[2] = tau0 * q;
        s->ratio[2] = design * q;
    }
    double theta = 0.0, stress, limit;
    if (s->special_mode == 1) {  // strut angle from the principal stresses
        const double ratio = tm > 0.0 ? std::fabs(s1) / tm : 0.0;
        double tan_t = tm > 0.001 ? (1.0 - kStrutConcreteShare * c[kTau02] / tm) * ratio : kStrutTanFloor;
        if (tan_t < kStrutTanFloor)
            tan_t = (ratio > 0.001 && ratio < kStrutTanFloor && tm > 0.001) ? ratio : kStrutTanFloor;
        theta = std::atan(tan_t);
        const double sc = std::sin(theta) * std::cos(theta);
        if (sc <= 0.001) {
            stress = 0.0;
            d->flags |= SHEAR_NO_DESIGN;
        } else {
            stress = d->k_V * tau0 / sc;
        }
        limit = kStrutLimitOfFck * d->m->concrete[0].fck;
    } else {
        stress = d->k_V * std::min(sm, kPrincipalCap * tau0);
        limit = kPrincipalLimitOfTau03 * c[kTau03];
    }
    s->V_Rd_max = limit;
    s->theta = theta * kDegPerRad;
    if (stress >= limit + kStressTolerance) d->flags |= SHEAR_NO_DESIGN;
    else if (stress > limit) stress = limit;
    s->delta_Ftd = stress;
}

// The design stress of a zone where the links may cover less than τ0: τ0²/limit, at least 0.4 τ0.
double reduced_coverage(double tau, double limit) { return std::max(tau * tau / limit, kMinCoverage * tau); }

// The shear zones: τ0 of the web (or the principal tensile stress tau_zone of a slab in tension)
// against the limits, the design stress the links cover, the spacing class and the zone's upper limit;
// the flanges the same way with the beam limits, zone 2 being their last.
void shear_zones(OldDesign *d, const CompressionZone &cz, double tau0, double tau_zone, double slab_lim1,
                 const double tau_f[3]) {
    ShearSection *s = d->s;
    const double *c = d->c;
    const bool min_r = s->min_reinf_switch != 0;
    const bool reduce = min_r && !cz.tension_member;  // a tension member has no reduced coverage
    int zone;
    double design, upper;
    if (d->slab) {
        if (tau_zone < slab_lim1) {
            zone = 1;
            design = min_r ? 0.0 : tau0;
            upper = s->member_kind == 2 ? c[kSlabZone1Kind2] : c[kSlabZone1];
        } else if (tau0 < c[kSlabZone2]) {
            zone = 2;
            design = min_r ? reduced_coverage(tau0, c[kSlabZone2]) : tau0;
            upper = c[kSlabZone2];
        } else if (s->joint_switch && tau0 <= c[kTau03] + 0.001) {
            zone = 1;
            design = tau0;
            upper = c[kTau03];
        } else {
            zone = 3;
            design = tau0;
            upper = c[kSlabZone2];
            d->flags |= SHEAR_NO_DESIGN;
        }
    } else if (tau0 < c[kTau011]) {
        zone = 1;
        design = reduce ? kMinCoverage * tau0 : tau0;
        upper = c[kTau011];
    } else if (tau0 < c[kTau02]) {
        zone = 2;
        design = reduce ? reduced_coverage(tau0, c[kTau02]) : tau0;
        upper = c[kTau02];
    } else {
        zone = 3;
        design = tau0;
        upper = c[kTau03];
        // Beyond τ03 the struts fail; thin members and tension members have no zone 3 at all.
        if (!(tau0 < c[kTau03]) || d->h < kThinMember || cz.tension_member) d->flags |= SHEAR_NO_DESIGN;
    }
    s->spacing_class[0] = s->joint_switch ? zone - 1 : zone;
    s->ratio[0] = d->k_V * design;
    s->V_Rd_max = upper;
    for (int i = 1; i < d->n_p && i < 3; ++i) {
        const double tf = tau_f[i];
        int fz;
        double fd;
        if (tf < c[kTau011]) {
            fz = 1;
            fd = reduce ? kMinCoverage * tf : tf;
        } else if (tf < c[kTau02]) {
            fz = 2;
            fd = reduce ? reduced_coverage(tf, c[kTau02]) : tf;
        } else {
            fz = 2;
            fd = tf;
            d->flags |= SHEAR_FLANGE_STRUT;
        }
        s->spacing_class[i] = fz;
        s->ratio[i] = d->k_V * fd;
    }
}

// Links of the web and the flanges for the design stresses in ratio[]; a flange whose strut fails
// gets -1.
void shear_links(OldDesign *d) {
    ShearSection *s = d->s;
    if (d->flags & SHEAR_NO_DESIGN) return;
    const int type = d->type;
    s->transverse_reinf[0] = kLinkFactor * d->b_w * s->ratio[0] / d->beta_s;
    if (type == 1 || type == 2) s->transverse_reinf[1] = kLinkFactor * s->flange_depth * s->ratio[1] / d->beta_s;
    if (type == 2) s->transverse_reinf[2] = kLinkFactor * s->bottom_flange_depth * s->ratio[2] / d->beta_s;
    if (d->flags & SHEAR_FLANGE_STRUT) {
        if (type == 1 || type == 2) s->transverse_reinf[1] = -1.0;
        if (type == 2) s->transverse_reinf[2] = -1.0;
    }
}

// The shear design of the web and the flanges. False when the lever arm is not positive.
bool shear_design(OldDesign *d) {
    ShearSection *s = d->s;
    const CompressionZone cz = compression_zone(*d);
    if (!(cz.z >= 0.001)) return false;  // τ0 divides by the lever arm
    s->z = cz.z;
    s->long_reinf = cz.z;

    const double tau0 = 10.0 * d->V_w / (d->b_w * cz.z);  // kN/cm² to MN/m²
    s->resistance[0] = tau0;
    const double slab_lim1 = d->f * (s->member_kind == 2 ? d->c[kSlabZone1Kind2] : d->c[kSlabZone1]);
    // A slab in tension with minimum reinforcement decides zone 1 by its principal tensile stress.
    double tau_zone = tau0;
    if (cz.tension_member && d->slab && s->min_reinf_switch) {
        double s1, s2, tm, sm;
        Get_Principal_Stresses(0, d->h, d->b_w, 0, 0, 0, 0, s->N, s->M, d->V_w, &s1, &s2, &tm, &sm);
        if (s1 < slab_lim1) tau_zone = s1;
    }
    double tau_f[3] = {0.0, 0.0, 0.0};
    flange_stresses(d, cz, tau0, tau_f);

    if (!cz.within && s->N < -0.001) compressed_member(d, tau0, slab_lim1);
    else shear_zones(d, cz, tau0, tau_zone, slab_lim1, tau_f);
    shear_links(d);
    return true;
}

// The torsion parts of the section: one rectangle, circle or box, or the web and flanges of T and I
// sections sharing T_w in proportion to their I_t. Answers the number of parts.
int torsion_parts(const OldDesign &d, TorsionPart parts[3]) {
    const ShearSection *s = d.s;
    const double h = d.h, b_w = d.b_w, w_T = d.w_T;
    // Wall thickness of the thin-walled section: given, else twice the smaller axis distance.
    const double d1 = s->t_ef >= 0.001 ? s->t_ef : 2.0 * std::min(s->axis_dist_top, s->axis_dist_bottom);
    const double a_t = s->axis_dist_top, a_b = s->axis_dist_bottom;
    const double core_h = h - a_t - a_b;
    int n_parts = 1;
    if (d.type == 0) {
        parts[0] = torsion_part(b_w, h, core_h, b_w - d1);
        parts[0].T = d.T_w;
    } else if (d.type == 1 || d.type == 2) {
        const double h_f = s->flange_depth, h_fu = d.type == 2 ? s->bottom_flange_depth : 0.0;
        const double web_h = d.type == 1 ? h - h_f / 2.0 : h - (h_f + h_fu) / 2.0;
        parts[0] = torsion_part(b_w, web_h, web_h - a_t - a_b, b_w - d1);
        parts[1] = torsion_part(h_f, s->flange_width, h_f - 2.0 * a_t, s->flange_width - d1);
        n_parts = 2;
        if (d.type == 2) {
            parts[2] = torsion_part(h_fu, s->bottom_flange_width, h_fu - 2.0 * a_b, s->bottom_flange_width - d1);
            n_parts = 3;
        }
        double sum_I = 0.0;
        for (int i = 0; i < n_parts; ++i) sum_I += parts[i].I_t;
        for (int i = 0; i < n_parts; ++i) parts[i].T = sum_I > 0.0 ? d.T_w * parts[i].I_t / sum_I : 0.0;
    } else if (d.type == 3) {
        const double R = s->flange_depth;
        const double r = s->bottom_flange_depth >= 0.001 ? s->bottom_flange_depth : 0.0;
        const double J = (R * R * R * R - r * r * r * r) * kPi / 2.0;  // polar moment of the ring
        parts[0].W_t = J > 0.0 ? J / R : 0.0;
        parts[0].A_k = kPi * (R - a_b) * (R - a_b);
        parts[0].u_k = 2.0 * kPi * (R - a_b);
        parts[0].T = d.T_w;
    } else {  // box: Bredt over the thinnest wall, or the solid rectangle of the torsion width
        parts[0].A_k = core_h * (w_T - d1);
        parts[0].u_k = 2.0 * ((w_T - d1) + core_h);
        parts[0].T = d.T_w;
        if (s->web_thickness_1 > 0.0) {
            const double t = std::min({s->web_thickness_1, s->web_thickness_2, s->slab_thickness_top,
                                       s->slab_thickness_bottom, d1, 2.0 * std::min(a_t, a_b)});
            parts[0].W_t = 2.0 * parts[0].A_k * t;
        } else {
            Torsion_Constants_Rect(std::min(w_T, h), std::max(w_T, h), &parts[0].W_t, &parts[0].I_t);
        }
    }
    return n_parts;
}

// The torsion design and the interaction with shear; answers the closed flag word.
int torsion_design(OldDesign *d) {
    ShearSection *s = d->s;
    const double *c = d->c;
    TorsionPart parts[3] = {};
    const int n_parts = torsion_parts(*d, parts);
    double tau_T[3] = {0.0, 0.0, 0.0};
    bool bad_core = false;
    for (int i = 0; i < n_parts; ++i) {
        tau_T[i] = parts[i].W_t > 0.0 ? parts[i].T / parts[i].W_t : 0.0;
        s->V_comb[i] = tau_T[i];
        // A core that does not close (a flange no thicker than its two bar layers) takes no torsion.
        if (parts[i].A_k < 0.001 || parts[i].u_k < 0.001 || !(parts[i].W_t > 0.0)) bad_core = true;
    }
    const bool both = d->gamma * std::fabs(s->V) > kNoShear && d->T_w > kNoWorkingTerm;
    if (bad_core || tau_T[0] > c[kTau02]) {
        d->flags |= SHEAR_TORSION_FAILED;
        if (both) d->flags |= SHEAR_INTERACTION;
        return close_old_flags(d->flags);
    }
    if (tau_T[0] < kTorsionNoneOfTau02 * c[kTau02]) {
        d->flags |= SHEAR_TORSION_NONE;
    } else {
        for (int i = 0; i < n_parts; ++i) {
            s->torsion_stirrups[i] = kTorsionLinkFactor * parts[i].T / (parts[i].A_k * d->beta_s);
            s->torsion_long[i] = kCmPerM * parts[i].u_k * s->torsion_stirrups[i];
        }
    }
    if (both) {
        if (d->flags & (SHEAR_NO_DESIGN | SHEAR_TORSION_FAILED)) {
            d->flags |= SHEAR_INTERACTION;
        } else {
            // Utilisation of shear and torsion together; thin members take both against τ02.
            for (int i = 0; i < d->n_p; ++i) {
                const double t0 = s->resistance[i], tT = s->V_comb[i];
                double u = d->h < kThinMember ? (t0 + tT) / c[kTau02] : t0 / c[kTau03] + tT / c[kTau02];
                if (u > kInteractionLimit) {
                    if (u < kInteractionTolerance) u = kInteractionLimit;
                    else d->flags |= SHEAR_INTERACTION;
                }
                s->interaction[i] = u;
            }
        }
    }
    return close_old_flags(d->flags);
}

}  // namespace

int Design_Shear_Old_Code(ShearSection *s) {
    const MaterialSet *m = s->material_set;
    const int bad = Shear_Bad_Input_Flags(s->V, s->T);
    if (!m || m->n_concrete < 1 || !m->concrete) return bad;
    const int grade = m->concrete[0].grade;
    if (grade < 0 || grade >= kOldGrades) return bad;  // the grades of this code only

    OldDesign d{};
    d.s = s;
    d.m = m;
    if (!old_link_steel(s, m, &d.beta_s)) return SHEAR_BAD_STEEL;
    working_loads(&d);
    d.type = s->section_type;
    d.slab = d.type == 0 && s->member_kind >= 1;
    d.n_p = (d.type >= 0 && d.type <= 4) ? kShearParts[d.type] : 0;
    d.h = s->height;
    stress_limits(&d, grade);

    d.w_T = s->web_width;
    bool web_gone = false;
    if (d.type == 4) {
        d.w_T = Shear_Box_Web_Width(s);
        if (s->web_width < 0.001) {
            d.flags = SHEAR_NO_DESIGN;
            web_gone = true;
        }
    }
    d.b_w = s->web_width;

    const bool shear = !(d.gamma * std::fabs(s->V) < kNoShear || d.gamma < kNoFactor);
    if (!web_gone && !shear) clear_shear_results(s);
    else if (!web_gone && !shear_design(&d)) return SHEAR_BAD_STEEL;

    if (!(d.gamma * std::fabs(s->T) >= kNoTorsion && d.gamma >= kNoFactor)) {
        for (int i = 0; i < 3; ++i) s->torsion_stirrups[i] = s->V_comb[i] = 0.0;
        return close_old_flags(d.flags);
    }
    return torsion_design(&d);
}
