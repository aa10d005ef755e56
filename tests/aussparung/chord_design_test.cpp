// Chord design of a web opening: chord forces, end moments and hanger forces of the four methods
// worked out by hand on the 30/80 beam of the fixture, the fallback lever arm of Heft 599 for a
// section without a bar in tension, the shear share, geometry misfits, section properties, the
// shear record of a bending design, warnings and failures, and the largest reinforcement of a chord.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "annex/nad_ec2.h"
#include "beton_ec2/aussparung/chord_design.h"
#include "beton_ec2/aussparung/chord_geometry.h"
#include "beton_ec2/aussparung/chord_truss.h"
#include "beton_ec2/aussparung/opening_methods.h"
#include "chord_fixture.h"
#include "chord_resistance.h"
#include "mechanics/design_nm.h"
#include "mechanics/design_result.h"
#include "mechanics/shear_dispatch.h"
#include "mechanics/section.h"
#include "mechanics/shear_record.h"
#include "mechanics/stress_strain.h"
#include "mechanics/ultimate_plane.h"

namespace {

using namespace opening_test;

// Section values of the fixture beam used in the hand calculations below (cm, cm², cm⁴):
// upper chord 30 x 25: A_o = 750, z_o = 12.5, I_o = 30·25³/12 = 39062.5;
// lower chord 30 x 35: A_u = 1050, z_u = 17.5, I_u = 30·35³/12 = 107187.5;
// whole section 30 x 80: A_c = 2400, z_s = 40, I_c = 1280000.
// Gross share of the upper chord: s = I_o/(I_o + I_u) = 39062.5/146250 = 0.2670940.

// The strut field of a chord needs an opening of 1.5 z cot θ: whenever a reported chord design needs
// more than the opening, the opening is flagged as small.
void Expect_Small_Opening_Agrees(const ChordSection &cs) {
    double need = 0.0;
    for (const ChordResults *c : {&cs.upper, &cs.lower})
        if (c->theta > 0.0) need = std::max(need, 1.5 * c->z / std::tan(c->theta * M_PI / 180.0));
    if (cs.l_A < need - 0.001) {
        EXPECT_EQ(cs.warnings & kChordWarnSmallOpening, kChordWarnSmallOpening);
    }
}

struct Expected {
    const char *what;
    int method;
    double share;  // given share (0: from the stiffnesses)
    double N_o, N_u, V_o, V_u, M_ol, M_or, M_ul, M_ur;
    double T_vl, T_vr, A_sl, A_sr, w_1, w_2;
};

// N = -100 kN, M = 200 kNm, V = 100 kN at the middle of the opening, zero-point option on.
const Expected kHandWorked[] = {
    // Leonhardt: z = (80 - 35 + 17.5 - 12.5)/100 = 0.50 m between the chord centroids,
    // a = (40 - 12.5)/100 = 0.275 m. N_o = ((z - a) N - M)/z = (0.225·(-100) - 200)/0.5 = -445,
    // N_u = (M + a N)/z = (200 - 27.5)/0.5 = 345. V_o = 0.2670940·100, V_u = 100 - V_o.
    // Zero point in the middle: M_ol = -V_o·0.5·0.6 = -8.01282, M_ur = V_u·0.3 = 21.98718.
    // Hangers T_v = 0.8·100 = 80 kN, A_s = 80·10/434.78 = 1.84 cm², w = 0.3·80 = 24 cm.
    {"Leonhardt", 0, 0.0, -445.0, 345.0, 26.709402, 73.290598, -8.012821, 8.012821, -21.987179,
     21.987179, 80.0, 80.0, 1.84, 1.84, 24.0, 24.0},
    // Heft 399 with a given share 0.3 (the compressed upper chord carries 0.3 V): d = 80 - 6 = 74,
    // z = 0.0085·74 = 0.629 m, a = (40 - 0.15·74)/100 = 0.289 m. N_o = (0.34·(-100) - 200)/0.629
    // = -372.01908, N_u = (200 - 28.9)/0.629 = 272.01908. V_o = 30, V_u = 70.
    // δ = (1/750 + 1/1050)(146250)/62.9² = 0.0844922, δ/(δ + 1) = 0.0779094; l = 1.2·0.6 = 0.72 m;
    // e = δ (M/V)/l = 0.0779094·2/0.72 = 0.2164151, f_l = 0.2835849, f_r = 0.7164151.
    // M_ol = -30·f_l·0.72 = -6.12543, M_or = 30·f_r·0.72 = 15.47457, M_ul = -14.29268,
    // M_ur = 36.10732. Hangers: T_N = 0.125·1800·100/2400 = 9.375; the compression zone (about
    // 0.2 d) stays within the upper chord (e = 25 cm), so T_M = 0; k_o = 0.1·0.72/0.74 + 0.72/0.75
    // + 1 = 2.0572973, k_u = 0.0972973 + 0.72/1.05 + 1 = 1.7830116; T_vl = 70 k_u + 9.375 =
    // 134.18581, T_vr = 30 k_o + 9.375 = 71.09392; A_s = T·10/434.78; w = 0.2·60 = 12 < 0.3·80.
    {"Heft 399, share 0.3", 1, 0.3, -372.019078, 272.019078, 30.0, 70.0, -6.125433, 15.474567,
     -14.292678, 36.107322, 134.185811, 71.093919, 3.086274, 1.635160, 12.0, 12.0},
    // Heft 459: z, a, N_o, N_u and the share as Leonhardt. δ = (1/750 + 1/1050)·146250/50² =
    // 0.1337143, δ/(δ + 1) = 0.1179435; l = 0.6 m; e = 0.1179435·2/0.6 = 0.3931452,
    // f_l = 0.1068548, f_r = 0.8931452. M_ol = -26.70940·f_l·0.6 = -1.71242, M_or = 14.31322,
    // M_ul = -73.29060·f_l·0.6 = -4.69887, M_ur = 73.29060·f_r·0.6 = 39.27549. Hangers: T_v1 = s·100 = 26.70940
    // (A_s1 = 0.61432) over 1.3·25 = 32.5 cm; T_v2 = 1.3·100 = 130 (A_s2 = 2.99) over 0.9·80 = 72.
    {"Heft 459", 2, 0.0, -445.0, 345.0, 26.709402, 73.290598, -1.712417, 14.313224, -4.698873,
     39.275486, 26.709402, 130.0, 0.614316, 2.99, 32.5, 72.0},
};

TEST(ChordDesign, HandWorkedMethods) {
    Materials m;
    for (const Expected &e : kHandWorked) {
        SCOPED_TRACE(e.what);
        ChordSection cs = Beam(&m.set, e.method, -100.0, 200.0, 100.0);
        cs.share = e.share;
        EXPECT_EQ(Design_Opening_Chords(1, &cs), kChordsDesigned);
        const double tol = 2e-6;
        EXPECT_NEAR(cs.upper.N, e.N_o, tol);
        EXPECT_NEAR(cs.lower.N, e.N_u, tol);
        EXPECT_NEAR(cs.upper.V, e.V_o, tol);
        EXPECT_NEAR(cs.lower.V, e.V_u, tol);
        EXPECT_NEAR(cs.upper.M_l, e.M_ol, tol);
        EXPECT_NEAR(cs.upper.M_r, e.M_or, tol);
        EXPECT_NEAR(cs.lower.M_l, e.M_ul, tol);
        EXPECT_NEAR(cs.lower.M_r, e.M_ur, tol);
        EXPECT_NEAR(cs.T_vl, e.T_vl, tol);
        EXPECT_NEAR(cs.T_vr, e.T_vr, tol);
        EXPECT_NEAR(cs.A_sl, e.A_sl, tol);
        EXPECT_NEAR(cs.A_sr, e.A_sr, tol);
        EXPECT_DOUBLE_EQ(cs.w_1, e.w_1);
        EXPECT_DOUBLE_EQ(cs.w_2, e.w_2);
        EXPECT_EQ(cs.warnings & kChordWarnNearSupport, 0);
        Expect_Small_Opening_Agrees(cs);
        // the compressed upper chord needs no bars, the tension chord does, stirrups everywhere
        EXPECT_DOUBLE_EQ(cs.upper.A_s_top, 0.0);
        EXPECT_GT(cs.lower.A_s_bottom + cs.lower.A_s_top, 0.0);
        EXPECT_GT(cs.upper.a_sb, 0.0);
        EXPECT_GT(cs.lower.a_sb, 0.0);
    }
}

// Heft 599 takes z and a from the resultants of the whole-section design. Under N = -100 kN,
// M = 200 kNm only the bottom bars of the 30/80 section are stretched: z_tension = 0.80 - 0.06 =
// 0.74 m; z = z_t - z_c, a = 0.40 - z_c. The compression zone lies within the upper chord (25 cm), so
// the chords take the concrete at z_c and the bars at z_t: N_o and N_u are those of the resultants.
// Each chord carries the moment of its force about its centroid on both ends: the upper chord's
// force acts 12.5 - 100 z_c cm above its centroid, D_o = N_o (100 z_c - 12.5)/100; the lower
// chord's 11.5 cm below its centroid (80 - 35 + 17.5 = 62.5 cm), D_u = 11.5 N_u/100. With the share
// 0.3: V_o = 30, V_u = 70, l = 1.2·0.6 = 0.72 m.
TEST(ChordDesign, Heft599ChordForcesAtTheResultants) {
    Materials m;
    SectionRecord whole;
    std::memset(&whole, 0, sizeof whole);
    Set_Section_Shape(&whole, kShapeRectangle, 80.0, 30.0, 0, 0, 0, 0, 5.0, 6.0, 40.0, &m.set);
    DesignResult r;
    ASSERT_EQ(Design_Section_NM(&whole, -100.0, 200.0, 1.0, kDesignTwoLayers, &r), 0);
    ASSERT_NEAR(r.z_tension, 0.74, 1e-12);
    ASSERT_GT(r.z_compression, 0.0);
    ASSERT_EQ(r.As_top, 0.0);
    const double z = r.z_tension - r.z_compression, a = 0.40 - r.z_compression;
    const double N_o = ((z - a) * -100.0 - 200.0) / z, N_u = (200.0 + a * -100.0) / z;
    double delta = (1.0 / 750 + 1.0 / 1050) * 146250.0 / (100 * z * 100 * z);
    delta = delta / (delta + 1.0);
    const double e = delta * 2.0 / 0.72;
    const double D_o = N_o * (100.0 * r.z_compression - 12.5) / 100.0;
    const double D_u = 11.5 * N_u / 100.0;

    ChordSection cs = Beam(&m.set, 3, -100.0, 200.0, 100.0);
    cs.share = 0.3;
    EXPECT_EQ(Design_Opening_Chords(1, &cs), kChordsDesigned);
    // the stresses of the plane carry N and M as closely as the section solver meets them (1e-4)
    EXPECT_NEAR(cs.upper.N, N_o, 1e-4 * std::fabs(N_o));
    EXPECT_NEAR(cs.lower.N, N_u, 1e-4 * std::fabs(N_u));
    EXPECT_NEAR(cs.upper.V, 30.0, 1e-12);
    EXPECT_NEAR(cs.upper.M_l, -30.0 * (0.5 - e) * 0.72 + D_o, 1e-3);
    EXPECT_NEAR(cs.upper.M_r, 30.0 * (0.5 + e) * 0.72 + D_o, 1e-3);
    EXPECT_NEAR(cs.lower.M_l, -70.0 * (0.5 - e) * 0.72 + D_u, 1e-3);
    EXPECT_NEAR(cs.lower.M_r, 70.0 * (0.5 + e) * 0.72 + D_u, 1e-3);
    EXPECT_GT(D_o, 1.0);  // the compressed chord's force near its top
    EXPECT_GT(D_u, 1.0);
}

// A section compressed all over without a moment: N = -2000 kN, M = 0 on the 30/80 section (f_cd =
// 20 N/mm², 4800 kN at -2 per mille) needs no bars, and its design is the uniform plane at the
// load factor 2.4, whose stresses taken down by that factor are -2000/2400 = -0.8333 kN/cm²
// everywhere. The upper chord takes 750 cm² of them (-625 kN), the lower one 1050 cm² (-875 kN),
// both at their centroids, and the -500 kN of the web across the opening (at 35 cm, 22.5 cm below
// the upper and 27.5 cm above the lower centroid) are shared by the lever rule: -275 and -225 kN.
// N_o = -900, N_u = -1100, no chord moment: the lever rule of Heft 459 about the chord centroids.
// |M/V| = 0 < 1 m marks the opening as near a support.
TEST(ChordDesign, Heft599SectionCompressedAllOverSharesItsUniformStress) {
    Materials m;
    ChordSection cs = Beam(&m.set, 3, -2000.0, 0.0, 100.0);
    EXPECT_EQ(Design_Opening_Chords(1, &cs), kChordsDesigned);
    EXPECT_NEAR(cs.upper.N, -900.0, 1e-6);
    EXPECT_NEAR(cs.lower.N, -1100.0, 1e-6);
    EXPECT_NEAR(cs.upper.M_l + cs.upper.M_r, 0.0, 1e-6);  // V alone: antisymmetric end moments
    EXPECT_NEAR(cs.lower.M_l + cs.lower.M_r, 0.0, 1e-6);
    EXPECT_EQ(cs.warnings & kChordWarnNearSupport, kChordWarnNearSupport);
    // both chords under compression keep their gross stiffness (k = 1): the share stays I_o/ΣI
    EXPECT_NEAR(cs.share, 39062.5 / 146250.0, 1e-12);
    for (double v : {cs.upper.M_l, cs.upper.M_r, cs.lower.M_l, cs.lower.M_r, cs.A_sl, cs.A_sr})
        EXPECT_TRUE(std::isfinite(v));
}

// A section entirely in tension: N = +300 kN, M = 0. Its design has only its two bar layers, at 5 and
// 74 cm, whose forces are together N and about the centroid (40 cm) zero: T_o·35 = T_u·34, T_o =
// 300·34/69 = 147.826 kN, T_u = 300·35/69 = 152.174 kN. Each chord takes its layer's force where
// it acts: the upper one 7.5 cm above its centroid (12.5 cm), D_o = -147.826·0.075 = -11.0870 kNm,
// the lower one 11.5 cm below its centroid (62.5 cm), D_u = 152.174·0.115 = 17.5 kNm; with V = 0
// these are the end moments. Each chord is a tie whose force lies at its outer bars: those take it
// all, N/f_yd = 147.826/43.478 = 3.400 and 152.174/43.478 = 3.500 cm², or somewhat less on the
// hardening branch of the steel.
TEST(ChordDesign, Heft599SectionInTensionGivesEachChordItsBars) {
    Materials m;
    ChordSection cs = Beam(&m.set, 3, 300.0, 0.0, 0.0);
    EXPECT_EQ(Design_Opening_Chords(1, &cs), kChordsDesigned);
    EXPECT_NEAR(cs.upper.N, 300.0 * 34.0 / 69.0, 1e-6);
    EXPECT_NEAR(cs.lower.N, 300.0 * 35.0 / 69.0, 1e-6);
    for (double M : {cs.upper.M_l, cs.upper.M_r})
        EXPECT_NEAR(M, -300.0 * 34.0 / 69.0 * 0.075, 1e-6);
    for (double M : {cs.lower.M_l, cs.lower.M_r}) EXPECT_NEAR(M, 300.0 * 35.0 / 69.0 * 0.115, 1e-6);
    EXPECT_NEAR(cs.upper.A_s_bottom, 0.0, 1e-3);
    EXPECT_NEAR(cs.lower.A_s_top, 0.0, 1e-3);
    // between N/f_yd and N/(f_tk/γs) = N/45.652 of the hardening branch of B500B
    const double T_o = 300.0 * 34.0 / 69.0, T_u = 300.0 * 35.0 / 69.0;
    EXPECT_NEAR(cs.upper.A_s_top, 0.5 * (T_o / 43.478 + T_o / 45.652),
                0.5 * (T_o / 43.478 - T_o / 45.652) + 1e-3);
    EXPECT_NEAR(cs.lower.A_s_bottom, 0.5 * (T_u / 43.478 + T_u / 45.652),
                0.5 * (T_u / 43.478 - T_u / 45.652) + 1e-3);
}

// Heft 599 by hand with a compression zone of the whole section deeper than the compressed chord, so
// that the moment term T_M of the hangers counts, and V != 0 with the given share 0.3. The 30/80
// section (C30/37, f_cd = 20 N/mm²) reaches ε_c = -3.5 ‰ at the compressed edge with only the bars on
// the far side in tension. The parabola-rectangle block (ε_c2 = -2 ‰) gives C = (17/21) b x f_cd =
// 4857.143 x (kN, x in m) acting k_a x = (99/238) x = 0.415966 x from the compressed edge, and about
// the tension bars at depth d from that edge C (d - k_a x) = |M| - N (d - 0.40).
//
// Each chord takes the stresses over its own concrete and bars, with their moment about its centroid
// (12.5 and 62.5 cm) as its chord moment; the compression in the web across the opening, between the
// chord edge and the neutral axis, goes to the chord centroids by the lever rule (z = 0.5, a = 0.275).
// Its part of the parabola (u from the neutral axis, k = 1.75/x, η = k u, σ = f_cd (2η - η²)) over
// u_1 = x - e: F_w = b f_cd (k u_1² - k² u_1³/3), its moment about the neutral axis b f_cd (2k u_1³/3 -
// k² u_1⁴/4).
//
// Sagging, N = -500 kN, M = 700 kNm, V = 100 kN: d = 0.74, C (0.74 - k_a x) = 700 + 500·0.34 = 870,
// x = 0.288999 m, C = 1403.7102. z_c = k_a x = 0.120214, z_t = 0.74: z = 0.619786 m, a = 0.40 - z_c =
// 0.279786 m. The web: u_1 = 0.038999, F_w = 50.909110 kN at 0.263277 m; the upper chord's concrete
// -1352.801050 kN at (1403.7102·0.120214 - 50.909110·0.263277)/1352.801050 = 0.114830 m, M_o =
// 1352.801050·(0.125 - 0.114830) = 13.757831 kNm; the bottom bars T = C - 500 = 903.710160 at 0.74,
// M_u = 11.5·9.037102 = 103.926668. The web's -50.909110 kN lie 0.361723 above the lower centroid:
// N_o = -1352.801050 - 50.909110·0.723446 = -1389.631001, N_u = 903.710160 - 14.078950 = 889.631001.
// The upper chord is compressed: V_o = 30, V_u = 70. δ = (1/750 + 1/1050)·146250/61.9786² =
// 0.087023, δ/(δ + 1) = 0.080056; l = 0.72 m; e = 0.080056·7/0.72 = 0.778325: f_l = -0.278325,
// f_r = 1.278325 (the zero point lies beyond the left edge). M_ol = -30 f_l l + M_o = 19.769651,
// M_or = 30 f_r l + M_o = 41.369651, M_ul = 14.027582 + M_u = 117.954248, M_ur = 64.427582 + M_u =
// 168.354248. Hangers: T_N =
// 0.125·1800·500/2400 = 46.875; d = 0.74, e = e_o = 0.25, x = ξ d = 0.288999 > e: T_M =
// (0.288999 - 0.25)·0.4·700/(0.619786·0.74) = 23.808917; k_o = 0.1·0.72/0.74 + 0.72/0.75 + 1 =
// 2.057297, k_u = 0.097297 + 0.72/1.05 + 1 = 1.783012. T_vl = 70 k_u + T_N + T_M = 195.494728,
// T_vr = 30 k_o + T_N + T_M = 132.402836; A_s = T·10/434.783 = 4.496379 and 3.045265 cm².
//
// Hogging, N = -1000 kN, M = -750 kNm, V = -100 kN: the top bars in tension, d = 0.75 from the bottom
// edge, C (0.75 - k_a x) = 750 + 1000·0.35 = 1100, x = 0.383553 m, C = 1862.970150. z_c = 0.80 - k_a x
// = 0.640455, z_t = 0.05: z = 0.590455 m, a = 0.40 - z_t = 0.35 m. The web: u_1 = 0.033553, F_w =
// 29.246338 kN at 0.438665 m; the lower chord's concrete -1833.723812 kN at 0.80 - 0.156327 =
// 0.643673 m, M_u = -1833.723812·(0.643673 - 0.625) = -34.241768; the top bars T = 862.970150 at
// 0.05, M_o = 862.970150·(0.05 - 0.125) = -64.722761. The web's force lies 0.313665 below the upper
// centroid: N_o = 862.970150 - 29.246338·0.372670 = 852.070942, N_u = -1833.723812 - 18.347131 =
// -1852.070942. The lower chord is compressed: V_u = -30, V_o = -70. δ = 334.2857/59.0455² =
// 0.095884, δ/(δ + 1) = 0.087494; e = 0.087494·7.5/0.72 = 0.911399: f_l = -0.411399, f_r =
// 1.411399. M_ol = -20.734514 + M_o = -85.457275, M_or = -71.134514 + M_o = -135.857275; M_ul =
// -8.886220 + M_u = -43.127988, M_ur = -30.486220 + M_u = -64.727988.
// Hangers: T_N = 93.75; d = 0.75, e = e_u = 0.35, x = 0.383553 > e: T_M = 0.033553·0.4·750/
// (0.590455·0.75) = 22.730050; k_o = 0.096 + 0.96 + 1 = 2.056, k_u = 0.096 + 0.685714 + 1 =
// 1.781714. V < 0 turns the sides: T_vl = 70 k_o + T_N + T_M = 260.400050, T_vr = 30 k_u + T_N + T_M
// = 169.931479; A_s = 5.989201 and 3.908424 cm².
//
// The section solver meets the moment to 1e-4 of its range, so the design agrees with these numbers
// to 1e-4 of each value; the chord moments follow the depth of the compression zone, which it meets
// to a few thousandths of a millimetre: the end moments to 1e-4 of each and 0.01 kNm.
TEST(ChordDesign, Heft599HangersWithTheMomentTermByHand) {
    Materials m;
    struct Case {
        const char *what;
        double N, M, V;
        double N_o, N_u, V_o, V_u, M_ol, M_or, M_ul, M_ur, T_vl, T_vr, A_sl, A_sr;
    } cases[] = {
        {"sagging", -500.0, 700.0, 100.0, -1389.631001, 889.631001, 30.0, 70.0, 19.769651,
         41.369651, 117.954248, 168.354248, 195.494728, 132.402836, 4.496379, 3.045265},
        {"hogging", -1000.0, -750.0, -100.0, 852.070942, -1852.070942, -70.0, -30.0, -85.457275,
         -135.857275, -43.127988, -64.727988, 260.400050, 169.931479, 5.989201, 3.908424},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ChordSection cs = Beam(&m.set, 3, c.N, c.M, c.V);
        cs.share = 0.3;
        EXPECT_EQ(Design_Opening_Chords(1, &cs), kChordsDesigned);
        const auto near = [](double actual, double expected) {
            EXPECT_NEAR(actual, expected, 1e-4 * std::fabs(expected) + 1e-6);
        };
        near(cs.upper.N, c.N_o);
        near(cs.lower.N, c.N_u);
        near(cs.upper.V, c.V_o);
        near(cs.lower.V, c.V_u);
        for (const auto &[actual, expected] : {std::pair{cs.upper.M_l, c.M_ol}, {cs.upper.M_r, c.M_or},
                                               {cs.lower.M_l, c.M_ul}, {cs.lower.M_r, c.M_ur}})
            EXPECT_NEAR(actual, expected, 1e-4 * std::fabs(expected) + 0.01);
        near(cs.T_vl, c.T_vl);
        near(cs.T_vr, c.T_vr);
        near(cs.A_sl, c.A_sl);
        near(cs.A_sr, c.A_sr);
        EXPECT_DOUBLE_EQ(cs.w_1, 12.0);  // 0.2 l_A < 0.3 h
        EXPECT_DOUBLE_EQ(cs.w_2, 12.0);
        EXPECT_EQ(cs.warnings & kChordWarnNearSupport, 0);  // |M/V| = 7 and 7.5 m
        Expect_Small_Opening_Agrees(cs);
    }
}

// Without a given share Heft 399 and 599 divide V by the effective stiffnesses k I of the chords,
// I_o = 39062.5 and I_u = 107187.5 cm⁴. ν = 10 N/(f_cd A) with f_cd = 20 N/mm²: a chord is cracked
// for N above 0.15·20·A/10 = 225 kN (upper) or 315 kN (lower), at full stiffness below -225 or
// -315 kN. The bars of the estimate are the base bars where these govern.
//  - Heft 599, N = -500, M = 700, V = 100, base A_su,0 = 30 cm²: N_o = -1403.7 (k_o = 1), N_u = 903.7
//    cracked. Its force acts at the bottom bars and both end moments push it further down: no top
//    bars, and the 23.7 cm² of the design stay below the base. d = 35 - 6 = 29, ρ = 100·30/(30·29) =
//    3.448276 %: k_u = 0.2 + 0.06·3.448276 = 0.406897, s = 39062.5/(39062.5 + 43614.22) = 0.472473.
//  - Heft 599, N = -1000, M = -750, V = -100, base A_so,0 = 30 cm²: N_o = 863.0 cracked, N_u = -1863.0
//    (k_u = 1); no bottom bars in the upper chord, d = 25 - 5 = 20, ρ = 5 %: k_o = 0.5,
//    s = 19531.25/(19531.25 + 107187.5) = 0.154131; the record keeps the share of the compressed
//    lower chord, 1 - s = 0.845869.
//  - Heft 399, N = -400, M = 200, V = 100: z = 0.629 m, a = 0.289 m, N_o = (0.34·(-400) - 200)/0.629 =
//    -534.18 (k_o = 1), N_u = (200 - 115.6)/0.629 = 134.18 between the limits (ν_u = 0.064). With the
//    base A_su,0 = 12 cm² (1.379 %, beyond the band above 0.6 %) k_u = 0.65:
//    s = 39062.5/(39062.5 + 69671.875) = 0.359247; without base its bars stay below 0.6 % (under 0.6·30·29/100 = 5.22 cm² each) and
//    k_u = 1: s = 39062.5/146250 = 0.267094.
TEST(ChordDesign, ShareFromTheEffectiveStiffnessOfTheChords) {
    Materials m;
    struct Case {
        const char *what;
        int method;
        double N, M, V, A_so0, A_su0;
        double share;  // of the upper chord
        int cracked;   // 1 upper chord, 2 lower chord, 0 none
        double kept;   // the share the record keeps: the compression chord's
    } cases[] = {
        {"Heft 599, tension chord below", 3, -500.0, 700.0, 100.0, 0.0, 30.0, 0.4724728, 2,
         0.4724728},
        {"Heft 599, tension chord above", 3, -1000.0, -750.0, -100.0, 30.0, 0.0, 0.1541307, 1,
         0.8458693},
        {"Heft 399, more than 1.2 % in the chord between", 1, -400.0, 200.0, 100.0, 0.0, 12.0,
         0.3592470, 0, 0.3592470},
        {"Heft 399, at most 0.6 % in the chord between", 1, -400.0, 200.0, 100.0, 0.0, 0.0,
         0.2670940, 0, 0.2670940},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ChordSection cs = Beam(&m.set, c.method, c.N, c.M, c.V);
        cs.A_so0 = c.A_so0;
        cs.A_su0 = c.A_su0;
        EXPECT_EQ(Design_Opening_Chords(1, &cs), kChordsDesigned);
        EXPECT_NEAR(cs.share, c.kept, 1e-6);
        EXPECT_NEAR(cs.upper.V, c.share * c.V, 1e-4);
        EXPECT_NEAR(cs.lower.V, c.V - cs.upper.V, 1e-9);
        // the premises of the hand values
        if (c.cracked == 2) {
            EXPECT_LT(cs.upper.N, -225.0);
            EXPECT_GT(cs.lower.N, 315.0);
            EXPECT_EQ(cs.lower.A_s_top, 0.0);
            EXPECT_LE(cs.lower.A_s_bottom, c.A_su0);
        } else if (c.cracked == 1) {
            EXPECT_GT(cs.upper.N, 225.0);
            EXPECT_LT(cs.lower.N, -315.0);
            EXPECT_EQ(cs.upper.A_s_bottom, 0.0);
            EXPECT_LE(cs.upper.A_s_top, c.A_so0);
        } else {
            EXPECT_NEAR(cs.upper.N, -336.0 / 0.629, 1e-9);
            EXPECT_NEAR(cs.lower.N, 84.4 / 0.629, 1e-9);
            if (c.A_su0 == 0.0) {
                EXPECT_LT(cs.lower.A_s_top, 5.22);
                EXPECT_LT(cs.lower.A_s_bottom, 5.22);
            }
        }
    }
}

// A cracked lower chord (Heft 399, N = 0, M = 300 kNm, V = 100 kN: N_o = -476.95, N_u = 476.95 kN)
// without base bars: its stiffness follows the bars the design finds, which follow the share. The
// share that stands belongs to the bars it led to (within 0.01 cm² of the estimate, which moves the
// share by less than 1e-4), and the iteration has left the first estimate, the bars of the whole
// section, well behind.
TEST(ChordDesign, ShareOfACrackedChordMatchesTheBarsItLedTo) {
    Materials m;
    ChordSection cs = Beam(&m.set, 1, 0.0, 300.0, 100.0);
    ASSERT_EQ(Design_Opening_Chords(1, &cs), kChordsDesigned);
    EXPECT_NEAR(cs.upper.N, -300.0 / 0.629, 1e-9);
    EXPECT_NEAR(cs.lower.N, 300.0 / 0.629, 1e-9);

    // k_u of the lower chord for its top and bottom bars (cm²): ν_u = 476.95/(2.0·1050) = 0.2271 lies
    // 0.4808 into the band from the middle class (1.0, or less above 0.6 % in a layer) to the cracked
    // chord's 0.2 + 0.06 (ρ_1 + ρ_2). The upper chord keeps k_o = 1 (ν_o = -0.318).
    const auto share_for = [](double top, double bottom) {
        const double d = top > bottom - 0.001 ? 35.0 - 3.0 : 35.0 - 6.0;
        const double rho_1 = 100.0 * top / (30.0 * d), rho_2 = 100.0 * bottom / (30.0 * d);
        const double between =
            1.0 - 0.35 * std::clamp((std::max(rho_1, rho_2) - 0.6) / 0.6, 0.0, 1.0);
        const double w = (300.0 / 0.629 / 2100.0 - 0.15) / 0.15;
        const double k_u = between + w * (0.2 + 0.06 * (rho_1 + rho_2) - between);
        return 39062.5 / (39062.5 + k_u * 107187.5);
    };
    EXPECT_NEAR(cs.share, share_for(cs.lower.A_s_top, cs.lower.A_s_bottom), 1e-4);
    EXPECT_NEAR(cs.upper.V, cs.share * 100.0, 1e-9);

    SectionRecord whole;
    std::memset(&whole, 0, sizeof whole);
    Set_Section_Shape(&whole, kShapeRectangle, 80.0, 30.0, 0, 0, 0, 0, 5.0, 6.0, 40.0, &m.set);
    DesignResult r;
    ASSERT_EQ(Design_Section_NM(&whole, 0.0, 300.0, 1.0, kDesignTwoLayers, &r), 0);
    EXPECT_GT(std::fabs(cs.share - share_for(0.0, r.As_bottom * 1e4)), 0.01);
}

// A share that swung for good while the stiffness changed in a step, and now settles. Heft 399,
// N = -400 kN, M = 200 kNm, V = 140 kN: the lower chord lies between the limits and the upper chord
// is compressed (k_o = 1). With s_A = I_o/ΣI = 0.267094 the lower chord needs more than 5.22 cm² at
// the bottom (over 0.6 %), with s_B = 0.359247 (its k_u = 0.65) less: as a step at 0.6 % the shares
// ran s_A, s_B, s_A, ... In the band above 0.6 % the factor follows the bars: at s_A the 5.52 cm² are
// 100·5.52/(30·29) = 0.634 % and k_u = 1 - 0.35·0.034/0.6 = 0.980, s = 0.2711, and the iteration
// settles on the share whose bars give it back: about 5.50 cm² (0.632 %, k_u = 0.981), s = 0.2708.
TEST(ChordDesign, ShareThatSwungBetweenTwoClassesSettlesInTheBand) {
    Materials m;
    const double s_A = 39062.5 / 146250.0, s_B = 39062.5 / (39062.5 + 0.65 * 107187.5);
    const double limit = 0.6 * 30.0 * 29.0 / 100.0;  // cm² of 0.6 % in the lower chord
    ChordSection a = Beam(&m.set, 1, -400.0, 200.0, 140.0);
    a.share = s_A;  // the compressed upper chord carries s_A V
    ASSERT_EQ(Design_Opening_Chords(1, &a), kChordsDesigned);
    ASSERT_GT(a.lower.A_s_bottom, limit);
    ChordSection b = Beam(&m.set, 1, -400.0, 200.0, 140.0);
    b.share = s_B;
    ASSERT_EQ(Design_Opening_Chords(1, &b), kChordsDesigned);
    ASSERT_LT(b.lower.A_s_bottom, limit);
    ASSERT_LT(b.lower.A_s_top, limit);
    ASSERT_LT(std::fabs(b.lower.N) * 10.0 / (20.0 * 1050.0), 0.15);

    ChordSection cs = Beam(&m.set, 1, -400.0, 200.0, 140.0);
    EXPECT_EQ(Design_Opening_Chords(1, &cs), kChordsDesigned);
    EXPECT_NEAR(cs.share, 0.2708, 2e-4);
    EXPECT_NEAR(cs.upper.V, cs.share * 140.0, 1e-9);
    ASSERT_GT(cs.lower.A_s_bottom, cs.lower.A_s_top);  // ρ over d = 35 - 6 = 29 cm
    const double rho = 100.0 * cs.lower.A_s_bottom / (30.0 * 29.0);
    const double k_u = 1.0 - 0.35 * (rho - 0.6) / 0.6;
    EXPECT_NEAR(cs.share, 39062.5 / (39062.5 + k_u * 107187.5), 1e-4);
    // the share reproduces its bars: given to the design, it asks the same
    ChordSection given = Beam(&m.set, 1, -400.0, 200.0, 140.0);
    given.share = cs.share;
    ASSERT_EQ(Design_Opening_Chords(1, &given), kChordsDesigned);
    EXPECT_NEAR(given.lower.A_s_bottom, cs.lower.A_s_bottom, 0.01);
    EXPECT_NEAR(given.lower.a_sb, cs.lower.a_sb, 0.01);
}

// V = 0: the zero point stays in the middle and every end moment is 0. The hangers carry the normal
// force and moment terms T_N + T_M of Heft 399/599, nothing in the other methods.
TEST(ChordDesign, WithoutShearForceEveryEndMomentIsZero) {
    Materials m;
    for (int method = 0; method < 4; ++method) {
        SCOPED_TRACE(method);
        ChordSection cs = Beam(&m.set, method, -100.0, 200.0, 0.0);
        EXPECT_EQ(Design_Opening_Chords(1, &cs), kChordsDesigned);
        if (method == 3) {  // each chord's moment of its force about its centroid remains
            EXPECT_EQ(cs.upper.M_l, cs.upper.M_r);
            EXPECT_GT(cs.upper.M_l, 0.0);  // the compression near the top of the upper chord
            EXPECT_EQ(cs.lower.M_l, cs.lower.M_r);
            EXPECT_GT(cs.lower.M_l, 0.0);  // the bottom bars below the lower chord's centroid
        } else {
            EXPECT_EQ(cs.upper.M_l, 0.0);
            EXPECT_EQ(cs.upper.M_r, 0.0);
            EXPECT_EQ(cs.lower.M_l, 0.0);
            EXPECT_EQ(cs.lower.M_r, 0.0);
        }
        if (method == 0 || method == 2) {
            EXPECT_EQ(cs.A_sl, 0.0);
            EXPECT_EQ(cs.A_sr, 0.0);
            EXPECT_EQ(cs.w_1, 0.0);
            EXPECT_EQ(cs.w_2, 0.0);
        } else {
            // T_N = 0.125·1800·100/2400 = 9.375 on both sides (T_M = 0, see above)
            EXPECT_NEAR(cs.T_vl, 9.375, 1e-9);
            EXPECT_NEAR(cs.T_vr, 9.375, 1e-9);
            EXPECT_DOUBLE_EQ(cs.w_1, 24.0);
        }
    }
}

// A given share belongs to the compression chord: the upper one under a sagging moment, the lower
// one under a hogging moment.
TEST(ChordDesign, GivenShareGoesToTheCompressionChord) {
    Materials m;
    struct Case {
        double M, V_o, V_u;
    } cases[] = {{200.0, 30.0, 70.0}, {-200.0, 70.0, 30.0}};
    for (int method = 0; method < 4; ++method) {
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << "method " << method << ", M " << c.M);
            ChordSection cs = Beam(&m.set, method, 0.0, c.M, 100.0);
            cs.share = 0.3;
            Design_Opening_Chords(1, &cs);
            EXPECT_NEAR(cs.upper.V, c.V_o, 1e-12);
            EXPECT_NEAR(cs.lower.V, c.V_u, 1e-12);
            EXPECT_EQ(cs.share, 0.3);
        }
    }
}

