// The rules of "Heft 459, DAfStb" worked by hand on the beam 30/80 (cm, kN, kNcm): the moment zero
// point moved by the moment, and the hanger reinforcement in two groups (the anchorage of the chord
// bars and the transfer of its forces into the solid beam).
#include <gtest/gtest.h>

#include "method_statics.h"

namespace {

using namespace method_test;

const OpeningMethodRules &Heft459() { return *Opening_Method_Rules(METHOD_HEFT_459); }

// δ = (1/A_o + 1/A_u)(I_o + I_u)/z² = (1/750 + 1/1050) · 146250/50² = 117/875, taken as
// δ/(δ + 1) = 117/992; with M/V = 25000/150 cm on l = 60 cm the zero point moves by e = δ (M/V)/l.
TEST(MethodHeft459, ZeroPointMovedByTheMoment) {
    ASSERT_NE(Heft459().zero_point_shift, nullptr);
    EXPECT_EQ(Heft459().zero_point, ZERO_POINT_MOVED);
    const struct {
        const char *what;
        double M, V, z, l, e;
    } cases[] = {
        {"M/V = 166.7 cm", 25000.0, 150.0, 50.0, 60.0, 117.0 / 992.0 * 25000.0 / 150.0 / 60.0},
        {"M/V = 200 cm", 20000.0, 100.0, 50.0, 60.0, 0.3931452},   // 117/992 · 200/60
        {"negative shear", 20000.0, -100.0, 50.0, 60.0, -0.3931452},
        {"on the span 1.2 l_A", 20000.0, 100.0, 50.0, 72.0, 0.3276210},
        // δ = (2/875) · 146250/1000² = 0.00033 < 0.001: no move
        {"stiff lever arm", 20000.0, 100.0, 1000.0, 60.0, 0.0},
        {"no lever arm", 20000.0, 100.0, 0.0, 60.0, 0.0},
        {"no span", 20000.0, 100.0, 50.0, 0.0, 0.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        OpeningStatics o = Beam_30_80();
        o.M = c.M, o.V = c.V, o.z = c.z, o.l = c.l;
        EXPECT_NEAR(Heft459().zero_point_shift(o), c.e, kHand);
    }
    EXPECT_DOUBLE_EQ(Heft459().clamped_span, 1.0);
}

// A_s1 hangs up the compression chord's share of V over 1.3 min(e_o, e_u) = 1.3 · 25 = 32.5 cm,
// A_s2 the anchorage forces 1.3 |V| over 0.9 h = 72 cm.
TEST(MethodHeft459, HangersInTwoGroups) {
    // both groups stand beside both edges: the anchorage next to the opening, then the transfer
    const HangerGroupKind *groups = Heft459().hanger_groups;
    EXPECT_TRUE(Hanger_Groups_Beside_Both_Edges(groups));
    EXPECT_STREQ(groups[0].index, "1");
    EXPECT_STREQ(groups[0].label, "Verankerung der Gurtbewehrung");
    EXPECT_STREQ(groups[1].index, "2");
    const struct {
        double share, V, T_1, T_2;
    } cases[] = {{0.3, 150.0, 45.0, 195.0}, {0.6, -100.0, 60.0, 130.0}, {0.5, 0.0, 0.0, 0.0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "share " << c.share << " V " << c.V);
        OpeningStatics o = Beam_30_80();
        o.V = c.V;
        HangerGroup g[HANGER_GROUP_COUNT]{};
        Heft459().hangers(o, ChordShears{c.share, c.share * c.V, (1.0 - c.share) * c.V}, g);
        EXPECT_NEAR(g[0].T, c.T_1, kHand);
        EXPECT_NEAR(g[0].w, 32.5, kHand);
        EXPECT_NEAR(g[1].T, c.T_2, kHand);
        EXPECT_NEAR(g[1].w, 72.0, kHand);
    }
}

TEST(MethodHeft459, ChordForcesAtTheChordCentroidsAndGrossStiffnesses) {
    const OpeningStatics o = Beam_30_80();
    double z = 0.0, a = 0.0;
    Heft459().lever_arm(o, &z, &a);
    EXPECT_NEAR(z, 50.0, kHand);
    EXPECT_NEAR(a, 27.5, kHand);
    EXPECT_EQ(Heft459().stiffness_factor, nullptr);
    EXPECT_EQ(Heft459().chord_forces, nullptr);
}

}  // namespace
