// EN 1992 annex record: EC and national defaults, copy, comparison, choice check and the "#EC2" body.
#include "annex/nad_ec2.h"

#include <cmath>
#include <initializer_list>
#include <iterator>
#include <cstring>

#include "annex/nad_norm.h"
#include "annex/nad_scan.h"
#include "zqhost/cp850.h"

namespace {

// Doubles of two records count as equal within this absolute tolerance: the body keeps six decimals,
// so a written and re-read set compares equal to the set it was written from.
constexpr double kTolerance = 1e-4;

// The body version this writer produces. Version 21 added the minimum strength classes.
constexpr int kBodyVersion = 21;
constexpr int kFirstVersionWithClasses = 21;

// Minimum strength classes by exposure class (f_ck in N/mm²), corrosion rows ---, X0, XC1 ... XS3
// and attack classes ---, XF1 ... XF4, XA1 ... XA3, XM1 ... XM3.
// EN 1992-1-1 Table E.1N. The table gives no class for XF4 and the wear classes: XF4 takes
// C30/37 as EN 206 recommends, the wear classes no class above C12/15.
constexpr double kEcCorrosionFck[12] = {12, 12, 20, 25, 30, 30, 30, 30, 35, 30, 35, 35};
constexpr double kEcAttackFck[11] = {12, 30, 25, 30, 30, 30, 30, 35, 12, 12, 12};
// The national classes (DIN 1045-1 Table 3, taken over by the German annex as Table E.1DE; XF2
// and XF3 without air entrainment). The wear classes ask C30/37 (XM1) and C35/45 (XM2, XM3): XM2
// allows C30/37 only with a treated surface (vacuum, power floating), which the design cannot know,
// so the class that holds without it is asked.
constexpr double kNationalCorrosionFck[12] = {12, 12, 16, 16, 20, 25, 30, 35, 35, 30, 35, 35};
constexpr double kNationalAttackFck[11] = {12, 25, 35, 35, 30, 25, 35, 35, 30, 35, 35};

// The strength classes of normal-weight concrete (EN 1992-1-1 Table 3.1, and C100/115 of the
// German annex) by f_ck.
struct StrengthClass {
    double fck;
    const char *name;
};
constexpr StrengthClass kStrengthClasses[] = {
    {12, "C12/15"}, {16, "C16/20"}, {20, "C20/25"}, {25, "C25/30"},  {30, "C30/37"},
    {35, "C35/45"}, {40, "C40/50"}, {45, "C45/55"}, {50, "C50/60"},  {55, "C55/67"},
    {60, "C60/75"}, {70, "C70/85"}, {80, "C80/95"}, {90, "C90/105"}, {100, "C100/115"}};

template <std::size_t N>
void copy_values(double (&dst)[N], const double (&src)[N]) {
    for (std::size_t i = 0; i < N; ++i) dst[i] = src[i];
}

// The minimum classes of the EC values, or of the national values.
void set_minimum_classes(NadEC2Params *r, bool national) {
    copy_values(r->min_fck_corrosion, national ? kNationalCorrosionFck : kEcCorrosionFck);
    copy_values(r->min_fck_attack, national ? kNationalAttackFck : kEcAttackFck);
}

void set_names(NadEC2Params *r) {
    static const char *const exposure[12] = {"---", "X0 ", "XC1", "XC2", "XC3", "XC4",
                                             "XD1", "XD2", "XD3", "XS1", "XS2", "XS3"};
    static const char *const joints[4] = {"verzahnt", "rau", "glatt", "sehr glatt"};
    static const char *const situations[4] = {"ständig/veränderlich"_cp, "Ermüdung"_cp, "Erdbeben",
                                              "außergewöhnlich"_cp};
    for (int i = 0; i < 12; ++i) NAD_Copy_Text(r->exposure_names[i], sizeof r->exposure_names[i], exposure[i]);
    for (int i = 0; i < 4; ++i) NAD_Copy_Text(r->joint_names[i], sizeof r->joint_names[i], joints[i]);
    for (int i = 0; i < 4; ++i)
        NAD_Copy_Text(r->situation_names[i], sizeof r->situation_names[i], situations[i]);
}

template <std::size_t N>
void set(double (&dst)[N], std::initializer_list<double> values) {
    std::size_t i = 0;
    for (double v : values) dst[i++] = v;
}

// Calls f(double &a, double &b) for every double from c_min_dur to r_inf_post, the doubles that the
// comparison looks at and the copy carries.
template <class Rec, class F>
void for_each_double(Rec &a, Rec &b, F f) {
    auto arr = [&](auto &x, auto &y) {
        for (std::size_t i = 0; i < std::size(x); ++i) f(x[i], y[i]);
    };
    arr(a.c_min_dur, b.c_min_dur);
    arr(a.dc_dur_gamma, b.dc_dur_gamma);
    arr(a.min_fck_corrosion, b.min_fck_corrosion);
    arr(a.min_fck_attack, b.min_fck_attack);
    arr(a.gamma_c, b.gamma_c);
    arr(a.gamma_s, b.gamma_s);
    f(a.gamma_c_sls, b.gamma_c_sls);
    f(a.gamma_s_sls, b.gamma_s_sls);
    f(a.dc_dev, b.dc_dev);
    f(a.dc_dur_st, b.dc_dur_st);
    f(a.dc_dur_add, b.dc_dur_add);
    f(a.alpha_cc, b.alpha_cc);
    f(a.alpha_ct, b.alpha_ct);
    f(a.alpha_cc_pl, b.alpha_cc_pl);
    f(a.alpha_ct_pl, b.alpha_ct_pl);
    f(a.alpha_lcc, b.alpha_lcc);
    f(a.alpha_lct, b.alpha_lct);
    f(a.gamma_cE, b.gamma_cE);
    f(a.as_min_beam, b.as_min_beam);
    f(a.as_min_column, b.as_min_column);
    f(a.as_vmin_wall, b.as_vmin_wall);
    f(a.as_min_beam_lower, b.as_min_beam_lower);
    f(a.as_min_column_lower, b.as_min_column_lower);
    arr(a.k_redistribution, b.k_redistribution);
    f(a.factor_v12, b.factor_v12);
    f(a.c_rd_c, b.c_rd_c);
    f(a.v_min_coeff, b.v_min_coeff);
    f(a.k1_shear, b.k1_shear);
    f(a.nu_shear, b.nu_shear);
    f(a.nu_torsion, b.nu_torsion);
    f(a.c_lrd_c, b.c_lrd_c);
    f(a.v_lmin_coeff, b.v_lmin_coeff);
    f(a.k_l1, b.k_l1);
    f(a.nu_l_shear, b.nu_l_shear);
    f(a.nu_l_torsion, b.nu_l_torsion);
    f(a.cot_theta_min, b.cot_theta_min);
    f(a.cot_theta_max, b.cot_theta_max);
    f(a.nu_1, b.nu_1);
    f(a.nu_1l, b.nu_1l);
    f(a.alpha_cw, b.alpha_cw);
    f(a.k_flange, b.k_flange);
    arr(a.joint_c, b.joint_c);
    arr(a.joint_mu, b.joint_mu);
    arr(a.joint_nu, b.joint_nu);
    f(a.rho_w_min_coeff, b.rho_w_min_coeff);
    f(a.cot_theta_f_tension, b.cot_theta_f_tension);
    f(a.cot_theta_f_compression, b.cot_theta_f_compression);
    f(a.k_p, b.k_p);
    f(a.k3_crack, b.k3_crack);
    f(a.k4_crack, b.k4_crack);
    f(a.k1_fatigue, b.k1_fatigue);
    f(a.gamma_f_fat, b.gamma_f_fat);
    arr(a.k_span, b.k_span);
    f(a.k1_bar_spacing, b.k1_bar_spacing);
    f(a.beta_1, b.beta_1);
    f(a.beta_2, b.beta_2);
    f(a.theta_0_inverse, b.theta_0_inverse);
    f(a.gamma_m_fi, b.gamma_m_fi);
    f(a.lambda_c_factor, b.lambda_c_factor);
    f(a.k_fire_section, b.k_fire_section);
    f(a.k_m_fire, b.k_m_fire);
    f(a.lambda_lim_coeff, b.lambda_lim_coeff);
    arr(a.gamma_c_bridge, b.gamma_c_bridge);
    arr(a.gamma_s_bridge, b.gamma_s_bridge);
    f(a.alpha_cc_bridge, b.alpha_cc_bridge);
    f(a.alpha_ct_bridge, b.alpha_ct_bridge);
    f(a.c_rd_c_bridge, b.c_rd_c_bridge);
    f(a.v_min_coeff_bridge, b.v_min_coeff_bridge);
    f(a.k1_shear_bridge, b.k1_shear_bridge);
    f(a.cot_theta_min_bridge, b.cot_theta_min_bridge);
    f(a.cot_theta_max_bridge, b.cot_theta_max_bridge);
    f(a.alpha_cw_bridge, b.alpha_cw_bridge);
    f(a.nu_1_bridge, b.nu_1_bridge);
    f(a.k1_fatigue_bridge, b.k1_fatigue_bridge);
    arr(a.k_stress_bridge, b.k_stress_bridge);
    f(a.as_min_column_bridge, b.as_min_column_bridge);
    f(a.as_min_column_lower_bridge, b.as_min_column_lower_bridge);
    f(a.r_sup_pre, b.r_sup_pre);
    f(a.r_sup_post, b.r_sup_post);
    f(a.r_inf_pre, b.r_inf_pre);
    f(a.r_inf_post, b.r_inf_post);
}

// The same for the form and choice ints and the rules indicator (extra_switch included).
template <class Rec, class F>
void for_each_int(Rec &a, Rec &b, F f) {
    f(a.rules_indicator, b.rules_indicator);
    f(a.form_as_min_beam, b.form_as_min_beam);
    f(a.form_as_min_column, b.form_as_min_column);
    f(a.form_as_vmin_wall, b.form_as_vmin_wall);
    f(a.form_k2, b.form_k2);
    f(a.form_k4, b.form_k4);
    f(a.form_v_min, b.form_v_min);
    f(a.form_nu, b.form_nu);
    f(a.form_v_lmin, b.form_v_lmin);
    f(a.form_nu_l, b.form_nu_l);
    f(a.form_nu_1, b.form_nu_1);
    f(a.form_nu_1l, b.form_nu_1l);
    f(a.form_rho_w_min, b.form_rho_w_min);
    f(a.lambda_c_choice, b.lambda_c_choice);
    f(a.steel_class_fire, b.steel_class_fire);
    f(a.hsc_class_fire, b.hsc_class_fire);
    f(a.form_lambda_lim, b.form_lambda_lim);
    f(a.form_as_min_column_bridge, b.form_as_min_column_bridge);
    f(a.form_v_min_bridge, b.form_v_min_bridge);
    f(a.form_nu_1_bridge, b.form_nu_1_bridge);
    f(a.extra_switch, b.extra_switch);
}

// Fields that the EC and the national variant share.
void set_common(NadEC2Params *r) {
    r->rules_indicator = 0;
    r->version = kBodyVersion;
    r->extra_value_1 = 0.0;
    r->extra_value_2 = 0.0;
    r->extra_switch = 0;
    set_names(r);
    r->gamma_c_sls = 1.0;
    r->gamma_s_sls = 1.0;
    r->dc_dur_st = 0.0;
    r->dc_dur_add = 0.0;
    r->alpha_ct = 1.0;
    r->c_lrd_c = 0.15;
    r->alpha_cw = 1.0;
    r->cot_theta_f_tension = 1.0;
    r->cot_theta_f_compression = 1.2;
    r->gamma_f_fat = 1.0;
    r->k1_bar_spacing = 1.0;
    r->beta_2 = 0.25;
    r->theta_0_inverse = 200.0;
    r->gamma_m_fi = 1.0;
    r->alpha_cc_bridge = 0.85;
    r->alpha_ct_bridge = 1.0;
    r->alpha_cw_bridge = 1.0;
    r->form_as_min_beam = 2;
    r->form_as_min_column = 2;
    r->form_as_vmin_wall = 2;
    r->form_v_min = 2;
    r->form_nu = 2;
    r->form_v_lmin = 2;
    r->form_nu_l = 2;
    r->form_nu_1 = 2;
    r->form_nu_1l = 2;
    r->form_rho_w_min = 2;
    r->lambda_c_choice = 1;
    r->steel_class_fire = 0;
    r->hsc_class_fire = 1;
    r->form_lambda_lim = 2;
    r->form_as_min_column_bridge = 2;
    r->form_v_min_bridge = 2;
    r->form_nu_1_bridge = 2;
}

void set_ec_values(NadEC2Params *r) {
    set_common(r);
    set(r->c_min_dur, {0, 1, 1.5, 2.5, 2.5, 3, 3.5, 4, 4.5, 3.5, 4, 4.5});
    set(r->dc_dur_gamma, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    set_minimum_classes(r, false);
    set(r->gamma_c, {1.5, 1.5, 1.5, 1.2});
    set(r->gamma_s, {1.15, 1.15, 1.15, 1.0});
    r->dc_dev = 1.0;
    r->alpha_cc = 1.0;
    r->alpha_cc_pl = 0.8;
    r->alpha_ct_pl = 0.8;
    r->alpha_lcc = 0.85;
    r->alpha_lct = 0.85;
    r->gamma_cE = 1.2;
    r->as_min_beam = 0.26;
    r->as_min_column = 0.1;
    r->as_vmin_wall = 0.002;
    r->as_min_beam_lower = 0.0013;
    r->as_min_column_lower = 0.002;
    set(r->k_redistribution, {0.44, 1.25, 0.54, 1.25, 0.7, 0.8});
    r->factor_v12 = 0.7;
    r->c_rd_c = 0.18;
    r->v_min_coeff = 0.0525;
    r->k1_shear = 0.15;
    r->nu_shear = 0.6;
    r->nu_torsion = 0.6;
    r->v_lmin_coeff = 0.042;
    r->k_l1 = 0.15;
    r->nu_l_shear = 0.5;
    r->nu_l_torsion = 0.5;
    r->cot_theta_min = 1.0;
    r->cot_theta_max = 2.5;
    r->nu_1 = 0.6;
    r->nu_1l = 0.5;
    r->k_flange = 0.4;
    set(r->joint_c, {0.5, 0.4, 0.2, 0.05});
    set(r->joint_mu, {0.9, 0.7, 0.6, 0.5});
    set(r->joint_nu, {0.6, 0.6, 0.6, 0.6});
    r->rho_w_min_coeff = 0.08;
    r->k_p = 1.5;
    r->k3_crack = 3.4;
    r->k4_crack = 0.425;
    r->k1_fatigue = 0.85;
    set(r->k_span, {1.0, 1.3, 1.5, 1.2, 0.4});
    r->beta_1 = 0.15;
    r->lambda_c_factor = 0.5;
    r->k_fire_section = 1.1;
    r->k_m_fire = 0.95;
    r->lambda_lim_coeff = 10.78;
    set(r->gamma_c_bridge, {1.5, 1.5, 1.5, 1.2});
    set(r->gamma_s_bridge, {1.15, 1.15, 1.15, 1.0});
    r->c_rd_c_bridge = 0.18;
    r->v_min_coeff_bridge = 0.0525;
    r->k1_shear_bridge = 0.15;
    r->cot_theta_min_bridge = 1.0;
    r->cot_theta_max_bridge = 2.5;
    r->nu_1_bridge = 0.6;
    r->k1_fatigue_bridge = 0.85;
    set(r->k_stress_bridge, {0.6, 0.45, 0.8, 1.0, 0.65});
    r->as_min_column_bridge = 0.1;
    r->as_min_column_lower_bridge = 0.002;
    r->r_sup_pre = 1.05;
    r->r_sup_post = 1.10;
    r->r_inf_pre = 0.95;
    r->r_inf_post = 0.90;
    r->form_k2 = 2;
    r->form_k4 = 2;
}

// The national (DIN 1045-1) values. The stress limits of EN 1992-2 7.2 and the prestress scatter
// factors of 5.10.9 have no national counterpart here: they keep what the record held.
void set_national_values(NadEC2Params *r) {
    set_common(r);
    set(r->c_min_dur, {0, 0, 1, 2, 2, 2.5, 4, 4, 4, 4, 4, 4});
    set(r->dc_dur_gamma, {0, 0, 0, 0, 0, 0, 1, 0.5, 0, 1, 0.5, 0});
    set_minimum_classes(r, true);
    set(r->gamma_c, {1.5, 1.5, 1.5, 1.3});
    set(r->gamma_s, {1.15, 1.15, 1.15, 1.0});
    r->dc_dev = 1.5;
    r->alpha_cc = 0.85;
    r->alpha_cc_pl = 0.85;
    r->alpha_ct_pl = 1.0;
    r->alpha_lcc = 0.75;
    r->alpha_lct = 1.0;
    r->gamma_cE = 1.5;
    r->as_min_beam = 1.0;
    r->as_min_column = 0.15;
    r->as_vmin_wall = 0.0015;
    r->as_min_beam_lower = 0.0;
    r->as_min_column_lower = 0.0;
    set(r->k_redistribution, {0.64, 0.8, 0.72, 0.8, 0.7, 0.85});
    r->factor_v12 = 0.8;
    r->c_rd_c = 0.15;
    r->v_min_coeff = 0.0;
    r->k1_shear = 0.12;
    r->nu_shear = 0.75;
    r->nu_torsion = 0.75;
    r->v_lmin_coeff = 0.0;
    r->k_l1 = 0.12;
    r->nu_l_shear = 0.75;
    r->nu_l_torsion = 0.75;
    r->cot_theta_min = 0.5773503;
    r->cot_theta_max = 3.0;
    r->nu_1 = 0.75;
    r->nu_1l = 0.75;
    r->k_flange = 0.0;
    if (Get_Norm_Edition() == 1) {
        set(r->joint_c, {2.4, 2.0, 1.4, 0});
        set(r->joint_mu, {1.0, 0.7, 0.6, 0.5});
        set(r->joint_nu, {0.75, 0.75, 0.75, 0.75});
    } else {
        set(r->joint_c, {0.5, 0.4, 0.2, 0});
        set(r->joint_mu, {0.9, 0.7, 0.6, 0.5});
        set(r->joint_nu, {0.7, 0.5, 0.2, 0});
    }
    r->rho_w_min_coeff = 0.16;
    r->k_p = 1.0;
    r->k3_crack = 0.0;
    r->k4_crack = 5.0 / 18.0;
    r->k1_fatigue = 1.0;
    set(r->k_span, {1.0, 0.8, 0.6, 0.7, 2.4});
    r->beta_1 = 0.25;
    r->lambda_c_factor = 0.0;
    r->k_fire_section = 1.0;
    r->k_m_fire = 1.0;
    r->lambda_lim_coeff = 16.0;
    set(r->gamma_c_bridge, {1.5, 1.5, 1.5, 1.3});
    // EN 1992-2/NA 2.4.2.4(1): reinforcing and prestressing steel of bridges as of buildings.
    set(r->gamma_s_bridge, {1.15, 1.15, 1.15, 1.0});
    r->c_rd_c_bridge = 0.15;
    r->v_min_coeff_bridge = 0.0;
    r->k1_shear_bridge = 0.12;
    r->cot_theta_min_bridge = 0.5773503;
    r->cot_theta_max_bridge = 3.0;
    r->nu_1_bridge = 0.75;
    r->k1_fatigue_bridge = 1.0;
    r->as_min_column_bridge = 0.15;
    r->as_min_column_lower_bridge = 0.0;
    r->form_k2 = 1;
    r->form_k4 = 1;
}

bool is_form(int v) { return v == 1 || v == 2; }

// Reads ints and doubles in the order of one writer line; false at the first failure.
struct BodyReader {
    FILE *f;
    bool ok = true;
    void i(int &v) {
        if (ok && !NAD_Scan_Int(f, &v)) ok = false;
    }
    void d(double &v) {
        if (ok && !NAD_Scan_Double(f, &v)) ok = false;
    }
    template <std::size_t N>
    void d(double (&v)[N]) {
        for (auto &x : v) d(x);
    }
    void skip() {
        char token[64];
        if (ok && !NAD_Scan_Token(f, token, sizeof token)) ok = false;
    }
};

}  // namespace

const char *const NAD_EC2_Attack_Names[11] = {"---", "XF1", "XF2", "XF3", "XF4", "XA1",
                                               "XA2", "XA3", "XM1", "XM2", "XM3"};

const char *NAD_EC2_Strength_Class_Name(double fck) {
    for (const StrengthClass &c : kStrengthClasses)
        if (fck == c.fck) return c.name;
    return nullptr;
}

void Init_NAD_EC2_Minimum_Classes(NadEC2Params *rec, int national) {
    if (rec) set_minimum_classes(rec, national != 0);
}

int NAD_EC2_Version_States_Classes(int version) { return version >= kFirstVersionWithClasses ? 1 : 0; }

void Init_NAD_EC2(NadEC2Params *rec) {
    if (rec) set_ec_values(rec);
}

void Init_NAD_EC2_ByCode(int code_type, NadEC2Params *rec) {
    if (!rec) return;
    if (code_type == 4 || code_type == 21)
        set_ec_values(rec);
    else
        set_national_values(rec);
}

void Copy_NAD_EC2_Fields(NadEC2Params *dst, const NadEC2Params *src) {
    if (!dst || !src || dst == src) return;
    const int version = dst->version;
    const double extra_1 = dst->extra_value_1;
    const double extra_2 = dst->extra_value_2;
    *dst = *src;
    dst->version = version;
    dst->extra_value_1 = extra_1;
    dst->extra_value_2 = extra_2;
    // Names are text: a name that lost its terminator in the source must not run on in the copy.
    for (auto &n : dst->exposure_names) n[sizeof n - 1] = '\0';
    for (auto &n : dst->joint_names) n[sizeof n - 1] = '\0';
    for (auto &n : dst->situation_names) n[sizeof n - 1] = '\0';
}

NadEC2MinShear NAD_EC2_Min_Shear(const NadEC2Params &rec, bool bridge, bool lightweight) {
    if (rec.rules_indicator != 0) return {false, NAD_EC2_KAPPA1_NATIONAL, true};
    const int form = lightweight ? rec.form_v_lmin : bridge ? rec.form_v_min_bridge : rec.form_v_min;
    const double value = lightweight ? rec.v_lmin_coeff : bridge ? rec.v_min_coeff_bridge : rec.v_min_coeff;
    if (form == NAD_EC2_FORM_CONSTANT) return {true, value, false};
    return {false, value / NAD_EC2_GAMMA_C_STORED, false};
}

void Copy_NAD_EC2(NadEC2Params *dst, const NadEC2Params *src) {
    if (dst && src) Copy_NAD_EC2_Fields(dst, src);
}

int Compare_NAD_EC2(const NadEC2Params *a, const NadEC2Params *b) {
    if (!a || !b) return 1;
    if (a->version < 1 || b->version < 1) return 0;
    bool differ = false;
    for_each_int(*a, *b, [&](const int &x, const int &y) { differ = differ || x != y; });
    for_each_double(*a, *b,
                    [&](const double &x, const double &y) { differ = differ || std::fabs(x - y) > kTolerance; });
    return differ ? 1 : 0;
}

int Repair_NAD_EC2_Choices(NadEC2Params *rec, int fix) {
    if (!rec) return 0;
    rec->gamma_m_fi = 1.0;
    if (rec->rules_indicator != 0) {
        rec->k_fire_section = 1.0;
        rec->k_m_fire = 1.0;
    }
    int count = 0;
    auto check = [&](int &field, bool valid, int fallback) {
        if (valid) return;
        ++count;
        if (fix) field = fallback;
    };
    int *forms[] = {&rec->form_as_min_beam, &rec->form_as_min_column, &rec->form_as_vmin_wall,
                    &rec->form_k2,          &rec->form_k4,            &rec->form_v_min,
                    &rec->form_nu,          &rec->form_v_lmin,        &rec->form_nu_l,
                    &rec->form_nu_1,        &rec->form_nu_1l,         &rec->form_rho_w_min,
                    &rec->form_lambda_lim,  &rec->form_as_min_column_bridge,
                    &rec->form_v_min_bridge, &rec->form_nu_1_bridge};
    for (int *form : forms) check(*form, is_form(*form), 2);
    check(rec->steel_class_fire, rec->steel_class_fire == 0 || rec->steel_class_fire == 1, 0);
    check(rec->hsc_class_fire, rec->hsc_class_fire >= 1 && rec->hsc_class_fire <= 3, 1);
    check(rec->extra_switch, rec->extra_switch >= 0 && rec->extra_switch <= 2, 1);
    return count;
}

void Set_NAD_EC2_RulesFlag(int *field, int value) {
    if (field) *field = value;
}

void Write_NAD_EC2(FILE *f, const NadEC2Params *r) {
    if (!f || !r) return;
    // 1
    std::fprintf(f, " %d %d", r->form_k2, r->form_k4);
    std::fprintf(f, " %d %d", r->form_as_min_beam, r->form_v_min);
    std::fprintf(f, " %d %d", r->form_nu, r->form_v_lmin);
    std::fprintf(f, " %d %d", r->form_nu_l, r->form_nu_1);
    std::fprintf(f, " %d %lf", r->form_rho_w_min, r->dc_dev);
    std::fprintf(f, " %lf %lf", r->dc_dur_st, r->dc_dur_add);
    std::fprintf(f, " %lf %lf\n", r->gamma_f_fat, r->alpha_ct);
    // 2
    const double *k = r->k_redistribution;
    std::fprintf(f, " %lf %lf", r->as_min_beam, r->rho_w_min_coeff);
    std::fprintf(f, " %lf %lf", r->cot_theta_f_tension, r->cot_theta_f_compression);
    std::fprintf(f, " %lf %lf", k[0], k[1]);
    std::fprintf(f, " %lf %lf\n", k[2], k[3]);
    // 3
    std::fprintf(f, " %lf %lf", k[4], k[5]);
    std::fprintf(f, " %lf %lf", r->nu_torsion, r->c_rd_c);
    std::fprintf(f, " %lf %lf", r->v_min_coeff, r->k1_shear);
    std::fprintf(f, " %lf %lf", r->nu_shear, r->c_lrd_c);
    std::fprintf(f, " %lf %lf\n", r->v_lmin_coeff, r->k_l1);
    // 4
    std::fprintf(f, " %lf %lf", r->nu_l_shear, r->cot_theta_min);
    std::fprintf(f, " %lf %lf", r->cot_theta_max, r->extra_value_2);
    std::fprintf(f, " %lf %lf", r->nu_1, r->alpha_cw);
    std::fprintf(f, " %lf %lf", r->k_flange, r->k1_fatigue);
    std::fprintf(f, " %lf %lf\n", r->k3_crack, r->k4_crack);
    // 5
    for (int i = 0; i < 4; ++i) std::fprintf(f, " %lf %lf", r->joint_c[i], r->joint_mu[i]);
    std::fprintf(f, "\n");
    // 6, 7
    for (double v : r->c_min_dur) std::fprintf(f, " %lf", v);
    std::fprintf(f, "\n");
    for (double v : r->dc_dur_gamma) std::fprintf(f, " %lf", v);
    std::fprintf(f, "\n");
    // 8: the body version, not the record's version field
    std::fprintf(f, " %d\n", kBodyVersion);
    // 9 - 14
    std::fprintf(f, " %d %lf %lf\n", r->form_nu_1l, r->nu_1l, r->extra_value_1);
    std::fprintf(f, " %d %lf %d %lf\n", r->form_as_min_column, r->as_min_column, r->form_as_vmin_wall,
                 r->as_vmin_wall);
    std::fprintf(f, " %d %lf %d\n", r->lambda_c_choice, r->lambda_c_factor, r->steel_class_fire);
    for (double v : r->k_span) std::fprintf(f, " %lf", v);
    std::fprintf(f, "\n");
    std::fprintf(f, " %lf %lf %lf\n", r->alpha_cc, r->alpha_cc_pl, r->alpha_ct_pl);
    std::fprintf(f, " %lf\n", r->k_p);
    // 15 - 19
    std::fprintf(f, " %lf %lf %lf %lf %lf %lf %lf %lf\n", r->beta_1, r->nu_l_torsion, r->k1_bar_spacing, r->beta_2,
                 r->gamma_c_sls, r->gamma_s_sls, r->as_min_column_lower, r->as_min_beam_lower);
    for (int i = 0; i < 4; ++i) std::fprintf(f, " %lf %lf", r->gamma_c[i], r->gamma_s[i]);
    std::fprintf(f, "\n");
    std::fprintf(f, " %d %d\n", r->extra_switch, r->rules_indicator);
    for (double v : r->joint_nu) std::fprintf(f, " %lf", v);
    std::fprintf(f, "\n");
    std::fprintf(f, " %lf %lf\n", r->alpha_lcc, r->alpha_lct);
    // 20 - 24
    std::fprintf(f, " %d %lf\n", r->hsc_class_fire, r->k_fire_section);
    std::fprintf(f, " %lf\n", r->gamma_cE);
    std::fprintf(f, " %lf\n", r->k_m_fire);
    std::fprintf(f, " %d %lf\n", r->form_lambda_lim, r->lambda_lim_coeff);
    std::fprintf(f, " %lf\n", r->factor_v12);
    // 25 - 30: EN 1992-2
    std::fprintf(f, " %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf\n", r->alpha_cc_bridge, r->alpha_ct_bridge,
                 r->c_rd_c_bridge, r->v_min_coeff_bridge, r->k1_shear_bridge, r->cot_theta_min_bridge,
                 r->cot_theta_max_bridge, r->alpha_cw_bridge, r->nu_1_bridge, r->k1_fatigue_bridge,
                 r->as_min_column_bridge, r->as_min_column_lower_bridge);
    std::fprintf(f, " %d %d %d\n", r->form_as_min_column_bridge, r->form_v_min_bridge, r->form_nu_1_bridge);
    const double *s = r->k_stress_bridge;
    std::fprintf(f, " %lf  %lf  %lf  %lf %lf\n", s[0], s[1], s[2], s[3], s[4]);
    for (int i = 0; i < 4; ++i) std::fprintf(f, " %lf %lf", r->gamma_c_bridge[i], r->gamma_s_bridge[i]);
    std::fprintf(f, "\n");
    std::fprintf(f, " %lf %lf", r->r_sup_pre, r->r_inf_pre);
    std::fprintf(f, " %lf %lf", r->r_sup_post, r->r_inf_post);
    std::fprintf(f, "\n");
    std::fprintf(f, " %lf", r->theta_0_inverse);
    std::fprintf(f, " %lf\n", r->gamma_m_fi);
    // 31, 32: the minimum strength classes (f_ck) by corrosion row and by attack class
    for (double v : r->min_fck_corrosion) std::fprintf(f, " %lf", v);
    std::fprintf(f, "\n");
    for (double v : r->min_fck_attack) std::fprintf(f, " %lf", v);
    std::fprintf(f, "\n");
}

// Older bodies carry fewer lines: each block is present from the body version named beside it, and a
// few versions carried a token in a place that later versions use differently (version 12 wrote
// placeholders for extra_value_1, extra_value_2 and the serviceability factors; version 19 wrote
// γM,fi early). A short read stops at once: values read so far stay, the rest keep the EC values.
int Read_NAD_EC2(FILE *f, NadEC2Params *r) {
    if (!f || !r) return 0;
    set_ec_values(r);
    BodyReader in{f};
    // 1
    in.i(r->form_k2), in.i(r->form_k4), in.i(r->form_as_min_beam), in.i(r->form_v_min);
    in.i(r->form_nu), in.i(r->form_v_lmin), in.i(r->form_nu_l), in.i(r->form_nu_1);
    in.i(r->form_rho_w_min), in.d(r->dc_dev), in.d(r->dc_dur_st), in.d(r->dc_dur_add);
    in.d(r->gamma_f_fat), in.d(r->alpha_ct);
    // 2
    double *k = r->k_redistribution;
    in.d(r->as_min_beam), in.d(r->rho_w_min_coeff), in.d(r->cot_theta_f_tension);
    in.d(r->cot_theta_f_compression), in.d(k[0]), in.d(k[1]), in.d(k[2]), in.d(k[3]);
    // 3
    in.d(k[4]), in.d(k[5]), in.d(r->nu_torsion), in.d(r->c_rd_c), in.d(r->v_min_coeff);
    in.d(r->k1_shear), in.d(r->nu_shear), in.d(r->c_lrd_c), in.d(r->v_lmin_coeff), in.d(r->k_l1);
    // 4: the token of extra_value_2 is kept as text until the version says what it is
    char extra_2[64] = "";
    in.d(r->nu_l_shear), in.d(r->cot_theta_min), in.d(r->cot_theta_max);
    if (in.ok && !NAD_Scan_Token(f, extra_2, sizeof extra_2)) in.ok = false;
    in.d(r->nu_1), in.d(r->alpha_cw), in.d(r->k_flange), in.d(r->k1_fatigue);
    in.d(r->k3_crack), in.d(r->k4_crack);
    // 5 - 7
    for (int i = 0; i < 4; ++i) in.d(r->joint_c[i]), in.d(r->joint_mu[i]);
    in.d(r->c_min_dur);
    in.d(r->dc_dur_gamma);
    // 8
    int v = 0;
    in.i(v);
    if (!in.ok) return -1;
    if (v != 12) NAD_Parse_Double(extra_2, &r->extra_value_2);
    const int w = v > kBodyVersion ? kBodyVersion : v;  // a newer body is read as far as we know it

    if (w >= 1) {
        in.i(r->form_nu_1l), in.d(r->nu_1l);
        if (w == 12)
            in.skip();
        else
            in.d(r->extra_value_1);
    }
    if (w >= 2) in.i(r->form_as_min_column), in.d(r->as_min_column), in.i(r->form_as_vmin_wall), in.d(r->as_vmin_wall);
    if (w >= 3) in.i(r->lambda_c_choice), in.d(r->lambda_c_factor), in.i(r->steel_class_fire);
    if (w == 19) in.d(r->gamma_m_fi);
    if (w >= 4) in.d(r->k_span);
    if (w >= 5) in.d(r->alpha_cc), in.d(r->alpha_cc_pl), in.d(r->alpha_ct_pl);
    if (w >= 6) in.d(r->k_p);
    if (w >= 7) {
        in.d(r->beta_1), in.d(r->nu_l_torsion), in.d(r->k1_bar_spacing), in.d(r->beta_2);
        if (w == 12)
            in.skip(), in.skip();
        else
            in.d(r->gamma_c_sls), in.d(r->gamma_s_sls);
        in.d(r->as_min_column_lower), in.d(r->as_min_beam_lower);
        for (int i = 0; i < 4; ++i) in.d(r->gamma_c[i]), in.d(r->gamma_s[i]);
        in.i(r->extra_switch), in.i(r->rules_indicator);
        in.d(r->joint_nu);
        in.d(r->alpha_lcc), in.d(r->alpha_lct);
    }
    if (w >= 8) in.i(r->hsc_class_fire), in.d(r->k_fire_section);
    if (w >= 9) in.d(r->gamma_cE);
    if (w >= 10) in.d(r->k_m_fire);
    if (w >= 11) in.i(r->form_lambda_lim), in.d(r->lambda_lim_coeff);
    if (w >= 12) in.d(r->factor_v12);
    if (w >= 15) {
        in.d(r->alpha_cc_bridge), in.d(r->alpha_ct_bridge), in.d(r->c_rd_c_bridge);
        in.d(r->v_min_coeff_bridge), in.d(r->k1_shear_bridge), in.d(r->cot_theta_min_bridge);
        in.d(r->cot_theta_max_bridge), in.d(r->alpha_cw_bridge), in.d(r->nu_1_bridge);
        in.d(r->k1_fatigue_bridge), in.d(r->as_min_column_bridge), in.d(r->as_min_column_lower_bridge);
        in.i(r->form_as_min_column_bridge), in.i(r->form_v_min_bridge), in.i(r->form_nu_1_bridge);
    }
    if (w >= 16) in.d(r->k_stress_bridge);
    if (w >= 17) {
        for (int i = 0; i < 4; ++i) in.d(r->gamma_c_bridge[i]), in.d(r->gamma_s_bridge[i]);
        in.d(r->r_sup_pre), in.d(r->r_inf_pre), in.d(r->r_sup_post), in.d(r->r_inf_post);
    }
    if (w >= 18) in.d(r->theta_0_inverse);
    if (w >= 20) in.d(r->gamma_m_fi);
    if (w >= kFirstVersionWithClasses) in.d(r->min_fck_corrosion), in.d(r->min_fck_attack);
    if (!in.ok) return -1;

    // Upgrades of older bodies.
    if (w <= 6) {
        // v_min was stored without the factor γc = 1.5 before version 7
        r->v_min_coeff *= NAD_EC2_GAMMA_C_STORED;
        r->nu_torsion = r->nu_shear;
        r->nu_l_torsion = r->nu_l_shear;
    }
    if (w <= 13) {
        r->gamma_c_sls = 1.0;
        r->gamma_s_sls = 1.0;
    }
    if (w <= 16) {
        if (r->rules_indicator == 0) {
            set(r->gamma_c_bridge, {1.5, 1.5, 1.5, 1.2});
            set(r->gamma_s_bridge, {1.15, 1.15, 1.15, 1.0});
            r->r_sup_pre = 1.0;
            r->r_sup_post = 1.0;
            r->r_inf_pre = 1.0;
        } else {
            set(r->gamma_c_bridge, {1.5, 1.5, 1.5, 1.3});
            set(r->gamma_s_bridge, {1.15, 1.15, 1.15, 1.0});
            r->r_sup_pre = 1.05;
            r->r_sup_post = 1.10;
            r->r_inf_pre = 0.95;
            r->r_inf_post = 0.90;
            if (w <= 14) {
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
                set(r->k_stress_bridge, {0.6, 0.45, 0.8, 1.0, 0.65});
                r->as_min_column_bridge = 0.15;
                r->as_min_column_lower_bridge = 0.003;
                r->form_as_min_column_bridge = 2;
                r->form_v_min_bridge = 2;
                r->form_nu_1_bridge = 1;
            }
        }
    }
    // A body written before the sets stated their minimum strength classes: a set with national
    // rules takes the national classes, any other set the EC recommended ones.
    if (w < kFirstVersionWithClasses) set_minimum_classes(r, r->rules_indicator != 0);
    r->version = v;
    return Repair_NAD_EC2_Choices(r, 0);
}
