// EN 1992 annex record: the nationally determined parameters of EN 1992-1-1 (buildings), EN 1992-1-2
// (fire) and EN 1992-2 (concrete bridges) of one annex set, their EC and national defaults, copy,
// comparison, the check of the choice fields and the "#EC2" body of a set file.
//
// Covers are in cm; every other value is a factor without unit unless a comment says otherwise.
// Clause numbers are those of EN 1992-1-1 unless another part is named.
#pragma once

#include <cstdio>

// How a parameter with a form field is used: the stored value is the parameter itself (for the
// minimum areas an area in cm²), or the coefficient of the formula of the standard.
enum NadEC2Form : int {
    NAD_EC2_FORM_CONSTANT = 1,
    NAD_EC2_FORM_COEFFICIENT = 2,  // every value other than 1 is read this way
};

// A plain value record without pointers: copied field by field, never allocated by the annex module.
// One lives in the active annex set, one in every MaterialSet, one in each stored set of the older
// store and one in the cached German-annex set.
// The annex keeps the coefficients of v_min and v_l,min (6.2.2 (1), 11.6.1 (1), EN 1992-2
// 6.2.2 (101)) multiplied by the persistent γc = 1.5 (0.0525 = 0.035 · 1.5), so that they print as
// "value/γc". EN's v_min itself holds no partial factor: whoever turns a stored coefficient back into
// v_min divides by this factor, never by the γc of the design situation.
constexpr double NAD_EC2_GAMMA_C_STORED = 1.5;

struct NadEC2Params {
    int rules_indicator;  // copy of the set's rules indicator; 0 for the EC values
    int version;          // 21 after the defaults; the version read from a body after reading

    char exposure_names[12][5];   // "---", "X0 ", "XC1" ... "XS3"; index 0 = no exposure class
    char joint_names[4][11];      // "verzahnt", "rau", "glatt", "sehr glatt"
    char situation_names[4][21];  // order of gamma_c, gamma_s, gamma_c_bridge, gamma_s_bridge

