// Design of a section for bending with axial force: hand-worked rectangles, the equilibrium oracle
// over rectangles, T and I sections in every strain domain, mirror symmetry, one fixture per
// result code, the guards against input the solver cannot take, and a thin chord whose upper bar
// layer lies near the neutral axis.
#include "mechanics/design_nm.h"

#include <gtest/gtest.h>

#include <time.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "mechanics/section_forces.h"
#include "mechanics/stress_strain.h"
#include "mechanics/ultimate_plane.h"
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
                    if (mode == kDesignSymmetric && !(r.flags & kResultTwoLayerInSymmetric)) {
                        EXPECT_NEAR(r.As_top, r.As_bottom, 1e-12) << what;
                    }
                    Expect_Equilibrium(s, r, mode == kDesignSymmetric && !(r.flags & kResultTwoLayerInSymmetric) ? 1 : 0, N, M, 1.0, what);
                }
            }
        }
    }
}

// A chord 30 x 10 cm under a large compressive force and a moment whose compression zone ends at
// or above the upper bar layer: at the plane of the steel at its yield strain that layer is barely
// compressed (bars 4.0 cm from the top) or pulled (5.0 cm). Compression reinforcement there can
// only be a force that the bar does not have, or an area many times the chord's concrete. A result
// the solver reports must carry the actions with bars that fit into the concrete; otherwise the
// design fails with its failure values.
TEST(DesignSectionNM, ThinChordWithTheUpperLayerNearTheNeutralAxis) {
    struct Case {
        double a_top, a_bottom, N, M;
    };
    const Case cases[] = {
        {4.0, 3.5, -526.3, 20.6},  {4.0, 3.5, -526.3, -20.6}, {5.0, 3.5, -526.3, 20.6},
        {5.0, 3.5, -526.3, -20.6}, {4.0, 3.5, -652.6, 20.6}, {5.0, 3.5, -526.3, 30.0},
    };
    for (const Case& c : cases) {
        const Shape sh{"chord 30x10", kShapeRectangle, 10, 30, 0, 0, 0, 0, c.a_top, c.a_bottom};
        const SectionRecord s = Make(sh, 5.0);
        const double Ac = Section_Concrete_Area(&s);
        for (int mode : {kDesignTwoLayers, kDesignSymmetric}) {
            SectionRecord work = s;
            DesignResult r;
            const int code = Design_Section_NM(&work, c.N, c.M, 1.0, mode, &r);
            const std::string what = "a_top " + std::to_string(c.a_top) + " N " +
                                     std::to_string(c.N) + " M " + std::to_string(c.M) +
                                     " mode " + std::to_string(mode) + " code " +
                                     std::to_string(code) + " As " + std::to_string(r.As_top) +
                                     " / " + std::to_string(r.As_bottom);
            if (code > 0) {
                EXPECT_EQ(-1.0, r.As_top) << what;
                EXPECT_EQ(-1.0, r.As_bottom) << what;
                continue;
            }
            EXPECT_LE(r.As_top + r.As_bottom, Ac) << what;
            const bool same = mode == kDesignSymmetric && !(r.flags & kResultTwoLayerInSymmetric);
            Expect_Equilibrium(s, r, same ? 1 : 0, c.N, c.M, 1.0, what);
        }
    }
    // Where the couple at the yield plane would need 4900 cm², the scan over the planes with -3.5 ‰
    // at the top finds the least steel: 73.3 cm² with the lower layer at 0.81 ‰.
    const Shape sh{"chord 30x10", kShapeRectangle, 10, 30, 0, 0, 0, 0, 4.0, 3.5};
    SectionRecord s = Make(sh, 5.0);
    DesignResult r;
    ASSERT_EQ(kDesignFound, Design_Section_NM(&s, -526.3, 20.6, 1.0, kDesignTwoLayers, &r));
    EXPECT_NEAR(73.3e-4, r.As_total, 0.2e-4);
    EXPECT_NEAR(-0.0035, r.eps_top, 1e-12);
}

// A slab chord 100 x 12 cm of C25/30 with the EN recommended alpha_cc = 1 (fcd = 16.67 N/mm²), bars
// 4 cm from the top and 5 cm from the bottom, under a hogging moment of 31.9 kNm and a compression
// that grows step by step. By hand (parabola-rectangle block 0.81 b x fcd at 0.416 x below the
// bottom face): the concrete alone balances the moment about the top bars (d = 8 cm) where its
// compression zone reaches the bottom bars, x = 5 cm, at |N| ≈ 390 kN, the top bars just below their
// yield strain, 6.5 cm² of them. There the bottom bars lie at zero strain: the area they would need
// is a force divided by a stress near zero, negative on both sides of that plane, and the scan over
// the planes in steps of 0.1 per mille passed over the narrow window between: the design was
// refused from 385 to 397.5 kN. It exists at every step: the top bars alone carry the actions.
TEST(DesignSectionNM, ChordWhoseBottomBarsLieAtTheNeutralAxis) {
    MaterialFixture m;
    m.concrete[0].fck = 25.0;
    m.concrete[0].fcd = 25.0 / 1.5;
    SectionRecord s;
    std::memset(&s, 0, sizeof s);
    Set_Section_Shape(&s, kShapeRectangle, 12.0, 100.0, 0, 0, 0, 0, 4.0, 5.0, 6.0, &m.set);
    int near_zero_strain = 0;
    for (double N = -370.0; N >= -420.0; N -= 2.5) {
        SectionRecord work = s;
        DesignResult r;
        const std::string what = "N " + std::to_string(N);
        ASSERT_LE(Design_Section_NM(&work, N, -31.9, 1.0, kDesignTwoLayers, &r), 0) << what;
        Expect_Equilibrium(s, r, 0, N, -31.9, 1.0, what);
        EXPECT_NEAR(r.As_top, 6.5e-4, 0.15e-4) << what;
        EXPECT_EQ(r.As_bottom, 0.0) << what;
        near_zero_strain += std::fabs(r.eps_bars_bottom) < 2e-5;
    }
    EXPECT_GT(near_zero_strain, 0);  // the steps pass the plane with the bottom bars at zero strain
}

