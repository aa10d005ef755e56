// Single shear rules and the working-stress design to DIN 1045 (7.88), checked against hand
// calculations.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "annex/nad_ec2.h"
#include "material/material_set.h"
#include "mechanics/shear_din1045.h"
#include "mechanics/shear_dispatch.h"
#include "shear_din1045_unsplit.h"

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

// The stages of the design, one row each, B 25 and BSt 500 (β_s = 500), beam 30 x 50 with z = 0.9·45 =
// 40.5 cm unless the row says otherwise; τ0 = 10 V_w/(b z) MN/m², links A_sw/s = 175 b τ/β_s cm²/m.
//   zone 1: V = 50, τ0 = 500/1215 = 0.411523 < τ011 = 0.75: 0.4 τ0 = 0.164609, A_sw = 1.728395
//   zone 3: V = 250, τ0 = 2.057613 between τ02 = 1.8 and τ03 = 3.0, h = 50 >= 30: full τ0, 21.604938
//   beyond τ03: V = 400, τ0 = 3.292181: the struts fail, no links
//   slab 100 x 40, d = 36, z = 32.4 (kind 1, limit 0.5 times the depth factor):
//     rule 0: 20/40 + 0.33 = 0.83, limit 0.415; V = 150, τ0 = 1500/3240 = 0.462963 in zone 2:
//       max(τ0²/1.8, 0.4 τ0) = 0.185185, A_sw = 175·100·0.185185/500 = 6.481481
//     rule 1: 12/40 + 0.6 = 0.9, limit 0.45; V = 140, τ0 = 0.432099 in zone 1: no links
//     rule 0 with V = 140: zone 2, τ0²/1.8 = 0.103726 < 0.4 τ0 = 0.172840, A_sw = 6.049383
//   joint: the limits move down to 0, 0.7·0.75 = 0.525, 1.8; V = 50 lies in zone 2:
//     τ0²/0.525 = 0.322573 > 0.4 τ0, A_sw = 175·30·0.322573/500 = 3.387018, spacing class one less (1)
//   γ = 2.1: V_w = 2.1·50/1.75 = 60, τ0 = 0.493827 in zone 1, 0.4 τ0 = 0.197531; V_0 = 60 gives
//     k_V = (2.1·60/1.75)/60 = 1.2: 0.237037, A_sw = 2.488889
TEST(ShearOldCode, StagesOfTheDesign) {
    const struct {
        const char *what;
        double V, V_0, gamma;
        bool slab;
        double selector;
        int joint;
        int flags, spacing;
        double tau0, design, a_sw, upper;
    } rows[] = {
        {"zone 1", 50, 50, 1.75, false, 0, 0, 0, 1, 0.411523, 0.164609, 1.728395, 0.75},
        {"zone 3", 250, 250, 1.75, false, 0, 0, 0, 3, 2.057613, 2.057613, 21.604938, 3.0},
        {"beyond", 400, 400, 1.75, false, 0, 0, SHEAR_NO_DESIGN | SHEAR_FAILED, 3, 3.292181, 3.292181, 0.0, 3.0},
        {"slab rule 0", 150, 150, 1.75, true, 0, 0, 0, 2, 0.462963, 0.185185, 6.481481, 1.8},
        {"slab rule 1", 140, 140, 1.75, true, 1, 0, 0, 1, 0.432099, 0.0, 0.0, 0.5},
        {"slab rule 0, V 140", 140, 140, 1.75, true, 0, 0, 0, 2, 0.432099, 0.172840, 6.049383, 1.8},
        {"joint", 50, 50, 1.75, false, 0, 1, 0, 1, 0.411523, 0.322573, 3.387018, 0.525},
        {"global factor", 50, 60, 2.1, false, 0, 0, 0, 1, 0.493827, 0.237037, 2.488889, 0.75},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        Materials mat;
        mat.old_code();
        ShearSection s = Beam(&mat.set);
        s.steel_index = 2;
        if (r.slab) {
            s.member_kind = 1;
            s.web_width = 100.0;
            s.height = 40.0;
            s.eff_depth = 36.0;
        }
        s.strut_angle_given = r.selector;
        s.joint_switch = r.joint;
        s.global_factor = r.gamma;
        s.V = r.V;
        s.V_0 = r.V_0;
        EXPECT_EQ(r.flags, Design_Shear_Old_Code(&s));
        EXPECT_NEAR(r.tau0, s.resistance[0], 1e-6);
        EXPECT_NEAR(r.design, s.ratio[0], 1e-6);
        EXPECT_NEAR(r.a_sw, s.transverse_reinf[0], 1e-6);
        EXPECT_EQ(r.spacing, s.spacing_class[0]);
        EXPECT_DOUBLE_EQ(r.upper, s.V_Rd_max);
    }
}

