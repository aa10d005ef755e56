// Shear design to EN 1992-1-1 6.2 through Design_Shear_Torsion, checked against hand calculations:
// the EN-recommended rules, the national rules, the flag word, the bad-input words, torsion, the
// construction joint and the flange connection.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "annex/nad_ec2.h"
#include "annex/nad_norm.h"
#include "material/material_set.h"
#include "mechanics/shear_din1045.h"
#include "mechanics/shear_dispatch.h"
#include "mechanics/shear_record.h"

namespace {

// C30/37 and B500B under EN 1992-1-1 with the EN-recommended annex values (C_Rd,c = 0.18/γc,
// v_min = 0.035 k^1.5 f_ck^0.5, k1 = 0.15, ν = 0.6 (1 - f_ck/250), 1 <= cot θ <= 2.5,
// ρ_w,min = 0.08 √f_ck/f_yk): γc 1.5, γs 1.15, α_cc 0.85, so f_cd = 17.0, f_ywd = 500/1.15 = 434.78.
struct Materials {
    ConcreteMaterial concrete{};
    RebarMaterial steel[2]{};
    NadEC2Params nad{};
    MaterialSet set{};

    Materials() {
        Init_NAD_EC2(&nad);
        concrete.grade = 9;
        concrete.fck = 30.0;
        concrete.fctm = 2.9;
        concrete.fcd = 17.0;
        concrete.eta1 = 1.0;
        concrete.density = 2200.0;
        for (RebarMaterial &s : steel) {
            s.index = 4;
            s.fyk = s.fy = 500.0;
            s.fyd = 500.0 / 1.15;
            s.Es = 200000.0;
        }
        set.new_code = 1;
        set.en1992_1_1 = 1;
        set.gamma_c = 1.5;
        set.gamma_s = 1.15;
        set.n_concrete = 1;
        set.n_steel = 2;
        set.concrete = &concrete;
        set.steel = steel;
        set.nad = &nad;
    }
    Materials(const Materials &) = delete;