// Slab chords 100 x 8 cm with B500 3.0 cm from both faces, moments about the centroid (4 cm), per
// metre: WL01, the upper chord under the German annex (C30/37, fcd = 17 N/mm²), N = -430.4 kN,
// M = 12.6 kNm; WL02, the lower chord under the EN values (C40/50 with alpha_cc = 1, fcd = 26.67
// N/mm²), N = -559.06 kN, M = 21.51 kNm. The per-mille iteration stops the tension bars at eps_ud =
// 2.17 ‰; there the top bars lie at -0.096 ‰ (19 N/mm², 4 % of fyd), and the force couple that
// supplies the missing moment gave them 29.07 cm² (WL01, with 1.14 cm² at the bottom) and
// 61.51 cm² (WL02). By hand, the concrete at -3.5 ‰ and the bottom bars alone: with the block
// Fc = 17/21·b·x·fcd at a = 99/238·x, Fc − Fs = -N and Fc·(4 − a) + Fs·(5 − 4) = M give
// Fc·(5 − a) = M − N, a quadratic in x:
//   WL01: 57.245 x² − 688.10 x + 1690.4 = 0, x = 3.443 cm, Fc = 473.8 kN, Fs = 43.4 kN,
//         ε_s = 3.5·(5 − x)/x = 1.583 ‰ (316.7 N/mm²), A_su = 1.369 cm², top bars at -0.450 ‰;
//   WL02: 89.799 x² − 1079.4 x + 2710.2 = 0, x = 3.573 cm, Fc = 771.3 kN, Fs = 212.3 kN,
//         ε_s = 1.398 ‰ (279.6 N/mm²), A_su = 7.592 cm², top bars at -0.561 ‰.
// No plane with -3.5 ‰ at the top needs less steel (checked below plane by plane), and no plane that
// compresses the whole chord has a design: its concrete alone pushes more than Fc(x = 8 cm)
// (1101 kN, 1727 kN) while both layers are compressed and could only push more. The mirror moment
// gives the mirror design.
TEST(DesignSectionNM, SlabChordsWhoseTopBarsLieAtTheNeutralAxisOfTheYieldPlane) {
    struct Case {
        const char* name;
        double fcd, N, M;  // kN/cm², kN, kNcm
        double x, eps_s, A_su, eps_o;  // by hand: cm, per mille, cm², per mille
    } cases[] = {
        {"WL01", 1.7, -430.4, 1260.0, 3.443, 1.5834, 1.3695, -0.4500},
        {"WL02", 40.0 / 15.0, -559.06, 2151.15, 3.573, 1.3978, 7.5923, -0.5613},
    };
    auto sigma = [](double e) {  // B500B, per mille to kN/cm²
        const double ey = 434.78 / 200.0, s = std::fabs(e) <= ey
                                                  ? 20.0 * std::fabs(e)
                                                  : 43.478 * (1.0 + 0.05 * (std::fabs(e) - ey) / (25.0 - ey));
        return e < 0.0 ? -s : s;
    };
    for (const Case& c : cases) {
        MaterialFixture mf;
        mf.concrete[0].fcd = c.fcd * 10.0;
        SectionRecord s;
        std::memset(&s, 0, sizeof s);
        Set_Section_Shape(&s, kShapeRectangle, 8, 100, 0, 0, 0, 0, 3, 3, 4, &mf.set);
        // Areas (cm²) for -3.5 ‰ at the top and e_s at the bottom bars (d = 5 cm).
        auto hand = [&](double e_s, double* A_o, double* A_u) {
            const double x = 5.0 * 3.5 / (3.5 + e_s);
            const double Fc = 17.0 / 21.0 * 100.0 * x * c.fcd, a = 99.0 / 238.0 * x;
            const double s_o = sigma(-3.5 + (e_s + 3.5) * 3.0 / 5.0), s_u = sigma(e_s);
            // s_o A_o + s_u A_u = N + Fc;  -s_o A_o + s_u A_u = M - Fc (4 - a)
            const double sum = c.N + Fc, diff = c.M - Fc * (4.0 - a);
            *A_u = (sum + diff) / (2.0 * s_u);
            *A_o = (sum - diff) / (2.0 * s_o);
        };
        double A_o, A_u;
        hand(434.78 / 200.0, &A_o, &A_u);
        EXPECT_GT(A_o, 0.0) << c.name;  // at the yield plane the top bars would have to push
        hand(c.eps_s, &A_o, &A_u);
        EXPECT_NEAR(0.0, A_o, 0.002) << c.name;
        EXPECT_NEAR(c.A_su, A_u, 0.001) << c.name;
        EXPECT_NEAR(c.x, 5.0 * 3.5 / (3.5 + c.eps_s), 0.001) << c.name;
        double least = 1e10;  // over the planes with -3.5 ‰ at the top and the bottom edge in tension
        for (double e_s = 25.0; 5.0 * 3.5 / (3.5 + e_s) <= 8.0; e_s -= 0.0005) {
            hand(e_s, &A_o, &A_u);
            if (A_o >= 0.0 && A_u >= 0.0) least = std::fmin(least, A_o + A_u);
        }
        EXPECT_NEAR(c.A_su, least, 0.002) << c.name;
        for (double m : {c.M, -c.M}) {
            const std::string what = std::string(c.name) + " M " + std::to_string(m);
            SectionRecord work = s;
            DesignResult r;
            ASSERT_EQ(kDesignFound, Design_Section_NM(&work, c.N, m / 100.0, 1.0, kDesignTwoLayers, &r))
                << what;
            const double compressed = (m > 0 ? r.As_top : r.As_bottom) * 1e4;
            const double stretched = (m > 0 ? r.As_bottom : r.As_top) * 1e4;
            EXPECT_EQ(0.0, compressed) << what;
            EXPECT_NEAR(c.A_su, stretched, 0.002) << what;
            EXPECT_LE(r.As_total * 1e4, least + 0.002) << what;
            EXPECT_NEAR(-0.0035, m > 0 ? r.eps_top : r.eps_bottom, 1e-9) << what;
            EXPECT_NEAR(c.eps_s * 1e-3, m > 0 ? r.eps_bars_bottom : r.eps_bars_top, 0.001e-3) << what;
            EXPECT_NEAR(c.eps_o * 1e-3, m > 0 ? r.eps_bars_top : r.eps_bars_bottom, 0.001e-3) << what;
            Expect_Equilibrium(s, r, 0, c.N, m / 100.0, 1.0, what);
            // The plane carries the actions to far within the tolerance of the oracle.
            double Ns, Ms;
            Design_Resultant(s, r, 0, &Ns, &Ms);
            EXPECT_NEAR(c.N, Ns, 1e-6 * std::fabs(c.N)) << what;
            EXPECT_NEAR(m / 100.0, Ms, 1e-6 * std::fabs(m / 100.0)) << what;
        }
    }
}

// A chord section of the two tests below: outline and bar axis distances (cm), the centroid as the
// reference depth (cm) and f_cd (N/mm²) of the parabola-rectangle law.
struct ChordOutline {
    int shape;
    double h, b_w, h_f, b_f, a_top, a_bottom, z_ref, fcd;
};

SectionRecord Chord_Record(const ChordOutline& o) {
    MaterialFixture m;
    m.concrete[0].fcd = o.fcd;
    SectionRecord s;
    std::memset(&s, 0, sizeof s);
    Set_Section_Shape(&s, o.shape, o.h, o.b_w, o.h_f, o.b_f, 0, 0, o.a_top, o.a_bottom, o.z_ref, &m.set);
    return s;
}

