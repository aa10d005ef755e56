// Material set for other stress-strain laws: save, switch and restore give back the set in every
// field (also after two saves, for a user grade with its own design strength and a caller's strain
// offset); the values of each law, with creep and shrinkage; the serviceability factors; the
// refusals (no snapshot, another set, no memory).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "annex/nad_ec2.h"
#include "itools/tracked_alloc.h"
#include "material/concrete_grades.h"
#include "material/material_set.h"
#include "material/other_laws.h"

namespace {

#define EXPECT_FIELD(a, b, f) EXPECT_EQ((a).f, (b).f) << what << ": " #f

void expect_same_concrete(const ConcreteMaterial &a, const ConcreteMaterial &b, const char *what) {
    EXPECT_FIELD(a, b, grade);
    EXPECT_FIELD(a, b, lightweight);
    EXPECT_FIELD(a, b, fck);
    EXPECT_FIELD(a, b, alpha_input);
    EXPECT_FIELD(a, b, eps_c2);
    EXPECT_FIELD(a, b, eps_cu2);
    EXPECT_FIELD(a, b, n);
    EXPECT_FIELD(a, b, Ecm);
    EXPECT_FIELD(a, b, density);
    EXPECT_FIELD(a, b, fctm);
    EXPECT_FIELD(a, b, fcm);
    EXPECT_FIELD(a, b, eps_offset);
    EXPECT_FIELD(a, b, reserved_1);
    EXPECT_FIELD(a, b, reserved_2);
    EXPECT_FIELD(a, b, phi);
    EXPECT_FIELD(a, b, eps_cs);
    EXPECT_FIELD(a, b, compute_phi);
    EXPECT_FIELD(a, b, compute_eps_cs);
    EXPECT_FIELD(a, b, cement_class);
    EXPECT_FIELD(a, b, RH);
    EXPECT_FIELD(a, b, area);
    EXPECT_FIELD(a, b, perimeter);
    EXPECT_FIELD(a, b, h0);
    EXPECT_FIELD(a, b, t0);
    EXPECT_FIELD(a, b, creep_factor);
    EXPECT_STREQ(a.name, b.name) << what;
    EXPECT_FIELD(a, b, fcd);
    EXPECT_FIELD(a, b, eta1);
    EXPECT_FIELD(a, b, fctk_005);
    EXPECT_FIELD(a, b, eps_ct_lim);
    EXPECT_FIELD(a, b, eps_ct1);
    EXPECT_FIELD(a, b, alpha);
    EXPECT_FIELD(a, b, law);
}

void expect_same_steel(const RebarMaterial &a, const RebarMaterial &b, const char *what) {
    EXPECT_FIELD(a, b, index);
    EXPECT_FIELD(a, b, fyk);
    EXPECT_FIELD(a, b, fy);
    EXPECT_FIELD(a, b, ftk);
    EXPECT_FIELD(a, b, reserved_1);
    EXPECT_FIELD(a, b, eps_uk);
    EXPECT_FIELD(a, b, eps_ud);
    EXPECT_FIELD(a, b, Es);
    EXPECT_FIELD(a, b, reserved_2);
    EXPECT_STREQ(a.name, b.name) << what;
    EXPECT_FIELD(a, b, fyd);
    EXPECT_FIELD(a, b, ftd);
}

void expect_same_set(const MaterialSet &a, const MaterialSet &b, const char *what) {
    EXPECT_FIELD(a, b, new_code);
    EXPECT_FIELD(a, b, din_fb102);
    EXPECT_FIELD(a, b, oenorm);
    EXPECT_FIELD(a, b, en1992_1_1);
    EXPECT_FIELD(a, b, en1992_2);
    EXPECT_FIELD(a, b, situation);
    EXPECT_FIELD(a, b, exposure_class);
    EXPECT_FIELD(a, b, net_area);
    EXPECT_FIELD(a, b, gamma_c);
    EXPECT_FIELD(a, b, gamma_s);
    EXPECT_FIELD(a, b, law);
    EXPECT_FIELD(a, b, modular_ratio);
    EXPECT_FIELD(a, b, global_factor_mode);
    EXPECT_FIELD(a, b, xd_limit);
    ASSERT_EQ(a.n_concrete, b.n_concrete) << what;
    ASSERT_EQ(a.n_steel, b.n_steel) << what;
    for (int i = 0; i < a.n_concrete; ++i) expect_same_concrete(a.concrete[i], b.concrete[i], what);
    for (int i = 0; i < a.n_steel; ++i) expect_same_steel(a.steel[i], b.steel[i], what);
    EXPECT_FIELD(*a.nad, *b.nad, gamma_c_sls);
    EXPECT_FIELD(*a.nad, *b.nad, gamma_s_sls);
    EXPECT_FIELD(*a.nad, *b.nad, alpha_cc);
}

// C30/37 with B500B under EN 1992-1-1 (γc 1.5, γs 1.15, α 0.85), with creep and shrinkage inputs
// and values on the concrete entry, computed twice as every design computes it (the second pass
// takes εud from the x/d ratio of the first).
class OtherLawsTest : public ::testing::Test {
protected:
    MaterialSet set{}, original{};

