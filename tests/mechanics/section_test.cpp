// Section record and shapes: layer stacks, bar layers, laws from the material set.
#include "mechanics/section.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "solver_fixtures.h"

namespace {

using solver_test::MaterialFixture;

SectionRecord Blank() {
    SectionRecord s;
    std::memset(&s, 0, sizeof s);
    return s;
}

TEST(SectionShape, RectangleInMetresWithBarLayersAndZeroFurtherBars) {
    MaterialFixture m;
    SectionRecord s = Blank();
    ASSERT_EQ(1, Set_Section_Shape(&s, kShapeRectangle, 40, 30, 0, 0, 0, 0, 5, 5, 20, &m.set));
    EXPECT_EQ(1, s.n_layers);
    EXPECT_DOUBLE_EQ(0.0, s.z_top[0]);
    EXPECT_DOUBLE_EQ(0.40, s.z_bottom[0]);
    EXPECT_DOUBLE_EQ(0.30, s.b_top[0]);
    EXPECT_DOUBLE_EQ(0.30, s.b_zero[0]);
    EXPECT_DOUBLE_EQ(0.0, s.slope[0]);
    EXPECT_DOUBLE_EQ(0.40, s.h);
    EXPECT_DOUBLE_EQ(0.20, s.z_ref);
    EXPECT_DOUBLE_EQ(0.05, s.z_bars_top);
    EXPECT_DOUBLE_EQ(0.35, s.z_bars_bottom);
    EXPECT_EQ(2, s.bar_count);
    EXPECT_DOUBLE_EQ(0.35, s.bar_depth[0]);
    EXPECT_DOUBLE_EQ(0.05, s.bar_depth[1]);
    EXPECT_EQ(0.0, s.bar_area[0]);
    EXPECT_EQ(0.0, s.bar_area[1]);
    EXPECT_EQ(0, s.flags);
    EXPECT_EQ(100.0, s.upper_percent);
    // Laws in kN/m² and plain strains.
    EXPECT_DOUBLE_EQ(17000.0, s.concrete.fcd);
    EXPECT_DOUBLE_EQ(-0.0035, s.concrete.eps_cu);
    EXPECT_DOUBLE_EQ(-0.002, s.concrete.eps_c2);
    EXPECT_NEAR(434782.6087, s.steel[1].fy_t, 1e-4);
    EXPECT_NEAR(1.05, s.steel[1].k_t, 1e-12);
    EXPECT_DOUBLE_EQ(0.025, s.steel[1].eps_u_t);
    EXPECT_DOUBLE_EQ(2e8, s.steel[1].Es_t);
}

TEST(SectionShape, TAndISectionLayersChainFromTopToBottom) {
    MaterialFixture m;
    SectionRecord t = Blank();
    ASSERT_EQ(1, Set_Section_Shape(&t, kShapeTSection, 60, 25, 15, 80, 0, 0, 5, 5, 20, &m.set));
    ASSERT_EQ(2, t.n_layers);
    EXPECT_DOUBLE_EQ(0.80, t.b_top[0]);
    EXPECT_DOUBLE_EQ(0.15, t.z_bottom[0]);
    EXPECT_DOUBLE_EQ(0.15, t.z_top[1]);
    EXPECT_DOUBLE_EQ(0.25, t.b_top[1]);

    SectionRecord i = Blank();
    ASSERT_EQ(1, Set_Section_Shape(&i, kShapeISection, 80, 20, 15, 60, 12, 40, 5, 5, 40, &m.set));
    ASSERT_EQ(3, i.n_layers);
    const double chain[4] = {0.0, 0.15, 0.68, 0.80};
    for (int k = 0; k < 3; ++k) {
        EXPECT_DOUBLE_EQ(chain[k], i.z_top[k]);
        EXPECT_DOUBLE_EQ(chain[k + 1], i.z_bottom[k]);
    }
    EXPECT_DOUBLE_EQ(0.40, i.b_bottom[2]);
}

TEST(SectionShape, UnknownShapeLeavesTheRecordUnchanged) {
    MaterialFixture m;
    SectionRecord s = Blank();
    Set_Default_Section(&s);
    const SectionRecord before = s;
    EXPECT_EQ(0, Set_Section_Shape(&s, 4, 40, 30, 0, 0, 0, 0, 5, 5, 20, &m.set));
    EXPECT_EQ(0, Set_Section_Shape(&s, -1, 40, 30, 0, 0, 0, 0, 5, 5, 20, &m.set));
    EXPECT_EQ(0, Set_Section_Shape(&s, 0, 40, 30, 0, 0, 0, 0, 5, 5, 20, nullptr));
    EXPECT_EQ(0, std::memcmp(&before, &s, sizeof s));
}

// The material set keeps the bottom bars in steel entry 0 and the top bars in entry 1; the upper
// layer (law 0) must get the top entry, everything else the bottom entry.
TEST(SectionShape, EachBarLayerGetsTheSteelOfItsMaterialEntry) {
    MaterialFixture m;
    m.steel[MaterialSet_Steel_Top].fyd = 300.0;
    m.steel[MaterialSet_Steel_Top].ftd = 330.0;
    m.steel[MaterialSet_Steel_Top].eps_uk = 50.0;
    SectionRecord s = Blank();
    ASSERT_EQ(1, Set_Section_Shape(&s, kShapeRectangle, 40, 30, 0, 0, 0, 0, 5, 5, 20, &m.set));
    EXPECT_DOUBLE_EQ(300000.0, s.steel[0].fy_t);
    EXPECT_DOUBLE_EQ(1.1, s.steel[0].k_t);
    EXPECT_DOUBLE_EQ(0.05, s.steel[0].eps_u_t);
    for (int i = 1; i < 4; ++i) {
        EXPECT_NEAR(434782.6087, s.steel[i].fy_t, 1e-4) << "law " << i;
        EXPECT_DOUBLE_EQ(0.025, s.steel[i].eps_u_t) << "law " << i;
    }
}

TEST(SectionShape, ConcreteWithoutTensileStrengthHasNoTensionBranch) {
    MaterialFixture m;
    m.concrete[0].fctm = 0.0;
    m.concrete[0].eps_ct_lim = 0.2;
    m.concrete[0].eps_ct1 = 0.1;
    SectionRecord s = Blank();
    Set_Section_Shape(&s, kShapeRectangle, 40, 30, 0, 0, 0, 0, 5, 5, 20, &m.set);
    EXPECT_EQ(0.0, s.concrete.fct);
    EXPECT_EQ(0.0, s.concrete.eps_ct_lim);
    EXPECT_EQ(0.0, s.concrete.eps_ct1);

    m.concrete[0].fctm = 2.9;
    Set_Section_Shape(&s, kShapeRectangle, 40, 30, 0, 0, 0, 0, 5, 5, 20, &m.set);
    EXPECT_DOUBLE_EQ(2900.0, s.concrete.fct);
    EXPECT_DOUBLE_EQ(0.0002, s.concrete.eps_ct_lim);
    EXPECT_DOUBLE_EQ(0.0001, s.concrete.eps_ct1);
}

TEST(SectionShape, CircleLayersHaveTheAreaOfTheCircle) {
    SectionRecord s = Blank();
    const double R = 0.4;
    ASSERT_EQ(1, Set_Circular_Section(&s, R, 0.0));
    ASSERT_EQ(64, s.n_layers);
    EXPECT_NEAR(M_PI * R * R, Section_Concrete_Area(&s), 1e-14);
    const double Rp = R * 1.0002008339103527;
    EXPECT_DOUBLE_EQ(2.0 * Rp, s.h);
    EXPECT_DOUBLE_EQ(Rp, s.z_ref);
    EXPECT_DOUBLE_EQ(s.h, s.z_bottom[63]);
    EXPECT_EQ(0.0, s.b_top[0]);
    EXPECT_NEAR(0.0, s.b_bottom[63], 1e-15);
    EXPECT_NEAR(Rp - R, Circle_Radius_Increase(), 1e-17);
    EXPECT_NEAR(Rp, Section_Centroid(&s), 1e-12);
    // The width law of every layer reproduces its two widths.
    for (int i = 0; i < 64; ++i) {
        EXPECT_NEAR(s.b_top[i], s.b_zero[i] + s.slope[i] * s.z_top[i], 1e-12);
        EXPECT_NEAR(s.b_bottom[i], s.b_zero[i] + s.slope[i] * s.z_bottom[i], 1e-12);
    }
}

TEST(SectionShape, AnnulusSubtractsTheHoleOnlyStrictlyInsideIt) {
    SectionRecord full = Blank(), ring = Blank();
    Set_Circular_Section(&full, 0.5, 0.0);
    Set_Circular_Section(&ring, 0.5, 0.3);
    const double Rp = 0.5 * 1.0002008339103527, rp = 0.3 * 1.0002008339103527;
    int inside = 0;
    for (int j = 0; j < 64; ++j) {
        const double z = full.z_top[j];
        if (z > Rp - rp && z < Rp + rp) {
            ++inside;
            EXPECT_LT(ring.b_top[j], full.b_top[j]);
        } else {
            EXPECT_EQ(full.b_top[j], ring.b_top[j]) << "boundary " << j;
        }
    }
    EXPECT_GT(inside, 20);
    // The hole uses the outer boundaries: its polygon is coarse, the ring area only close.
    EXPECT_NEAR(M_PI * (0.25 - 0.09), Section_Concrete_Area(&ring), 0.01);
}

TEST(SectionShape, CircleShapeSetsBarCirclesInsteadOfLayers) {
    MaterialFixture m;
    SectionRecord s = Blank();
    ASSERT_EQ(1, Set_Section_Shape(&s, kShapeCircle, 40, 0, 10, 0, 0, 0, 5, 6, 0, &m.set));
    EXPECT_EQ(64, s.n_layers);
    EXPECT_DOUBLE_EQ(0.34, s.r_bars_outer);
    EXPECT_DOUBLE_EQ(0.15, s.r_bars_inner);
    EXPECT_EQ(-1.0, s.outer_ring_limit);
    EXPECT_EQ(0.0, s.z_bars_top);
    EXPECT_EQ(0.0, s.z_bars_bottom);
    EXPECT_EQ(2, s.bar_count);
    EXPECT_EQ(0.0, s.bar_depth[0]);
}

TEST(SectionCentroid, DefaultSectionAndDegenerateCases) {
    SectionRecord s = Blank();
    Set_Default_Section(&s);
    EXPECT_DOUBLE_EQ(0.1, Section_Centroid(&s));
    s.n_layers = 0;
    EXPECT_EQ(0.0, Section_Centroid(&s));

    SectionRecord t = Blank();
    Set_T_Section(&t, 0.6, 0.15, 0.8, 0.25);
    // Flange 0.12 m² at 0.075, web 0.1125 m² at 0.375.
    EXPECT_NEAR((0.12 * 0.075 + 0.1125 * 0.375) / 0.2325, t.z_ref, 1e-14);
}

}  // namespace
