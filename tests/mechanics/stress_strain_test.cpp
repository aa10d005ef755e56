// Stress-strain laws and layer integration against closed forms worked out by hand.
#include "mechanics/stress_strain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

SectionRecord Default() {
    SectionRecord s;
    std::memset(&s, 0, sizeof s);
    Set_Default_Section(&s);
    return s;
}

TEST(ConcreteLaw, ParabolaRectangleAndTensionBranch) {
    ConcreteLaw c = Default().concrete;  // fcd 17500, eps_c2 -0.002, n 2
    struct Case {
        double fct, eps_ct1, eps_ct_lim, eps, stress;
    } cases[] = {
        {0, 0, 0, -0.001, -13125.0},  // 17500·(1 − 0.5²)
        {0, 0, 0, -0.002, -17500.0},
        {0, 0, 0, -0.01, -17500.0},  // no cut-off beyond eps_cu
        {0, 0, 0, 0.001, 0.0},
        {0, 0, 0, 0.0, 0.0},
        {2000, 0.0001, 0.0002, 0.00005, 1000.0},  // rising straight line
        {2000, 0.0001, 0.0002, 0.00015, 2000.0},
        {2000, 0.0001, 0.0002, 0.00025, 0.0},  // beyond the tensile limit
    };
    for (const Case& k : cases) {
        c.fct = k.fct;
        c.eps_ct1 = k.eps_ct1;
        c.eps_ct_lim = k.eps_ct_lim;
        EXPECT_NEAR(k.stress, ConcreteLaw_Stress(&c, k.eps), 1e-9) << "eps " << k.eps;
    }
    // The strain offset shifts the curve: -0.0005 with an offset of -0.0005 reads -0.001.
    c = Default().concrete;
    c.eps_shift = -0.0005;
    EXPECT_NEAR(-13125.0, ConcreteLaw_Stress(&c, -0.0005), 1e-9);
}

TEST(SteelLaw, ElasticYieldHardeningAndNetOfConcrete) {
    SectionRecord s = Default();  // fy 500000, Es 2.1e8, k 1
    SteelLaw st = s.steel[0];
    EXPECT_NEAR(210000.0, SteelLaw_Stress(&st, nullptr, 0.001), 1e-9);
    EXPECT_NEAR(500000.0, SteelLaw_Stress(&st, nullptr, 0.01), 1e-9);
    EXPECT_NEAR(-500000.0, SteelLaw_Stress(&st, nullptr, -0.01), 1e-9);
    // An excess over fy below 0.005 kN/m² rounds to 0: still elastic.
    const double eps = (500000.0 + 0.004) / 2.1e8;
    EXPECT_NEAR(500000.004, SteelLaw_Stress(&st, nullptr, eps), 1e-6);

    st.k_t = 1.08;
    st.eps_u_t = 0.025;
    EXPECT_NEAR(1.08 * 500000.0, SteelLaw_Stress(&st, nullptr, 0.025), 1e-6);
    const double eps_y = 500000.0 / 2.1e8;
    const double slope = 0.08 * 500000.0 / (0.025 - eps_y);
    EXPECT_NEAR(1.08 * 500000.0 + slope * 0.005, SteelLaw_Stress(&st, nullptr, 0.030), 1e-6);

    // A bar that displaces concrete: elastic -420000 less the concrete's -17500.
    st = s.steel[0];
    st.net_of_concrete = 1;
    EXPECT_NEAR(-402500.0, SteelLaw_Stress(&st, &s.concrete, -0.002), 1e-9);
    EXPECT_NEAR(-420000.0, SteelLaw_Stress(&st, nullptr, -0.002), 1e-9);

    // Ultimate strain equal to the yield strain: no hardening branch to walk along.
    st = s.steel[0];
    st.eps_u_t = st.eps_u_c = eps_y;
    EXPECT_NEAR(500000.0, SteelLaw_Stress(&st, nullptr, 0.01), 1e-9);
    st.k_t = st.k_c = 1.05;
    EXPECT_EQ(1e100, SteelLaw_Stress(&st, nullptr, 0.01));
    EXPECT_EQ(-1e100, SteelLaw_Stress(&st, nullptr, -0.01));
}

