// Ultimate strain plane along a load eccentricity: the plane found must carry a resultant along
// the actions and lie on the boundary of the admissible domain.
#include "mechanics/ultimate_plane.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "mechanics/design_result.h"
#include "mechanics/section_forces.h"
#include "mechanics/stress_strain.h"
#include "solver_fixtures.h"

namespace {

using solver_test::MaterialFixture;
using solver_test::Plane_Admissible;
using solver_test::Rectangle;

// On the boundary of the admissible planes: the concrete at eps_cu, the outermost tension bar at
// its limit, or a fully compressed plane at eps_c2 in its pivot depth.
bool On_Boundary(const SectionRecord& s, double et, double eb, double tol) {
    const ConcreteLaw& c = s.concrete;
    const bool top = eb >= et;
    const double e_edge = top ? et : eb;
    if (std::fabs(e_edge - c.eps_cu) < tol) return true;
    const double zS = top ? s.z_bars_bottom : s.z_bars_top;
    if (std::fabs(Plane_Strain_At(et, eb, s.h, zS) - s.steel[2].eps_u_t) < tol) return true;
    const double ratio = c.eps_c2 / c.eps_cu;
    const double zC = top ? s.h * (1.0 - ratio) : s.h * ratio;
    return std::fabs(Plane_Strain_At(et, eb, s.h, zC) - c.eps_c2) < tol;
}

TEST(UltimateStrainPlane, NoLoadNeverFails) {
    const SectionRecord s = Rectangle(30, 50);
    double lam = 0, et = 1, eb = 1;
    EXPECT_EQ(kUltimateFound, Ultimate_Strain_Plane(&s, nullptr, nullptr, 0, 0.0, 0.0, 0, &lam, &et, &eb));
    EXPECT_EQ(1e100, lam);
    EXPECT_EQ(0.0, et);
    EXPECT_EQ(0.0, eb);
}

TEST(UltimateStrainPlane, CentricCompressionOfASymmetricSection) {
    const SectionRecord s = Rectangle(30, 50);
    const double area[2] = {0.001, 0.001};
    const double depth[2] = {s.z_bars_top, s.z_bars_bottom};
    double lam, et, eb;
    ASSERT_EQ(kUltimateFound, Ultimate_Strain_Plane(&s, area, depth, 2, -1000.0, 0.0, 0, &lam, &et, &eb));
    EXPECT_NEAR(-0.002, et, 1e-10);
    EXPECT_NEAR(-0.002, eb, 1e-10);
    // Concrete 2550 kN and the bars 2·0.001·400000 kN at -2 ‰.
    EXPECT_NEAR((2550.0 + 800.0) / 1000.0, lam, 1e-5);
}

struct Case {
    double N, M;
    double area_top, area_bottom;
};

// For eccentric loads, pure moments and pure axial forces the plane carries λ·(N, M), lies on the
// boundary of the admissible domain, and the doubled load fails at half the factor on the same
// plane.
TEST(UltimateStrainPlane, PlaneCarriesTheActionsOnTheDomainBoundary) {
    const SectionRecord s = Rectangle(30, 50);
    const double depth[2] = {s.z_bars_top, s.z_bars_bottom};
    const Case cases[] = {
        {-500.0, 200.0, 0.0005, 0.0015}, {-500.0, -200.0, 0.0005, 0.0015},
        {300.0, 80.0, 0.0008, 0.0012},   {-2000.0, 60.0, 0.001, 0.001},
        {0.0, 150.0, 0.0003, 0.001},     {0.0, -150.0, 0.0003, 0.001},
        {-1500.0, 0.0, 0.0004, 0.001},   {600.0, 0.0, 0.0008, 0.0008},
        {500.0, 0.5, 0.001, 0.001},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.N) + " " + std::to_string(c.M);
        const double area[2] = {c.area_top, c.area_bottom};
        double lam, et, eb;
        ASSERT_EQ(kUltimateFound,
                  Ultimate_Strain_Plane(&s, area, depth, 2, c.N, c.M, 1, &lam, &et, &eb))
            << what;
        double Ns, Ms;
        Section_Forces_NM(&s, area, depth, 2, et, eb, 1, &Ns, &Ms);
        const double scale = std::fabs(c.N) + std::fabs(c.M) / s.h;
        EXPECT_NEAR(lam * c.N, Ns, 2e-3 * scale + 1e-3) << what;
        EXPECT_NEAR(lam * c.M, Ms, 2e-3 * scale * s.h + 1e-3) << what;
        EXPECT_GT(lam, 0.0) << what;
        EXPECT_TRUE(Plane_Admissible(s, et, eb, 1e-8)) << what << " " << et << " " << eb;
        EXPECT_TRUE(On_Boundary(s, et, eb, 1e-7)) << what << " " << et << " " << eb;

        double lam2, et2, eb2;
        ASSERT_EQ(kUltimateFound, Ultimate_Strain_Plane(&s, area, depth, 2, 2.0 * c.N, 2.0 * c.M, 1,
                                                        &lam2, &et2, &eb2));
        EXPECT_NEAR(lam / 2.0, lam2, 1e-3 * lam) << what;
        EXPECT_NEAR(et, et2, 2e-5) << what;
        EXPECT_NEAR(eb, eb2, 2e-5) << what;
    }
}