// Misfits of the geometry: nothing is designed, every area stays -1 and every force 0.
TEST(ChordDesign, GeometryThatDoesNotFitReturns3) {
    Materials m;
    struct Case {
        const char *what;
        void (*change)(ChordSection &);
    } cases[] = {
        {"axis distances fill the upper chord", [](ChordSection &c) { c.d_oo = 21.5; }},
        {"axis distances fill the lower chord", [](ChordSection &c) { c.d_ou = 29.0; }},
        {"chords deeper than the section", [](ChordSection &c) { c.e_u = 56.0; }},
        {"T flange deeper than the upper chord",
         [](ChordSection &c) { c.shape = kShapeTSection, c.b_t = 120.0, c.h_t = 26.0; }},
        {"upstand flange deeper than the lower chord",
         [](ChordSection &c) { c.shape = kShapeTSection, c.b_t = 30.0, c.b = 90.0, c.h_t = 40.0; }},
        {"double-T bottom flange deeper than the lower chord",
         [](ChordSection &c) { c.shape = kShapeISection, c.b_t = 90, c.h_t = 20, c.b_u = 60, c.h_u = 36; }},
        {"unknown shape", [](ChordSection &c) { c.shape = kShapeCircle; }},
        {"no width", [](ChordSection &c) { c.b = 0.0; }},
        {"axis distance no number", [](ChordSection &c) { c.d_uo = std::nan(""); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ChordSection cs = Beam(&m.set, 2, -100.0, 200.0, 100.0);
        c.change(cs);
        EXPECT_EQ(Design_Opening_Chords(1, &cs), kChordsGeometry);
        for (const ChordResults *r : {&cs.upper, &cs.lower}) {
            EXPECT_EQ(r->A_s_bottom, -1.0);
            EXPECT_EQ(r->A_s_top, -1.0);
            EXPECT_EQ(r->a_sb, -1.0);
            EXPECT_EQ(r->N, 0.0);
            EXPECT_EQ(r->M_l, 0.0);
            EXPECT_EQ(r->V, 0.0);
        }
        EXPECT_EQ(cs.A_sl, -1.0);
        EXPECT_EQ(cs.A_sr, -1.0);
    }
}

TEST(ChordDesign, SectionProperties) {
    Materials m;
    double I_o, I_u, z_o, z_u, z_s, A_o, A_u, A_c, I_c;
    // T beam 120/20 flange on a 30/80 web, chords 25 and 35 cm: upper chord flange 120 x 20 and web
    // 30 x 5: A_o = 2550, z_o = (2400·10 + 150·22.5)/2550 = 10.735294; lower chord 30 x 35.
    // Whole: A_c = 2400 + 1800 = 4200, z_s = (24000 + 1800·50)/4200 = 27.142857.
    ChordSection t = Beam(&m.set, 2, 0, 0, 0);
    t.shape = kShapeTSection, t.b_t = 120.0, t.h_t = 20.0;
    ASSERT_EQ(Chord_Section_Properties(&t, &I_o, &I_u, &z_o, &z_u, &z_s, &A_o, &A_u, &A_c, &I_c), 1);
    EXPECT_DOUBLE_EQ(A_o, 2550.0);
    EXPECT_NEAR(z_o, 10.735294117647058, 1e-12);
    // I_o = 120·20³/12 + 2400·0.735294² + 30·5³/12 + 150·11.764706² = 80000 + 1297.58 + 312.5 + 20761.25
    EXPECT_NEAR(I_o, 102371.32352941176, 1e-8);
    EXPECT_DOUBLE_EQ(A_u, 1050.0);
    EXPECT_DOUBLE_EQ(z_u, 17.5);
    EXPECT_DOUBLE_EQ(I_u, 107187.5);
    EXPECT_DOUBLE_EQ(A_c, 4200.0);
    EXPECT_NEAR(z_s, 27.142857142857142, 1e-12);

    // Double T 90/20 top, 60/15 bottom flange on a 30 web, h 80, chords 25 and 35: the lower chord is
    // the web 30 x 20 over the flange 60 x 15: A_u = 600 + 900 = 1500, z_u below the opening's
    // bottom edge = (600·10 + 900·27.5)/1500 = 20.5.
    ChordSection d = Beam(&m.set, 2, 0, 0, 0);
    d.shape = kShapeISection, d.b_t = 90.0, d.h_t = 20.0, d.b_u = 60.0, d.h_u = 15.0;
    ASSERT_EQ(Chord_Section_Properties(&d, nullptr, nullptr, nullptr, &z_u, nullptr, nullptr, &A_u,
                                       nullptr, nullptr),
              1);
    EXPECT_DOUBLE_EQ(A_u, 1500.0);
    EXPECT_DOUBLE_EQ(z_u, 20.5);

    // the bottom flange reaches above the opening: no properties, every output 0
    d.h_u = 40.0;
    A_u = z_u = -1.0;
    EXPECT_EQ(Chord_Section_Properties(&d, &I_o, &I_u, &z_o, &z_u, &z_s, &A_o, &A_u, &A_c, &I_c), 0);
    EXPECT_EQ(A_u, 0.0);
    EXPECT_EQ(z_u, 0.0);
}

// The bars found for a chord carry the chord force with both end moments, and not much more: the
// ultimate strain plane of the chord section with these bars (the bar layers at their axis
// distances, moments about the chord's centroid) reaches a load factor of at least 1 at both ends,
// and at the governing end no more than the 5 % that the hardening of the steel beyond the yield
// strain adds. This catches a wrong chord outline, reference depth or axis distance. T beam: the
// upper chord is a T section of the 120/20 flange and 5 cm of web; double T: the lower chord is
// 20 cm of web over the 60/15 flange.
TEST(ChordDesign, ChordBarsCarryTheEndForces) {
    Materials m;
    struct Case {
        const char *what;
        SectionShape shape;
        double b_t, h_t, b_u, h_u;
        int upper_shape;  // of Set_Section_Shape
        double up_hf, up_bf, up_bw, up_zref;
        int lower_shape;
        double lo_hf, lo_bf, lo_bw, lo_zref;
    } cases[] = {
        {"T beam", kShapeTSection, 120, 20, 0, 0, kShapeTSection, 20, 120, 30, 10.735294117647058,
         kShapeRectangle, 0, 0, 30, 17.5},
        {"double T", kShapeISection, 90, 20, 60, 15, kShapeTSection, 20, 90, 30, (1800 * 10 + 150 * 22.5) / 1950.0,
         kShapeTSection, 20, 30, 60, 20.5},
    };
    for (const Case &c : cases) {
        for (double M : {-250.0, 250.0}) {  // the upper, then the lower chord in tension
            SCOPED_TRACE(testing::Message() << c.what << ", M " << M);
            ChordSection cs = Beam(&m.set, 2, 150.0, M, 120.0);
            cs.shape = c.shape, cs.b_t = c.b_t, cs.h_t = c.h_t, cs.b_u = c.b_u, cs.h_u = c.h_u;
            ASSERT_EQ(Design_Opening_Chords(1, &cs), kChordsDesigned);
            struct Chord {
                const ChordResults *r;
                int shape;
                double h, hf, bf, bw, a_top, a_bottom, z_ref;
            } chords[] = {
                {&cs.upper, c.upper_shape, 25, c.up_hf, c.up_bf, c.up_bw, 5.0, 3.5, c.up_zref},
                {&cs.lower, c.lower_shape, 35, c.lo_hf, c.lo_bf, c.lo_bw, 3.0, 6.0, c.lo_zref},
            };
            for (const Chord &ch : chords) {
                SectionRecord sec;
                std::memset(&sec, 0, sizeof sec);
                Set_Section_Shape(&sec, ch.shape, ch.h, ch.bw, ch.hf, ch.bf, 0, 0, ch.a_top,
                                  ch.a_bottom, ch.z_ref, &m.set);
                sec.bar_count = 0;
                const double area[2] = {ch.r->A_s_top / 1e4, ch.r->A_s_bottom / 1e4};
                const double depth[2] = {ch.a_top / 100.0, (ch.h - ch.a_bottom) / 100.0};
                if (area[0] <= 0.0 && area[1] <= 0.0) continue;  // a compressed chord without bars
                double governing = 1e9;
                for (double M_end : {ch.r->M_l, ch.r->M_r}) {
                    double lambda = 0, e1, e2;
                    ASSERT_EQ(Ultimate_Strain_Plane(&sec, area, depth, 2, ch.r->N, M_end, 0, &lambda,
                                                    &e1, &e2),
                              0);
                    governing = std::min(governing, lambda);
                }
                EXPECT_GT(governing, 0.995) << "N " << ch.r->N;
                EXPECT_LT(governing, 1.06) << "N " << ch.r->N;
            }
        }
    }
}

// The shear record takes effective depth, compression zone, lever arm and tension reinforcement
// from the strain plane of the bending design (strains in per mille, tension positive). Section
// h = 40 cm, axis distances 4 (top) and 5 (bottom) cm, bars 3 cm² top and 6 cm² bottom, the
// concrete resultant 6 cm below the top edge.
TEST(ChordDesign, ShearRecordFromTheBendingDesign) {
    Materials m;
    struct Case {
        const char *what;
        double e_top, e_bottom, s_top, s_bottom, safety;
        double d, xd, lever, long_reinf;
    } cases[] = {
        // no design: the whole depth and no compression zone
        {"no design", 0, 0, 0, 0, 0, 40.0, 99.0, 1.0, 0.0},
        // bottom bars stretched: d = 35, x/d = -3.5/(-3.5 - 10), z/d = (35 - 6)/35
        {"sagging", -3.5, 10.0, -2.0, 10.0, 1.0, 35.0, 3.5 / 13.5, 29.0 / 35.0, 6.0},
        // top bars stretched: d = 36, z/d = (6 - 4)/36 (the resultant taken 6 cm below the top)
        {"hogging", 12.0, -3.5, 10.0, -2.0, 1.0, 36.0, 3.5 / 13.5, 2.0 / 36.0, 3.0},
        // both layers stretched: d = h minus both axis distances, both areas
        {"tension", 5.0, 12.0, 5.5, 11.0, 1.0, 31.0, 5.0 / (5.0 - 11.0), 1.0, 9.0},
        // both layers compressed: the whole depth, z = 2/3 h
        {"compression", -3.0, -1.0, -2.8, -1.2, 1.0, 40.0, -3.0 / (-3.0 + 1.2), 2.0 / 3.0, 0.0},
        // a result short of the factor 2.1 limit keeps no lever arm
        {"factor above 2.1", -3.5, 10.0, -2.0, 10.0, 2.2, 35.0, 3.5 / 13.5, 0.0, 6.0},
    };
    // The record of the section: simplified strut angle, no tension-chord switch.
    const ShearSectionInput section{.shape = kShapeRectangle,
                                    .code_flag = 1,
                                    .h = 40.0,
                                    .b = 30.0,
                                    .a_top = 4.0,
                                    .a_bottom = 5.0,
                                    .material_set = &m.set,
                                    .steel_index = 4,
                                    .strut_option = 1,
                                    .z_ref = 20.0,
                                    .A = 1200.0,
                                    .I = 160000.0};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DesignResult r{};
        r.eps_top = c.e_top / 1000, r.eps_bottom = c.e_bottom / 1000;
        r.eps_bars_top = c.s_top / 1000, r.eps_bars_bottom = c.s_bottom / 1000;
        r.z_compression = 0.06;
        r.As_top = 3e-4, r.As_bottom = 6e-4;
        r.safety_factor = c.safety;
        ShearSectionInput in = section;
        in.plane = &r;
        ShearSection s;
        EXPECT_EQ(Fill_Shear_Section(&s, in), 1);
        EXPECT_DOUBLE_EQ(s.eff_depth, c.d);
        EXPECT_NEAR(s.xd_ratio, c.xd, 1e-12);
        EXPECT_NEAR(s.lever_ratio, c.lever, 1e-12);
        EXPECT_NEAR(s.long_reinf, c.long_reinf, 1e-9);
        EXPECT_EQ(s.min_reinf_switch, 1);
        EXPECT_EQ(s.simplified_strut, 1);
        EXPECT_EQ(s.stirrup_angle, 90.0);
        EXPECT_EQ(s.vmin_switch, 1);
    }
    // the tension-chord switch drops the minimum shear reinforcement; shape 5 is a rectangle
    DesignResult none{};
    ShearSectionInput in = section;
    in.shape = 5;
    in.tension_chord_flag = 1;
    in.plane = &none;
    ShearSection s;
    Fill_Shear_Section(&s, in);
    EXPECT_EQ(s.min_reinf_switch, 0);
    EXPECT_EQ(s.section_type, 0);
}

TEST(ChordDesign, Warnings) {
    Materials m;
    struct Case {
        int method;
        double M, l_A;
        int warnings;
    } cases[] = {
        {1, 50.0, 60.0, kChordWarnNearSupport},  // |M/V| = 0.5 m
        {3, 50.0, 60.0, kChordWarnNearSupport},
        {0, 50.0, 60.0, 0},                      // only Heft 399 and 599 look at M/V
        {2, 50.0, 60.0, 0},
        {1, 200.0, 60.0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "method " << c.method << " M " << c.M << " l_A " << c.l_A);
        ChordSection cs = Beam(&m.set, c.method, -100.0, c.M, 100.0);
        cs.l_A = c.l_A;
        Design_Opening_Chords(1, &cs);
        EXPECT_EQ(cs.warnings & kChordWarnNearSupport, c.warnings);
        Expect_Small_Opening_Agrees(cs);
    }
    // a 0.5 cm opening is short for any strut field
    ChordSection cs = Beam(&m.set, 2, -100.0, 200.0, 100.0);
    cs.l_A = 0.5;
    Design_Opening_Chords(1, &cs);
    EXPECT_EQ(cs.warnings, kChordWarnSmallOpening);
}

// The strut field of a chord needs an opening of 1.5 z cot θ (cm). Leonhardt, N = -2000 kN,
// M = 10 kNm, V = 100 kN, the simplified strut angle: both chords are compressed all over
// (N_o = -920, N_u = -1080 kN as in the Heft 599 case above, end moments of 5 to 16 kNm leave the force
// in the middle third) near their capacity (load factor below 2.1), so z lies between the lever
// arms of the bending design when its compression zone reaches the far bars, from either face: the
// parabola-rectangle resultant (ε_c2 2 ‰, ε_cu2 3.5 ‰) 99/238 of the depth below the compressed
// face, z = 139/238 d; the smaller of the two faces' under a centric force, the more compressed
// face's at the eccentricity where its far bars begin to stretch. The more compressed face is the
// bottom one in both chords:
//  - upper chord, bars 5 cm below its top and 3.5 cm above the opening: d = 25 - 5 = 20 from the
//    bottom face, 21.5 from the top face; z = 139/238·20 = 11.6807 cm from both sides (2/3 h =
//    16.67 and the layer distance 16.5 lie above);
//  - lower chord, bars 3 cm below the opening and 6 cm above the bottom: d = 35 - 3 = 32 from the
//    bottom face, 29 from the top face; z from 139/238·29 = 16.9370 to 139/238·32 = 18.6891 cm
//    (2/3 h = 23.33, layers 26 cm apart).
// cot θ = 1.2: upper chord 1.5·11.6807·1.2 = 21.03 cm, lower chord between 1.5·16.9370·1.2 = 30.49
// and 1.5·18.6891·1.2 = 33.64 cm. An opening of 30.4 cm is small, one of 33.7 cm is not.
TEST(ChordDesign, SmallOpeningAgainstTheStrutField) {
    Materials m;
    const struct {
        double l_A;
        int warnings;
    } cases[] = {{20.0, kChordWarnSmallOpening}, {30.4, kChordWarnSmallOpening}, {33.7, 0}, {80.0, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.l_A);
        ChordSection cs = Beam(&m.set, 0, -2000.0, 10.0, 100.0);
        cs.strut_angle_option = 1;
        cs.l_A = c.l_A;
        EXPECT_EQ(Design_Opening_Chords(1, &cs), kChordsDesigned);
        EXPECT_NEAR(cs.upper.z, 20.0 * 139.0 / 238.0, 1e-6);
        EXPECT_GE(cs.lower.z, 29.0 * 139.0 / 238.0 - 1e-6);
        EXPECT_LE(cs.lower.z, 32.0 * 139.0 / 238.0 + 1e-6);
        EXPECT_NEAR(1.0 / std::tan(cs.lower.theta * M_PI / 180.0), 1.2, 1e-9);
        EXPECT_EQ(cs.warnings, c.warnings);
    }
}

// Equal stirrups and equal struts at both ends: the end with the smaller V_Rd,c reports the shear
// design, the one whose stirrups rise first as V_Ed grows, whichever side it lies on. Heft 599,
// zero point in the middle, N = 0, M = 100 kNm: the lower chord carries N_u = 137.9 kN and the
// secondary moment D_u = 15.9 kNm; V_u = ±7 kN adds ∓2.1 kNm at the left and ±2.1 kNm at the right
// edge: 13.8 kNm at one end, 18.0 kNm at the other, the left with V = 10, the right with V = -10.
// Both need only the minimum stirrups, and both take the upper limit of the EN values lowered over
// the band of tension: σ_cp = 10·137.9/(30·35) = 1.313 N/mm², cot θ = 2.5 - (1.313/2.9)·1.5 =
// 1.820 (θ = 28.79°). The two designs are mirror images: the same end reports in both, with the
// same V_Rd,c (where the left end reported, each design told another end's V_Rd,c).
TEST(ChordDesign, EqualStirrupsTheEndWithTheSmallerConcreteResistanceReports) {
    Materials m;
    double V_Rdc[2], tension[2];
    for (int i = 0; i < 2; ++i) {
        const double V = i == 0 ? 10.0 : -10.0;
        SCOPED_TRACE(V);
        ChordSection cs = Beam(&m.set, 3, 0.0, 100.0, V);
        cs.zero_point_option = 0;
        cs.share = 0.3;
        ASSERT_EQ(Design_Opening_Chords(1, &cs), kChordsDesigned);
        EXPECT_NEAR(std::fabs(cs.lower.M_l - cs.lower.M_r), 0.6 * 7.0, 1e-9);
        EXPECT_NEAR(cs.lower.theta, 28.789, 0.001);
        EXPECT_EQ(cs.lower.shear_mode, 2);
        V_Rdc[i] = cs.lower.V_Rdc;
        tension[i] = cs.lower.tension;
    }
    EXPECT_NEAR(V_Rdc[0], V_Rdc[1], 1e-9 * V_Rdc[0]);
    EXPECT_EQ(tension[0], tension[1]);
}

// A shear force beyond the strut of the whole section leaves nothing designed (2); one beyond the
// strut of the lower chord alone fails that chord's stirrups (1) while its bars stand.
TEST(ChordDesign, Failures) {
    Materials m;
    ChordSection whole = Beam(&m.set, 2, -100.0, 200.0, 5000.0);
    EXPECT_EQ(Design_Opening_Chords(1, &whole), kChordsSectionFailed);
    EXPECT_EQ(whole.upper.A_s_top, -1.0);
    EXPECT_EQ(whole.lower.a_sb, -1.0);
    EXPECT_EQ(whole.upper.N, 0.0);

    ChordSection chord = Beam(&m.set, 2, -100.0, 200.0, 600.0);
    EXPECT_EQ(Design_Opening_Chords(1, &chord), kChordsChordFailed);
    EXPECT_EQ(chord.lower.a_sb, -1.0);
    EXPECT_GT(chord.lower.A_s_bottom, 0.0);
    EXPECT_GT(chord.upper.a_sb, 0.0);
}

// A beam 30/60 with an upper chord only 10 cm deep (bars 4.0 cm below the top and 3.5 cm above the
// opening), Leonhardt, zero point in the middle: M = 310 kNm presses N_o = -652.6 kN into 300 cm² of
// concrete, and the end moments of ±25.7 kNm leave the compression zone ending near one bar layer.
// Whatever the ends balance, the chord's bars must fit into its concrete, or the chord is marked
// not designable (-1) and the design answers 1; M = 250 kNm with V = 300 kN is the same case with
// less shear.
TEST(ChordDesign, ChordBarsThatOutweighTheChordAreNoDesign) {
    Materials m;
    const struct {
        double M, V, N_o;
    } loads[] = {{310.0, 375.0, -652.6}, {250.0, 300.0, -526.3}};
    for (const auto &load : loads) {
        SCOPED_TRACE(testing::Message() << "M " << load.M << ", V " << load.V);
        ChordSection cs = Beam(&m.set, 0, 0.0, load.M, load.V);
        cs.h = 60.0, cs.e_o = 10.0, cs.e_u = 15.0;
        cs.d_uo = 3.5, cs.d_oo = 4.0, cs.d_uu = 5.0, cs.d_ou = 3.5;
        cs.zero_point_option = 0;
        EXPECT_EQ(Design_Opening_Chords(1, &cs), kChordsChordFailed);  // the stirrups at least
        const ChordResults &o = cs.upper;
        if (o.A_s_top == -1.0) {
            EXPECT_EQ(o.A_s_bottom, -1.0);
            EXPECT_EQ(o.a_sb, -1.0);
        } else {
            EXPECT_GE(o.A_s_top, 0.0);
            EXPECT_GE(o.A_s_bottom, 0.0);
            EXPECT_LE(o.A_s_top + o.A_s_bottom, 300.0);
        }
        EXPECT_NEAR(o.N, load.N_o, 0.05);  // the chord forces stay
    }
}

// The shear rules of the German annex (DIN EN 1992-1-1/NA 6.2.3 (1)): among them the lever arm
// z <= d - c_v,l - min(c_v,l, 30 mm), c_v,l the cover of the longitudinal bars in the compression
// zone, and 1.0 <= cot θ <= 3.0.
NadEC2Params German_Shear_Rules(const NadEC2Params &base) {
    NadEC2Params nad = base;
    nad.rules_indicator = 1;
    nad.cot_theta_min = 1.0;
    nad.cot_theta_max = 3.0;
    nad.c_rd_c = 0.15;
    nad.k1_shear = 0.12;
    nad.nu_1 = 0.75;
    nad.form_nu_1 = NAD_EC2_FORM_CONSTANT;
    nad.nu_shear = 0.675;
    nad.form_nu = NAD_EC2_FORM_CONSTANT;
    return nad;
}

// Leonhardt, N = 0, M = 200 kNm, V = 200 kN on the fixture beam under the national rules, the
// compression chord carrying the share 0.8: N_o = -200/0.5 = -400 kN, N_u = +400 kN, V_o = 160 kN,
// V_u = 40 kN, end moments ∓V l_A/4: M_o = ∓48 kNm, M_u = ∓12 kNm. The upper chord (30 x 25) is
// bent both ways under compression with the compressed face's bars inside the compression zone (x
// about 10 cm), at the left end compressed at the bottom, at the right end at the top. z = d - c -
// min(c, 3 cm) with the cover c of the compressed face's bars; without chosen bars c is the axis
// distance (never less than the cover):
//   left d = 25 - 5 = 20, c = 3.5: z = 20 - 3.5 - 3 = 13.5; right d = 25 - 3.5 = 21.5, c = 5:
//   z = 21.5 - 5 - 3 = 13.5 (the bending lever arms, about 0.8 d = 16 and 17 cm, lie above)
// With bars ⌀ 10 on both faces c = 3.0 and 4.5: z = 20 - 3 - 3 = 14.0 and 21.5 - 4.5 - 3 = 14.0.
// The lower chord (bars 3 and 29 cm below its top, centroid 17.5) is a tie at its right end (the
// force 3 cm below the centroid: the layers pull 400·8.5/26 = 130.8 and 400·17.5/26 = 269.2 kN, 2.86
// and 5.90 cm² at the steel's stress 45.65 kN/cm² as the design of a tie takes it); at its left end
// (3 cm above: 4.89 and 3.88 cm²) equal bars of 4.77 cm² need 1 % less steel together (4.77 +
// 5.90). The pair of least steel that carries both ends needs less still, 4.61 + 5.84 = 10.45 cm²
// (the right end then with a compression zone at the top, its top bars and concrete taking part of
// the moment; λ = 1.000 and 1.002 by the resistance calculation of chord_resistance.h): the chord
// takes it, and its truss is lowered from the tie's, z = 35 - 3 - 6 = 26 cm (no limit), towards
// the pair's planes.
TEST(ChordDesign, NationalLeverArmLimitOfTheChords) {
    Materials m;
    *m.set.nad = German_Shear_Rules(*m.set.nad);
    const struct {
        double phi;  // diameter of the upper chord's bars (cm), 0: none chosen
        double z_o, z_u;
    } cases[] = {{0.0, 13.5, 26.0}, {1.0, 14.0, 26.0}};  // z_u: the tie's, before lowering
    for (const auto &c : cases) {
        SCOPED_TRACE(c.phi);
        ChordSection cs = Beam(&m.set, 0, 0.0, 200.0, 200.0);
        cs.share = 0.8;
        cs.phi_oo = cs.phi_uo = c.phi;
        EXPECT_EQ(Design_Opening_Chords(1, &cs), kChordsDesigned);
        EXPECT_NEAR(cs.upper.N, -400.0, 1e-9);
        EXPECT_NEAR(cs.upper.M_l, -48.0, 1e-9);
        EXPECT_NEAR(cs.upper.z, c.z_o, 1e-9);
        EXPECT_EQ(cs.lower.layout, kChordLayersLeastPair);
        EXPECT_LT(cs.lower.A_s_top + cs.lower.A_s_bottom, 0.99 * (4.77 + 400.0 * 17.5 / 26.0 / 45.652));
        ChordProperties p;
        ASSERT_TRUE(Chord_Properties(&cs, &p));
        const chord_resistance::Laws laws = chord_resistance::Laws_Of(m.set);
        const chord_resistance::Chord lower = chord_resistance::Chord_Of(Chord_Lower_Shape(&cs, p));
        for (double M : {cs.lower.M_l, cs.lower.M_r})
            EXPECT_GE(chord_resistance::Resistance_Factor(laws, lower, cs.lower.A_s_top, cs.lower.A_s_bottom,
                                                          cs.lower.N, M),
                      chord_resistance::kCarries);
        EXPECT_LT(cs.lower.z, c.z_u);
        EXPECT_GT(cs.lower.z, c.z_u - 3.0);
    }
    // the EN-recommended rules know no such limit: z stays the bending lever arm, about 0.8 d
    ChordSection cs = Beam(&m.set, 0, 0.0, 200.0, 200.0);
    cs.share = 0.8;
    m.set.nad->rules_indicator = 0;
    Design_Opening_Chords(1, &cs);
    EXPECT_GT(cs.upper.z, 15.0);
}

// The chord of a beam 35/80 cm, C30/37, B500B, with an opening 10 cm long whose upper chord is 22 cm
// deep, its bars 5.7 cm below the top and 5.5 cm above the opening (10.8 cm apart), under the German
// annex (α_cc = 0.85: f_cd = 17.0 N/mm²). Heft 459 with the zero point moved by the moment: the
// opening forces are chosen so that the upper chord gets N_o, V_o = 148.85 kN and the end moments
// -5.7 and +9.185 kNm (V_o l_A = 14.885 kNm). Under N_o = -405.8 kN both of its bar layers are
// compressed at both ends.
struct CompressedChord {
    Materials m;
    explicit CompressedChord(bool german) {
        if (german) {
            *m.set.nad = German_Shear_Rules(*m.set.nad);
            m.set.nad->alpha_cc = 0.85;
            m.set.concrete[0].alpha = 0.0;  // taken from the annex again
        }
        MaterialSet_Compute(&m.set, 0);
    }
    ChordSection Section(double N_o, double V_o = 148.85, double l_A = 10.0, double M_l = -5.7) {
        ChordSection cs = Beam(&m.set, METHOD_HEFT_459, 0.0, 0.0, 0.0);
        cs.b = 35.0;
        cs.e_o = 22.0;
        cs.e_u = 26.0;
        cs.l_A = l_A;
        cs.d_oo = 5.7, cs.d_uo = 5.5, cs.d_ou = 5.7, cs.d_uu = 6.0;
        double I_o, I_u, z_o, z_u, z_s, A_o, A_u, A_c, I_c;
        Chord_Section_Properties(&cs, &I_o, &I_u, &z_o, &z_u, &z_s, &A_o, &A_u, &A_c, &I_c);
        const double z = (cs.h - cs.e_u + z_u - z_o) / 100.0, a = (z_s - z_o) / 100.0;
        double delta = (1.0 / A_o + 1.0 / A_u) * (I_o + I_u) / (1e4 * z * z);
        delta /= delta + 1.0;
        const double f_l = -M_l / (V_o * l_A / 100.0);
        cs.V = V_o * (I_o + I_u) / I_o;                     // the gross share carries V_o
        cs.M = (0.5 - f_l) * l_A / 100.0 * cs.V / delta;    // f_l = 0.5 - δ (M/V)/l_A
        cs.N = (N_o * z + cs.M) / (z - a);                // N_o = ((z - a) N - M)/z
        return cs;
    }
};

// The example chord, N_o = -405.8 kN: both layers compressed at both ends, no bars needed (the load
// factor of the bending design lies far above 2.1). The old lever arm 2/3 h = 14.67 cm gave
// a_sb,o = 12.69 cm²/m, a truss higher than the bars the stirrups enclose. Now, by hand (N, mm):
//   more compressed face: the top at the right end (M = +9.185), the bottom at the left; the
//   national limit z = d - c - min(c, 30) with d to the less compressed bars and c the cover of the
//   more compressed face's bars (no bars chosen: the axis distance):
//     right: d = 220 - 55 = 165, c = 57: z = 165 - 57 - 30 = 78;
//     left:  d = 220 - 57 = 163, c = 55: z = 163 - 55 - 30 = 78;
//   under the layer distance 220 - 57 - 55 = 108, 2/3 h = 146.7 and 0.9 d = 148.5: z = 78 mm.
//   σ_cp = -405800/(220·350) = -5.270, limited to -0.2 f_cd = -3.4 N/mm²
//   V_Rd,cc = 0.24 (1 - 1.2·0.2) 30^(1/3) z b = 0.24·0.76·3.107233·78·350 = 15472.5 N
//   cot θ = (1.2 + 1.4·0.2)/(1 - 15472.5/148850) = 1.48/0.896054 = 1.651688 (within 1 .. 3)
//   a_sw = 148850/(78·1.651688·434.783) = 2.65738 mm²/mm = 26.57 cm²/m
//   V_Rd,max = 0.75·350·78·17/(1.651688 + 0.605442) = 348075/2.257130 = 154211 N > V_Ed
// The EN-recommended rules know no cover limit: z = the layer distance 108 mm (2/3 h = 146.7); the
// strut at cot θ = 2.5 would carry only 0.528·1.2·350·108·20/(2.5 + 0.4) (α_cw = 1.2, f_cd = 20 with
// α_cc = 1), so it is steepened to V_Rd,max = V_Ed, and the stirrups are 14.19 cm²/m (9.34 before).
// The load factor lies far beyond twice 2.1, where 0.9 d holds whatever the plane's lever arm.
TEST(ChordDesign, LeverArmOfAChordCompressedAllOver) {
    const struct {
        bool german;
        double z, a_sb;
    } cases[] = {{true, 7.8, 26.5738}, {false, 10.8, 14.19}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.german ? "German annex" : "EN recommended");
        CompressedChord chord(c.german);
        ChordSection cs = chord.Section(-405.8);
        ASSERT_EQ(Design_Opening_Chords(1, &cs), kChordsDesigned);
        const ChordResults &u = cs.upper;
        EXPECT_NEAR(u.N, -405.8, 1e-6);
        EXPECT_NEAR(u.V, 148.85, 1e-6);
        EXPECT_NEAR(u.M_l, -5.7, 1e-6);
        EXPECT_NEAR(u.M_r, 9.185, 1e-6);
        EXPECT_NEAR(u.z, c.z, 1e-9);
        EXPECT_NEAR(u.a_sb, c.a_sb, c.german ? 1e-4 : 0.005);
        EXPECT_EQ(u.rho_l, 0.0);  // no bar in tension counts for V_Rd,c
    }
    CompressedChord german(true);
    ChordSection cs = german.Section(-405.8);
    Design_Opening_Chords(1, &cs);
    EXPECT_NEAR(1.0 / std::tan(cs.upper.theta * M_PI / 180.0), 1.651688, 1e-6);
    EXPECT_NEAR(cs.upper.V_Rdmax, 154.211, 1e-3);
}

