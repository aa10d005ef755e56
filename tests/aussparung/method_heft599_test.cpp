// The rules of "Heft 599, DAfStb" worked by hand on the beam 30/80 (cm, kN, kNcm): the lever arm
// between the resultants of the whole section's design, the chord forces and chord moments from its
// stresses, and the hangers from the normal force, the moment and the chord shear.
#include <gtest/gtest.h>

#include "method_statics.h"

namespace {

using namespace method_test;

const OpeningMethodRules &Heft599() { return *Opening_Method_Rules(METHOD_HEFT_599); }

TEST(MethodHeft599, LeverArmBetweenTheResultants) {
    const struct {
        const char *what;
        double M, z_tension, z_compression;
        double z, a;
    } cases[] = {
        // bars at 74 cm, compression at 6 cm: z = 68, the upper force at the compression: a = 40 - 6
        {"sagging", 25000.0, 74.0, 6.0, 68.0, 34.0},
        // bars at 5 cm, compression at 76 cm: z = 71, the upper force at the bars: a = 40 - 5
        {"hogging", -25000.0, 5.0, 76.0, 71.0, 35.0},
        // no bar in tension: the chord design gives the bottom bars, where tension begins (74 cm);
        // the compression resultant of the section compressed all over at 30 cm: z = 44, a = 10
        {"compressed all over", 25000.0, 74.0, 30.0, 44.0, 10.0},
        // no compression: the top face, where compression begins; the bars' resultant at 50 cm
        {"in tension all over", 25000.0, 50.0, 0.0, 50.0, 40.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        OpeningStatics o = Beam_30_80();
        o.M = c.M, o.z_tension = c.z_tension, o.z_compression = c.z_compression;
        double z = 0.0, a = 0.0;
        Heft599().lever_arm(o, &z, &a);
        EXPECT_NEAR(z, c.z, kHand);
        EXPECT_NEAR(a, c.a, kHand);
    }
}

// Each chord takes the whole section's stresses over its own concrete and bars: their force, and
// their moment about its centroid as its chord moment; the rest, the web across the opening
// (25 .. 45 cm), goes to the chord centroids (12.5 and 62.5 cm, z = 50, a = 27.5) by the lever rule.
//  - Compression zone within the upper chord, N = -300, M = 37400 kNcm: concrete -700 kN at 6 cm,
//    the bottom bars +400 kN at 74 cm (-700·(6 - 40) + 400·(74 - 40) = 37400). Nothing in the web:
//    N_o = -700 with M_o = -700·(6 - 12.5) = 4550, N_u = 400 with M_u = 400·(74 - 62.5) = 4600. The
//    forces are those of the resultants (z = 68, a = 34: ((68 - 34)·(-300) - 37400)/68 = -700), now
//    with the compressed chord's moment as well.
//  - A zone 2 cm into the web, N = -300, M = 34860: concrete -640 kN at 8 cm in the upper chord and
//    -60 kN at 27 cm in the web, bars +400 kN at 74 cm (-640·(-32) - 60·(-13) + 400·34 = 34860).
//    M_o = -640·(8 - 12.5) = 2880, M_u = 4600; the web's -60 kN lie 14.5 cm below the upper and 35.5
//    cm above the lower centroid: -60·35.5/50 = -42.6 to the upper, -17.4 to the lower chord:
//    N_o = -682.6, N_u = 382.6.
//  - Uniform compression, N = -2000, M = 0: -0.8333 kN/cm² over 750, 1050 and 600 cm² (web at
//    35 cm): -625 - 275 = -900 and -875 - 225 = -1100, no chord moment (the lever rule about the
//    centroids of the whole force gives the same).
TEST(MethodHeft599, ChordForcesFromTheStressesOfTheWholeSection) {
    const struct {
        const char *what;
        double N, M;
        ChordForces plane, expected;
    } cases[] = {
        {"zone within the upper chord", -300.0, 37400.0, {-700.0, 400.0, 4550.0, 4600.0},
         {-700.0, 400.0, 4550.0, 4600.0}},
        {"zone into the web", -300.0, 34860.0, {-640.0, 400.0, 2880.0, 4600.0},
         {-682.6, 382.6, 2880.0, 4600.0}},
        {"uniform compression", -2000.0, 0.0, {-625.0, -875.0, 0.0, 0.0},
         {-900.0, -1100.0, 0.0, 0.0}},
    };
    ASSERT_NE(Heft599().chord_forces, nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        OpeningStatics o = Beam_30_80();
        o.N = c.N, o.M = c.M;
        o.plane = c.plane;
        ChordForces f{};
        Heft599().chord_forces(o, &f);
        EXPECT_NEAR(f.N_o, c.expected.N_o, kHand);
        EXPECT_NEAR(f.N_u, c.expected.N_u, kHand);
        EXPECT_NEAR(f.M_o, c.expected.M_o, kHand);
        EXPECT_NEAR(f.M_u, c.expected.M_u, kHand);
        // together N, and about the centroid (40 cm) M
        EXPECT_NEAR(f.N_o + f.N_u, c.N, kHand);
        EXPECT_NEAR(f.N_o * (12.5 - 40.0) + f.M_o + f.N_u * (62.5 - 40.0) + f.M_u, c.M, 1e-6);
    }
}

// N = -300 kN: T_N = 0.125 (750 + 1050) · 300/2400 = 28.125 kN.
// Sagging, M = 25000 kNcm: d = 74, the compressed chord e_o = 25 < x = 0.4 · 74 = 29.6, so
// T_M = (29.6 - 25) · 0.4 · 25000/(68 · 74) = 9.1414944 kN. On the span l = 72 (1.2 l_A):
// k_o = 0.1 · 72/74 + 72/(3 · 25) + 1 = 2.0572973, k_u = 0.1 · 72/74 + 72/(3 · 35) + 1 = 1.7830116.
// Hogging, M = -25000 kNcm: d = 75, x = 30 within the compressed chord e_u = 35: T_M = 0;
// k_o = 0.096 + 0.96 + 1 = 2.056, k_u = 0.096 + 0.6857143 + 1 = 1.7817143.
TEST(MethodHeft599, HangersFromNormalForceMomentAndChordShear) {
    const struct {
        const char *what;
        double M, V, T_l, T_r;
    } cases[] = {
        // V > 0: left the lower chord's |V_u| k_u, right the upper chord's |V_o| k_o
        {"sagging", 25000.0, 150.0, 50.0 * 1.7830116 + 37.2664944, 100.0 * 2.0572973 + 37.2664944},
        // V < 0: the chords change sides
        {"sagging, V < 0", 25000.0, -150.0, 100.0 * 2.0572973 + 37.2664944,
         50.0 * 1.7830116 + 37.2664944},
        {"hogging", -25000.0, 150.0, 50.0 * 1.7817143 + 28.125, 100.0 * 2.056 + 28.125},
        {"no shear", 25000.0, 0.0, 37.2664944, 37.2664944},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        OpeningStatics o = Beam_30_80();
        o.M = c.M, o.V = c.V;
        o.z = 68.0, o.l = 72.0;
        HangerGroup g[HANGER_GROUP_COUNT]{};  // |V_o| = 100, |V_u| = 50
        Heft599().hangers(o, ChordShears{2.0 / 3.0, c.V * 2.0 / 3.0, c.V / 3.0}, g);
        EXPECT_NEAR(g[0].T, c.T_l, 1e-5);
        EXPECT_NEAR(g[1].T, c.T_r, 1e-5);
        EXPECT_NEAR(g[0].w, 24.0, kHand);  // 0.3 · 80
        EXPECT_NEAR(g[1].w, 24.0, kHand);
    }
    EXPECT_EQ(Heft599().hanger_groups, kHangersLeftRight);  // left, right
}

// With the zero point of Heft 459 the hangers spread over 0.2 l_A = 12 cm when that is less than
// 0.3 h = 24 cm.
TEST(MethodHeft599, HangerWidthWithTheMovedZeroPoint) {
    OpeningStatics o = Beam_30_80();
    o.z = 68.0, o.l = 72.0;
    o.zero_point_moved = true;
    HangerGroup g[HANGER_GROUP_COUNT]{};
    Heft599().hangers(o, ChordShears{0.6, 90.0, 60.0}, g);
    EXPECT_NEAR(g[0].w, 12.0, kHand);
    EXPECT_NEAR(g[1].w, 12.0, kHand);
    o.l_A = 150.0;  // 0.2 · 150 = 30 > 24
    Heft599().hangers(o, ChordShears{0.6, 90.0, 60.0}, g);
    EXPECT_NEAR(g[0].w, 24.0, kHand);
    EXPECT_EQ(Heft599().zero_point_shift, Opening_Method_Rules(METHOD_HEFT_459)->zero_point_shift);
    EXPECT_EQ(Heft599().stiffness_factor, Opening_Method_Rules(METHOD_HEFT_399)->stiffness_factor);
    EXPECT_DOUBLE_EQ(Heft599().clamped_span, 1.2);
}

}  // namespace
