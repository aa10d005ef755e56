// Shear design to EN 1992-1-1 6.2 and its national family: materials and annex values, shear width,
// forces, compression zone and lever arm, strut angle, V_Rd,max (6.9, 6.14), V_Rd,c (6.2a/b, 12.6.3),
// stirrups (6.8, 6.13) and the minimum shear reinforcement (9.2.2 (5)). The construction joint, the
// flange connections and the torsion stage follow in flange_joint.cpp and torsion.cpp.
#include "mechanics/shear_ec2.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "annex/nad_ec2.h"
#include "annex/nad_norm.h"
#include "material/concrete_grades.h"
#include "material/plane_geometry.h"
#include "material/material_set.h"
#include "material/steel_grades.h"
#include "mechanics/section_values.h"
#include "mechanics/shear_work.h"

namespace {

constexpr double kDegPerRad = 57.29577951308232;
constexpr double kPi = 3.14159265358979323846;
constexpr double kCot1Degree = 57.28996163075943;  // θ = 1°: a strut angle left free
constexpr double kNoLeverArmLimit = std::numeric_limits<double>::infinity();
// The national lever-arm limit keeps at least the cover and 3 cm (30 mm) off d, or twice the cover
// where that is less.
constexpr double kLeverArmLimitCover = 3.0;

double interpolate(double x1, double y1, double x2, double y2, double x) {
    double y = 0.0;
    Interpolate_In_Range(x1, y1, x2, y2, x, &y);
    return y;
}

}  // namespace

ShearFamily Shear_Family(const MaterialSet *m) {
    ShearFamily f;
    f.old_code = m->new_code == 0;
    f.ec_1_1 = !f.old_code && m->en1992_1_1 != 0;
    f.bridge = !f.old_code && m->en1992_2 != 0;
    f.ec = f.ec_1_1 || f.bridge;
    f.onorm = !f.old_code && !f.ec && m->oenorm != 0;  // the EC flags rule, as in the material code type
    f.din = !f.ec && !f.onorm;
    f.fb102 = !f.old_code && m->din_fb102 != 0;
    f.national = f.ec && m->nad && m->nad->rules_indicator != 0;
    f.recommended = f.ec && !f.national;
    return f;
}

double Shear_Lever_Arm_Limit(const MaterialSet *m, double d, double c) {
    const ShearFamily f = Shear_Family(m);
    if (f.onorm || (f.ec && !f.national) || !(c > 0.001)) return kNoLeverArmLimit;
    return d - c - std::min(c, kLeverArmLimitCover);
}