// The example chord under the German annex at constant V_o = 148.85 kN and end moments, from a chord
// whose ends have a compression zone to one compressed all over. The second layer becomes compressed
// at the left end (M = -5.7) between N_o = -125 and -137.5 kN, at the right end (M = +9.185) between
// -212.5 and -225 kN. On both sides of that point the lever arm is the national limit
// d - c - 30 mm = 78 mm with the same d and c (before it the less compressed bars are still
// stretched), so it neither jumps nor grows, and the stirrups run on without a step. They fall a
// little while σ_cp grows (the concrete share V_Rd,cc of the strut angle grows with it) and stay
// once σ_cp reaches 0.2 f_cd at N_o = -0.2·17·77000 = -261.8 kN: a_sw = V/(78 cot θ 434.783),
// cot θ = (1.2 - 1.4 σ_cp/f_cd)/(1 - V_Rd,cc/V), V_Rd,cc = 0.24 (1 + 1.2 σ_cp/f_cd) 30^(1/3)·78·350,
// σ_cp = N_o/77000. N_o = -100 kN: σ_cp/f_cd = -1.298701/17 = -0.076394, V_Rd,cc =
// 0.24·0.908327·3.107233·27300 = 18492.3 N, cot θ = 1.306952/0.875765 = 1.492353, a_sw =
// 148850/(78·1.492353·434.783) = 2.9411 mm²/mm = 29.41 cm²/m. Before the change the right end, once
// compressed all over, took 2/3 h = 146.7 mm: the lever arm nearly doubled there and the stirrups
// fell to about half.
TEST(ChordDesign, CompressedAllOverTheLeverArmDoesNotJump) {
    CompressedChord chord(true);
    const struct {
        double N_o, a_sb;
    } rows[] = {
        {-100.0, 29.41}, {-125.0, 28.92}, {-150.0, 28.46}, {-175.0, 28.01}, {-200.0, 27.58},
        {-225.0, 27.16}, {-250.0, 26.76}, {-275.0, 26.57}, {-300.0, 26.57}, {-405.8, 26.57},
    };
    double z_before = 1e9, a_before = 0.0;
    for (const auto &r : rows) {
        SCOPED_TRACE(r.N_o);
        ChordSection cs = chord.Section(r.N_o);
        ASSERT_EQ(Design_Opening_Chords(1, &cs), kChordsDesigned);
        const ChordResults &u = cs.upper;
        EXPECT_NEAR(u.z, 7.8, 1e-9);
        EXPECT_LE(u.z, z_before + 1e-9);
        EXPECT_NEAR(u.a_sb, r.a_sb, 0.005);
        if (a_before > 0.0) {
            EXPECT_NEAR(u.a_sb, a_before, 0.02 * a_before);  // no step
        }
        z_before = u.z;
        a_before = u.a_sb;
    }
}

