// Where two rules of the opening design meet, designed from the input files of positions that showed
// a step there and checked by hand: the chord forces of Heft 599 as the whole section loses its last
// tension bars, the lever arm of a chord that needs no bars as its load factor passes 2.1, the given
// share of the compression chord as a chord force passes zero, Heft 599's lever arm of a section
// stretched all over as its compression zone is about to open, and the share of V from the
// effective stiffnesses where a chord's bars or force pass the limit of a class; and a chord that no
// stress of the whole section's plane reaches, which carries no force.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "annex/nad_position.h"
#include "beton_ec2/aussparung/input_file.h"
#include "beton_ec2/aussparung/position_design.h"
#include "model_fixture.h"

namespace {

class RulesMeet : public model_test::ModelTest {
protected:
    void Design(const char *name, int combinations = 2) {
        const std::string path = std::string(ZQ_TEST_SOURCE_DIR) + "/positions/" + name;
        FILE *f = model_test::Stream_Of(model_test::Read_File(path));
        ASSERT_EQ(Read_Position_Input(f, &model_), INPUT_READ_OK);
        Read_NAD_Block(f, 0);
        std::fclose(f);
        Design_Position(&model_, 0);
        ASSERT_EQ(model_.lc_count, combinations);
    }
};

constexpr double kFywd = 50.0 / 1.15;  // B500, kN/cm²

// The lever arm (cm) of a chord's truss from its stirrups: a_sw = 100 V/(z cot θ f_ywd) (cm²/m, kN,
// cm, kN/cm²).
double Truss_Lever_Arm(double V, double a_sw, double theta) {
    return 100.0 * std::fabs(V) * std::tan(theta * M_PI / 180.0) / (a_sw * kFywd);
}

// MH01: T beam 80 cm deep (web 45, flange 140 x 15, centroid 154687.5/5025 = 30.78 cm below the
// top), upper chord 35 cm (area 2100 + 900 = 3000 cm², centroid (2100·7.5 + 900·25)/3000 = 12.75
// cm below the top), lower chord 28 cm (centroid 80 - 14 = 66 cm, bottom bars 6.0 cm above the
// bottom face: d = 74.0 cm), opening 60 cm long with the zero point in its middle; Heft 599, German
// annex, C30/37 (f_cd = 17.0 N/mm²), N = -1671 kN, V = 151 kN, M = 453.2 and 457.32 kNm. By hand,
// with the parabola-rectangle block over the flange and the bottom bars at ε_ud = 25 ‰:
//  - at 453.2 kNm the concrete alone carries the loads: at -3.371 ‰ on top its block gives
//    C = 1678.8 kN at a = 3.63 cm below the top, C·(30.78 - 3.63)/100 = 455.8 kNm, 1.0048 times
//    the loads; the lower chord lies wholly in the plane's tension, no stress reaches it, and it
//    carries nothing (the small misfit of the scaled block's direction stays with the chord that
//    carries);
//  - at 457.32 kNm the bottom bars begin to pull: at -3.366 ‰ C = 1676.06 kN at a = 3.63 cm, so
//    T = 1676.06 - 1671 = 5.06 kN, and 1676.06·(30.78 - 3.63)/100 + 5.06·(74.0 - 30.78)/100 =
//    457.3 kNm: N_u goes from 0 to 5.06 kN. Most of the 1 % more moment first brings the concrete
//    to its capacity (the lever rule's ΔM/z = 4.12/0.5325 = 7.7 kN overstates it). Moving the
//    forces from the resultants to the chord centroids where the bars lose their tension made it
//    leap by 1671·(12.75 - 3.63)/53.25 = 286 kN (285.2 → 5.1, the bars 8.96 → 2.26 cm²);
//  - the upper chord's flange takes nearly all of N, near its top: N_o ≈ -1671 kN with the moment
//    of its force about the chord's centroid, 1671·(12.75 - 3.63)/100 = 152.4 kNm, on both ends;
//    the end moments are that ± V_o l_A/2 (the zero point in the middle), so their mean is the
//    chord moment;
//  - chord forces and moments together are N, and about the whole section's centroid M.
TEST_F(RulesMeet, Heft599ChordForcesAsTheLastTensionBarsAppear) {
    Design("MH01_01.INP");
    const OpeningResult &a = model_.results[0], &b = model_.results[1];
    for (const OpeningResult *r : {&a, &b}) {
        const OpeningChordResult &o = r->chord[CHORD_UPPER], &u = r->chord[CHORD_LOWER];
        EXPECT_NEAR(o.N + u.N, -1671.0, 1e-6);
        const double M_o = 0.5 * (o.M_l + o.M_r);
        EXPECT_NEAR(M_o, 152.4, 0.02 * 152.4);
        EXPECT_NEAR(o.M_r - o.M_l, o.V * 0.60, 1e-6);
        EXPECT_LT(std::fabs(u.N), 10.0);
        for (double A : {o.A_su, o.A_so, u.A_su, u.A_so}) EXPECT_GE(A, 0.0);
    }
    const OpeningChordResult &a_u = a.chord[CHORD_LOWER], &b_u = b.chord[CHORD_LOWER];
    EXPECT_NEAR(a_u.N, 0.0, 1e-6);
    EXPECT_NEAR(b_u.N, 5.06, 0.05);
    // the lower chord's bars and stirrups do not fall as the moment grows
    EXPECT_GE(b_u.A_su + b_u.A_so, a_u.A_su + a_u.A_so);
    EXPECT_GE(b_u.a_sb, a_u.a_sb - 1e-9);
}

// MH02: rectangle 20/100, upper chord 24, lower chord 14 cm (bars 4.0 cm below the opening and
// 6.0 cm above the bottom: layer distance 4 cm), Heft 599, German annex, C50/60, M = 85 kNm,
// V = 94 kN, N = +182.04 and +183.68 kN (1 % apart). The whole section is in tension with a shallow
// compression zone at the top; the chords take its stresses, and 1 % more N changes each chord force
// by about 1 % of N: N_u = 182.4 → 183.2 kN, and the share of V that the cracked chords' stiffnesses
// give stays: V_Ed,u = 15.33 kN in both (ν_u = 182.4/(2.833·280) = 0.230 lies in the band between
// the chord between the limits and the cracked one; 1 % of N moves it by 0.0023, the share by 0.02 %).
// The lower chord is a tension chord (cot θ = 1 under the German annex): a_sw = 100·15.33/(z·1·43.478)
// with z just under the layer distance, 3.81 cm, 9.25 cm²/m in both (the forces at the resultants
// moved as the compression resultant moved: V_Ed,u 15.1 → 16.2 kN while a_sb,u fell 9.04 → 7.57
// with z 3.8 → 4.9 cm).
TEST_F(RulesMeet, Heft599ChordForcesFollowTheNormalForce) {
    Design("MH02_01.INP");
    const OpeningResult &a = model_.results[0], &b = model_.results[1];
    const OpeningChordResult &a_u = a.chord[CHORD_LOWER], &b_u = b.chord[CHORD_LOWER];
    EXPECT_NEAR(a.chord[CHORD_UPPER].N + a_u.N, 182.04, 1e-6);
    EXPECT_NEAR(b.chord[CHORD_UPPER].N + b_u.N, 183.68, 1e-6);
    EXPECT_NEAR(b_u.N - a_u.N, 0.5 * 1.64, 0.5 * 1.64);  // part of the 1.64 kN added to N
    EXPECT_NEAR(a_u.V, 15.33, 0.01);
    EXPECT_NEAR(b_u.V, a_u.V, 0.0005 * a_u.V);
    for (const OpeningChordResult *u : {&a_u, &b_u}) {
        EXPECT_NEAR(u->theta, 45.0, 1e-9);
        const double z = Truss_Lever_Arm(u->V, u->a_sb, u->theta);
        EXPECT_NEAR(z, 3.81, 0.01);
        EXPECT_LE(z, 4.0 + 1e-9);
    }
    EXPECT_NEAR(b_u.a_sb, a_u.a_sb, 0.005 * a_u.a_sb);
    EXPECT_GE(b_u.A_su + b_u.A_so, a_u.A_su + a_u.A_so);
}

// MF01: slab strip 45 cm deep (EN recommended values, C40/50), lower chord 16 cm under N_Ed,u =
// -1092.2 kN/m that needs no bars, its bars 3.0 cm below the opening and 4.5 cm above the bottom
// face (layer distance 8.5 cm, d = 16 - 4.5 = 11.5 cm to the far bars). V = -525.538 and -525.784
// kN/m. The bending design's load factor passes 2.1 between the two (2.088 → 2.108), where the shear
// design takes 0.9 d = 10.35 cm, under the layer distance 8.5 cm, in place of the plane's lever arm
// 11.5 - 4.39 = 7.1 cm (its compression resultant 4.39 cm from the compressed face). The smaller
// holds where the two rules meet (and passes to 0.9 d only as the factor grows to twice 2.1, here
// by a few hundredths of a mm): with cot θ = 2.5 (θ = 21.80°, the EN upper limit) a_sw = 100·314.7/(7.1·2.5·
// 43.478) = 40.8 cm²/m², and it grows with V (it fell 40.75 → 34.08 with z = 8.5 cm).
TEST_F(RulesMeet, LeverArmAtTheLoadFactorTwoPointOneTakesTheSmaller) {
    Design("MF01_01.INP");
    const OpeningChordResult &a_u = model_.results[0].chord[CHORD_LOWER],
                             &b_u = model_.results[1].chord[CHORD_LOWER];
    for (const OpeningChordResult *u : {&a_u, &b_u}) {
        EXPECT_NEAR(u->N, -1092.2, 0.05);
        EXPECT_NEAR(u->A_su + u->A_so, 0.0, 1e-9);
        EXPECT_NEAR(1.0 / std::tan(u->theta * M_PI / 180.0), 2.5, 1e-6);
        EXPECT_NEAR(Truss_Lever_Arm(u->V, u->a_sb, u->theta), 7.1, 0.05);
    }
    EXPECT_NEAR(a_u.a_sb, 100.0 * 314.708 / (7.1 * 2.5 * kFywd), 0.01 * a_u.a_sb);
    EXPECT_GT(std::fabs(b_u.V), std::fabs(a_u.V));
    EXPECT_GE(b_u.a_sb, a_u.a_sb);
}

// HSE1: rectangle 45/100 (EN values, C35/45: f_cd = 23.33 N/mm²), Heft 599, the share from the
// effective stiffnesses; upper chord 27 cm (A_o = 1215 cm², I_o = 45·27³/12 = 73811.25 cm⁴, bottom
// bars 5 cm above the opening), lower chord 41 cm (A_u = 1845, I_u = 258453.75, bottom bars 4.5 cm
// from the bottom). N = 501 kN, M = 355 kNm, V = -266.06 and -268.57 kN (1 % apart). Both chords lie
// between the limits: ν_o = -134.68/(2.333·1215) = -0.048, ν_u = 635.68/(2.333·1845) = 0.148. The
// lower chord's 25 cm² at the bottom are 100·25/(45·36.5) = 1.52 %, beyond the band: k_u = 0.65.
// The upper chord's 7.73 cm² over d = 22 cm are 0.781 %, 0.301 into the band above 0.6 %:
// k_o = 1 - 0.35·0.301 = 0.8945, s = 0.8945·73811.25/(0.8945·73811.25 + 0.65·258453.75) = 0.2821 of
// V in the compressed upper chord. With 1 % more V its bars grow to 7.79 cm² (0.787 %, k_o = 0.8911)
// and the share eases to 0.2814; the hangers grow by about 1 %. (As steps the factor fell from 1.0 to
// 0.65 there: the share 30.5 → 22.2 %, A_s,l 7.23 → 5.57 cm².)
TEST_F(RulesMeet, ShareFollowsTheChordBarsThroughTheBandAboveSixTenthsPercent) {
    Design("HSE1_01.INP");
    const double I_o = 73811.25, I_u = 258453.75;
    for (const OpeningResult *r : {&model_.results[0], &model_.results[1]}) {
        const OpeningChordResult &o = r->chord[CHORD_UPPER], &u = r->chord[CHORD_LOWER];
        EXPECT_NEAR(o.N, -134.68, 0.01);
        EXPECT_NEAR(u.N, 635.68, 0.01);
        EXPECT_GT(100.0 * u.A_su / (45.0 * 36.5), 1.2);
        const double rho_o = 100.0 * o.A_su / (45.0 * 22.0);
        ASSERT_GT(o.A_su, o.A_so);  // d to the bottom bars
        const double k_o = 1.0 - 0.35 * (rho_o - 0.6) / 0.6;
        EXPECT_NEAR(r->share, k_o * I_o / (k_o * I_o + 0.65 * I_u), 2e-4);
        EXPECT_NEAR(o.V, r->share * r->V / 1000.0, 1e-6);
    }
    const OpeningResult &a = model_.results[0], &b = model_.results[1];
    EXPECT_NEAR(a.share, 0.2821, 5e-4);
    EXPECT_NEAR(b.share, 0.2814, 5e-4);
    EXPECT_GT(b.A_s_l, a.A_s_l);
    EXPECT_LT(b.A_s_l, 1.05 * a.A_s_l);
    EXPECT_GT(b.A_s_r, a.A_s_r);
    EXPECT_LT(b.A_s_r, 1.05 * a.A_s_r);
}

// GRE1, GRE2: slab strip 30 cm (EN values), chords 9 cm each with bars 3 cm from both faces
// (A = 900 cm², I = 100·9³/12 = 6075 cm⁴ per metre), Heft 599, N = -2639 kN/m, M = -187 kNm/m,
// V = -331 kN/m, in C45/55 (f_cd = 30 N/mm²) and C50/60 (33.33 N/mm²). N_o = -444.32 kN/m:
// ν_o = -444.32/(3.0·900) = -0.1646 and -444.32/(3.333·900) = -0.1481; N_u = -2194.68 kN/m
// (ν_u below -0.73: k_u = 1). The upper chord's layers of 34.25 and 19.49 cm²/m over d = 6 cm are
// 5.7 and 3.2 %: k_o = 0.65 between the limits. In C45/55 ν_o lies (0.1646 - 0.15)/0.15 = 0.097
// into the band towards the compressed chord's 1.0: k_o = 0.65 + 0.097·0.35 = 0.684 and, the chords
// alike, the upper chord's share s = k_o/(k_o + 1) = 0.4062; in C50/60 s = 0.65/1.65 = 0.3939, 3 %
// less (as steps the share fell from 50.0 to 39.4 %). The hangers move with the chord shears, by 2 %
// either way.
TEST_F(RulesMeet, ShareOfAConcreteOneClassUpMovesByLittle) {
    struct {
        const char *file;
        double f_cd, share;
    } grades[] = {{"GRE1_01.INP", 3.0, 0.4062}, {"GRE2_01.INP", 10.0 / 3.0, 0.3939}};
    double A_s_l = 0.0, A_s_r = 0.0;
    for (const auto &g : grades) {
        SCOPED_TRACE(g.file);
        TearDown();
        SetUp();
        Design(g.file, 1);
        const OpeningResult &r = model_.results[0];
        const OpeningChordResult &o = r.chord[CHORD_UPPER];
        EXPECT_NEAR(o.N, -444.32, 0.01);
        EXPECT_NEAR(r.chord[CHORD_LOWER].N, -2194.68, 0.01);
        EXPECT_GT(100.0 * std::max(o.A_su, o.A_so) / (100.0 * 6.0), 1.2);  // k_o 0.65 between
        const double nu_o = o.N / (g.f_cd * 900.0);
        const double k_o = 0.65 + std::clamp((-nu_o - 0.15) / 0.15, 0.0, 1.0) * 0.35;
        // the upper chord's share; the record keeps the compressed lower chord's, 1 - s
        const double s_o = o.V / (r.V / 1000.0);
        EXPECT_NEAR(r.share, 1.0 - s_o, 1e-9);
        EXPECT_NEAR(s_o, k_o / (k_o + 1.0), 1e-4);
        EXPECT_NEAR(s_o, g.share, 1e-4);
        if (A_s_l > 0.0) {
            EXPECT_NEAR(r.A_s_l, A_s_l, 0.05 * A_s_l);
            EXPECT_NEAR(r.A_s_r, A_s_r, 0.05 * A_s_r);
        }
        A_s_l = r.A_s_l;
        A_s_r = r.A_s_r;
    }
}

// SH01: upstand beam 30/60 with a bottom flange 190 x 20 cm, upper chord 10 cm (30 x 10: A_o = 300 cm²,
// centroid 5 cm below the top), lower chord 25 cm (web 30 x 5 and the flange: A_u = 150 + 3800 =
// 3950 cm², centroid (150·2.5 + 3800·15)/3950 = 14.5253 cm below the opening); whole section A_c =
// 1200 + 3800 = 5000 cm², z_s = (1200·20 + 3800·50)/5000 = 42.8 cm. Heft 459, German annex, share
// 40 % given for the compression chord, M = 14 kNm (sagging), V = 49 kN, N = 208.06 and 210.08 kN.
// Between the chord centroids z = 60 - 25 + 14.5253 - 5 = 44.5253 cm, a = 42.8 - 5 = 37.8 cm:
//  - N_o = ((z - a) N - M)/z = (0.067253·208.06 - 14)/0.445253 = -0.016 kN, and +0.289 kN at 210.08;
//    N_u = (M + a N)/z = 208.08 and 209.79 kN: both chords next to zero or stretched;
//  - the sagging moment compresses the upper chord: it is the compression chord on both sides of
//    N_o = 0 and keeps the given 40 %, V_o = 0.4·49 = 19.6 kN, V_u = 29.4 kN. Handing the share to the
//    lower chord where N_o passed zero made V_o 29.4 kN and the upper chord's stirrups 32.48 →
//    67.62 cm²/m, its bars +72 %, for 1 % more N;
//  - the upper chord's bars move with the 1 % of N, by no more than 5 %. (Its stirrups follow the
//    shear design's rules for a chord force passing zero, its strut angle and lever arm.)
TEST_F(RulesMeet, GivenShareStaysWithTheChordTheMomentCompresses) {
    Design("SH01_01.INP");
    const double N[] = {208.06, 210.08};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k + 1);
        const OpeningResult &r = model_.results[k];
        const OpeningChordResult &o = r.chord[CHORD_UPPER], &u = r.chord[CHORD_LOWER];
        const double z = 0.445253, a = 0.378;
        EXPECT_NEAR(o.N, ((z - a) * N[k] - 14.0) / z, 0.01);
        EXPECT_NEAR(u.N, (14.0 + a * N[k]) / z, 0.01);
        EXPECT_NEAR(r.share, 0.4, 1e-9);
        EXPECT_NEAR(o.V, 19.6, 1e-6);
        EXPECT_NEAR(u.V, 29.4, 1e-6);
        EXPECT_GT(o.a_sb, 0.0);
    }
    EXPECT_LT(model_.results[0].chord[CHORD_UPPER].N, 0.0);  // the premise: N_o passes zero
    EXPECT_GT(model_.results[1].chord[CHORD_UPPER].N, 0.0);
    const OpeningChordResult &a = model_.results[0].chord[CHORD_UPPER],
                             &b = model_.results[1].chord[CHORD_UPPER];
    EXPECT_NEAR(b.A_so + b.A_su, a.A_so + a.A_su, 0.05 * (a.A_so + a.A_su));
}

