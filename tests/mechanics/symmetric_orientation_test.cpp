// Symmetric design of a compressed section whose bars lie off its moment axis (unequal axis
// distances). Near uniform compression the bars' resultant lies on the side of the nearer layer,
// and only a concrete resultant on the other side balances it: the plane has its more compressed
// edge where the moment alone would not put it. The design is found in either order of the axis
// distances, and a section and its mirror image need the same bars.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "mechanics/design_nm.h"
#include "mechanics/section_forces.h"
#include "solver_fixtures.h"

namespace {

using solver_test::Design_Resultant;
using solver_test::MaterialFixture;
using solver_test::Plane_Admissible;

// Rectangle b x h (cm), axis distances a_top, a_bottom (cm), moment axis at mid-depth, design
// concrete strength fcd (N/mm²).
SectionRecord Rect(double b, double h, double a_top, double a_bottom, double fcd = 17.0) {
    MaterialFixture m;
    m.concrete[0].fcd = fcd;
    SectionRecord s;
    std::memset(&s, 0, sizeof s);
    Set_Section_Shape(&s, kShapeRectangle, h, b, 0, 0, 0, 0, a_top, a_bottom, h / 2.0, &m.set);
    return s;
}

// Independent resultant of a rectangle for a plane (per mille at the top and bottom edges):
// parabola-rectangle concrete (eps_c2 = -2, n = 2) integrated by Simpson's rule over 3000 strips,
// elastic bars (the caller checks that they stay below yield). kN and kNm about the mid-depth.
void Hand_Resultant(double b, double h, double a_top, double a_bottom, double fcd, double A,
                    double e_top, double e_bottom, double* N, double* M) {
    const int n = 3000;
    const double dz = h / n;  // cm
    auto sigma_c = [&](double z) {
        const double e = e_top + (e_bottom - e_top) * z / h;
        if (e >= 0.0) return 0.0;
        if (e <= -2.0) return -fcd;
        const double u = 1.0 - e / -2.0;
        return -fcd * (1.0 - u * u);
    };
    double Nc = 0.0, Mc = 0.0;  // N/mm² · cm² = 0.1 kN
    for (int i = 0; i <= n; ++i) {
        const double w = (i == 0 || i == n) ? 1.0 : (i % 2 ? 4.0 : 2.0);
        const double z = i * dz;
        Nc += w * sigma_c(z) * b;
        Mc += w * sigma_c(z) * b * (h / 2.0 - z);
    }
    Nc *= dz / 3.0 * 0.1;         // kN
    Mc *= dz / 3.0 * 0.1 / 100.0;  // kNm
    auto bar = [&](double z) { return 200.0 * (e_top + (e_bottom - e_top) * z / h); };  // N/mm²
    const double Ft = bar(a_top) * A * 0.1, Fb = bar(h - a_bottom) * A * 0.1;  // A in cm²
    *N = Nc + Ft + Fb;
    *M = Mc + (Ft * (h / 2.0 - a_top) + Fb * (h / 2.0 - (h - a_bottom))) / 100.0;
}

// The chord of a rectangle 30/60 with chords of 15 cm under N = -2000 kN (each chord -1000 kN,
// no moment), axis distances 3.0 cm at the top and 3.5 cm at the bottom, and the same with the two
// swapped. By hand with fcd = 17 N/mm² (German annex, alpha_cc 0.85): on the uniform plane of
// -2 per mille the concrete carries 30 x 15 x 1.7 = 765 kN, the bars at 200000 x 0.002 = 400
// N/mm² the remaining 235 kN, 5.875 cm², 2.94 cm² per layer. The bars' centroid lies 0.25 cm off
// the chord's, on the side of the nearer layer: equal bars at the uniform plane leave 235 x 0.0025
// = 0.59 kNm, which only a plane more compressed on the far side balances; its concrete carries a
// little less and the design needs 3.00 cm² per layer. With fcd = 20 N/mm² (EN value alpha_cc 1.0)
// the concrete carries 900 kN, the bars 100 kN: 1.25 cm² on the uniform plane, 1.28 tilted.
TEST(SymmetricUnequalAxisDistances, CompressedChordByHandInBothOrders) {
    struct Row {
        double fcd, uniform, expected;  // N/mm², cm² per layer
    };
    for (const Row& row : {Row{17.0, 2.9375, 3.00}, Row{20.0, 1.25, 1.28}}) {
        for (int swapped = 0; swapped < 2; ++swapped) {
            const double a_top = swapped ? 3.5 : 3.0, a_bottom = swapped ? 3.0 : 3.5;
            const std::string what = "fcd " + std::to_string(row.fcd) + (swapped ? " 3.5/3.0" : " 3.0/3.5");
            SectionRecord s = Rect(30, 15, a_top, a_bottom, row.fcd);
            DesignResult r;
            ASSERT_EQ(kDesignFound, Design_Section_NM(&s, -1000.0, 0.0, 1.0, kDesignSymmetric, &r)) << what;
            EXPECT_FALSE(r.flags & kResultTwoLayerInSymmetric) << what;
            EXPECT_EQ(r.As_top, r.As_bottom) << what;
            const double A = r.As_top * 1e4;  // cm² per layer
            EXPECT_GT(A, row.uniform) << what;
            EXPECT_NEAR(row.expected, A, 0.005) << what;
            // The far side from the nearer layer is the more compressed one.
            const bool top_nearer = a_top < a_bottom;
            EXPECT_LT(top_nearer ? r.eps_bottom : r.eps_top, top_nearer ? r.eps_top : r.eps_bottom) << what;
            EXPECT_TRUE(Plane_Admissible(s, r.eps_top, r.eps_bottom)) << what;
            // The bars stay elastic (below 2.17 per mille), as the hand resultant assumes.
            EXPECT_GT(r.eps_bars_top, -2.17e-3) << what;
            EXPECT_GT(r.eps_bars_bottom, -2.17e-3) << what;
            double N, M;
            Hand_Resultant(30, 15, a_top, a_bottom, row.fcd, A, r.eps_top * 1e3, r.eps_bottom * 1e3, &N, &M);
            EXPECT_NEAR(-1000.0, N, 0.05) << what;
            EXPECT_NEAR(0.0, M, 0.005) << what;
        }
    }
}

// Near-uniform compression of sections with unequal axis distances, each with its mirror image
// (axis distances swapped, moment reversed): both are designed with symmetric bars, both carry
// their actions, and the pair needs the same area.
TEST(SymmetricUnequalAxisDistances, MirroredSectionsNeedTheSameBars) {
    struct Row {
        double b, h, a_top, a_bottom, N, M;  // cm, kN, kNm
    };
    const Row rows[] = {
        {30, 15, 3.0, 3.5, -1000.0, 0.0},   {30, 15, 3.0, 3.5, -1000.0, 0.3},
        {30, 15, 3.0, 3.5, -1000.0, -0.3},  {30, 15, 3.0, 3.5, -1200.0, 0.5},
        {25, 20, 4.0, 6.0, -1500.0, 0.0},   {25, 20, 4.0, 6.0, -1500.0, 1.5},
        {100, 12, 3.0, 4.0, -2500.0, 0.0},  {100, 12, 3.0, 4.0, -2500.0, -0.8},
        {40, 30, 5.0, 7.5, -3000.0, 2.0},   {30, 15, 2.5, 4.5, -900.0, 0.0},
        {30, 40, 4.0, 4.5, -2600.0, 0.0},
    };
    for (const Row& row : rows) {
        double area[2];
        for (int mirror = 0; mirror < 2; ++mirror) {
            const double a_top = mirror ? row.a_bottom : row.a_top;
            const double a_bottom = mirror ? row.a_top : row.a_bottom;
            const double M = mirror ? -row.M : row.M;
            const std::string what = std::to_string(row.b) + "/" + std::to_string(row.h) + " a " +
                                     std::to_string(a_top) + "/" + std::to_string(a_bottom) +
                                     " N " + std::to_string(row.N) + " M " + std::to_string(M);
            SectionRecord s = Rect(row.b, row.h, a_top, a_bottom);
            DesignResult r;
            ASSERT_EQ(kDesignFound, Design_Section_NM(&s, row.N, M, 1.0, kDesignSymmetric, &r)) << what;
            EXPECT_EQ(r.As_top, r.As_bottom) << what;
            EXPECT_TRUE(Plane_Admissible(s, r.eps_top, r.eps_bottom)) << what;
            double Ns, Ms;
            SectionRecord plain = s;
            plain.bar_count = 0;
            Design_Resultant(plain, r, 1, &Ns, &Ms);
            EXPECT_NEAR(row.N, Ns, 0.01) << what;
            EXPECT_NEAR(M, Ms, 0.01) << what;
            area[mirror] = r.As_top * 1e4;
        }
        EXPECT_NEAR(area[0], area[1], 0.005) << row.b << "/" << row.h << " N " << row.N << " M " << row.M;
    }
}

}  // namespace
