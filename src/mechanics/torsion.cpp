// Torsion design to EN 1992-1-1 6.3 and its national family: the thin-walled torsion section and the
// shear force torsion adds to the web, T_Rd,max (6.30), the test whether torsion needs a design at all,
// the steepening of the strut for torsion, the torsion reinforcement (6.28) and the interaction with
// shear (6.29).
#include <algorithm>
#include <cmath>

#include "mechanics/shear_work.h"

namespace {

constexpr double kDegPerRad = 57.29577951308232;
constexpr double kPi = 3.14159265358979323846;

void clear_torsion_results(ShearWork &w) {
    for (int i = 0; i < w.n_p; ++i) {
        w.s->torsion_stirrups[i] = 0.0;
        w.s->torsion_long[i] = 0.0;
        w.s->interaction[i] = 0.0;
    }
}

bool box_walls_given(const ShearSection *s) {
    return s->section_type == 4 && s->web_thickness_1 > 0.001 && s->web_thickness_2 > 0.001 &&
           s->slab_thickness_top > 0.001 && s->slab_thickness_bottom > 0.001;
}

}  // namespace

void Shear_Torsion_Section(ShearWork &w) {
    ShearSection *s = w.s;
    if (std::fabs(s->T) <= 1e-9) {
        w.t = w.b;
        w.V_comb = w.V_part = w.V0_N;
        s->t_ef = w.t / 10.0;
        return;
    }
    w.v_present = w.V_max > 0.001;
    const int type = s->section_type;
    const double R = s->flange_depth, r = s->bottom_flange_depth;

    // Effective wall thickness (6.3.2 (1): t_ef = A/u, or the national rule: twice the axis distance).
    double t;
    if (s->t_ef >= 0.001) {
        t = 10.0 * s->t_ef;
    } else if ((w.ec_1_1 && w.national) || w.bridge || w.din) {
        t = type == 3 ? 20.0 * s->axis_dist_bottom : 10.0 * (s->axis_dist_top + s->axis_dist_bottom);
    } else if (w.ec_1_1) {
        t = type == 3 ? 5.0 * R : 5.0 * s->web_width * w.h / (w.h + s->web_width);
    } else {
        t = type == 3 ? 3.333333333333333 * R : 1.6666666666666665 * std::min(s->web_width, w.h);
    }

    bool core = true;
    if (type == 3) {
        if (r > 0.0) t = std::min(t, 10.0 * (R - r));
        const double R_m = 10.0 * R;
        if (w.din && R_m < t) t = 2.0 * R_m - t;
        const double R_c = R_m - t / 2.0;  // radius of the wall's centre line
        w.z_i = kPi * R_c;
        w.A_k = kPi * R_c * R_c;
        w.u_k = 2.0 * kPi * R_c;
        s->core_height = 0.2 * R_c;
    } else if (type >= 0 && type <= 4) {
        const double H = 10.0 * w.h;
        const double W = 10.0 * (type == 4 ? w.w_T : s->web_width);
        if (box_walls_given(s)) {
            t = std::min({t, 10.0 * s->web_thickness_1, 10.0 * s->web_thickness_2, 10.0 * s->slab_thickness_top,
                          10.0 * s->slab_thickness_bottom});
        }
        if (W <= H || w.v_present) {  // the wall parallel to V runs over the height
            if (w.din && W / 2.0 < t) t = W - t;
            w.z_i = H - t;
        } else {
            if (w.din && H / 2.0 < t) t = H - t;
            w.z_i = W - t;
        }
        w.A_k = (H - t) * (W - t);
        w.u_k = 2.0 * ((H - t) + (W - t));
        s->core_height = w.z_i / 10.0;
    } else {
        core = false;
    }

    if (core && w.A_k >= 0.001 && w.u_k >= 0.001) {
        const double V_T = 0.5 * w.T_N * w.z_i / w.A_k;  // shear flow T/(2 A_k) times the wall length
        w.V_part = t * w.V0_N / w.b;
        w.V_comb = V_T + w.V_part;
    } else {
        w.flags |= SHEAR_TORSION_FAILED;  // no torsion core
        t = w.b;
        w.V_comb = w.V_part = w.V0_N;
    }
    w.t = t;
    s->t_ef = t / 10.0;
}

