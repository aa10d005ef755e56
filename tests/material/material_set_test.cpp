// Material set: design values of the EN 1992-1-1 reference case, the design limit strain εud from
// the x/d limit and its cut at εuk, validation of grades, densities and situations, the old code,
// the global-factor mode, the annex values, copying, and the guards against unusable sets.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "annex/nad_ec2.h"
#include "itools/tracked_alloc.h"
#include "material/concrete_grades.h"
#include "material/material_set.h"
#include "zqhost/cp850.h"

namespace {

constexpr double kFydB500 = 500.0 / 1.15;
constexpr double kEpsYield = 1000.0 * kFydB500 / 200000.0;  // 2.174 per mille

// One concrete entry and two steel entries (bottom and top bars), filled as a design fills them.
class MaterialSetTest : public ::testing::Test {
protected:
    MaterialSet set{};

    void SetUp() override {
        MaterialSet_Init(&set);
        ASSERT_EQ(MaterialSet_Alloc(&set, 1, 2), 0);
    }
    void TearDown() override { MaterialSet_Free(&set); }

    // EN 1992-1-1, user-defined factors γc 1.5 and γs 1.15, α 0.85, C30/37 and B500B.
    void fill_en(int grade = 9, int steel = 4) {
        set.new_code = 1;
        set.en1992_1_1 = 1;
        set.situation = 2;
        set.gamma_c = 1.5;
        set.gamma_s = 1.15;
        set.concrete[0].grade = grade;
        set.concrete[0].density = 2200;
        set.concrete[0].alpha = 0.85;
        set.steel[MaterialSet_Steel_Bottom].index = steel;
        set.steel[MaterialSet_Steel_Top].index = steel;
    }
};

TEST_F(MaterialSetTest, ReferenceCaseC30B500B) {
    fill_en();
    ASSERT_EQ(MaterialSet_Compute(&set, 1), 0);
    const ConcreteMaterial &c = set.concrete[0];
    EXPECT_STREQ(c.name, " C30/37");
    EXPECT_DOUBLE_EQ(c.fck, 30);
    EXPECT_NEAR(c.fcd, 17.0, 1e-12);
    EXPECT_DOUBLE_EQ(c.eps_c2, -2.0);
    EXPECT_DOUBLE_EQ(c.eps_cu2, -3.5);
    EXPECT_DOUBLE_EQ(c.n, 2.0);
    EXPECT_DOUBLE_EQ(c.fcm, 38);
    EXPECT_NEAR(c.Ecm, 32836.56803133079, 1e-7);
    EXPECT_NEAR(c.fctm, 2.896468153816889, 1e-12);
    EXPECT_NEAR(c.fctk_005, 0.7 * 2.896468153816889, 1e-12);
    EXPECT_DOUBLE_EQ(c.eta1, 1.0);
    EXPECT_EQ(c.law, 0);
    for (int i = 0; i < 2; ++i) {
        const RebarMaterial &r = set.steel[i];
        EXPECT_STREQ(r.name, " B500B    ");
        EXPECT_NEAR(r.fyd, 434.78, 0.005);
        EXPECT_NEAR(r.fyd, kFydB500, 1e-12);
        EXPECT_DOUBLE_EQ(r.ftk, 525);  // design with k = 1.05 and εuk 25 whatever the class allows
        EXPECT_NEAR(r.ftd, 525 / 1.15, 1e-12);
        EXPECT_DOUBLE_EQ(r.eps_uk, 25);
        EXPECT_NEAR(r.eps_ud, 2.174, 0.0005);
        EXPECT_NEAR(r.eps_ud, kEpsYield, 1e-12);
        EXPECT_DOUBLE_EQ(r.Es, 200000);
    }
    EXPECT_NEAR(set.xd_limit, 3.5 / (3.5 + kEpsYield), 1e-12);
    // A second computation from the filled set, as every design does, gives the same values.
    ASSERT_EQ(MaterialSet_Compute(&set, 0), 0);
    EXPECT_NEAR(set.steel[0].eps_ud, kEpsYield, 1e-12);
    EXPECT_NEAR(set.xd_limit, 3.5 / (3.5 + kEpsYield), 1e-12);
    EXPECT_NEAR(set.concrete[0].fcd, 17.0, 1e-12);
}

TEST_F(MaterialSetTest, DesignStrainFromTheXdLimit) {
    struct Case { double xd; int result; double eps_ud, xd_out; } cases[] = {
        {0.45, 0, (1 / 0.45 - 1) * 3.5, 0.45},   // 4.278 per mille
        {0.1, 1, 25, 3.5 / 28.5},                // would need 31.5 > εuk: cut to 25 and reported
        {1 / (1 + 25.0005 / 3.5), 0, 25, 3.5 / 28.5},  // 25.0005: cut, but within the 0.001 slack
        {1.0, 0, 0, 1.0},                        // no steel strain: x/d 1
    };
    for (const Case &c : cases) {
        MaterialSet_Clear(&set);
        fill_en();
        set.xd_limit = c.xd;
        EXPECT_EQ(MaterialSet_Compute(&set, 1), c.result) << "x/d " << c.xd;
        EXPECT_NEAR(set.steel[0].eps_ud, c.eps_ud, 1e-9) << "x/d " << c.xd;
        EXPECT_NEAR(set.xd_limit, c.xd_out, 1e-9) << "x/d " << c.xd;
    }
}

TEST_F(MaterialSetTest, EachSteelEntryKeepsItsOwnValues) {
    // Bottom bars B500A, top bars user steel: each entry gets its own law values; the x/d ratio
    // belongs to the bottom bars.
    fill_en(9, 3);
    RebarMaterial &top = set.steel[MaterialSet_Steel_Top];
    top.index = 13;
    top.fy = 450;
    top.fyk = 0;
    top.ftk = 0;
    top.eps_uk = 10;
    top.Es = 0;
    ASSERT_EQ(MaterialSet_Compute(&set, 1), 0);
    const RebarMaterial &bottom = set.steel[MaterialSet_Steel_Bottom];
    EXPECT_STREQ(bottom.name, " B500A    ");
    EXPECT_NEAR(bottom.fyd, kFydB500, 1e-12);
    EXPECT_STREQ(top.name, "frei");
    EXPECT_DOUBLE_EQ(top.fyk, 450);   // missing fyk: fy
    EXPECT_DOUBLE_EQ(top.ftk, 450);   // missing ftk: fy
    EXPECT_DOUBLE_EQ(top.Es, 200000); // missing Es
    EXPECT_NEAR(top.fyd, 450 / 1.15, 1e-12);
    EXPECT_NEAR(top.eps_ud, 1000 * 450 / 1.15 / 200000, 1e-12);
    EXPECT_NEAR(set.xd_limit, 3.5 / (3.5 + kEpsYield), 1e-12);
}

TEST_F(MaterialSetTest, SteelRulesOfTheTable) {
    struct Case { int index; double fyk, ftk, eps_uk; const char *name; } cases[] = {
        {3, 500, 525, 25, " B500A    "},
        {6, 420, 420, 25, " Gitterträger"_cp},
        {8, 550, 577.5, 25, " B550B    "},
        {11, 550, 550, 20, " Ö-BSt 550"_cp},
        {1, 420, 420, 5, " BSt 420"},
        {14, 500, 525, 25, " B500A    "},  // beyond the table: B500A
        {-1, 220, 220, 5, " BSt 220/340"},
    };
    for (const Case &c : cases) {
        MaterialSet_Clear(&set);
        fill_en(9, c.index);
        MaterialSet_Compute(&set, 1);
        const RebarMaterial &r = set.steel[0];
        EXPECT_DOUBLE_EQ(r.fyk, c.fyk) << "steel " << c.index;
        EXPECT_NEAR(r.ftk, c.ftk, 1e-9) << "steel " << c.index;
        EXPECT_DOUBLE_EQ(r.eps_uk, c.eps_uk) << "steel " << c.index;
        EXPECT_STREQ(r.name, c.name) << "steel " << c.index;
    }
}

TEST_F(MaterialSetTest, GlassFibreBarForcesUserFactors) {
    fill_en(9, 5);
    set.situation = 0;
    MaterialSet_Compute(&set, 1);
    EXPECT_EQ(set.situation, 2);
    EXPECT_DOUBLE_EQ(set.gamma_s, 2.0);
    const RebarMaterial &r = set.steel[0];
    EXPECT_DOUBLE_EQ(r.fyd, 290);
    EXPECT_DOUBLE_EQ(r.ftk, 580);
    EXPECT_DOUBLE_EQ(r.ftd, 290);
    EXPECT_NEAR(r.eps_uk, 1000.0 * 290 / 60000, 1e-12);  // linear-elastic to failure
    EXPECT_NEAR(r.eps_ud, r.eps_uk, 1e-12);
}

TEST_F(MaterialSetTest, LightweightDensityRules) {
    struct Case { int en2; double rho_in; int lw_in; double rho, eta1; int lw; } cases[] = {
        {0, 2100, 1, 2000, 0.4 + 0.6 * 2000 / 2200, 1},  // keeps the flag, density 2000
        {1, 2100, 1, 2200, 1.0, 0},                      // bridges: normal concrete
        {0, 500, 0, 800, 0.4 + 0.6 * 800 / 2200, 1},     // below 800: lightweight at 800
        {0, 2000, 0, 2000, 0.4 + 0.6 * 2000 / 2200, 1},  // up to 2000 lightweight
        {0, 2100, 0, 2200, 1.0, 0},                      // normal, raised to 2200
        {0, 2500, 1, 2200, 1.0, 0},
    };
    for (const Case &c : cases) {
        MaterialSet_Clear(&set);
        fill_en(8);
        set.en1992_1_1 = !c.en2;
        set.en1992_2 = c.en2;
        set.concrete[0].density = c.rho_in;
        set.concrete[0].lightweight = c.lw_in;
        MaterialSet_Compute(&set, 1);
        const ConcreteMaterial &k = set.concrete[0];
        EXPECT_DOUBLE_EQ(k.density, c.rho) << c.rho_in << (c.en2 ? " bridge" : "");
        EXPECT_EQ(k.lightweight, c.lw) << c.rho_in;
        EXPECT_NEAR(k.eta1, c.eta1, 1e-12) << c.rho_in;
        if (c.lw) {
            EXPECT_NEAR(k.eps_cu2, -3.5 * c.eta1, 1e-12) << c.rho_in;  // εlcu2 = η1·εcu2
            EXPECT_NEAR(k.fctm, 0.3 * std::pow(25.0, 2.0 / 3.0) * c.eta1, 1e-12) << c.rho_in;
        }
    }
}

TEST_F(MaterialSetTest, GradeIndicesOutsideTheirTables) {
    struct Case { int new_code, oenorm, grade_in, grade; } cases[] = {
        {1, 0, 31, 7},    // C20/25
        {1, 0, -4, 0},
        {1, 1, 31, 22},   // Ö-B25
        {1, 1, 16, 29},   // high-strength C grade under ÖNORM: Ö-B60
        {0, 0, 7, 1},     // old code: B25
        {0, 0, 30, 1},
    };
    for (const Case &c : cases) {
        MaterialSet_Clear(&set);
        fill_en(c.grade_in);
        set.new_code = c.new_code;
        set.oenorm = c.oenorm;
        set.en1992_1_1 = !c.oenorm && c.new_code;
        MaterialSet_Compute(&set, 1);
        EXPECT_EQ(set.concrete[0].grade, c.grade) << "grade " << c.grade_in;
    }
}

TEST_F(MaterialSetTest, OldCode) {
    fill_en(7, 4);
    set.new_code = 0;
    ASSERT_EQ(MaterialSet_Compute(&set, 1), 0);
    EXPECT_EQ(set.en1992_1_1, 0);
    EXPECT_DOUBLE_EQ(set.gamma_c, 1.0);
    EXPECT_DOUBLE_EQ(set.gamma_s, 1.0);
    const ConcreteMaterial &c = set.concrete[0];
    EXPECT_EQ(c.grade, 1);
    EXPECT_STREQ(c.name, " B25");
    EXPECT_DOUBLE_EQ(c.fck, 25);   // βWN
    EXPECT_DOUBLE_EQ(c.fcd, 17.5); // βR
    EXPECT_DOUBLE_EQ(c.fcm, 30);
    EXPECT_DOUBLE_EQ(c.Ecm, 30000);
    EXPECT_EQ(set.steel[0].index, 2);
    EXPECT_DOUBLE_EQ(set.steel[0].fyd, 500);
    EXPECT_DOUBLE_EQ(set.steel[0].eps_ud, 3.0);
    EXPECT_DOUBLE_EQ(set.xd_limit, 0);
}

TEST_F(MaterialSetTest, GlobalFactorMode) {
    fill_en();
    set.situation = 0;
    set.global_factor_mode = 1;
    ASSERT_EQ(MaterialSet_Compute(&set, 1), 0);
    EXPECT_DOUBLE_EQ(set.gamma_c, 1.3);
    EXPECT_DOUBLE_EQ(set.gamma_s, 1.3);
    const ConcreteMaterial &c = set.concrete[0];
    EXPECT_NEAR(c.fck, 30 * 1.3 / 1.5, 1e-12);
    EXPECT_NEAR(c.fcd, 17.0, 1e-12);  // design value unchanged
    EXPECT_NEAR(c.fcm, 38 * 1.3 / 1.5, 1e-12);
    // The strains of the nonlinear law for the rescaled fck (fcm = fck + 8 = 34).
    EXPECT_NEAR(c.eps_c2, -0.7 * std::pow(34.0, 0.31), 1e-12);
    EXPECT_DOUBLE_EQ(c.eps_cu2, -3.5);
    EXPECT_NEAR(set.steel[0].fy, 500 * 1.3 / 1.15, 1e-12);
    EXPECT_NEAR(set.steel[0].fyd, kFydB500, 1e-12);
}

TEST_F(MaterialSetTest, AlphaAndFactorsFromTheAnnexRecord) {
    fill_en(8);
    set.concrete[0].alpha = 0;
    set.gamma_c = set.gamma_s = 0;
    set.nad->alpha_cc = 0.9;
    set.nad->alpha_lcc = 0.8;
    set.nad->alpha_cc_bridge = 0.7;
    set.nad->gamma_c_sls = 1.1;
    set.nad->gamma_s_sls = 1.05;
    ASSERT_EQ(MaterialSet_Compute(&set, 0), 0);  // the set keeps its own record
    EXPECT_DOUBLE_EQ(set.gamma_c, 1.1);
    EXPECT_DOUBLE_EQ(set.gamma_s, 1.05);
    EXPECT_DOUBLE_EQ(set.concrete[0].alpha, 0.9);
    EXPECT_NEAR(set.concrete[0].fcd, 25 * 0.9 / 1.1, 1e-12);

    struct Case { int en1, en2; double rho; double alpha; } cases[] = {
        {1, 0, 1800, 0.8}, {0, 1, 2200, 0.7}, {0, 0, 2200, 0.85},
    };
    for (const Case &c : cases) {
        set.en1992_1_1 = c.en1;
        set.en1992_2 = c.en2;
        set.concrete[0].alpha = 0;
        set.concrete[0].density = c.rho;
        MaterialSet_Compute(&set, 0);
        EXPECT_DOUBLE_EQ(set.concrete[0].alpha, c.alpha) << c.en1 << c.en2 << " " << c.rho;
    }
}

TEST_F(MaterialSetTest, UserGradeKeepsGivenValues) {
    fill_en(30);
    MaterialSet_Set_User_Values(&set, 0, 0, 40, 40 * 0.85 / 1.5 * 1.5, -2.2, -3.3, 1.8, 0, 0);
    set.concrete[0].density = 2200;
    ASSERT_EQ(MaterialSet_Compute(&set, 1), 0);
    const ConcreteMaterial &c = set.concrete[0];
    EXPECT_STREQ(c.name, "frei");
    EXPECT_DOUBLE_EQ(c.eps_c2, -2.2);
    EXPECT_DOUBLE_EQ(c.eps_cu2, -3.3);
    EXPECT_DOUBLE_EQ(c.n, 1.8);
    EXPECT_NEAR(c.alpha, 0.85, 1e-12);
    EXPECT_NEAR(c.fcd, 40 * 0.85 / 1.5, 1e-12);
    EXPECT_NEAR(c.fcm, 48, 1e-12);
    EXPECT_NEAR(c.Ecm, 22000 * std::pow(4.8, 0.3), 1e-9);
    EXPECT_NEAR(set.xd_limit, 3.3 / (3.3 + kEpsYield), 1e-12);

    // No strength given: no division by it, the code's α is taken.
    MaterialSet_Set_User_Values(&set, 0, 0, 0, 10, -2, -3.5, 2, 0, 0);
    EXPECT_EQ(set.concrete[0].alpha, 0);
    // A steel entry outside the set is left alone; an unknown kind does nothing.
    EXPECT_EQ(MaterialSet_Set_User_Values(&set, 1, 2, 1, 2, 3, 4, 5, 6, 7), 1);
    EXPECT_EQ(MaterialSet_Set_User_Values(&set, 7, 0, 1, 2, 3, 4, 5, 6, 7), 7);
    EXPECT_EQ(MaterialSet_Set_User_Values(&set, 1, 1, 480, 510, 0, 30, 195000, 0, 0), 1);
    EXPECT_DOUBLE_EQ(set.steel[1].fy, 480);
    EXPECT_DOUBLE_EQ(set.steel[1].ftk, 510);
    EXPECT_DOUBLE_EQ(set.steel[1].eps_uk, 30);
    EXPECT_DOUBLE_EQ(set.steel[1].Es, 195000);
}

TEST_F(MaterialSetTest, CopyAndClear) {
    fill_en();
    set.nad->alpha_cc = 0.77;
    MaterialSet_Compute(&set, 0);
    MaterialSet copy;
    MaterialSet_Init(&copy);
    MaterialSet_Copy(&set, &copy);
    ASSERT_EQ(copy.n_concrete, 1);
    ASSERT_EQ(copy.n_steel, 2);
    EXPECT_NE(copy.concrete, set.concrete);
    EXPECT_STREQ(copy.concrete[0].name, " C30/37");
    EXPECT_EQ(copy.concrete[0].fcd, set.concrete[0].fcd);
    EXPECT_EQ(copy.concrete[0].Ecm, set.concrete[0].Ecm);
    EXPECT_EQ(copy.concrete[0].alpha, 0.85);
    for (int i = 0; i < 2; ++i) {
        EXPECT_STREQ(copy.steel[i].name, " B500B    ");
        EXPECT_EQ(copy.steel[i].fyd, set.steel[i].fyd);
        EXPECT_EQ(copy.steel[i].eps_ud, set.steel[i].eps_ud);
    }
    EXPECT_DOUBLE_EQ(copy.nad->alpha_cc, 0.77);
    EXPECT_DOUBLE_EQ(copy.xd_limit, set.xd_limit);
    EXPECT_DOUBLE_EQ(copy.gamma_c, 1.5);

    MaterialSet_Clear(&copy);
    EXPECT_EQ(copy.n_steel, 2);
    EXPECT_EQ(copy.en1992_1_1, 0);
    EXPECT_EQ(copy.steel[1].name[0], '\0');
    EXPECT_EQ(copy.concrete[0].fck, 0);
    EXPECT_DOUBLE_EQ(copy.nad->alpha_cc, 0.77);  // the annex record stays
    MaterialSet_Free(&copy);
    EXPECT_EQ(copy.steel, nullptr);
    EXPECT_EQ(copy.n_steel, 0);
    MaterialSet_Free(&copy);  // twice is harmless
}

TEST_F(MaterialSetTest, UnusableSetsAndFailedAllocation) {
    EXPECT_EQ(MaterialSet_Alloc(nullptr, 1, 2), 1);
    EXPECT_EQ(MaterialSet_Compute(nullptr, 1), 2);
    MaterialSet bare;
    MaterialSet_Init(&bare);
    EXPECT_EQ(MaterialSet_Compute(&bare, 1), 2);  // no annex record

    // The steel array cannot be had: the set keeps what it got, counts match the arrays.
    Tracked_Fail_After(1, 1);
    EXPECT_EQ(MaterialSet_Alloc(&set, 1, 2), 1);
    Tracked_Fail_Reset();
    EXPECT_EQ(set.n_concrete, 1);
    EXPECT_NE(set.concrete, nullptr);
    EXPECT_EQ(set.n_steel, 0);
    EXPECT_EQ(set.steel, nullptr);
    set.new_code = set.en1992_1_1 = 1;
    set.situation = 2;
    set.gamma_c = 1.5;
    set.gamma_s = 1.15;
    set.concrete[0].grade = 9;
    set.concrete[0].density = 2200;
    set.concrete[0].alpha = 0.85;
    EXPECT_EQ(MaterialSet_Compute(&set, 1), 0);
    EXPECT_NEAR(set.concrete[0].fcd, 17.0, 1e-12);
    EXPECT_EQ(MaterialSet_Alloc(&set, 1, 2), 0);
}

// Limit of x/d for the shear design (EN 1992-1-1 5.6.3 (2)) from the set's first concrete.
TEST_F(MaterialSetTest, CompressionZoneLimit) {
    struct Case { int new_code, bridge; double fck, rho, value, limit; } cases[] = {
        {1, 0, 30, 2200, 0, 0.45},      // none given: the limit
        {1, 0, 30, 2200, 0.2, 0.2},     // a smaller given value stands
        {1, 0, 30, 2200, 0.5, 0.45},
        {1, 0, 54.8, 2200, 0, 0.45},
        {1, 0, 54.9, 2200, 0, 0.35},    // high strength from 54.9
        {1, 0, 30, 2000, 0, 0.35},      // lightweight
        {1, 0, 30, 2001, 0, 0.45},
        {1, 1, 30, 2200, 0, 0.3},       // bridges
        {1, 1, 60, 2200, 0.25, 0.23},
        {0, 0, 30, 2200, 0.7, 0.7},     // old code: unchanged
    };
    for (const Case &c : cases) {
        set.new_code = c.new_code;
        set.en1992_2 = c.bridge;
        set.concrete[0].fck = c.fck;
        set.concrete[0].density = c.rho;
        EXPECT_DOUBLE_EQ(Concrete_Xd_Limit(&set, c.value), c.limit) << c.fck << " " << c.rho << " " << c.value;
    }
    MaterialSet none;
    MaterialSet_Init(&none);
    none.new_code = 1;
    EXPECT_EQ(Concrete_Xd_Limit(&none, 0.3), 0.3);  // no concrete entry
    EXPECT_EQ(Concrete_Xd_Limit(nullptr, 0.3), 0.3);
}

TEST(PartialFactors, ByCodeAndSituation) {
    NadEC2Params nad{};
    nad.gamma_c[0] = 1.45;
    nad.gamma_s[0] = 1.1;
    nad.gamma_c[3] = 1.25;
    nad.gamma_s[3] = 1.02;
    nad.gamma_c_sls = 1.01;
    nad.gamma_s_sls = 1.03;
    struct Case { int code; double fck; int situation; bool with_nad; double gc, gs; } cases[] = {
        {4, 30, 0, false, 1.5, 1.15},
        {4, 30, 1, false, 1.2, 1.0},
        {4, 30, 3, false, 1.0, 1.0},
        {4, 30, 0, true, 1.45, 1.1},
        {21, 30, 1, true, 1.25, 1.02},
        {4, 30, 5, true, 1.01, 1.03},
        {4, 30, 2, true, 9.0, 8.0},          // user factors stand
        {0, 30, 0, false, 1.0, 1.0},
        {1, 60, 0, false, 1.5 / 0.98, 1.15}, // high-strength divisor 1.1 - 0.002·fck
        {1, 50, 0, false, 1.5, 1.15},
        {1, 30, 1, false, 1.3, 1.0},
        {1, 70, 2, false, 9.0 / 0.96, 8.0},  // the given γc divided, γs unchanged
        {1, 30, 3, false, 1.0, 1.0},
        {1, 600, 0, false, 1.0, 1.0},        // no divisor beyond 549.5
    };
    for (const Case &c : cases) {
        double gc = 9.0, gs = 8.0;
        Partial_Factors(c.code, c.fck, c.situation, &gc, &gs, c.with_nad ? &nad : nullptr);
        EXPECT_NEAR(gc, c.gc, 1e-12) << "code " << c.code << " fck " << c.fck << " situation " << c.situation;
        EXPECT_NEAR(gs, c.gs, 1e-12) << "code " << c.code << " fck " << c.fck << " situation " << c.situation;
    }
    EXPECT_DOUBLE_EQ(Concrete_Gamma_By_Kind(0, 30, 1.5), 1.8);
    EXPECT_DOUBLE_EQ(Concrete_Gamma_By_Kind(1, 30, 1.5), 1.55);
    EXPECT_NEAR(Concrete_Gamma_By_Kind(2, 30, 1.4), 1.68, 1e-12);
    EXPECT_NEAR(Concrete_Gamma_By_Kind(0, 60, 1.5), 1.8 / 0.98, 1e-12);
    EXPECT_DOUBLE_EQ(Concrete_Gamma_By_Kind(3, 30, 1.5), 1.0);
    EXPECT_DOUBLE_EQ(Concrete_Gamma_By_Kind(0, 600, 1.4), 1.4);
}

}  // namespace