// Chord ends whose concrete carries them alone or nearly so, where a design exists that the
// strategies missed and the chord was refused between two loads at which it was designed, or
// designed with many times the steel it needs. Parabola-rectangle block of the concrete at eps_cu:
// 0.8095 b x f_cd at 0.416 x from the compressed face; B500B 434.78 N/mm² at 2.174 ‰, 456.52 at
// 25 ‰; moments about the chord's centroid.
//  - T chord, flange 95 x 10, web 21 x 7 cm, C20/25 (f_cd 13.33), bars 4.5 cm below the top and
//    5.0 cm above the bottom, centroid (950·5 + 147·13.5)/1097 = 6.139 cm; N = -220.83 kN:
//    left end, M = -14.28 kNm, the web compressed. The concrete alone carries it: on the plane
//    +1.71/-2.02 ‰ the web and the lowest 2.2 cm of flange give -220.8 kN and -14.28 kNm, and its
//    ultimate plane along the loads, +3.37/-3.5 ‰, 1.11 times them (web 182.4 kN, flange 62.7 kN).
//    The iteration ended on the plane with the top bars at their yield strain, where they had to
//    push 0.48 cm² against 0.60 cm² of compression bars, and the chord was refused.
//    Right end, M = +16.61 kNm, the flange compressed: x = 2.64 cm, C = 0.8095·95·2.64·1.333 =
//    270.6 kN, T = 270.6 - 220.8 = 49.8 kN at 3.5·(12 - 2.64)/2.64 = 12.4 ‰ (444.5 N/mm²):
//    1.12 cm² at the bottom; C·(6.14 - 1.10) + T·(12 - 6.14) = 16.6 kNm.
//  - T chord, flange 200 x 11, web 25 x 8 cm, C25/30 (f_cd 16.67), bars 5.5 cm below the top and
//    4.5 cm above the bottom, centroid 6.292 cm; N = -427.86 kN, M = -35.53 kNm, the web
//    compressed; its concrete alone carries 0.82 of it. On the plane +3.62/-3.5 ‰ the concrete
//    gives -405.38 kN and -31.64 kNm, 0.73 cm² of top bars at +1.56 ‰ (311.5 N/mm²) +22.76 kN and
//    -0.18 kNm, 1.25 cm² of bottom bars at -1.81 ‰ (362.8 N/mm²) -45.23 kN and -3.71 kNm: the
//    loads, with the top bars below their yield strain, where the iteration does not look. It
//    was refused.
//  - Slab chord 9 cm, C25/30 (f_cd 16.67), bars 4 cm from both faces; N = -1089.6 kN/m,
//    M = -12.37 kNm/m: the resultant 1.135 cm below the centroid, 3.365 cm above the bottom face,
//    x = 3.365/0.416 = 8.089 cm, C = 0.8095·100·8.089·1.667 = 1091.4 kN: the concrete alone
//    carries 1.0016 times the loads. No scanned plane in steps of 0.1 ‰ had concrete alone that
//    carried both N and M, the scan never asked for it, and the chord was refused.
//  - Slab chord 9 cm, C50/60 (f_cd 33.33), bars 5.0 cm below the top and 2.5 cm above the bottom;
//    N = -621.32 kN/m, M = -22.99 kNm/m: the top bars alone, on the plane with the bottom at
//    -3.5 ‰ and the top at +9.18 ‰: x = 2.484 cm, C = 670.3 kN, T = 49.0 kN at 2.136 ‰ (427.2
//    N/mm²), 1.147 cm². The bottom bars, 2.5 cm above the compressed face, have no strain on the
//    scanned plane next to it, which hid the plane on which they carry nothing.
//  - Rectangle 16.5 x 15.5 cm, C45/55 (f_cd 25.5), bars 4.5 cm below the top and 5.0 cm above the
//    bottom, centroid 7.75 cm; N = -398.9 kN, M = -12.27 kNm, the bottom compressed. The concrete
//    and the bottom bars alone carry it, the top bars lying all but at zero strain: with the block
//    over x from the bottom (C = 0.8095·16.5·2.55·x = 34.061 x at 0.416 x above the bottom), N gives
//    A_su·σ = 398.9 - C, and the moment about the centroid C·(7.75 - 0.416 x) + (398.9 - C)·2.75 =
//    1227 kNcm, so 34.061 x·(5.0 - 0.416 x) = 130.03: x = 11.201 cm, C = 381.5 kN, the bottom bars
//    at -3.5·6.201/11.201 = -1.938 ‰ (387.5 N/mm²) carry 17.4 kN with 0.449 cm²; the plane
//    +1.343/-3.5 ‰ has the top bars at -0.062 ‰ with no force. Between the scan's planes 0.1 ‰
//    apart the area the top bars need went from negative through a window of huge areas to negative
//    again, the scan found no plane, and the correction of the design entry gave 6.75 cm² of
//    bottom bars at the raised factor 1.544. (An independent design found 0.45 + 0.45 cm² on the
//    plane +1.352/-3.5 ‰, where the top bars at -0.06 ‰ carry 0.5 kN: no more than 0.9 cm².)
TEST(DesignSectionNM, ChordEndsThatTheirConcreteNearlyCarries) {
    struct Case {
        const char* name;
        ChordOutline chord;
        double N, M;                    // kN, kNm
        double As_top, As_bottom, tol;  // cm² by hand
    };
    const ChordOutline T{kShapeTSection, 17, 21, 10, 95, 4.5, 5.0, 6.139, 20 / 1.5};
    const Case cases[] = {
        {"T chord, left end", T, -220.83, -14.28, 0.0, 0.0, 0.0},
        {"T chord, right end", T, -220.83, 16.61, 0.0, 1.12, 0.02},
        {"wide T chord", {kShapeTSection, 19, 25, 11, 200, 5.5, 4.5, 6.2917, 25 / 1.5}, -427.86, -35.53, 0.73, 1.25, 0.01},
        {"slab, concrete alone", {kShapeRectangle, 9, 100, 0, 0, 4.0, 4.0, 4.5, 25 / 1.5}, -1089.6, -12.37, 0.0, 0.0, 0.0},
        {"slab, bars at zero strain", {kShapeRectangle, 9, 100, 0, 0, 5.0, 2.5, 4.5, 50 / 1.5}, -621.32, -22.99, 1.147, 0.0, 0.01},
        {"rectangle, top bars at zero force", {kShapeRectangle, 15.5, 16.5, 0, 0, 4.5, 5.0, 7.75, 0.85 * 45 / 1.5}, -398.9, -12.27, 0.0, 0.449, 0.002},
    };
    for (const Case& c : cases) {
        const SectionRecord s = Chord_Record(c.chord);
        SectionRecord work = s;
        DesignResult r;
        ASSERT_EQ(kDesignFound, Design_Section_NM(&work, c.N, c.M, 1.0, kDesignTwoLayers, &r)) << c.name;
        EXPECT_NEAR(c.As_top, 1e4 * r.As_top, c.tol) << c.name;
        EXPECT_NEAR(c.As_bottom, 1e4 * r.As_bottom, c.tol) << c.name;
        Expect_Equilibrium(s, r, 0, c.N, c.M, 1.0, c.name);
    }
}