// A chord compressed all over whose bending design needs the chord's capacity (load factor below
// 2.1) keeps the lever arm its bending design had when the compression zone reached the second
// layer; more compression does not make it grow. EN-recommended rules, the example chord with an
// opening 60 cm long, V_o = 100 kN, end moments -24 and +36 kNm: with a compression zone the lever
// arm is the bending lever arm d - z_c, which shrinks as the zone deepens; compressed all over
// (from N_o = -600 kN on at the governing left end, d = 22 - 5.7 = 16.3 cm) it stays at
// z = d (1 - 99/238) = 16.3·0.584034 = 9.52 cm, the parabola-rectangle resultant (ε_c2 2 ‰,
// ε_cu2 3.5 ‰) lying 99/238 of the depth below the compressed face when the zone ends at the bars.
// Before the change the lever arm rose there from 9.66 to 10.80 cm (the layer distance, under
// 2/3 h = 14.67 cm) and the stirrups fell.
TEST(ChordDesign, CompressedAllOverNearItsCapacityKeepsTheLeverArmOfTheSecondLayer) {
    CompressedChord chord(false);
    double z_before = 1e9, a_before = 0.0;
    for (double N_o = -300.0; N_o >= -800.0; N_o -= 50.0) {
        SCOPED_TRACE(N_o);
        ChordSection cs = chord.Section(N_o, 100.0, 60.0, -24.0);
        ASSERT_EQ(Design_Opening_Chords(1, &cs), kChordsDesigned);
        const ChordResults &u = cs.upper;
        EXPECT_NEAR(u.M_r, 36.0, 1e-6);
        EXPECT_LE(u.z, z_before + 1e-9);
        EXPECT_GE(u.a_sb, a_before - 1e-9);
        if (N_o <= -600.0) {
            EXPECT_NEAR(u.z, 16.3 * 139.0 / 238.0, 1e-6);
        }
        z_before = u.z;
        a_before = u.a_sb;
    }
}

