// Single shear rules and the working-stress design to DIN 1045 (7.88), checked against hand
// calculations.
#include <gtest/gtest.h>

#include <cmath>

#include "annex/nad_ec2.h"
#include "material/material_set.h"
#include "mechanics/shear_din1045.h"
#include "mechanics/shear_dispatch.h"

namespace {

// A material set of one concrete and one steel entry, filled by hand.
struct Materials {
    ConcreteMaterial concrete{};
    RebarMaterial steel{};
    NadEC2Params nad{};
    MaterialSet set{};

    Materials() {
        set.n_concrete = 1;
        set.n_steel = 1;
        set.concrete = &concrete;
        set.steel = &steel;
        set.nad = &nad;
    }
    Materials(const Materials &) = delete;

    // B 25 and BSt 500 of DIN 1045 (7.88): no partial factors.
    void old_code() {
        Init_NAD_EC2_ByCode(1, &nad);
        set.new_code = 0;
        set.gamma_c = set.gamma_s = 1.0;
        concrete.grade = 1;
        concrete.fck = 25.0;
        concrete.fcd = 17.5;
        concrete.fctm = 0.25 * std::pow(25.0, 2.0 / 3.0);
        concrete.eta1 = 1.0;
        steel.index = 2;
        steel.fyk = steel.fy = steel.fyd = 500.0;
    }
    // C30/37, B500B, EN 1992-1-1 with the EN-recommended values.
    void en1992() {
        Init_NAD_EC2(&nad);
        set.new_code = 1;
        set.en1992_1_1 = 1;
        set.gamma_c = 1.5;
        set.gamma_s = 1.15;
        concrete.grade = 9;
        concrete.fck = 30.0;
        concrete.fctm = 2.9;
        concrete.fcd = 17.0;
        concrete.eta1 = 1.0;
        steel.index = 4;
        steel.fyk = steel.fy = 500.0;
        steel.fyd = 500.0 / 1.15;
    }
};

ShearSection Beam(MaterialSet *set) {
    ShearSection s{};
    s.web_width = 30.0;
    s.height = 50.0;
    s.eff_depth = 45.0;
    s.axis_dist_top = s.axis_dist_bottom = 5.0;
    s.area = 1500.0;
    s.second_moment = 312500.0;
    s.centroid_depth = 25.0;
    s.xd_ratio = 0.3;
    s.lever_ratio = 0.9;
    s.stirrup_angle = 90.0;
    s.joint_beta = s.circle_factor = s.stress_factor = 1.0;
    s.vmin_switch = 1;
    s.min_reinf_switch = 1;
    s.joint_roughness = 2;
    s.material_set = set;
    return s;
}

// Torsion constants: ratio 2 gives α = 0.229, β = 0.246 from the table; a ratio below 1 keeps the
// square's values; 1.6667 lies a third of the way from 1.5 to 2.0 (α = 0.196 + 0.033/3 = 0.207, β = 0.231 + 0.015/3 =
// 0.236); from 10 on the long thin rectangle takes 1/3 (0.333).
TEST(ShearSingleRules, TorsionConstantsOfARectangle) {
    const struct {
        double b, d, alpha, beta;
    } cases[] = {{30, 60, 0.229, 0.246}, {40, 30, 0.14, 0.208}, {30, 50, 0.207, 0.236}, {10, 100, 0.333, 0.333}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.d / c.b);
        double W_t = 0, I_t = 0;
        Torsion_Constants_Rect(c.b, c.d, &W_t, &I_t);
        EXPECT_NEAR(c.alpha * c.b * c.b * c.b * c.d, I_t, 1e-6 * I_t);
        EXPECT_NEAR(c.beta * c.b * c.b * c.d, W_t, 1e-6 * W_t);
    }
}

// Column links: φ 20 without large bars takes two legs of 6 mm (56.549 mm²) at the least of 12 φ =
// 24 cm, the smaller side 30 cm and 30 cm: 56.549/24 = 2.3562 cm²/m; within a beam depth of the slab
// (e = 0.3 m < 0.4 m) the spacing is 0.6 of it.
TEST(ShearSingleRules, MinimumLinksOfAColumn) {
    EXPECT_NEAR(56.5486677646163 / 24.0, Min_Link_Reinforcement(20, 0, 30, 40, 0, 10.0), 1e-12);
    EXPECT_NEAR(56.5486677646163 / (0.6 * 24.0), Min_Link_Reinforcement(20, 0, 30, 40, 0, 0.3), 1e-12);
    // 32 mm bars with the large-bar flag: two legs of 12 mm at 30 cm.
    EXPECT_NEAR(226.1946710584652 / 30.0, Min_Link_Reinforcement(32, 1, 40, 40, 0, 10.0), 1e-12);
    // A section without width holds no links: -1 rather than a division by zero.
    EXPECT_EQ(-1.0, Min_Link_Reinforcement(20, 0, 0, 40, 0, 10.0));
}

