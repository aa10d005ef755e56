// The shear and torsion design to DIN 1045 (7.88) in its unsplit form, as one function, kept in the
// test build only: the staged design in src/mechanics must give the same bits for every input of the
// comparison grid in shear_din1045_test.cpp. When the rules change on purpose, change both or drop
// this reference together with its grid test.
#pragma once

#include <algorithm>
#include <cmath>

#include "material/material_set.h"
#include "material/steel_grades.h"
#include "mechanics/section_values.h"
#include "mechanics/shear_din1045.h"

namespace unsplit {

constexpr double kDegPerRad = 57.29577951308232;
constexpr double kPi = 3.14159265358979323846;

// Lever arm (mm) of a fully compressed section: 2/3 h, for circles the centroid distance of the halves.
inline double compressed_lever_arm(const ShearSection *s, double h) {
    if (s->section_type != 3) return 6.666666666666666 * h;
    const double R = s->flange_depth, r = s->bottom_flange_depth;
    if (r < 0.001) return 11.780972450961723 * R;
    if (R == r) return 0.0;
    return 11.780972450961724 * (R * R * R * R - r * r * r * r) / (R * R * R - r * r * r);
}

// Shear-stress limits of DIN 1045 (7.88) Table 13 by grade B 15 ... B 55: τ011 (beams, zone 1), τ02,
// τ03, slab limits of zone 1 (two kinds), zone 2 of slabs.
inline const double kTauLimits[5][6] = {
    {0.5, 1.2, 2.0, 0.35, 1.2, 0.25},
    {0.75, 1.8, 3.0, 0.5, 1.8, 0.35},
    {1.0, 2.4, 4.0, 0.6, 2.4, 0.4},
    {1.1, 2.7, 4.5, 0.7, 2.7, 0.5},
    {1.25, 3.0, 5.0, 0.8, 3.0, 0.55},
};

inline int close_old_flags(int flags) {
    if (flags & (SHEAR_NO_DESIGN | SHEAR_TORSION_FAILED | SHEAR_INTERACTION | SHEAR_FLANGE_STRUT))
        flags |= SHEAR_FAILED;
    return flags;
}


// One rectangle of the older torsion design: torsion constants, its share of T and its core.
struct TorsionPart {
    double W_t, I_t, A_k, u_k, T;
};

inline TorsionPart torsion_part(double width, double depth, double core_h, double core_w) {
    TorsionPart p{};
    Torsion_Constants_Rect(std::min(width, depth), std::max(width, depth), &p.W_t, &p.I_t);
    p.A_k = core_h * core_w;
    p.u_k = 2.0 * (core_h + core_w);
    return p;
}

inline int Design_Shear_Old_Code(ShearSection *s) {
    const MaterialSet *m = s->material_set;
    const int bad = Shear_Bad_Input_Flags(s->V, s->T);
    if (!m || m->n_concrete < 1 || !m->concrete) return bad;
    const int grade = m->concrete[0].grade;
    if (grade < 0 || grade > 4) return bad;  // the grades of this code only

    // Steel: β_s of the older steels; the newer table steels count as BSt 500.
    double beta_s;
    const int idx = s->steel_index;
    if (idx >= 0 && idx <= 2) beta_s = Steel_Fyk(idx);
    else if (idx >= 3 && idx <= 12) beta_s = 500.0;
    else if (idx == Steel_User_Index && m->steel && m->n_steel >= 1) beta_s = m->steel[0].fyd;
    else return SHEAR_BAD_STEEL;
    if (!(beta_s > 0.0)) return SHEAR_BAD_STEEL;

    // Working loads: the design forces divided by the global factor 1.75.
    const double gamma = s->global_factor;
    const double V_w = 0.5714285714285714 * gamma * std::fabs(s->V);
    const double T_w = 571.4285714285714 * gamma * std::fabs(s->T);  // MN/m² from kNm and cm³
    double k_V = 1.0;
    if (gamma * std::fabs(s->V_0) > 0.00175 && V_w > 0.0) k_V = (0.5714285714285714 * gamma * std::fabs(s->V_0)) / V_w;
    const int type = s->section_type;
    const bool rect = type == 0;
    const bool slab = rect && s->member_kind >= 1;
    static const int kParts[5] = {1, 2, 3, 1, 1};
    const int n_p = (type >= 0 && type <= 4) ? kParts[type] : 0;
    const double h = s->height, b_w0 = s->web_width;

    // Slab factor on the slab limits.
    double f = 1.0;
    if (slab) {
        const int selector = static_cast<int>(s->strut_angle_given + 0.1);
        if (selector == 0) {
            const double q = 20.0 / h;
            f = q <= 0.16999999999999998 ? 0.5 : (q > 0.6699999999999999 ? 1.0 : q + 0.33);
        } else {
            const double q = 12.0 / h;
            f = q <= 0.09999999999999998 ? 0.7 : (q > 0.4 ? 1.0 : q + 0.6);
        }
    }
    double c[6];
    std::copy(kTauLimits[grade], kTauLimits[grade] + 6, c);
    if (s->joint_switch) {  // joints: the limits of the grade move one step down
        c[2] = c[1];
        c[1] = 0.7 * c[0];
        c[0] = 0.0;
        c[4] = 0.7 * c[3];
        c[3] = 0.0;
        c[5] = 0.0;
        f = 1.0;
    }

    int flags = 0;
    double w_T = b_w0;
    bool web_gone = false;
    if (type == 4) {
        w_T = Shear_Box_Web_Width(s);
        if (s->web_width < 0.001) {
            flags = SHEAR_NO_DESIGN;
            web_gone = true;
        }
    }
    const double b_w = s->web_width;

    const bool shear = !(gamma * std::fabs(s->V) < 0.00175 || gamma < 0.001);
    bool tension_member = false;
    double tau0 = 0.0;
    if (!web_gone && !shear) {
        for (int i = 0; i < 3; ++i) {
            s->transverse_reinf[i] = s->resistance[i] = s->ratio[i] = 0.0;
            s->spacing_class[i] = 1;
        }
        s->theta = 0.0;
        s->V_Rd_max = 0.0;
    } else if (!web_gone) {
        // Lever arm z (cm) from the compression zone of the bending design.
        double h_b = h;
        if (s->limit_to_d) h_b = h - (type == 3 || s->M >= 0.0 ? s->axis_dist_bottom : s->axis_dist_top);
        double x = s->xd_ratio * s->eff_depth;
        if (std::fabs(x - h_b) < 0.001) x = h_b;
        const bool within = x > 0.0 && x < h_b;
        double z;
        if (!within && s->N > 0.001) {
            tension_member = true;
            z = type == 3 ? s->flange_depth : h - s->axis_dist_top - s->axis_dist_bottom;
        } else if (!within && s->N < -0.001) {
            z = type == 3 ? compressed_lever_arm(s, h) / 10.0 : 2.0 * h / 3.0;
        } else {
            z = (s->lever_ratio >= 0.001 && s->lever_ratio <= 0.999) ? s->lever_ratio * s->eff_depth
                                                                      : 0.875 * s->eff_depth;
        }
        if (!(z >= 0.001)) return SHEAR_BAD_STEEL;  // τ0 divides by the lever arm
        s->z = z;
        s->long_reinf = z;

        tau0 = 10.0 * V_w / (b_w * z);
        s->resistance[0] = tau0;
        const double slab_lim1 = f * (s->member_kind == 2 ? c[5] : c[3]);
        // Tension members among slabs: the zone-1 decision takes the principal tensile stress.
        double tau_zone = tau0;
        if (tension_member && slab && s->min_reinf_switch) {
            double s1, s2, tm, sm;
            Get_Principal_Stresses(0, h, b_w, 0, 0, 0, 0, s->N, s->M, V_w, &s1, &s2, &tm, &sm);
            if (s1 < slab_lim1) tau_zone = s1;
        }

        // Flange shear stresses (T and I sections).
        const double b_a = std::max(0.0, (s->flange_width - b_w) / 2.0);
        const double b_au = std::max(0.0, (s->bottom_flange_width - b_w) / 2.0);
        double tau_f[3] = {0.0, 0.0, 0.0};
        const auto flange_stress = [&](bool compression, double h_f, double b_f, double over, double *share) {
            if (h_f < 0.001) return 0.0;  // no flange to carry a shear stress
            double factor;
            if (compression) {
                if (!(b_f > 0.0)) return 0.0;
                factor = x < h_f ? over / b_f : over * h_f / (b_f * h_f + (x - h_f) * b_w);
            } else {
                if (*share < 0.0) *share = over > 0.001 ? 0.3 : 0.0;
                factor = *share;
            }
            return tau0 * b_w / h_f * factor;
        };
        if (type == 1 || type == 2) {
            const bool top_comp = !tension_member && s->M >= 0.0;
            tau_f[1] = flange_stress(top_comp, s->flange_depth, s->flange_width, b_a, &s->flange_share_top);
            s->resistance[1] = tau_f[1];
            if (type == 2) {
                const bool bottom_comp = !tension_member && s->M < 0.0;
                tau_f[2] = flange_stress(bottom_comp, s->bottom_flange_depth, s->bottom_flange_width, b_au,
                                         &s->flange_share_bottom);
                s->resistance[2] = tau_f[2];
            }
        }

        if (!within && s->N < -0.001) {
            // A member under compression without a compression-zone boundary: principal stresses.
            flags |= SHEAR_MIN_GOVERNS;
            double s1, s2, tm, sm;
            Get_Principal_Stresses(type, h, b_w, s->flange_depth, s->flange_width, 0, 0, s->N, s->M, V_w, &s1, &s2,
                                   &tm, &sm);
            double design = k_V * std::max(s1, 0.4 * tau0);
            if (slab && tau0 < slab_lim1) design = 0.0;
            s->ratio[0] = design;
            for (int i = 0; i < 3; ++i) s->spacing_class[i] = 0;
            const auto flange_share = [&](double over, double b_f, double h_f) {
                return (b_f > 0.0 && h_f > 0.0) ? b_w * over / (b_f * h_f) : 0.0;
            };
            if (type == 1 || type == 2) {
                const double q = flange_share(b_a, s->flange_width, s->flange_depth);
                s->resistance[1] = tau0 * q;
                s->ratio[1] = design * q;
            }
            if (type == 2) {
                const double q = flange_share(b_au, s->bottom_flange_width, s->bottom_flange_depth);
                s->resistance[2] = tau0 * q;
                s->ratio[2] = design * q;
            }
            double theta = 0.0, stress, limit;
            if (s->special_mode == 1) {
                // Strut angle from the principal stresses.
                const double ratio = tm > 0.0 ? std::fabs(s1) / tm : 0.0;
                double tan_t = tm > 0.001 ? (1.0 - 0.6 * c[1] / tm) * ratio : 0.4;
                if (tan_t < 0.4) tan_t = (ratio > 0.001 && ratio < 0.4 && tm > 0.001) ? ratio : 0.4;
                theta = std::atan(tan_t);
                const double sc = std::sin(theta) * std::cos(theta);
                if (sc <= 0.001) {
                    stress = 0.0;
                    flags |= SHEAR_NO_DESIGN;
                } else {
                    stress = k_V * tau0 / sc;
                }
                limit = 0.25 * m->concrete[0].fck;
            } else {
                stress = k_V * std::min(sm, 2.9 * tau0);
                limit = 2.0 * c[2];
            }
            s->V_Rd_max = limit;
            s->theta = theta * kDegPerRad;
            if (stress >= limit + 0.01) flags |= SHEAR_NO_DESIGN;
            else if (stress > limit) stress = limit;
            s->delta_Ftd = stress;
        } else {
            // Shear zones of DIN 1045 (7.88) 17.5.
            const bool min_r = s->min_reinf_switch != 0;
            int zone;
            double design, upper;
            if (slab) {
                if (tau_zone < slab_lim1) {
                    zone = 1;
                    design = min_r ? 0.0 : tau0;
                    upper = s->member_kind == 2 ? c[5] : c[3];
                } else if (tau0 < c[4]) {
                    zone = 2;
                    design = min_r ? std::max(tau0 * tau0 / c[4], 0.4 * tau0) : tau0;
                    upper = c[4];
                } else if (s->joint_switch && tau0 <= c[2] + 0.001) {
                    zone = 1;
                    design = tau0;
                    upper = c[2];
                } else {
                    zone = 3;
                    design = tau0;
                    upper = c[4];
                    flags |= SHEAR_NO_DESIGN;
                }
            } else {
                if (tau0 < c[0]) {
                    zone = 1;
                    design = (min_r && !tension_member) ? 0.4 * tau0 : tau0;
                    upper = c[0];
                } else if (tau0 < c[1]) {
                    zone = 2;
                    design = (min_r && !tension_member) ? std::max(tau0 * tau0 / c[1], 0.4 * tau0) : tau0;
                    upper = c[1];
                } else if (tau0 < c[2]) {
                    zone = 3;
                    design = tau0;
                    upper = c[2];
                    if (h < 30.0 || tension_member) flags |= SHEAR_NO_DESIGN;
                } else {
                    zone = 3;
                    design = tau0;
                    upper = c[2];
                    flags |= SHEAR_NO_DESIGN;
                }
            }
            s->spacing_class[0] = s->joint_switch ? zone - 1 : zone;
            s->ratio[0] = k_V * design;
            s->V_Rd_max = upper;
            for (int i = 1; i < n_p && i < 3; ++i) {  // flanges: zones 1 and 2 of the beam limits
                const double tf = tau_f[i];
                int fz;
                double fd;
                if (tf < c[0]) {
                    fz = 1;
                    fd = (min_r && !tension_member) ? 0.4 * tf : tf;
                } else if (tf < c[1]) {
                    fz = 2;
                    fd = (min_r && !tension_member) ? std::max(tf * tf / c[1], 0.4 * tf) : tf;
                } else {
                    fz = 2;
                    fd = tf;
                    flags |= SHEAR_FLANGE_STRUT;
                }
                s->spacing_class[i] = fz;
                s->ratio[i] = k_V * fd;
            }
        }

        // Stirrups: A_sw/s = 1.75 τ b/β_s (cm²/m).
        if (!(flags & SHEAR_NO_DESIGN)) {
            s->transverse_reinf[0] = 175.0 * b_w * s->ratio[0] / beta_s;
            if (type == 1 || type == 2) s->transverse_reinf[1] = 175.0 * s->flange_depth * s->ratio[1] / beta_s;
            if (type == 2) s->transverse_reinf[2] = 175.0 * s->bottom_flange_depth * s->ratio[2] / beta_s;
            if (flags & SHEAR_FLANGE_STRUT) {
                if (type == 1 || type == 2) s->transverse_reinf[1] = -1.0;
                if (type == 2) s->transverse_reinf[2] = -1.0;
            }
        }
    }

    // Torsion by the shear stress of the thin-walled section.
    if (!(gamma * std::fabs(s->T) >= 1.75e-6 && gamma >= 0.001)) {
        for (int i = 0; i < 3; ++i) s->torsion_stirrups[i] = s->V_comb[i] = 0.0;
        return close_old_flags(flags);
    }
    const double d1 = s->t_ef >= 0.001 ? s->t_ef : 2.0 * std::min(s->axis_dist_top, s->axis_dist_bottom);
    const double a_t = s->axis_dist_top, a_b = s->axis_dist_bottom;
    const double core_h = h - a_t - a_b;
    TorsionPart parts[3] = {};
    int n_parts = 1;
    double tau_T[3] = {0.0, 0.0, 0.0};
    bool bad_core = false;
    if (type == 0) {
        parts[0] = torsion_part(b_w, h, core_h, b_w - d1);
        parts[0].T = T_w;
    } else if (type == 1 || type == 2) {
        const double h_f = s->flange_depth, h_fu = type == 2 ? s->bottom_flange_depth : 0.0;
        const double web_h = type == 1 ? h - h_f / 2.0 : h - (h_f + h_fu) / 2.0;
        parts[0] = torsion_part(b_w, web_h, web_h - a_t - a_b, b_w - d1);
        parts[1] = torsion_part(h_f, s->flange_width, h_f - 2.0 * a_t, s->flange_width - d1);
        n_parts = 2;
        if (type == 2) {
            parts[2] = torsion_part(h_fu, s->bottom_flange_width, h_fu - 2.0 * a_b, s->bottom_flange_width - d1);
            n_parts = 3;
        }
        double sum_I = 0.0;
        for (int i = 0; i < n_parts; ++i) sum_I += parts[i].I_t;
        for (int i = 0; i < n_parts; ++i) parts[i].T = sum_I > 0.0 ? T_w * parts[i].I_t / sum_I : 0.0;
    } else if (type == 3) {
        const double R = s->flange_depth;
        const double r = s->bottom_flange_depth >= 0.001 ? s->bottom_flange_depth : 0.0;
        const double J = (R * R * R * R - r * r * r * r) * kPi / 2.0;
        parts[0].W_t = J > 0.0 ? J / R : 0.0;
        parts[0].A_k = kPi * (R - a_b) * (R - a_b);
        parts[0].u_k = 2.0 * kPi * (R - a_b);
        parts[0].T = T_w;
    } else {  // box
        parts[0].A_k = core_h * (w_T - d1);
        parts[0].u_k = 2.0 * ((w_T - d1) + core_h);
        parts[0].T = T_w;
        if (s->web_thickness_1 > 0.0) {
            const double t = std::min({s->web_thickness_1, s->web_thickness_2, s->slab_thickness_top,
                                       s->slab_thickness_bottom, d1, 2.0 * std::min(a_t, a_b)});
            parts[0].W_t = 2.0 * parts[0].A_k * t;
        } else {
            Torsion_Constants_Rect(std::min(w_T, h), std::max(w_T, h), &parts[0].W_t, &parts[0].I_t);
        }
    }
    for (int i = 0; i < n_parts; ++i) {
        tau_T[i] = parts[i].W_t > 0.0 ? parts[i].T / parts[i].W_t : 0.0;
        s->V_comb[i] = tau_T[i];
        // A core that does not close (a flange no thicker than its two bar layers) takes no torsion.
        if (parts[i].A_k < 0.001 || parts[i].u_k < 0.001 || !(parts[i].W_t > 0.0)) bad_core = true;
    }
    const bool both = gamma * std::fabs(s->V) > 0.00175 && T_w > 0.001;
    if (bad_core || tau_T[0] > c[1]) {
        flags |= SHEAR_TORSION_FAILED;
        if (both) flags |= SHEAR_INTERACTION;
        return close_old_flags(flags);
    }
    if (tau_T[0] < 0.25 * c[1]) {
        flags |= SHEAR_TORSION_NONE;
    } else {
        for (int i = 0; i < n_parts; ++i) {
            s->torsion_stirrups[i] = 100.0 * 0.875 * parts[i].T / (parts[i].A_k * beta_s);
            s->torsion_long[i] = 0.01 * parts[i].u_k * s->torsion_stirrups[i];
        }
    }
    if (both) {
        if (flags & (SHEAR_NO_DESIGN | SHEAR_TORSION_FAILED)) {
            flags |= SHEAR_INTERACTION;
        } else {
            for (int i = 0; i < n_p; ++i) {
                const double t0 = s->resistance[i], tT = s->V_comb[i];
                double u = h < 30.0 ? (t0 + tT) / c[1] : t0 / c[2] + tT / c[1];
                if (u > 1.3) {
                    if (u < 1.31) u = 1.3;
                    else flags |= SHEAR_INTERACTION;
                }
                s->interaction[i] = u;
            }
        }
    }
    return close_old_flags(flags);
}

}  // namespace unsplit