namespace {

// Code family, materials and the annex values the shear stages use. False when the set cannot carry
// a design (no concrete entry or annex record, a strength or factor that is not positive).
bool load_materials(ShearWork &w) {
    const MaterialSet *m = w.s->material_set;
    if (!m || m->n_concrete < 1 || !m->concrete || !m->nad) return false;
    w.nad = m->nad;
    const NadEC2Params &n = *m->nad;

    const ShearFamily f = Shear_Family(m);
    w.old_code = f.old_code;
    w.ec_1_1 = f.ec_1_1;
    w.bridge = f.bridge;
    w.ec = f.ec;
    w.onorm = f.onorm;
    w.din = f.din;
    w.fb102 = f.fb102;
    w.national = f.national;
    w.recommended = f.recommended;
    w.edition = Get_Norm_Edition();

    const ConcreteMaterial &c = m->concrete[0];
    w.fck = c.fck;
    w.fctm = c.fctm;
    w.fcd = c.fcd;
    w.eta1 = c.eta1;
    w.grade = c.grade;
    w.lightweight = c.lightweight != 0;
    w.gamma_c = m->gamma_c;
    w.gamma_s = m->gamma_s;
    // Written so that NaN fails as well: every one of them divides or sits under a root.
    if (!(w.fck > 0.0) || !(w.fcd > 0.0) || !(w.eta1 > 0.0) || !(w.fctm >= 0.0) || !(w.gamma_c > 0.0) ||
        !(w.gamma_s > 0.0))
        return false;
    w.glass_long = m->n_steel >= 1 && m->steel && m->steel[0].index == Steel_Glass_Fibre;

    if (w.bridge) {  // EN 1992-2 6.2.2 (101), 6.2.3 (2), (103)
        w.C = n.c_rd_c_bridge;
        w.k1 = n.k1_shear_bridge;
        w.cot_min = n.cot_theta_min_bridge;
        w.cot_max = n.cot_theta_max_bridge;
        w.alpha_cw = n.alpha_cw_bridge;
        w.nu_1 = n.nu_1_bridge;
        w.nu_1_fixed = n.form_nu_1_bridge == NAD_EC2_FORM_CONSTANT;
    } else {  // 6.2.2 (1), 6.2.3 (2), (3)
        w.C = n.c_rd_c;
        w.k1 = n.k1_shear;
        w.cot_min = n.cot_theta_min;
        w.cot_max = n.cot_theta_max;
        w.alpha_cw = n.alpha_cw;
        w.nu_1 = n.nu_1;
        w.nu_1_fixed = n.form_nu_1 == NAD_EC2_FORM_CONSTANT;
    }
    const NadEC2MinShear v_min = NAD_EC2_Min_Shear(n, w.bridge, false);
    w.v_min_value = v_min.coefficient;
    w.v_min_fixed = v_min.constant;
    w.nu_V = n.nu_shear;  // 6.2.2 (6) and 6.3.2 (4) stay the building values for bridges
    w.nu_T = n.nu_torsion;
    w.nu_fixed = n.form_nu == NAD_EC2_FORM_CONSTANT;
    if (!(w.cot_min > 0.0) || !(w.cot_max > 0.0)) return false;  // divisors of the strut
    w.C /= w.gamma_c;  // the annex keeps C_Rd,c multiplied by γc
    return true;
}

// Design tensile strength, the limit of the uncracked check and the cap of the plain-concrete rule;
// lightweight concrete and the national factor η of high-strength concrete. False for a bad factor.
bool tensile_strength_and_lightweight(ShearWork &w) {
    const MaterialSet *m = w.s->material_set;
    if (w.old_code || w.onorm) {
        w.f_ctd = 0.7 * w.fctm / w.gamma_c;
        w.f_ct_max = w.f_ct_lim = 0.0;
    } else if (w.ec) {
        w.f_ctd = 0.85 * 0.7 * w.fctm / w.gamma_c;  // α_ct 0.85 times f_ctk;0.05 = 0.7 f_ctm
        w.f_ct_max = w.f_ct_lim = w.f_ctd;
    } else if (w.edition == 0) {  // DIN 1045-1 (8.08)
        const double g = Concrete_Gamma_By_Kind(m->situation, w.fck, w.gamma_c);
        if (!(g > 0.0)) return false;
        w.f_ctd = 0.7 * w.fctm / g;
        w.f_ct_max = 2.7 / g;
        w.f_ct_lim = 1.0;
    } else {  // DIN 1045-1 (7.01)
        w.f_ctd = 0.7 * w.fctm / w.gamma_c;
        w.f_ct_max = 2.7 / w.gamma_c;
        w.f_ct_lim = 1.0;
        w.C = 0.1;
    }
    w.s->f_ctd = w.f_ctd;

    if (w.lightweight) {  // 11.6.1, 11.6.2
        const NadEC2Params &n = *w.nad;
        if (w.ec_1_1 && w.national) w.cot_max = 2.0;
        if (w.ec_1_1 || w.edition != 1) w.C = n.c_lrd_c / w.gamma_c;
        w.k1 = n.k_l1;
        const NadEC2MinShear v_l_min = NAD_EC2_Min_Shear(n, w.bridge, true);
        w.v_min_value = v_l_min.coefficient;
        w.v_min_fixed = v_l_min.constant;
        w.nu_V = n.nu_l_shear;
        w.nu_T = n.nu_l_torsion;
        w.nu_fixed = n.form_nu_l == NAD_EC2_FORM_CONSTANT;
        w.nu_1 = n.nu_1l;
        w.nu_1_fixed = n.form_nu_1l == NAD_EC2_FORM_CONSTANT;
    }
    w.eta = 1.0;
    if (w.national && w.fck >= 50.00000000000004) w.eta = 1.1 - 0.002 * w.fck;  // high-strength concrete
    return true;
}

// Brings the stirrup inclination into 45..90 degrees and stores it: an angle above 90 is read from
// the other side, one below 45 counts as 45, one at or near 0 or above 89 as vertical stirrups.
void stirrup_angle(ShearWork &w) {
    double a = w.s->stirrup_angle;
    // The steps of 90 below leave a huge angle unchanged in floating point; reduce it first (the
    // result depends only on the angle modulo 90).
    if (a > 1.0e4) a = std::fmod(a, 90.0) + 270.0;
    if (a < -1.0e4) a = std::fmod(a, 90.0) - 270.0;
    if (a > 90.001) {
        double before;
        do {
            before = a;
            a -= 90.0;
        } while (before > 180.001);
    }
    if (a < -0.001) {
        double before;
        do {
            before = a;
            a += 90.0;
        } while (before < -90.001);
    }
    if (a < 0.001 || a > 89.0) {
        a = 90.0;
        w.cot_a = 0.0;
        w.sin_a = 1.0;
        w.cos_a = 0.0;
    } else if (a < 45.0) {
        a = 45.0;
        w.cot_a = 1.0000000000000002;
        w.cos_a = 0.7071067811865476;
        w.sin_a = 0.7071067811865475;
    } else {
        const double r = a / kDegPerRad;
        w.sin_a = std::sin(r);
        w.cos_a = std::cos(r);
        w.cot_a = w.cos_a / w.sin_a;
    }
    w.alpha = a;
    w.s->stirrup_angle = a;
}

// Steel of the shear reinforcement. False when it cannot be used as stirrups.
bool stirrup_steel(ShearWork &w) {
    ShearSection *s = w.s;
    const MaterialSet *m = s->material_set;
    const int idx = s->steel_index;
    if (idx >= 0 && idx <= 2) {  // older steels 220, 420, 500
        w.f_ywk = Steel_Fyk(idx);
        w.f_ywd = w.f_ywk / w.gamma_s;
    } else if (idx == Steel_Glass_Fibre) {
        return false;  // glass-fibre bars cannot be bent into stirrups
    } else if (idx == Steel_Lattice_Girder) {
        w.lattice = true;
        w.f_ywk = 420.0;
        w.f_ywd = 420.0 / w.gamma_s;
        s->joint_dynamic = 0;
        s->joint_beta = 1.0;
        s->joint_normal_force = 0.0;
        w.thr1 = w.alpha < 55.0 ? 0.25 : 0.3 * (1.0 + std::sin((w.alpha - 55.0) / kDegPerRad));
    } else if (idx >= 3 && idx <= 12) {
        w.f_ywk = Steel_Fyk(idx);
        w.f_ywd = w.f_ywk / w.gamma_s;
    } else if (idx == Steel_User_Index) {
        if (!m->steel || m->n_steel < 1 || m->steel[0].index == Steel_Glass_Fibre) return false;
        w.f_ywd = m->steel[0].fyd;
        w.f_ywk = w.f_ywd * w.gamma_s;
    } else {
        return false;
    }
    return w.f_ywd > 0.0;  // stirrups without strength cannot carry anything (a_sw divides by it)
}

// Shear width, area and the factors of oblique shear; false when a box web vanishes.
bool shear_width(ShearWork &w) {
    ShearSection *s = w.s;
    w.h = s->height;
    w.f_V = w.f_a = 1.0;
    switch (s->section_type) {
    case 3: {
        const double R = s->flange_depth, r = s->bottom_flange_depth;
        w.A_c = kPi * (R * R - r * r);
        break;
    }
    case 0: case 1: case 2:
        // σ_cp = N_Ed/A_c with the area of the whole section (EN 1992-1-1 6.2.2 (1)): a flange
        // counts, the web width stays the shear width.
        w.A_c = s->area;
        break;
    case 4: {
        const double w_T = Shear_Box_Web_Width(s);
        if (s->web_width < 0.001) return false;
        w.A_c = w.h * s->web_width;
        w.w_T = w_T;
        break;
    }
    default:
        w.A_c = 0.0;
        break;
    }
    w.b = 10.0 * s->web_width;
    w.V_N = 1000.0 * std::fabs(s->V);

    if (s->section_type == 0 && std::fabs(s->V_y) > 0.001) {
        // Oblique shear on a rectangle: an equivalent width, a larger strut resistance and more
        // stirrups (both legs of the skew stress field).
        double r, W, P;
        if (std::fabs(s->V) > 0.001) {
            r = std::fabs(s->V_y / s->V) * w.h / s->web_width;
            W = 10.0 * s->web_width;
            P = w.h / s->web_width;
        } else {
            r = std::fabs(s->V / s->V_y) * s->web_width / w.h;
            W = 10.0 * w.h;
            P = s->web_width / w.h;
        }
        double q;
        if (r > 1.0) {
            q = 1.0 / r;
            W *= P;
            P = 1.0 / P;
        } else {
            q = r;
        }
        const double sq = std::sqrt(q);
        w.V_N = 1000.0 * std::sqrt(s->V * s->V + s->V_y * s->V_y);
        w.b = W * (1.0 + (std::min(P, 1.0) - 1.0) * sq);
        w.f_V = 1.0 + 0.6666666666666667 * sq;
        const double m = std::min(P, 1.0 / P);
        const double t = sq * (2.0 / std::sqrt(m * m + 1.0) - 1.0);
        w.f_a = t < 0.0 ? 1.0 : (t > 1.0 ? 2.0 : 1.0 + t);
    }
    return true;
}

void normal_stress(ShearWork &w) {
    w.sigma_cp = w.A_c > 0.0 ? 10.0 * w.s->N / w.A_c : 0.0;
    if (w.ec) w.sigma_cp = std::max(w.sigma_cp, -0.2 * w.fcd);  // 6.2.2 (1): σ_cp < 0.2 f_cd
}

// Compression zone, uncracked check and the inner lever arm. Returns 0, or the flag word to end with.
int lever_arm(ShearWork &w) {
    ShearSection *s = w.s;
    w.x = s->xd_ratio * s->eff_depth;
    if (std::fabs(w.x) < 0.001) w.x = 0.0;

    bool cracked = true;
    if (s->principal_check) {
        const bool circle = s->section_type == 3;
        double s1, s2, tau, sum;
        Get_Principal_Stresses(circle ? 3 : 0, w.h, circle ? 2.0 * s->bottom_flange_depth : s->web_width, 0, 0,
                               0, 0, s->N, s->M, s->V, &s1, &s2, &tau, &sum);
        cracked = s1 >= w.f_ct_lim + 0.001;
        if (!cracked) {
            w.uncracked = true;
            w.flags |= SHEAR_UNCRACKED;
            if (std::fabs(w.x - w.h) < 0.001) {
                w.x = w.h;
                w.h_x = w.h;
            } else if (w.x > w.h || w.x <= 0.0) {
                w.h_x = w.h;
            } else {  // only the compression zone is uncracked: work on the section of depth x
                if (s->section_type == 3) {
                    const double R = s->flange_depth, r = s->bottom_flange_depth;
                    double Rx = 0.3183098861837907 * w.x;
                    if (Rx < r) Rx = R;
                    w.A_c = kPi * (Rx * Rx - r * r);
                } else {
                    w.A_c = w.x * s->web_width;
                    w.h = w.x;
                }
                normal_stress(w);
                w.flags |= SHEAR_REDUCED_SECTION;
                w.h_x = w.x;
            }
        }
    }
    if (cracked) {
        w.h_x = s->limit_to_d ? s->eff_depth : w.h;
        if (std::fabs(w.x - w.h_x) < 0.001) w.x = w.h_x;
    }

    // National lever-arm limit z <= max(d - c_v,l - 30 mm, d - 2 c_v,l), c_v,l the cover of the
    // longitudinal bars in the compression zone (mm; +infinity where the rules take none).
    const auto national_lever_arm = [&](double d_cm) {
        return 10.0 * Shear_Lever_Arm_Limit(s->material_set, d_cm, s->cover_long_bars);
    };
    const bool national_limit = std::isfinite(national_lever_arm(s->eff_depth));
    bool within = true;
    if (w.x < 0.001 || w.x > w.h_x - 0.001) {
        if (s->N > 0.001) {  // no compression zone: the section is entirely in tension
            w.tension = true;
            within = false;
            w.z = s->section_type == 3 ? 11.780972450961723 * (s->flange_depth - s->axis_dist_bottom)
                                       : 10.0 * (w.h - s->axis_dist_top - s->axis_dist_bottom);
        } else if (s->N < -0.001) {  // fully compressed
            w.compressed = true;
            within = false;
            if (s->section_type == 3) {
                const double R = s->flange_depth, r = s->bottom_flange_depth;
                if (r < 0.001) w.z = 11.780972450961723 * R;
                else if (R == r) w.z = 0.0;
                else w.z = 11.780972450961724 * (R * R * R * R - r * r * r * r) / (R * R * R - r * r * r);
            } else {
                // 2/3 h (mm from cm), but no higher than the truss the stirrups can form: they hang the
                // load from one bar layer to the other, whatever the strains between them. Nor
                // higher than the lever arm of the bending design, which the section had already
                // while the less compressed bars were still stretched: the lever arm does not grow
                // when they become compressed.
                w.z = std::min(10.0 * kCompressedLeverRatio * w.h,
                               10.0 * (s->height - s->axis_dist_top - s->axis_dist_bottom));
                if (s->compressed_lever_arm > 0.001)
                    w.z = std::min(w.z, 10.0 * s->compressed_lever_arm);
                // The national limit as for a section with a compression zone, d running from the
                // more compressed face to the bars at the other. It is not marked as a limited z:
                // the joint would then take 0.9 d, more than this section has.
                if (national_limit && s->compressed_lever_depth > 0.001) {
                    const double z_n = national_lever_arm(s->compressed_lever_depth);
                    if (z_n < 0.001) return w.flags | SHEAR_BAD_STEEL;
                    w.z = std::min(w.z, z_n);
                }
            }
            if (w.A_sl > 1e-5) w.A_sl = 0.0;
        }
    }
    if (within) {
        w.z = s->lever_ratio < 0.001 ? 0.9 * w.d : s->lever_ratio * w.d;
        if (national_limit) {
            const double z_n = national_lever_arm(s->eff_depth);
            if (z_n < 0.001) return w.flags | SHEAR_BAD_STEEL;
            if (z_n < w.z) {
                w.z = z_n;
                w.z_limited = true;
            }
        }
    }
    // A member under axial force, such as the chord of a beam beside an opening: its stirrups enclose
    // both bar layers and hang the load from one to the other, so the truss is never higher than the
    // distance of the layers, whatever the strains between them. 0.9 d (6.2.3 (1)) holds only for
    // members without axial force, and the bending lever arm of a deep compression zone reaches above
    // the bars; without this limit the stirrups would fall as the compression grows.
    if (s->bar_layer_distance > 0.001) w.z = std::min(w.z, 10.0 * s->bar_layer_distance);
    // Every resistance and reinforcement divides by z: a lever arm that is not positive (bar axes
    // beyond the section of a tension member) cannot be designed.
    if (!(w.z >= 0.001)) return w.flags | SHEAR_BAD_STEEL;
    s->z = w.z / 10.0;
    return 0;
}

// The upper limit U of cot θ of a member in axial tension (σ_cp > 0), with or without a compression
// zone: it falls from U over a band of the mean tension that ends at the mean tensile strength
// f_ctm, the stress at which a member under tension cracks through by itself (f_ct,eff = f_ctm of
// EN 1992-1-1 7.3.2 (2)). The struts cannot cross such cracks at a flat angle by aggregate
// interlock, so from there on the lower limit holds, as for a member entirely in tension. Over the
// band the limit passes linearly, whatever the state of the compression zone: the stirrups grow with
// the tension from N = 0 on and do not step where a chord's force passes zero or its compression
// zone closes. A fixed lower limit for every member in tension made them leap by a factor of up to
// 2.5 where a chord's force passed zero, and the sign of a force within the noise of the design
// decided.
double tension_band_share(const ShearWork &w) {
    return w.fctm > 0.0 ? std::min(std::max(w.sigma_cp / w.fctm, 0.0), 1.0) : 1.0;
}
double tension_band(const ShearWork &w, double U) {
    return U - tension_band_share(w) * std::max(U - w.cot_min, 0.0);
}

// The limits of a θ chosen between min and max cot θ as the record reports them: the upper value U
// of the family and, in axial tension, the band that lowers it.
void report_strut_limit(const ShearWork &w, int rule, double U, bool axial_tension) {
    ShearStrutLimit &lim = w.s->strut_limit;
    lim.rule = rule;
    const double N_over_A = w.A_c > 0.0 ? 10.0 * w.s->N / w.A_c : 0.0;
    lim.sigma_cd = -w.sigma_cp;
    lim.sigma_limited = w.sigma_cp > N_over_A;  // raised to -0.2 f_cd (6.2.2 (1))
    lim.A_c = w.A_c;
    lim.cot_min = w.cot_min;
    lim.cot_max = w.cot_max;
    lim.f_cd = w.fcd;
    lim.f_ctm = w.fctm;
    lim.upper = U;
    lim.band = axial_tension ? tension_band_share(w) : 0.0;
    lim.limit = axial_tension ? tension_band(w, U) : U;
}

// Strut angle θ between the lower value L and the upper value U of the family (6.2.3 (2)).
void strut_angle(ShearWork &w) {
    ShearSection *s = w.s;
    double L = 0.0, U = 0.0, cot;
    bool bounded = true;
    s->strut_limit = ShearStrutLimit{};
    const bool axial_tension = s->N > 0.001;  // also with a compression zone
    if (w.lattice) {
        cot = w.cot_in >= 1.0 ? std::min(w.cot_in, w.cot_max) : 1.0;
        bounded = false;
    } else if (s->simplified_strut && w.theta_in < 2.0) {
        // cot θ = 1.2 for bending and bending with axial compression, 1.0 with axial tension
        if (w.tension) {
            cot = 1.0;
            w.flags |= SHEAR_ALL_TENSION;
        } else {
            cot = axial_tension ? 1.0 : 1.2;
        }
        bounded = false;
    } else if (!w.onorm && (!w.ec || w.national)) {
        // National rule: cot θ <= (1.2 + 1.4 σ_cd/f_cd)/(1 - V_Rd,cc/V_Ed) with the concrete share
        // V_Rd,cc = 0.24 η1 (1 - 1.2 σ_cd/f_cd) f_ck^(1/3) b_w z (σ_cd positive in compression).
        // An axial tension enters through σ_cd, continuously in N, and the limit passes over the
        // band of tension_band to the lower limit of a member cracked through by its tension. For
        // V_Ed <= V_Rd,cc the formula sets no limit and the upper value holds; just above V_Rd,cc it
        // is unbounded, so the limit passes there without a step as well.
        L = w.cot_min;
        U = w.cot_max;
        if (w.tension) w.flags |= SHEAR_ALL_TENSION;
        if (w.V_comb - w.V_part > 0.001 && w.V_part < 0.001) {
            U = 1.0;  // torsion only
        } else if (w.V_comb >= 0.001) {
            const double t = std::fabs(s->T) > 1e-9 ? w.t : w.b;
            double V_cc =
                0.24 * w.eta1 * (1.0 + 1.2 * w.sigma_cp / w.fcd) * std::cbrt(w.fck) * w.z * t;
            V_cc = std::max(V_cc, 0.0);
            double formula = 0.0;
            if (V_cc <= w.V_comb - 0.001) {
                U = formula = (1.2 - 1.4 * w.sigma_cp / w.fcd) / (1.0 - V_cc / w.V_comb);
                U = std::min(std::max(U, w.cot_min), w.cot_max);
            }
            report_strut_limit(w, SHEAR_STRUT_NATIONAL, U, axial_tension);
            s->strut_limit.V_Rd_cc = V_cc / 1000.0;
            s->strut_limit.V_Ed = w.V_comb / 1000.0;
            s->strut_limit.formula = formula;
        }
        if (axial_tension) U = tension_band(w, U);
    } else if (w.ec) {  // EN-recommended: 1 <= cot θ <= 2.5 unless the annex says otherwise
        L = w.cot_min;
        U = w.cot_max;
        if (w.tension) w.flags |= SHEAR_ALL_TENSION;
        report_strut_limit(w, SHEAR_STRUT_RECOMMENDED, U, axial_tension);
        if (axial_tension) U = tension_band(w, U);
    } else {  // ÖNORM B 4700: limits by the stress of the longitudinal reinforcement
        const double sl = s->steel_stress;
        if (std::fabs(sl) < 0.001 || sl >= w.f_ywd - 0.001 || std::fabs(s->T) > 1e-9) {
            L = 0.625;
            U = 1.6666666666666667;
        } else if (sl >= 0.001) {
            L = interpolate(0.0, 0.4, w.f_ywd, 0.6, sl);
            U = interpolate(0.0, 2.5, w.f_ywd, 1.6, sl);
        } else {
            L = 0.4;
            U = 2.5;
        }
    }
    if (bounded) cot = L <= w.cot_in ? std::min(w.cot_in, U) : L;
    w.cot_lower = bounded ? L : 0.0;
    w.cot_t = cot;
    w.tan_t = 1.0 / cot;
    s->theta = std::atan(w.tan_t) * kDegPerRad;
}

double strut_factor(const ShearWork &w, double cot, double tan) {
    const double sf = w.cot_a >= 0.001 ? (w.cot_a + cot) / (cot * cot + 1.0) : 1.0 / (tan + cot);
    return std::min(sf, w.cap);
}

// Minimum of v_Rd,c (6.2.2 (1)) of the family, for the size factor k.
double v_min_of(const ShearWork &w, double k) {
    const double d_cm = w.s->eff_depth;
    if (w.din) {
        if (w.edition == 0) {
            double kappa;
            if (d_cm > 80.0) {
                kappa = 0.0375;
            } else {
                const double e = 7.5e-05 * (600.0 - w.d);
                kappa = e > 0.0 ? 0.0525 : 0.0525 + e;  // 0.0525 up to d = 600 mm, 0.0375 at 800 mm
            }
            return kappa / w.gamma_c * std::sqrt(k * k * k * w.fck);
        }
        return 0.0525 / w.gamma_c * k * std::sqrt(k * w.fck);
    }
    // Recommended values: v_min = 0.035 k^3/2 f_ck^1/2 holds no partial factor. The annex stores the
    // coefficient times the persistent γc; NAD_EC2_Min_Shear gives it back divided by that stored
    // factor: dividing by the γc of the situation would raise v_min by 25 % in the accidental
    // situation (γc = 1.2) and so V_Rd,c above EN's, with too few stirrups.
    if (w.recommended) return w.v_min_fixed ? w.v_min_value : k * w.v_min_value * std::sqrt(k * w.fck);
    if (w.national) {
        double kappa;
        if (d_cm < 60.0) kappa = NAD_EC2_KAPPA1_NATIONAL;
        else if (d_cm > 80.0) kappa = 0.0375;
        else kappa = interpolate(600.0, NAD_EC2_KAPPA1_NATIONAL, 800.0, 0.0375, w.d);
        return kappa / w.gamma_c * k * std::sqrt(k * w.fck);
    }
    return 0.0;
}

// V_Rd,c of a cracked or uncracked section; false when a root would have a negative argument.
bool concrete_resistance(ShearWork &w) {
    ShearSection *s = w.s;
    const double rho = std::min(std::max(w.A_sl / (w.b * w.d), 0.0), 0.02);  // ρ_l <= 0.02
    s->ratio[0] = 100.0 * rho;
    double V;
    w.k = 1.0;
    if (w.uncracked && !w.onorm) {
        // Plain-concrete shear (12.6.3): f_cvd from the tensile strength and the normal stress.
        double f = w.f_ctd;
        if (w.din) {
            f = std::min(w.f_ctd, w.f_ct_max);
            const double r = (f - w.sigma_cp) * f;
            if (r < 0.0) return false;
            V = std::sqrt(r) * w.b * w.z;
        } else {
            const double root = std::sqrt((w.fcd + f) * f);
            const double sigma_lim = w.fcd - 2.0 * root;
            double F2 = (f - w.sigma_cp) * f;
            if (sigma_lim < -w.sigma_cp) {
                const double q = (2.0 * root - (w.sigma_cp + w.fcd)) / 2.0;
                F2 -= q * q;
            }
            const double k_p = w.national ? 100.0 * w.A_c / (w.b * w.z) : w.nad->k_p;
            if (F2 < 0.0 || !(k_p > 0.0)) return false;
            V = 100.0 * w.A_c / k_p * std::sqrt(F2);
        }
    } else if (!w.onorm) {
        // 6.2.2 (1): V_Rd,c = (C_Rd,c k (100 ρ_l f_ck)^(1/3) + k1 σ_cp) b_w d, at least (v_min + k1 σ_cp) b_w d.
        const double ratio = 20.0 / s->eff_depth;  // 200/d with d in mm
        w.k = ratio > 1.0000000000000002 ? 2.0 : 1.0 + std::sqrt(ratio);
        double v_c = w.C * w.k * std::cbrt(100.0 * rho * w.fck);
        if (s->vmin_switch) {
            const double v_min = v_min_of(w, w.k);
            if (v_min > v_c) {
                v_c = v_min;
                w.flags |= SHEAR_VMIN_GOVERNS;
            }
        }
        V = (v_c * w.eta1 - w.sigma_cp * w.k1) * w.b * w.d;
    } else {
        V = ((40.0 * rho + 1.2) * w.tau - 0.15 * w.sigma_cp) * w.b * w.d;
    }
    w.V_Rd_c = std::min(std::max(V, 0.0), w.V_Rd_max);
    s->resistance[0] = w.V_Rd_c / 1000.0;
    return true;
}

// Members that may do without stirrups: the longitudinal ratio that makes V_Rd,c reach V_Ed. Returns
// true when no stirrups are needed.
bool raised_ratio(ShearWork &w) {
    ShearSection *s = w.s;
    const double bd = w.b * w.d;
    double rho, V;
    if (!w.onorm) {
        const double kc = w.k * w.C;
        const double base = kc > 0.0 ? (w.sigma_cp * w.k1 + w.V0_N / bd) / kc : 0.0;
        rho = std::min(std::max(base * base * base * 0.01 / w.fck, 0.0), 0.02);
        double v = w.C * w.k * std::cbrt(100.0 * rho * w.fck);
        if (s->vmin_switch) v = std::max(v, v_min_of(w, w.k));
        V = (v * w.eta1 - w.sigma_cp * w.k1) * bd;
    } else {
        const double kt = w.k * w.tau;
        rho = kt > 0.0 ? 0.025 * ((w.V0_N / bd + 0.15 * w.sigma_cp) / kt - 1.2) : 0.02;
        rho = std::min(std::max(rho, 0.0), 0.02);
        V = ((40.0 * rho + 1.2) * w.k * w.tau - 0.15 * w.sigma_cp) * bd;
    }
    if (V < 0.0) {
        w.V_Rd_c = 0.0;
        return false;
    }
    V = std::min(V, w.V_Rd_max);
    w.V_Rd_c = V;
    if (w.V0_N < V + 0.001) {
        for (int i = 0; i < w.n_p; ++i) s->transverse_reinf[i] = 0.0;
        w.flags |= SHEAR_RAISED_RATIO;
        s->ratio[0] = 100.0 * rho;
        s->resistance[0] = V / 1000.0;
        return true;
    }
    return false;
}

// Minimum shear reinforcement (9.2.2 (5)) and the factor g of slabs and wide members: 10 the full
// minimum, 6 its 0.6 share (the unit factor 10 turns mm²/mm into cm²/m).
void minimum_reinforcement(ShearWork &w) {
    ShearSection *s = w.s;
    s->a_sw_calc = s->transverse_reinf[0];
    s->a_sw_min = 0.0;
    if (!s->min_reinf_switch) return;
    const bool above = w.V0_N >= w.V_Rd_c + 0.001;
    const double bh = s->web_width / s->height;
    double g = 10.0;
    if (s->member_kind == 1 && (w.din || w.national)) {
        if (bh < 4.0) g = 10.0;
        else if (bh <= 5.0) g = 10.0 * interpolate(4.0, 1.0, 5.0, above ? 0.6 : 0.0, bh);
        else g = above ? 6.0 : 0.0;
    } else if (s->member_kind == 2) {
        if (above) {
            g = 6.0;
        } else {
            g = 0.0;
            if (!w.fb102 && !w.onorm && std::fabs(s->V_0) > 1e-6 && bh < 5.0) w.flags |= SHEAR_SLAB_NO_MIN;
        }
    }
    double a_min;
    if (w.onorm) {
        a_min = w.f_ywd < 0.001 ? 0.0 : g * w.b * (0.15 * w.fctm / w.f_ywd) * w.sin_a;
    } else if (w.f_ywk < 0.001) {
        a_min = 0.0;
    } else if (w.din) {
        a_min = g * w.b * (w.nad->rho_w_min_coeff * w.fctm / w.f_ywk) * w.sin_a;
    } else if (w.recommended) {
        a_min = g * w.b * w.sin_a * (w.nad->rho_w_min_coeff * std::sqrt(w.fck) / w.f_ywk);
    } else {
        a_min = g * w.b * w.sin_a * (0.16 * w.fctm / w.f_ywk);
    }
    s->a_sw_min = a_min;
    if (s->transverse_reinf[0] < a_min) {
        s->transverse_reinf[0] = a_min;
        w.flags |= SHEAR_MIN_GOVERNS;
    }
}

}  // namespace