// A tension load of small eccentricity brackets its direction between the uniform-tension start
// plane and the first step. That plane has equal edge strains and tells no orientation: the
// refinement must replay the walk that found the bracket, and then the first attempt succeeds.
TEST(UltimateStrainPlane, BracketAtTheUniformStartPlaneIsRefinedAlongItsWalk) {
    const SectionRecord s = Rectangle(30, 50);
    const double area[2] = {0.001, 0.001};
    const double depth[2] = {s.z_bars_top, s.z_bars_bottom};
    for (double M : {0.5, 0.1, 0.06}) {
        double lam, et, eb;
        Concrete_Integration_Count_Reset();
        ASSERT_EQ(kUltimateFound, Ultimate_Strain_Plane(&s, area, depth, 2, 500.0, M, 1, &lam, &et, &eb));
        EXPECT_LT(Concrete_Integration_Count(), 30) << M;  // one walk of a few planes, one root search
        EXPECT_NEAR(s.steel[2].eps_u_t, Plane_Strain_At(et, eb, s.h, s.z_bars_bottom), 1e-9) << M;
        double Ns, Ms;
        Section_Forces_NM(&s, area, depth, 2, et, eb, 1, &Ns, &Ms);
        EXPECT_NEAR(0.0, std::atan2(500.0 * Ms - M * Ns, 500.0 * Ns + M * Ms), 1e-4) << M;
    }
}

// Plain concrete has no plane whose resultant pulls: a tension load gives status 2 and zeros.
TEST(UltimateStrainPlane, DirectionOutOfReachFails) {
    const SectionRecord s = Rectangle(30, 50);
    double lam = 1, et = 1, eb = 1;
    EXPECT_EQ(kUltimateScanFailed,
              Ultimate_Strain_Plane(&s, nullptr, nullptr, 0, 100.0, 10.0, 0, &lam, &et, &eb));
    EXPECT_EQ(0.0, lam);
    EXPECT_EQ(0.0, et);
    EXPECT_EQ(0.0, eb);
}

// Plain concrete under an eccentric compression: the plane is found by the plain-concrete start
// search, with the concrete at eps_cu.
TEST(UltimateStrainPlane, PlainConcreteUnderEccentricCompression) {
    const SectionRecord s = Rectangle(30, 50);
    double lam, et, eb;
    ASSERT_EQ(kUltimateFound,
              Ultimate_Strain_Plane(&s, nullptr, nullptr, 0, -1000.0, 100.0, 0, &lam, &et, &eb));
    double Ns, Ms;
    Section_Forces_NM(&s, nullptr, nullptr, 0, et, eb, 0, &Ns, &Ms);
    EXPECT_NEAR(lam * -1000.0, Ns, 1.0);
    EXPECT_NEAR(lam * 100.0, Ms, 0.5);
    EXPECT_TRUE(On_Boundary(s, et, eb, 1e-7));
    EXPECT_GT(lam, 1.0);
}

