// Chord shear as the loads rise: the positions where a chord's stirrups fell while its shear force
// grew, or where a design was refused between two designed steps (a shallow slab chord whose V_Rd,c
// leapt when its compression zone reached the near bars, a chord whose national lever-arm limit
// switched off, a chord just short of compressed all over that took a larger lever arm, a share
// iteration that swung between two states), each as a table over its load steps; and a seeded sweep
// over random positions (the four methods, both annex variants, rectangles, T beams and slab strips)
// that raises V, M and N step by step; and sweeps in steps of 1 % over random positions and around
// the positions whose chord was refused between two designed steps, which count such holes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "annex/nad_ec2.h"
#include "beton_ec2/aussparung/chord_design.h"
#include "beton_ec2/aussparung/chord_geometry.h"
#include "beton_ec2/aussparung/chord_truss.h"
#include "material/material_set.h"
#include "mechanics/design_nm.h"
#include "mechanics/design_result.h"
#include "mechanics/section.h"

namespace {

// C20/25 .. C50/60 by f_ck; the table index of the material set is the grade row + 5.
int Grade_Index(int fck) {
    const int rows[] = {12, 16, 20, 25, 30, 35, 40, 45, 50};
    for (int i = 0; i < 9; ++i)
        if (rows[i] == fck) return i + 5;
    return 9;
}

// The material set of a chord design: B500B, γc 1.5, γs 1.15, the EN recommended values or the
// German annex's values of the shear design and α_cc.
struct Set {
    MaterialSet set{};
    Set(int fck, bool german) {
        MaterialSet_Alloc(&set, 1, 2);
        Init_NAD_EC2_ByCode(4, set.nad);
        if (german) {
            NadEC2Params &n = *set.nad;
            n.rules_indicator = 1;
            n.alpha_cc = 0.85;
            n.cot_theta_min = 1.0;
            n.cot_theta_max = 3.0;
            n.c_rd_c = 0.15;
            n.k1_shear = 0.12;
            n.nu_1 = 0.75;
            n.form_nu_1 = NAD_EC2_FORM_CONSTANT;
            n.nu_shear = 0.675;
            n.form_nu = NAD_EC2_FORM_CONSTANT;
        }
        set.new_code = 1;
        set.en1992_1_1 = 1;
        set.situation = 2;
        set.gamma_c = 1.5;
        set.gamma_s = 1.15;
        set.concrete[0].grade = Grade_Index(fck);
        set.concrete[0].density = 2200.0;
        for (int i = 0; i < 2; ++i) set.steel[i].index = 4;
        MaterialSet_Compute(&set, 0);
    }
    ~Set() { MaterialSet_Free(&set); }
    Set(const Set &) = delete;
    Set &operator=(const Set &) = delete;
};

struct Geometry {
    int shape;
    double b, h, b_t, h_t, b_u, h_u;
    double e_o, e_u, l_A;
    double d_oo, d_uo, d_ou, d_uu;  // axis distances: upper chord top/bottom, lower chord top/bottom
};

ChordSection Opening(const Geometry &g, MaterialSet *set, int method, double share, double N,
                     double M, double V) {
    ChordSection cs{};
    cs.shape = static_cast<SectionShape>(g.shape);
    cs.b = g.b, cs.h = g.h, cs.b_t = g.b_t, cs.h_t = g.h_t, cs.b_u = g.b_u, cs.h_u = g.h_u;
    cs.e_o = g.e_o, cs.e_u = g.e_u, cs.l_A = g.l_A;
    cs.d_oo = g.d_oo, cs.d_uo = g.d_uo, cs.d_ou = g.d_ou, cs.d_uu = g.d_uu;
    cs.N = N, cs.M = M, cs.V = V;
    cs.material_set = set;
    cs.steel_index = set->steel[0].index;
    cs.method = method;
    cs.zero_point_option = 1;
    cs.share = share;
    return cs;
}

bool Designed(const ChordSection &cs) {
    const ChordResults &o = cs.upper, &u = cs.lower;
    return o.A_s_top >= 0.0 && o.A_s_bottom >= 0.0 && o.a_sb >= 0.0 && u.A_s_top >= 0.0 &&
           u.A_s_bottom >= 0.0 && u.a_sb >= 0.0 && cs.A_sl >= 0.0 && cs.A_sr >= 0.0;
}

// ---------------------------------------------------------------------------------------------
// The positions, step by step.

// Slab strip 31 cm (EN values, C25/30, Heft 459, 75 % of V in the compression chord): the lower
// chord 9 cm deep with its layers 3 cm from both faces carries N_Ed,u = -212.1 kN and end moments
// of about 16 kNm. Its compression zone lies just above the near layer (x ≈ 2.9 cm) and reaches it
// as V grows. By hand, with the zone at the near bars: d = 9 - 3 = 6 cm, k = 2, σ_cp = 212.1/900 =
// 2.357 N/mm², k_1 σ_cp = 0.354, v_min = 0.035·2^1.5·√25 = 0.495 N/mm²: V_Rd,c ≥ (0.495 + 0.354)·
// 1000·60 = 50.9 kN (ρ_l raises it to about 59 kN). The zone 1 mm short of the near bars has the
// same d within 1 mm, so V_Rd,c may not drop to the 34 kN of d = 3 cm, and the chord with
// V_Ed,u ≈ 53-56 kN < V_Rd,c keeps the minimum 0.08·√25/500·1000·10 = 8.00 cm²/m² in every step.
TEST(ChordShearSteps, ShallowChordWhoseCompressionZoneReachesTheNearBars) {
    Set m(25, false);
    const Geometry g{0, 100.0, 31.0, 0, 0, 0, 0, 12.0, 9.0, 60.0, 3.0, 3.5, 3.0, 3.0};
    double last = 0.0;
    for (double V : {212.75, 216.45, 218.30, 222.00}) {
        ChordSection cs = Opening(g, &m.set, 2, 0.75, -605.0, 14.0, V);
        Design_Opening_Chords(1, &cs);
        ASSERT_TRUE(Designed(cs)) << "V = " << V;
        EXPECT_NEAR(cs.lower.N, -212.1, 0.1);
        EXPECT_GE(cs.lower.V_Rdc, 50.9) << "V = " << V;
        EXPECT_NEAR(cs.lower.a_sb, 8.00, 0.005) << "V = " << V;
        EXPECT_GE(cs.lower.a_sb, last - 1e-9);
        last = cs.lower.a_sb;
    }
}

// Upstand beam 100/65 with a web 30 wide (German annex, C45/55): the upper chord 23 cm deep (bars
// 4.0 cm from its top, 4.5 cm from the opening) under N_Ed,o = -165.6 kN, its top face compressed at
// the left end. By hand: d = 23 - 4.5 = 18.5 cm and with the cover c = 4.0 cm of the near bars (no
// bars chosen: the axis distance) z <= 18.5 - 4.0 - 3.0 = 11.5 cm. As V grows the near bars pass
// from compressed to slightly stretched: the limit still holds (z stays 11.5 cm, not the 14.5 cm of
// the layer distance), and the stirrups grow.
TEST(ChordShearSteps, NationalLeverArmLimitHoldsAsTheNearBarsPassZeroStrain) {
    Set m(45, true);
    const Geometry g{1, 100.0, 65.0, 30.0, 42.0, 0, 0, 23.0, 30.0, 65.0, 4.0, 4.5, 5.0, 4.0};
    double last = 0.0;
    for (double V : {-387.0, -394.74, -402.48, -410.22}) {
        ChordSection cs = Opening(g, &m.set, 2, 0.0, -2776.0, -217.0, V);
        Design_Opening_Chords(1, &cs);
        ASSERT_TRUE(Designed(cs)) << "V = " << V;
        EXPECT_NEAR(cs.upper.N, -165.6, 0.1);
        EXPECT_LE(cs.upper.z, 11.5 + 1e-6) << "V = " << V;
        EXPECT_GE(cs.upper.z, 11.0) << "V = " << V;
        EXPECT_GT(cs.upper.a_sb, last) << "V = " << V;
        last = cs.upper.a_sb;
    }
}

// Double T 125 cm (EN values, C50/60): the upper chord 47 cm deep, compressed all over under
// N_Ed,o = -828.5 kN at its left end. By hand: z = 2/3·47 = 31.33 cm. As V grows the end moment
// lifts the top bars (5 cm from the top) out of compression; the chord just past that keeps the
// lever arm it had while compressed all over (its top bars still carry next to no tension) and
// does not take 0.9 d = 37.8 cm: the stirrups grow with V.
TEST(ChordShearSteps, ChordJustShortOfCompressedAllOverKeepsItsLeverArm) {
    Set m(50, false);
    const Geometry g{2, 20.0, 125.0, 70.0, 15.0, 80.0, 15.0, 47.0, 29.0, 40.0, 5.0, 4.5, 3.0, 4.0};
    double last = 0.0;
    for (double V : {532.4, 556.6, 580.8}) {
        ChordSection cs = Opening(g, &m.set, 2, 0.0, -901.0, 362.0, V);
        Design_Opening_Chords(1, &cs);
        ASSERT_TRUE(Designed(cs)) << "V = " << V;
        EXPECT_NEAR(cs.upper.N, -828.5, 0.1);
        EXPECT_NEAR(cs.upper.z, 47.0 * 2.0 / 3.0, 0.1) << "V = " << V;
        EXPECT_GT(cs.upper.a_sb, last) << "V = " << V;
        last = cs.upper.a_sb;
    }
}

// Slab strip 57 cm (German annex, C40/50): the upper chord 11 cm deep (bars 3.5 cm from the top,
// 3.0 cm from the opening) under N_Ed,o = -459.3 kN. By hand: d = 11 - 3.5 = 7.5 cm and with the
// cover c = 3.0 cm of the near bars z = 7.5 - 3.0 - 3.0 = 1.5 cm while they are compressed. A
// growth of V by 1 % lets them pass zero strain: the lever arm may not leap to the layer distance
// 4.5 cm (which divided the stirrups by four), it stays within a few mm of 1.5 cm.
// Rectangle 25/55 (German annex, C20/25): the lower chord 12 cm deep with its bars 3.5 cm from
// both faces under N_Ed,u = -56 kN. By hand: z = 8.5 - 3.5 - 3.0 = 2.0 cm, V_Rd,max at θ = 45° =
// 0.75·11.33·250·20/2 = 21.25 kN: V_Ed,u = 21.1 kN is designed, 21.3 kN is not, and no larger V
// is designed again with the layer distance 5 cm.
TEST(ChordShearSteps, LeverArmOfAShallowChordAcrossZeroStrainOfItsNearBars) {
    {
        Set m(40, true);
        const Geometry g{0, 100.0, 57.0, 0, 0, 0, 0, 11.0, 12.0, 35.0, 3.5, 3.0, 3.0, 3.5};
        double last = 0.0;
        for (double V : {279.63, 282.02}) {
            ChordSection cs = Opening(g, &m.set, 2, 0.0, 0.0, 209.0, V);
            Design_Opening_Chords(1, &cs);
            ASSERT_TRUE(Designed(cs)) << "V = " << V;
            EXPECT_NEAR(cs.upper.z, 1.5, 0.3) << "V = " << V;
            EXPECT_GT(cs.upper.a_sb, last) << "V = " << V;
            last = cs.upper.a_sb;
        }
    }
    Set m(20, true);
    const Geometry g{0, 25.0, 55.0, 0, 0, 0, 0, 13.0, 12.0, 25.0, 4.0, 4.0, 3.5, 3.5};
    bool failed = false;
    for (double V : {48.00, 48.48, 48.96, 49.44}) {
        ChordSection cs = Opening(g, &m.set, 2, 0.0, -185.0, 15.0, V);
        Design_Opening_Chords(1, &cs);
        const bool designed = cs.lower.a_sb >= 0.0;
        EXPECT_FALSE(failed && designed) << "lower chord designed again at V = " << V;
        failed = failed || !designed;
        if (designed) {
            EXPECT_NEAR(cs.lower.z, 2.0, 0.6) << "V = " << V;
        }
    }
}

// Slab strip 54 cm (German annex, C45/55, Heft 459, 30 % of V given to the compression chord, the
// lower one under the larger compression, so 70 % in the upper chord): the upper
// chord 11 cm deep with its layers 3 cm from both faces under N_Ed,o = -514.1 kN/m and, at its right
// end, a hogging moment of 22.8 ... 23.1 kNm/m: its concrete carries N and M nearly alone. By hand,
// with the parabola-rectangle block (α_R = 0.8095, resultant 0.416 x from the edge, f_cd =
// 0.85·45/1.5 = 25.5 N/mm²) at the bottom face and the top bars stretched to 3.5·(8 − 2.5)/2.5 =
// 7.7 ‰, where B500B with its hardening carries 434.8 + 21.7·(7.7 − 2.17)/(25 − 2.17) = 440.0 N/mm²
// (ε_ud = 25 ‰, f_td = 456.5 N/mm²): the block balances N with
// x = 514.1/(0.8095·2.55·100) = 2.49 cm and resists M_Rd = 514.1·(5.5 − 0.416·2.49)/100 = 22.95
// kNm/m, so the chord needs no bars up to there and a few hundredths of a cm² beyond. Every step is
// designed, also those just below 22.95 kNm/m, where the concrete's own load factor (1.005 at
// 22.92) lies so close to 1 that a coarse search of its ultimate plane puts it below 1, and the
// printed bars carry the end moment.
TEST(ChordShearSteps, ThinChordWhoseConcreteCarriesNearlyAloneIsDesignedAtEveryStep) {
    Set m(45, true);
    const Geometry g{0, 100.0, 54.0, 0, 0, 0, 0, 11.0, 21.0, 35.0, 3.0, 3.0, 5.5, 5.0};
    const double fcd = 0.85 * 4.5 / 1.5, sigma_s = 44.0;  // kN/cm²
    for (double V : {-127.6, -128.6, -128.7, -129.8}) {
        ChordSection cs = Opening(g, &m.set, 2, 0.30, -1978.0, -131.0, V);
        Design_Opening_Chords(1, &cs);
        ASSERT_TRUE(Designed(cs)) << "V = " << V;
        const ChordResults &o = cs.upper;
        EXPECT_NEAR(o.N, -514.1, 0.1);
        EXPECT_EQ(o.A_s_bottom, 0.0) << "V = " << V;
        EXPECT_LE(o.A_s_top, 0.05) << "V = " << V;
        // The block at the bottom face balances N and the top bars' pull.
        const double T = o.A_s_top * sigma_s;
        const double x = (-o.N + T) / (0.8095 * fcd * 100.0);
        const double M_Rd = ((-o.N + T) * (5.5 - 0.416 * x) + T * (5.5 - 3.0)) / 100.0;
        EXPECT_GE(M_Rd, -o.M_r * (1.0 - 1e-4)) << "V = " << V;
        EXPECT_LT(o.M_r, -22.7);
    }
}

// Rectangle 30/55 (German annex, C40/50, Heft 399, the share from the effective stiffnesses): the
// upper chord in tension (N_Ed,o = +140.3 kN) has about 0.6 % of bars in a layer, where its
// stiffness factor steps from 1.0 to 0.65. With 0.691 of V its bars exceed 0.6 % (k_o = 0.65 gives
// 0.592), with 0.592 they stay below (k_o = 1 gives 0.691 again): the iteration cannot settle and
// takes the state that asks the most steel, at both loads the same, so the hangers grow with V.
TEST(ChordShearSteps, ShareIterationThatCannotSettleTakesTheStateAskingMore) {
    Set m(40, true);
    const Geometry g{0, 30.0, 55.0, 0, 0, 0, 0, 17.0, 13.0, 65.0, 3.0, 4.0, 4.0, 3.0};
    double share = -1.0, hangers = 0.0;
    for (double V : {-13.0, -13.65}) {
        ChordSection cs = Opening(g, &m.set, 1, 0.0, 0.0, -62.0, V);
        cs.zero_point_option = 0;
        Design_Opening_Chords(1, &cs);
        ASSERT_TRUE(Designed(cs)) << "V = " << V;
        if (share >= 0.0) {
            EXPECT_NEAR(cs.share, share, 1e-3) << "V = " << V;
        }
        share = cs.share;
        EXPECT_GT(cs.A_sl + cs.A_sr, hangers) << "V = " << V;
        EXPECT_GT(cs.A_sl, 0.0);
        hangers = cs.A_sl + cs.A_sr;
    }
}

// Slab strip 29 cm (German annex, C40/50, Heft 599): the upper chord 11 cm deep under
// N_Ed,o = -316.8 kN (the whole section's stresses over it, -246.8 kN, and its lever-rule part of
// the -134.2 kN across the opening: by hand the concrete's ultimate plane along N = -383 kN and
// M = 22 kNm, -3.5 ‰ at the top and +1.322 ‰ at the bottom, carries 10.085 times the loads);
// at its left end the compression zone
// lies at the bottom face, shallower than the bars there (3.5 cm from it), and grows shallower as V
// and the end moment grow. By hand: d to
// the top bars 11 - 3 = 8 cm, cover of the bottom bars (none chosen) 3.5 cm, so z = 8 - 3.5 - 3.0 =
// 1.5 cm whatever the depth of the zone: the stirrups wrap those bars and the struts end there. The
// stirrups grow in proportion with V (a lever arm that eased with the zone let them fall from 92
// to 62 cm²/m² while V grew by 14 %).
TEST(ChordShearSteps, CompressedChordKeepsTheNationalLimitAsItsZoneGrowsShallow) {
    Set m(40, true);
    const Geometry g{0, 100.0, 29.0, 0, 0, 0, 0, 11.0, 9.0, 25.0, 3.0, 3.5, 3.0, 3.5};
    double last = 0.0;
    for (double V : {133.7, 143.9, 154.2, 164.5}) {
        ChordSection cs = Opening(g, &m.set, 3, 0.0, -383.0, 22.0, V);
        Design_Opening_Chords(1, &cs);
        ASSERT_GE(cs.upper.a_sb, 0.0) << "V = " << V;
        EXPECT_NEAR(cs.upper.N, -316.83, 0.01);
        EXPECT_NEAR(cs.upper.z, 1.5, 1e-6) << "V = " << V;
        EXPECT_GT(cs.upper.a_sb, last * 1.05) << "V = " << V;
        last = cs.upper.a_sb;
    }
}

// Rectangle 39/72 (EN values, C30/37, Heft 399) under N = -2073 kN: both chords compressed, their
// end moments grow with V and pass e/h = 0.35, where the bending design turns from symmetric bars
// (tension bars barely stretched, a deep compression zone) to two layers (tension bars at their
// yield strain, a shallow zone): the lower chord between V = 209 and 225 kN, the upper one between
// 241 and 257 kN. The truss passes from the one plane to the other over the band above the limit,
// and the stirrups of both chords grow with V in every step (they fell by a quarter at the switch).
TEST(ChordShearSteps, SymmetricSwitchOfACompressedChordLowersNoStirrups) {
    Set m(30, false);
    const Geometry g{0, 39.0, 72.0, 0, 0, 0, 0, 19.0, 17.0, 95.0, 4.5, 2.5, 4.0, 2.5};
    double last_o = 0.0, last_u = 0.0;
    for (double V : {193.1, 209.2, 225.3, 241.4, 257.5, 273.6}) {
        ChordSection cs = Opening(g, &m.set, 1, 0.0, -2073.0, 31.0, V);
        Design_Opening_Chords(1, &cs);
        ASSERT_TRUE(Designed(cs)) << "V = " << V;
        EXPECT_GT(cs.upper.a_sb, last_o) << "V = " << V;
        EXPECT_GT(cs.lower.a_sb, last_u) << "V = " << V;
        last_o = cs.upper.a_sb;
        last_u = cs.lower.a_sb;
    }
}

// Rectangle 34/103 (German annex, C45/55, Heft 399) under N = +398.5 ... +470 kN and M = -121 kNm:
// the upper chord in tension (N_Ed,o = +313 ... +344 kN) with a small compression zone at its ends
// that closes as N grows. The compressed lower chord is given 88 % of V = 368.5 kN, the upper chord
// the rest, 44.2 kN: its end moments stay as N grows, and only the truss changes. By hand: with a
// compression zone the national limit gives z = (24 - 3) - 3 - 3 = 15 cm; the tie without one hangs
// the load from layer to layer, z = 24 - 3 - 3 = 18 cm. Each end's own design becomes a tie as N
// grows (the far bars 7.0 → 7.4 cm², the near ones from 0 up), but the chord takes the pair of
// least steel (some 4 % less than each end's own, less than equal layers too), whose ends keep a
// compression zone: its truss is that of its own designs lowered towards the pair's planes. The lever arm stays within the two values and
// passes the ties of the own designs within a few mm per step of 6.5 kN (it leapt by 3 cm, a sixth
// off the stirrups, as the zone closed; and again by 1.7 cm, lowered but for the zone, as the shear
// design took the layers' distance of a tie).
TEST(ChordShearSteps, TensionChordPassesToTheTieAsItsCompressionZoneCloses) {
    Set m(45, true);
    const Geometry g{0, 34.0, 103.0, 0, 0, 0, 0, 24.0, 37.0, 110.0, 3.0, 3.0, 3.5, 3.0};
    double last_z = 0.0;
    for (double N = 398.5; N <= 470.0; N += 6.5) {
        ChordSection cs = Opening(g, &m.set, 1, 0.88, N, -121.0, 368.5);
        Design_Opening_Chords(1, &cs);
        ASSERT_TRUE(Designed(cs)) << "N = " << N;
        EXPECT_GT(cs.upper.N, 300.0);
        EXPECT_EQ(cs.upper.layout, kChordLayersLeastPair) << "N = " << N;
        EXPECT_GE(cs.upper.z, 15.0 - 1e-6) << "N = " << N;
        EXPECT_LE(cs.upper.z, 18.0 + 1e-6) << "N = " << N;
        if (last_z > 0.0) {
            EXPECT_NEAR(cs.upper.z, last_z, 0.2) << "N = " << N;
        }
        last_z = cs.upper.z;
    }
    EXPECT_LT(last_z, 17.0);  // the pair's compression zone at the last step
}

// Two openings whose lower chord's force passes zero, designed one load step of 1 % apart (German
// annex, Heft 599, B500 with f_ywd = 434.78 N/mm²). The chord's stirrups keep their value across
// the step: the sign of a force within the noise of the whole section's plane decides nothing.
// - Double T 120 cm (web 22, flanges 75/20 and 65/14, C40/50), opening 60 cm with chords e_o = 29,
//   e_u = 47 cm, N = -1272 kN, V = 299 kN, M = 566.1 and 571.2 kNm: N_Ed,u about 0 (+0.1 and
//   -0.0 kN in the list) with V_Ed,u = 231.8 kN and its moment of 69.5 kNm. By hand, without
//   axial force (σ_cd = 0) and z = 32.5 cm: V_Rd,cc = 0.24·40^(1/3)·220·325 = 58.70 kN,
//   cot θ = 1.2/(1 - 58.70/231.8) = 1.607, a_sb,u = 231800/(325·434.78·1.607) = 10.21 cm²/m at
//   both loads (a chord force of +0.1 kN took cot θ = 1 and 16.40 cm²/m).
// - Rectangle 25/70 (C30/37), e_o = 14, e_u = 29, l_A = 145 cm, zero point after Heft 459, 45 %
//   of V in the compressed chord, no minimum shear reinforcement in a chord in tension,
//   M = 84 kNm, V = -51 kN, N = -261.96 and -264.32 kN: the plane barely reaches the lower chord
//   (N_Ed,u +1.1 and -0.1 kN), whose |V_Ed,u| = 28.1 kN stays below V_Rd,c: the minimum
//   a_sb,u = 0.16·2.9/500·250·10 = 2.32 cm²/m at both loads (the +1.1 kN dropped it, and
//   cot θ = 1 gave 4.30 cm²/m where V_Rd,c fell below V_Ed,u).
TEST(ChordShearSteps, ChordForceWithinTheNoiseOfThePlaneLeavesTheStirrups) {
    struct Case {
        const char *what;
        int fck;
        Geometry g;
        double share;
        int zero_point, tension_chord;
        double N[2], M[2], V;
        double a_sb;
    };
    const Case cases[] = {
        {"double T, M one percent up", 40,
         {2, 22.0, 120.0, 75.0, 20.0, 65.0, 14.0, 29.0, 47.0, 60.0, 5.0, 6.5, 5.5, 6.0}, 0.0, 0, 0,
         {-1272.0, -1272.0}, {566.1, 571.2}, 299.0, 10.21},
        {"rectangle, N one percent up", 30,
         {0, 25.0, 70.0, 0, 0, 0, 0, 14.0, 29.0, 145.0, 3.5, 4.0, 5.0, 6.0}, 0.45, 1, 1,
         {-261.96, -264.32}, {84.0, 84.0}, -51.0, 2.32},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Set m(c.fck, true);
        double a[2];
        for (int k = 0; k < 2; ++k) {
            ChordSection cs = Opening(c.g, &m.set, METHOD_HEFT_599, c.share, c.N[k], c.M[k], c.V);
            cs.zero_point_option = c.zero_point;
            cs.tension_chord_option = c.tension_chord;
            Design_Opening_Chords(1, &cs);
            ASSERT_TRUE(Designed(cs)) << "step " << k;
            EXPECT_LT(std::fabs(cs.lower.N), 1.5) << "step " << k;
            EXPECT_NEAR(cs.lower.a_sb, c.a_sb, 0.03) << "step " << k;
            a[k] = cs.lower.a_sb;
        }
        EXPECT_NEAR(a[1], a[0], 0.10 * a[0]);
    }
}

// ---------------------------------------------------------------------------------------------
// The sweep.

struct Position {
    Geometry g;
    int fck, method;
    bool german;
    double N, M, V;
    std::string Describe() const {
        std::ostringstream s;
        s << "shape " << g.shape << " b " << g.b << " h " << g.h << " b_t " << g.b_t << " h_t "
          << g.h_t << " e_o " << g.e_o << " e_u " << g.e_u << " l_A " << g.l_A << " a " << g.d_oo
          << "/" << g.d_uo << "/" << g.d_ou << "/" << g.d_uu << " C" << fck << " method " << method
          << (german ? " DE" : " EN") << " N " << N << " M " << M << " V " << V;
        return s.str();
    }
};

Position Random_Position(std::mt19937 &rng, int i) {
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const auto pick = [&](double lo, double hi) { return lo + (hi - lo) * u(rng); };
    const auto round = [](double x, double step) { return std::round(x / step) * step; };
    Position p{};
    const int type = i % 3;  // rectangle, T beam, slab strip
    p.method = (i / 3) % 4;
    p.german = (i / 12) % 2 == 1;
    const int grades[] = {20, 25, 30, 35, 40, 45, 50};
    p.fck = grades[rng() % 7];
    Geometry &g = p.g;
    g.h = round(type == 2 ? pick(25.0, 60.0) : pick(45.0, 120.0), 1.0);
    g.b = type == 2 ? 100.0 : round(pick(20.0, 40.0), 1.0);
    if (type == 1) {
        g.shape = 1;
        g.b_t = round(pick(60.0, 150.0), 5.0);
        g.h_t = round(pick(10.0, 20.0), 1.0);
    }
    const double opening = round(pick(0.25, 0.5) * g.h, 1.0);
    g.e_o = round(pick(0.3, 0.7) * (g.h - opening), 1.0);
    if (type == 1) g.e_o = std::max(g.e_o, g.h_t + 2.0);
    g.e_u = g.h - opening - g.e_o;
    g.e_u = std::max(g.e_u, 9.0);
    g.e_o = std::max(g.e_o, 9.0);
    g.l_A = round(pick(0.5, 1.5) * g.h, 5.0);
    g.d_oo = round(pick(2.5, 5.0), 0.5);
    g.d_uo = round(pick(2.5, 5.0), 0.5);
    g.d_ou = round(pick(2.5, 5.0), 0.5);
    g.d_uu = round(pick(2.5, 5.0), 0.5);
    // Loads of the size the section carries: f_cd A_c for N, that times h/4 for M, a fifth of it
    // for V; N from tension to high compression.
    const double A = type == 1 ? g.b_t * g.h_t + g.b * (g.h - g.h_t) : g.b * g.h;
    const double f = 0.85 * p.fck / 1.5 / 10.0 * A;  // kN
    p.N = round(pick(-0.45, 0.08) * f, 1.0);
    p.M = round(pick(-0.5, 1.0) * 0.06 * f * g.h / 100.0, 1.0);
    p.V = round(pick(0.02, 0.09) * f, 0.5);
    return p;
}

struct Step {
    bool designed;
    double a_o, a_u, V_o, V_u, hangers, share;  // share: of the upper chord
    bool over_strut;  // a chord's V_Ed beyond what its strut carries at 45°
};

// The strut of vertical stirrups carries the most at θ = 45°: V_Rd,max = ν b z f_cd/(cot θ + tan θ)
// gives V_Rd,max,45° = V_Rd,max (cot θ + tan θ)/2 from the resistance the shear design recorded.
bool Over_Strut(const ChordResults &c) {
    if (!(c.V_Rdmax > 0.0 && c.theta > 0.0 && c.theta < 90.0)) return false;
    const double t = std::tan(c.theta * M_PI / 180.0);
    return std::fabs(c.V) > 0.5 * c.V_Rdmax * (1.0 / t + t) * (1.0 + 1e-9);
}

Step Design_Step(const Position &p, MaterialSet *set, double N, double M, double V) {
    ChordSection cs = Opening(p.g, set, p.method, 0.0, N, M, V);
    Design_Opening_Chords(1, &cs);
    // the upper chord's share: the compression chord's, which the record keeps, turns to the other
    // chord where the moment changes its sign, with no move of V between the chords
    const double V_o = std::fabs(cs.upper.V), V_u = std::fabs(cs.lower.V);
    return {Designed(cs), cs.upper.a_sb, cs.lower.a_sb, V_o, V_u, cs.A_sl + cs.A_sr,
            V_o + V_u > 0.0 ? V_o / (V_o + V_u) : 0.0, Over_Strut(cs.upper) || Over_Strut(cs.lower)};
}

// No design refused between two designed steps, unless the share of V moved between the chords
// where the refusal begins or ends: the stiffness factors of the methods that share V by the
// cracked chords' stiffness change in steps (with the chord's normal force and its bars), and a
// chord that takes a larger share at once may exceed its strut capacity; nor where a chord's V_Ed
// exceeds what its strut carries at 45° (its share rising and falling again with the loads: the
// chord's demand beyond the capacity of its section, not a rule that refuses it).
void Expect_No_Hole(const std::vector<Step> &s, const std::string &what) {
    const auto share_moved = [&](int a, int b) { return std::fabs(s[a].share - s[b].share) > 0.005; };
    for (int i = 1; i < int(s.size()); ++i) {
        if (s[i].designed || !s[i - 1].designed) continue;
        int end = i;
        bool over_strut = false;
        for (; end < int(s.size()) && !s[end].designed; ++end) over_strut = over_strut || s[end].over_strut;
        if (end == int(s.size())) break;  // refused up to the last step: no hole
        if (!over_strut && !share_moved(i - 1, i) && !share_moved(end - 1, end))
            ADD_FAILURE() << what << ": refused at steps " << i << " to " << end - 1
                          << " between designed steps";
        i = end;
    }
}

// A chord whose V_Ed grows by a small step keeps its stirrups: they may change with its bending
// state, but no jump of z, d or V_Rd,c takes more than a few per cent off them.
void Expect_Stirrups_Follow(const std::vector<Step> &s, const std::string &what) {
    for (size_t i = 1; i < s.size(); ++i) {
        if (!s[i - 1].designed || !s[i].designed) continue;
        if (s[i].V_o > s[i - 1].V_o + 1e-9) {
            EXPECT_GE(s[i].a_o, 0.97 * s[i - 1].a_o - 0.01)
                << what << ": a_sb,o at step " << i << ", V_Ed,o " << s[i - 1].V_o << " -> " << s[i].V_o;
        }
        if (s[i].V_u > s[i - 1].V_u + 1e-9) {
            EXPECT_GE(s[i].a_u, 0.97 * s[i - 1].a_u - 0.01)
                << what << ": a_sb,u at step " << i << ", V_Ed,u " << s[i - 1].V_u << " -> " << s[i].V_u;
        }
    }
}

// Among its positions: compressed chord ends that pass e/h = 0.35 from symmetric to two-layer bars
// (3, 33), strongly compressed T chords whose section needs no bars (19) or whose strut capacity
// grows with the lever arm (46), and a compressed chord with unequal axis distances (27).
TEST(ChordShearSweep, RisingLoadsNeitherLowerStirrupsNorRefuseADesign) {
    std::mt19937 rng(56);
    constexpr int kPositions = 48, kSteps = 16;
    for (int i = 0; i < kPositions; ++i) {
        const Position p = Random_Position(rng, i);
        Set m(p.fck, p.german);
        const std::string what = "position " + std::to_string(i) + " (" + p.Describe() + ")";
        std::vector<Step> byV, byM, byN;
        for (int k = 0; k <= kSteps; ++k) {
            const double t = double(k) / kSteps;
            byV.push_back(Design_Step(p, &m.set, p.N, p.M, p.V * (0.5 + t)));
            byM.push_back(Design_Step(p, &m.set, p.N, p.M + std::fabs(p.M + 20.0) * (t - 0.5), p.V));
            byN.push_back(Design_Step(p, &m.set, p.N + (std::fabs(p.N) + 50.0) * (t - 0.5), p.M, p.V));
        }
        Expect_No_Hole(byV, what + ", V rising");
        Expect_No_Hole(byM, what + ", M rising");
        Expect_No_Hole(byN, what + ", N rising");
        Expect_Stirrups_Follow(byV, what + ", V rising");
        Expect_Stirrups_Follow(byM, what + ", M rising");
        Expect_Stirrups_Follow(byN, what + ", N rising");
        // As V grows with M and N fixed, the hangers beside the opening never ask less.
        for (size_t k = 1; k < byV.size(); ++k)
            if (byV[k - 1].designed && byV[k].designed) {
                EXPECT_GE(byV[k].hangers, byV[k - 1].hangers - 1e-6)
                    << what << ", V rising: hangers at step " << k;
            }
    }
}

// ---------------------------------------------------------------------------------------------
// The share of V from the effective stiffnesses as the loads move by 1 % at a time.

// The stiffness class of a chord from its force ratio ν = N/(f_cd A) and the larger of its layers'
// ratios (%, over the depth to the larger layer): 0 compressed (ν < -0.15), 1 between with at most
// 0.6 %, 2 between with more, 3 in tension (ν > 0.15).
int Stiffness_Class(double nu, double rho) {
    if (nu < -0.15) return 0;
    if (nu > 0.15) return 3;
    return rho > 0.6 ? 2 : 1;
}

struct ShareStep {
    bool designed;
    double share;          // of the upper chord
    int class_o, class_u;  // stiffness classes of the design that stands
};

ShareStep Share_Step(const Position &p, MaterialSet *set, double A_o, double A_u, double N,
                     double M, double V) {
    ChordSection cs = Opening(p.g, set, p.method, 0.0, N, M, V);
    Design_Opening_Chords(1, &cs);
    const double f_cd = set->concrete[0].fcd / 10.0;  // kN/cm²
    const double b_e = p.g.shape == 1 ? std::min(p.g.b, p.g.b_t) : p.g.b;
    const auto rho = [&](const ChordResults &c, double depth, double a_top, double a_bottom) {
        const double larger = std::max(c.A_s_top, c.A_s_bottom);
        const double d = depth - (c.A_s_top > c.A_s_bottom ? a_bottom : a_top);
        return 100.0 * larger / (b_e * d);
    };
    const double V_o = std::fabs(cs.upper.V), V_u = std::fabs(cs.lower.V);
    return {Designed(cs), V_o + V_u > 0.0 ? V_o / (V_o + V_u) : 0.0,
            Stiffness_Class(cs.upper.N / (f_cd * A_o), rho(cs.upper, p.g.e_o, p.g.d_oo, p.g.d_uo)),
            Stiffness_Class(cs.lower.N / (f_cd * A_u), rho(cs.lower, p.g.e_u, p.g.d_ou, p.g.d_uu))};
}

// Random positions of the two methods that share V by the cracked chords' effective stiffnesses,
// both annex variants. Each of V, M and N moves in steps of 1 % of itself from 80 % to 120 %: where
// neither chord changes its stiffness class the share follows the loads smoothly; where one does
// (its force ratio passes ±0.15 or its larger layer 0.6 %), it may not step either. No step of
// either chord's share is larger than 10 % of it (and 0.005 of V, for a chord that carries next to
// nothing).
TEST(ChordShareSweep, OnePercentOfALoadMovesNoShareByAStepWhereAStiffnessClassChanges) {
    std::mt19937 rng(72);
    constexpr int kPositions = 96, kSteps = 20;
    int class_changes = 0;
    for (int i = 0; i < kPositions; ++i) {
        Position p = Random_Position(rng, i);
        p.method = (i / 3) % 2 == 0 ? 1 : 3;  // Heft 399, Heft 599
        Set m(p.fck, p.german);
        const std::string what = "position " + std::to_string(i) + " (" + p.Describe() + ")";
        ChordSection probe = Opening(p.g, &m.set, p.method, 0.0, p.N, p.M, p.V);
        double A_o = 0.0, A_u = 0.0;
        if (Chord_Section_Properties(&probe, nullptr, nullptr, nullptr, nullptr, nullptr, &A_o,
                                     &A_u, nullptr, nullptr) != 1)
            continue;  // axis distances that do not fit a chord: nothing designed
        for (const char *load : {"V", "M", "N"}) {
            std::vector<ShareStep> s;
            for (int k = -kSteps; k <= kSteps; ++k) {
                const double f = 1.0 + 0.01 * k;
                s.push_back(Share_Step(p, &m.set, A_o, A_u, load[0] == 'N' ? p.N * f : p.N,
                                       load[0] == 'M' ? p.M * f : p.M,
                                       load[0] == 'V' ? p.V * f : p.V));
            }
            for (size_t k = 1; k < s.size(); ++k) {
                const ShareStep &a = s[k - 1], &b = s[k];
                if (!a.designed || !b.designed) continue;
                const bool changes = a.class_o != b.class_o || a.class_u != b.class_u;
                class_changes += changes;
                const double step = std::fabs(b.share - a.share);
                const double smaller = std::min({a.share, b.share, 1.0 - a.share, 1.0 - b.share});
                EXPECT_LE(step, 0.1 * smaller + 0.005)
                    << what << ", " << load << " rising: the share " << a.share << " -> "
                    << b.share << " at step " << k
                    << (changes ? " where a stiffness class changes" : "");
            }
        }
    }
    EXPECT_GT(class_changes, kPositions / 4);  // the sweep reaches the limits of the classes
}

// ---------------------------------------------------------------------------------------------
// The chord forces as the loads move by 1 % at a time.

struct ChordStep {
    bool designed;
    double N_o, N_u;      // chord normal forces
    double A_o, A_u;      // bars of the chords (both layers)
};

ChordStep Chord_Step(const Position &p, MaterialSet *set, double N, double M, double V) {
    ChordSection cs = Opening(p.g, set, p.method, 0.0, N, M, V);
    Design_Opening_Chords(1, &cs);
    return {Designed(cs), cs.upper.N, cs.lower.N, cs.upper.A_s_top + cs.upper.A_s_bottom,
            cs.lower.A_s_top + cs.lower.A_s_bottom};
}

// Neighbouring designed steps of one load, each 1 % of it: a chord force that follows the loads
// changes by about what the step adds to the chords, |ΔN| + |ΔM|/z with z between the chord
// centroids (the lever rule), or a little more where the whole section's plane shifts its stresses
// between the chords. A chord force that moves by more than 5 % of itself and by more than three
// times that has jumped, and where it jumped the chord's bars must not have fallen either.
void Expect_Chord_Forces_Follow(const std::vector<ChordStep> &s, double dN, double dM, double z,
                                const std::string &what) {
    const double follows = 3.0 * (std::fabs(dN) + std::fabs(dM) * 100.0 / z);
    for (size_t i = 1; i < s.size(); ++i) {
        if (!s[i - 1].designed || !s[i].designed) continue;
        const struct {
            const char *name;
            double before, after, bars_before, bars_after;
        } chords[] = {{"N_Ed,o", s[i - 1].N_o, s[i].N_o, s[i - 1].A_o, s[i].A_o},
                      {"N_Ed,u", s[i - 1].N_u, s[i].N_u, s[i - 1].A_u, s[i].A_u}};
        for (const auto &c : chords) {
            const double change = std::fabs(c.after - c.before);
            if (change <= 0.05 * std::max(std::fabs(c.before), std::fabs(c.after)) || change <= follows)
                continue;
            ADD_FAILURE() << what << ": " << c.name << " jumps at step " << i << ": " << c.before
                          << " -> " << c.after << " kN";
            EXPECT_GE(c.bars_after, 0.95 * c.bars_before - 0.05)
                << what << ": the chord's bars fall where " << c.name << " jumps, step " << i;
        }
    }
}

// The whole section at the middle of the opening as the chord design designs it, and whether its
// design has a bar in tension (which) or a compressed edge under N and M.
struct Whole {
    SectionRecord sec{};
    bool ok = false;
    Whole(const Position &p, MaterialSet *set) {
        ChordSection cs = Opening(p.g, set, p.method, 0.0, p.N, p.M, p.V);
        double z_s = 0.0;
        ok = Chord_Section_Properties(&cs, nullptr, nullptr, nullptr, nullptr, &z_s, nullptr,
                                      nullptr, nullptr, nullptr) == 1 &&
             Set_Section_Shape(&sec, cs.shape, cs.h, cs.b, cs.h_t, cs.b_t, cs.h_u, cs.b_u, cs.d_oo,
                               cs.d_uu, z_s, set) == 1;
    }
    // 1: a bar in tension, 0: none, -1: no design
    int Tension(double N, double M) {
        DesignResult r;
        if (Design_Section_NM(&sec, N, M, 1.0, kDesignTwoLayers, &r) != 0) return -1;
        return r.z_tension >= 0.0 ? 1 : 0;
    }
    int Compression(double N, double M) {
        DesignResult r;
        if (Design_Section_NM(&sec, N, M, 1.0, kDesignTwoLayers, &r) != 0) return -1;
        return std::min(r.eps_top, r.eps_bottom) < 0.0 ? 1 : 0;
    }
};

// A load the sweeps step around: which of them moves (its name begins with N or M) and where.
struct Around {
    const char *load;
    double N, M;
};

// The designs design(N, M) around a: its load moved in steps of 1 % of itself, from 1 - steps/100
// to 1 + steps/100 times its value, the other held.
template <class Design>
auto Steps_Around(const Around &a, int steps, Design design) {
    const bool by_N = a.load[0] == 'N';
    std::vector<decltype(design(a.N, a.M))> out;
    for (int k = -steps; k <= steps; ++k) {
        const double f = 1.0 + 0.01 * k;
        out.push_back(by_N ? design(a.N * f, a.M) : design(a.N, a.M * f));
    }
    return out;
}

// The value of a load between a and b where state() changes (bisected), or NaN where it does not.
template <class State>
double Meeting_Point(double a, double b, State state) {
    int sa = state(a);
    const int sb = state(b);
    // beyond what the section carries: towards b until a design is found
    for (int k = 0; k < 8 && sa < 0; ++k) sa = state(a = 0.5 * (a + b));
    if (sa < 0 || sb < 0 || sa == sb) return std::nan("");
    for (int k = 0; k < 40; ++k) {
        const double m = 0.5 * (a + b);
        const int sm = state(m);
        if (sm < 0) return std::nan("");
        (sm == sa ? a : b) = m;
    }
    return 0.5 * (a + b);
}

// Random positions of all four methods under both annex variants. For each, the loads where the
// whole section's design passes from bars in tension to none (compressed all over) and from a
// compression zone to none (stretched all over), with the other loads held: M at the position's N,
// and N at its M. Around each such point, and around the position's own loads, the load moves in
// steps of 1 % of itself from 95 % to 105 %; the chord forces must follow.
TEST(ChordForceSweep, OnePercentOfALoadMovesNoChordForceByAStep) {
    std::mt19937 rng(64);
    constexpr int kPositions = 72, kSteps = 5;
    int meeting_points = 0;
    for (int i = 0; i < kPositions; ++i) {
        const Position p = Random_Position(rng, i);
        Set m(p.fck, p.german);
        const std::string what = "position " + std::to_string(i) + " (" + p.Describe() + ")";
        const Geometry &g = p.g;
        // the chord centroids of a rectangle apart (a flange lifts the upper one further away)
        const double z = g.h - 0.5 * (g.e_o + g.e_u);
        Whole whole(p, &m.set);
        if (!whole.ok) continue;  // axis distances that do not fit a chord: nothing designed
        const double M_range = 2.0 * std::fabs(p.M) + 50.0, N_range = 2.0 * std::fabs(p.N) + 500.0;
        const auto tension_M = [&](double M) { return whole.Tension(p.N, M); };
        const auto tension_N = [&](double N) { return whole.Tension(N, p.M); };
        const auto compression_N = [&](double N) { return whole.Compression(N, p.M); };
        std::vector<Around> points{{"N", p.N, p.M}, {"M", p.N, p.M}};
        for (double sign : {1.0, -1.0}) {
            const double M_t = Meeting_Point(0.0, sign * M_range, tension_M);
            if (!std::isnan(M_t)) points.push_back({"M at the last tension bars", p.N, M_t});
        }
        const double N_t = Meeting_Point(-N_range, 0.0, tension_N);
        if (!std::isnan(N_t)) points.push_back({"N at the last tension bars", N_t, p.M});
        const double N_c = Meeting_Point(0.0, N_range, compression_N);
        if (!std::isnan(N_c)) points.push_back({"N at the last compression", N_c, p.M});
        meeting_points += int(points.size()) - 2;
        for (const Around &a : points) {
            const bool by_N = a.load[0] == 'N';
            const auto steps = Steps_Around(
                a, kSteps, [&](double N, double M) { return Chord_Step(p, &m.set, N, M, p.V); });
            std::ostringstream at;
            at << what << ", " << a.load << " around N " << a.N << " M " << a.M;
            Expect_Chord_Forces_Follow(steps, by_N ? 0.01 * a.N : 0.0, by_N ? 0.0 : 0.01 * a.M, z,
                                       at.str());
        }
    }
    EXPECT_GT(meeting_points, kPositions / 2);  // the sweep reaches the places where rules meet
}

// ---------------------------------------------------------------------------------------------
// The stirrups of a chord whose force passes zero.

struct ZeroStep {
    bool designed;
    double N[2], V[2], a_sb[2];  // upper, lower chord
};

ZeroStep Zero_Step(const Position &p, MaterialSet *set, double N, double M) {
    ChordSection cs = Opening(p.g, set, p.method, 0.0, N, M, p.V);
    Design_Opening_Chords(1, &cs);
    return {Designed(cs), {cs.upper.N, cs.lower.N}, {cs.upper.V, cs.lower.V},
            {cs.upper.a_sb, cs.lower.a_sb}};
}

// Random positions of all four methods under both annex variants. For each, the moment (at the
// position's N) and the normal force (at its M) where the force of either chord passes zero,
// bisected; around each such point the load moves in steps of 1 % of itself from 95 % to 105 %.
// The chord's shear rules change there (a member in tension takes a lower cot θ than one without
// axial force), and its stirrups must follow the load without a step: no designed step changes
// them by more than 10 % (they leapt by a factor of 1.6 to 2.5 where the force passed 0.001 kN).
// A step where the chord's share of V moves (the methods choose the compressed chord and the
// stiffness classes by the chord forces as well) is not the shear rule's and is left out.
TEST(ChordForceSweep, StirrupsOfAChordWhoseForcePassesZeroFollowTheLoad) {
    std::mt19937 rng(72);
    constexpr int kPositions = 72, kSteps = 5;
    int crossings = 0;
    for (int i = 0; i < kPositions; ++i) {
        const Position p = Random_Position(rng, i);
        Set m(p.fck, p.german);
        const std::string what = "position " + std::to_string(i) + " (" + p.Describe() + ")";
        const double M_range = 2.0 * std::fabs(p.M) + 50.0, N_range = 2.0 * std::fabs(p.N) + 500.0;
        for (int chord = 0; chord < 2; ++chord) {
            // sign of the chord's force, -1 where the opening is not designed
            const auto sign_M = [&](double M) {
                const ZeroStep s = Zero_Step(p, &m.set, p.N, M);
                return s.designed ? (s.N[chord] > 0.0 ? 1 : 0) : -1;
            };
            const auto sign_N = [&](double N) {
                const ZeroStep s = Zero_Step(p, &m.set, N, p.M);
                return s.designed ? (s.N[chord] > 0.0 ? 1 : 0) : -1;
            };
            std::vector<Around> points;
            for (double sign : {1.0, -1.0}) {
                const double M_0 = Meeting_Point(0.0, sign * M_range, sign_M);
                if (!std::isnan(M_0) && std::fabs(M_0) > 1.0) points.push_back({"M", p.N, M_0});
            }
            const double N_0 = Meeting_Point(-N_range, 0.5 * N_range, sign_N);
            if (!std::isnan(N_0) && std::fabs(N_0) > 1.0) points.push_back({"N", N_0, p.M});
            for (const Around &a : points) {
                std::ostringstream at;
                at << what << ", " << (chord == 0 ? "upper" : "lower") << " chord, " << a.load
                   << " around N " << a.N << " M " << a.M;
                const auto steps = Steps_Around(
                    a, kSteps, [&](double N, double M) { return Zero_Step(p, &m.set, N, M); });
                bool counted = false;
                for (size_t k = 1; k < steps.size(); ++k) {
                    if (!steps[k - 1].designed || !steps[k].designed) continue;
                    const double V_before = std::fabs(steps[k - 1].V[chord]);
                    if (std::fabs(std::fabs(steps[k].V[chord]) - V_before) > 0.02 * V_before)
                        continue;
                    counted = true;
                    const double before = steps[k - 1].a_sb[chord], after = steps[k].a_sb[chord];
                    EXPECT_LE(std::fabs(after - before), 0.10 * std::max(before, after) + 0.01)
                        << at.str() << ": a_sb " << before << " -> " << after << " at step " << k
                        << ", the chord's force " << steps[k - 1].N[chord] << " -> "
                        << steps[k].N[chord] << " kN";
                }
                crossings += counted ? 1 : 0;
            }
        }
    }
    EXPECT_GT(crossings, kPositions / 2);  // the sweep reaches chords whose force passes zero
}

// ---------------------------------------------------------------------------------------------
// The hangers where the whole section's compression zone opens.

// Random positions of the two methods whose hangers carry a term of the moment (Heft 399 and
// 599), both annex variants. For each, the normal force (at the position's M) and the moment (at
// its N) where the whole section's design passes from stretched all over to a compression zone,
// bisected; around each such point the load moves in steps of 1 % of itself from 95 % to 105 %.
// The moment term hangs up the concrete compression beside the opening, deeper than the compressed
// chord: none where there is no compression zone, none where a zone just opens. Its hangers follow
// the load: no designed step changes A_s,l + A_s,r by more than 10 % (they fell by 60 % where
// the section stretched uniformly took the depth of one compressed all over).
TEST(HangerSweep, HangersWhereTheCompressionZoneOpensFollowTheLoad) {
    std::mt19937 rng(81);
    constexpr int kPositions = 96, kSteps = 5;
    int openings = 0;
    for (int i = 0; i < kPositions; ++i) {
        Position p = Random_Position(rng, i);
        p.method = (i / 3) % 2 == 0 ? METHOD_HEFT_399 : METHOD_HEFT_599;
        Set m(p.fck, p.german);
        const std::string what = "position " + std::to_string(i) + " (" + p.Describe() + ")";
        Whole whole(p, &m.set);
        if (!whole.ok) continue;  // axis distances that do not fit a chord: nothing designed
        const double M_range = 2.0 * std::fabs(p.M) + 50.0, N_range = 2.0 * std::fabs(p.N) + 500.0;
        std::vector<Around> points;
        const double N_c = Meeting_Point(0.0, N_range, [&](double N) { return whole.Compression(N, p.M); });
        if (!std::isnan(N_c) && N_c > 1.0) points.push_back({"N", N_c, p.M});
        if (p.N > 0.0)  // a section in tension: a zone opens as the moment grows
            for (double sign : {1.0, -1.0}) {
                const double M_c = Meeting_Point(0.0, sign * M_range,
                                                 [&](double M) { return whole.Compression(p.N, M); });
                if (!std::isnan(M_c) && std::fabs(M_c) > 1.0) points.push_back({"M", p.N, M_c});
            }
        for (const Around &a : points) {
            const auto steps = Steps_Around(
                a, kSteps, [&](double N, double M) { return Design_Step(p, &m.set, N, M, p.V); });
            std::ostringstream at;
            at << what << ", " << a.load << " around N " << a.N << " M " << a.M;
            bool counted = false;
            for (size_t k = 1; k < steps.size(); ++k) {
                if (!steps[k - 1].designed || !steps[k].designed) continue;
                counted = true;
                const double before = steps[k - 1].hangers, after = steps[k].hangers;
                EXPECT_LE(std::fabs(after - before), 0.10 * std::max(before, after) + 0.01)
                    << at.str() << ": A_s,l + A_s,r " << before << " -> " << after << " at step "
                    << k;
            }
            openings += counted ? 1 : 0;
        }
    }
    EXPECT_GT(openings, kPositions / 2);  // the sweep reaches sections whose zone opens
}

// ---------------------------------------------------------------------------------------------
// The truss of a chord end that needs no bars, as its moment passes through zero.

// The chords of random positions (rectangles, the T-shaped upper chords of T beams, slab strips;
// both annex variants) under a compression that their concrete carries alone, N from 20 to 60 %
// of f_cd A_c, and a moment that moves in steps of 1 % of its range, from the eccentricity -h/4
// through the centric force to +h/4 (and, at the position's eccentricity, N in steps of 1 % of
// itself). Wherever neighbouring steps need no bars, the truss follows the loads: no step changes
// d or z by more than 10 %. Near a centric force neither face is compressed more than the other,
// and a moment within the solver's noise may not choose the one whose d and z the shear design
// takes: the faces of a T chord or of a chord whose bars lie at different depths gave z 17 or 26 cm
// and d 20 or 23 cm as the moment passed zero.
TEST(ChordTrussSweep, DepthAndLeverArmOfAChordWithoutBarsFollowItsLoads) {
    std::mt19937 rng(82);
    constexpr int kPositions = 48, kSteps = 100;
    int compared = 0;
    for (int i = 0; i < kPositions; ++i) {
        const Position p = Random_Position(rng, i);
        Set m(p.fck, p.german);
        ChordSection cs = Opening(p.g, &m.set, p.method, 0.0, p.N, p.M, p.V);
        ChordProperties props;
        if (!Chord_Properties(&cs, &props)) continue;
        const double f_cd = m.set.concrete[0].fcd / 10.0;  // kN/cm²
        for (int chord = 0; chord < 2; ++chord) {
            const ChordShape g = chord == 0 ? Chord_Upper_Shape(&cs, props) : Chord_Lower_Shape(&cs, props);
            SectionRecord sec{};
            if (Set_Section_Shape(&sec, g.shape, g.h, g.b_w, g.h_f, g.b_f, 0.0, 0.0, g.a_top,
                                  g.a_bottom, g.z_ref, &m.set) != 1)
                continue;
            const double N0 = -(0.2 + 0.4 * double(i % 5) / 4.0) * f_cd * g.A;
            const double M_range = std::fabs(N0) * g.h / 4.0 / 100.0;  // kNm at e = h/4
            struct End {
                bool bars_free;
                double d, z;
            };
            const auto design = [&](double N, double M) {
                DesignResult r{};
                ShearSection s{};
                if (Design_Section_NM(&sec, N, M, 1.0, Chord_End_Bending_Mode(N, M, g.h), &r) != 0)
                    return End{false, 0.0, 0.0};
                const ChordTruss t =
                    Chord_End_Truss(ChordEnd{&cs, &g, &sec, &r, {}, 0, N, M, 0.2 * std::fabs(N)}, 1, &s);
                return End{t.designed && t.forms_truss && r.As_top + r.As_bottom == 0.0, t.d, t.z};
            };
            const std::string what = "position " + std::to_string(i) + " (" + p.Describe() + "), " +
                                     (chord == 0 ? "upper" : "lower") + " chord, N " + std::to_string(N0);
            const auto follow = [&](const std::vector<End> &ends, const char *load) {
                for (size_t k = 1; k < ends.size(); ++k) {
                    const End &a = ends[k - 1], &b = ends[k];
                    if (!a.bars_free || !b.bars_free) continue;
                    ++compared;
                    EXPECT_LE(std::fabs(b.d - a.d), 0.10 * std::min(a.d, b.d))
                        << what << ", " << load << " step " << k << ": d " << a.d << " -> " << b.d;
                    EXPECT_LE(std::fabs(b.z - a.z), 0.10 * std::min(a.z, b.z))
                        << what << ", " << load << " step " << k << ": z " << a.z << " -> " << b.z;
                }
            };
            std::vector<End> byM, byN;
            for (int k = -kSteps; k <= kSteps; ++k) byM.push_back(design(N0, M_range * k / kSteps));
            const double M_p = M_range * (p.M >= 0.0 ? 0.3 : -0.3);
            for (int k = -20; k <= 20; ++k) byN.push_back(design(N0 * (1.0 + 0.01 * k), M_p));
            follow(byM, "M rising");
            follow(byN, "N rising");
        }
    }
    EXPECT_GT(compared, kPositions * kSteps / 2);  // most steps need no bars
}

}  // namespace

