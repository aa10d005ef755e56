// Elastic section values and principal stresses of the parametric shear sections, checked against
// hand calculations.
#include <gtest/gtest.h>

#include <cmath>

#include "mechanics/section_values.h"

namespace {

struct PropsCase {
    const char *what;
    int type;
    double a, b, c, d, e, f;
    double A, z_s, I_y, I_z;
};

// Hand calculations (cm, cm², cm⁴):
// - rectangle 60 high, 30 wide: A = 1800, z_s = 30, I_y = 30·60³/12 = 540000, I_z = 60·30³/12 = 135000.
// - T, h 60, b_w 30, flange 15 x 100: flange 1500 cm² at 7.5, web 45·30 = 1350 cm² at 37.5;
//   A = 2850, z_s = (1500·7.5 + 1350·37.5)/2850 = 21.7105;
//   I_y = 100·15³/12 + 1500·14.2105² + 30·45³/12 + 1350·15.7895² = 895411.2;
//   I_z = 15·100³/12 + 45·30³/12 = 1351250.
// - I, h 60, b_w 20, top flange 10 x 80, bottom flange 15 x 50: parts 800 at 5, 700 at 27.5, 750 at
//   52.5; A = 2250, z_s = 62625/2250 = 27.8333;
//   I_y = 80·10³/12 + 800·22.8333² + 20·35³/12 + 700·0.3333² + 50·15³/12 + 750·24.6667² = 965687.5;
//   I_z = 10·80³/12 + 35·20³/12 + 15·50³/12 = 606250.
// - solid circle, diameter 40: A = π·40²/4 = 1256.637, I = π·40⁴/64 = 125663.7, z_s = 20.
// - annulus 40 / 30: A = π(40² - 30²)/4 = 549.779, I = π(40⁴ - 30⁴)/64 = 85902.92, z_s = 20.
const PropsCase kProps[] = {
    {"rectangle", 0, 60, 30, 0, 0, 0, 0, 1800.0, 30.0, 540000.0, 135000.0},
    {"T section", 1, 60, 30, 15, 100, 0, 0, 2850.0, 21.710526, 895411.18, 1351250.0},
    {"I section", 2, 60, 20, 10, 80, 15, 50, 2250.0, 27.833333, 965687.5, 606250.0},
    {"solid circle", 3, 40, 0, 0, 0, 0, 0, 1256.6371, 20.0, 125663.71, 125663.71},
    {"annulus", 3, 40, 30, 0, 0, 0, 0, 549.77871, 20.0, 85902.924, 85902.924},
};

TEST(SectionProperties, ParametricSectionsMatchHandCalculation) {
    for (const PropsCase &k : kProps) {
        SCOPED_TRACE(k.what);
        double A = -1, I_y = -1, z_s = -1, I_z = -1, I_yz = -1;
        EXPECT_EQ(1, Section_Properties(k.type, k.a, k.b, k.c, k.d, k.e, k.f, &A, &I_y, &z_s, &I_z, &I_yz));
        EXPECT_NEAR(k.A, A, 1e-3);
        EXPECT_NEAR(k.z_s, z_s, 1e-5);
        EXPECT_NEAR(k.I_y, I_y, 1e-2);
        EXPECT_NEAR(k.I_z, I_z, 1e-2);
        EXPECT_EQ(0.0, I_yz);
    }
}

// A box has no values here; an empty or impossible shape gives zeros instead of a division by zero.
TEST(SectionProperties, BoxAndEmptySectionsGiveZeros) {
    double A = -1, I_y = -1, z_s = -1, I_z = -1, I_yz = -1;
    EXPECT_EQ(0, Section_Properties(4, 60, 30, 15, 100, 15, 100, &A, &I_y, &z_s, &I_z, &I_yz));
    EXPECT_EQ(0.0, A + I_y + z_s + I_z + I_yz);
    EXPECT_EQ(1, Section_Properties(0, 0, 30, 0, 0, 0, 0, &A, &I_y, &z_s, &I_z, &I_yz));
    EXPECT_EQ(0.0, A + I_y + z_s + I_z + I_yz);
    EXPECT_EQ(1, Section_Properties(7, 60, 30, 0, 0, 0, 0, &A, &I_y, &z_s, &I_z, &I_yz));
    EXPECT_EQ(0.0, A);

    double s1 = -1, s2 = -1, tau = -1, sum = -1;
    EXPECT_EQ(0, Get_Principal_Stresses(4, 60, 30, 15, 100, 15, 100, 100, 50, 100, &s1, &s2, &tau, &sum));
    EXPECT_EQ(0, Get_Principal_Stresses(0, 0, 30, 0, 0, 0, 0, 100, 50, 100, &s1, &s2, &tau, &sum));
    EXPECT_EQ(0.0, s1 + s2 + tau + sum);
    double sigma = -1;
    EXPECT_EQ(0, Fibre_Stress(0, 60, 0, 0, 0, 0, 0, 100, 50, 0, 0, 30, &sigma));
    EXPECT_EQ(0.0, sigma);
    EXPECT_EQ(0, Fibre_Stress(4, 60, 30, 0, 0, 0, 0, 100, 50, 0, 0, 30, &sigma));
    EXPECT_EQ(0.0, sigma);
}

// Rectangle 30 x 60: N = 180 kN gives 10·180/1800 = 1.0 MN/m²; M = 54 kNm gives 1000·54·30/540000
// = 3.0 MN/m² at the bottom face; a moment M_2·e_2 = 10·5.4 takes 1000·54/540000 = 0.1 off.
TEST(FibreStress, LinearStressOfNormalForceAndMoment) {
    double sigma = 0;
    EXPECT_EQ(1, Fibre_Stress(0, 60, 30, 0, 0, 0, 0, 180, 54, 0, 0, 60, &sigma));
    EXPECT_NEAR(4.0, sigma, 1e-12);
    EXPECT_EQ(1, Fibre_Stress(0, 60, 30, 0, 0, 0, 0, 180, 54, 0, 0, 0, &sigma));
    EXPECT_NEAR(-2.0, sigma, 1e-12);
    EXPECT_EQ(1, Fibre_Stress(0, 60, 30, 0, 0, 0, 0, 180, 54, 10, 5.4, 60, &sigma));
    EXPECT_NEAR(3.9, sigma, 1e-12);
}

struct PrincipalCase {
    const char *what;
    int type;
    double a, b, c, d, e, f, N, M, V;
    double s1, s2, tau, sum;
};

// - rectangle 30 x 60, V = 100 kN: τ_max = 1.5·V/A = 1.5·100/1800 kN/cm² = 0.8333 MN/m² at the centroid
//   (a grid point, 30 = 5·60/10); there σ = 0, so σ1 = τ, σ2 = -τ, |σ1| + |σ2| = 2τ.
// - the same with N = 180 kN tension: σ = 1.0 everywhere; at the centroid
//   σ1 = (1 + √(1 + 4·0.8333²))/2 = (1 + 1.943651)/2 = 1.471825, σ2 = -0.471825, sum 1.943651.
// - the same with M = 54 kNm only: σ from -3 (top) to +3 (bottom), τ = 0 at the faces.
// - I section of the table above, V = 100 kN: the largest τ on the grid is at depth 30 in the web,
//   S = 800·(27.8333 - 5) + 20·20·(27.8333 - 20) = 21400 cm³, τ = 10·100·21400/(20·965687.5) = 1.10802.
// - thin ring 40/30, V = 100 kN: τ = 2·V/A = 2·100/549.779·10 = 3.63782 at the neutral axis.
const PrincipalCase kPrincipal[] = {
    {"rectangle, shear only", 0, 60, 30, 0, 0, 0, 0, 0, 0, 100, 0.833333, -0.833333, 0.833333, 1.666667},
    {"rectangle, shear and tension", 0, 60, 30, 0, 0, 0, 0, 180, 0, 100, 1.471825, -0.471825, 0.833333, 1.943651},
    {"rectangle, bending only", 0, 60, 30, 0, 0, 0, 0, 0, 54, 0, 3.0, -3.0, 0.0, 3.0},
    {"I section, shear only", 2, 60, 20, 10, 80, 15, 50, 0, 0, 100, 1.108019, -1.108019, 1.108019, 2.216038},
    {"ring, shear only", 3, 40, 30, 0, 0, 0, 0, 0, 0, 100, 3.637827, -3.637827, 3.637827, 7.275654},
};

TEST(PrincipalStresses, GridOfElevenPointsOverTheHeight) {
    for (const PrincipalCase &k : kPrincipal) {
        SCOPED_TRACE(k.what);
        double s1 = -9, s2 = -9, tau = -9, sum = -9;
        EXPECT_EQ(1, Get_Principal_Stresses(k.type, k.a, k.b, k.c, k.d, k.e, k.f, k.N, k.M, k.V, &s1, &s2,
                                            &tau, &sum));
        EXPECT_NEAR(k.s1, s1, 1e-5);
        EXPECT_NEAR(k.s2, s2, 1e-5);
        EXPECT_NEAR(k.tau, tau, 1e-5);
        EXPECT_NEAR(k.sum, sum, 1e-5);
    }
}

}  // namespace