ShearNext Shear_Resistance_Stages(ShearWork &w, bool second_pass) {
    ShearSection *s = w.s;

    // V_Rd,max (6.9, 6.14), the strut steepened to carry V_Ed where θ is free.
    w.V_base = w.nu_p * w.b * w.z * w.eta1 * w.fcd / w.f_V;
    if (w.onorm && (w.x <= 0.0 || w.x >= w.h_x) && s->N < -1.1920928955078125e-07 && w.A_c > 0.0) {
        const double r = (-10.0 * s->N - w.f_ywd * s->compression_steel) / (w.fcd * w.A_c);
        if (r > 0.4011976047904191) w.V_base = (1.0 - r) * 1.67 * w.V_base;
    }
    w.V_Rd_max = w.sf * w.V_base;
    if (w.V_Rd_max >= w.V_max) {
        // carries V_Ed
    } else if (w.V_max < w.V_Rd_max + 0.001) {
        w.V_Rd_max = w.V_max;
    } else {
        s->V_Rd_max = w.V_Rd_max / 1000.0;
        // The strut of a θ chosen between the limits L and U of its family may be steepened down
        // to L: every angle between them is admissible, the flattest that carries V_Ed needs the
        // fewest stirrups. Steepening only a θ flatter than cot θ = 1.2 (the simplified angle, which
        // stays fixed, as does a lattice girder's) refused a chord whose upper limit had fallen
        // just below 1.2 (the tension of a chord lowers it continuously) where a steeper strut
        // carries V_Ed, and its stirrups flipped between designed and refused for N 1 % apart.
        const bool ranged = w.cot_lower > 0.0;
        bool steepened = false;
        if (s->strut_angle_given < 0.001 && w.cot_a < 0.001 &&
            (ranged ? w.cot_t > w.cot_lower : w.cot_t > 1.2) && w.sf < w.cap && w.V_base > 0.0) {
            // sin 2θ' = 2 V_Ed/V_base gives V_Rd,max = V_Ed.
            const double r = 2.0 * w.V_max / w.V_base;
            double cot2 = 0.0, tan2 = 0.0, sf2 = 0.0, V2 = 0.0;
            bool valid = true;
            if (r <= 1.0) {
                tan2 = std::tan(std::asin(r) / 2.0);
                if (tan2 <= 0.001) {
                    valid = false;
                } else {
                    cot2 = 1.0 / tan2;
                    sf2 = 1.0 / (cot2 + tan2);
                    V2 = w.V_max;
                }
            } else {  // even 45° does not carry V_Ed
                sf2 = 0.5;
                cot2 = 1.0000000000000002;
                tan2 = 0.9999999999999999;
                V2 = 0.5 * w.V_base;
            }
            if (valid && V2 >= w.V_max && sf2 <= w.cap && cot2 <= w.cot_max &&
                !(ranged && cot2 < w.cot_lower)) {
                steepened = true;
                w.flags |= SHEAR_STEEPENED;
                s->theta = std::atan(tan2) * kDegPerRad;
                w.cot_t = cot2;
                w.tan_t = tan2;
                w.sf = sf2;
                w.V_Rd_max = V2;
            }
        }
        if (!steepened) {
            w.flags |= SHEAR_NO_DESIGN;
            return ShearNext::Torsion;
        }
    }
    s->V_Rd_max = w.V_Rd_max / 1000.0;

    // Spacing range of the stirrups (9.2.2 (6), (8)) and the shift of the tensile force (6.18).
    if (w.V0_N < w.thr1 * w.V_Rd_max + 0.001) s->spacing_class[0] = 1;
    else if (w.V0_N <= w.thr2 * w.V_Rd_max + 0.001) s->spacing_class[0] = 2;
    else s->spacing_class[0] = 3;
    s->delta_Ftd = std::max(0.0, 0.0005 * w.V0_N * (w.cot_t - w.cot_a));

    if (!second_pass && !concrete_resistance(w)) {
        w.bad_root = true;
        return ShearNext::Done;
    }

    // Stirrups (6.8, 6.13).
    bool stirrups = false;
    if (w.V0_N < w.V_Rd_c + 0.001) {
        for (int i = 0; i < w.n_p; ++i) s->transverse_reinf[i] = 0.0;
    } else if (w.glass_long) {
        w.flags |= SHEAR_NO_DESIGN;  // glass-fibre bars do not anchor a truss
        return ShearNext::Done;
    } else if (w.uncracked) {
        if (w.V0_N > w.V_Rd_c + 0.001) {
            w.flags |= SHEAR_NO_DESIGN;  // an uncracked region carries no truss
            return ShearNext::Done;
        }
        stirrups = true;
    } else if (s->member_kind >= 1 && s->special_mode != 0 && !w.compressed) {
        stirrups = !raised_ratio(w);
    } else {
        stirrups = true;
    }
    if (stirrups) {
        const double a_sw =
            10.0 * w.V0_N * w.f_a / ((w.cot_a + w.cot_t) * w.z * w.k_c * w.f_ywd * w.sin_a);
        s->transverse_reinf[0] = a_sw;
        if (!second_pass && !w.torsion_steepened && s->strut_angle_given < 0.001 && a_sw > 0.001 &&
            a_sw < s->stirrups_provided && w.sf < w.cap) {
            // More stirrups than required allow a steeper strut and a higher V_Rd,max.
            const double cot2 = a_sw * w.cot_t / s->stirrups_provided;
            w.sf = strut_factor(w, cot2, 1.0 / cot2);
            w.V_Rd_max = w.sf * w.V_base;
            s->V_Rd_max = w.V_Rd_max / 1000.0;
            w.flags |= SHEAR_STEEPENED_LINKS;
        }
        w.z_limited = false;
    }
    if (w.uncracked) return ShearNext::Torsion;

    minimum_reinforcement(w);
    return ShearNext::Joint;
}