// A shallow chord under axial force: the upper chord of the fixture beam 20 cm deep, its bars 4.5 cm
// from both faces (d = 15.5 cm, the layers 11.0 cm apart), Leonhardt with the compressed upper chord
// carrying all of V = 100 kN over an opening 40 cm long: end moments -20 and +20 kNm. The chords'
// centroids give z = (80 - 35 + 17.5 - 10)/100 = 0.525 m and a = (40 - 10)/100 = 0.30 m, so with
// M = 0 at the middle of the opening N_o = (z - a) N/z = 0.225 N/0.525.
ChordSection Shallow_Chord(MaterialSet *set, double N_o) {
    ChordSection cs = Beam(set, METHOD_LEONHARDT, N_o * 0.525 / 0.225, 0.0, 100.0);
    cs.e_o = 20.0;
    cs.l_A = 40.0;
    cs.d_oo = cs.d_uo = 4.5;
    cs.share = 1.0;
    return cs;
}

// Its stirrups enclose both bar layers: the truss is never higher than their distance, at every
// chord end and under either annex. Under the EN-recommended values at N_o = -170 kN the less
// compressed layer is still stretched, at -180 kN it is compressed (from about -178 kN); the bending
// lever arm there (13.6 cm) lies above the bars. By hand (N, mm), f_ywd = 434.783, cot θ = 2.5:
//   z = 110 at both: a_sw = 100000/(2.5·110·434.783) = 0.83636 mm²/mm = 8.36 cm²/m,
//   V_Rd,max = ν1 b z f_cd/(cot θ + tan θ) = 0.528·300·110·20/2.9 = 120166 N.
// The German annex limits z to d - c - min(c, 30 mm) = 155 - 45 - 30 = 80 mm, below the layer
// distance (no bars chosen: c is the axis distance); f_cd = 17, and
//   N_o = -170: σ_cp/f_cd = -170000/(200·300)/17 = -0.166667, V_Rd,cc = 0.24 (1 - 1.2·0.166667)
//     30^(1/3)·80·300 = 14318.1 N, cot θ = (1.2 + 1.4·0.166667)/(1 - 0.143181) = 1.672854,
//     a_sw = 100000/(80·1.672854·434.783) = 1.71862 mm²/mm;
//   N_o = -180: σ_cp/f_cd = -0.176471, V_Rd,cc = 14107.6 N, cot θ = 1.447059/0.858924 = 1.684734,
//     a_sw = 100000/(80·1.684734·434.783) = 1.70650 mm²/mm.
TEST(ChordDesign, LeverArmOfAChordWithinItsBarLayers) {
    const struct {
        bool german;
        double N_o, z, a_sb, V_Rdmax;  // V_Rdmax 0: not checked
    } cases[] = {
        {false, -170.0, 11.0, 8.3636, 120.166},
        {false, -180.0, 11.0, 8.3636, 120.166},
        {true, -170.0, 8.0, 17.1862, 0.0},
        {true, -180.0, 8.0, 17.0650, 0.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.german ? "German annex, N_o " : "EN recommended, N_o ") +
                     std::to_string(c.N_o));
        CompressedChord chord(c.german);
        ChordSection cs = Shallow_Chord(&chord.m.set, c.N_o);
        ASSERT_EQ(Design_Opening_Chords(1, &cs), kChordsDesigned);
        const ChordResults &u = cs.upper;
        EXPECT_NEAR(u.N, c.N_o, 1e-6);
        EXPECT_NEAR(u.V, 100.0, 1e-9);
        EXPECT_NEAR(u.M_l, -20.0, 1e-9);
        EXPECT_NEAR(u.M_r, 20.0, 1e-9);
        EXPECT_NEAR(u.z, c.z, 1e-9);
        EXPECT_NEAR(u.a_sb, c.a_sb, 1e-3);
        if (c.V_Rdmax > 0.0) {
            EXPECT_NEAR(1.0 / std::tan(u.theta * M_PI / 180.0), 2.5, 1e-9);
            EXPECT_NEAR(u.V_Rdmax, c.V_Rdmax, 1e-3);
        }
    }
    // More compression at the same end moments and shear: the lever arm never rises and the
    // stirrups never fall, through the point where the second layer becomes compressed and on to a
    // chord compressed all over.
    CompressedChord chord(false);
    double z_before = 1e9, a_before = 0.0;
    for (double N_o = -100.0; N_o >= -700.0; N_o -= 10.0) {
        SCOPED_TRACE(N_o);
        ChordSection cs = Shallow_Chord(&chord.m.set, N_o);
        ASSERT_EQ(Design_Opening_Chords(1, &cs), kChordsDesigned);
        const ChordResults &u = cs.upper;
        EXPECT_LE(u.z, 11.0 + 1e-9);
        EXPECT_LE(u.z, z_before + 1e-9);
        EXPECT_GE(u.a_sb, a_before - 1e-9);
        z_before = u.z;
        a_before = u.a_sb;
    }
}