    // The German choices of the national annex that the tests use.
    void national() {
        nad.rules_indicator = 1;
        nad.c_rd_c = 0.15;
        nad.k1_shear = 0.12;
        nad.cot_theta_min = 0.58;
        nad.cot_theta_max = 3.0;
        nad.nu_1 = 0.75;
        nad.form_nu_1 = NAD_EC2_FORM_CONSTANT;
        nad.nu_shear = 0.675;
        nad.form_nu = NAD_EC2_FORM_CONSTANT;
    }
};

// Rectangular web 30 x 50 cm, d = 45 cm, bars 5 cm from either face, A_s,l = 10 cm², V = V_0 = 200 kN,
// compression zone within the section (x/d 0.3) and z/d 0.9: z = 405 mm. Defaults as the chord design
// sets them: vertical stirrups of B500B, minimum shear reinforcement and v_min on.
ShearSection Beam(MaterialSet *set) {
    ShearSection s{};
    s.section_type = 0;
    s.web_width = 30.0;
    s.height = 50.0;
    s.eff_depth = 45.0;
    s.axis_dist_top = 5.0;
    s.axis_dist_bottom = 5.0;
    s.area = 1500.0;
    s.second_moment = 312500.0;
    s.centroid_depth = 25.0;
    s.xd_ratio = 0.3;
    s.lever_ratio = 0.9;
    s.long_reinf = 10.0;
    s.V = s.V_0 = 200.0;
    s.stirrup_angle = 90.0;
    s.steel_stress = 300.0;
    s.joint_beta = s.circle_factor = s.stress_factor = 1.0;
    s.vmin_switch = 1;
    s.min_reinf_switch = 1;
    s.joint_roughness = 2;
    s.steel_index = 4;
    s.material_set = set;
    return s;
}

// EN-recommended rules, hand calculation to EN 1992-1-1 6.2 (N, mm):
//   k = 1 + √(200/450) = 1.6667;  ρ_l = 1000/(300·450) = 0.0074074
//   (6.2a) v = 0.12·1.6667·(100·0.0074074·30)^(1/3) = 0.56229 N/mm²;  v_min = 0.035·1.6667^1.5·√30 = 0.41248
//          V_Rd,c = 0.56229·300·450 = 75909 N
//   θ: cot θ at its limit 2.5, θ = atan(0.4) = 21.8014°
//   ν = 0.6·(1 - 30/250) = 0.528;  0.5 ν f_cd b d = 605880 N > V (6.2.2 (6))
//   (6.9)  V_Rd,max = 0.528·300·405·17/(2.5 + 0.4) = 376063 N
//   (6.8)  A_sw/s = 200000/(405·434.78·2.5) = 0.45432 mm²/mm = 4.5432 cm²/m
//   (9.5N) ρ_w,min = 0.08·√30/500 = 0.00087636;  a_sw,min = 0.00087636·300 mm = 2.6291 cm²/m
//   (6.18) ΔF_td = 0.5·200·2.5 = 250 kN
TEST(ShearEc2, RecommendedRulesFollowEn1992) {
    Materials mat;
    ShearSection s = Beam(&mat.set);
    EXPECT_EQ(0, Design_Shear_Torsion(1, &s));
    EXPECT_NEAR(75.909, s.resistance[0], 0.001);
    EXPECT_NEAR(0.74074, s.ratio[0], 1e-5);
    EXPECT_NEAR(21.80141, s.theta, 1e-5);
    EXPECT_NEAR(376.063, s.V_Rd_max, 0.001);
    EXPECT_NEAR(4.54321, s.transverse_reinf[0], 1e-5);
    EXPECT_NEAR(4.54321, s.a_sw_calc, 1e-5);
    EXPECT_NEAR(2.62907, s.a_sw_min, 1e-5);
    EXPECT_NEAR(40.5, s.z, 1e-12);
    EXPECT_NEAR(250.0, s.delta_Ftd, 1e-9);
    EXPECT_NEAR(200.0, s.V_comb[0], 1e-12);
    EXPECT_EQ(1, s.spacing_class[0]);
    // Without torsion the torsion results read 0 and t_ef is the shear width.
    EXPECT_EQ(0.0, s.T_Rd_max);
    EXPECT_EQ(0.0, s.T_limit);
    EXPECT_EQ(0.0, s.V_limit);
    EXPECT_NEAR(30.0, s.t_ef, 1e-12);
    EXPECT_NEAR(2.0 * 0.85 * 0.7 * 2.9 / 3.0, s.f_ctd, 1e-12);  // α_ct 0.85 · 0.7 f_ctm/γc
}

struct FlagCase {
    const char *what;
    void (*change)(ShearSection &);
    int flags;
    double V_Rd_c, theta, V_Rd_max, a_sw;  // a negative value: not checked
};

// Each row changes the beam above; hand calculations:
// - A_s,l = 1 cm²: ρ_l = 0.00074074, v = 0.2·(2.2222)^(1/3) = 0.26099 < v_min 0.41248: v_min governs,
//   V_Rd,c = 0.41248·135000 = 55685 N.
// - V = 80 kN: A_sw/s = 80000/(405·434.78·2.5) = 1.8173 cm²/m < a_sw,min 2.6291: the minimum governs.
// - no compression zone and N = +100 kN (entirely in tension): z = 10·(50 - 5 - 5) = 400 mm;
//   σ_cp = 10·100/1500 = 0.6667 N/mm² tension, within the band up to f_ctm = 2.9 N/mm² over which
//   the upper limit falls to 1: cot θ = 2.5 - (0.6667/2.9)·1.5 = 2.15517 (θ = 24.8913°);
//   V_Rd,c = (0.56229 - 0.15·0.6667)·135000 = 62409 N;
//   V_Rd,max = 0.528·300·400·17/(2.15517 + 0.46400) = 411244 N; A_sw/s = 200000/(400·434.78·2.15517)
//   = 5.3360 cm²/m.
// - the same with N = +450 kN: σ_cp = 3.0 N/mm² >= f_ctm, the band's end: cot θ = 1 (θ = 45°);
//   V_Rd,c = (0.56229 - 0.15·3.0)·135000 = 15159 N; V_Rd,max = 0.528·300·400·17·0.5 = 538560 N;
//   A_sw/s = 200000/(400·434.78·1) = 11.5 cm²/m.
// - V = 450 kN > V_Rd,max: the strut is steepened to sin 2θ = 2·450000/1090584 = 0.82525,
//   θ = 27.8067°, V_Rd,max = V; A_sw/s = 450000/(405·434.78·1.89613) = 13.4777 cm²/m.
// - V = 600 kN: even 45° gives only 0.5·1090584 = 545292 N: no design.
// - V = 700 kN > 0.5 ν f_cd b d = 605880 N: the web crushes at the support, V_Rd,max reports 605.88.
const FlagCase kFlagCases[] = {
    {"v_min governs V_Rd,c", [](ShearSection &s) { s.long_reinf = 1.0; }, SHEAR_VMIN_GOVERNS, 55.685, 21.80141,
     376.063, 4.54321},
    {"minimum shear reinforcement governs", [](ShearSection &s) { s.V = s.V_0 = 80.0; }, SHEAR_MIN_GOVERNS, 75.909,
     21.80141, 376.063, 2.62907},
    {"section entirely in tension",
     [](ShearSection &s) {
         s.xd_ratio = 99.0;
         s.N = 100.0;
     },
     SHEAR_ALL_TENSION, 62.409, 24.89130, 411.244, 5.33600},
    {"section entirely in tension beyond f_ctm",
     [](ShearSection &s) {
         s.xd_ratio = 99.0;
         s.N = 450.0;
     },
     SHEAR_ALL_TENSION, 15.159, 45.0, 538.560, 11.5},
    {"strut steepened to V_Rd,max = V", [](ShearSection &s) { s.V = s.V_0 = 450.0; }, SHEAR_STEEPENED, 75.909,
     27.80672, 450.0, 13.47774},
    {"strut cannot carry V even at 45 degrees", [](ShearSection &s) { s.V = s.V_0 = 600.0; },
     SHEAR_NO_DESIGN | SHEAR_FAILED, -1, -1, 376.063, 0.0},
    {"web crushing at the support", [](ShearSection &s) { s.V = s.V_0 = 700.0; }, SHEAR_NO_DESIGN | SHEAR_FAILED,
     -1, -1, 605.880, 0.0},
};

TEST(ShearEc2, FlagWordAndResultsOfEachCase) {
    for (const FlagCase &k : kFlagCases) {
        SCOPED_TRACE(k.what);
        Materials mat;
        ShearSection s = Beam(&mat.set);
        k.change(s);
        EXPECT_EQ(k.flags, Design_Shear_Torsion(1, &s));
        if (k.V_Rd_c >= 0) {
            EXPECT_NEAR(k.V_Rd_c, s.resistance[0], 0.001);
        }
        if (k.theta >= 0) {
            EXPECT_NEAR(k.theta, s.theta, 1e-5);
        }
        EXPECT_NEAR(k.V_Rd_max, s.V_Rd_max, 0.001);
        EXPECT_NEAR(k.a_sw, s.transverse_reinf[0], 1e-5);
    }
}

// v_min in the design situations: the beam with A_s,l = 1 cm², where v_min governs V_Rd,c in each of
// them (v of (6.2a) with C_Rd,c = 0.18/γc or 0.15/γc stays below it). Under the recommended values
// v_min = 0.035 k^1.5 √f_ck = 0.41248 N/mm² holds no partial factor: V_Rd,c = 0.41248 · 135000 =
// 55.685 kN for persistent (γc 1.5), accidental (1.2) and user factors (1.35), for buildings and
// bridges (EN 1992-2 6.2.2 (101)) and in the single-value rule. The German annex defines
// v_min = κ1/γc k^1.5 √f_ck with κ1 = 0.0525: 0.41248 · 1.5/γc, so 55.685, 69.606 and 61.872 kN.
TEST(ShearEc2, VminOfEachSituationAndAnnex) {
    const struct {
        const char *what;
        bool national, bridge;
        double gamma_c, V_Rd_c;
    } cases[] = {
        {"recommended, persistent", false, false, 1.5, 55.685},
        {"recommended, accidental", false, false, 1.2, 55.685},
        {"recommended, user factors", false, false, 1.35, 55.685},
        {"recommended bridge, accidental", false, true, 1.2, 55.685},
        {"recommended bridge, user factors", false, true, 1.35, 55.685},
        {"national, persistent", true, false, 1.5, 55.685},
        {"national, accidental", true, false, 1.2, 55.685 * 1.5 / 1.2},
        {"national, user factors", true, false, 1.35, 55.685 * 1.5 / 1.35},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Materials mat;
        if (c.national) mat.national();
        mat.set.gamma_c = c.gamma_c;
        mat.concrete.fcd = 0.85 * 30.0 / c.gamma_c;
        if (c.bridge) {
            mat.set.en1992_1_1 = 0;
            mat.set.en1992_2 = 1;
        }
        ShearSection s = Beam(&mat.set);
        s.long_reinf = 1.0;
        const int flags = Design_Shear_Torsion(1, &s);
        EXPECT_EQ(0, flags & SHEAR_NO_DESIGN);
        EXPECT_NE(0, flags & SHEAR_VMIN_GOVERNS);
        EXPECT_NEAR(c.V_Rd_c, s.resistance[0], 0.001);
        if (!c.national && !c.bridge) {  // the single-value rule of the same section
            int flag = 0;
            EXPECT_NEAR(c.V_Rd_c, Shear_Resistance_Vrdc(&mat.set, 1, 450, 300, 100, 0, 1.0, &flag), 0.001);
            EXPECT_EQ(SHEAR_VMIN_GOVERNS, flag);
        }
    }
}

// National rules (rules indicator set), German choices: C_Rd,c = 0.15/γc, k1 = 0.12, cot θ 0.58..3.0,
// ν1 = 0.75, v_min = κ1/γc k^1.5 f_ck^0.5 with κ1 = 0.0525 for d <= 600 mm:
//   V_Rd,cc = 0.24·30^(1/3)·405·300 = 90607 N (σ_cp = 0)
//   cot θ = 1.2/(1 - 90607/200000) = 2.19392, θ = 24.5037°
//   V_Rd,max = 0.75·300·405·17/(2.19392 + 0.45580) = 584636 N
//   v = 0.1·1.6667·2.8112 = 0.46857 > v_min 0.41248: V_Rd,c = 0.46857·135000 = 63257 N
//   A_sw/s = 200000/(405·434.78·2.19392) = 5.1770 cm²/m;  a_sw,min = 0.16·2.9/500·300·10 = 2.784 cm²/m
// With the lever-arm limit for a cover of 3 cm of the longitudinal bars:
//   z = max(450 - 30 - 30, 450 - 2·30) = 390 mm.
TEST(ShearEc2, NationalRulesStrutAngleWithConcreteShare) {
    Materials mat;
    mat.national();
    ShearSection s = Beam(&mat.set);
    EXPECT_EQ(0, Design_Shear_Torsion(1, &s));
    EXPECT_NEAR(24.50372, s.theta, 1e-5);
    EXPECT_NEAR(584.636, s.V_Rd_max, 0.001);
    EXPECT_NEAR(63.257, s.resistance[0], 0.001);
    EXPECT_NEAR(5.17704, s.transverse_reinf[0], 1e-5);
    EXPECT_NEAR(2.784, s.a_sw_min, 1e-9);

    s = Beam(&mat.set);
    s.cover_long_bars = 3.0;
    EXPECT_EQ(0, Design_Shear_Torsion(1, &s));
    EXPECT_NEAR(39.0, s.z, 1e-12);

    // A member whose minimum follows b/h: b_w/h = 225/50 = 4.5 with V above V_Rd,c gives the factor
    // g = 10·(1.0 + 0.5·(0.6 - 1.0)) = 8: a_sw,min = 8·2250·0.16·2.9/500 = 16.704 cm²/m. V_Rd,c is
    // v_min·b·d = 0.41248·2250·450 = 417.6 kN < 600 kN; cot θ = 3.0 (V_Rd,cc > V) gives
    // A_sw/s = 600000/(405·434.78·3.0) = 11.36 cm²/m: the minimum governs.
    s = Beam(&mat.set);
    s.member_kind = 1;
    s.web_width = 225.0;
    s.area = 11250.0;
    s.second_moment = 2343750.0;
    s.V = s.V_0 = 600.0;
    EXPECT_EQ(SHEAR_MIN_GOVERNS | SHEAR_VMIN_GOVERNS, Design_Shear_Torsion(1, &s));
    EXPECT_NEAR(16.704, s.a_sw_min, 1e-9);
    EXPECT_NEAR(16.704, s.transverse_reinf[0], 1e-9);

    // A cover that leaves no lever arm cannot be designed: 450 - 450 - 30 < 0.
    s = Beam(&mat.set);
    s.cover_long_bars = 45.0;
    EXPECT_EQ(SHEAR_BAD_STEEL, Design_Shear_Torsion(1, &s));
}

// A section compressed all over (no compression zone within it, N = -1500 kN): z = 2/3 h = 33.33 cm
// of the 50 cm beam, but never above the distance of its bar layers, nor above the lever arm the
// caller gives, nor, with the national rules, above d - c - min(c, 30 mm) with d the depth the caller
// gives for it (the less compressed bars below the more compressed face) and c the cover.
TEST(ShearEc2, LeverArmOfASectionCompressedAllOver) {
    const struct {
        const char *what;
        bool national;
        double a_top, a_bottom, arm, depth, cover;
        double z;  // cm
        int flags;
    } cases[] = {
        {"2/3 h", false, 5.0, 5.0, 0.0, 0.0, 0.0, 50.0 * 2.0 / 3.0, 0},
        {"bars 28 cm apart", false, 10.0, 12.0, 0.0, 0.0, 0.0, 28.0, 0},
        {"the caller's lever arm", false, 5.0, 5.0, 25.0, 0.0, 0.0, 25.0, 0},
        {"no national limit in the EN rules", false, 5.0, 5.0, 0.0, 30.0, 4.0, 50.0 * 2.0 / 3.0, 0},
        {"national: 30 - 4 - 3", true, 5.0, 5.0, 0.0, 30.0, 4.0, 23.0, 0},
        {"national: 45 - 2 - 2 above 2/3 h", true, 5.0, 5.0, 0.0, 45.0, 2.0, 50.0 * 2.0 / 3.0, 0},
        {"national without a depth", true, 5.0, 5.0, 0.0, 0.0, 4.0, 50.0 * 2.0 / 3.0, 0},
        {"national: nothing left", true, 5.0, 5.0, 0.0, 6.0, 4.0, 0.0, SHEAR_BAD_STEEL},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Materials mat;
        if (c.national) mat.national();
        ShearSection s = Beam(&mat.set);
        s.N = -1500.0;
        s.xd_ratio = 99.0;
        s.long_reinf = 0.0;
        s.V = s.V_0 = 100.0;
        s.axis_dist_top = c.a_top;
        s.axis_dist_bottom = c.a_bottom;
        s.compressed_lever_arm = c.arm;
        s.compressed_lever_depth = c.depth;
        s.cover_long_bars = c.cover;
        const int flags = Design_Shear_Torsion(1, &s);
        if (c.flags != 0) {
            EXPECT_EQ(c.flags, flags);
            continue;
        }
        EXPECT_EQ(0, flags & SHEAR_NO_DESIGN);
        EXPECT_NEAR(c.z, s.z, 1e-9);
    }
}

// The stirrup inclination is brought into 45..90 degrees and written back.
TEST(ShearEc2, StirrupAngleIsNormalised) {
    const struct {
        double given, stored;
    } cases[] = {{30, 45}, {135, 45}, {0, 90}, {60, 60}, {-30, 60}, {270, 90}, {89.5, 90}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.given);
        Materials mat;
        ShearSection s = Beam(&mat.set);
        s.stirrup_angle = c.given;
        Design_Shear_Torsion(1, &s);
        EXPECT_NEAR(c.stored, s.stirrup_angle, 1e-9);
    }
    // A huge angle ends in range instead of stepping by 90 for ever.
    Materials mat;
    ShearSection s = Beam(&mat.set);
    s.stirrup_angle = 1.0e300;
    Design_Shear_Torsion(1, &s);
    EXPECT_GE(s.stirrup_angle, 45.0);
    EXPECT_LE(s.stirrup_angle, 90.0);
}