// A section designed without bars returns the ultimate plane of its concrete along the actions:
// its resultant points along them to the rounding of the strains, not within the 0.0004 of the
// direction that the search of the ultimate plane accepts (0.2 mm of eccentricity under 4372 kN on
// a 51 cm slab, which the chords of Heft 599 took as a chord moment of 0.7 kNm). By hand:
//  - slab 100 x 51 cm, C35/45 (f_cd 23.33), N = -4372 kN, M = 30 kNm: compressed all over, the
//    plane through -2.0 ‰ at 3/7 of the depth with -2.6549 ‰ at the top and -1.1268 ‰ at the
//    bottom: f_cd down to 21.86 cm (5100 kN), the parabola below (6368 kN), 2.6230 times N with
//    its resultant 0.686 cm above the centroid, as M/N;
//  - the T chord of the test above at its left end: -3.5 ‰ at the bottom, +3.369 ‰ at the top,
//    1.1106 times the loads; the 9 cm slab chord: -3.5 ‰ at the bottom, +0.394 ‰ at the top,
//    1.0016 times.
TEST(DesignSectionNM, PlaneOfASectionWithoutBarsLiesAlongTheActions) {
    struct Case {
        const char* name;
        ChordOutline section;
        double N, M;
        double eps_top, eps_bottom, lambda;  // per mille, by hand
    };
    const Case cases[] = {
        {"slab 51 cm", {kShapeRectangle, 51, 100, 0, 0, 4.0, 3.0, 25.5, 35 / 1.5}, -4372.0, 30.0, -2.6549, -1.1268, 2.6230},
        {"T chord, left end", {kShapeTSection, 17, 21, 10, 95, 4.5, 5.0, 6.139, 20 / 1.5}, -220.83, -14.28, 3.3690, -3.5, 1.1106},
        {"slab chord 9 cm", {kShapeRectangle, 9, 100, 0, 0, 4.0, 4.0, 4.5, 25 / 1.5}, -1089.6, -12.37, 0.3942, -3.5, 1.0016},
    };
    for (const Case& c : cases) {
        const SectionRecord s = Chord_Record(c.section);
        SectionRecord work = s;
        DesignResult r;
        ASSERT_EQ(kDesignFound, Design_Section_NM(&work, c.N, c.M, 1.0, kDesignTwoLayers, &r)) << c.name;
        EXPECT_EQ(0.0, r.As_total) << c.name;
        EXPECT_NEAR(c.eps_top, 1000.0 * r.eps_top, 0.0001) << c.name;
        EXPECT_NEAR(c.eps_bottom, 1000.0 * r.eps_bottom, 0.0001) << c.name;
        double Ns, Ms;
        Section_Forces_NM(&s, nullptr, nullptr, 0, r.eps_top, r.eps_bottom, 0, &Ns, &Ms);
        EXPECT_NEAR(c.lambda, (c.N * Ns + c.M * Ms) / (c.N * c.N + c.M * c.M), 0.0001) << c.name;
        // the eccentricity of the resultant, M/N, that of the actions within 1e-9 m
        EXPECT_NEAR(c.M / c.N, Ms / Ns, 1e-9) << c.name;
    }
}

// The upper chord of a slab strip, 8 cm deep, bars 3 cm from both faces (2 cm apart about the
// chord's centroid), under N = +34 kN/m and M = 52.5 kNm/m; C30/37 with the German alpha_cc 0.85
// (fcd = 17 N/mm²), B500. By hand, per metre: with -3.5 ‰ at the top the concrete block of depth
// x carries Fc = 17/21·100·x·1.7 kN at 99/238·x below the top. Tension bars at their yield strain
// (2.17 ‰ at 5 cm) leave x = 3.09 cm and the upper bars at 3 cm only -0.1 ‰ (-19 N/mm²): the
// couple then needs 951 cm² in compression, far more than the section has room for. The least
// steel lies where both layers stay elastic: with the bottom edge at +3.83 ‰, x = 3.82 cm,
// Fc = 525.7 kN at 1.59 cm, the upper bars at -0.751 ‰ (-150.25 N/mm²), the lower at +1.081 ‰
// (216.25 N/mm²). Equilibrium about the centroid: 15.025 A_o + 21.625 A_u = 5250 - 525.7·2.41
// = 3983.1 kNcm and 21.625 A_u - 15.025 A_o = 34 + 525.7 = 559.7 kN give A_u = 105.0 cm² (tension)
// and A_o = 113.9 cm² (compression). Both ends of the chord (M = ±52.5) are mirror images, so the
// chord gets 113.9 cm² in both layers: the list's 113.80 cm²/m for its unrounded forces is right,
// and no admissible plane with -3.5 ‰ at the top needs less steel.
TEST(DesignSectionNM, SlabChordInBendingByHand) {
    MaterialFixture mf;
    SectionRecord s;
    std::memset(&s, 0, sizeof s);
    Set_Section_Shape(&s, kShapeRectangle, 8, 100, 0, 0, 0, 0, 3, 3, 4, &mf.set);
    const double b = 100.0, h = 8.0, fcd = 1.7;  // cm, kN/cm²
    // Areas (cm²) of the two layers for the plane -3.5 ‰ at the top and e_s at the lower bars:
    // concrete block in closed form, elastic bars (|e| below 2.17 ‰). Moments about the centroid.
    auto hand = [&](double e_s, double* A_o, double* A_u) {
        const double x = 5.0 * 3.5 / (3.5 + e_s);
        const double Fc = 17.0 / 21.0 * b * x * fcd, a = 99.0 / 238.0 * x;
        const double e_o = -3.5 + (e_s + 3.5) * 3.0 / 5.0;
        const double s_o = 20.0 * e_o, s_u = 20.0 * e_s;  // kN/cm² (Es = 20000 kN/cm²)
        // s_o A_o + s_u A_u = N + Fc;  -s_o A_o·1 + s_u A_u·1 = M - Fc (4 - a)
        const double sum = 34.0 + Fc, diff = 5250.0 - Fc * (h / 2.0 - a);
        *A_u = (sum + diff) / (2.0 * s_u);
        *A_o = (sum - diff) / (2.0 * s_o);
    };
    double A_o, A_u;
    hand(434.78 / 200.0, &A_o, &A_u);
    EXPECT_NEAR(951.0, A_o, 1.0);  // bars that yield in tension: 951 cm² in compression
    for (double M : {52.5, -52.5}) {
        SectionRecord work = s;
        DesignResult r;
        ASSERT_EQ(kDesignFound, Design_Section_NM(&work, 34.0, M, 1.0, kDesignTwoLayers, &r)) << M;
        const double compressed = (M > 0 ? r.As_top : r.As_bottom) * 1e4;
        const double stretched = (M > 0 ? r.As_bottom : r.As_top) * 1e4;
        EXPECT_NEAR(113.9, compressed, 0.05) << M;
        EXPECT_NEAR(105.0, stretched, 0.05) << M;
        // The solver's plane by hand.
        const double edge = M > 0 ? r.eps_top : r.eps_bottom;
        const double bars = M > 0 ? r.eps_bars_bottom : r.eps_bars_top;
        EXPECT_NEAR(-0.0035, edge, 1e-9) << M;
        EXPECT_LT(bars, 434.78 / 200000.0) << M;
        hand(bars * 1e3, &A_o, &A_u);
        EXPECT_NEAR(A_o, compressed, 0.02) << M;
        EXPECT_NEAR(A_u, stretched, 0.02) << M;
        // No plane with -3.5 ‰ at the top and its neutral axis within the chord needs less.
        for (double e_s = 0.05; e_s < 434.78 / 200.0; e_s += 0.01) {
            if (5.0 * 3.5 / (3.5 + e_s) > h) continue;
            hand(e_s, &A_o, &A_u);
            if (A_o >= 0.0 && A_u >= 0.0) EXPECT_GE(A_o + A_u, compressed + stretched - 0.05) << e_s;
        }
    }
}