// The design in stages gives the bits of its unsplit form (kept in the test build, see
// shear_din1045_unsplit.h) over a grid of every grade, section type and member kind, shear forces in
// each zone and beyond, torsion none, small and large, axial compression and tension with and without
// a compression zone, and the switches; every field of the record and the flag word are compared.
TEST(ShearOldCode, StagesGiveTheBitsOfTheUnsplitDesign) {
    Materials mat;
    mat.old_code();
    unsigned seed = 12345u;
    // Depths (cm) on both sides of the thin-member limit of 30 cm and across the slab depth factors.
    const double kHeights[5] = {25.0, 28.0, 40.0, 60.0, 120.0};
    const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    int cases = 0, seen = 0;
    for (int grade = 0; grade < 5; ++grade)
        for (int type = 0; type <= 4; ++type)
            for (int kind = 0; kind <= 2; ++kind)
                for (double V : {0.0, 15.0, 30.0, 45.0, 120.0, 260.0, 600.0})
                    for (double T : {0.0, 2.0, 25.0})
                        for (double N : {-800.0, 0.0, 400.0})
                            for (double xd : {0.3, 99.0})
                                for (int variant = 0; variant < 6; ++variant) {
                                    mat.concrete.grade = grade;
                                    mat.concrete.fck = 15.0 + 10.0 * grade;
                                    ShearSection base;
                                    std::memset(&base, 0, sizeof base);
                                    base.section_type = type;
                                    base.member_kind = kind;
                                    base.web_width = type == 4 ? 60.0 : 30.0;
                                    base.height = kHeights[next() % 5];
                                    base.eff_depth = base.height - 5.0;
                                    base.flange_width = type == 3 ? 0.0 : 90.0;
                                    base.bottom_flange_width = 70.0;
                                    base.flange_depth = type == 3 ? 30.0 : ((next() & 3) == 0 ? 8.0 : 15.0);
                                    base.bottom_flange_depth = type == 3 ? ((next() & 1) ? 12.0 : 0.0) : 12.0;
                                    base.axis_dist_top = base.axis_dist_bottom = 4.0;
                                    if (type == 4 && (next() & 1))
                                        base.web_thickness_1 = base.web_thickness_2 = base.slab_thickness_top =
                                            base.slab_thickness_bottom = 12.0;
                                    base.xd_ratio = xd;
                                    base.lever_ratio = (next() & 3) == 0 ? 0.0 : 0.85;
                                    base.flange_share_top = base.flange_share_bottom = (next() & 1) ? -1.0 : 0.2;
                                    base.t_ef = (next() & 1) ? 0.0 : 8.0;
                                    base.N = N;
                                    base.M = (next() & 1) ? 80.0 : -80.0;
                                    base.V = V;
                                    base.V_0 = (next() & 1) ? V : 1.2 * V;
                                    base.T = T;
                                    base.global_factor = (next() & 7) == 0 ? 2.1 : 1.75;
                                    base.steel_index = (next() & 3) == 0 ? Steel_User_Index : (next() & 1) ? 2 : 5;
                                    base.min_reinf_switch = next() & 1;
                                    base.special_mode = next() & 1;
                                    base.limit_to_d = next() & 1;
                                    base.joint_switch = (next() & 3) == 0;
                                    base.strut_angle_given = next() & 1;
                                    base.material_set = &mat.set;
                                    ShearSection staged, unsplit_s;
                                    std::memcpy(&staged, &base, sizeof base);
                                    std::memcpy(&unsplit_s, &base, sizeof base);
                                    const int got = Design_Shear_Old_Code(&staged);
                                    const int want = unsplit::Design_Shear_Old_Code(&unsplit_s);
                                    ++cases;
                                    seen |= want;
                                    if (got != want || std::memcmp(&staged, &unsplit_s, sizeof base) != 0) {
                                        ADD_FAILURE() << "grade " << grade << " type " << type << " kind " << kind
                                                      << " V " << V << " T " << T << " N " << N << " x/d " << xd
                                                      << " variant " << variant << ": flags " << got << " / "
                                                      << want;
                                        return;
                                    }
                                }
    // The grid reaches every outcome of the design.
    for (int flag : {SHEAR_FAILED, SHEAR_MIN_GOVERNS, SHEAR_NO_DESIGN, SHEAR_TORSION_NONE, SHEAR_TORSION_FAILED,
                     SHEAR_INTERACTION, SHEAR_FLANGE_STRUT})
        EXPECT_TRUE(seen & flag) << flag;
    EXPECT_EQ(5 * 5 * 3 * 7 * 3 * 3 * 2 * 6, cases);
}

}  // namespace
