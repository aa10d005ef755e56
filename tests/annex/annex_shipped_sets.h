// The two built-in annex sets as records: the EN-recommended values ("EC-Standardparameter") and the
// values of the German national annexes ("Deutschland"). The shipped files data/NAD/Standard.NAD and
// data/NAD/Deutschland.NAD are written from these records by the annex writer, and read back and
// compared with them by the tests.
#pragma once

#include <cstring>
#include <memory>

#include "annex/nad_norm.h"
#include "annex/nad_scan.h"
#include "annex/nad_set.h"

namespace annex_test {

inline std::unique_ptr<NadSet> Empty_Set() {
    auto set = std::make_unique<NadSet>();
    std::memset(set.get(), 0, sizeof(NadSet));
    return set;
}

inline std::unique_ptr<NadSet> Standard_Set() {
    auto set = Empty_Set();
    set->flag_index = kNadFlagEC;
    set->rules_indicator = 0;
    NAD_Copy_Text(set->name, sizeof set->name, kNadNameStandard);
    Init_NAD_EC0(&set->ec0);
    Init_NAD_EC2(&set->ec2);
    Init_NAD_EC3(&set->ec3);
    Init_NAD_EC5(&set->ec5);
    Init_NAD_EC6(&set->ec6);
    Init_NAD_EC9(&set->ec9);
    return set;
}

// DIN EN 1992-1-1/NA and DIN EN 1992-2/NA: the national (DIN 1045-1:2008) values of the record, with
// the rows where the annex of 2013 differs from them.
inline void German_Annex_EC2(NadEC2Params *r) {
    Init_NAD_EC2(r);
    const int edition = Get_Norm_Edition();
    Set_Norm_Edition(0);  // the joint factors of the 2008 edition, which the annex took over
    Init_NAD_EC2_ByCode(1, r);
    Set_Norm_Edition(edition);
    r->rules_indicator = 1;
    r->c_min_dur[1] = 1.0;   // X0: 10 mm (Table 4.4DE)
    r->alpha_ct = 0.85;      // 3.1.6(2)P
    r->alpha_cc_pl = 0.70;   // 12.3.1(1)
    r->alpha_ct_pl = 0.70;
    r->v_min_coeff = 0.0525; // 6.2.2(1), d <= 600 mm (κ1 multiplied by γc)
    r->form_v_min = 2;
    r->nu_shear = 0.675;     // 6.2.2(6)
    r->nu_torsion = 0.525;   // 6.3.2(4), general sections
    r->form_nu = 1;
    r->form_nu_1 = 1;        // 6.2.3(3) ν1 = 0.75 (ν2 = 1 up to C50/60)
    r->cot_theta_min = 1.0;  // 6.2.3(2): 1.0 <= cot θ <= 3.0
    r->cot_theta_max = 3.0;
    const double k_span[5] = {1.0, 1.3, 1.5, 1.2, 0.4};  // 7.4.2(2), Table 7.4N as recommended
    for (int i = 0; i < 5; ++i) r->k_span[i] = k_span[i];
    // EN 1992-2/NA: partial factors, the shear and stress factors of bridges, prestress scatter.
    const double gc[4] = {1.5, 1.5, 1.5, 1.3}, gs[4] = {1.15, 1.15, 1.15, 1.0};
    for (int i = 0; i < 4; ++i) r->gamma_c_bridge[i] = gc[i], r->gamma_s_bridge[i] = gs[i];
    r->alpha_cc_bridge = 0.85;
    r->alpha_ct_bridge = 1.0;
    r->c_rd_c_bridge = 0.15;
    r->v_min_coeff_bridge = 0.0525;
    r->k1_shear_bridge = 0.12;
    r->cot_theta_min_bridge = 1.0;
    r->cot_theta_max_bridge = 1.75;
    r->alpha_cw_bridge = 1.0;
    r->nu_1_bridge = 0.75;
    r->k1_fatigue_bridge = 1.0;
    const double k_stress[5] = {0.6, 0.45, 0.8, 1.0, 0.65};
    for (int i = 0; i < 5; ++i) r->k_stress_bridge[i] = k_stress[i];
    r->as_min_column_bridge = 0.15;
    r->as_min_column_lower_bridge = 0.003;
    r->form_as_min_column_bridge = 2;
    r->form_v_min_bridge = 2;
    r->form_nu_1_bridge = 1;
    r->r_sup_pre = 1.05, r->r_sup_post = 1.10, r->r_inf_pre = 0.95, r->r_inf_post = 0.90;
    // Values a set with national rules always carries (the reader fixes them so).
    r->gamma_m_fi = 1.0;
    r->k_fire_section = 1.0;
    r->k_m_fire = 1.0;
}

inline std::unique_ptr<NadSet> Germany_Set() {
    auto set = Empty_Set();
    set->flag_index = kNadFlagGermany;
    set->rules_indicator = 1;
    NAD_Copy_Text(set->name, sizeof set->name, kNadNameGermany);
    Init_NAD_EC0(&set->ec0);  // DIN EN 1990/NA keeps the recommended factors of buildings
    German_Annex_EC2(&set->ec2);
    Init_NAD_EC3_Alt(&set->ec3);
    Init_NAD_EC5(&set->ec5);
    NadEC5Params &t = set->ec5;
    t.rules_indicator = 1;
    t.na1_switch = t.na4_switch = t.na11_switch = t.na15_switch = 1;
    t.threaded_rod_switch = t.lateral_torsional_switch = 1;
    t.na20_switch = t.na21_switch = t.na816_switch = t.na7_switch = 1;
    t.kcr_choice = 2;              // kcr of the German annex
    t.deflection_combination = 2;  // quasi-permanent combination (NA.A1)
    t.kshape_factor = 0.05;
    t.kshape_max = 1.3;
    Init_NAD_EC6_Alt(&set->ec6);
    Init_NAD_EC9_Alt(&set->ec9);
    return set;
}

}  // namespace annex_test
