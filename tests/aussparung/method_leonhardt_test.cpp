// The rules of "F. Leonhardt" worked by hand on the beam 30/80 (cm, kN, kNcm): the chord forces at
// the chord centroids, the zero point always in the middle, V shared by the gross stiffnesses, no
// secondary moments, hangers for 0.8 |V| on each side over 0.3 h.
#include <gtest/gtest.h>

#include "method_statics.h"

namespace {

using namespace method_test;

const OpeningMethodRules &Leonhardt() { return *Opening_Method_Rules(METHOD_LEONHARDT); }

TEST(MethodLeonhardt, ChordForcesAtTheChordCentroids) {
    const OpeningStatics o = Beam_30_80();
    double z = 0.0, a = 0.0;
    Leonhardt().lever_arm(o, &z, &a);
    EXPECT_NEAR(z, 50.0, kHand);  // 80 - 35 + 17.5 - 12.5
    EXPECT_NEAR(a, 27.5, kHand);  // 40 - 12.5
    // a hogging moment moves nothing
    OpeningStatics hogging = o;
    hogging.M = -25000.0;
    Leonhardt().lever_arm(hogging, &z, &a);
    EXPECT_NEAR(z, 50.0, kHand);
    EXPECT_NEAR(a, 27.5, kHand);
}

TEST(MethodLeonhardt, ZeroPointInTheMiddleAndGrossStiffnesses) {
    EXPECT_EQ(Leonhardt().zero_point, ZERO_POINT_MIDDLE);
    EXPECT_EQ(Leonhardt().zero_point_shift, nullptr);
    EXPECT_EQ(Leonhardt().stiffness_factor, nullptr);
    EXPECT_EQ(Leonhardt().chord_forces, nullptr);
    EXPECT_FALSE(Leonhardt().warns_near_support);
}

TEST(MethodLeonhardt, HangersForEightTenthsOfVOnEachSide) {
    const struct {
        double V, T;
    } cases[] = {{150.0, 120.0}, {-120.0, 96.0}, {0.0, 0.0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.V);
        OpeningStatics o = Beam_30_80();
        o.V = c.V;
        HangerGroup g[HANGER_GROUP_COUNT]{};
        Leonhardt().hangers(o, ChordShears{0.3, 0.3 * c.V, 0.7 * c.V}, g);
        EXPECT_NEAR(g[0].T, c.T, kHand);
        EXPECT_NEAR(g[1].T, c.T, kHand);
        EXPECT_NEAR(g[0].w, 24.0, kHand);  // 0.3 · 80
        EXPECT_NEAR(g[1].w, 24.0, kHand);
    }
    // one group beside each edge of the opening
    EXPECT_EQ(Leonhardt().hanger_groups, kHangersLeftRight);
    EXPECT_EQ(kHangersLeftRight[0].sides, HANGERS_LEFT);
    EXPECT_EQ(kHangersLeftRight[1].sides, HANGERS_RIGHT);
}

}  // namespace
