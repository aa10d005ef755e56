// The rules of "Heft 599, DAfStb" worked by hand on the beam 30/80 (cm, kN, kNcm): the chord forces
// at the resultants of the whole section's design, the secondary moments of a chord in tension whose
// force acts off its centroid, and the hangers from the normal force, the moment and the chord shear.
#include <gtest/gtest.h>

#include "method_statics.h"

namespace {

using namespace method_test;

const OpeningMethodRules &Heft599() { return *Opening_Method_Rules(METHOD_HEFT_599); }

TEST(MethodHeft599, LeverArmBetweenTheResultants) {
    const struct {
        const char *what;
        double M, z_tension, z_compression;
        bool compression_zone;
        double z, a;
    } cases[] = {
        // bars at 74 cm, compression at 6 cm: z = 68, the upper force at the compression: a = 40 - 6
        {"sagging", 25000.0, 74.0, 6.0, true, 68.0, 34.0},
        // bars at 5 cm, compression at 76 cm: z = 71, the upper force at the bars: a = 40 - 5
        {"hogging", -25000.0, 5.0, 76.0, true, 71.0, 35.0},
        // no bar in tension, or no compression: the chord centroids, 50 cm apart
        {"compressed all over", 25000.0, -1.0, 30.0, true, 50.0, 27.5},
        {"in tension all over", 25000.0, 74.0, 6.0, false, 50.0, 27.5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        OpeningStatics o = Beam_30_80();
        o.M = c.M, o.z_tension = c.z_tension, o.z_compression = c.z_compression;
        o.compression_zone = c.compression_zone;
        double z = 0.0, a = 0.0;
        Heft599().lever_arm(o, &z, &a);
        EXPECT_NEAR(z, c.z, kHand);
        EXPECT_NEAR(a, c.a, kHand);
    }
}

// With z = 68 and a = 34 the upper chord force acts 40 - 34 = 6 cm below the top edge, 6.5 cm above
// the upper chord's centroid (12.5 cm); the lower one 6 + 68 = 74 cm below the top edge, 11.5 cm
// below the lower chord's centroid (80 - 35 + 17.5 = 62.5 cm). Only a chord in tension gets the
// moment of its force about its centroid.
TEST(MethodHeft599, SecondaryMomentsOfAChordInTension) {
    ASSERT_NE(Heft599().secondary_moments, nullptr);
    const struct {
        double N_o, N_u, M_o, M_u;
    } cases[] = {
        {100.0, 200.0, -650.0, 2300.0},  // -6.5 · 100, 11.5 · 200
        {-100.0, 200.0, 0.0, 2300.0},    // the upper chord compressed
        {100.0, -200.0, -650.0, 0.0},    // the lower chord compressed
        {0.0, 0.0, 0.0, 0.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "N_o " << c.N_o << " N_u " << c.N_u);
        OpeningStatics o = Beam_30_80();
        o.z = 68.0, o.a = 34.0;
        double M_o = 1.0, M_u = 1.0;
        Heft599().secondary_moments(o, c.N_o, c.N_u, &M_o, &M_u);
        EXPECT_NEAR(M_o, c.M_o, kHand);
        EXPECT_NEAR(M_u, c.M_u, kHand);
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
