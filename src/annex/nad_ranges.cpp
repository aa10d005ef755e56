// Plausible ranges of the annex values: what a set file may hold for a value to be used in a design.
// The bounds are wide (they admit every national choice within reason) but keep out the values that
// only a damaged or mistyped file holds: negative factors and covers, partial factors that remove or
// multiply the safety margin many times over, reduction factors far above one.
#include <cstdio>
#include <initializer_list>

#include "annex/nad_file.h"

namespace {

struct RangeCheck {
    char *first;
    std::size_t size;
    int outside = 0;

    void one(const char *field, double v, double lo, double hi) {
        if (v >= lo && v <= hi) return;  // a NaN fails both
        if (outside++ == 0 && first && size)
            std::snprintf(first, size, "%s = %g (%g bis %g)", field, v, lo, hi);
    }
    template <std::size_t N>
    void all(const char *field, const double (&v)[N], double lo, double hi) {
        for (double x : v) one(field, x, lo, hi);
    }
    template <std::size_t N, std::size_t M>
    void all(const char *field, const double (&v)[N][M], double lo, double hi) {
        for (const auto &row : v) all(field, row, lo, hi);
    }
    void each(std::initializer_list<const double *> fields, const char *field, double lo, double hi) {
        for (const double *v : fields) one(field, *v, lo, hi);
    }
    // A minimum strength class is stated by the f_ck of a class; any other value is no class.
    template <std::size_t N>
    void classes(const char *field, const double (&v)[N]) {
        for (double x : v) {
            if (NAD_EC2_Strength_Class_Name(x)) continue;
            if (outside++ == 0 && first && size)
                std::snprintf(first, size, "%s = %g (keine Festigkeitsklasse)", field, x);
        }
    }
};

// Partial factors of materials and resistances: a factor below 0.5 or above 5 is no safety element.
constexpr double kGammaLo = 0.5, kGammaHi = 5.0;

void ec0(RangeCheck &c, const NadEC0Params &r) {
    // Partial factors of actions: 0 for a favourable action that is left out.
    for (const auto &situation : r.building_gamma) c.all("EC0 gamma", situation, 0.0, kGammaHi);
    for (const auto &situation : r.bridge_gamma) c.all("EC0 gamma Bruecke", situation, 0.0, kGammaHi);
    c.all("EC0 psi", r.building_psi, 0.0, 1.0);
    c.all("EC0 psi Strassenbruecke", r.road_psi, 0.0, 1.0);
    c.all("EC0 psi Fussgaengerbruecke", r.foot_psi, 0.0, 1.0);
    // The railway groups' EC values hold -0.1 among their factors: a negative entry down to -1
    // is a value of the table, not damage.
    c.all("EC0 psi Eisenbahnbruecke", r.rail_psi, -1.0, 1.0);
    c.all("EC0 Gleisfaktor", r.rail_track_factor, 0.0, 1.0);
}

void ec2(RangeCheck &c, const NadEC2Params &r) {
    c.all("EC2 c_min,dur", r.c_min_dur, 0.0, 10.0);  // cm
    c.all("EC2 Delta c_dur,gamma", r.dc_dur_gamma, 0.0, 5.0);
    c.classes("EC2 Mindestfestigkeitsklasse f_ck", r.min_fck_corrosion);
    c.classes("EC2 Mindestfestigkeitsklasse f_ck", r.min_fck_attack);
    c.each({&r.dc_dev, &r.dc_dur_st, &r.dc_dur_add}, "EC2 Vorhaltemass", 0.0, 5.0);
    c.all("EC2 gamma_c", r.gamma_c, kGammaLo, kGammaHi);
    c.all("EC2 gamma_s", r.gamma_s, kGammaLo, kGammaHi);
    c.all("EC2 gamma_c Bruecke", r.gamma_c_bridge, kGammaLo, kGammaHi);
    c.all("EC2 gamma_s Bruecke", r.gamma_s_bridge, kGammaLo, kGammaHi);
    c.each({&r.gamma_c_sls, &r.gamma_s_sls, &r.gamma_cE, &r.gamma_f_fat, &r.gamma_m_fi}, "EC2 gamma",
           kGammaLo, kGammaHi);
    c.each({&r.alpha_cc, &r.alpha_ct, &r.alpha_cc_pl, &r.alpha_ct_pl, &r.alpha_lcc, &r.alpha_lct,
            &r.alpha_cc_bridge, &r.alpha_ct_bridge},
           "EC2 alpha", 0.1, 1.5);
    // Minimum reinforcement: a coefficient or an area in cm².
    c.each({&r.as_min_beam, &r.as_min_column, &r.as_vmin_wall, &r.as_min_beam_lower,
            &r.as_min_column_lower, &r.as_min_column_bridge, &r.as_min_column_lower_bridge},
           "EC2 A_s,min", 0.0, 1000.0);
    c.all("EC2 k Umlagerung", r.k_redistribution, 0.0, 5.0);
    c.one("EC2 Faktor v12", r.factor_v12, 0.0, 10.0);
    c.each({&r.c_rd_c, &r.c_lrd_c, &r.c_rd_c_bridge}, "EC2 C_Rd,c", 0.01, 1.0);
    c.each({&r.v_min_coeff, &r.v_lmin_coeff, &r.v_min_coeff_bridge}, "EC2 v_min", 0.0, 10.0);
    c.each({&r.k1_shear, &r.k_l1, &r.k1_shear_bridge}, "EC2 k1", 0.0, 1.0);
    c.each({&r.nu_shear, &r.nu_torsion, &r.nu_l_shear, &r.nu_l_torsion, &r.nu_1, &r.nu_1l,
            &r.nu_1_bridge},
           "EC2 nu", 0.0, 2.0);
    c.each({&r.cot_theta_min, &r.cot_theta_max, &r.cot_theta_f_tension, &r.cot_theta_f_compression,
            &r.cot_theta_min_bridge, &r.cot_theta_max_bridge},
           "EC2 cot theta", 0.1, 10.0);
    c.each({&r.alpha_cw, &r.alpha_cw_bridge}, "EC2 alpha_cw", 0.0, 5.0);
    c.one("EC2 k Gurtanschluss", r.k_flange, 0.0, 1.0);
    c.all("EC2 Fuge c", r.joint_c, 0.0, 5.0);  // national values up to 2.4
    c.all("EC2 Fuge mu", r.joint_mu, 0.0, 2.0);
    c.all("EC2 Fuge nu", r.joint_nu, 0.0, 1.0);
    c.one("EC2 rho_w,min", r.rho_w_min_coeff, 0.0, 1.0);
    c.each({&r.k_p, &r.k4_crack, &r.k1_fatigue, &r.k1_fatigue_bridge, &r.k_fire_section, &r.k_m_fire},
           "EC2 k", 0.0, 5.0);
    c.one("EC2 k3", r.k3_crack, 0.0, 20.0);
    c.all("EC2 K Biegeschlankheit", r.k_span, 0.0, 5.0);
    c.one("EC2 k1 Stababstand", r.k1_bar_spacing, 0.0, 10.0);
    c.each({&r.beta_1, &r.beta_2}, "EC2 beta", 0.0, 1.0);
    c.one("EC2 1/theta_0", r.theta_0_inverse, 1.0, 10000.0);
    c.one("EC2 lambda_c", r.lambda_c_factor, 0.0, 1.0);
    c.one("EC2 lambda_lim", r.lambda_lim_coeff, 0.0, 1000.0);
    c.all("EC2 k Spannungsgrenzen", r.k_stress_bridge, 0.0, 2.0);
    c.each({&r.r_sup_pre, &r.r_sup_post, &r.r_inf_pre, &r.r_inf_post}, "EC2 r Vorspannung", 0.5, 2.0);
}

void ec3(RangeCheck &c, const NadEC3Params &r) {
    const NadEC3_1Params &p = r.part_1;
    c.each({&p.gamma_m0, &p.gamma_m1, &p.gamma_m2, &p.gamma_m0_acc, &p.gamma_m1_acc, &p.gamma_m2_acc,
            &p.gamma_m_fi},
           "EC3 gamma_M", kGammaLo, kGammaHi);
    c.one("EC3 lambda_LT,0", p.lambda_lt0, 0.0, 1.0);
    c.one("EC3 beta_LT", p.beta_lt, 0.0, 2.0);
    c.each({&p.f_value, &p.kc_value}, "EC3 f, k_c", 0.0, 2.0);
    c.all("EC3 L/e0 elastisch", p.e0_elastic, 1.0, 10000.0);
    c.all("EC3 L/e0 plastisch", p.e0_plastic, 1.0, 10000.0);
    const NadEC3_8Params &q = r.part_8;
    c.each({&q.gamma_m3, &q.gamma_m4, &q.gamma_m5, &q.gamma_m6_ser, &q.gamma_m7, &q.gamma_m3_ser,
            &q.gamma_m_ser},
           "EC3 gamma_M", kGammaLo, kGammaHi);
    c.one("EC3 eta", q.eta_shear, 0.5, 2.0);
    c.all("EC3 gamma_Mf", q.gamma_mf, kGammaLo, kGammaHi);
}

void ec5(RangeCheck &c, const NadEC5Params &r) {
    c.each({&r.gamma_m_lvl, &r.gamma_m_particleboard, &r.gamma_m_hard_fibre, &r.gamma_m_medium_fibre,
            &r.gamma_m_mdf, &r.gamma_m_soft_fibre, &r.gamma_m_connections, &r.gamma_m_punched_plates,
            &r.gamma_m_steel, &r.gamma_m_plasterboard, &r.gamma_m_solid, &r.gamma_m_glulam,
            &r.gamma_m_accidental, &r.gamma_m_fire, &r.gamma_m_clt},
           "EC5 gamma_M", kGammaLo, kGammaHi);
    c.all("EC5 k_mod", r.kmod, 0.0, 2.0);
    c.all("EC5 k_def", r.kdef, 0.0, 10.0);
    c.all("EC5 Durchbiegung l/x", r.deflection_limits, 1.0, 10000.0);
    c.each({&r.kcr_value_1, &r.kcr_value_2}, "EC5 k_cr", 0.0, 1.0);
    c.one("EC5 k_shape Faktor", r.kshape_factor, 0.0, 2.0);
    c.one("EC5 k_shape max", r.kshape_max, 0.0, 5.0);
    c.one("EC5 k_crit", r.kcrit_factor, 0.0, 5.0);
}

void ec6(RangeCheck &c, const NadEC6Params &r) {
    c.all("EC6 gamma_M", r.gamma_m_masonry, kGammaLo, kGammaHi);
}

void ec9(RangeCheck &c, const NadEC9Params &r) {
    c.each({&r.gamma_m0, &r.gamma_m1, &r.gamma_m2, &r.gamma_mp, &r.gamma_mw, &r.gamma_m3_ser,
            &r.gamma_m3_ult, &r.gamma_ma, &r.gamma_mp_ser},
           "EC9 gamma_M", kGammaLo, kGammaHi);
    c.one("EC9 C", r.c_constant, 0.0, 10.0);
}

}  // namespace

int NAD_Values_Out_Of_Range(const NadSet *set, char *first, std::size_t size) {
    if (first && size) first[0] = '\0';
    if (!set) return 0;
    RangeCheck c{first, size};
    ec0(c, set->ec0);
    ec2(c, set->ec2);
    ec3(c, set->ec3);
    ec5(c, set->ec5);
    ec6(c, set->ec6);
    ec9(c, set->ec9);
    return c.outside;
}