// A chord's shear width is the web width, also when the opening edge lies exactly at the underside of
// a flange and the chord is the flange alone. T beam: web 30 cm, flange 100 x 15 cm, h = 80, e_u =
// 35 cm; Leonhardt, N = 0, M = 100 kNm, V = 150 kN. For every e_o the strut resistance of the upper
// chord is V_Rd,max = ν b_w z f_cd/(cot θ + tan θ) with ν = 0.6 (1 - 30/250) = 0.528 and f_cd = 20:
// the width it implies is 300 mm, never the 1000 mm of the flange; and the steps of e_o move V_Rd,c
// by no more than the distance of the bar layers deepens (the chord's concrete carries its ends
// with a reserve, and d is that distance and the shallow zone the forces ask), the stirrups by a
// few per cent at most, V_Rd,max by no more beside the growth of the lever arm, which (the
// distance of the bar layers) deepens with the chord and no faster.
TEST(ChordDesign, ShearWidthOfAFlangeChordIsTheWeb) {
    Materials m;
    const double depths[] = {15.0, 15.05, 15.1, 15.15, 15.2, 15.5};
    ChordResults previous{};
    double previous_e_o = 0.0;
    for (double e_o : depths) {
        SCOPED_TRACE(e_o);
        ChordSection cs = Beam(&m.set, 0, 0.0, 100.0, 150.0);
        cs.shape = kShapeTSection;
        cs.b_t = 100.0;
        cs.h_t = 15.0;
        cs.e_o = e_o;
        ASSERT_EQ(Design_Opening_Chords(1, &cs), kChordsDesigned);
        const ChordResults &u = cs.upper;
        const double t = std::tan(u.theta * M_PI / 180.0);
        const double width_mm = u.V_Rdmax * 1000.0 / (0.528 * 20.0 * 10.0 * u.z / (1.0 / t + t));
        EXPECT_NEAR(width_mm, 300.0, 1e-6);
        if (e_o > 15.0) {
            const double layers = e_o - cs.d_oo - cs.d_uo;  // distance of the bar layers
            EXPECT_NEAR(u.V_Rdc, previous.V_Rdc, ((e_o - previous_e_o) / layers + 0.01) * previous.V_Rdc);
            EXPECT_NEAR(u.V_Rdmax, previous.V_Rdmax * u.z / previous.z, 0.03 * previous.V_Rdmax);
            EXPECT_LE(std::fabs(u.z - previous.z), e_o - previous_e_o + 1e-9);
            EXPECT_NEAR(u.a_sb, previous.a_sb, 0.03 * previous.a_sb + 0.01);
        }
        previous = u;
        previous_e_o = e_o;
    }
}