// Without a normal force the moment is the same about every axis: a pure moment fails on one plane
// whatever the reference depth. An I section with a heavy bottom layer of steel without hardening
// (horizontal top branch): walking from the start plane towards the balance of the normal force,
// the moment about a reference near the top edge passes a maximum while a large tension force is
// still unbalanced. The search must go on with its step until the force balances, not shrink the
// step there and run out of planes.
TEST(UltimateStrainPlane, PureMomentFailsOnOnePlaneAboutAnyReferenceDepth) {
    const double area[2] = {0.0, 0.00511};
    double lam0 = 0.0, et0 = 0.0, eb0 = 0.0;
    for (double z_ref : {25.0, 0.0, 2.0, 4.0, 4.2, 4.3, 10.0, 40.0, 50.0}) {
        MaterialFixture mf;
        mf.Without_Hardening();
        SectionRecord s;
        std::memset(&s, 0, sizeof s);
        Set_Section_Shape(&s, kShapeISection, 50, 38, 16, 58, 11.5, 74, 2, 4.5, z_ref, &mf.set);
        const double depth[2] = {s.z_bars_top, s.z_bars_bottom};
        const std::string what = "z_ref " + std::to_string(z_ref);
        double lam, et, eb;
        ASSERT_EQ(kUltimateFound,
                  Ultimate_Strain_Plane(&s, area, depth, 2, 0.0, 100.0, 0, &lam, &et, &eb))
            << what;
        double Ns, Ms;
        Section_Forces_NM(&s, area, depth, 2, et, eb, 0, &Ns, &Ms);
        EXPECT_NEAR(0.0, Ns, 1e-3) << what;
        EXPECT_NEAR(lam * 100.0, Ms, 1e-3) << what;
        EXPECT_TRUE(On_Boundary(s, et, eb, 1e-7)) << what << " " << et << " " << eb;
        if (z_ref == 25.0) {
            lam0 = lam;
            et0 = et;
            eb0 = eb;
        }
        EXPECT_NEAR(lam0, lam, 1e-4) << what;
        EXPECT_NEAR(et0, et, 1e-8) << what;
        EXPECT_NEAR(eb0, eb, 1e-8) << what;
    }
}

// Bars without area leave plain concrete: a load the concrete can carry gets the concrete's own
// failure plane and a positive factor, exactly as without bars; a load it can never carry (any
// tension, or a compression outside the section) fails with zeros. The planes in tension before
// the concrete is reached have no resultant at all, so they must never pass for a failure plane
// with a factor of 0.
TEST(UltimateStrainPlane, BarsWithoutAreaArePlainConcrete) {
    const SectionRecord s = Rectangle(30, 50);
    const double zero[2] = {0.0, 0.0};
    const double depth[2] = {s.z_bars_top, s.z_bars_bottom};
    struct ConcreteCase {
        double N, M;
        int status;  // kUltimateFound: the concrete carries the load, with a factor above 0
    };
    const ConcreteCase cases[] = {
        {-1000.0, 100.0, kUltimateFound},       {-1000.0, -100.0, kUltimateFound},
        {-3000.0, 10.0, kUltimateFound},        {-3000.0, -10.0, kUltimateFound},
        {-1000.0, 0.0, kUltimateFound},         {100.0, 10.0, kUltimateScanFailed},
        {100.0, -10.0, kUltimateScanFailed},    {500.0, 0.5, kUltimateScanFailed},
        {-10.0, 100.0, kUltimateScanFailed},    {100.0, 0.0, kUltimatePureLoadFailed},
        {0.0, 100.0, kUltimatePureLoadFailed},
    };
    for (const ConcreteCase& c : cases) {
        for (int same_law : {0, 1}) {
            const std::string what =
                std::to_string(c.N) + " " + std::to_string(c.M) + " law " + std::to_string(same_law);
            double lam = 7, et = 7, eb = 7;
            ASSERT_EQ(c.status,
                      Ultimate_Strain_Plane(&s, zero, depth, 2, c.N, c.M, same_law, &lam, &et, &eb))
                << what;
            if (c.status != kUltimateFound) {
                EXPECT_EQ(0.0, lam) << what;
                EXPECT_EQ(0.0, et) << what;
                EXPECT_EQ(0.0, eb) << what;
                continue;
            }
            double Ns, Ms;
            Section_Forces_NM(&s, zero, depth, 2, et, eb, same_law, &Ns, &Ms);
            EXPECT_GT(lam, 0.5) << what;
            EXPECT_NEAR(lam * c.N, Ns, 2e-3 * std::fabs(lam * c.N)) << what;
            EXPECT_NEAR(lam * c.M, Ms, 2e-3 * std::fabs(lam * c.N) * s.h) << what;
            EXPECT_TRUE(Plane_Admissible(s, et, eb, 1e-8)) << what << " " << et << " " << eb;
            EXPECT_TRUE(On_Boundary(s, et, eb, 1e-7)) << what << " " << et << " " << eb;

            double lam0, et0, eb0;
            ASSERT_EQ(kUltimateFound, Ultimate_Strain_Plane(&s, nullptr, nullptr, 0, c.N, c.M,
                                                            same_law, &lam0, &et0, &eb0))
                << what;
            // Both planes are found to the angle tolerance of plain concrete, from different
            // starts of the walk.
            EXPECT_NEAR(lam0, lam, 5e-3 * lam0) << what;
        }
    }
}

}  // namespace