int Design_Shear_EC2(ShearSection *s) {
    ShearWork w{};
    w.s = s;
    const int bad = Shear_Bad_Input_Flags(s->V, s->T);
    if (s->section_type < 0 || s->section_type > 4 || s->member_kind < 0 || s->member_kind > 2) return bad;
    if (s->joint_switch && (s->joint_roughness < 0 || s->joint_roughness > 3)) return bad;
    if (!load_materials(w)) return bad;

    // Materials and annex values.
    w.A_sl = 100.0 * s->long_reinf;
    if (s->strut_angle_given <= 0.001) {
        w.cot_in = kCot1Degree;
        w.theta_in = 1.0;
    } else {
        w.theta_in = s->strut_angle_given;
        w.cot_in = 1.0 / std::tan(w.theta_in / kDegPerRad);
    }
    w.tau = w.onorm ? Shear_Stress_Tau(w.grade, w.fck) : 0.0;
    if (w.onorm) {
        w.thr1 = 0.2;
        w.thr2 = 0.6666666666666666;
        w.cap = 0.7;
    } else if (w.recommended) {
        w.thr1 = w.thr2 = 1.0;
        w.cap = 10000.0;
    } else {
        w.thr1 = 0.3;
        w.thr2 = 0.6;
        w.cap = 10000.0;
    }
    if (!tensile_strength_and_lightweight(w)) return bad;
    stirrup_angle(w);
    if (w.fb102) {
        w.cot_min = 0.5714285714285714;
        w.cot_max = 1.75;
    } else if (w.national && w.alpha < 89.0) {
        w.cot_min = 0.5773503;  // inclined stirrups: θ down to 60°
    }
    if (!stirrup_steel(w)) return SHEAR_BAD_STEEL;

    static const int kParts[5] = {1, 2, 3, 1, 1};
    w.n_p = kParts[s->section_type];
    w.k_c = 1.0;
    if (s->section_type == 3 && s->circle_factor >= 0.1 && s->circle_factor <= 1.0) w.k_c = s->circle_factor;
    if (s->lever_ratio < 0.001 && s->xd_ratio < 0.001) s->xd_ratio = Concrete_Xd_Limit(s->material_set, s->xd_ratio);
    if (!shear_width(w)) return SHEAR_BAD_STEEL;

    // Forces in N and Nmm, σ_cp in N/mm² (compression negative).
    w.V0_N = 1000.0 * std::fabs(s->V_0);
    w.V_max = std::max(w.V_N, w.V0_N);
    w.T_N = 1.0e6 * std::fabs(s->T);
    w.d = 10.0 * s->eff_depth;
    normal_stress(w);
    if (int end = lever_arm(w)) return end;

    Shear_Torsion_Section(w);
    s->V_comb[0] = w.V_comb / 1000.0;
    if (w.glass_long) {
        w.C = 0.138 / w.gamma_c;
        w.sigma_cp = 0.0;
    }
    strut_angle(w);

    // Strut efficiency; the crushing check of the web at the support (6.2.2 (6)).
    if (w.din) {
        w.nu_p = w.nu_1 * w.alpha_cw;
    } else if (w.ec) {
        if (!w.nu_fixed) w.nu_V *= 1.0 - 0.004 * w.fck;  // ν = 0.6 (1 - f_ck/250)
        w.nu_V *= w.eta;
        if (w.V0_N > 0.5 * w.nu_V * w.fcd * w.d * w.b) {
            w.flags |= SHEAR_NO_DESIGN;
            s->V_Rd_max = 0.0005 * w.nu_V * w.fcd * w.d * w.b;
            w.V_Rd_c = w.V_Rd_max = w.sf = 0.0;
            return Shear_Torsion_Stage(w);
        }
        if (!w.nu_1_fixed) w.nu_1 *= 1.0 - 0.004 * w.fck;
        w.nu_1 *= w.eta;
        w.nu_p = w.nu_1 * w.alpha_cw;
    } else {
        w.nu_p = w.fcd > 26.66666666666666 ? 0.5 : 0.7 - 0.0075 * w.fcd;
    }
    w.sf = strut_factor(w, w.cot_t, w.tan_t);

    ShearNext next;
    if (w.V_comb > 0.001 && w.V_part < 0.001) {  // torsion only
        w.V_Rd_c = w.V_Rd_max = 0.0;
        next = ShearNext::Torsion;
    } else if (s->joint_only) {
        s->resistance[0] = s->ratio[0] = s->delta_Ftd = s->V_Rd_max = 0.0;
        w.flags |= SHEAR_JOINT_NO_LINKS;
        w.z_limited = true;
        next = ShearNext::Joint;
    } else {
        next = Shear_Resistance_Stages(w, false);
        if (w.bad_root) return bad;
    }
    if (next == ShearNext::Done) return Shear_Close_Flags(w.flags);
    if (next == ShearNext::Joint) {
        Shear_Joint_Stage(w);
        Shear_Flange_Stage(w);
    }
    return Shear_Torsion_Stage(w);
}