bool AllResultsFinite(const ShearSection &s) {
    for (int i = 0; i < 3; ++i) {
        for (double x : {s.transverse_reinf[i], s.torsion_stirrups[i], s.torsion_long[i], s.resistance[i], s.ratio[i],
                         s.V_comb[i], s.interaction[i]})
            if (!std::isfinite(x)) return false;
    }
    for (double x : {s.delta_Ftd, s.V_Rd_max, s.theta, s.T_Rd_max, s.T_limit, s.V_limit, s.v_Edi, s.a_si})
        if (!std::isfinite(x)) return false;
    return true;
}

struct BadCase {
    const char *what;
    void (*change)(ShearSection &, Materials &);
    int flags;
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Bad input gives the bad-input word by the forces present, and leaves the results at their presets.
const BadCase kBadCases[] = {
    {"second moment 0, V only", [](ShearSection &s, Materials &) { s.second_moment = 0; }, SHEAR_BAD_INPUT_V},
    {"second moment 0, V and T",
     [](ShearSection &s, Materials &) {
         s.second_moment = 0;
         s.T = 5;
     },
     SHEAR_BAD_INPUT_VT},
    {"second moment 0, T only",
     [](ShearSection &s, Materials &) {
         s.second_moment = 0;
         s.V = s.V_0 = 0;
         s.T = 5;
     },
     SHEAR_BAD_INPUT_T},
    {"second moment 0, no forces",
     [](ShearSection &s, Materials &) {
         s.second_moment = 0;
         s.V = s.V_0 = 0;
     },
     SHEAR_BAD_INPUT},
    {"zero web width", [](ShearSection &s, Materials &) { s.web_width = 0; }, SHEAR_BAD_INPUT_V},
    {"axial force not a number", [](ShearSection &s, Materials &) { s.N = kNaN; }, SHEAR_BAD_INPUT_V},
    {"section type beyond the box", [](ShearSection &s, Materials &) { s.section_type = 5; }, SHEAR_BAD_INPUT_V},
    {"member kind beyond the slab", [](ShearSection &s, Materials &) { s.member_kind = 3; }, SHEAR_BAD_INPUT_V},
    {"joint roughness beyond the table",
     [](ShearSection &s, Materials &) {
         s.joint_switch = 1;
         s.joint_roughness = 4;
     },
     SHEAR_BAD_INPUT_V},
    {"no material set", [](ShearSection &s, Materials &) { s.material_set = nullptr; }, SHEAR_BAD_INPUT_V},
    {"concrete without design strength", [](ShearSection &, Materials &m) { m.concrete.fcd = 0; },
     SHEAR_BAD_INPUT_V},
    {"glass-fibre stirrups", [](ShearSection &s, Materials &) { s.steel_index = 5; }, SHEAR_BAD_STEEL},
    {"steel index beyond the table", [](ShearSection &s, Materials &) { s.steel_index = 14; }, SHEAR_BAD_STEEL},
    {"user steel without strength",
     [](ShearSection &s, Materials &m) {
         s.steel_index = 13;
         m.steel[0].index = 13;
         m.steel[0].fyd = 0;
     },
     SHEAR_BAD_STEEL},
    {"tension member whose bar axes leave no lever arm",
     [](ShearSection &s, Materials &) {
         s.xd_ratio = 99;
         s.N = 100;
         s.axis_dist_top = s.axis_dist_bottom = 25;
     },
     SHEAR_BAD_STEEL},
};

TEST(ShearEc2, BadInputGivesTheBadInputWordAndNoNumbers) {
    for (const BadCase &k : kBadCases) {
        SCOPED_TRACE(k.what);
        Materials mat;
        ShearSection s = Beam(&mat.set);
        k.change(s, mat);
        EXPECT_EQ(k.flags, Design_Shear_Torsion(1, &s));
        EXPECT_TRUE(AllResultsFinite(s));
        EXPECT_EQ(0.0, s.transverse_reinf[0]);
        if (k.flags != SHEAR_BAD_STEEL) {
            EXPECT_EQ(-1.0, s.resistance[0]);
            EXPECT_EQ(-1.0, s.V_Rd_max);
        }
    }
    // A centroid depth of 0 is no bad input.
    Materials mat;
    ShearSection s = Beam(&mat.set);
    s.centroid_depth = 0;
    EXPECT_EQ(0, Design_Shear_Torsion(1, &s));
}

// A T section whose web is wider than its flange is designed turned over; the caller sees the swapped
// widths and depths, and its moment unchanged.
TEST(ShearEc2, TSectionWiderWebIsTurned) {
    Materials mat;
    ShearSection s = Beam(&mat.set);
    s.section_type = 1;
    s.web_width = 40.0;
    s.flange_width = 20.0;
    s.flange_depth = 15.0;
    s.axis_dist_top = 4.0;
    s.M = 80.0;
    EXPECT_EQ(0, Design_Shear_Torsion(1, &s));
    EXPECT_EQ(20.0, s.web_width);
    EXPECT_EQ(40.0, s.flange_width);
    EXPECT_EQ(35.0, s.flange_depth);
    EXPECT_EQ(25.0, s.centroid_depth);
    EXPECT_EQ(5.0, s.axis_dist_top);
    EXPECT_EQ(4.0, s.axis_dist_bottom);
    EXPECT_EQ(80.0, s.M);
    // The design ran on the 20 cm web: ρ_l = 1000/(200·450).
    EXPECT_NEAR(100.0 * 1000.0 / (200.0 * 450.0), s.ratio[0], 1e-9);
}

// Torsion, rectangle 30 x 60 cm, d = 55 cm, EN-recommended, V = 100 kN, T = 20 kNm, z = 0.9 d = 495 mm:
//   t_ef = A/u = 300·600/(2·900) = 100 mm; core 500 x 200 mm: A_k = 100000 mm², u_k = 1400 mm, z_i = 500 mm
//   V_Ed,T = T z_i/(2 A_k) = 20e6·500/200000 = 50000 N; the share of V on the wall 100000·100/300 = 33333 N
//   T_Rd,max = 2·0.528·17·100·100000·(1/2.9) = 61.903 kNm (6.30)
//   T_Rd,c = 2 Y with Y = 0.528·1.15033·100·100000 = 6.0737e6 Nmm; V_Rd,c = 0.50582·165000 = 83461 N;
//   100/83.463 + 20/12.147 > 1: torsion is designed
//   A_sw/s = 20e6/(2·100000·434.78·2.5) = 0.092 mm²/mm = 0.92 cm²/m; A_sl = 0.092·2.5²·1400 = 805 mm²
//   V_Rd,max = 0.528·300·495·17/2.9 = 459633 N; interaction 20/61.903 + 100/459.633 = 0.54065 (6.29)
//   stirrups for V: 100000/(495·434.78·2.5) = 1.859 cm²/m, below the minimum 2.629: 0x2
TEST(ShearEc2, TorsionRectangleRecommended) {
    Materials mat;
    ShearSection s = Beam(&mat.set);
    s.height = 60.0;
    s.eff_depth = 55.0;
    s.area = 1800.0;
    s.second_moment = 540000.0;
    s.V = s.V_0 = 100.0;
    s.T = 20.0;
    EXPECT_EQ(SHEAR_MIN_GOVERNS, Design_Shear_Torsion(1, &s));
    EXPECT_NEAR(10.0, s.t_ef, 1e-12);
    EXPECT_NEAR(50.0, s.core_height, 1e-12);
    EXPECT_NEAR(83.33333, s.V_comb[0], 1e-5);
    EXPECT_NEAR(61.90345, s.T_Rd_max, 1e-5);
    EXPECT_NEAR(12.14752, s.T_limit, 1e-5);
    EXPECT_NEAR(0.92000, s.torsion_stirrups[0], 1e-5);
    EXPECT_NEAR(8.05000, s.torsion_long[0], 1e-5);
    EXPECT_NEAR(0.54065, s.interaction[0], 1e-5);

    // A torsional moment beyond T_Rd,max at cot θ = 2.5 steepens the strut: sin 2θ = 2 T/T_base with
    // T_base = 2·0.528·17·100·100000 = 179.52 kNm; the shear stages run again with the new angle.
    s = Beam(&mat.set);
    s.height = 60.0;
    s.eff_depth = 55.0;
    s.area = 1800.0;
    s.second_moment = 540000.0;
    s.V = s.V_0 = 1.0;
    s.T = 70.0;
    const int flags = Design_Shear_Torsion(1, &s);
    EXPECT_EQ(SHEAR_STEEPENED, flags & SHEAR_STEEPENED);
    EXPECT_EQ(0, flags & SHEAR_FAILED);
    EXPECT_NEAR(70.0, s.T_Rd_max, 1e-6);
    EXPECT_NEAR(0.5 * std::asin(2.0 * 70e6 / (2.0 * 0.528 * 17.0 * 100.0 * 100000.0)) * 57.29577951308232, s.theta,
                1e-9);
}

// EC with national rules, V = 100 kN, b = 300 mm, T = 4 kNm: T_lim = V b/4.5 = 6.667 kNm,
// V + 4.5 T/b = 160 kN; with V_Rd,c above 160 kN the torsion needs no design. Web 30 x 90, d = 85 cm,
// ρ_l at its cap 0.02, σ_cp limited to -0.2 f_cd = -3.4 N/mm²:
//   V_Rd,c = (0.1·(1 + √(200/850))·(100·0.02·30)^(1/3) + 0.12·3.4)·300·850 = 252.3 kN.
TEST(ShearEc2, TorsionWithoutDesignNationalRule) {
    Materials mat;
    mat.national();
    ShearSection s = Beam(&mat.set);
    s.height = 90.0;
    s.eff_depth = 85.0;
    s.area = 2700.0;
    s.second_moment = 1822500.0;
    s.long_reinf = 60.0;
    s.V = s.V_0 = 100.0;
    s.T = 4.0;
    s.N = -1000.0;
    s.xd_ratio = 0.6;
    const int flags = Design_Shear_Torsion(1, &s);
    EXPECT_NEAR(6.66667, s.T_limit, 1e-5);
    EXPECT_NEAR(160.0, s.V_limit, 1e-9);
    EXPECT_NEAR(252.293, s.resistance[0], 0.001);
    EXPECT_EQ(SHEAR_TORSION_NONE, flags & SHEAR_TORSION_NONE);
    EXPECT_EQ(0.0, s.torsion_stirrups[0]);
}

// Construction joint, EN-recommended, rough surface (c = 0.4, μ = 0.7), V = 200 kN all across the
// joint, z = 405 mm: v = 200000/405 = 493.83 N/mm over b_i = 300 mm (6.23, 6.25)
//   compression 150 kN/m across: σ_n = 150/300 = 0.5 N/mm²
//   v_0 = 0.7·300·0.5 + 0.4·1.15033·300 = 105 + 138.04 = 243.04 N/mm; v_max = 0.5·0.528·17·300 = 1346.4 N/mm
//   a_si = 10·(493.827 - 243.040)/(0.7·434.783) = 8.2402 cm²/m
//   tension 100 kN/m across: no cohesion; with the application number 50 σ_n = -0.3333 stays and takes
//   0.7·300·0.3333 = 70 N/mm off: a_si = 10·563.827/304.348 = 18.5258; any other program ignores the
//   tension (σ_n = 0, flag): a_si = 10·493.827/304.348 = 16.2258.
TEST(ShearEc2, ConstructionJointRecommended) {
    const struct {
        const char *what, *app;
        double normal_force;
        int flags;
        double v_0, a_si;
    } cases[] = {
        {"compression across the joint", "771", -150.0, 0, 243.04, 8.24015},
        {"tension, application 50", "50", 100.0, 0, -70.0, 18.52575},
        {"tension, this program", "771", 100.0, SHEAR_JOINT_TENSION, 0.0, 16.22575},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        setenv("ZQHOST_APPNO", c.app, 1);
        Materials mat;
        ShearSection s = Beam(&mat.set);
        s.joint_switch = 1;
        s.joint_roughness = 1;
        s.joint_normal_force = c.normal_force;
        EXPECT_EQ(c.flags, Design_Shear_Torsion(1, &s));
        EXPECT_NEAR(493.82716, s.v_Edi, 1e-5);
        EXPECT_NEAR(c.v_0, s.v_Rdi_c, 0.01);
        EXPECT_NEAR(1346.4, s.v_Rdi_max, 1e-9);
        EXPECT_NEAR(c.a_si, s.a_si, 1e-4);
        EXPECT_EQ(1, s.joint_class);
    }
    unsetenv("ZQHOST_APPNO");
}

// With the 8.08 edition switch the joint's upper limit is also bounded by the member's strut:
// V_Rd,max/z = 376063/405 = 928.55 N/mm < 1346.4. A joint designed on its own (the member skipped) has
// no V_Rd,max to compare with and keeps 0.5 ν f_cd b_i.
TEST(ShearEc2, JointLimitedByTheMemberStrut) {
    Set_Norm_Edition(0);
    Materials mat;
    ShearSection s = Beam(&mat.set);
    s.joint_switch = 1;
    s.joint_roughness = 1;
    s.joint_normal_force = -150.0;
    EXPECT_EQ(SHEAR_JOINT_VMAX, Design_Shear_Torsion(1, &s));
    EXPECT_NEAR(928.551, s.v_Rdi_max, 0.001);
    EXPECT_NEAR(8.24015, s.a_si, 1e-4);

    s = Beam(&mat.set);
    s.joint_switch = 1;
    s.joint_only = 1;
    s.joint_roughness = 1;
    s.joint_normal_force = -150.0;
    EXPECT_EQ(SHEAR_JOINT_NO_LINKS, Design_Shear_Torsion(1, &s));
    EXPECT_NEAR(1346.4, s.v_Rdi_max, 1e-9);
    EXPECT_NEAR(8.24015, s.a_si, 1e-4);
    EXPECT_EQ(0.0, s.V_Rd_max);
    Set_Norm_Edition(1);
}

// ÖNORM B 4700 joint: the cube strength of a table grade comes from the grade table (C30/37: 37), so the
// joint is designed; a grade whose cube strength is below 20 N/mm² cannot take the rule (C12/15: 15).
TEST(ShearEc2, OnormJointTakesTheCubeStrengthOfTheGrade) {
    const struct {
        int grade;
        bool designed;
    } cases[] = {{9, true}, {5, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.grade);
        Materials mat;
        Init_NAD_EC2_ByCode(1, &mat.nad);
        mat.set.en1992_1_1 = 0;
        mat.set.oenorm = 1;
        mat.concrete.grade = c.grade;
        ShearSection s = Beam(&mat.set);
        s.joint_switch = 1;
        s.joint_roughness = 1;
        s.joint_normal_force = -150.0;
        Design_Shear_Torsion(1, &s);
        if (c.designed) EXPECT_GE(s.a_si, 0.0);
        else EXPECT_EQ(-1.0, s.a_si);
    }
}

// T section (flange 100 x 15 cm on the 30 x 50 web), sagging moment with the compression zone in the
// section: only the top flange is designed, as a compression flange (6.2.4). ΔM = 100 kNm over 1 m:
//   ΔF = 1e8/405 = 246914 N; the overhang b_a = 350 mm takes F = 246914·350/(700 + 300) = 86420 N
//   A_f = 150·1000 mm²; k f_ctd A_f = 0.4·1.15033·150000 = 69020 N < F: reinforcement
//   F_max = 0.528·150000·17/(1/1.2 + 1.2) = 662164 N;  a_sf = 86420/(434.783·1000·1.2)·10 = 1.65638 cm²/m
//   as stresses: 662.164 kN·10⁶/150000 mm² = 4414.43 kN/m², 86.420 kN → 576.13 kN/m².
TEST(ShearEc2, FlangeConnectionOfCompressionFlange) {
    Materials mat;
    ShearSection s = Beam(&mat.set);
    s.section_type = 1;
    s.flange_width = 100.0;
    s.flange_depth = 15.0;
    s.M = 150.0;
    s.flange_length = 1.0;
    s.moment_change = 100.0;
    EXPECT_EQ(0, Design_Shear_Torsion(1, &s));
    EXPECT_NEAR(1.65638, s.transverse_reinf[1], 1e-5);
    EXPECT_NEAR(1.2, s.ratio[1], 1e-12);
    EXPECT_NEAR(4414.427, s.resistance[1], 0.001);
    EXPECT_NEAR(576.132, s.V_comb[1], 0.001);
    EXPECT_EQ(0.0, s.transverse_reinf[2]);
    EXPECT_EQ(0.0, s.V_comb[2]);
}

// Only the principal compressive stress: a stress 0.005 above η1 f_cd counts as the limit; well above
// it the check fails.
TEST(ShearEc2, PrincipalCompressiveStressOnly) {
    Materials mat;
    ShearSection s = Beam(&mat.set);
    s.special_mode = -1;
    s.V = s.V_0 = 0.0;
    // Rectangle 30 x 50, N alone: σ2 = 10 N/A = 10 N/1500 MN/m²; N = -2550.75 kN gives 17.005.
    s.N = -2550.75;
    EXPECT_EQ(0, Design_Shear_Torsion(1, &s));
    EXPECT_NEAR(17.0, s.delta_Ftd, 1e-12);
    EXPECT_NEAR(17.0, s.V_Rd_max, 1e-12);
    s.N = -3000.0;
    EXPECT_EQ(SHEAR_BAD_INPUT_V, Design_Shear_Torsion(1, &s));
    EXPECT_NEAR(20.0, s.delta_Ftd, 1e-12);
    // A box has no principal stresses here: the check cannot pass, rather than pass with a stress 0.
    s.section_type = 4;
    s.flange_width = 60.0;
    EXPECT_EQ(SHEAR_BAD_INPUT_V, Design_Shear_Torsion(1, &s));
}

}  // namespace