// Moments taken about an edge of the section, with the line of action at or just inside that edge
// (outside the bar layers): the iteration on the compressed-edge strain between 0 and eps_cu has
// no plane for them and must not invent one beyond its interval (the compressed edge in tension,
// strains of hundreds of per mille). Whatever strategy takes over, a design keeps its plane
// admissible and its areas carry the actions; a compression right on the edge may also end without
// a design, never with a wrong one.
TEST(DesignSectionNM, LoadLineAtTheReferenceEdge) {
    struct Case {
        double h, b, a_top, a_bottom, z_ref;  // cm
        double N, M;
        bool designed;  // a design must be found
    } cases[] = {
        {50, 30, 5, 5, 0, -76.5, 0.0, false},      // compression on the top edge
        {50, 30, 5, 5, 50, -76.5, 0.0, false},     // compression on the bottom edge
        {50, 30, 5, 5, 0, -25.5, 0.0, false},
        {50, 30, 5, 5, 0, -2.55, -0.0128, true},   // 5 mm below the top edge: the concrete alone
        {50, 30, 5, 5, 0, 2.55, 0.0128, true},     // tension 5 mm below the top edge
        {50, 30, 5, 5, 50, 2.55, -0.0128, true},   // tension 5 mm above the bottom edge
        {50, 30, 5, 5, 2.5, 2.55, 0.0128, true},
        {80, 25, 4, 6, 0, -102.0, -0.816, false},  // 8 mm below the top edge
        {80, 25, 4, 6, 80, -102.0, 0.816, false},
    };
    for (const Case& c : cases) {
        MaterialFixture mf;
        SectionRecord s;
        std::memset(&s, 0, sizeof s);
        Set_Section_Shape(&s, kShapeRectangle, c.h, c.b, 0, 0, 0, 0, c.a_top, c.a_bottom, c.z_ref,
                          &mf.set);
        SectionRecord work = s;
        DesignResult r;
        const int code = Design_Section_NM(&work, c.N, c.M, 1.0, kDesignTwoLayers, &r);
        const std::string what = "h " + std::to_string(c.h) + " z_ref " + std::to_string(c.z_ref) +
                                 " N " + std::to_string(c.N) + " M " + std::to_string(c.M) +
                                 " code " + std::to_string(code);
        if (c.designed) {
            EXPECT_LE(code, 0) << what;
        }
        if (code > 0) {
            EXPECT_EQ(-1.0, r.As_total) << what;
            continue;
        }
        Expect_Equilibrium(s, r, 0, c.N, c.M, 1.0, what);
    }
}

}  // namespace

