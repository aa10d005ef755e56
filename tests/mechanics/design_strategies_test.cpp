// The design strategies on their own: the symmetric scan, the design by strain domains, the two
// layer areas of a plane, the least-area objective and the least-steel scan.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "mechanics/design_domains.h"
#include "mechanics/design_symmetric.h"
#include "mechanics/section_forces.h"
#include "solver_fixtures.h"

namespace {

using solver_test::Design_Resultant;
using solver_test::Plane_Admissible;
using solver_test::Rectangle;

// The working state a symmetric design of the two layers starts from.
void Set_Up_Layers(const SectionRecord& s) {
    SolverState* st = Solver_State();
    st->work_section = s;
    st->work_section.bar_count = 0;
    st->work_bar_count = 2;
    st->work_bar_depth[0] = s.z_bars_top;
    st->work_bar_depth[1] = s.z_bars_bottom;
}

struct Load {
    double N, M;
};
const Load kLoads[] = {{0.0, 150.0}, {-800.0, 300.0}, {300.0, 60.0}, {-2500.0, 80.0},
                       {-400.0, -200.0}, {900.0, 0.0}, {-3500.0, 0.0}};

// Both strategies give one area for both layers, and that area carries the actions.
TEST(SymmetricAndDomainDesign, EqualAreasCarryTheActions) {
    const SectionRecord s = Rectangle(30, 50);
    for (const Load& l : kLoads) {
        const std::string what = std::to_string(l.N) + " " + std::to_string(l.M);
        for (int strategy = 0; strategy < 3; ++strategy) {
            // Uniform compression ends the symmetric walk without a change of sign: that design is
            // left to the domain strategy (the design entry falls back to it).
            if (strategy < 2 && l.N < -3000.0 && l.M == 0.0) continue;
            Set_Up_Layers(s);
            DesignResult r;
            DesignResult_Clear(&r);
            int code;
            if (strategy == 0)
                code = Design_Symmetric_Layers(&r, l.N, l.M, 1.0);
            else if (strategy == 1)
                code = Design_Symmetric_Bars(2, &r, l.N, l.M, 1.0);
            else
                code = Design_By_Domains_Bars(2, &r, l.N, l.M, 1.0);
            ASSERT_EQ(0, code) << what << " strategy " << strategy;
            EXPECT_EQ(r.As_top, r.As_bottom) << what;
            EXPECT_NEAR(2.0 * r.As_top, r.As_total, 1e-15) << what;
            double Ns, Ms;
            SectionRecord plain = s;
            plain.bar_count = 0;
            Design_Resultant(plain, r, 1, &Ns, &Ms);
            const double g = r.As_top == 0.0 ? (l.N * Ns + l.M * Ms) / (l.N * l.N + l.M * l.M)
                                             : r.safety_factor;
            const double scale = std::fabs(l.N) + std::fabs(l.M) / s.h + 100.0;
            // The symmetric scan converges within 0.003; the domain design within 0.25 % of M.
            EXPECT_NEAR(g * l.N, Ns, 3e-3 * scale) << what << " strategy " << strategy;
            EXPECT_NEAR(g * l.M, Ms, 3e-3 * scale * s.h) << what << " strategy " << strategy;
            EXPECT_GE(g, 0.995) << what;
            EXPECT_TRUE(Plane_Admissible(s, r.eps_top, r.eps_bottom, 1e-6)) << what;
        }
    }
}

TEST(DomainDesign, NoLoadAndCentricLoads) {
    const SectionRecord s = Rectangle(30, 50);
    Set_Up_Layers(s);
    DesignResult r;
    DesignResult_Clear(&r);
    ASSERT_EQ(0, Design_By_Domains_Bars(2, &r, 0.0, 0.0, 1.0));
    EXPECT_EQ(0.0, r.eps_top);
    EXPECT_EQ(0.0, r.As_total);
    EXPECT_EQ(1e100, r.safety_factor);

    // 1000 kN the concrete carries alone with 2550 kN at eps_c2: no bars, its own ratio.
    ASSERT_EQ(0, Design_By_Domains_Bars(2, &r, -1000.0, 0.0, 1.0));
    EXPECT_EQ(0.0, r.As_total);
    EXPECT_NEAR(2.55, r.safety_factor, 1e-12);
    EXPECT_EQ(-0.002, r.eps_top);

    // Tension with its line between the layers starts at uniform tension: both bars at 25 ‰.
    ASSERT_EQ(0, Design_By_Domains_Bars(2, &r, 913.04347826086951, 0.0, 1.0));
    EXPECT_NEAR(0.001, r.As_top, 1e-12);  // 913 kN over two bars at 1.05·434.78 MN/m²
    EXPECT_EQ(0.025, r.eps_bottom);
}

// The two layer areas of a plane, on a section given to it (not the working state).
TEST(BarAreasFromStrains, AreasOfAPlaneAndTheirRatio) {
    const SectionRecord s = Rectangle(30, 50);
    double Nc, Mc, At, Ab;
    const double ratio = Bar_Areas_From_Strains(&s, 200.0, -300.0, -0.0025, 0.012, &Nc, &Mc, &At, &Ab);
    EXPECT_NEAR(At / Ab, ratio, 1e-12);
    const double et = Plane_Strain_Through(s.z_bars_top, -0.0025, s.z_bars_bottom, 0.012, 0.0);
    const double eb = Plane_Strain_Through(s.z_bars_top, -0.0025, s.z_bars_bottom, 0.012, s.h);
    const double area[2] = {At, Ab};
    const double depth[2] = {s.z_bars_top, s.z_bars_bottom};
    double Ns, Ms;
    Section_Forces_NM(&s, area, depth, 2, et, eb, 0, &Ns, &Ms);
    EXPECT_NEAR(-300.0, Ns, 1e-8);
    EXPECT_NEAR(200.0, Ms, 1e-8);

    // Equal strains at both layers with the bottom layer free of force: the ratio is 1e10.
    const double r2 = Bar_Areas_From_Strains(&s, 0.0, 0.0, 0.01, 0.01, &Nc, &Mc, &At, &Ab);
    EXPECT_EQ(0.0, At);
    EXPECT_EQ(0.0, Ab);
    EXPECT_EQ(1e10, r2);
}

TEST(EquilibriumResidual, NoStepIsTheStartPlane) {
    const SectionRecord s = Rectangle(30, 50);
    EquilibriumParams p{-0.0035, 0.01, &s, 1.0, -300.0, 200.0, 1};
    double Nc, Mc, At, Ab;
    Bar_Areas_From_Strains(&s, 200.0, -300.0, Plane_Strain_At(-0.0035, 0.01, s.h, s.z_bars_top),
                           Plane_Strain_At(-0.0035, 0.01, s.h, s.z_bars_bottom), &Nc, &Mc, &At, &Ab);
    EXPECT_NEAR(std::fabs(At) + std::fabs(Ab), Equilibrium_Residual(0.0, &p), 1e-15);
}

TEST(LeastSteelScan, DesignsCarryTheActions) {
    const SectionRecord s = Rectangle(30, 50);
    const Load loads[] = {{0.0, 150.0}, {-800.0, 300.0}, {-1500.0, 150.0}, {-3500.0, 0.0}};
    for (const Load& l : loads) {
        DesignResult r;
        DesignResult_Clear(&r);
        ASSERT_EQ(0, Design_Least_Steel_Scan(&s, l.N, l.M, 1.0, &r)) << l.N;
        EXPECT_GE(r.As_top, -1e-6);
        EXPECT_GE(r.As_bottom, -1e-6);
        double Ns, Ms;
        Design_Resultant(s, r, 0, &Ns, &Ms);
        EXPECT_NEAR(r.safety_factor * l.N, Ns, 0.5) << l.N;
        EXPECT_NEAR(r.safety_factor * l.M, Ms, 0.2) << l.N;
        EXPECT_TRUE(Plane_Admissible(s, r.eps_top, r.eps_bottom, 1e-6)) << l.N;
    }
}

}  // namespace