namespace {

// Every code family on every section shape, with shear, torsion, a joint and a flange connection at
// once: each branch must end with a flag word and finite results (the sanitizer build also sees every
// division and root on the way).
// Box sections (one rule for both codes): with all four walls the shear width is the sum of the webs;
// a box without its walls counts as solid, 30 cm wide at x/d 0.3 widening to b_f 80 cm:
// min(80, max(30, (80 - 30)·(1 - 0.3) + 30)) = 65 cm, its walls cleared. The torsion width is the mean
// of the outer width and the web width before: (80 + 30)/2 = 55 cm.
TEST(ShearEc2, BoxShearWidth) {
    const struct {
        const char *what;
        double walls[4];
        double web, torsion_width;
    } cases[] = {
        {"walls given", {15.0, 17.0, 20.0, 18.0}, 32.0, 55.0},
        {"one wall missing: solid", {15.0, 17.0, 0.0, 18.0}, 65.0, 55.0},
    };
    for (const auto &c : cases) {
        Materials mat;
        ShearSection s = Beam(&mat.set);
        s.section_type = 4;
        s.flange_width = 80.0;
        s.web_thickness_1 = c.walls[0];
        s.web_thickness_2 = c.walls[1];
        s.slab_thickness_top = c.walls[2];
        s.slab_thickness_bottom = c.walls[3];
        ShearSection direct = s;
        EXPECT_NEAR(c.torsion_width, Shear_Box_Web_Width(&direct), 1e-12) << c.what;
        EXPECT_NEAR(c.web, direct.web_width, 1e-12) << c.what;
        const bool solid = c.web == 65.0;
        EXPECT_EQ(solid ? 0.0 : c.walls[0], direct.web_thickness_1) << c.what;
        // The design applies the same rule and leaves the width in the record.
        Design_Shear_Torsion(1, &s);
        EXPECT_NEAR(c.web, s.web_width, 1e-12) << c.what;
    }
}

TEST(ShearEc2, EveryFamilyAndShapeGivesFiniteResults) {
    const struct {
        const char *what;
        void (*family)(Materials &);
    } families[] = {
        {"EN recommended", [](Materials &) {}},
        {"EN national", [](Materials &m) { m.national(); }},
        {"EN 1992-2 bridges", [](Materials &m) {
             m.set.en1992_1_1 = 0;
             m.set.en1992_2 = 1;
         }},
        {"lightweight, national", [](Materials &m) {
             m.national();
             m.concrete.lightweight = 1;
             m.concrete.eta1 = 0.4 + 0.6 * 1800.0 / 2200.0;
         }},
        {"DIN 1045-1", [](Materials &m) {
             Init_NAD_EC2_ByCode(1, &m.nad);
             m.set.en1992_1_1 = 0;
         }},
        {"DIN-Fachbericht 102", [](Materials &m) {
             Init_NAD_EC2_ByCode(1, &m.nad);
             m.set.en1992_1_1 = 0;
             m.set.din_fb102 = 1;
         }},
        {"ONORM B 4700", [](Materials &m) {
             Init_NAD_EC2_ByCode(1, &m.nad);
             m.set.en1992_1_1 = 0;
             m.set.oenorm = 1;
             m.concrete.grade = 24;
         }},
    };
    const struct {
        const char *what;
        void (*shape)(ShearSection &);
    } shapes[] = {
        {"rectangle with oblique shear", [](ShearSection &s) { s.V_y = 60.0; }},
        {"T section", [](ShearSection &s) {
             s.section_type = 1;
             s.flange_width = 100.0;
             s.flange_depth = 15.0;
         }},
        {"I section", [](ShearSection &s) {
             s.section_type = 2;
             s.flange_width = 100.0;
             s.flange_depth = 15.0;
             s.bottom_flange_width = 60.0;
             s.bottom_flange_depth = 12.0;
             s.M = -120.0;
         }},
        {"annulus", [](ShearSection &s) {
             s.section_type = 3;
             s.flange_depth = 25.0;
             s.bottom_flange_depth = 10.0;
         }},
        {"box with walls", [](ShearSection &s) {
             s.section_type = 4;
             s.flange_width = 80.0;
             s.web_thickness_1 = 15.0;
             s.web_thickness_2 = 17.0;
             s.slab_thickness_top = 20.0;
             s.slab_thickness_bottom = 18.0;
         }},
        {"uncracked under compression", [](ShearSection &s) {
             s.principal_check = 1;
             s.N = -1500.0;
             s.V = s.V_0 = 40.0;
         }},
        {"slab raising its ratio", [](ShearSection &s) {
             s.member_kind = 2;
             s.special_mode = 1;
             s.web_width = 100.0;
             s.height = 25.0;
             s.eff_depth = 21.0;
             s.V = s.V_0 = 80.0;
         }},
    };
    for (const auto &f : families) {
        for (const auto &sh : shapes) {
            SCOPED_TRACE(std::string(f.what) + ", " + sh.what);
            Materials mat;
            f.family(mat);
            ShearSection s = Beam(&mat.set);
            s.T = 10.0;
            s.joint_switch = 1;
            s.joint_roughness = 1;
            s.joint_normal_force = -50.0;
            s.flange_length = 1.0;
            s.moment_change = 80.0;
            s.M = 100.0;
            sh.shape(s);
            const int flags = Design_Shear_Torsion(1, &s);
            EXPECT_NE(SHEAR_BAD_INPUT_VT, flags);
            EXPECT_NE(SHEAR_BAD_STEEL, flags);
            EXPECT_TRUE(AllResultsFinite(s));
            EXPECT_TRUE(std::isfinite(s.z) && std::isfinite(s.t_ef) && std::isfinite(s.a_sw_min));
        }
    }
}

// A member in tension under the national rules takes the annex's formula cot θ <= (1.2 + 1.4 σ_cd/f_cd)/
// (1 - V_Rd,cc/V_Ed) with its σ_cd, lowered over the band of tension up to f_ctm: U' = U - (σ_cp/
// f_ctm)(U - 1), entirely in tension or with a compression zone. The limit does not step where a
// compression zone appears, and the stirrups grow with V across V_Rd,cc (where the formula's limit
// is unbounded and the upper value 3.0 holds on both sides). Rectangle 30 x 40 cm, bars 5 cm from
// either face, N = +100 kN, German limits 1.0 <= cot θ <= 3.0, no minimum:
//   σ_cp = 100000/120000 = 0.8333 N/mm², band 0.8333/2.9 = 0.28736; numerator 1.2 - 1.4·0.8333/17
//   = 1.13137
// - no compression zone (x/d = 99): z = 400 - 50 - 50 = 300 mm, d = 300 mm,
//   V_Rd,cc = 0.24 (1 + 1.2·0.8333/17) 30^(1/3)·300·300 = 71.064 kN,
//   V_Rd,c = (0.0525/1.5·k √(k·30) - 0.12·0.8333)·300·300 with k = 1 + √(200/300) = 1.8165:
//            (0.469332 - 0.1)·90000 = 33.240 kN, below every V of the table (v_min governs);
//   up to V = 114.09 kN U = 3.0, U' = 3 - 0.28736·2 = 2.42529; V = 150 kN: U = 1.13137/(1 -
//   71.064/150) = 2.14992, U' = 2.14992 - 0.28736·1.14992 = 1.81949
// - a compression zone (x/d = 0.3, d = 35 cm, z = 0.9 d = 315 mm): V_Rd,cc = 74.617 kN,
//   V = 150 kN: U = 1.13137/(1 - 74.617/150) = 2.25126, U' = 1.89170
// and a_sw = V/(z f_ywd cot θ) with f_ywd = 434.783 N/mm².
TEST(ShearEc2, TensionMemberStirrupsGrowWithTheShearForce) {
    const struct {
        double V, cot_tie, cot_zone;
    } cases[] = {{50.0, 2.42529, 2.42529},   {100.0, 2.42529, 2.42529},  {114.0, 2.42529, 2.42529},
                 {115.0, 2.39772, 2.42529},  {120.0, 2.26448, 2.41927},  {150.0, 1.81949, 1.89170},
                 {200.0, 1.53800, 1.57345}};
    double previous_tie = 0.0, previous_zone = 0.0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.V);
        Materials mat;
        mat.national();
        mat.nad.cot_theta_min = 1.0;
        ShearSection s = Beam(&mat.set);
        s.height = 40.0;
        s.eff_depth = 30.0;
        s.area = 1200.0;
        s.second_moment = 160000.0;
        s.xd_ratio = 99.0;
        s.lever_ratio = 1.0;
        s.long_reinf = 4.0;
        s.N = 100.0;
        s.min_reinf_switch = 0;
        s.V = s.V_0 = c.V;
        EXPECT_EQ(SHEAR_ALL_TENSION | SHEAR_VMIN_GOVERNS, Design_Shear_Torsion(1, &s));
        EXPECT_NEAR(30.0, s.z, 1e-12);
        EXPECT_NEAR(33.240, s.resistance[0], 0.001);
        EXPECT_NEAR(c.V * 1e4 / (300.0 * 500.0 / 1.15 * c.cot_tie), s.transverse_reinf[0], 1e-4);
        EXPECT_GT(s.transverse_reinf[0], previous_tie);
        previous_tie = s.transverse_reinf[0];