// Closed-form parabola-rectangle stress block of a rectangle b x h with the strain eps_t at the top
// and eps_b at the bottom (compression at the top, neutral axis inside the section, eps_b > 0).
// With the depth of the neutral axis x = h·eps_t/(eps_t − eps_b) below the top, y measured upwards
// from the neutral axis, eps(y) = eps_t·y/x, y2 = x·eps_c2/eps_t the height at which the parabola
// reaches fcd and a = min(x, y2) the part of the parabola inside the section:
//   F = fcd·b·( ∫0^a (2y/y2 − y²/y2²) dy + max(0, x − y2) )
//     = fcd·b·( a²/y2 − a³/(3·y2²) + max(0, x − y2) )
//   S = fcd·b·( ∫0^a (2y/y2 − y²/y2²)·y dy + max(0, (x² − y2²)/2) )
//     = fcd·b·( 2a³/(3·y2) − a⁴/(4·y2²) + max(0, (x² − y2²)/2) )
// about the neutral axis; for eps_t = -3.5 ‰ and eps_c2 = -2 ‰ this is the familiar block
// F = 0.8095·fcd·b·x with its resultant 0.416·x below the top edge.
struct Block {
    double N, M_top;  // force (negative) and its moment about the top edge
};
Block Parabola_Rectangle_Block(double fcd, double eps_c2, double b, double h, double eps_t,
                               double eps_b) {
    const double x = h * eps_t / (eps_t - eps_b);
    const double y2 = x * eps_c2 / eps_t;
    const double a = std::fmin(x, y2);
    const double F = fcd * b * (a * a / y2 - a * a * a / (3.0 * y2 * y2) + std::fmax(0.0, x - y2));
    const double S = fcd * b *
                     (2.0 * a * a * a / (3.0 * y2) - a * a * a * a / (4.0 * y2 * y2) +
                      std::fmax(0.0, (x * x - y2 * y2) / 2.0));
    const double z = x - S / F;  // depth of the resultant below the top edge
    return {-F, -F * z};
}

TEST(LayerIntegration, RectangleMatchesTheClosedFormStressBlock) {
    SectionRecord s = Default();
    s.n_layers = 1;
    s.h = 0.5;
    s.z_bottom[0] = 0.5;
    s.b_top[0] = s.b_bottom[0] = s.b_zero[0] = 0.3;
    struct Case {
        double eps_t, eps_b;
    } cases[] = {{-0.0035, 0.01}, {-0.0035, 0.025}, {-0.001, 0.002}, {-0.0035, 0.0001},
                 {-0.0025, 0.0005}};
    for (const Case& k : cases) {
        const Block ref = Parabola_Rectangle_Block(17500.0, -0.002, 0.3, 0.5, k.eps_t, k.eps_b);
        double N, M;
        Integrate_Concrete_Layers(&s.concrete, s.n_layers, s.z_top, s.z_bottom, s.slope, s.b_zero,
                                  k.eps_t, k.eps_b, 0.0, s.h, &N, &M);
        EXPECT_NEAR(ref.N, N, 1e-9 * std::fabs(ref.N)) << k.eps_t << " " << k.eps_b;
        EXPECT_NEAR(ref.M_top, M, 1e-9 * std::fabs(ref.M_top)) << k.eps_t << " " << k.eps_b;
    }
    // Uniform compression beyond eps_c2: the whole rectangle at -fcd.
    double N, M;
    Integrate_Concrete_Layers(&s.concrete, 1, s.z_top, s.z_bottom, s.slope, s.b_zero, -0.003,
                              -0.003, 0.0, s.h, &N, &M);
    EXPECT_NEAR(-2625.0, N, 1e-9);
    EXPECT_NEAR(-2625.0 * 0.25, M, 1e-9);
    // The mirror plane (compression at the bottom) gives the same force at the mirrored depth.
    Integrate_Concrete_Layers(&s.concrete, 1, s.z_top, s.z_bottom, s.slope, s.b_zero, 0.01,
                              -0.0035, 0.0, s.h, &N, &M);
    const Block ref = Parabola_Rectangle_Block(17500.0, -0.002, 0.3, 0.5, -0.0035, 0.01);
    EXPECT_NEAR(ref.N, N, 1e-9 * std::fabs(ref.N));
    EXPECT_NEAR(ref.N * 0.5 - ref.M_top, M, 1e-9 * std::fabs(ref.M_top));
    // The same plane given by two inner points.
    Integrate_Concrete_Layers(&s.concrete, 1, s.z_top, s.z_bottom, s.slope, s.b_zero, -0.0035 + 0.05 * 0.027,
                              -0.0035 + 0.2 * 0.027, 0.05, 0.2, &N, &M);
    const Block two = Parabola_Rectangle_Block(17500.0, -0.002, 0.3, 0.5, -0.0035, 0.01);
    EXPECT_NEAR(two.N, N, 1e-9 * std::fabs(two.N));
    EXPECT_NEAR(two.M_top, M, 1e-9 * std::fabs(two.M_top));
}

