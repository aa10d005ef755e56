// Concrete and steel grade getters: one table per family over the boundaries where the rules change
// (fck 50/55, the lightweight density 2000/2001, first and last index of each grade group, the
// user-defined grade). Expected values are worked out by hand from EN 1992-1-1 Table 3.1 and the
// grade tables, not taken from the code.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "material/concrete_grades.h"
#include "material/steel_grades.h"
#include "zqhost/cp850.h"

namespace {

constexpr double kTol = 1e-9;

TEST(ConcreteGrades, FckByIndexAndFlag) {
    struct Case { int flag, idx; double fck; } cases[] = {
        {1, 0, 12},  {1, 4, 36},    {1, 5, 12},  {1, 19, 100}, {1, 20, 11.3}, {1, 29, 45},
        {1, 30, 0},  {1, -1, 0},    {1, 31, 0},  {0, 0, 15},   {0, 4, 55},    {0, 5, 0},
        {0, -3, 0},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(Concrete_Fck(c.flag, c.idx), c.fck) << "flag " << c.flag << " idx " << c.idx;
}

TEST(ConcreteGrades, MeanStrength) {
    struct Case { int type; double fck, rho, fcm; } cases[] = {
        {4, 11, 2200, 11},   // below 12 unchanged
        {0, 30, 2200, 35},   // old rules: fck + 5
        {4, 30, 2200, 38},
        {4, 12, 1500, 17},   // LC12/13: fck + 5
        {4, 16, 1500, 22},   // LC16/18: fck + 6
        {4, 20, 1500, 28},   // LC20/22 meets fck + 8 without a jump
        {-1, 16, 1800, 22},  // EN formulas without tables count as 4
        {4, 16, 2000, 22},   // last lightweight density
        {4, 16, 2001, 24},   // first normal density
        {1, 16, 1500, 24},   // national rules know no lightweight branch
        {1, 12, 1500, 20},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(Concrete_Fcm(c.type, c.fck, c.rho), c.fcm, kTol)
            << "type " << c.type << " fck " << c.fck << " rho " << c.rho;
}

TEST(ConcreteGrades, Moduli) {
    struct Case { int type, idx; double fck, rho, ecm, ec; } cases[] = {
        {4, 9, 30, 2200, 32836.56803133079, 34478.39643289733},       // 22000·3.8^0.3, ·1.05
        {4, 9, 30, 1800, 21981.504219320614, 1.05 * 21981.504219320614},  // ·(1800/2200)²
        {0, 1, 25, 2200, 30000, 30000},                               // old grade B25: Eb
        {0, 5, 12, 2200, 0, 0},                                       // old rules, C grade: none
        {3, 5, 12, 2200, 21800, 21800},                               // ÖNORM tabulated moduli
        {3, 29, 45, 2200, 37000, 37000},
        {3, 30, 30, 1800, 32836.56803133079, 32836.56803133079},      // user grade: no density factor
        {1, 9, 30, 2200, 28309.361095886725, 31938.76636459015},      // αi = 0.8 + 38/440
        {1, 18, 90, 2200, 43799.144774555236, 43799.144774555236},    // fcm 98 > 88: αi = 1
        {21, 9, 30, 2200, 31938.76636459015, 31938.76636459015},      // bridges: without αi
    };
    for (const Case &c : cases) {
        double ec = -1;
        EXPECT_NEAR(Concrete_Ecm(c.type, c.idx, c.fck, c.rho, &ec), c.ecm, 1e-7) << "type " << c.type << " idx " << c.idx;
        EXPECT_NEAR(ec, c.ec, 1e-7) << "type " << c.type << " idx " << c.idx;
        const double ec0 = c.type == 4 ? 23100.0 / 22000.0 * c.ecm : c.ec;
        EXPECT_NEAR(Concrete_Ec0(c.type, c.idx, c.fck, c.rho), ec0, 1e-7) << "type " << c.type;
    }
    EXPECT_NEAR(Concrete_Ecm(4, 9, 30, 2200, nullptr), 32836.56803133079, 1e-7);  // *Ec may be null
}

TEST(ConcreteGrades, TensileStrength) {
    struct Case { int type, idx; double fck, rho, fallback, fctm; } cases[] = {
        {4, 9, 30, 2200, 0, 2.896468153816889},
        {4, 30, 54.8, 2200, 0, 4.328209697109205},  // last fck of the power law
        {4, 30, 55, 2200, 0, 4.214293618087213},    // first fck of the log law
        {4, 9, 30, 2000, 0, 2.738478981790513},     // lightweight: ·η1
        {4, 9, 30, 2001, 0, 2.896468153816889},
        {0, 1, 25, 2200, 0, 2.137469933345871},     // old grade: 0.25·βWN^(2/3)
        {0, 7, 20, 2200, 9.9, 9.9},                 // old rules, no old grade: the fallback
        {3, 9, 30, 2200, 0, 2.9},                   // ÖNORM: the table value
        {3, 29, 45, 2200, 0, 4.1},
        {3, 30, 30, 2200, 0, 2.896468153816889},
        {4, 9, 0, 2200, 0, 0},                      // no strength, no tensile strength
    };
    for (const Case &c : cases) {
        EXPECT_NEAR(Concrete_Fctm(c.type, c.idx, c.fck, c.rho, c.fallback), c.fctm, kTol)
            << "type " << c.type << " idx " << c.idx << " fck " << c.fck;
        EXPECT_NEAR(Bond_Strength_Basis(c.type, c.idx, c.fck, c.rho, c.fallback), 1.575 * c.fctm, kTol);
    }
}

TEST(ConcreteGrades, ParabolaRectangleStrains) {
    struct Case { int type, idx; double fck, rho, c2, cu2; } cases[] = {
        {4, 13, 50, 2200, -2.0, -3.5},
        {4, 14, 55, 2200, -2.199467905775048, -3.12521875},  // 2 + 0.085·5^0.53, 2.6 + 35·0.35^4
        {4, 18, 90, 2200, -2.6, -2.6},     // (40)^0.53 = 7.065 passes 0.6/0.085: capped at 2.6
        {4, 13, 50, 1800, -2.0, -3.118181818181818},  // lightweight: η1·3.5
        {4, 13, 50, 2001, -2.0, -3.5},
        {1, 14, 55, 2200, -2.03, -3.1},    // national rules: the table
        {1, 5, 12, 2200, -2.0, -3.5},
        {1, 19, 100, 2200, -2.2, -2.2},
        {1, 29, 45, 2200, -2.0, -3.5},
        {1, 30, 46, 2200, -2.0, -3.5},     // user strength 46: the C50/60 row
        {1, 30, 56, 2200, -2.06, -2.7},    // user strength 56: the C60/75 row
        {1, 30, 101, 2200, -2.0, -3.5},    // no row fits: defaults
        {1, 9, 30, 1800, -2.0, -3.118181818181818},   // lightweight: |εcu2| ≤ 3.5·η1
        {0, 18, 90, 2200, -2.0, -3.5},
    };
    for (const Case &c : cases) {
        double cu2 = 0;
        EXPECT_NEAR(Concrete_Eps_c2(c.type, c.idx, c.fck, c.rho, &cu2), c.c2, kTol)
            << "type " << c.type << " idx " << c.idx << " fck " << c.fck;
        EXPECT_NEAR(cu2, c.cu2, kTol) << "type " << c.type << " idx " << c.idx << " fck " << c.fck;
    }
}

TEST(ConcreteGrades, BilinearAndNonlinearStrains) {
    struct Case { int type, idx; double fck, rho, c3, cu3, c1, cu1; } cases[] = {
        {4, 9, 30, 2200, -1.75, -3.5, -2.1618768697354804, -3.5},
        {4, 14, 55, 2200, -1.81875, -2.6, -2.528678467081443, -3.20516875},
        {4, 15, 60, 2200, -1.8875, -2.6, -0.7 * 3.6989440558381252, -(2.8 + 27 * 0.3 * 0.3 * 0.3 * 0.3)},
        {4, 18, 90, 2200, -2.3, -2.6, -2.8, -2.8},   // fcm 98: 98^0.31 = 4.14 > 4
        {4, 19, 100, 2200, -2.4, -2.6, -2.8, -(2.8 + 27 * 0.1 * 0.1 * 0.1 * 0.1)},
        {1, 18, 90, 2200, -1.65, -2.3, -2.95, -3.0},  // national rules: table εc3, εcu2, εc1, εcu1
        {1, 2, 28, 2200, -1.35, -3.5, -2.0, -3.5},    // old grade under new rules
        {1, 30, 101, 2200, -2.0, -3.5, -2.0, -3.5},   // user grade without a row
        {0, 9, 30, 2200, -1.35, -3.5, -2.0, -3.5},
        {4, 8, 25, 1800, -1.75, -3.118181818181818, -1.5661646906634068, -1.5661646906634068},
    };
    for (const Case &c : cases) {
        double cu3 = 0, cu1 = 0;
        EXPECT_NEAR(Concrete_Eps_c3(c.type, c.idx, c.fck, c.rho, &cu3), c.c3, 1e-9) << "type " << c.type << " fck " << c.fck;
        EXPECT_NEAR(cu3, c.cu3, 1e-9) << "type " << c.type << " fck " << c.fck;
        EXPECT_NEAR(Concrete_Eps_c1(c.type, c.idx, c.fck, c.rho, &cu1), c.c1, 1e-9) << "type " << c.type << " fck " << c.fck;
        EXPECT_NEAR(cu1, c.cu1, 1e-9) << "type " << c.type << " fck " << c.fck;
    }
}

TEST(ConcreteGrades, ExponentAndShearStress) {
    struct Case { int type, idx; double fck, n; } cases[] = {
        {4, 13, 50, 2.0},  {4, 14, 55, 1.75114625}, {0, 19, 100, 2.0}, {1, 19, 100, 1.55},
        {1, 0, 12, 2.0},   {1, 30, 45, 2.0},        {1, 30, 60, 1.9},  {1, 30, 101, 2.0},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(Concrete_Exponent_n(c.type, c.idx, c.fck), c.n, kTol) << "type " << c.type << " fck " << c.fck;

    EXPECT_DOUBLE_EQ(Shear_Stress_Tau(20, 11.3), 0.18);
    EXPECT_DOUBLE_EQ(Shear_Stress_Tau(29, 45), 0.33);
    EXPECT_NEAR(Shear_Stress_Tau(19, 100), 0.41774299502515005, kTol);
    EXPECT_NEAR(Shear_Stress_Tau(30, 100), 0.41774299502515005, kTol);
}

TEST(ConcreteGrades, SecantRatioAndKFactor) {
    EXPECT_NEAR(Concrete_Secant_Ratio(1, 44), 0.9, kTol);
    EXPECT_DOUBLE_EQ(Concrete_Secant_Ratio(1, 90), 1.0);
    EXPECT_DOUBLE_EQ(Concrete_Secant_Ratio(1, -4), 0.8);
    EXPECT_DOUBLE_EQ(Concrete_Secant_Ratio(4, 38), 1.0 / 1.05);
    EXPECT_DOUBLE_EQ(Concrete_Secant_Ratio(3, 38), 1.0);
    // EN 1992-1-1 (3.14): k = 1.05·Ecm·|εc1|/fcm for C30/37.
    EXPECT_NEAR(Concrete_K_Factor(4, 38, 32836.56803133079, -2.1618768697354804),
                1.05 * 32836.56803133079 * 2.1618768697354804e-3 / 38, kTol);
    EXPECT_DOUBLE_EQ(Concrete_K_Factor(4, 38, 1000, -0.1), 1.05);  // never below its lower bound
    EXPECT_NEAR(Concrete_K_Factor(1, 44, 27000, -2.3), 27000 / 0.9 * 2.3e-3 / 44, kTol);
    EXPECT_DOUBLE_EQ(Concrete_K_Factor(4, 0, 30000, -2.0), 1.05);  // no strength: no division
}

TEST(ConcreteGrades, RowSearchAndOldGrades) {
    struct Case { double fck; int row; } rows[] = {
        {45, 7}, {45.05, 7}, {45.2, 8}, {46, 8}, {11.3, 15}, {5, 0}, {100, 14}, {100.05, 14}, {100.2, 24},
    };
    for (const Case &c : rows) EXPECT_EQ(Grade_Row_For_Fck(c.fck), c.row) << "fck " << c.fck;

    struct Old { double beta; int idx; } olds[] = {
        {15, 0}, {15.0005, 0}, {15.05, 0}, {15.2, 1}, {25.1, 2}, {45, 3}, {45.2, 4}, {0, 0}, {90, 4},
    };
    for (const Old &c : olds) EXPECT_EQ(Old_Grade_For_Strength(c.beta), c.idx) << "beta " << c.beta;
}

TEST(ConcreteGrades, NamesKeepTheirBlanksAndCodePage) {
    struct Case { int idx; const char *name; } cases[] = {
        {0, " B15"}, {4, " B55"}, {5, " C12/15"}, {19, " C100/115"}, {20, " Ö-B15"_cp},
        {29, " Ö-B60"_cp}, {30, "frei"}, {31, ""}, {-1, ""},
    };
    for (const Case &c : cases) EXPECT_STREQ(Concrete_Grade_Name(c.idx), c.name) << "idx " << c.idx;
    EXPECT_EQ(static_cast<unsigned char>(Concrete_Grade_Name(20)[1]), 0x99);  // Ö in code page 850

    EXPECT_STREQ(Lightweight_Grade_Name(5), " LC12/13");
    EXPECT_STREQ(Lightweight_Grade_Name(17), " LC80/88");
    EXPECT_STREQ(Lightweight_Grade_Name(4), "");
    EXPECT_STREQ(Lightweight_Grade_Name(18), "");
}

TEST(ConcreteGrades, LibraryExtras) {
    EXPECT_DOUBLE_EQ(Exp_Saturation_Value(0), 0.0);
    EXPECT_NEAR(Exp_Saturation_Value(2.7), 40000 * (1 - 0.36787944117144233), 1e-8);
    EXPECT_DOUBLE_EQ(Old_Rules_Factor(0, 1), 2.6749687014126984);
    EXPECT_DOUBLE_EQ(Old_Rules_Factor(1, 1), 2.5);
    EXPECT_DOUBLE_EQ(Old_Rules_Factor(1, 0), 3.0);
    EXPECT_DOUBLE_EQ(Percent_Or_Default(1, 1, 50), 0.5);
    EXPECT_DOUBLE_EQ(Percent_Or_Default(0, 1, 50), 1.5);
    EXPECT_DOUBLE_EQ(Percent_Or_Default(1, 0, 50), 24);
    EXPECT_DOUBLE_EQ(Percent_Or_Default(0, 0, 50), 25);
}

TEST(SteelGrades, ValuesByIndex) {
    struct Case { int idx; double fyk, Es, ductile; } cases[] = {
        {0, 220, 210000, 0}, {2, 500, 210000, 0}, {3, 500, 200000, 0}, {4, 500, 200000, 1},
        {5, 580, 60000, 0},  {6, 420, 200000, 0}, {10, 600, 200000, 1}, {12, 600, 200000, 0},
        {13, 0, 0, 0},       {14, 0, 0, 0},       {-1, 0, 0, 0},
    };
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(Steel_Fyk(c.idx), c.fyk) << "idx " << c.idx;
        EXPECT_DOUBLE_EQ(Steel_Es(c.idx), c.Es) << "idx " << c.idx;
        EXPECT_DOUBLE_EQ(Steel_High_Ductility(static_cast<unsigned>(c.idx)), c.ductile) << "idx " << c.idx;
    }
}

TEST(SteelGrades, TensileStrengthFromTheGivenFyk) {
    struct Case { int idx; double fyk, ftk, euk_before, euk; } cases[] = {
        {4, 500, 540, 0, 50},     // B500B: 1.08, 50 per mille
        {3, 500, 525, 0, 25},
        {4, 480, 518.4, 0, 50},   // the table ratio applies to the caller's fyk
        {1, 420, 420, 0, 5},      // old steel
        {11, 550, 550, 0, 20},    // Austrian steel
        {5, 580, 580, 0, 6.1},    // glass fibre
        {13, 480, 480, 7.5, 7.5}, // user steel: εuk left as it was
        {-2, 480, 480, 7.5, 7.5},
    };
    for (const Case &c : cases) {
        double euk = c.euk_before;
        EXPECT_NEAR(Steel_Ftk_Euk(c.idx, c.fyk, &euk), c.ftk, kTol) << "idx " << c.idx;
        EXPECT_DOUBLE_EQ(euk, c.euk) << "idx " << c.idx;
    }
    EXPECT_NEAR(Steel_Ftk_Euk(4, 500, nullptr), 540, kTol);
}

TEST(SteelGrades, Names) {
    EXPECT_STREQ(Steel_Grade_Name(0, 0), " BSt 220/340");
    EXPECT_STREQ(Steel_Grade_Name(3, 0), " B500A    ");  // four trailing blanks kept
    EXPECT_STREQ(Steel_Grade_Name(6, 0), " Gitterträger"_cp);
    EXPECT_STREQ(Steel_Grade_Name(12, 0), " Ö-BSt 600"_cp);
    EXPECT_STREQ(Steel_Grade_Name(13, 1), "Biegebemessung");
    EXPECT_STREQ(Steel_Grade_Name(13, 0), "frei");
    EXPECT_STREQ(Steel_Grade_Name(14, 0), "");
    EXPECT_STREQ(Steel_Grade_Name(-1, 0), "");
    // A concrete and a steel name can be held at the same time.
    const char *c = Concrete_Grade_Name(9);
    const char *s = Steel_Grade_Name(4, 0);
    EXPECT_STREQ(c, " C30/37");
    EXPECT_STREQ(s, " B500B    ");
}

}  // namespace