        s = Beam(&mat.set);
        s.height = 40.0;
        s.eff_depth = 35.0;
        s.area = 1200.0;
        s.second_moment = 160000.0;
        s.long_reinf = 4.0;
        s.N = 100.0;
        s.M = 60.0;
        s.min_reinf_switch = 0;
        s.V = s.V_0 = c.V;
        EXPECT_EQ(0, Design_Shear_Torsion(1, &s) & SHEAR_ALL_TENSION);
        EXPECT_NEAR(c.V * 1e4 / (315.0 * 500.0 / 1.15 * c.cot_zone), s.transverse_reinf[0], 1e-4);
        EXPECT_GT(s.transverse_reinf[0], previous_zone);
        previous_zone = s.transverse_reinf[0];
    }
}

// The upper limit of cot θ as N passes zero: the member without axial force, and the same under a
// tension of 1 kN, 10 kN and 100 kN, each with a compression zone and entirely in tension. Beam of
// the first test (V = 200 kN, z = 405 mm with the zone, 400 mm without), A_c = 1500 cm²:
// - EN values: U = 2.5 - (σ_cp/2.9)·1.5; N = 10 kN: σ_cp = 0.06667, U = 2.46552; N = 100 kN:
//   σ_cp = 0.6667, U = 2.15517. At N = 1 kN U = 2.49655, 0.14 % below that of N = 0.
// - German annex (1.0 <= cot θ <= 3.0): U = (1.2 - 1.4 σ_cp/17)/(1 - V_Rd,cc/V) with
//   V_Rd,cc = 0.24 (1 + 1.2 σ_cp/17) 30^(1/3) z 300, then the same band: N = 0, z = 405:
//   V_Rd,cc = 90.607 kN, U = 1.2/(1 - 0.45303) = 2.19392; N = 100 kN, z = 405: V_Rd,cc =
//   94.871 kN, U = 2.17846 - (0.6667/2.9)·1.17846 = 1.90755.
TEST(ShearEc2, StrutLimitPassesThroughZeroAxialForce) {
    const struct {
        bool national, zone;
        double N, cot;
    } cases[] = {
        {false, true, 0.0, 2.5},          {false, true, 1.0, 2.49655},
        {false, true, 10.0, 2.46552},     {false, true, 100.0, 2.15517},
        {false, false, 1.0, 2.49655},     {false, false, 100.0, 2.15517},
        {true, true, 0.0, 2.19392},       {true, true, 100.0, 1.90755},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.national ? "national" : "EN") << " N " << c.N
                                        << (c.zone ? " with" : " without") << " compression zone");
        Materials mat;
        if (c.national) {
            mat.national();
            mat.nad.cot_theta_min = 1.0;
        }
        ShearSection s = Beam(&mat.set);
        s.N = c.N;
        if (!c.zone) s.xd_ratio = 99.0;
        Design_Shear_Torsion(1, &s);
        EXPECT_NEAR(c.cot, 1.0 / std::tan(s.theta / 57.29577951308232), 1e-5);
        EXPECT_NEAR(200.0 * 1e4 / (10.0 * s.z * 500.0 / 1.15 * c.cot), s.transverse_reinf[0], 1e-3);
    }
}