    double c_min_dur[12];     // 4.4.1.2(5) c_min,dur by exposure class [cm]
    double dc_dur_gamma[12];  // 4.4.1.2(6) additive safety element Δc_dur,γ by exposure class [cm]
    // E.1(2) minimum strength class of the concrete by exposure class, stated by its f_ck [N/mm²]
    // (one of the classes NAD_EC2_Strength_Class_Name knows): by corrosion row as exposure_names,
    // and by attack class ---, XF1 ... XF4, XA1 ... XA3, XM1 ... XM3. Entry 0 (no class) is C12/15.
    double min_fck_corrosion[12];
    double min_fck_attack[11];
    double gamma_c[4];        // 2.4.2.4(1) γc: persistent/transient, fatigue, earthquake, accidental
    double gamma_s[4];        // 2.4.2.4(1) γs, same situations
    double gamma_c_sls;       // 2.4.2.4(2)
    double gamma_s_sls;       // 2.4.2.4(2)
    double dc_dev;            // 4.4.1.3(1)P Δc_dev [cm]
    double dc_dur_st;         // 4.4.1.2(7) reduction for stainless steel [cm]
    double dc_dur_add;        // 4.4.1.2(8) reduction for additional protection [cm]
    double alpha_cc;          // 3.1.6(1)P
    double alpha_ct;          // 3.1.6(2)P
    double alpha_cc_pl;       // 12.3.1(1) plain concrete
    double alpha_ct_pl;       // 12.3.1(1)
    double alpha_lcc;         // 11.3.5(1) lightweight concrete
    double alpha_lct;         // 11.3.5(2)
    double gamma_cE;          // 5.8.6(3)
    double as_min_beam;       // 9.2.1.1(1) coefficient of f_ctm/f_yk·b_t·d, or the area [cm²]
    double as_min_column;     // 9.5.2(2) coefficient of N_Ed/f_yd, or the area
    double as_vmin_wall;      // 9.6.2(1) coefficient of A_c, or the area
    double as_min_beam_lower;    // 9.2.1.1(1) lower bound coefficient of b_t·d
    double as_min_column_lower;  // 9.5.2(2) lower bound coefficient of A_c
    double k_redistribution[6];  // 5.5(4) k1 to k6
    double factor_v12;           // carried by the body from version 12 on; not printed or edited
    double c_rd_c;        // 6.2.2(1) C_Rd,c multiplied by γc
    double v_min_coeff;   // 6.2.2(1) coefficient of v_min multiplied by γc, or v_min itself
    double k1_shear;      // 6.2.2(1) k1
    double nu_shear;      // 6.2.2(6) ν: coefficient of (1 - f_ck/250), or ν itself
    double nu_torsion;    // 6.3.2(4) ν for torsion, same forms (form_nu)
    double c_lrd_c;       // 11.6.1(1) C_lRd,c multiplied by γc
    double v_lmin_coeff;  // 11.6.1(1) coefficient of v_l,min, or v_l,min itself
    double k_l1;          // 11.6.1(1)
    double nu_l_shear;    // 11.6.1(2) ν_l for shear: coefficient of η1(1 - f_lck/250), or of η1
    double nu_l_torsion;  // 11.6.1(2) ν_l for torsion, same forms (form_nu_l)
    double cot_theta_min;  // 6.2.3(2)
    double cot_theta_max;  // 6.2.3(2)
    double nu_1;           // 6.2.3(3) ν1: coefficient of (1 - f_ck/250), or ν1 itself
    double nu_1l;          // 11.6.2(1) ν1l: coefficient of η1(1 - f_lck/250), or of η1
    double alpha_cw;       // 6.2.3(3)
    double k_flange;       // 6.2.4(6) tension taken without flange reinforcement
    double joint_c[4];     // 6.2.5(1) roughness factor c per joint category
    double joint_mu[4];    // 6.2.5(1) friction factor μ
    double joint_nu[4];    // 6.2.5(1) strength reduction factor ν
    double rho_w_min_coeff;          // 9.2.2(5) coefficient of f_ck^1/2 / f_yk, or ρ_w,min itself
    double cot_theta_f_tension;      // 6.2.4(4) tension flanges
    double cot_theta_f_compression;  // 6.2.4(4) compression flanges
    double k_p;              // 12.6.3(2) plain concrete, shear
    double k3_crack;         // 7.3.4(3)
    double k4_crack;         // 7.3.4(3)
    double k1_fatigue;       // 6.8.7(1)
    double gamma_f_fat;      // 6.8.4(1)
    double k_span[5];        // 7.4.2(2) K: Einfeld, Endfeld, Mittelfeld, Flachdecke, Kragträger
    double k1_bar_spacing;   // 8.2(2)
    double beta_1;           // 9.2.1.2(1)
    double beta_2;           // 9.2.1.4(1)
    double theta_0_inverse;  // 5.2(6) θ0 = 1 / value
    double gamma_m_fi;       // EN 1992-1-2 2.3(2)
    double lambda_c_factor;  // EN 1992-1-2 3.3.3(1) between lower and upper conductivity limit
    double k_fire_section;   // EN 1992-1-2 6.4.2.1(3)
    double k_m_fire;         // EN 1992-1-2 6.4.2.2(2)
    double lambda_lim_coeff; // 5.8.3.1(1) coefficient of 1/√n, or λ_lim itself
    double gamma_c_bridge[4];  // EN 1992-2 2.4.2.4(1), situations as gamma_c
    double gamma_s_bridge[4];  // EN 1992-2 2.4.2.4(1)
    double alpha_cc_bridge;    // EN 1992-2 3.1.6(101)P
    double alpha_ct_bridge;    // EN 1992-2 3.1.6(102)P
    double c_rd_c_bridge;      // EN 1992-2 6.2.2(101) multiplied by γc
    double v_min_coeff_bridge; // EN 1992-2 6.2.2(101)
    double k1_shear_bridge;    // EN 1992-2 6.2.2(101)
    double cot_theta_min_bridge;  // EN 1992-2 6.2.3(2)
    double cot_theta_max_bridge;  // EN 1992-2 6.2.3(2)
    double alpha_cw_bridge;    // EN 1992-2 6.2.3(103)
    double nu_1_bridge;        // EN 1992-2 6.2.3(103)
    double k1_fatigue_bridge;  // EN 1992-2 6.8.7(101)
    double k_stress_bridge[5]; // EN 1992-2 7.2(102) k1 and 7.2(3) k2 to k5
    double as_min_column_bridge;        // EN 1992-2 9.5.2(2)
    double as_min_column_lower_bridge;  // EN 1992-2 9.5.2(2) lower bound coefficient of A_c
    double r_sup_pre;   // 5.10.9(1)P pre-tensioning or unbonded
    double r_sup_post;  // 5.10.9(1)P post-tensioning
    double r_inf_pre;
    double r_inf_post;