namespace {

// The section turned upside down, built layer by layer from the record (no solver code).
SectionRecord Mirror(const SectionRecord& s) {
    SectionRecord m = s;
    const int n = s.n_layers;
    for (int i = 0; i < n; ++i) {
        const int j = n - 1 - i;
        m.z_top[i] = s.h - s.z_bottom[j];
        m.z_bottom[i] = s.h - s.z_top[j];
        m.b_top[i] = s.b_bottom[j];
        m.b_bottom[i] = s.b_top[j];
        m.slope[i] = -s.slope[j];
        m.b_zero[i] = m.b_top[i] - m.slope[i] * m.z_top[i];
    }
    m.z_ref = s.h - s.z_ref;
    m.z_bars_top = s.h - s.z_bars_bottom;
    m.z_bars_bottom = s.h - s.z_bars_top;
    m.steel[0] = s.steel[1];
    m.steel[1] = s.steel[0];
    for (int i = 0; i < s.bar_count; ++i) m.bar_depth[i] = s.h - s.bar_depth[i];
    return m;
}

// Mirroring the section and the moment mirrors the design: top and bottom exchange their strains
// and areas.
TEST(DesignSectionNM, MirroredSectionAndMomentMirrorTheResult) {
    const Shape shapes[] = {kShapes[2], kShapes[3], {"rectangle 25x80", kShapeRectangle, 80, 25, 0, 0, 0, 0, 4, 6}};
    for (const Shape& sh : shapes) {
        SectionRecord s = Make(sh, 0);
        s = Make(sh, Reference_Depth(s));
        const SectionRecord m = Mirror(s);
        const double size = Section_Concrete_Area(&s) / 0.15;
        for (int mode : {kDesignTwoLayers, kDesignSymmetric}) {
            for (const Load& l : kLoads) {
                // A pure axial force has no side to mirror: which orientation a symmetric design
                // tries first is a convention.
                if (l.M == 0.0) continue;
                const double N = l.N * size, M = l.M * size * s.h / 0.5;
                SectionRecord a = s, b = m;
                DesignResult ra, rb;
                const int ca = Design_Section_NM(&a, N, M, 1.0, mode, &ra);
                const int cb = Design_Section_NM(&b, N, -M, 1.0, mode, &rb);
                const std::string what = std::string(sh.name) + " mode " + std::to_string(mode) +
                                         " N " + std::to_string(N) + " M " + std::to_string(M);
                ASSERT_EQ(ca, cb) << what;
                if (ca > 0) continue;
                const double tolA = 2e-4 * (ra.As_total + 1e-4);
                EXPECT_NEAR(ra.As_top, rb.As_bottom, tolA) << what;
                EXPECT_NEAR(ra.As_bottom, rb.As_top, tolA) << what;
                EXPECT_NEAR(ra.eps_top, rb.eps_bottom, 2e-6) << what;
                EXPECT_NEAR(ra.eps_bottom, rb.eps_top, 2e-6) << what;
                EXPECT_NEAR(ra.safety_factor, rb.safety_factor, 1e-6) << what;
                if (ra.z_compression != 0.0) {
                    EXPECT_NEAR(s.h - ra.z_compression, rb.z_compression, 1e-4) << what;
                }
            }
        }
    }
}

// One small fixture per result code the solver reaches with a plain section. Code -4 (the minimum
// reinforcement finds no failure plane for its trial bars) has none: bars of any positive area
// have a failure plane in every direction of the actions, so only a search that misses it ends
// there; nor has code -2, which a best candidate of the strain-domain design gets only when its
// plane carries the actions after all; nor has code -1 (the two-layer design in place of equal
// bars): the symmetric scan walks both orientations of every section that is not its own mirror
// image, and no section of the solver's random grid leaves it and the strain domains without a
// design that two layers find.
TEST(DesignSectionNM, ResultCodes) {
    // Equal bars, not a two-layer design: a rectangle with unequal axis distances under a centric
    // force needs a plane more compressed on the side away from the nearer layer, which the
    // orientation of M >= 0 does not reach and the other orientation does. With hardening, and
    // with steel without hardening (horizontal top branch), where equal bars that both yield take
    // no net force and only the elastic far layer balances the moment.
    for (int hardening = 0; hardening < 2; ++hardening) {
        MaterialFixture mf;
        if (!hardening) mf.Without_Hardening();
        SectionRecord s;
        std::memset(&s, 0, sizeof s);
        Set_Section_Shape(&s, kShapeRectangle, 80, 25, 0, 0, 0, 0, 4, 6, 0, &mf.set);
        Set_Section_Shape(&s, kShapeRectangle, 80, 25, 0, 0, 0, 0, 4, 6,
                          Section_Centroid(&s) * 100.0, &mf.set);
        for (double N : {-5100.0, -4500.0}) {
            const std::string what = (hardening ? "hardening N " : "no hardening N ") + std::to_string(N);
            SectionRecord work = s;
            DesignResult r;
            ASSERT_EQ(kDesignFound, Design_Section_NM(&work, N, 0.0, 1.0, kDesignSymmetric, &r)) << what;
            EXPECT_FALSE(r.flags & kResultTwoLayerInSymmetric) << what;
            EXPECT_EQ(r.As_top, r.As_bottom) << what;
            Expect_Equilibrium(s, r, 1, N, 0.0, 1.0, what);
            // The top layer lies nearer its face: the bottom is the more compressed edge.
            EXPECT_LT(r.eps_bottom, r.eps_top) << what;
        }
    }
    // -3: with the strain-dependent factor an existing top bar of 5 cm² under a hogging moment
    // of 50 kNm, which 4.46 cm² of top bars carry at the factor 1.75: with the bar the tension
    // side holds more steel than the moment asks, the section fails with its concrete at eps_cu
    // and its bottom layer compressed, where the factor asked is 2.1, at 1.95 times the moment.
    // The design without the bar is taken, the bar reported with area 0.
    {
        SectionRecord s = Rectangle(30, 50);
        s.bar_area[1] = 0.0005;
        DesignResult r;
        EXPECT_EQ(kDesignWithoutFurtherBars, Design_Section_NM(&s, 0.0, -50.0, 0.0, kDesignTwoLayers, &r));
        EXPECT_EQ(2, r.bar_count);
        EXPECT_EQ(0.0, r.bar_area[1]);
        EXPECT_EQ(0.05, r.bar_depth[1]);
        EXPECT_NEAR(r.As_top, 4.46e-4, 0.01e-4);
        EXPECT_EQ(r.As_bottom, 0.0);
    }
    // 0, where it was -3: an existing bottom bar of 20 cm² under N = -500 kN and M = 250 kNm with
    // the strain-dependent factor. The iteration's plane needs the bottom layer to push; the scan
    // finds the design with the bar: 15.10 cm² of compression bars on top on the plane with -3.5 ‰
    // at the top and the bottom layer at 2.25 ‰, factor 1.75 + (3 - 2.25)·0.11667 = 1.837, in
    // equilibrium with the bar. Without the bar the section needs 13.17 + 19.41 = 32.58 cm².
    {
        SectionRecord s = Rectangle(30, 50);
        s.bar_area[0] = 0.002;
        DesignResult r;
        SectionRecord work = s;
        EXPECT_EQ(kDesignFound, Design_Section_NM(&work, -500.0, 250.0, 0.0, kDesignTwoLayers, &r));
        EXPECT_EQ(0.002, r.bar_area[0]);
        EXPECT_NEAR(r.As_top, 15.10e-4, 0.01e-4);
        EXPECT_EQ(r.As_bottom, 0.0);
        EXPECT_NEAR(r.safety_factor, 1.75 + (3.0 - 1000.0 * r.eps_bars_bottom) * 0.116666666, 1e-6);
        EXPECT_NEAR(r.safety_factor, 1.837, 0.001);
        SectionRecord with_bar = s;
        with_bar.bar_count = r.bar_count;
        Expect_Equilibrium(with_bar, r, 0, -500.0, 250.0, 0.0, "20 cm² bottom bar");
        EXPECT_LT(r.As_total, 32.58e-4);
    }
    // 1: a centric force about a reference depth 10 cm below the centroid, which the concrete
    // alone carries only in part. The scan of a design with M = 0 looks at planes compressed at
    // the top, the iteration has no moment to steer by: no design, and in particular not the
    // concrete alone. The result holds exactly the failure values.
    {
        MaterialFixture mf;
        SectionRecord s;
        std::memset(&s, 0, sizeof s);
        Set_Section_Shape(&s, kShapeRectangle, 50, 30, 0, 0, 0, 0, 5, 5, 35, &mf.set);
        double lam, et, eb;
        ASSERT_EQ(kUltimateFound, Ultimate_Strain_Plane(&s, nullptr, nullptr, 0, -2000.0, 0.0, 0, &lam, &et, &eb));
        EXPECT_LT(lam, 1.0);
        DesignResult r;
        std::memset(&r, 0x5a, sizeof r);
        EXPECT_EQ(kDesignNotFound, Design_Section_NM(&s, -2000.0, 0.0, 1.0, kDesignTwoLayers, &r));
        EXPECT_EQ(0.0, r.eps_top);
        EXPECT_EQ(0.0, r.eps_bottom);
        EXPECT_EQ(0.0, r.eps_bars_top);
        EXPECT_EQ(0.0, r.eps_bars_bottom);
        EXPECT_EQ(-1.0, r.z_compression);
        EXPECT_EQ(-1.0, r.z_tension);
        EXPECT_EQ(-1.0, r.As_top);
        EXPECT_EQ(-1.0, r.As_bottom);
        EXPECT_EQ(-1.0, r.As_total);
        EXPECT_EQ(0.0, r.safety_factor);
    }
    // 2: bars on two circles whose outer circle may carry almost nothing: the inner share grows
    // past all 32 bars.
    {
        MaterialFixture mf;
        SectionRecord s;
        std::memset(&s, 0, sizeof s);
        Set_Section_Shape(&s, kShapeCircle, 30, 0, 10, 0, 0, 0, 5, 5, 0, &mf.set);
        s.inner_ring_share = 0.5;
        s.outer_ring_limit = 1e-5;
        DesignResult r;
        EXPECT_EQ(kDesignInnerCircleFull, Design_Section_NM(&s, -100.0, 150.0, 1.0, kDesignTwoCircleBars, &r));
        EXPECT_EQ(-1.0, r.As_total);
        EXPECT_GT(s.inner_ring_share, 1.0);
    }
    // 3: with the strain-dependent factor a compressed section (its bars 3 cm from the faces, the
    // moments about a depth 10 cm above the centroid, steel without hardening) whose iteration
    // needs a layer to push, and no plane on which that layer carries nothing lets the other carry:
    // the negative area shifted onto the other layer, the design at the factor it reaches needs
    // no bars, and its concrete reaches 1.94 where the compressed section asks for 2.1 (less
    // 0.005). The result is kept with its factor.
    {
        MaterialFixture mf;
        mf.Without_Hardening();
        SectionRecord s;
        std::memset(&s, 0, sizeof s);
        Set_Section_Shape(&s, kShapeRectangle, 50, 30, 0, 0, 0, 0, 3, 3, 15, &mf.set);
        DesignResult r;
        EXPECT_EQ(kDesignFactorShort, Design_Section_NM(&s, -1200.0, -100.0, 0.0, kDesignTwoLayers, &r));
        EXPECT_EQ(r.As_top + r.As_bottom, 0.0);
        EXPECT_NEAR(r.safety_factor, 1.944, 0.001);
        EXPECT_GT(r.z_compression, 0.0);
    }
    // 0, where it was 3: the rectangle 30/50 under N = -2167.5 kN and M = 318.75 kNm with the
    // strain-dependent factor. The iteration's plane needs the bottom layer to push, and the
    // correction reached 1.75 with top bars where the compressed section asks for 2.1. The plane
    // with -3.5 ‰ at the top and +0.49 ‰ at the bottom carries it at its own factor with the bottom
    // bars, at +0.09 ‰, empty: 1.75 + (3 - 0.09)·0.11667 = 2.089; x = 50·3.5/3.99 = 43.85 cm,
    // C = 0.8095·30·43.85·1.7 = 1810 kN at 18.24 cm below the top; the top bars at -3.10 ‰
    // (435.7 N/mm² with the hardening) carry 2.089·2167.5 - 1810 = 2718 kN with 62.4 cm², and
    // 1810·(25 - 18.24) + 2718·20 = 66600 kNcm = 2.089·318.75 kNm.
    {
        SectionRecord s = Rectangle(30, 50);
        DesignResult r;
        EXPECT_EQ(kDesignFound, Design_Section_NM(&s, -2167.5, 318.75, 0.0, kDesignTwoLayers, &r));
        EXPECT_NEAR(r.As_top, 62.4e-4, 0.05e-4);
        EXPECT_EQ(r.As_bottom, 0.0);
        EXPECT_NEAR(1000.0 * r.eps_bottom, 0.49, 0.005);
        EXPECT_NEAR(r.safety_factor, 1.75 + (3.0 - 1000.0 * r.eps_bars_bottom) * 0.116666666, 1e-6);
        EXPECT_NEAR(r.safety_factor, 2.089, 0.001);
        Expect_Equilibrium(Rectangle(30, 50), r, 0, -2167.5, 318.75, 0.0, "compressed rectangle");
    }
}

TEST(DesignSectionNM, BarsOnACircle) {
    MaterialFixture mf;
    SectionRecord s;
    std::memset(&s, 0, sizeof s);
    Set_Section_Shape(&s, kShapeCircle, 30, 0, 0, 0, 0, 0, 5, 5, 0, &mf.set);
    DesignResult r;
    ASSERT_EQ(kDesignFound, Design_Section_NM(&s, -400.0, 120.0, 1.0, kDesignCircleBars, &r));
    EXPECT_EQ(0.0, r.As_top);
    EXPECT_EQ(0.0, r.As_bottom);
    EXPECT_GT(r.As_total, 0.0);
    EXPECT_TRUE(s.flags & kSectionCirclesSetUp);
    EXPECT_NEAR(s.z_ref - 0.25, s.z_bars_top, 1e-15);
    EXPECT_NEAR(s.z_ref + 0.25, s.z_bars_bottom, 1e-15);
    // The 32 bars of one area each carry the actions with the plane found.
    double area[32], depth[32];
    for (int j = 0; j < 32; ++j) {
        area[j] = r.As_total / 32.0;
        depth[j] = s.z_ref + 0.25 * std::sin(j * M_PI / 16.0);
    }
    double Ns, Ms;
    Section_Forces_NM(&s, area, depth, 32, r.eps_top, r.eps_bottom, 1, &Ns, &Ms);
    EXPECT_NEAR(-400.0, Ns, 1.0);
    EXPECT_NEAR(120.0, Ms, 0.5);
    // The second design of the same section reuses the circles.
    DesignResult r2;
    ASSERT_EQ(kDesignFound, Design_Section_NM(&s, -400.0, 120.0, 1.0, kDesignCircleBars, &r2));
    EXPECT_NEAR(r.As_total, r2.As_total, 1e-12);
}

// Processor time of this thread: a bounded search is told from a runaway one by the work it does,
// not by the time a busy machine lets it run.
std::chrono::duration<double> Cpu_Time() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::chrono::duration<double>(static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec));
}

