// Section forces, two-layer and common bar areas, the walk along the strain domains.
#include "mechanics/section_forces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "mechanics/design_result.h"
#include "solver_fixtures.h"

namespace {

SectionRecord DefaultRectangle() {
    SectionRecord s;
    std::memset(&s, 0, sizeof s);
    Set_Default_Section(&s);
    s.h = 0.5;
    s.z_bottom[0] = 0.5;
    s.b_top[0] = s.b_bottom[0] = s.b_zero[0] = 0.3;
    s.z_ref = 0.25;
    s.z_bars_top = 0.05;
    s.z_bars_bottom = 0.45;
    return s;
}

TEST(SectionForces, UniformCompressionOfPlainConcrete) {
    const SectionRecord s = DefaultRectangle();
    double N, M;
    EXPECT_EQ(1, Section_Forces_NM(&s, nullptr, nullptr, 0, -0.002, -0.002, 0, &N, &M));
    EXPECT_NEAR(-2625.0, N, 1e-9);
    EXPECT_NEAR(0.0, M, 1e-9);
}

// Which law each given bar uses: give the laws different yield stresses and read the forces.
TEST(SectionForces, LawOfEachGivenBar) {
    SectionRecord s = DefaultRectangle();
    s.n_layers = 0;  // bars only
    s.steel[0].fy_t = s.steel[0].fy_c = 100000.0;
    s.steel[1].fy_t = s.steel[1].fy_c = 200000.0;
    s.steel[2].fy_t = s.steel[2].fy_c = 300000.0;
    const double eps = 0.01;  // all bars yield
    const double one[3] = {1.0, 1.0, 1.0};
    struct Case {
        double d0, d1;
        int count, same_law;
        double N;
    } cases[] = {
        {0.05, 0.45, 2, 0, 300000.0},  // shallower law 0, deeper law 1
        {0.45, 0.05, 2, 0, 300000.0},
        {0.30, 0.30, 2, 0, 300000.0},  // equal depths: bar 0 law 1, bar 1 law 0
        {0.05, 0.45, 2, 1, 600000.0},  // same law: law 2
        {0.05, 0.45, 3, 0, 900000.0},  // three bars always law 2
    };
    for (const Case& k : cases) {
        const double depth[3] = {k.d0, k.d1, 0.2};
        double N, M;
        Section_Forces_NM(&s, one, depth, k.count, eps, eps, k.same_law, &N, &M);
        EXPECT_NEAR(k.N, N, 1e-6) << k.d0 << " " << k.d1 << " " << k.count;
    }
    // Equal depths: bar 0 takes law 1 (area 1), bar 1 law 0 (area 2).
    const double depth[2] = {0.3, 0.3};
    const double area[2] = {1.0, 2.0};
    double N, M;
    Section_Forces_NM(&s, area, depth, 2, eps, eps, 0, &N, &M);
    EXPECT_NEAR(200000.0 + 2.0 * 100000.0, N, 1e-6);
}

TEST(SectionForces, MomentAboutTheReferenceDepthWithFurtherBars) {
    SectionRecord s = DefaultRectangle();
    s.bar_count = 1;
    s.bar_area[0] = 0.001;
    s.bar_depth[0] = 0.45;
    // Uniform tension: concrete carries nothing, the further bar (law 3) 500 kN at 0.2 m below z_ref,
    // the given bar 0.002 m² (law 2) 1000 kN at 0.2 m above it.
    const double area[1] = {0.002};
    const double depth[1] = {0.05};
    double N, M;
    Section_Forces_NM(&s, area, depth, 1, 0.01, 0.01, 0, &N, &M);
    EXPECT_NEAR(1500.0, N, 1e-6);
    EXPECT_NEAR(500.0 * 0.2 - 1000.0 * 0.2, M, 1e-6);
}

TEST(SafetyFactor, StrainDependentBetweenTensionAndCompression) {
    const double cases[][2] = {{0.003, 1.75}, {0.01, 1.75}, {0.0015, 1.925}, {0.0, 2.1}, {-0.001, 2.1}};
    for (const auto& c : cases) EXPECT_NEAR(c[1], Strain_Safety_Factor(c[0]), 1e-12) << c[0];
    EXPECT_EQ(1.0, Design_Factor(1.0, 0.0));
    EXPECT_NEAR(1.925, Design_Factor(5e-6, 0.0015), 1e-12);
}

// The two-layer areas carry exactly the actions they were solved for.
TEST(TwoLayerAreas, AreasReproduceTheActions) {
    SectionRecord s = solver_test::Rectangle(30, 50);
    s.bar_count = 1;  // one further bar to take part in the equilibrium
    s.bar_area[0] = 0.0003;
    s.bar_depth[0] = 0.40;
    Solver_State()->work_section = s;
    const double planes[][2] = {{-0.0030, 0.02}, {-0.0025, 0.0010}, {-0.0020, -0.0015}};
    for (const auto& p : planes) {
        const double N = -300.0, M = 180.0;
        double Nc, Mc, At, Ab;
        Two_Layer_Areas(&Nc, &Mc, &At, M, N, p[0], p[1], &Ab);
        // The plane through the two bar strains, at the edges.
        const double et = Plane_Strain_Through(s.z_bars_top, p[0], s.z_bars_bottom, p[1], 0.0);
        const double eb = Plane_Strain_Through(s.z_bars_top, p[0], s.z_bars_bottom, p[1], s.h);
        const double area[2] = {At, Ab};
        const double depth[2] = {s.z_bars_top, s.z_bars_bottom};
        double Ns, Ms;
        Section_Forces_NM(&s, area, depth, 2, et, eb, 0, &Ns, &Ms);
        EXPECT_NEAR(N, Ns, 1e-8) << p[0];
        EXPECT_NEAR(M, Ms, 1e-8) << p[0];
    }
}

TEST(UniformArea, NeverNegativeAndTheResidualShowsTheRest) {
    const SectionRecord s = solver_test::Rectangle(30, 50);
    SolverState* st = Solver_State();
    st->work_section = s;
    st->work_bar_depth[0] = s.z_bars_top;
    st->work_bar_depth[1] = s.z_bars_bottom;
    const SteelLaw laws[2] = {s.steel[2], s.steel[2]};
    double ss, ssl, sa, Nc, Mc, M, A;
    // Uniform compression: concrete alone 2550 kN exceeds the target 1000 kN.
    double r = Uniform_Area_Residual_N(laws, 2, &ss, -1000.0, -0.002, -0.002, &ssl, &sa, &Nc, &Mc,
                                       &M, &A);
    EXPECT_EQ(0.0, A);
    EXPECT_NEAR(-1000.0 + 2550.0, r, 1e-9);
    // Uniform compression beyond the concrete: the bars take the rest at -400 MN/m².
    r = Uniform_Area_Residual_N(laws, 2, &ss, -3350.0, -0.002, -0.002, &ssl, &sa, &Nc, &Mc, &M, &A);
    EXPECT_NEAR(800.0 / 800000.0, A, 1e-12);
    EXPECT_NEAR(0.0, r, 1e-9);
    EXPECT_NEAR(0.0, M, 1e-9);
}

// The walk along the pivots, from uniform tension to uniform compression.
TEST(PivotStrainPlane, WalksTheChainOfAdmissiblePlanes) {
    const double zA = 0.0, zS = 0.45, zB = 0.5, eps_su = 0.025, ec2 = -0.002, ecu = -0.0035;
    const double zC = 0.5 * (1.0 - ec2 / ecu);
    // Uniform tension with a step towards tension stays there.
    double a = eps_su, b = eps_su;
    EXPECT_EQ(kPivotUniformTension, Pivot_Strain_Plane(&a, &b, zA, zS, zB, zC, eps_su, ec2, ecu, 0.001));
    EXPECT_EQ(eps_su, a);
    EXPECT_EQ(eps_su, b);
    // Uniform compression with a step towards compression ends the walk.
    a = b = ec2;
    EXPECT_EQ(kPivotUniformCompression, Pivot_Strain_Plane(&a, &b, zA, zS, zB, zC, eps_su, ec2, ecu, -0.001));
    // A plane on no pivot is left alone.
    a = -0.001;
    b = 0.001;
    EXPECT_EQ(kPivotOffPath, Pivot_Strain_Plane(&a, &b, zA, zS, zB, zC, eps_su, ec2, ecu, -0.001));
    EXPECT_EQ(-0.001, a);
    EXPECT_EQ(0.001, b);

    // Every plane of a walk with small steps is admissible and the walk reaches compression, for
    // a bar near the tension edge and one at mid-depth (from the corner of eps_cu and eps_su the
    // two parts of a step about the steel and the concrete pivot cancel there).
    for (double zs : {zS, 0.25}) {
        for (double x : {-0.0001, -0.00117}) {
            a = b = eps_su;
            int code = kPivotMoved, steps = 0;
            while (code == kPivotMoved && steps < 100000) {
                code = Pivot_Strain_Plane(&a, &b, zA, zs, zB, zC, eps_su, ec2, ecu, x);
                ++steps;
                EXPECT_GE(a, ecu - 1e-12);
                EXPECT_LE(Plane_Strain_Through(zA, a, zB, b, zs), eps_su + 1e-12);
                EXPECT_GE(Plane_Strain_Through(zA, a, zB, b, zC), ec2 - 1e-12);
            }
            EXPECT_EQ(kPivotUniformCompression, code) << zs << " " << x;
            EXPECT_EQ(ec2, a);
            EXPECT_EQ(ec2, b);
            EXPECT_GT(steps, 50);
        }
    }
}

}  // namespace