// TH01: upstand beam 30/110 with a bottom flange 190 x 20 cm, upper chord 15 cm (A_o = 450 cm²), lower
// chord 35 cm (web 30 x 15 and the flange: A_u = 450 + 3800 = 4250 cm²); whole section A_c = 2700 +
// 3800 = 6500 cm², centroid z_s = (2700·45 + 3800·100)/6500 = 77.1538 cm below the top. Top bars
// 3.5 cm below the top, bottom bars 3.0 cm above the bottom (103.5 cm apart). Heft 599, German annex,
// the zero point in the middle (l = l_A = 195 cm), share 70 % given, M = -200 kNm, V = 134 kN, N from
// +365 kN down towards the load where a compression zone opens at the bottom.
//  - No concrete is compressed: the bars alone carry N and M, F_t + F_b = N and about the centroid
//    F_t (3.5 - z_s) + F_b (107 - z_s) = 100 M, so F_t = (N (107 - z_s) - 100 M)/103.5, and the
//    tension resultant lies at z_t = 107 - 103.5 F_t/N (365 kN: F_t = 298.49, z_t = 22.36 cm).
//    F_b falls to zero at N = 20000/(z_s - 3.5) = 271.5 kN, where the bottom begins to be compressed.
//  - The hogging moment would begin compressing the bottom face, so the compression resultant belongs
//    there: z = 110 - z_t (87.64 cm at 365 kN), growing to 106.5 cm as the zone opens. Taken to the
//    top face, the side the moment stretches, z = z_t shrank to 3.5 cm there and the hanger grew
//    without bound (559, 798, ..., 1648 kN as N fell from 365 to 270 kN).
//  - Hangers left (V > 0): the lower chord, compressed by the moment, carries 0.7·134 = 93.8 kN with
//    k_u = 0.1·195/106.5 + 195/(3·35) + 1 = 3.040241; T_N = 0.125·(450 + 4250) N/6500; with the whole
//    section stretched its x is the depth h (d = 110 - 3.5 = 106.5, e = e_u = 35), so T_M =
//    (110 - 35)·0.4·200·100/(z·106.5). At 365 kN: 285.18 + 32.99 + 64.28 = 382.4 kN (384.7 kN in
//    the check, to 0.6 %). A_s,l = T/43.478 (B500B, f_yd = 434.78 N/mm²).
TEST_F(RulesMeet, Heft599LeverArmOfASectionStretchedAllOver) {
    Design("TH01_01.INP", 1);
    const double z_s = (2700.0 * 45.0 + 3800.0 * 100.0) / 6500.0;
    const double f_yd = 50.0 / 1.15;  // kN/cm²
    const double k_u = 0.1 * 195.0 / 106.5 + 195.0 / 105.0 + 1.0;
    double T_previous = 0.0;
    for (double N : {365.0, 330.0, 300.0, 290.0, 280.0, 275.0}) {
        SCOPED_TRACE(N);
        model_.lc[0].N = N * 1e3;
        Design_Position(&model_, 0);
        const OpeningResult &r = model_.results[0];
        const double F_t = (N * (107.0 - z_s) + 20000.0) / 103.5;
        const double z = 110.0 - (107.0 - 103.5 * F_t / N);
        const double T = 0.7 * 134.0 * k_u + 0.125 * 4700.0 * N / 6500.0 +
                         75.0 * 0.4 * 20000.0 / (z * 106.5);
        EXPECT_NEAR(r.A_s_l * f_yd, T, 0.01 * T);
        if (N == 365.0) {
            EXPECT_NEAR(r.A_s_l * f_yd, 384.7, 0.1 * 384.7);
        }
        // the hanger falls with N as the lever arm grows: no growth towards the compression zone
        if (T_previous > 0.0) {
            EXPECT_LT(r.A_s_l * f_yd, T_previous);
        }
        T_previous = r.A_s_l * f_yd;
        EXPECT_NEAR(r.chord[CHORD_LOWER].V, 93.8, 1e-6);
    }
}