namespace {

// ---------------------------------------------------------------------------------------------
// Chords refused between two designed steps.

struct ChordState {
    bool bars[2], stirrups[2];  // upper, lower chord designed
    bool over_strut[2];         // V_Ed beyond what the strut carries at 45°
};


ChordState Chord_State(ChordSection cs) {
    Design_Opening_Chords(1, &cs);
    const auto bars = [](const ChordResults &c) { return c.A_s_top >= 0.0 && c.A_s_bottom >= 0.0; };
    return {{bars(cs.upper), bars(cs.lower)},
            {cs.upper.a_sb >= 0.0, cs.lower.a_sb >= 0.0},
            {Over_Strut(cs.upper), Over_Strut(cs.lower)}};
}

// Each of V, M and N of the opening moves in steps of 1 % of itself from 100 - steps to 100 + steps
// per cent. A chord's bars designed at two steps are designed at every step between them, and so
// are its stirrups where its bars are. Not counted: stirrups whose V_Ed exceeds what their strut
// carries at 45° (the chord's demand beyond the capacity of its section, not a rule that refuses
// it); and where the share of V follows the chords' effective stiffnesses, a step at which the
// share had no design to settle on (the other chord refused, or this one refused at the steps
// either side): the share between a chord and one without a design, whose stiffness is unknown, is
// no measure of either, and the opening has no design there.
void Expect_No_Chord_Hole(const ChordSection &base, int steps, const std::string &what) {
    const bool iterated = base.share < 0.001 && Opening_Method_Rules(base.method)->stiffness_factor;
    for (const char *load : {"V", "M", "N"}) {
        std::vector<ChordState> s;
        for (int k = -steps; k <= steps; ++k) {
            ChordSection cs = base;
            double &x = load[0] == 'V' ? cs.V : load[0] == 'M' ? cs.M : cs.N;
            x *= 1.0 + 0.01 * k;
            s.push_back(Chord_State(cs));
        }
        const auto designed = [&](int k, int c) { return s[k].bars[c] && s[k].stirrups[c]; };
        for (int chord = 0; chord < 2; ++chord)
            for (const bool stirrups : {false, true}) {
                // what is checked, and where it counts as designed
                const auto ok = [&](int k) { return stirrups ? designed(k, chord) : s[k].bars[chord]; };
                for (int k = 1; k + 1 < int(s.size()); ++k) {
                    if (ok(k) || !ok(k - 1)) continue;
                    int end = k;
                    bool counts = false, unsettled = false;
                    for (; end < int(s.size()) && !ok(end); ++end) {
                        counts = counts || !stirrups || (s[end].bars[chord] && !s[end].over_strut[chord]);
                        unsettled = unsettled || !designed(end, 1 - chord);
                    }
                    if (end == int(s.size())) break;  // refused up to the last step: no hole
                    unsettled = unsettled || !designed(k - 1, chord) || !designed(end, chord);
                    if (counts && !(iterated && unsettled))
                        ADD_FAILURE() << what << ", " << load << " rising: the "
                                      << (chord ? "lower" : "upper") << " chord's "
                                      << (stirrups ? "stirrups" : "bars") << " refused at "
                                      << k - steps << " % to " << end - 1 - steps
                                      << " % between designed steps";
                    k = end;
                }
            }
    }
}

// Random positions of all four methods under both annex variants, each load from 88 % to 112 %.
TEST(ChordHoleSweep, NoChordIsRefusedBetweenTwoDesignedSteps) {
    std::mt19937 rng(81);
    constexpr int kPositions = 60, kSteps = 12;
    for (int i = 0; i < kPositions; ++i) {
        const Position p = Random_Position(rng, i);
        Set m(p.fck, p.german);
        Expect_No_Chord_Hole(Opening(p.g, &m.set, p.method, 0.0, p.N, p.M, p.V), kSteps,
                             "position " + std::to_string(i) + " (" + p.Describe() + ")");
    }
}

// Positions whose chord was refused between two designed steps, and three more around each with its
// loads scaled at random by 0.9 to 1.1, each load from 80 % to 120 %:
//  - HT01, a T chord whose web a hogging end moment compresses and whose concrete alone carries
//    that end (the iteration's plane had its tension bars pushing less than its compression bars
//    pulled), and the share iteration that stopped on the refused pass;
//  - HR01, a T chord end whose least steel lies on a plane with its top bars below their yield
//    strain, where the iteration does not look;
//  - 9 cm slab chords: one whose concrete carries its end at 1.0016 and whose symmetric design
//    found no plane (its design of two layers was thrown away, and the scan never asked the
//    concrete alone); one whose bottom bars pass zero strain on a scanned plane, which hid the
//    plane on which they carry nothing;
//  - a slab and a T beam whose chord stirrups lie at the strut's limit where the upper limit of
//    cot θ falls below 1.2 under the chord's tension, which the strut was steepened from only above.
TEST(ChordHoleSweep, AroundTheChordsThatWereRefused) {
    struct Family {
        const char *name;
        Geometry g;
        int fck, method;
        bool german;
        double share;
        int strut_option;
        double A_so0, A_su0;
        double N, M, V;
    };
    const Family families[] = {
        {"HT01", {2, 21.0, 115.0, 95.0, 10.0, 55.0, 23.0, 17.0, 29.0, 150.0, 4.5, 5.0, 4.0, 5.0},
         20, 1, false, 0.0, 1, 2.0, 4.0, 202.0, 314.0, 83.07},
        {"HR01", {1, 25.0, 60.0, 200.0, 11.0, 0, 0, 19.0, 24.0, 120.0, 5.5, 4.5, 3.0, 3.0},
         25, 1, false, 0.55, 0, 0.0, 0.0, -967.0, -146.0, 97.0},
        {"slab chord near its concrete's capacity", {0, 100.0, 35.0, 0, 0, 0, 0, 11.0, 9.0, 25.0, 3.0, 5.0, 4.0, 4.0},
         25, 2, false, 0.0, 0, 0.0, 0.0, -2220.0, -6.0, 308.0},
        {"slab chord with bars at zero strain", {0, 100.0, 30.0, 0, 0, 0, 0, 10.0, 9.0, 35.0, 3.0, 4.0, 5.0, 2.5},
         50, 3, false, 0.0, 0, 0.0, 0.0, -1292.0, 2.0, 260.5},
        {"slab chord in tension at its strut's limit", {0, 100.0, 46.0, 0, 0, 0, 0, 20.0, 10.0, 55.0, 4.0, 4.5, 5.0, 3.5},
         35, 2, false, 0.0, 0, 0.0, 0.0, 511.0, -77.0, 771.5},
        {"T chord at its strut's limit", {1, 22.0, 85.0, 120.0, 16.0, 0, 0, 23.0, 38.0, 60.0, 3.0, 3.5, 3.0, 4.0},
         35, 3, true, 0.0, 0, 0.0, 0.0, 3.0, -170.0, 582.5},
    };
    std::mt19937 rng(81);
    std::uniform_real_distribution<double> scale(0.9, 1.1);
    for (const Family &f : families) {
        Set m(f.fck, f.german);
        for (int draw = 0; draw < 4; ++draw) {
            const double fN = draw ? scale(rng) : 1.0, fM = draw ? scale(rng) : 1.0,
                         fV = draw ? scale(rng) : 1.0;  // the position itself first
            ChordSection cs = Opening(f.g, &m.set, f.method, f.share, f.N * fN, f.M * fM, f.V * fV);
            cs.strut_angle_option = f.strut_option;
            cs.A_so0 = f.A_so0;
            cs.A_su0 = f.A_su0;
            std::ostringstream what;
            what << f.name << " N " << cs.N << " M " << cs.M << " V " << cs.V;
            Expect_No_Chord_Hole(cs, 20, what.str());
        }
    }
}

}  // namespace
