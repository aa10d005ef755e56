// Where two rules of the opening design meet, designed from the input files of positions that showed
// a step there and checked by hand: the chord forces of Heft 599 as the whole section loses its last
// tension bars, the lever arm of a chord that needs no bars as its load factor passes 2.1, the given
// share of the compression chord as a chord force passes zero, the hangers of a section stretched
// all over as its compression zone opens, the share of V from the effective stiffnesses where a
// chord's bars or force pass the limit of a class, a chord that no stress of the whole section's
// plane reaches, which carries no force, and the truss of a chord compressed all over near a
// centric force, where no face is compressed more than the other, and on the way from there to the
// face it takes, where that face's lever arm lies beyond the layers' distance; and a chord whose
// bars lie beyond the largest reinforcement of a beam, refused with its reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "annex/nad_position.h"
#include "beton_ec2/aussparung/input_file.h"
#include "beton_ec2/aussparung/position_design.h"
#include "beton_ec2/aussparung/print_list.h"
#include "zqhost/cp850.h"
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
// give stays: V_Ed,u about 15.1 kN in both (ν_u = 182.4/(2.833·280) = 0.230 lies in the band between
// the chord between the limits and the cracked one; 1 % of N moves it by 0.0023, and with the
// chords' bars V_Ed,u by less than 0.1 %). The lower chord takes the pair of least steel, 2.55 + 6.50 cm², 4 % less than equal bars
// at its left end with its right end's own design (2.81 + 6.65): its right end, whose own design
// asks 6.65 cm² at the bottom, has its truss on the pair's plane, with a deeper compression zone.
// It is a tension chord (cot θ = 1 under the German annex): a_sw = 100·V_Ed,u/(z·1·43.478) with z
// under the layer distance, the same at both loads (the forces at the resultants moved as the
// compression resultant moved: V_Ed,u 15.1 → 16.2 kN while a_sb,u fell 9.04 → 7.57 with z 3.8 →
// 4.9 cm).
TEST_F(RulesMeet, Heft599ChordForcesFollowTheNormalForce) {
    Design("MH02_01.INP");
    const OpeningResult &a = model_.results[0], &b = model_.results[1];
    const OpeningChordResult &a_u = a.chord[CHORD_LOWER], &b_u = b.chord[CHORD_LOWER];
    EXPECT_NEAR(a.chord[CHORD_UPPER].N + a_u.N, 182.04, 1e-6);
    EXPECT_NEAR(b.chord[CHORD_UPPER].N + b_u.N, 183.68, 1e-6);
    EXPECT_NEAR(b_u.N - a_u.N, 0.5 * 1.64, 0.5 * 1.64);  // part of the 1.64 kN added to N
    EXPECT_NEAR(a_u.V, 15.1, 0.1);
    EXPECT_NEAR(b_u.V, a_u.V, 0.001 * a_u.V);
    EXPECT_NEAR(a_u.A_so + a_u.A_su, 2.55 + 6.50, 0.05);
    const double z_a = Truss_Lever_Arm(a_u.V, a_u.a_sb, a_u.theta);
    for (const OpeningChordResult *u : {&a_u, &b_u}) {
        EXPECT_NEAR(u->theta, 45.0, 1e-9);
        const double z = Truss_Lever_Arm(u->V, u->a_sb, u->theta);
        EXPECT_NEAR(z, z_a, 0.01);
        EXPECT_LE(z, 4.0 + 1e-9);
        EXPECT_GE(z, 3.0);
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

// TH01: upstand beam 30/110 with a bottom flange 190 x 25 cm, upper chord 15 cm (A_o = 450 cm²), lower
// chord 35 cm (web 30 x 10 and the flange: A_u = 300 + 4750 = 5050 cm²); whole section A_c = 2550 +
// 4750 = 7300 cm², centroid z_s = (2550·42.5 + 4750·97.5)/7300 = 78.288 cm below the top. Top bars
// 3.5 cm below the top, bottom bars 3.0 cm above the bottom (103.5 cm apart). Heft 599, German annex,
// the zero point in the middle (l = l_A = 195 cm), share 70 % given, M = -200 kNm, V = 134 kN, N from
// +365 kN down past the load where a compression zone opens at the bottom.
//  - No concrete is compressed: the bars alone carry N and M, F_t + F_b = N and about the centroid
//    F_t (3.5 - z_s) + F_b (107 - z_s) = 100 M; F_b falls to zero at N = 20000/(z_s - 3.5) =
//    267.4 kN, where the bottom begins to be compressed.
//  - The hanger once grew without bound there (559, 798, ..., 1648 kN as N fell from 365 to 270
//    kN): its moment term took the lever arm from the tension resultant to the top face, which
//    shrank to 3.5 cm.
//  - Hangers left (V > 0): the lower chord, compressed by the moment, carries 0.7·134 = 93.8 kN with
//    k_u = 0.1·195/106.5 + 195/(3·35) + 1 = 3.040241 (d = 110 - 3.5 = 106.5); T_N = 0.125·(450 +
//    5050) N/7300. With the whole section stretched there is no concrete compression beside the
//    opening to hang up: the moment term is 0, as for the shallow zone that opens below N = 267.4
//    kN (x < e_u = 35 cm), so the hangers pass into it without a step. At 365 kN: 285.18 + 34.38 =
//    319.55 kN. (The section stretched all over took x = h, the depth of one compressed all over,
//    and with the lever arm z its moment term (110 - 35)·0.4·200·100/(z·106.5), about 64 kN, which
//    vanished as the zone opened.) A_s,l = T/43.478 (B500B, f_yd = 434.78 N/mm²).
TEST_F(RulesMeet, Heft599HangersOfASectionStretchedAllOver) {
    Design("TH01_01.INP", 1);
    const double f_yd = 50.0 / 1.15;  // kN/cm²
    const double k_u = 0.1 * 195.0 / 106.5 + 195.0 / 105.0 + 1.0;
    double T_previous = 0.0;
    for (double N : {365.0, 330.0, 300.0, 290.0, 280.0, 275.0, 270.0, 268.0, 266.0, 263.0}) {
        SCOPED_TRACE(N);
        model_.lc[0].N = N * 1e3;
        Design_Position(&model_, 0);
        const OpeningResult &r = model_.results[0];
        const double T = 0.7 * 134.0 * k_u + 0.125 * 5500.0 * N / 7300.0;
        EXPECT_NEAR(r.A_s_l * f_yd, T, 1e-6 * T);
        if (N == 365.0) {
            EXPECT_NEAR(r.A_s_l * f_yd, 319.55, 0.005);
        }
        // the hanger falls with N, and passes into the compression zone without a step
        if (T_previous > 0.0) {
            EXPECT_LT(r.A_s_l * f_yd, T_previous);
            EXPECT_GT(r.A_s_l * f_yd, 0.97 * T_previous);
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

// ZO01: rectangle 45/85 (A_c = 3825 cm²), upper chord 11 cm, lower chord 28 cm (A_o + A_u = 45·39 =
// 1755 cm²), opening 75 cm with the zero point in its middle (l = 75 cm), top bars 3.0 cm below the
// top: d = 82 cm under a hogging moment; EN values, B500A (f_yd = 434.78 N/mm²), N = +573 kN, V =
// -26 kN, M = -224.54 and -226.72 kNm (1 % apart). At the first moment the whole section is
// stretched all over, at the second a compression zone opens at the bottom, far shallower than the
// compressed lower chord (e_u = 28 cm). By hand, for either method that hangs up a moment term:
//  - T_N = 0.125·1755·573/3825 = 32.863 kN;
//  - the moment term T_M = (x - e_u)·0.4|M|/(z d) hangs up the concrete compression beside the
//    opening, deeper than the compressed chord: none without a compression zone (x = 0), none with
//    a zone shallower than e_u. (The section stretched all over took x = h, the depth of one
//    compressed all over: (85 - 28)·0.4·22454/(0.85·82·82) = 89.6 kN, which vanished as the zone
//    opened: A_s,l + A_s,r 6.84 → 2.72 cm² in Heft 399, and the same step in Heft 599.)
//  - k_o = 0.1·75/82 + 75/(3·11) + 1 = 3.364191, k_u = 0.1·75/82 + 75/(3·28) + 1 = 1.984321;
//    V < 0: T_v,l = |V_o| k_o + T_N, T_v,r = |V_u| k_u + T_N with the chord shears of the design.
TEST_F(RulesMeet, HangersOfASectionWhoseCompressionZoneOpens) {
    const double f_yd = 50.0 / 1.15;  // kN/cm²
    const double T_N = 0.125 * 1755.0 * 573.0 / 3825.0;
    const double k_o = 0.1 * 75.0 / 82.0 + 75.0 / 33.0 + 1.0, k_u = 0.1 * 75.0 / 82.0 + 75.0 / 84.0 + 1.0;
    for (int method : {METHOD_HEFT_399, METHOD_HEFT_599}) {
        SCOPED_TRACE(method);
        TearDown();
        SetUp();
        Design("ZO01_01.INP");
        model_.method = method;
        Design_Position(&model_, 0);
        double sum[2];
        for (int k = 0; k < 2; ++k) {
            SCOPED_TRACE(k + 1);
            const OpeningResult &r = model_.results[k];
            const double V_o = r.chord[CHORD_UPPER].V, V_u = r.chord[CHORD_LOWER].V;
            EXPECT_NEAR(V_o + V_u, -26.0, 1e-6);
            EXPECT_NEAR(r.A_s_l * f_yd, std::fabs(V_o) * k_o + T_N, 0.01);
            EXPECT_NEAR(r.A_s_r * f_yd, std::fabs(V_u) * k_u + T_N, 0.01);
            sum[k] = r.A_s_l + r.A_s_r;
        }
        EXPECT_NEAR(sum[1], sum[0], 0.10 * sum[0]);
    }
}

// ZJ02: T beam, upper chord 40 cm: flange 250 × 20, web 30 × 20 (A = 5600 cm², centroid
// (5000·10 + 600·30)/5600 = 12.143 cm below the top), bars 4.0 cm below the top and 5.5 cm above the
// opening; EN values, C25/30 (f_cd = 16.67 N/mm², parabola-rectangle block), B500 (f_ywd = 434.78),
// Heft 399, N_Ed,o = -3096.73 kN needing no bars, end moments ±41.43 and ±41.78 kNm (V ×1.19 and
// ×1.20): a force 1.34 cm off the centroid, the web's face the more compressed at one end, the
// flange's at the other. By hand, for each face the ultimate plane whose compression zone ends at
// the far bars:
//  - the web's face (-3.5 ‰ at the bottom, 0 at the top bars): C = 4837 kN at 17.461 cm below the
//    top, 5.318 cm off the centroid, its lever arm over the bars 13.461 cm;
//  - the flange's face (-3.5 ‰ at the top, 0 at the bottom bars): C = 8685 kN at 10.655 cm,
//    1.488 cm off the centroid, lever arm 23.845 cm.
// Both lever arms pass towards 0.9 d by (λ - 2.1)/2.1, λ the load factor of the end's ultimate
// plane along its eccentricity (the web end 2.497 and 2.493, the flange end 2.831 and 2.829).
//  - Web end: its own face's lever arm 13.461 + 0.189·(32.4 - 13.461) = 17.04 is the smaller of the
//    two faces', so it holds wherever the force lies between centric and its hand-over: z = 17.04
//    (×1.20: 17.00); d = 34.5 + (1.3378/5.318)·(36 - 34.5) = 34.88.
//  - Flange end: the web face's 13.461 + 0.348·18.94 = 20.05 centric, its own 23.845 + 0.348·
//    (31.05 - 23.845) = 26.35 at its hand-over, w = 1.3378/1.488 = 0.899 of the way: z = 25.71.
// V_Rd,c of the web end: σ_cp = 5.53 N/mm² held to 0.2 f_cd = 3.333, k = 1 + √(200/348.8) =
// 1.7573, v_min = 0.035 k^1.5 √25 = 0.4077: (0.4077 + 0.15·3.333)·300·348.8 = 94.97 kN, below
// V_Ed,o = 97.5 kN at both steps: with cot θ = 2.5 the web end governs, a_sb,o = 100·97.5/(17.04·
// 2.5·43.478) = 5.26 and 100·98.3/(17.00·2.5·43.478) = 5.32 cm²/m (the flange end's 3.49 lies
// below), V_Rd,max = 0.54·16.67·300·170.4/2.9 = 158.6 kN. (The flange end's lever arm held at its
// own 26.4 cm, the web end's at 17.1 cm: the stirrups jumped 3.40 → 5.29 cm²/m and V_Rd,max 245 →
// 159 kN where the web end passed V_Rd,c.)
TEST_F(RulesMeet, LeverArmOfAChordCompressedAllOverNearACentricForce) {
    Design("ZJ02_01.INP");
    const double z[] = {17.04, 17.00};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k + 1);
        const OpeningChordResult &o = model_.results[k].chord[CHORD_UPPER];
        EXPECT_NEAR(o.N, -3096.73, 0.01);
        EXPECT_EQ(o.A_so + o.A_su, 0.0);
        EXPECT_NEAR(1.0 / std::tan(o.theta * M_PI / 180.0), 2.5, 1e-6);
        EXPECT_NEAR(o.V_Rdc, 94.97, 0.05);
        const double z_truss = Truss_Lever_Arm(o.V, o.a_sb, o.theta);
        EXPECT_NEAR(z_truss, z[k], 0.1);
        // V_Rd,max = ν f_cd b_w z/(cot θ + tan θ), ν = 0.6 (1 - 25/250) = 0.54 (N, mm)
        EXPECT_NEAR(o.V_Rdmax, 0.54 * (25.0 / 1.5) * 300.0 * 10.0 * z_truss / 2.9 / 1000.0, 0.01);
    }
    const OpeningChordResult &a = model_.results[0].chord[CHORD_UPPER],
                             &b = model_.results[1].chord[CHORD_UPPER];
    EXPECT_NEAR(a.a_sb, 5.26, 0.03);
    EXPECT_NEAR(b.a_sb, 5.32, 0.03);
    EXPECT_NEAR(b.a_sb, a.a_sb, 0.10 * a.a_sb);
    EXPECT_NEAR(b.V_Rdmax, a.V_Rdmax, 0.10 * a.V_Rdmax);
}

// AC01: the lower chord 45/26 (bars 6 cm below the opening, 3 cm above the bottom), EN values, the
// accidental situation (γ_c = 1.2: f_cd = 37.5 N/mm², C45/55), N_Ed,u = -1131.4 kN needing no bars,
// M_Ed,ul = 42.3 and M_Ed,ur = 0.4 kNm, V_Ed,u = -167.6 kN. The right end's force lies 0.35 mm off
// the centroid, far inside the 3.43 cm at which the far bars of a compressed top face would begin
// to stretch (the block over x = 23 cm, 99/238·23 = 9.57 cm below the top): it is centric, no face
// is compressed more than the other, and d is the smaller of the two faces', 26 - 6 = 20 cm, for a
// moment of +0.3 kNm as for one of -0.3 kNm. By hand: σ_cp = 1131.4/1170 = 9.67 N/mm² held to
// 0.2 f_cd = 7.5; k = 2, v_min = 0.035·2^1.5·√45 = 0.66407; V_Rd,c = (0.66407 + 0.15·7.5)·450·200 =
// 161.02 kN < 167.6 kN. (The face the plane's tilt made the more compressed gave d = 23 cm under a
// tilt towards the top, V_Rd,c = 181.7 kN, and 20 cm under a uniform plane or one tilted the other
// way, which the solver returns for moments of a few tenths of a kNm either way: a moment within
// its noise decided V_Rd,c.)
TEST_F(RulesMeet, DepthOfAChordEndUnderANearlyCentricForce) {
    Design("AC01_01.INP", 1);
    const OpeningChordResult &u = model_.results[0].chord[CHORD_LOWER];
    // The whole section's plane along the loads gives the chord -1131.4 kN and its right end
    // +0.4 kNm (the plane the search left 0.0004 rad off the loads gave -1130.2 kN and 0.3 kNm).
    EXPECT_NEAR(u.N, -1131.44, 0.05);
    EXPECT_NEAR(u.M_r, 0.4, 0.1);
    EXPECT_EQ(u.A_so + u.A_su, 0.0);
    const double k = 2.0, v_min = 0.035 * std::pow(k, 1.5) * std::sqrt(45.0);
    EXPECT_NEAR(u.V_Rdc, (v_min + 0.15 * 7.5) * 450.0 * 200.0 / 1000.0, 0.01);
}

// ZK01: the lower chord 35 × 19 (EN values, C35/45: f_cd = 23.33 N/mm², α_cc = 1), its top bars
// 3.0 cm below the opening and its bottom bars 5.5 cm above the bottom face: the layers D = 10.5 cm
// apart; N_Ed,u = -453.9 kN needing no bars, end moments ∓7.65 kNm (V_Ed,u = 15.3 kN over l_A = 1 m),
// both layers compressed. At the end whose bottom face the moment compresses, by hand:
//  - its force lies e = 7.65/453.9 = 1.685 cm below the centroid; the concrete's ultimate plane along
//    it has the block over x = (9.5 - 1.685)·238/99 = 18.79 cm from the bottom: C = 17/21·35·18.79·
//    2.333 = 1242 kN, the load factor λ = 2.737, (λ - 2.1)/2.1 = 0.303 of the way to 0.9 d;
//  - the bottom face, d = 19 - 3 = 16: the lever arm when the top bars become compressed 139/238·16 =
//    9.345, raised by the band to 9.345 + 0.303·(14.4 - 9.345) = 10.877, above the layers' distance:
//    the face takes 10.5;
//  - the top face, d = 13.5: 139/238·13.5 = 7.884, raised to 7.884 + 0.303·(12.15 - 7.884) = 9.177,
//    the smaller: d and z of the centric force;
//  - the hand-over, where the bottom face's far bars begin to stretch: the block over x = 16 cm,
//    its resultant 99/238·16 = 6.655 cm above the bottom, 2.845 cm off the centroid; the force has
//    come w = 1.685/2.845 = 0.5925 of the way: z = 9.177 + 0.5925·(10.5 - 9.177) = 9.961 cm,
//    d = 13.5 + 0.5925·2.5 = 14.98 cm.
// V_Rd,max = ν f_cd b_w z/(cot θ + tan θ) with ν = 0.6·(1 - 35/250) = 0.516: 0.516·23.33·350·99.61/
// 2.9 = 144.7 kN at cot θ = 2.5. (Blended towards the face's 10.877 and held at the layers' distance
// only afterwards, z came to 10.18 cm and V_Rd,max 148.2 kN, 2.3 % on the unsafe side.) The other
// end, its top face compressed, keeps that face's 9.177 and d = 13.5 (the smaller from the centric
// force on). Both need the same minimum stirrups, and the list reports the end with the smaller
// V_Rd,c: the one of the smaller d (k = 2 and v_min at both, no tension bars), the other end, with
// V_Rd,max = 0.516·23.33·350·91.77/2.9 = 133.3 kN.
TEST_F(RulesMeet, LeverArmOfADoublyCompressedChordBlendsTowardsTheFaceItTakes) {
    Design("ZK01_01.INP", 1);
    const OpeningChordResult &u = model_.results[0].chord[CHORD_LOWER];
    EXPECT_NEAR(u.N, -453.9, 0.05);
    EXPECT_EQ(u.A_so + u.A_su, 0.0);
    const double e = std::fabs(u.M_l / u.N) * 100.0;  // cm, the end whose bottom face is compressed
    ASSERT_LT(u.M_l, 0.0);
    EXPECT_NEAR(e, 1.685, 0.005);
    const double fcd = 35.0 / 1.5, alpha_R = 17.0 / 21.0, k_a = 99.0 / 238.0;
    const double x = (9.5 - e) / k_a;
    const double lambda = alpha_R * 35.0 * x * fcd / 10.0 / std::fabs(u.N);
    const double band = (lambda - 2.1) / 2.1;
    const double z_bottom = std::min(139.0 / 238.0 * 16.0 + band * (14.4 - 139.0 / 238.0 * 16.0), 10.5);
    const double z_top = 139.0 / 238.0 * 13.5 + band * (0.9 * 13.5 - 139.0 / 238.0 * 13.5);
    const double w = e / (9.5 - k_a * 16.0);
    const double z = z_top + w * (z_bottom - z_top);
    EXPECT_NEAR(z, 9.96, 0.01);
    const double cot = 1.0 / std::tan(u.theta * M_PI / 180.0);
    const double V_Rdmax = 0.516 * fcd * 350.0 * 10.0 * z / (cot + 1.0 / cot) / 1000.0;
    EXPECT_NEAR(V_Rdmax, 144.7, 0.1);
    EXPECT_NEAR(u.M_r, -u.M_l, 1e-6);  // the other end, as far off the centroid
    const double V_Rdmax_top = V_Rdmax * z_top / z;
    EXPECT_NEAR(V_Rdmax_top, 133.3, 0.1);
    EXPECT_NEAR(u.V_Rdmax, V_Rdmax_top, 0.1);
}

// AS01: slab strip, German annex, the lower chord 9 cm deep (100 × 9 = 900 cm²/m of concrete, its
// layers 3 cm from both faces) under N_Ed,u = +875.5 kN/m and end moments of about ±320 kNm/m in
// three combinations with V one step apart. Its ends balance them only with some 390 cm²/m in each
// of equal layers (their own bars some 450), far beyond the 0.08·900 = 72.00 cm²/m of both layers
// together that the German annex admits. Every combination refuses the chord, and the list says
// why: the least steel of any split of the two layers that carries both ends (unequal, a little
// below the equal layers), against the limit, in place of bars that are no design. (One of the three was designed with
// 448.53 cm²/m in each layer, the two either side refused for bars that outweighed the concrete.)
// Heft 399 shares V by the chords' bars: a chord refused for its bars keeps them for the share,
// which goes on to where it holds, about a fifth of V in the upper chord; stopped at its first
// pass, nine tenths of V went to the upper chord, which was refused in the lower one's place.
// The upper chord, compressed, stays designed.
TEST_F(RulesMeet, ChordBeyondTheLargestReinforcementIsRefusedWithTheReason) {
    Design("AS01_01.INP", 3);
    model_test::Capture out;
    Output_Opening_Design(&model_, out.f, 0);
    const std::string list = out.text();
    const std::string limit = " > A╬\\s,max╬r = 0.08 A╬\\c╬r = 72.00 cm²/m"_cp;
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k + 1);
        const OpeningChordResult &u = model_.results[k].chord[CHORD_LOWER];
        EXPECT_NEAR(u.N, 875.5, 0.05);
        EXPECT_EQ(u.A_so, -1.0);
        EXPECT_EQ(u.A_su, -1.0);
        EXPECT_EQ(model_.results[k].rho, -1.0);
    }
    EXPECT_EQ(model_.design_error, 1);
    // each combination's reason, the two layers far beyond the limit
    int reasons = 0;
    const std::string reason = "Höchstbewehrung im Untergurt überschritten: A╬\\so,u╬r + A╬\\su,u╬r = "_cp;
    for (size_t p = list.find(reason); p != std::string::npos; p = list.find(reason, p + 1)) {
        ++reasons;
        const double sum = std::atof(list.c_str() + p + reason.size());
        EXPECT_GT(sum, 750.0);
        const size_t end = list.find('\n', p);
        EXPECT_NE(list.substr(p, end - p).find(limit + " (Lagen der geringsten Summe für beide Enden)"_cp),
                  std::string::npos)
            << model_test::Shown(list.substr(p, end - p));
    }
    EXPECT_EQ(reasons, 3) << model_test::Shown(list);
    EXPECT_EQ(list.find("Längsbewehrung im Untergurt:"_cp), std::string::npos);
    for (int k = 0; k < 3; ++k) {
        const OpeningChordResult &o = model_.results[k].chord[CHORD_UPPER];
        EXPECT_GT(o.A_so, 0.0);
        EXPECT_LT(o.A_so + o.A_su, 0.08 * 100.0 * 13.0);  // the upper chord 13 cm deep
        EXPECT_LT(model_.results[k].share, 0.3);
    }
}

}  // namespace