// The stress block of the parabola with any exponent n (EN 1992-1-1, 3.1.7 (3.17)), by hand from
// the neutral axis of a rectangle b x h, compression at the top (eps_t < 0) and the neutral axis
// at x inside the section. y upwards from the neutral axis, eta = (eps_t/eps_c2)·y/x reaches 1 at
// y2 = x·eps_c2/eps_t; the parabola covers 0 ≤ y ≤ a = min(x, y2), with v = 1 − y/y2 running from
// 1 down to va = 1 − a/y2:
//   σ/fcd = 1 − v^n,   ∫0^a v^n dy = y2·(1 − va^(n+1))/(n+1),
//   ∫0^a y·v^n dy = y2²·∫va^1 (1 − v)·v^n dv = y2²·((1 − va^(n+1))/(n+1) − (1 − va^(n+2))/(n+2)),
//   F = fcd·b·(x − ∫v^n dy),  S = fcd·b·(x²/2 − ∫y·v^n dy) about the neutral axis,
// and the moment about the top edge F·x − S (z = x − y).
Block Parabola_Block_N(double fcd, double eps_c2, double n, double b, double h, double eps_t,
                       double eps_b) {
    const double x = h * eps_t / (eps_t - eps_b);
    const double y2 = x * eps_c2 / eps_t;
    const double a = std::fmin(x, y2);
    const double va = 1.0 - a / y2;
    const double I0 = y2 * (1.0 - std::pow(va, n + 1.0)) / (n + 1.0);
    const double I1 = y2 * y2 *
                      ((1.0 - std::pow(va, n + 1.0)) / (n + 1.0) - (1.0 - std::pow(va, n + 2.0)) / (n + 2.0));
    const double F = fcd * b * (x - I0);
    const double S = fcd * b * (x * x / 2.0 - I1);
    return {-F, -(F * x - S)};
}

