// DIN 1045 (7.88) records and the material partial safety factors.
#include "extras/material/din1045_grades.h"

#include <algorithm>
#include <cstdio>

#include "annex/nad_ec2.h"
#include "annex/nad_set.h"
#include "extras/material/property_records.h"
#include "zqhost/cp850.h"

namespace {

// The values of the code beside the name, nominal strength and E-modulus of the shared table of
// withdrawn grades.
struct ConcreteValues {
    double beta_r, shear_1, shear_2, shear_3, bond_1, bond_2;
};
const ConcreteValues kConcrete[WITHDRAWN_CONCRETE_COUNT] = {
    {10500, 250, 350, 1200, 1400, 700},  {17500, 350, 500, 1800, 1800, 900},
    {23000, 400, 600, 2400, 2200, 1100}, {27000, 500, 700, 2700, 2600, 1300},
    {30000, 550, 800, 3000, 3000, 1500},
};
const double kGradeFactor[WITHDRAWN_STEEL_COUNT] = {1.01, 1.3, 1.4};
constexpr double kSteelEpsLimit = 0.005;
constexpr double kSteelModulus = 2.1e8;

constexpr char kCode[] = "DIN 1045 (7.88)";
constexpr int kFreeConcrete = 1;   // B25
constexpr int kFreeSteel = 2;      // BSt 500 S

MaterialSafetyCache cache = {};

}  // namespace

int Set_DIN1045_Concrete_Grade(DIN1045ConcreteRecord *r, int i) {
    i = std::clamp(i, 0, WITHDRAWN_CONCRETE_COUNT - 1);
    if (r) {
        const WithdrawnConcreteRow &w = *Withdrawn_Concrete_Row(i);
        const ConcreteValues &v = kConcrete[i];
        std::snprintf(r->name, sizeof r->name, "%s", w.name);
        r->beta_wn = w.nominal_strength;
        r->beta_r = v.beta_r;
        r->shear_limit_1 = v.shear_1;
        r->shear_limit_2 = v.shear_2;
        r->shear_limit_3 = v.shear_3;
        r->bond_stress_1 = v.bond_1;
        r->bond_stress_2 = v.bond_2;
        r->e_b = w.e_modulus;
    }
    return i + 5;
}

int DIN1045_Free_Concrete(DIN1045ConcreteRecord *r) {
    std::printf("Freie Betondef. für %s nicht möglich!\nIntialiesierung mit %s."_cp, kCode,
                Withdrawn_Concrete_Row(kFreeConcrete)->name);
    std::fflush(stdout);
    Set_DIN1045_Concrete_Grade(r, kFreeConcrete);
    return 1;
}

void Set_DIN1045_Steel_Grade(DIN1045SteelRecord *r, int i) {
    i = std::clamp(i, 0, WITHDRAWN_STEEL_COUNT - 1);
    if (!r) return;
    const WithdrawnSteelRow &w = *Withdrawn_Steel_Row(i);
    std::snprintf(r->name, sizeof r->name, "%s", w.name);
    r->beta_s = w.yield_strength;
    r->eps_limit = kSteelEpsLimit;
    r->grade_factor = kGradeFactor[i];
    r->e_s = kSteelModulus;
}

int DIN1045_Free_Steel(DIN1045SteelRecord *r) {
    std::printf("Freie Stahldef. für %s nicht möglich!\nIntialiesierung mit %s."_cp, kCode,
                Withdrawn_Steel_Row(kFreeSteel)->name);
    std::fflush(stdout);
    Set_DIN1045_Steel_Grade(r, kFreeSteel);
    return 1;
}

int DIN1045_Concrete_Stub(void) { return 1; }
int DIN1045_Steel_Stub(void) { return 1; }

void Load_Material_Safety_Factors(void) {
    const NadEC2Params *p = Get_NAD_EC2_Params();
    // The annex record keeps its situations as persistent/transient, fatigue, earthquake,
    // accidental; the cache orders them persistent/transient, accidental, earthquake, fatigue,
    // accidental.
    const int from[5] = {0, 3, 2, 1, 3};
    cache.rules_indicator = p->rules_indicator;
    for (int i = 0; i < 5; ++i) {
        cache.gamma_c[i] = p->gamma_c[from[i]];
        cache.gamma_s[i] = p->gamma_s[from[i]];
    }
    cache.gamma_s[5] = p->alpha_ct_pl;
    cache.gamma_s[6] = p->alpha_lcc;
    cache.gamma_s[7] = p->as_min_column;
    cache.gamma_s[8] = p->k_redistribution[1];
}

double Get_Material_Gamma_C(int i) { return i >= 0 && i < 5 ? cache.gamma_c[i] : 0.0; }
double Get_Material_Gamma_S(int i) { return i >= 0 && i < 9 ? cache.gamma_s[i] : 0.0; }

const MaterialSafetyCache *Material_Safety_Factors(void) {
    Load_Material_Safety_Factors();
    return &cache;
}

int Material_Rules_Indicator(void) {
    Load_Material_Safety_Factors();
    return cache.rules_indicator;
}

double Scale_By_Annex_Coefficient(double x, int i) {
    Load_Material_Safety_Factors();
    if (i < 0 || i >= 5 || cache.gamma_c[i] == 0.0) return 0.0;
    return x * cache.gamma_s[7] / cache.gamma_c[i];
}

double Concrete_Gamma_C_Situation(double fck, int situation) {
    const double gamma = situation == 1 ? 1.3 : situation == 4 ? 1.0 : 1.5;
    // fck in kN/m²: fck × 2e-6 is f_ck / 500 in MN/m² (the factor 1 / (1.1 - f_ck/500) of high
    // strength concrete).
    return gamma * std::max(1.0, 1.0 / (1.1 - fck * 2e-6));
}

double Steel_Gamma_S_Situation(int situation) { return situation == 1 ? 1.0 : 1.15; }