int Shear_Torsion_Stage(ShearWork &w) {
    ShearSection *s = w.s;
    if (w.flags & SHEAR_TORSION_FAILED) return Shear_Close_Flags(w.flags);
    if (std::fabs(s->T) < 1e-9) {
        clear_torsion_results(w);
        s->T_Rd_max = s->T_limit = s->V_limit = 0.0;
        return Shear_Close_Flags(w.flags);
    }

    // T_Rd,max = 2 ν α_cw f_cd A_k t_ef sin θ cos θ (6.30).
    double nu_T = 0.0;
    if (w.ec) {
        nu_T = w.nu_T;
        if (!w.nu_fixed) nu_T *= 1.0 - 0.004 * w.fck;
        nu_T *= w.alpha_cw * w.eta;
        w.T_base = 2.0 * nu_T * w.eta1 * w.fcd * w.t * w.A_k;
        w.nu_p = nu_T;
    } else {
        w.T_base = 2.0 * w.nu_p * w.eta1 * w.fcd * w.t * w.A_k;
        if (!w.onorm) w.T_base *= 0.7;
    }
    w.T_Rd_max = w.sf * w.T_base;
    s->T_Rd_max = 1e-6 * w.T_Rd_max;

    // Torsion that needs no design beyond the minimum reinforcement (6.3.2 (5), national rule).
    if (w.v_present && !(w.flags & SHEAR_NO_DESIGN)) {
        if ((w.din || w.national) && !w.onorm) {
            const double T_lim = 0.2222222222222222 * w.V0_N * w.b;  // V_Ed b_w/4.5
            const double V_lim = w.V0_N + 4.5 * w.T_N / w.b;
            s->T_limit = 1e-6 * T_lim;
            s->V_limit = V_lim / 1000.0;
            if (w.T_N < T_lim + 0.001 && V_lim < w.V_Rd_c + 0.001) {
                clear_torsion_results(w);
                return Shear_Close_Flags(w.flags | SHEAR_TORSION_NONE);
            }
        } else if (w.recommended) {
            const double Y = nu_T * w.eta1 * w.f_ctd * w.t * w.A_k;  // T_Rd,c = 2 Y
            if (Y > 0.0005 && w.V_Rd_c > 0.001) {
                s->T_limit = 2e-6 * Y;
                s->V_limit = w.V0_N / 1000.0;
                if (w.V0_N / w.V_Rd_c + w.T_N / (2.0 * Y) < 1.001) {
                    clear_torsion_results(w);
                    return Shear_Close_Flags(w.flags | SHEAR_TORSION_NONE);
                }
            }
        }
    }

    if (w.uncracked) return Shear_Close_Flags(w.flags | SHEAR_UNCRACKED_TORSION | SHEAR_TORSION_FAILED);

    if (w.T_N <= w.T_Rd_max) {
        // carries T_Ed
    } else if (w.T_N < w.T_Rd_max + 0.01) {
        w.T_Rd_max = w.T_N;
    } else {
        // Steepen the strut so that T_Rd,max reaches T_Ed: sin 2θ' = 2 T_Ed/T_base. Done once only;
        // the second pass meets T_Rd,max = T_Ed.
        if (w.torsion_steepened || w.cot_t <= 1.2 || w.sf >= w.cap || w.T_base <= 0.001)
            return Shear_Close_Flags(w.flags | SHEAR_TORSION_FAILED);
        const double r = 2.0 * w.T_N / w.T_base;
        double cot2, tan2, sf2, T2;
        if (r <= 1.0) {
            tan2 = std::tan(std::asin(r) / 2.0);
            if (tan2 <= 0.001) return Shear_Close_Flags(w.flags | SHEAR_TORSION_FAILED);
            cot2 = 1.0 / tan2;
            sf2 = 1.0 / (cot2 + tan2);
            T2 = w.T_N;
        } else {
            sf2 = 0.5;
            cot2 = 1.0000000000000002;
            tan2 = 0.9999999999999999;
            T2 = w.T_base / 2.0;
        }
        if (T2 < w.T_N || cot2 > w.cot_max || sf2 > w.cap) return Shear_Close_Flags(w.flags | SHEAR_TORSION_FAILED);
        w.flags |= SHEAR_STEEPENED;
        s->theta = std::atan(tan2) * kDegPerRad;
        s->T_Rd_max = 1e-6 * T2;
        w.cot_t = cot2;
        w.tan_t = tan2;
        w.sf = sf2;
        w.torsion_steepened = true;
        // The shear stages again with the new strut; V_Rd,c stays.
        const ShearNext next = Shear_Resistance_Stages(w, true);
        if (next == ShearNext::Done) return Shear_Close_Flags(w.flags);
        if (next == ShearNext::Joint) {
            Shear_Joint_Stage(w);
            Shear_Flange_Stage(w);
        }
        return Shear_Torsion_Stage(w);
    }

    // Torsion reinforcement (6.28): A_sw/s = T/(2 A_k f_ywd cot θ), A_sl = T u_k cot θ/(2 A_k f_yd).
    const double a_T = 10.0 * 0.5 * w.T_N / (w.f_ywd * w.A_k * w.cot_t);
    s->torsion_stirrups[0] = a_T;
    s->torsion_long[0] = a_T * w.cot_t * w.cot_t * 0.001 * w.u_k;

    if (w.flags & (SHEAR_NO_DESIGN | SHEAR_TORSION_FAILED)) return Shear_Close_Flags(w.flags);
    if (w.V_Rd_max <= 0.001 || w.T_Rd_max <= 0.001) {
        for (int i = 0; i < w.n_p; ++i) s->interaction[i] = -1.0;
        return Shear_Close_Flags(w.flags);
    }
    if (w.n_p == 0) return Shear_Close_Flags(w.flags);

    // Interaction (6.29): linear, or quadratic for solid sections under the national rules.
    const double r_T = w.T_N / w.T_Rd_max, r_V = w.V_max / w.V_Rd_max;
    const bool hollow = (s->section_type == 3 && s->bottom_flange_depth > 0.0) || box_walls_given(s);
    const bool quadratic = (w.din || w.national) && !w.onorm && !hollow;
    const double u = quadratic ? r_T * r_T + r_V * r_V : r_T + r_V;
    for (int i = 0; i < w.n_p; ++i) {
        s->interaction[i] = u;
        if (u > 1.0) {
            if (u < 1.01) s->interaction[i] = 1.0;
            else w.flags |= SHEAR_INTERACTION;
        }
    }
    return Shear_Close_Flags(w.flags);
}
