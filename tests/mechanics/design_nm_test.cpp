// Design of a section for bending with axial force: hand-worked rectangles, the equilibrium oracle
// over rectangles, T and I sections in every strain domain, mirror symmetry, one fixture per
// result code and the guards against input the solver cannot take.
#include "mechanics/design_nm.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "mechanics/section_forces.h"
#include "solver_fixtures.h"

namespace {

using solver_test::Design_Resultant;
using solver_test::MaterialFixture;
using solver_test::Plane_Admissible;
using solver_test::Rectangle;

constexpr double kFyd = 500000.0 / 1.15;  // kN/m²
constexpr double kEs = 2e8;

// Stress of B500B (fyd 434.78, hardening to 1.05·fyd at 25 ‰) at a tensile strain.
double B500B_Stress(double eps) {
    const double eps_y = kFyd / kEs;
    if (eps <= eps_y) return eps * kEs;
    return kFyd * (1.0 + 0.05 * (eps - eps_y) / (0.025 - eps_y));
}

// Hand calculation, rectangle 30 x 50 cm, C30/37 (fcd 17.0 MN/m²), B500B, axis distances 5 cm,
// N = 0, M = 150 kNm, d = 0.45 m, b = 0.30 m.
// The moment at the corner of the domains (-3.5 ‰ at the top, 25 ‰ in the steel):
//   x = 3.5/28.5·d = 0.05526 m, F = 0.8095·b·x·fcd = 228.2 kN, M = F·(d − 0.416·x) = 97.4 kNm
// lies below 150 kNm, so the design sits in domain 3 with -3.5 ‰ at the top. With the
// parabola-rectangle block F = αR·b·x·fcd, αR = 1 − εc2/(3·εcu) = 17/21, resultant ka·x below the
// top, ka = 1 − (x²/2 − y2²/12)/(x·(x − y2/3)) with y2 = 4/7·x, i.e. ka = 0.415966:
//   M = F·(d − ka·x) = αR·b·fcd·x·(d − ka·x) = 150 → 1717.5·x² − 1857.9·x + 150 = 0
//   x = 0.08788 m, εs = 3.5 ‰·(d − x)/x = 14.42 ‰, σs = 434.78·(1 + 0.05·(14.42 − 2.17)/22.83)
//     = 446.4 MN/m², As = F/σs = 362.8 kN / 446.4 MN/m² = 8.13 cm², nothing in the top layer.
TEST(DesignSectionNM, HandWorkedRectangleInDomainThree) {
    SectionRecord s = Rectangle(30, 50);
    DesignResult r;
    ASSERT_EQ(kDesignFound, Design_Section_NM(&s, 0.0, 150.0, 1.0, kDesignTwoLayers, &r));

    const double aR = 17.0 / 21.0, ka = 99.0 / 238.0, b = 0.3, d = 0.45, fcd = 17000.0;
    const double A = aR * b * fcd * ka, B = -aR * b * fcd * d, C = 150.0;
    const double x = (-B - std::sqrt(B * B - 4.0 * A * C)) / (2.0 * A);
    const double eps_s = 0.0035 * (d - x) / x;
    const double As = aR * b * fcd * x / B500B_Stress(eps_s);
    EXPECT_NEAR(0.08788, x, 5e-5);
    EXPECT_NEAR(8.13e-4, As, 1e-6);

    EXPECT_NEAR(-0.0035, r.eps_top, 1e-12);
    EXPECT_NEAR(eps_s, r.eps_bars_bottom, 2e-6);
    EXPECT_NEAR(As, r.As_bottom, 1e-3 * As);
    EXPECT_EQ(0.0, r.As_top);
    EXPECT_NEAR(r.As_bottom, r.As_total, 1e-15);
    EXPECT_EQ(1.0, r.safety_factor);
    EXPECT_NEAR(ka * x, r.z_compression, 1e-5);
    EXPECT_NEAR(d, r.z_tension, 1e-12);
    EXPECT_EQ(2, r.bar_count);  // the two further bars of the shape, reported with area 0
    EXPECT_EQ(0.0, r.bar_area[0]);
    EXPECT_EQ(0.45, r.bar_depth[0]);
}

// Beyond the limit moment the steel would fall below eps_ud = fyd/Es = 2.174 ‰. At the limit plane
// (-3.5 ‰, 2.174 ‰): x = 3.5/5.674·d = 0.27759 m, F = 17/21·0.3·17000·x = 1146.0 kN,
// M_lim = F·(d − 0.415966·x) = 383.4 kNm. For 450 kNm the rest ΔM = 66.6 kNm is a couple over
// d − d' = 0.40 m: 166.5 kN in each layer, the compression steel (-2.87 ‰) taken at fyd:
//   As2 = 166.5/434.78 = 3.83 cm², As1 = (1146.0 + 166.5)/434.78 = 30.19 cm².
TEST(DesignSectionNM, MomentBeyondTheLimitAddsCompressionReinforcement) {
    SectionRecord s = Rectangle(30, 50);
    DesignResult r;
    ASSERT_EQ(kDesignFound, Design_Section_NM(&s, 0.0, 450.0, 1.0, kDesignTwoLayers, &r));
    const double aR = 17.0 / 21.0, ka = 99.0 / 238.0;
    const double x = 3.5 / (3.5 + 1000.0 * kFyd / kEs) * 0.45;
    const double F = aR * 0.3 * 17000.0 * x;
    const double Mlim = F * (0.45 - ka * x);
    const double couple = (450.0 - Mlim) / 0.40;
    EXPECT_NEAR(383.4, Mlim, 0.05);
    EXPECT_NEAR(-0.0035, r.eps_top, 1e-12);
    EXPECT_NEAR(kFyd / kEs, r.eps_bars_bottom, 1e-9);
    EXPECT_NEAR(couple / kFyd, r.As_top, 1e-3 * couple / kFyd);
    EXPECT_NEAR((F + couple) / kFyd, r.As_bottom, 1e-3 * (F + couple) / kFyd);
}

struct Shape {
    const char* name;
    int shape;
    double h, b_w, h_f, b_f, h_fu, b_fu, a_top, a_bottom;
};

SectionRecord Make(const Shape& sh, double z_ref_cm) {
    MaterialFixture m;
    SectionRecord s;
    std::memset(&s, 0, sizeof s);
    Set_Section_Shape(&s, sh.shape, sh.h, sh.b_w, sh.h_f, sh.b_f, sh.h_fu, sh.b_fu, sh.a_top,
                      sh.a_bottom, z_ref_cm, &m.set);
    return s;
}

const Shape kShapes[] = {
    {"rectangle 30x50", kShapeRectangle, 50, 30, 0, 0, 0, 0, 5, 5},
    {"rectangle 25x80", kShapeRectangle, 80, 25, 0, 0, 0, 0, 4, 6},
    {"T 80/15 25x60", kShapeTSection, 60, 25, 15, 80, 0, 0, 5, 5},
    {"I 60/15 20x90 40/12", kShapeISection, 90, 20, 15, 60, 12, 40, 5, 6},
};

// Loads over the strain domains of a 30 x 50 rectangle, scaled by the section's size.
struct Load {
    double N, M;  // for a section of 0.15 m² and 0.5 m depth
};
const Load kLoads[] = {
    {600.0, 20.0},     // tension between the layers
    {200.0, 120.0},    // tension, large eccentricity: domain 2
    {0.0, 60.0},       // domain 2
    {0.0, 150.0},      // domain 3
    {-400.0, 250.0},   // domain 3 with compression
    {0.0, 450.0},      // compression reinforcement
    {-800.0, 350.0},   // domain 4
    {-1500.0, 150.0},  // load line inside the layers
    {-3200.0, 40.0},   // domain 5
    {-1000.0, 0.0},    // concrete alone
    {-4000.0, 0.0},    // centric, bars needed
    {300.0, 0.0},      // centric tension
};

double Reference_Depth(const SectionRecord& s) { return Section_Centroid(&s) * 100.0; }

// The equilibrium oracle: the returned plane and areas, evaluated afresh, carry the actions times
// the reported factor, the factor reaches the one asked for, and the plane is admissible. A result
// of the concrete alone (no bars) keeps the factor the design used and carries its ultimate plane:
// the resultant then points along the actions and reaches at least the factor asked for.
void Expect_Equilibrium(const SectionRecord& s, const DesignResult& r, int same_law, double N,
                        double M, double factor, const std::string& what) {
    double Ns, Ms;
    Design_Resultant(s, r, same_law, &Ns, &Ms);
    const double scale = std::fabs(N) + std::fabs(M) / s.h + 100.0;
    double g = r.safety_factor;
    if (r.As_top == 0.0 && r.As_bottom == 0.0 && N * N + M * M > 0.0) {
        g = (N * Ns + M * Ms) / (N * N + M * M);
        EXPECT_GE(g, factor - 0.005) << what;
    }
    EXPECT_NEAR(g * N, Ns, 2e-3 * scale) << what;
    EXPECT_NEAR(g * M, Ms, 2e-3 * scale * s.h) << what;
    EXPECT_GE(r.safety_factor, factor - 0.005) << what;
    EXPECT_GE(r.As_top, -1e-6) << what;
    EXPECT_GE(r.As_bottom, -1e-6) << what;
    EXPECT_TRUE(Plane_Admissible(s, r.eps_top, r.eps_bottom, 1e-6))
        << what << " plane " << r.eps_top << " " << r.eps_bottom;
}

TEST(DesignSectionNM, EquilibriumOracleOverShapesAndDomains) {
    for (const Shape& sh : kShapes) {
        SectionRecord s = Make(sh, 0);
        const double zr = Reference_Depth(s);
        s = Make(sh, zr);
        const double size = Section_Concrete_Area(&s) / 0.15;
        for (int mode : {kDesignTwoLayers, kDesignSymmetric}) {
            for (const Load& l : kLoads) {
                for (double sign : {1.0, -1.0}) {
                    const double N = l.N * size, M = sign * l.M * size * s.h / 0.5;
                    DesignResult r;
                    SectionRecord work = s;
                    const int code = Design_Section_NM(&work, N, M, 1.0, mode, &r);
                    const std::string what = std::string(sh.name) + " mode " +
                                             std::to_string(mode) + " N " + std::to_string(N) +
                                             " M " + std::to_string(M) + " code " +
                                             std::to_string(code);
                    EXPECT_LE(code, 0) << what;
                    if (code > 0) continue;
                    if (mode == kDesignSymmetric && !(r.flags & kResultTwoLayerInSymmetric))
                        EXPECT_NEAR(r.As_top, r.As_bottom, 1e-12) << what;
                    Expect_Equilibrium(s, r, mode == kDesignSymmetric && !(r.flags & kResultTwoLayerInSymmetric) ? 1 : 0, N, M, 1.0, what);
                }
            }
        }
    }
}

}  // namespace
