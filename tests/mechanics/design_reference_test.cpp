// Reference designs of the section solver: 10000 designs over a seeded random grid of sections
// (rectangles, T, I and circular sections; four concretes, steel with and without hardening,
// further bars given or not) and actions (every strain domain, pure axial force, pure bending,
// both signs), every reinforcement mode, the design factor 1.0 or strain-dependent. Every field of
// every result must equal the stored one bit for bit: a change in the solver's arithmetic, its
// search order or its stopping rules shows here before it moves a printed digit.
//
// The designs also run on eight threads at once and must give the same results. A design of the
// grid whose strain-domain strategy never balanced its normal force is checked on its own plane.
//
// Further designs of the grid compare the two-layer scan that passes over blocks of planes with
// the walk over every plane.
//
// The stored file was written by this test: ZQ_WRITE_DESIGN_REFERENCE=<file> writes it anew.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "itools/parallel.h"
#include "mechanics/design_nm.h"
#include "mechanics/strain_iteration.h"
#include "mechanics/stress_strain.h"
#include "solver_fixtures.h"

namespace {

constexpr int kDesigns = 10000;
constexpr uint64_t kSeed = 20260412;

// splitmix64: the same numbers on every platform and library, unlike the standard distributions.
struct Random {
    uint64_t s;
    uint64_t next() {
        uint64_t z = (s += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    double between(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }
    // A length in cm on a 0.5 cm grid, as engineers give them.
    double cm(double lo, double hi) { return std::round(2.0 * between(lo, hi)) / 2.0; }
};

struct Concrete {
    double fck, eps_c2, eps_cu2, n;
};
// EN 1992-1-1 table 3.1: the parabola-rectangle values of four grades.
constexpr Concrete kConcretes[] = {
    {20.0, -2.0, -3.5, 2.0},
    {30.0, -2.0, -3.5, 2.0},
    {45.0, -2.0, -3.5, 2.0},
    {70.0, -2.42, -2.66, 1.44},
};

struct Case {
    SectionRecord section;
    double N, M, factor;
    int mode;
};

Case Make_Case(Random &rnd) {
    solver_test::MaterialFixture mat;
    const Concrete &c = kConcretes[rnd.below(4)];
    ConcreteMaterial &cm = mat.concrete[0];
    cm.fck = c.fck;
    cm.fcd = 0.85 * c.fck / 1.5;
    cm.eps_c2 = c.eps_c2;
    cm.eps_cu2 = c.eps_cu2;
    cm.n = c.n;
    if (rnd.below(3) == 0) mat.Without_Hardening();
    const double eps_uk = rnd.below(2) ? 25.0 : 20.0;
    for (RebarMaterial &s : mat.steel) s.eps_uk = eps_uk;

    Case k{};
    std::memset(&k.section, 0, sizeof k.section);
    const int pick = rnd.below(50);
    const int shape = pick < 37   ? kShapeRectangle
                      : pick < 41 ? kShapeTSection
                      : pick < 44 ? kShapeISection
                                  : kShapeCircle;
    double h = rnd.cm(12.0, 120.0), b = rnd.cm(15.0, 100.0);
    double h_f = 0.0, b_f = 0.0, h_fu = 0.0, b_fu = 0.0;
    if (shape == kShapeTSection || shape == kShapeISection) {
        h_f = rnd.cm(0.1 * h, 0.35 * h);
        b_f = b + rnd.cm(5.0, 150.0);
    }
    if (shape == kShapeISection) {
        h_fu = rnd.cm(0.1 * h, 0.3 * h);
        b_fu = b + rnd.cm(0.0, 80.0);
    }
    if (shape == kShapeCircle) {
        h = rnd.cm(15.0, 80.0);                               // outer radius
        h_f = rnd.below(2) ? 0.0 : rnd.cm(0.2 * h, 0.6 * h);  // hole
    }
    const double a_top = rnd.cm(2.5, 9.0), a_bottom = rnd.cm(2.5, 9.0);
    const double depth = shape == kShapeCircle ? 2.0 * h : h;
    const int load = rnd.below(50);  // 0-4 no normal force, 5-9 no moment, 10 pure compression
    // Moments about a reference depth away from mid-depth; rarely so for pure compression, whose
    // symmetric design off the centroid walks every plane of its strain range.
    const bool off_centre = load == 10 ? rnd.below(25) == 0 : rnd.below(3) == 0;
    const double z_ref = off_centre ? rnd.cm(0.2 * depth, 0.8 * depth) : depth / 2.0;
    Set_Section_Shape(&k.section, shape, h, b, h_f, b_f, h_fu, b_fu, a_top, a_bottom, z_ref, &mat.set);
    if (shape != kShapeCircle && rnd.below(4) == 0) {  // given bars in one or both layers
        k.section.bar_area[0] = rnd.below(2) * rnd.between(0.0, 20e-4);
        k.section.bar_area[1] = rnd.between(0.0, 10e-4);
    }

    // Actions scaled to the squash load of the concrete: from the squash load in compression to the
    // tension of a heavily reinforced section, moments up to and beyond the bending capacity.
    const double flanges = (b_f > 0.0 ? (b_f - b) * h_f : 0.0) + (b_fu > 0.0 ? (b_fu - b) * h_fu : 0.0);
    const double area = 1e-4 * (shape == kShapeCircle ? M_PI * (h * h - h_f * h_f) : b * h + flanges);
    const double Nc = area * cm.fcd * 1000.0, d = depth * 0.01;
    k.N = load < 5 ? 0.0 : std::round(100.0 * rnd.between(-1.0 * Nc, 0.45 * Nc)) / 100.0;
    const bool no_moment = load >= 5 && load <= 10;
    k.M = no_moment ? 0.0 : std::round(100.0 * rnd.between(-0.3 * Nc * d, 0.3 * Nc * d)) / 100.0;
    if (load == 10) k.N = std::round(100.0 * rnd.between(-1.2 * Nc, -0.2 * Nc)) / 100.0;
    k.factor = rnd.below(8) == 0 ? 0.0 : 1.0;
    // The symmetric design of a flanged section walks up to three orientations: fewer of them.
    const int symmetric_share = shape == kShapeRectangle ? 2 : 4;
    k.mode = shape == kShapeCircle ? (rnd.below(2) ? kDesignCircleBars : kDesignTwoCircleBars)
                                   : (rnd.below(symmetric_share) ? kDesignTwoLayers : kDesignSymmetric);
    return k;
}

// One design as a line: the code and every field of the result, doubles in hexadecimal (exact).
std::string Design_Line(int index, Case &k, int *code_out, DesignResult *result = nullptr) {
    DesignResult r;
    std::memset(&r, 0, sizeof r);
    const int code = Design_Section_NM(&k.section, k.N, k.M, k.factor, k.mode, &r);
    *code_out = code;
    if (result) *result = r;
    std::ostringstream out;
    char buf[64];
    out << index << ' ' << code;
    auto put = [&](double v) {
        std::snprintf(buf, sizeof buf, " %a", v);
        out << buf;
    };
    for (double v : {r.eps_top, r.eps_bottom, r.eps_bars_top, r.eps_bars_bottom, r.z_compression,
                     r.z_tension, r.As_top, r.As_bottom, r.As_total, r.safety_factor, r.inner_share})
        put(v);
    out << ' ' << r.bar_count;
    for (int i = 0; i < r.bar_count && i < kSectionMaxBars; ++i) {
        put(r.bar_area[i]);
        put(r.bar_depth[i]);
    }
    out << ' ' << r.flags;
    return out.str();
}

std::string Case_Text(const Case &k) {
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "layers %d h %.3f z_ref %.3f fcd %.0f N %.2f M %.2f factor %.1f mode %d", k.section.n_layers,
                  k.section.h, k.section.z_ref, k.section.concrete.fcd, k.N, k.M, k.factor, k.mode);
    return buf;
}

// Every result line compared with the stored reference; at most five differences are shown.
void Expect_Reference(const std::vector<std::string> &lines, const std::vector<std::string> &cases) {
    std::ifstream in(ZQ_TEST_SOURCE_DIR "/golden/design_reference.txt");
    ASSERT_TRUE(in.good());
    std::string line;
    int n = 0, differing = 0;
    while (std::getline(in, line) && n < kDesigns) {
        if (line != lines[n] && ++differing <= 5)
            ADD_FAILURE() << "design " << n << " (" << cases[n] << ")\n  stored: " << line
                          << "\n  now:    " << lines[n];
        ++n;
    }
    EXPECT_EQ(kDesigns, n);
    EXPECT_EQ(0, differing);
}

TEST(DesignReference, TenThousandDesignsReproducedBitForBit) {
    Random rnd{kSeed};
    std::vector<std::string> lines;
    std::vector<std::string> cases;
    lines.reserve(kDesigns);
    int found = 0, fallback = 0, not_found = 0, symmetric = 0, circles = 0, negative = 0;
    for (int i = 0; i < kDesigns; ++i) {
        Case k = Make_Case(rnd);
        cases.push_back(Case_Text(k));
        int code = 0;
        DesignResult r;
        lines.push_back(Design_Line(i, k, &code, &r));
        // A design never returns a negative amount of steel (47 designs of the grid once returned
        // areas down to -1e-6 m² as they stood).
        if ((code <= 0 || code == kDesignFactorShort) &&
            (r.As_top < 0.0 || r.As_bottom < 0.0 || r.As_total < 0.0) && ++negative <= 5)
            ADD_FAILURE() << "design " << i << " (" << cases.back() << "): areas " << r.As_top
                          << " / " << r.As_bottom;
        found += code == kDesignFound;
        fallback += code == kDesignTwoLayerFallback;
        not_found += code == kDesignNotFound;
        symmetric += k.mode == kDesignSymmetric;
        circles += k.mode >= kDesignCircleBars;
    }
    // The grid reaches what it is meant to reach: designs and failures, every mode. Every symmetric
    // design of the grid gets equal bars or none: the two-layer design in their place was only
    // ever reached on sections whose other orientation was not walked.
    EXPECT_GT(found, kDesigns / 2);
    EXPECT_EQ(0, fallback);
    EXPECT_GT(not_found, 0);
    EXPECT_GT(symmetric, kDesigns / 4);
    EXPECT_GT(circles, kDesigns / 20);

    if (const char *path = std::getenv("ZQ_WRITE_DESIGN_REFERENCE")) {
        std::ofstream out(path);
        for (const std::string &l : lines) out << l << '\n';
        GTEST_SKIP() << "reference written to " << path;
    }
    Expect_Reference(lines, cases);
}

// Design 9275 of the grid: symmetric bars in a rectangle 97.5/82 cm of C20 under N = -6994.82 kN
// and M = 1176.22 kNm with the strain-dependent factor. The strain-domain strategy never balanced
// its normal force there; its best candidate (16.23 cm² per layer on the plane -3.5/+2.87 per mille)
// carried N = -4028 kN of the factored -12915 kN and yet was reported as a design. A design the
// solver reports now carries its factored actions on its own plane with its own bars (the
// tolerance of the iterations: 0.0025 kN and 0.25 % of the moment), or it is reported not found.
TEST(DesignReference, AReportedDesignCarriesItsFactoredActions) {
    Random rnd{kSeed};
    Case k{};
    for (int i = 0; i <= 9275; ++i) k = Make_Case(rnd);
    ASSERT_EQ(kDesignSymmetric, k.mode);
    ASSERT_EQ(-6994.82, k.N);
    ASSERT_EQ(1176.22, k.M);
    DesignResult r;
    std::memset(&r, 0, sizeof r);
    SectionRecord s = k.section;
    const int code = Design_Section_NM(&s, k.N, k.M, k.factor, k.mode, &r);
    EXPECT_NE(kDesignDomainCandidate, code);
    if (code > 0) {
        EXPECT_EQ(-1.0, r.As_total);
        return;
    }
    // the bars as the result reports them: the two layers and the further bars it used
    s.bar_count = r.bar_count;
    for (int i = 0; i < r.bar_count; ++i) s.bar_area[i] = r.bar_area[i];
    double N_R, M_R;
    solver_test::Design_Resultant(s, r, (r.flags & kResultTwoLayerInSymmetric) ? 0 : 1, &N_R, &M_R);
    const double f = r.safety_factor;
    EXPECT_GE(f, 1.75);
    EXPECT_NEAR(f * k.N, N_R, 0.0025 + 0.0025 * std::fabs(f * k.N));
    EXPECT_NEAR(f * k.M, M_R, 0.0025 * std::fabs(f * k.M));
}

// The same designs on eight threads at once, in an order the threads' timing decides: each result
// is still the stored one, so no design reads what another one left in the solver's state. Each
// section is set up on the thread that designs it, as the chord design does (a circle's polygon
// enlargement is the state of the thread that set the circle up).
TEST(DesignReference, TheSameDesignsOnEightThreads) {
    Random rnd{kSeed};
    std::vector<Random> starts;  // the generator as each case begins
    std::vector<std::string> cases;
    for (int i = 0; i < kDesigns; ++i) {
        starts.push_back(rnd);
        cases.push_back(Case_Text(Make_Case(rnd)));
    }
    std::vector<std::string> lines(kDesigns);
    setenv("ZQ_THREADS", "8", 1);
    ASSERT_EQ(8, Worker_Threads());
    Parallel_For(kDesigns, [&](int i) {
        Random own = starts[static_cast<size_t>(i)];
        Case k = Make_Case(own);
        int code = 0;
        lines[static_cast<size_t>(i)] = Design_Line(i, k, &code);
    });
    unsetenv("ZQ_THREADS");
    Expect_Reference(lines, cases);
}

// Two-layer designs of further grid cases, once with the scan passing over the blocks of planes its
// bounds rule out and once walking every plane: the results agree bit for bit. Where the scan
// decides, the bounds spare most of its layer integrations.
TEST(DesignReference, PassingOverBlocksOfPlanesChangesNoResult) {
    Random rnd{kSeed + 1};
    long bounded = 0, plain = 0;
    int designs = 0, differing = 0;
    for (int i = 0; designs < 4000; ++i) {
        Case k = Make_Case(rnd);
        if (k.mode != kDesignTwoLayers) continue;
        ++designs;
        Case again = k;
        int code = 0;
        Concrete_Integration_Count_Reset();
        const std::string with_bounds = Design_Line(i, k, &code);
        bounded += Concrete_Integration_Count();
        Strain_Scan_Block_Bounds(false);
        Concrete_Integration_Count_Reset();
        const std::string every_plane = Design_Line(i, again, &code);
        plain += Concrete_Integration_Count();
        Strain_Scan_Block_Bounds(true);
        if (with_bounds != every_plane && ++differing <= 5)
            ADD_FAILURE() << "case " << i << " (" << Case_Text(k) << ")\n  every plane: "
                          << every_plane << "\n  bounds:      " << with_bounds;
    }
    EXPECT_EQ(0, differing);
    EXPECT_LT(bounded, plain);

    // Where the scan decides (a 30 x 50 cm rectangle under compression with bending), it does so
    // with a fraction of the planes and to the same result.
    bounded = plain = 0;
    for (double N = -3500.0; N <= -500.0; N += 250.0) {
        for (double M = -450.0; M <= 450.0; M += 75.0) {
            DesignResult r[2];
            for (bool bounds : {true, false}) {
                Strain_Scan_Block_Bounds(bounds);
                SectionRecord s = solver_test::Rectangle(30, 50);
                Concrete_Integration_Count_Reset();
                Design_Section_NM(&s, N, M, 1.0, kDesignTwoLayers, &r[bounds]);
                (bounds ? bounded : plain) += Concrete_Integration_Count();
            }
            EXPECT_EQ(r[0].As_top, r[1].As_top) << N << " " << M;
            EXPECT_EQ(r[0].As_bottom, r[1].As_bottom) << N << " " << M;
            EXPECT_EQ(r[0].eps_top, r[1].eps_top) << N << " " << M;
            EXPECT_EQ(r[0].eps_bottom, r[1].eps_bottom) << N << " " << M;
        }
    }
    Strain_Scan_Block_Bounds(true);
    EXPECT_LT(bounded, plain / 2);
}

}  // namespace