// σ_cp = N_Ed/A_c takes the area of the whole section (EN 1992-1-1 6.2.2 (1)), not h·b_w: a T chord
// 25 cm deep with a flange 100 x 15 cm over a web 30 cm wide, A_c = 1500 + 300 = 1800 cm², d = 21.5,
// A_s,l = 5 cm², EN-recommended values (k1 = 0.15, 0.2 f_cd = 3.4 N/mm²):
//   k = 1 + √(200/215) = 1.96449; ρ = 500/(300·215) = 0.0077519;
//   v = 0.12·1.96449·(100·0.0077519·30)^(1/3) = 0.672885 > v_min = 0.035 k^1.5 √30 = 0.527840
//   N = -300 kN: σ_cp = -3000/1800 = -1.6667 (with h·b_w = 750 cm² -4.0, cut to -3.4):
//       V_Rd,c = (0.672885 + 0.15·1.6667)·300·215 = 59.526 kN (not 76.30)
//   N = +100 kN: σ_cp = 1000/1800 = 0.5556 (not 1.3333): V_Rd,c = (0.672885 - 0.083333)·64500 = 38.026 kN
TEST(ShearEc2, AxialStressFromTheAreaOfAFlangedSection) {
    const struct {
        double N, V_Rdc;
    } cases[] = {{-300.0, 59.526}, {100.0, 38.026}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.N);
        Materials mat;
        ShearSection s = Beam(&mat.set);
        s.section_type = 1;
        s.flange_width = 100.0;
        s.flange_depth = 15.0;
        s.height = 25.0;
        s.eff_depth = 21.5;
        s.axis_dist_bottom = 3.5;
        s.area = 1800.0;
        s.second_moment = 80000.0;
        s.long_reinf = 5.0;
        s.N = c.N;
        s.V = s.V_0 = 100.0;
        Design_Shear_Torsion(1, &s);
        EXPECT_NEAR(c.V_Rdc, s.resistance[0], 0.001);
    }
}

}  // namespace

