// DIN 1045 (7.88) records and the material safety factors: the clamped setters, the console note
// of a user-defined material, the cache of the active annex set and the two fixed rules.
#include <string>

#include <gtest/gtest.h>

#include "annex/nad_ec2.h"
#include "annex/nad_set.h"
#include "extras/material/din1045_grades.h"
#include "extras/material/property_records.h"
#include "zqhost/cp850.h"

namespace {

TEST(DIN1045Grades, SettersClampTheIndex) {
    struct Case {
        int index, used;
        const char *name;
        double beta_wn, beta_r, shear_3, bond_2, e_b;
    };
    const Case cases[] = {
        {0, 0, "B15", 15000, 10500, 1200, 700, 26000000},
        {3, 3, "B45", 45000, 27000, 2700, 1300, 37000000},
        {9, 4, "B55", 55000, 30000, 3000, 1500, 39000000},   // above the table: B55
        {-2, 0, "B15", 15000, 10500, 1200, 700, 26000000},   // below: B15, never a row before it
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        DIN1045ConcreteRecord r = {};
        EXPECT_EQ(Set_DIN1045_Concrete_Grade(&r, c.index), c.used + 5);
        EXPECT_STREQ(r.name, c.name);
        EXPECT_EQ(r.beta_wn, c.beta_wn);
        EXPECT_EQ(r.beta_r, c.beta_r);
        EXPECT_EQ(r.shear_limit_3, c.shear_3);
        EXPECT_EQ(r.bond_stress_2, c.bond_2);
        EXPECT_EQ(r.e_b, c.e_b);
    }
    DIN1045SteelRecord s = {};
    Set_DIN1045_Steel_Grade(&s, 7);
    EXPECT_STREQ(s.name, "BSt 500 S");
    EXPECT_EQ(s.grade_factor, 1.4);
    Set_DIN1045_Steel_Grade(&s, -1);
    EXPECT_STREQ(s.name, "BSt 220/340");
    EXPECT_EQ(s.beta_s, 220000);
    EXPECT_EQ(s.eps_limit, 0.005);
    EXPECT_EQ(s.e_s, 2.1e8);
}

// The short records and the property records share the withdrawn grades' names, nominal
// strengths, moduli and yield strengths.
TEST(DIN1045Grades, SharedValuesAgreeWithThePropertyRecords) {
    for (int i = 0; i < WITHDRAWN_CONCRETE_COUNT; ++i) {
        DIN1045ConcreteRecord d = {};
        ConcreteRecord c = {};
        Set_DIN1045_Concrete_Grade(&d, i);
        Set_Legacy_Concrete_Grade(&c, i);
        EXPECT_EQ(std::string(d.name) + " (nicht mehr genormt!)", c.name);
        EXPECT_EQ(d.beta_wn * 0.78125, c.fck);
        EXPECT_EQ(d.e_b, c.e_modulus);
    }
    for (int i = 0; i < WITHDRAWN_STEEL_COUNT; ++i) {
        DIN1045SteelRecord d = {};
        ReinfSteelRecord s = {};
        Set_DIN1045_Steel_Grade(&d, i);
        Set_Legacy_Steel_Grade(&s, i);
        EXPECT_EQ(std::string(d.name) + " (nicht mehr genormt!)", s.name);
        EXPECT_EQ(d.beta_s, s.fyk);
        EXPECT_EQ(d.e_s, s.es_modulus);
    }
}

TEST(DIN1045Grades, UserDefinedMaterialIsNotPossible) {
    DIN1045ConcreteRecord c = {};
    DIN1045SteelRecord s = {};
    testing::internal::CaptureStdout();
    EXPECT_EQ(DIN1045_Free_Concrete(&c), 1);
    EXPECT_EQ(DIN1045_Free_Steel(&s), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              std::string("Freie Betondef. für DIN 1045 (7.88) nicht möglich!\nIntialiesierung mit B25."_cp) +
                  "Freie Stahldef. für DIN 1045 (7.88) nicht möglich!\nIntialiesierung mit BSt 500 S."_cp);
    EXPECT_STREQ(c.name, "B25");
    EXPECT_EQ(c.beta_r, 17500);
    EXPECT_STREQ(s.name, "BSt 500 S");
    EXPECT_EQ(DIN1045_Concrete_Stub(), 1);
    EXPECT_EQ(DIN1045_Steel_Stub(), 1);
}

TEST(MaterialSafetyFactors, CacheOfTheActiveAnnexSet) {
    EXPECT_EQ(Get_Material_Gamma_C(0), 0.0);   // nothing loaded yet
    NadEC2Params *p = Get_NAD_EC2_Params();
    Init_NAD_EC2(p);   // the recommended values
    // Distinct values per situation show the order of the cache: persistent/transient,
    // accidental, earthquake, fatigue, accidental.
    p->gamma_c[0] = 1.5, p->gamma_c[1] = 1.51, p->gamma_c[2] = 1.52, p->gamma_c[3] = 1.2;
    p->gamma_s[0] = 1.15, p->gamma_s[1] = 1.16, p->gamma_s[2] = 1.17, p->gamma_s[3] = 1.0;
    const MaterialSafetyCache *c = Material_Safety_Factors();
    const double gc[5] = {1.5, 1.2, 1.52, 1.51, 1.2};
    const double gs[5] = {1.15, 1.0, 1.17, 1.16, 1.0};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(c->gamma_c[i], gc[i]) << i;
        EXPECT_EQ(c->gamma_s[i], gs[i]) << i;
        EXPECT_EQ(Get_Material_Gamma_C(i), gc[i]);
    }
    EXPECT_EQ(Get_Material_Gamma_S(5), p->alpha_ct_pl);
    EXPECT_EQ(Get_Material_Gamma_S(6), p->alpha_lcc);
    EXPECT_EQ(Get_Material_Gamma_S(7), 0.1);   // A_s,min = 0.1 N_Ed / f_yd (recommended)
    EXPECT_EQ(Get_Material_Gamma_S(8), p->k_redistribution[1]);
    // With the recommended values: 100 × 0.1 / 1.5.
    EXPECT_NEAR(Scale_By_Annex_Coefficient(100, 0), 100 * 0.1 / 1.5, 1e-12);