TEST(ShearSingleRules, MinimumShearReinforcementRatio) {
    NadEC2Params nad{};
    Init_NAD_EC2(&nad);
    EXPECT_NEAR(0.08 * std::sqrt(30.0) / 500.0, Min_Shear_Reinf_Ratio(4, 30, 2.9, 500, &nad), 1e-15);
    nad.rules_indicator = 1;
    EXPECT_NEAR(0.16 * 2.9 / 500.0, Min_Shear_Reinf_Ratio(4, 30, 2.9, 500, &nad), 1e-15);
    EXPECT_NEAR(0.15 * 2.9 / 500.0, Min_Shear_Reinf_Ratio(3, 30, 2.9, 500, &nad), 1e-15);
    EXPECT_EQ(0.0, Min_Shear_Reinf_Ratio(0, 30, 2.9, 500, &nad));
    EXPECT_EQ(0.0, Min_Shear_Reinf_Ratio(4, 30, 2.9, 0, &nad));
}

// V_Rd,c of the EN-recommended beam (see the design tests): 75.909 kN; with A_s,l = 100 mm² v_min
// governs (0.41248·135000 = 55.685 kN) and the flag says so.
TEST(ShearSingleRules, ConcreteShearResistance) {
    Materials mat;
    mat.en1992();
    int flag = -1;
    EXPECT_NEAR(75.909, Shear_Resistance_Vrdc(&mat.set, 1, 450, 300, 1000, 0, 1.0, &flag), 0.001);
    EXPECT_EQ(0, flag);
    EXPECT_NEAR(55.685, Shear_Resistance_Vrdc(&mat.set, 1, 450, 300, 100, 0, 1.0, &flag), 0.001);
    EXPECT_EQ(SHEAR_VMIN_GOVERNS, flag);
    // Axial tension that outweighs the concrete gives 0, never a negative resistance.
    EXPECT_EQ(0.0, Shear_Resistance_Vrdc(&mat.set, 0, 450, 300, 1000, 10.0, 1.0, nullptr));
}

// Stirrups designed for V = 200 kN carry exactly that: V_Rd,s = A_sw/s z f_ywd cot θ (6.13) with the
// design's θ and z. A stirrup angle of 0 is stored as 90.
TEST(ShearSingleRules, ResistanceOfGivenStirrups) {
    Materials mat;
    mat.en1992();
    ShearSection s = Beam(&mat.set);
    s.long_reinf = 10.0;
    s.steel_index = 4;
    s.V = s.V_0 = 200.0;
    ASSERT_EQ(0, Design_Shear_Torsion(1, &s));
    s.stirrup_angle = 0.0;
    EXPECT_NEAR(200.0, Reinforcement_Shear_Resistance(&s, s.transverse_reinf[0], 0), 1e-9);
    EXPECT_EQ(90.0, s.stirrup_angle);
    EXPECT_EQ(0.0, Reinforcement_Shear_Resistance(&s, 0.0005, 0));
    mat.set.new_code = 0;
    EXPECT_EQ(-1.0, Reinforcement_Shear_Resistance(&s, 4.0, 0));
}

// Plain concrete (12.6.3), rectangle 30 x 50, N = -300 kN, V = 50 kN, no compression-zone boundary:
//   σ_cp = -2 N/mm², f_ctd = 0.85·0.7·2.9/1.5 = 1.15033; σ_c,lim = 17 - 2√(1.15033·18.15033) = 7.861 > 2
//   f_cvd = √(1.15033² + 2·1.15033) = 1.90367;  V_Rd = 1.90367·150000/1.5 = 190.367 kN
TEST(ShearSingleRules, PlainConcreteShear) {
    Materials mat;
    mat.en1992();
    ShearSection s = Beam(&mat.set);
    s.xd_ratio = 99.0;
    s.N = -300.0;
    s.V = 50.0;
    EXPECT_EQ(0, Plain_Concrete_Shear(&s));
    EXPECT_NEAR(190.366, s.resistance[0], 0.001);
    EXPECT_NEAR(1.15033, s.f_ctd, 1e-5);
    s.long_reinf = 10.0;  // a reinforced section is not designed as plain concrete
    EXPECT_EQ(9, Plain_Concrete_Shear(&s));
}

