// Records of the withdrawn concrete code DIN 1045 (7.88) in their own short layout, and the
// material partial safety factors: a cache filled from the active annex set's EN 1992 record, and
// the two fixed rules per design situation. Values in kN/m².
#pragma once

struct DIN1045ConcreteRecord {
    char name[24];
    double beta_wn;        // nominal strength
    double beta_r;         // design value of the compressive strength
    double shear_limit_1, shear_limit_2, shear_limit_3;
    double bond_stress_1, bond_stress_2;
    double e_b;
};

struct DIN1045SteelRecord {
    char name[24];
    double beta_s;         // yield strength
    double eps_limit;
    double grade_factor;
    double e_s;
};

// Situation indexes of gamma_c and gamma_s 0 to 4: persistent and transient, accidental,
// earthquake, fatigue, accidental. gamma_s 5 to 8: α_ct,pl, α_lcc, the coefficient of the minimum
// longitudinal reinforcement of columns, k2 of the moment redistribution.
struct MaterialSafetyCache {
    int rules_indicator;
    double gamma_c[5];
    double gamma_s[9];
};

// Index above 4 takes B55 (negative: B15); returns the index used plus 5.
int Set_DIN1045_Concrete_Grade(DIN1045ConcreteRecord *r, int i);
int DIN1045_Free_Concrete(DIN1045ConcreteRecord *r);   // console note, B25; 1
// Index above 2 takes BSt 500 S (negative: BSt 220/340).
void Set_DIN1045_Steel_Grade(DIN1045SteelRecord *r, int i);
int DIN1045_Free_Steel(DIN1045SteelRecord *r);          // console note, BSt 500 S; 1
int DIN1045_Concrete_Stub(void);
int DIN1045_Steel_Stub(void);

void Load_Material_Safety_Factors(void);
double Get_Material_Gamma_C(int i);   // from the cache as it stands; 0 outside 0 to 4
double Get_Material_Gamma_S(int i);   // 0 outside 0 to 8
// These three load the cache from the active annex set first.
const MaterialSafetyCache *Material_Safety_Factors(void);
int Material_Rules_Indicator(void);
double Scale_By_Annex_Coefficient(double x, int i);

double Concrete_Gamma_C_Situation(double fck, int situation);
double Steel_Gamma_S_Situation(int situation);