// The older code's global safety factor has a field of its own: a record filled for DIN 1045 (7.88)
// keeps the bar area in long_reinf and γ = 1.75 beside it. B 25, BSt 500, beam 30 x 50, bottom bars
// 5 cm above the bottom face in tension: d = 45, z = 0.9 d = 40.5 cm (z_c = 0.045 m from the top),
// V = 100 kN: τ0 = 100/(30·40.5) = 0.82305 MN/m² in zone 2, τ = τ0²/τ02 = 0.37634,
// a_s = 1.75·0.37634·30/500·100 = 3.9515 cm²/m.
TEST(ChordDesign, OlderCodeRecordKeepsItsGlobalFactor) {
    ConcreteMaterial concrete{};
    RebarMaterial steel{};
    NadEC2Params nad{};
    MaterialSet set{};
    Init_NAD_EC2_ByCode(1, &nad);
    set.n_concrete = set.n_steel = 1;
    set.concrete = &concrete;
    set.steel = &steel;
    set.nad = &nad;
    set.gamma_c = set.gamma_s = 1.0;
    concrete.grade = 1;  // B 25
    concrete.fck = 25.0;
    concrete.fcd = 17.5;
    concrete.eta1 = 1.0;
    steel.index = 2;  // BSt 500
    steel.fyk = steel.fy = steel.fyd = 500.0;

    DesignResult r{};
    r.eps_top = -0.0035, r.eps_bottom = 0.0100;
    r.eps_bars_top = -0.0030, r.eps_bars_bottom = 0.0090;
    r.z_compression = 0.045;
    r.As_bottom = 6e-4;
    r.safety_factor = 1.75;
    ShearSection s;
    Fill_Shear_Section(&s, ShearSectionInput{.shape = kShapeRectangle,
                                             .code_flag = 0,
                                             .h = 50.0,
                                             .b = 30.0,
                                             .a_top = 5.0,
                                             .a_bottom = 5.0,
                                             .material_set = &set,
                                             .steel_index = 2,
                                             .z_ref = 25.0,
                                             .A = 1500.0,
                                             .I = 312500.0,
                                             .plane = &r});
    EXPECT_DOUBLE_EQ(s.global_factor, 1.75);
    EXPECT_NEAR(s.long_reinf, 6.0, 1e-12);
    EXPECT_NEAR(s.lever_ratio, 0.9, 1e-12);
    s.V = s.V_0 = 100.0;
    EXPECT_EQ(Design_Shear_Torsion(0, &s), 0);
    EXPECT_NEAR(s.transverse_reinf[0], 3.951520, 1e-6);
}