// DIN 1045 (7.88), B 25, BSt 500, beam 30 x 50, z = 0.9·45 = 40.5 cm, V = 100 kN at γ = 1.75:
//   τ0 = 100/(30·40.5) kN/cm² = 0.82305 MN/m², zone 2 (τ011 = 0.75 <= τ0 < τ02 = 1.8): reduced
//   shear coverage τ = τ0²/τ02 = 0.37634 (> 0.4 τ0 = 0.32922)
//   A_sw/s = 1.75·0.37634·30/500·100 = 3.9515 cm²/m
// Torsion T = 10 kNm: W_t = 0.236·30²·50 = 10620 cm³, τ_T = 1000·10/10620 = 0.94162 MN/m² (between
// 0.25 τ02 and τ02); core (50 - 10) x (30 - 10): A_k = 800 cm², u_k = 120 cm;
//   A_sw/s = 1.75·1000 kNcm/(2·800·50 kN/cm²)·100 = 2.1875 cm²/m; A_sl = 2.1875·1.2 = 2.625 cm²
//   interaction τ0/τ03 + τ_T/τ02 = 0.82305/3.0 + 0.94162/1.8 = 0.79747
TEST(ShearOldCode, ShearZonesAndTorsion) {
    Materials mat;
    mat.old_code();
    ShearSection s = Beam(&mat.set);
    s.steel_index = 2;
    s.global_factor = 1.75;
    s.V = s.V_0 = 100.0;
    EXPECT_EQ(0, Design_Shear_Torsion(0, &s));
    EXPECT_NEAR(0.823045, s.resistance[0], 1e-6);
    EXPECT_NEAR(0.376335, s.ratio[0], 1e-6);
    EXPECT_NEAR(3.951520, s.transverse_reinf[0], 1e-6);
    EXPECT_EQ(2, s.spacing_class[0]);
    EXPECT_EQ(1.8, s.V_Rd_max);
    EXPECT_EQ(40.5, s.z);

    s = Beam(&mat.set);
    s.steel_index = 2;
    s.global_factor = 1.75;
    s.V = s.V_0 = 100.0;
    s.T = 10.0;
    EXPECT_EQ(0, Design_Shear_Torsion(0, &s));
    EXPECT_NEAR(0.941620, s.V_comb[0], 1e-6);
    EXPECT_NEAR(2.1875, s.torsion_stirrups[0], 1e-12);
    EXPECT_NEAR(2.625, s.torsion_long[0], 1e-12);
    EXPECT_NEAR(0.797470, s.interaction[0], 1e-6);
}

// Zone 3 (τ02 <= τ0 < τ03) is no design for members thinner than 30 cm: h = 25, d = 21,
// τ0 = 120/(30·18.9) = 2.116 MN/m². A C grade or a newer steel under the older code is bad input.
TEST(ShearOldCode, FailuresAndBadInput) {
    Materials mat;
    mat.old_code();
    ShearSection s = Beam(&mat.set);
    s.steel_index = 2;
    s.global_factor = 1.75;
    s.height = 25.0;
    s.eff_depth = 21.0;
    s.V = s.V_0 = 120.0;
    EXPECT_EQ(SHEAR_NO_DESIGN | SHEAR_FAILED, Design_Shear_Torsion(0, &s));
    EXPECT_EQ(0.0, s.transverse_reinf[0]);

    s = Beam(&mat.set);
    s.steel_index = 4;
    s.global_factor = 1.75;
    s.V = s.V_0 = 100.0;
    EXPECT_EQ(SHEAR_BAD_INPUT_V, Design_Shear_Torsion(0, &s));
    s.steel_index = 2;
    mat.concrete.grade = 9;
    EXPECT_EQ(SHEAR_BAD_INPUT_V, Design_Shear_Torsion(0, &s));
    EXPECT_EQ(-1.0, s.resistance[0]);
}

}  // namespace