    int form_as_min_beam;
    int form_as_min_column;
    int form_as_vmin_wall;
    int form_k2;        // k_redistribution[1]
    int form_k4;        // k_redistribution[3]
    int form_v_min;
    int form_nu;        // nu_shear and nu_torsion
    int form_v_lmin;
    int form_nu_l;      // nu_l_shear and nu_l_torsion
    int form_nu_1;
    int form_nu_1l;
    int form_rho_w_min;
    int lambda_c_choice;   // EN 1992-1-2 3.3.3(1): 1 = limit chosen in the design options
    int steel_class_fire;  // EN 1992-1-2 3.2.3(5): 0 = N (Table 3.2a), 1 = X (Table 3.2b)
    int hsc_class_fire;    // EN 1992-1-2 6.1(5): class 1, 2 or 3 (Table 6.1N)
    int form_lambda_lim;
    int form_as_min_column_bridge;
    int form_v_min_bridge;
    int form_nu_1_bridge;

    double extra_value_1;  // carried in line 9 of the body; not copied or compared
    double extra_value_2;  // carried in line 4 of the body; not copied or compared
    int extra_switch;      // carried in line 17 of the body; valid 0, 1, 2
};

// Names of the exposure classes for concrete attack, index 0 to 10 ("---" = none), in the order of
// min_fck_attack.
extern const char *const NAD_EC2_Attack_Names[11];

// The strength classes of normal-weight concrete a set may state as a minimum class: "C30/37" for
// f_ck = 30, null for an f_ck that is no class.
const char *NAD_EC2_Strength_Class_Name(double fck);

// EC recommended values. Nothing for a null record.
void Init_NAD_EC2(NadEC2Params *rec);
// Code types 4 (EN 1992-1-1) and 21 (EN 1992-2): the EC values; any other code type the national
// (DIN 1045-1) values, whose joint factors depend on the design-code edition (Get_Norm_Edition).
void Init_NAD_EC2_ByCode(int code_type, NadEC2Params *rec);
// The values of the shipped German annex set, loaded once per run and kept.
void Init_NAD_EC2_Germany(NadEC2Params *rec);

// The minimum strength classes of the EC values (national 0) or of the national values (national
// non-zero), for a record whose source stated none. Nothing for a null record.
void Init_NAD_EC2_Minimum_Classes(NadEC2Params *rec, int national);
// Whether a body of this record version stated the minimum strength classes.
int NAD_EC2_Version_States_Classes(int version);

// κ1 of the national rules (DIN EN 1992-1-1/NA 6.2.2 (1)): v_min = κ1/γc k^3/2 f_ck^1/2 with κ1 =
// 0.0525 up to d = 600 mm (0.0375 from 800 mm on), divided by the γc of the design situation.
constexpr double NAD_EC2_KAPPA1_NATIONAL = 0.0525;

// v_min of 6.2.2 (1) (of EN 1992-2 6.2.2 (101) for a bridge), or v_l,min of 11.6.1 (1) for
// lightweight concrete, as the shear design takes it from the set, and as its parameter list
// prints it: the value itself, or coefficient (/γc) · k^3/2 · f_ck^1/2. The EN rules take the set's
// value or its stored coefficient turned back into EN's (0.0525 stored is 0.035: no partial
// factor); the national rules take κ1/γc, whatever the set stores.
struct NadEC2MinShear {
    bool constant;       // coefficient is v_min itself [N/mm²]
    double coefficient;
    bool over_gamma_c;   // divided by the γc of the design situation
};
NadEC2MinShear NAD_EC2_Min_Shear(const NadEC2Params &rec, bool bridge, bool lightweight);

// Copies every field except version, extra_value_1 and extra_value_2; nothing for a null pointer.
void Copy_NAD_EC2(NadEC2Params *dst, const NadEC2Params *src);
void Copy_NAD_EC2_Fields(NadEC2Params *dst, const NadEC2Params *src);

// 0 when the records count as equal (doubles within 1e-4, ints exactly; a record of version below 1
// equals anything), 1 when they differ or a pointer is null.
int Compare_NAD_EC2(const NadEC2Params *a, const NadEC2Params *b);

// Counts the choice fields outside their valid values and, with fix non-zero, puts them back to their
// fallback; also fixes γM,fi at 1.0 (and the fire factors of a national set). 0 for a null record.
int Repair_NAD_EC2_Choices(NadEC2Params *rec, int fix);

void Set_NAD_EC2_RulesFlag(int *field, int value);

// The "#EC2" body of a set file. The reader starts from the EC values, reads the body version-gated
// and answers the number of invalid choice fields; a short read stops at once and answers -1.
void Write_NAD_EC2(FILE *file, const NadEC2Params *rec);
int Read_NAD_EC2(FILE *file, NadEC2Params *rec);
