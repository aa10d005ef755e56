// The rules of "Heft 399, DAfStb" worked by hand on the beam 30/80 (cm, kN, kNcm): the lever arm
// 0.85 d with the compression force 0.15 d below the compressed edge (the tension force at the top
// bars under a hogging moment), chords spanning 1.2 l_A, and the effective stiffness factor of a
// cracked chord, which shares V between the chords.
#include <gtest/gtest.h>

#include "method_statics.h"

namespace {

using namespace method_test;

const OpeningMethodRules &Heft399() { return *Opening_Method_Rules(METHOD_HEFT_399); }

TEST(MethodHeft399, LeverArmOfTheWholeSection) {
    const struct {
        const char *what;
        double M, z, a;
    } cases[] = {
        // d = 80 - 6 = 74: z = 0.85 · 74, a = 40 - 0.15 · 74
        {"sagging", 25000.0, 62.9, 28.9},
        {"no moment", 0.0, 62.9, 28.9},
        // d = 80 - 5 = 75: z = 0.85 · 75, the tension force at the top bars: a = 40 - 5
        {"hogging", -25000.0, 63.75, 35.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        OpeningStatics o = Beam_30_80();
        o.M = c.M;
        double z = 0.0, a = 0.0;
        Heft399().lever_arm(o, &z, &a);
        EXPECT_NEAR(z, c.z, kHand);
        EXPECT_NEAR(a, c.a, kHand);
    }
}

TEST(MethodHeft399, EffectiveStiffnessOfACrackedChord) {
    const struct {
        const char *what;
        double nu, rho_1, rho_2, k;
    } cases[] = {
        {"compressed: gross", -0.2, 1.0, 1.0, 1.0},
        {"in tension: 0.2 + 0.06 · (0.5 + 0.8)", 0.2, 0.5, 0.8, 0.278},
        {"in tension without bars", 0.5, 0.0, 0.0, 0.2},
        {"between, one layer above 0.6 %", 0.0, 0.7, 0.1, 0.65},
        {"between, no layer above 0.6 %", 0.0, 0.6, 0.6, 1.0},
        {"at nu = -0.15: between", -0.15, 0.9, 0.0, 0.65},
        {"at nu = 0.15: between", 0.15, 0.9, 0.9, 0.65},
    };
    ASSERT_NE(Heft399().stiffness_factor, nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(Heft399().stiffness_factor(c.nu, c.rho_1, c.rho_2), c.k, kHand);
    }
}

TEST(MethodHeft399, ChordsClampedInTheSolidBeam) {
    EXPECT_DOUBLE_EQ(Heft399().clamped_span, 1.2);  // 0.1 l_A before and beyond the opening
    EXPECT_EQ(Heft399().zero_point, ZERO_POINT_CHOSEN);
    EXPECT_NE(Heft399().zero_point_shift, nullptr);
    EXPECT_EQ(Heft399().chord_forces, nullptr);
    EXPECT_TRUE(Heft399().warns_near_support);
}

}  // namespace