// Input the solver cannot work on gives code 1 and the failure values, at once.
TEST(DesignSectionNM, GuardsAgainstInputItCannotTake) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        void (*spoil)(SectionRecord*);
        double N, M, factor;
    } cases[] = {
        {"no layers", [](SectionRecord* s) { s->n_layers = 0; }, 0, 100, 1},
        {"more layers than the record holds", [](SectionRecord* s) { s->n_layers = 65; }, 0, 100, 1},
        {"more further bars than the record holds", [](SectionRecord* s) { s->bar_count = 51; }, 0, 100, 1},
        {"negative bar count", [](SectionRecord* s) { s->bar_count = -1; }, 0, 100, 1},
        {"zero depth", [](SectionRecord* s) { s->h = 0.0; }, 0, 100, 1},
        {"negative depth", [](SectionRecord* s) { s->h = -0.5; }, 0, 100, 1},
        {"negative width", [](SectionRecord* s) { s->b_top[0] = -0.3; }, 0, 100, 1},
        {"NaN width", [](SectionRecord* s) { s->b_zero[0] = std::numeric_limits<double>::quiet_NaN(); }, 0, 100, 1},
        {"layer upside down", [](SectionRecord* s) { s->z_bottom[0] = -0.1; }, 0, 100, 1},
        {"no ultimate strain", [](SectionRecord* s) { s->concrete.eps_cu = 0.0; }, 0, 100, 1},
        {"no strength", [](SectionRecord* s) { s->concrete.fcd = -17000.0; }, 0, 100, 1},
        {"steel without modulus", [](SectionRecord* s) { s->steel[1].Es_t = 0.0; }, 0, 100, 1},
        {"bar layers crossed", [](SectionRecord* s) { s->z_bars_top = 0.46; }, 0, 100, 1},
        {"bar layer outside", [](SectionRecord* s) { s->z_bars_bottom = 0.6; }, 0, 100, 1},
        {"negative further bar", [](SectionRecord* s) { s->bar_area[0] = -0.001; }, 0, 100, 1},
        {"negative minimum percentage", [](SectionRecord* s) { s->min_reinf_percent = -1.0; }, 0, 100, 1},
        {"NaN normal force", [](SectionRecord*) {}, nan, 100, 1},
        {"infinite moment", [](SectionRecord*) {}, 0, inf, 1},
        {"NaN factor", [](SectionRecord*) {}, 0, 100, nan},
        {"negative factor", [](SectionRecord*) {}, 0, 100, -1.0},
    };
    for (const Case& c : cases) {
        for (int mode : {kDesignTwoLayers, kDesignSymmetric}) {
            SectionRecord s = Rectangle(30, 50);
            c.spoil(&s);
            DesignResult r;
            const auto t0 = Cpu_Time();
            EXPECT_EQ(kDesignNotFound, Design_Section_NM(&s, c.N, c.M, c.factor, mode, &r))
                << c.what << " mode " << mode;
            EXPECT_LT(Cpu_Time() - t0, std::chrono::milliseconds(100)) << c.what;
            EXPECT_EQ(-1.0, r.As_total) << c.what;
            EXPECT_EQ(0.0, r.safety_factor) << c.what;
        }
    }
    EXPECT_EQ(kDesignNotFound, Design_Section_NM(nullptr, 0, 100, 1, 0, nullptr));
}