// A chord's longitudinal bars are limited as a beam's (EN 1992-1-1 9.2.1.1 (3)): with the EN
// values the tension and the compression bars each to 0.04 A_c, under the German annex their sum to
// 0.08 A_c. A chord beyond the limit is refused, and the record keeps what its ends need and the
// limit. The upper chord of the fixture, 30 × 25 (A_c = 750 cm²: 30.00 cm² a layer, 60.00 cm²
// together), its bars 4 cm from both faces, in tension with both end moments alike (V = 0): between
// the layers (17 cm apart) each end splits N by the lever rule about the line of the force, 12.5 +
// 100 M/N cm below the top, with both layers at the steel's limit strain (σ from the law):
//  - N = 2400 kN, 4.25 cm below the centroid (M = 102 kNm): a quarter at the top, three quarters at
//    the bottom, 2400·0.75/σ ≈ 40 cm² beyond 30 (EN), the sum 2400/σ ≈ 53 cm² within 60 (German).
//    Equal layers carry the ends with 39.31 cm² each (a compression zone at the top; λ = 1.000 by
//    the resistance calculation of chord_resistance.h), a little less than the bottom's 39.43:
//    under the EN limit, which holds each layer, the refusal names the least larger layer of any
//    split that carries both ends, no more than the equal layers', beside a top layer of less;
//  - N = 2400 kN at the centroid: 2400/2/σ ≈ 27 cm² a layer, within 30;
//  - N = 3000 kN at the centroid: 33 cm² a layer, the sum 66 cm² beyond 60.
TEST(ChordDesign, BarsBeyondTheLargestReinforcementOfABeamAreRefused) {
    const struct {
        const char *what;
        bool german;
        double N, e;  // kN, cm below the centroid
        bool refused;
        double A_max;
        bool both_layers;
        double equal;  // equal layers named, each; 0: the bars by hand
    } cases[] = {
        {"EN, the bottom bars beyond 0.04 A_c", false, 2400.0, 4.25, true, 30.0, false, 39.31},
        {"German annex, both layers within 0.08 A_c", true, 2400.0, 4.25, false, 0.0, false, 0.0},
        {"EN, centric, each layer within", false, 2400.0, 0.0, false, 0.0, false, 0.0},
        {"German annex, centric, both layers beyond", true, 3000.0, 0.0, true, 60.0, true, 0.0},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        Materials m;
        m.set.nad->rules_indicator = k.german ? 1 : 0;
        const ChordSection cs = Beam(&m.set, METHOD_LEONHARDT, 0.0, 0.0, 0.0);
        const ChordShape g{kShapeRectangle, 25.0, 30.0, 0.0, 0.0, 4.0, 4.0, 3.0, 3.0,
                           12.5, 750.0, 39062.5, 30.0};
        ChordWork w;
        ChordResults c{};
        c.N = k.N;
        c.M_l = c.M_r = k.N * k.e / 100.0;
        double need = 0.0;
        Design_Chord_Ends(&w, &cs, 1, 1.0, g, &c, &need);
        // the bars by hand, with the stress the section's law gives at the limit strain
        const double sigma = SteelLaw_Stress(&w.section.steel[0], &w.section.concrete,
                                             w.section.steel[0].eps_u_t) / 1e4;  // kN/cm²
        const double z_N = 12.5 + k.e;
        const double top = k.N * (21.0 - z_N) / (17.0 * sigma), bottom = k.N * (z_N - 4.0) / (17.0 * sigma);
        if (k.refused) {
            EXPECT_EQ(c.A_s_top, -1.0);
            EXPECT_EQ(c.A_s_bottom, -1.0);
            EXPECT_EQ(c.a_sb, -1.0);
            if (k.equal > 0.0) {
                EXPECT_EQ(c.beyond.layout, kChordLayersLeastPair);
                EXPECT_LE(c.beyond.A_bottom, k.equal * 1.001);
                EXPECT_LT(c.beyond.A_top, c.beyond.A_bottom);
                EXPECT_LT(c.beyond.A_bottom, bottom);
                const chord_resistance::Laws laws = chord_resistance::Laws_Of(m.set);
                const chord_resistance::Chord chord = chord_resistance::Chord_Of(g);
                EXPECT_GE(chord_resistance::Resistance_Factor(laws, chord, c.beyond.A_top,
                                                              c.beyond.A_bottom, c.N, c.M_l),
                          chord_resistance::kCarries);
            } else {  // equal layers need what the ends' own do, within the solver's tolerance
                EXPECT_NEAR(c.beyond.A_top, top, 1e-3 * top);
                EXPECT_NEAR(c.beyond.A_bottom, bottom, 1e-3 * bottom);
            }
            EXPECT_DOUBLE_EQ(c.beyond.A_max, k.A_max);
            EXPECT_DOUBLE_EQ(c.beyond.ratio, k.A_max / 750.0);
            EXPECT_EQ(c.beyond.both_layers, k.both_layers);
            EXPECT_EQ(c.N, k.N);  // the forces stay for the text
        } else {
            EXPECT_NEAR(c.A_s_top, top, 1e-6);
            EXPECT_NEAR(c.A_s_bottom, bottom, 1e-6);
            EXPECT_EQ(c.beyond.A_max, 0.0);
        }
    }
}

// A compressed chord end just above the symmetric limit is designed with its bars where its moment
// asks them, which there needs more steel than the equal bars a millimetre of eccentricity before.
// The upper chord 31 × 16 (C45/55, EN values: 0.04·31·16 = 19.84 cm² a layer), its bars 4 cm below
// the top and 5 cm above the opening, N = -941.5 kN: the left end (M = -46.33 kNm, e/h = 46.33/
// 941.5/0.16 = 0.308) has equal bars; the right end (53.47 kNm, e/h = 0.355, in the band above
// 0.35) needs 19.86 cm² at the top with its own bars, beyond the limit, where the equal bars of a
// symmetric design carry it within it. The chord takes the pair of least steel that carries both
// ends, within the limit in each layer (refused, it was designed with a little less and with a
// little more compression, an end then below the limit).
TEST(ChordDesign, AnEndJustAboveTheSymmetricLimitIsCarriedWithinTheLargestReinforcement) {
    Materials m;
    m.set.concrete[0].grade = 12;  // C45/55
    MaterialSet_Compute(&m.set, 0);
    ASSERT_EQ(m.set.concrete[0].fck, 45.0);
    const ChordSection cs = Beam(&m.set, METHOD_LEONHARDT, 0.0, 0.0, 0.0);
    const ChordShape g{kShapeRectangle, 16.0, 31.0, 0.0, 0.0, 4.0, 5.0, 3.0, 4.0,
                       8.0, 496.0, 31.0 * 16.0 * 16.0 * 16.0 / 12.0, 31.0};
    const double N = -941.5, M_l = -46.33, M_r = 53.47;
    ASSERT_EQ(Chord_End_Bending_Mode(N, M_l, g.h), kDesignSymmetric);
    ASSERT_GT(Chord_Symmetric_Weight(N, M_r, g.h), 0.0);
    // the right end with its own bars
    ChordWork w;
    ASSERT_EQ(Set_Section_Shape(&w.section, g.shape, g.h, g.b_w, 0.0, 0.0, 0.0, 0.0, g.a_top,
                                g.a_bottom, g.z_ref, &m.set),
              1);
    DesignResult own{};
    ASSERT_EQ(Design_Section_NM(&w.section, N, M_r, 1.0, kDesignTwoLayers, &own), 0);
    EXPECT_GT(own.As_top * 1e4, 19.84);

    ChordResults c{};
    c.N = N, c.M_l = M_l, c.M_r = M_r, c.V = 50.0;
    double need = 0.0;
    Design_Chord_Ends(&w, &cs, 1, 1.0, g, &c, &need);
    EXPECT_EQ(c.beyond.A_max, 0.0);
    EXPECT_GT(c.A_s_top, 0.0);
    EXPECT_LE(std::max(c.A_s_top, c.A_s_bottom), 19.84);
    const chord_resistance::Laws laws = chord_resistance::Laws_Of(m.set);
    const chord_resistance::Chord chord = chord_resistance::Chord_Of(g);
    for (double M : {M_l, M_r})
        EXPECT_GE(chord_resistance::Resistance_Factor(laws, chord, c.A_s_top, c.A_s_bottom, N, M),
                  chord_resistance::kCarries);
    EXPECT_GE(c.a_sb, 0.0);
}

}  // namespace
