// Strain plane for given N and M: the four variants carry the actions, and the MINPACK variant and
// the bracketing scan agree on the plane.
#include "mechanics/strain_plane_nm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "mechanics/section_forces.h"
#include "solver_fixtures.h"

namespace {

using solver_test::Rectangle;

struct Case {
    double N, M;
};
// Actions a 30 x 50 rectangle with 10 cm² at the top and 20 cm² at the bottom carries below its
// ultimate state, in bending, tension and compression.
const Case kCases[] = {{-500.0, 100.0}, {-1000.0, 50.0}, {200.0, 80.0},  {0.0, 150.0},
                       {-2000.0, 0.0},  {300.0, 0.0},    {-300.0, -60.0}, {100.0, -40.0}};

void Expect_Carries(const SectionRecord& s, const double* area, const double* depth, double N,
                    double M, double et, double eb, const std::string& what) {
    double Ns, Ms;
    Section_Forces_NM(&s, area, depth, 2, et, eb, 0, &Ns, &Ms);
    EXPECT_NEAR(N, Ns, 0.0025) << what;
    EXPECT_NEAR(M, Ms, 0.0025) << what;
}

TEST(StrainPlaneNM, HybridAndBracketingFindTheSamePlane) {
    const SectionRecord s = Rectangle(30, 50);
    const double area[2] = {0.001, 0.002};
    const double depth[2] = {s.z_bars_top, s.z_bars_bottom};
    for (const Case& c : kCases) {
        const std::string what = std::to_string(c.N) + " " + std::to_string(c.M);
        double ht, hb, bt, bb;
        EXPECT_EQ(0, Strain_Plane_Hybrid(&s, area, depth, 2, c.N, c.M, 0, &ht, &hb)) << what;
        EXPECT_EQ(0, Strain_Plane_Bracketing(&s, area, depth, 2, c.N, c.M, 0, &bt, &bb)) << what;
        Expect_Carries(s, area, depth, c.N, c.M, ht, hb, what + " hybrid");
        Expect_Carries(s, area, depth, c.N, c.M, bt, bb, what + " bracketing");
        EXPECT_NEAR(ht, bt, 2e-6) << what;
        EXPECT_NEAR(hb, bb, 2e-6) << what;
    }
}

TEST(StrainPlaneNM, CompassAndSecantCarryTheActions) {
    const SectionRecord s = Rectangle(30, 50);
    const double area[2] = {0.001, 0.002};
    const double depth[2] = {s.z_bars_top, s.z_bars_bottom};
    for (const Case& c : kCases) {
        const std::string what = std::to_string(c.N) + " " + std::to_string(c.M);
        double et, eb;
        EXPECT_EQ(0, Strain_Plane_Compass(&s, area, depth, 2, c.N, c.M, 0, &et, &eb)) << what;
        double Ns, Ms;
        Section_Forces_NM(&s, area, depth, 2, et, eb, 0, &Ns, &Ms);
        EXPECT_LE(std::hypot(c.N - Ns, c.M - Ms), 0.0025) << what << " compass";
        EXPECT_EQ(0, Strain_Plane_Secant(&s, area, depth, 2, c.N, c.M, 0, &et, &eb)) << what;
        Expect_Carries(s, area, depth, c.N, c.M, et, eb, what + " secant");
    }
}

// Actions beyond the section's capacity have no admissible equilibrium plane.
TEST(StrainPlaneNM, BeyondCapacityIsNoAdmissiblePlane) {
    const SectionRecord s = Rectangle(30, 50);
    const double area[2] = {0.0005, 0.0005};
    const double depth[2] = {s.z_bars_top, s.z_bars_bottom};
    double et, eb;
    const int r = Strain_Plane_Hybrid(&s, area, depth, 2, 0.0, 400.0, 0, &et, &eb);
    EXPECT_NE(0, r);
}

TEST(StrainPlaneNM, DispatcherCyclesThroughTheVariants) {
    const SectionRecord s = Rectangle(30, 50);
    const double area[2] = {0.001, 0.002};
    const double depth[2] = {s.z_bars_top, s.z_bars_bottom};
    testing::internal::CaptureStdout();
    for (int i = 0; i < 5; ++i) {
        double et, eb;
        EXPECT_EQ(0, GetEps1A(&s, area, depth, 2, -500.0, 100.0, 0, &et, &eb));
        Expect_Carries(s, area, depth, -500.0, 100.0, et, eb, "call " + std::to_string(i));
    }
    EXPECT_EQ("GetEps1A, v = 2\nGetEps1A, v = 3\nGetEps1A, v = 4\nGetEps1A, v = 5\nGetEps1A, v = 2\n",
              testing::internal::GetCapturedStdout());
}

}  // namespace