    void SetUp() override {
        MaterialSet_Init(&set);
        MaterialSet_Init(&original);
        ASSERT_EQ(MaterialSet_Alloc(&set, 1, 2), 0);
        set.new_code = 1;
        set.en1992_1_1 = 1;
        set.situation = 2;
        set.gamma_c = 1.5;
        set.gamma_s = 1.15;
        set.modular_ratio = 10;
        ConcreteMaterial &c = set.concrete[0];
        c.grade = 9;
        c.density = 2200;
        c.alpha = 0.85;
        c.phi = 2.0;
        c.eps_cs = -0.4;
        c.compute_phi = c.compute_eps_cs = 1;
        c.cement_class = 2;
        c.RH = 50;
        c.h0 = -1;
        c.area = 1200;
        c.perimeter = 120;
        c.t0 = 28;
        c.creep_factor = 1;
        set.steel[0].index = set.steel[1].index = 4;
        ASSERT_EQ(MaterialSet_Compute(&set, 0), 0);
        ASSERT_EQ(MaterialSet_Compute(&set, 0), 0);
        keep();
    }
    void TearDown() override {
        MaterialSet_Free(&set);
        MaterialSet_Free(&original);
    }
    void keep() { MaterialSet_Copy(&set, &original); }
};

// Every law, with the factors given and with the serviceability factors of the annex: restore gives
// back the set it was before, field by field.
TEST_F(OtherLawsTest, SaveSwitchRestoreGivesBackEveryField) {
    for (int law = 0; law <= 4; ++law) {
        for (int mode = 0; mode <= 1; ++mode) {
            set.law = original.law = law;
            ASSERT_EQ(MaterialSet_Save(&set, 1.0, 1.0, mode), 1);
            if (law != 4) {
                EXPECT_EQ(set.concrete[0].grade, 30) << "law " << law;
            }
            ASSERT_EQ(MaterialSet_Restore(&set), 1);
            const std::string what = "law " + std::to_string(law) + " mode " + std::to_string(mode);
            expect_same_set(set, original, what.c_str());
        }
    }
}

// The switched set computed in between, as a material sheet may do: its names and limit strains
// change (εud now from the crept εcu2), and the restore still gives back the original.
TEST_F(OtherLawsTest, ComputedWhileSwitched) {
    set.law = 2;
    ASSERT_EQ(MaterialSet_Save(&set, 1.0, 1.0, 0), 1);
    MaterialSet_Compute(&set, 0);
    EXPECT_STREQ(set.concrete[0].name, "frei");
    EXPECT_GT(set.steel[0].eps_ud, 2.0 * original.steel[0].eps_ud);
    ASSERT_EQ(MaterialSet_Restore(&set), 1);
    set.law = original.law;
    expect_same_set(set, original, "computed while switched");
}

// A user grade keeps the design strength it had, and the caller's strain offset comes back: the
// recomputation alone would keep the fcd of the switched law (25.5 without γc) and the shrinkage
// offset.
TEST_F(OtherLawsTest, UserGradeAndStrainOffsetComeBack) {
    ConcreteMaterial &c = set.concrete[0];
    c.grade = 30;
    c.fck = 30;
    c.eps_c2 = -2.0;
    c.eps_cu2 = -3.5;
    c.Ecm = c.fctm = c.fcm = c.n = c.fcd = 0;
    ASSERT_EQ(MaterialSet_Compute(&set, 0), 0);
    ASSERT_NEAR(c.fcd, 17.0, 1e-12);
    c.eps_offset = 0.15;  // the caller's own
    keep();
    set.law = 0;
    ASSERT_EQ(MaterialSet_Save(&set, 1.0, 1.0, 0), 1);
    EXPECT_NEAR(c.fcd, 25.5, 1e-12);
    EXPECT_NEAR(c.eps_offset, 0.4, 1e-12);
    ASSERT_EQ(MaterialSet_Restore(&set), 1);
    expect_same_set(set, original, "user grade");
}

// A second save before the restore switches from the original values again: the same result as one
// save (creep and factors are not applied twice), and the restore still finds the original.
TEST_F(OtherLawsTest, SavingTwiceKeepsTheOriginal) {
    set.law = 2;
    ASSERT_EQ(MaterialSet_Save(&set, 1.2, 1.0, 0), 1);
    MaterialSet once{};
    MaterialSet_Init(&once);
    MaterialSet_Copy(&set, &once);
    ASSERT_EQ(MaterialSet_Save(&set, 1.2, 1.0, 0), 1);
    expect_same_set(set, once, "saved twice");
    MaterialSet_Free(&once);

    set.law = 1;  // another law on the same snapshot
    ASSERT_EQ(MaterialSet_Save(&set, 1.0, 1.0, 1), 1);
    EXPECT_EQ(set.concrete[0].law, 1);
    ASSERT_EQ(MaterialSet_Restore(&set), 1);
    set.law = original.law;  // the law field is the caller's choice, not material data
    expect_same_set(set, original, "restored after three saves");
    EXPECT_EQ(MaterialSet_Restore(&set), 0);
}

// The values of the laws (characteristic values with γc 1.0 unless stated). C30/37: fck 30, fcm 38,
// Ecm 32836.6, fctm 2.896; εc1 = 0.7·38^0.31 = 2.1582 ‰ (EN 1992-1-1 Table 3.1).
TEST_F(OtherLawsTest, ValuesOfTheLaws) {
    const double Ecm = set.concrete[0].Ecm, fctm = set.concrete[0].fctm;
    const double eps_c1 = -0.7 * std::pow(38.0, 0.31);
    struct Case {
        const char *what;
        int law;
        double gc, phi, eps_cs, Ecm_in, alpha;
        double fcd, eps_c2, eps_cu2, n, E, fctm, offset;
    };
    const Case cases[] = {
        {"parabola-rectangle, γc 1.5", 0, 1.5, 0, 0, Ecm, 0.85, 17.0, -2.0, -3.5, 2.0, Ecm / 1.5, fctm / 1.5, 0},
        {"nonlinear: fcm, εc1, k = 1.05·Ecm·|εc1|/fcm", 1, 1.0, 0, 0, Ecm, 0.85, 38.0, eps_c1, -3.5,
         1.05 * Ecm * -eps_c1 / 1000.0 / 38.0, Ecm, fctm, 0},
        {"linear with Ecm 33000", 2, 1.0, 0, 0, 33000, 1.0, 30.0, -1000.0 * 30.0 / 33000.0, -3.5, 1.0, 33000,
         fctm, 0},
        {"linear with Es/10 of the first steel", 3, 1.0, 0, 0, Ecm, 1.0, 30.0, -1.5, -3.5, 1.0, 20000, fctm, 0},
        {"linear without modulus: the bilinear law's εc3", 2, 1.0, 0, 0, 0, 1.0, 30.0, -1.75, -3.5, 1.0,
         30000.0 / 1.75, fctm, 0},
        {"linear, soft: the line ends at εcu2", 2, 1.0, 0, 0, 8000, 1.0, 30.0, -3.5, -3.5, 1.0, 8000, fctm, 0},
        {"creep φ 2 stretches the strains by 3, shrinkage -0.4 ‰ shifts by 0.4", 2, 1.0, 2.0, -0.4, 33000, 1.0,
         30.0, -3000.0 * 30.0 / 33000.0, -10.5, 1.0, 11000, fctm, 0.4},
        {"a shrinkage strain of -0.0005 ‰ is none", 0, 1.0, 0, -0.0005, Ecm, 1.0, 30.0, -2.0, -3.5, 2.0, Ecm,
         fctm, 0},
    };
    for (const Case &k : cases) {
        ConcreteMaterial &c = set.concrete[0];
        c.phi = k.phi;
        c.eps_cs = k.eps_cs;
        c.Ecm = k.Ecm_in;
        c.alpha = k.alpha;
        set.law = k.law;
        ASSERT_EQ(MaterialSet_Save(&set, k.gc, 1.0, 0), 1) << k.what;
        EXPECT_NEAR(c.fcd, k.fcd, 1e-9) << k.what;
        EXPECT_NEAR(c.eps_c2, k.eps_c2, 1e-9) << k.what;
        EXPECT_NEAR(c.eps_cu2, k.eps_cu2, 1e-9) << k.what;
        EXPECT_NEAR(c.n, k.n, 1e-9) << k.what;
        EXPECT_NEAR(c.Ecm, k.E, 1e-6) << k.what;
        EXPECT_NEAR(c.fctm, k.fctm, 1e-12) << k.what;
        EXPECT_NEAR(c.eps_offset, k.offset, 1e-12) << k.what;
        EXPECT_EQ(c.grade, 30) << k.what;
        EXPECT_EQ(c.law, k.law == 1 ? 1 : 0) << k.what;
        EXPECT_EQ(set.gamma_c, k.gc) << k.what;
        ASSERT_EQ(MaterialSet_Restore(&set), 1) << k.what;
    }
}

// The steel of the service-state laws: yield strain as limit, B500B with its class B values;
// mode 1 takes the annex's serviceability factors and α = 1; law 4 changes the factors only.
TEST_F(OtherLawsTest, SteelFactorsAndLawAsIs) {
    set.nad->gamma_c_sls = 1.1;
    set.nad->gamma_s_sls = 1.05;
    keep();
    set.law = 0;
    ASSERT_EQ(MaterialSet_Save(&set, 7.0, 7.0, 1), 1);
    EXPECT_EQ(set.gamma_c, 1.1);
    EXPECT_EQ(set.gamma_s, 1.05);
    EXPECT_EQ(set.concrete[0].alpha, 1.0);
    EXPECT_NEAR(set.concrete[0].fcd, 30.0 / 1.1, 1e-12);
    for (int i = 0; i < 2; ++i) {
        const RebarMaterial &r = set.steel[i];
        EXPECT_NEAR(r.fyd, 500.0 / 1.05, 1e-12);
        EXPECT_NEAR(r.eps_ud, 1000.0 * 500.0 / 1.05 / 200000.0, 1e-12);
        EXPECT_EQ(r.eps_uk, 50.0);
        EXPECT_NEAR(r.ftk, 540.0, 1e-12);
        EXPECT_NEAR(r.ftd, 540.0 / 1.05, 1e-12);
    }
    ASSERT_EQ(MaterialSet_Restore(&set), 1);

    set.law = 4;
    original.law = 4;
    ASSERT_EQ(MaterialSet_Save(&set, 1.0, 0.0, 0), 1);  // a factor of 0 counts as 1.0
    EXPECT_EQ(set.gamma_c, 1.0);
    EXPECT_EQ(set.gamma_s, 1.0);
    set.gamma_c = original.gamma_c;
    set.gamma_s = original.gamma_s;
    expect_same_set(set, original, "law 4 changes the factors only");
    ASSERT_EQ(MaterialSet_Restore(&set), 1);
}

// Nothing to restore, a snapshot of another set, a null set, no memory for the snapshot.
TEST_F(OtherLawsTest, Refusals) {
    EXPECT_EQ(MaterialSet_Restore(&set), 0);
    EXPECT_EQ(MaterialSet_Restore(nullptr), 0);
    EXPECT_EQ(MaterialSet_Save(nullptr, 1, 1, 0), 0);

    set.law = original.law = 2;
    ASSERT_EQ(MaterialSet_Save(&set, 1.0, 1.0, 0), 1);
    EXPECT_EQ(MaterialSet_Restore(&original), 0);  // not the set the snapshot belongs to
    ASSERT_EQ(MaterialSet_Restore(&set), 1);

    Tracked_Fail_After(0, 1);
    EXPECT_EQ(MaterialSet_Save(&set, 1.0, 1.0, 0), 0);
    Tracked_Fail_Reset();
    expect_same_set(set, original, "failed save");
    EXPECT_EQ(MaterialSet_Restore(&set), 0);
}

}  // namespace