// Concrete above C50/60 has a parabola of exponent n < 2 (EN 1992-1-1, table 3.1), which no Gauss
// rule integrates exactly: three points overstated the force of the block by 0.035 % and its
// moment by 0.066 %. The layers integrate every exponent to rounding: a rectangle against the
// block by hand for the planes of every domain with a compression zone in the section (the edge
// beyond, at and below eps_c2), and trapezoid layers (an annulus: 64 layers, most of them thin)
// against a fine strip sum for planes that compress the whole section or only a corner of it.
TEST(LayerIntegration, ParabolaOfEveryGradeInClosedForm) {
    struct Grade {
        const char* name;
        double eps_c2, eps_cu, n;  // per mille
    } grades[] = {
        {"C50/60", -2.0, -3.5, 2.0},  {"C55/67", -2.2, -3.1, 1.75}, {"C60/75", -2.3, -2.9, 1.6},
        {"C70/85", -2.4, -2.7, 1.45}, {"C80/95", -2.5, -2.6, 1.4},  {"C90/105", -2.6, -2.6, 1.4},
        {"reference grid C70/85", -2.42, -2.66, 1.44},
    };
    for (const Grade& g : grades) {
        SectionRecord s = Default();
        s.concrete.eps_c2 = g.eps_c2 * 1e-3;
        s.concrete.eps_cu = g.eps_cu * 1e-3;
        s.concrete.n = g.n;
        s.n_layers = 1;
        s.h = 0.5;
        s.z_bottom[0] = 0.5;
        s.b_top[0] = s.b_bottom[0] = s.b_zero[0] = 0.3;
        const double planes[][2] = {{g.eps_cu, 0.01}, {g.eps_cu, 0.0002}, {g.eps_c2, 0.003},
                                    {0.6 * g.eps_c2, 0.004}, {0.5 * g.eps_c2, 0.0001}};
        for (const auto& p : planes) {
            const double eps_t = p[0] * 1e-3, eps_b = p[1];
            const Block ref = Parabola_Block_N(17500.0, s.concrete.eps_c2, g.n, 0.3, 0.5, eps_t, eps_b);
            double N, M;
            Integrate_Concrete_Layers(&s.concrete, 1, s.z_top, s.z_bottom, s.slope, s.b_zero, eps_t,
                                      eps_b, 0.0, s.h, &N, &M);
            EXPECT_NEAR(ref.N, N, 1e-11 * std::fabs(ref.N)) << g.name << " " << eps_t << " " << eps_b;
            EXPECT_NEAR(ref.M_top, M, 1e-11 * std::fabs(ref.M_top)) << g.name << " " << eps_t << " " << eps_b;
        }

        Set_Circular_Section(&s, 0.3, 0.1);
        const double eps_cu = g.eps_cu * 1e-3, eps_c2 = g.eps_c2 * 1e-3;
        const double zC = s.h * (1.0 - eps_c2 / eps_cu);
        auto pivot = [&](double eps_b) {  // top strain of the plane through eps_c2 at zC
            return eps_c2 + (eps_c2 - eps_b) * zC / (s.h - zC);
        };
        const double circle[][2] = {{eps_cu, 0.004},          {eps_cu, 0.0},
                                    {pivot(-0.0005), -0.0005}, {pivot(0.8 * eps_c2), 0.8 * eps_c2},
                                    {0.002, eps_cu},          {-0.0001, 0.0001}};
        for (const auto& p : circle) {
            double N, M;
            Integrate_Concrete_Layers(&s.concrete, s.n_layers, s.z_top, s.z_bottom, s.slope,
                                      s.b_zero, p[0], p[1], 0.0, s.h, &N, &M);
            // Midpoint sums over 6000 strips a layer: the parabola's curvature is integrable where
            // it starts, the sum converges with the square of the strip.
            double Nr = 0.0, Mr = 0.0;
            for (int i = 0; i < s.n_layers; ++i) {
                const int n = 6000;
                const double dz = (s.z_bottom[i] - s.z_top[i]) / n;
                for (int j = 0; j < n; ++j) {
                    const double z = s.z_top[i] + (j + 0.5) * dz;
                    const double f = ConcreteLaw_Stress(&s.concrete, p[0] + (p[1] - p[0]) * z / s.h) *
                                     (s.b_zero[i] + s.slope[i] * z) * dz;
                    Nr += f;
                    Mr += f * z;
                }
            }
            EXPECT_NEAR(Nr, N, 1e-8 * std::fabs(Nr) + 1e-9) << g.name << " " << p[0] << " " << p[1];
            EXPECT_NEAR(Mr, M, 1e-8 * std::fabs(Mr) + 1e-9) << g.name << " " << p[0] << " " << p[1];
        }
    }
}