namespace {

// A member in tension whose upper limit of cot θ has fallen below 1.2: the strut is steepened
// towards 45° where V_Ed exceeds V_Rd,max at that limit, as it is for any θ chosen between its
// limits. Beam of the first test (z = 405 mm), EN values, N = 400 kN: σ_cp = 4000/1500 = 2.6667
// N/mm², U = 2.5 - (2.6667/2.9)·1.5 = 1.12069. V_base = ν b z f_cd = 0.528·300·405·17 =
// 1090.584 kN:
//   V_Rd,max at U = 1090.584/(1.12069 + 0.89231) = 541.77 kN: V = 540 kN designed at U,
//       a_sw = 540000/(405·434.78·1.12069) = 27.364 cm²/m;
//   V = 545 kN: sin 2θ = 2·545/1090.584 = 0.999465, θ = 44.063°, cot θ = 1.03328, V_Rd,max = V,
//       a_sw = 545000/(405·434.78·1.03328) = 29.954 cm²/m (it was refused: cot θ = 1.12 is not
//       above 1.2, where the steepening began);
//   V = 546 kN: above V_Rd,max at 45°, 545.29 kN: no design at any angle.
TEST(ShearEc2, StrutBelowTheSimplifiedAngleIsSteepenedToCarryTheShearForce) {
    const struct {
        double V;
        bool designed;
        double cot, a_sw;
    } cases[] = {{540.0, true, 1.12069, 27.364}, {545.0, true, 1.03328, 29.954}, {546.0, false, 0.0, 0.0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.V);
        Materials mat;
        ShearSection s = Beam(&mat.set);
        s.N = 400.0;
        s.V = s.V_0 = c.V;
        const int flags = Design_Shear_Torsion(1, &s);
        EXPECT_EQ(!c.designed, (flags & SHEAR_NO_DESIGN) != 0);
        if (!c.designed) continue;
        EXPECT_NEAR(c.cot, 1.0 / std::tan(s.theta / 57.29577951308232), 1e-5);
        EXPECT_NEAR(c.a_sw, s.transverse_reinf[0], 1e-3);
        EXPECT_GE(s.V_Rd_max, c.V - 1e-6);
    }
}

}  // namespace