    // The getters read the cache as it stands; the other three reload it at every call.
    p->gamma_c[0] = 1.35;
    p->rules_indicator = 1;
    EXPECT_EQ(Get_Material_Gamma_C(0), 1.5);
    EXPECT_EQ(Material_Rules_Indicator(), 1);
    EXPECT_EQ(Get_Material_Gamma_C(0), 1.35);
    EXPECT_EQ(Get_Material_Gamma_C(5), 0.0);
    EXPECT_EQ(Get_Material_Gamma_S(9), 0.0);
}

TEST(MaterialSafetyFactors, FixedRulesPerSituation) {
    struct Case {
        double fck;
        int situation;
        double gamma;
    };
    // 1 / (1.1 - f_ck/500) with f_ck = 80 MN/m²: 1 / 0.94; below 50 MN/m² the factor stays 1.
    const Case cases[] = {
        {50000, 0, 1.5}, {80000, 0, 1.5 / 0.94}, {80000, 1, 1.3 / 0.94}, {30000, 4, 1.0}, {30000, 2, 1.5},
    };
    for (const Case &c : cases) EXPECT_NEAR(Concrete_Gamma_C_Situation(c.fck, c.situation), c.gamma, 1e-12);
    EXPECT_EQ(Steel_Gamma_S_Situation(1), 1.0);
    EXPECT_EQ(Steel_Gamma_S_Situation(0), 1.15);
    EXPECT_EQ(Steel_Gamma_S_Situation(3), 1.15);
}

}  // namespace