// Trapezoid layers (a circle) against a fine midpoint sum of the point law over thin strips.
TEST(LayerIntegration, SlopedLayersAndTensionAgreeWithAFineStripSum) {
    SectionRecord s = Default();
    Set_Circular_Section(&s, 0.3, 0.1);
    s.concrete.fct = 2000.0;
    s.concrete.eps_ct1 = 0.0001;
    s.concrete.eps_ct_lim = 0.0002;
    const double planes[][2] = {{-0.0035, 0.004}, {0.003, -0.0035}, {-0.0005, 0.0003},
                                {-0.0025, -0.0005}};
    for (const auto& p : planes) {
        double N, M;
        Integrate_Concrete_Layers(&s.concrete, s.n_layers, s.z_top, s.z_bottom, s.slope, s.b_zero,
                                  p[0], p[1], 0.0, s.h, &N, &M);
        double Nr = 0.0, Mr = 0.0;
        const int strips = 400000;
        for (int i = 0; i < s.n_layers; ++i) {
            const int n = strips / s.n_layers;
            const double dz = (s.z_bottom[i] - s.z_top[i]) / n;
            for (int j = 0; j < n; ++j) {
                const double z = s.z_top[i] + (j + 0.5) * dz;
                const double sigma = ConcreteLaw_Stress(&s.concrete, p[0] + (p[1] - p[0]) * z / s.h);
                const double f = sigma * (s.b_zero[i] + s.slope[i] * z) * dz;
                Nr += f;
                Mr += f * z;
            }
        }
        // The strip sum errs by up to one strip where the tension branch drops to 0.
        EXPECT_NEAR(Nr, N, 1e-5 * std::fabs(Nr) + 1e-2) << p[0] << " " << p[1];
        EXPECT_NEAR(Mr, M, 1e-5 * std::fabs(Mr) + 1e-2) << p[0] << " " << p[1];
    }
}

TEST(LayerIntegration, NothingForASectionWithoutHeight) {
    SectionRecord s = Default();
    double N = 1, M = 1;
    Integrate_Concrete_Layers(&s.concrete, 1, s.z_top, s.z_bottom, s.slope, s.b_zero, -0.003,
                              -0.003, 0.0, 0.0, &N, &M);
    EXPECT_EQ(0.0, N);
    EXPECT_EQ(0.0, M);

    // A plane given from below, with its second point at the top edge, is integrated.
    double Nr, Mr;
    Integrate_Concrete_Layers(&s.concrete, 1, s.z_top, s.z_bottom, s.slope, s.b_zero, -0.0035,
                              0.01, 0.0, s.h, &Nr, &Mr);
    Integrate_Concrete_Layers(&s.concrete, 1, s.z_top, s.z_bottom, s.slope, s.b_zero, 0.01,
                              -0.0035, s.h, 0.0, &N, &M);
    EXPECT_NEAR(Nr, N, 1e-9 * std::fabs(Nr));
    EXPECT_NEAR(Mr, M, 1e-9 * std::fabs(Mr));
}

TEST(ConcreteCurves, NonlinearCurveReachesItsPeak) {
    // Nonlinear curve with k = 2 is the parabola: at eta = 1 both give a, at eta = 0.5 0.75·a.
    EXPECT_NEAR(-1.0, Concrete_Nonlinear_Curve(-1.0, 2.0, 1.0), 1e-15);
    EXPECT_NEAR(0.75, Concrete_Nonlinear_Curve(1.0, 2.0, 0.5), 1e-15);
    EXPECT_NEAR(0.75, Parabola_Rectangle_Curve(1.0, 2.0, 0.5), 1e-15);
    EXPECT_EQ(1.0, Parabola_Rectangle_Curve(1.0, 2.0, 1.5));  // beyond the parabola: the plateau
}

}  // namespace