// A chord that no stress of the whole section's plane reaches carries no force (Heft 599, German
// annex, B500: f_yk = 500 N/mm²). The whole section is designed without bars under a large
// compression and a sagging moment: the plane's compression lies in the upper chord and the web
// above the opening, the lower chord wholly in its tension, so N_o = N and N_u = 0. The plane's
// stresses carry a multiple of the loads and are taken down to them; what the scaled stresses miss
// stays with the upper chord (it gave the lower chord +1.0 and +0.6 kN by the lever rule, which
// made it a tension member). By hand, with N_u = 0 (σ_cp = 0):
//  - NZ01: web 40 cm, C50/60 (f_ctm = 4.0716 N/mm²), N = -1335 kN, M = 373 kNm, V = -67 kN, the
//    option "Zuggurt ohne Mindestquerkraftbewehrung": V_Ed,u = 23.1 kN < V_Rd,c = 39.0 kN, so the
//    lower chord takes the minimum stirrups ρ_w,min = 0.16 f_ctm/f_yk = 0.16·4.0716/500 =
//    0.1303 %, a_sb,u = 0.001303·40·100 = 5.21 cm²/m (the option left it 0.00 as a tension chord);
//  - NZ02: web 30 cm, C30/37 (f_cd = 17.0 N/mm², f_ctm = 2.8965 N/mm²), N = -1298 kN, M = 218
//    kNm, V = -15 kN; the lower chord 15 cm with its bars 3.5 cm below the opening and 4.0 cm
//    above the bottom: z = max(11 - 3.5 - 3.0, 11 - 2·3.5) = 4.5 cm under the national limit, and
//    with V_Ed,u = 0.55 kN far below V_Rd,cc the annex's cot θ = 3.0: V_Rd,max = 30·4.5·0.75·1.70
//    /(3 + 1/3) = 51.64 kN (a tension member's cot θ = 1 gave 93.83 kN), and the minimum stirrups
//    0.16·2.8965/500·30·100 = 2.78 cm²/m.
TEST_F(RulesMeet, ChordThatNoStressReachesCarriesNoForce) {
    struct Case {
        const char *name;
        double N, a_sb_min, cot_theta, V_Rd_max;
    };
    const Case cases[] = {
        {"NZ01_01.INP", -1335.0, 0.16 * 4.071626 / 500.0 * 40.0 * 100.0, -1.0, -1.0},
        {"NZ02_01.INP", -1298.0, 0.16 * 2.896468 / 500.0 * 30.0 * 100.0, 3.0,
         30.0 * 4.5 * 0.75 * 1.70 / (3.0 + 1.0 / 3.0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Design(c.name, 1);
        const OpeningChordResult &o = model_.results[0].chord[CHORD_UPPER],
                                 &u = model_.results[0].chord[CHORD_LOWER];
        EXPECT_NEAR(o.N, c.N, 1e-6);
        EXPECT_EQ(u.N, 0.0);
        EXPECT_EQ(u.tension, 0.0);
        EXPECT_LT(std::fabs(u.V), u.V_Rdc);
        EXPECT_NEAR(u.a_sb, c.a_sb_min, 0.005);
        if (c.cot_theta > 0.0) {
            EXPECT_NEAR(1.0 / std::tan(u.theta * M_PI / 180.0), c.cot_theta, 1e-6);
            EXPECT_NEAR(u.V_Rdmax, c.V_Rd_max, 0.01);
        }
    }
}

}  // namespace