// Every search is bounded: sections the solver accepts but that leave it little to work with
// still end, with a design or a code, within a second.
TEST(DesignSectionNM, DegenerateSectionsEndQuickly) {
    struct Case {
        const char* what;
        double a_top, a_bottom;
        double N, M;
    } cases[] = {
        {"bars at the very edges", 0.0, 0.0, -800.0, 200.0},
        {"bars at the edges in tension", 0.0, 0.0, 300.0, -100.0},
        {"bars almost on one depth", 24.99, 24.99, -500.0, 50.0},
        {"bars almost on one depth, bending", 24.99, 24.99, 0.0, 200.0},
    };
    // Layers 0.2 mm apart need couples of 10^6 kN: whatever comes out is not checked for
    // equilibrium, only that it comes out.
    for (const Case& c : cases) {
        for (int mode : {kDesignTwoLayers, kDesignSymmetric}) {
            SectionRecord s = Rectangle(30, 50, 5);
            MaterialFixture mf;
            Set_Section_Shape(&s, kShapeRectangle, 50, 30, 0, 0, 0, 0, c.a_top, c.a_bottom, 25, &mf.set);
            DesignResult r;
            const auto t0 = Cpu_Time();
            const int code = Design_Section_NM(&s, c.N, c.M, 1.0, mode, &r);
            EXPECT_LT(Cpu_Time() - t0, std::chrono::seconds(3)) << c.what;
            if (code <= 0 && c.a_top == 0.0)
                Expect_Equilibrium(s, r, mode == kDesignSymmetric && !(r.flags & kResultTwoLayerInSymmetric) ? 1 : 0,
                                   c.N, c.M, 1.0, c.what);
        }
    }
}

// A shallow chord whose lower bar layer lies at mid-depth (18 cm high, axis distance 9 cm), under a
// small eccentric compression. Its ultimate planes are walked from the corner of eps_cu and the
// steel limit, where a step about the two pivots cancels for a bar at mid-depth: the walk must go
// on into the compression domains instead of repeating the corner until its plane limit (millions
// of planes, seconds per design). The designs carry the actions.
TEST(DesignSectionNM, ChordWithABarLayerAtMidDepth) {
    const Shape sh{"chord 30x18", kShapeRectangle, 18, 30, 0, 0, 0, 0, 7.5, 9.0};
    const SectionRecord chord = Make(sh, 9.0);
    for (const double M : {0.88, -0.88, 5.0}) {
        for (int mode : {kDesignTwoLayers, kDesignSymmetric}) {
            SectionRecord s = chord;
            DesignResult r;
            Concrete_Integration_Count_Reset();
            const int code = Design_Section_NM(&s, -21.17, M, 1.0, mode, &r);
            const std::string what = "M " + std::to_string(M) + " mode " + std::to_string(mode);
            EXPECT_LT(Concrete_Integration_Count(), 200000) << what;
            ASSERT_LE(code, 0) << what;
            const bool same = mode == kDesignSymmetric && !(r.flags & kResultTwoLayerInSymmetric);
            if (r.As_top > 0.0 || r.As_bottom > 0.0) {
                Expect_Equilibrium(chord, r, same ? 1 : 0, -21.17, M, 1.0, what);
                continue;
            }
            // The concrete alone carries the actions many times over: its failure plane lies
            // along them within the direction tolerance of plain concrete.
            double Ns, Ms;
            Design_Resultant(chord, r, 0, &Ns, &Ms);
            EXPECT_GE((-21.17 * Ns + M * Ms) / (21.17 * 21.17 + M * M), 1.0) << what;
            EXPECT_LT(std::fabs(std::atan2(-21.17 * Ms - M * Ns, -21.17 * Ns + M * Ms)), 4e-4) << what;
        }
    }
}

// A second design starts from a fresh working copy: nothing of the first section's further bars
// stays behind.
TEST(DesignSectionNM, SecondDesignStartsFresh) {
    SectionRecord plain = Rectangle(30, 50);
    DesignResult alone, first, again;
    DesignResult_Clear(&alone);
    DesignResult_Clear(&first);
    DesignResult_Clear(&again);
    ASSERT_EQ(0, Design_Section_NM(&plain, -300.0, -180.0, 1.0, kDesignTwoLayers, &alone));

    SectionRecord with_bars = Rectangle(30, 50);
    with_bars.bar_area[0] = 0.003;
    with_bars.bar_area[1] = 0.001;
    Design_Section_NM(&with_bars, -300.0, -180.0, 1.0, kDesignTwoLayers, &first);
    ASSERT_EQ(0, Design_Section_NM(&plain, -300.0, -180.0, 1.0, kDesignTwoLayers, &again));
    EXPECT_EQ(0, std::memcmp(&alone, &again, sizeof alone));
}

// The minimum reinforcement: trial bars of the minimum ratio, in the proportion of the design
// bars, reach a load factor λ; the ratio that reaches the factor, ρ_min·f/λ, raises the bars when
// it asks for more than the design has, and the factor the raised bars reach is reported. Trial
// bars that reach no plane would leave the areas as they are (no load reaches that with bars on
// both sides of a section).
TEST(MinimumReinforcement, RaisesInProportionOrReportsNoPlane) {
    SectionRecord ms = Rectangle(30, 50);
    ms.min_reinf_percent = 1.0;  // 15 cm² on 0.15 m²
    const double depth[2] = {ms.z_bars_top, ms.z_bars_bottom};
    const double N = 0.0, M = 350.0;
    double trial[2] = {0.0015 * 0.2, 0.0015 * 0.8};
    double lam, et, eb;
    ASSERT_EQ(kUltimateFound, Ultimate_Strain_Plane(&ms, trial, depth, 2, N, M, 0, &lam, &et, &eb));
    ASSERT_LT(lam, 1.0);  // 12 cm² at the bottom carry about 0.6 of 350 kNm

    DesignResult r;
    DesignResult_Clear(&r);
    double areas[2] = {0.0002, 0.0008};
    EXPECT_EQ(0, Apply_Minimum_Reinforcement(&ms, areas, depth, 0, 1, 2, N, M, 0, 1.0, &r));
    EXPECT_NEAR(0.01 * 0.15 / lam, areas[0] + areas[1], 1e-9);
    EXPECT_NEAR(4.0, areas[1] / areas[0], 1e-9);
    EXPECT_TRUE(r.flags & kResultMinimumRaised);
    EXPECT_GT(r.safety_factor, lam);  // near 1: the ratio is scaled in proportion, not iterated
    double Ns, Ms;
    Section_Forces_NM(&ms, areas, depth, 2, r.eps_top, r.eps_bottom, 0, &Ns, &Ms);
    EXPECT_NEAR(r.safety_factor * N, Ns, 1.0);
    EXPECT_NEAR(r.safety_factor * M, Ms, 0.5);

    // Enough already for this load: nothing changes.
    double plenty[2] = {0.002, 0.004};
    DesignResult_Clear(&r);
    EXPECT_EQ(0, Apply_Minimum_Reinforcement(&ms, plenty, depth, 0, 1, 2, N, M, 0, 1.0, &r));
    EXPECT_EQ(0.002, plenty[0]);
    EXPECT_EQ(0, r.flags);

}

}  // namespace
