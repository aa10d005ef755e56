// Concrete and steel property records: grade setters and formulas worked by hand, the exact bytes of
// a written record, older and newer records read from single-record fixtures, and the grade table
// checked row by row against the material module's tables.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "extras/material/property_records.h"
#include "extras/material/verfile.h"
#include "material/concrete_grades.h"
#include "material/steel_grades.h"
#include "support/test_support.h"
#include "zqhost/test_api.h"

namespace {

// C20/25: f_cm = 20 + 8 = 28 MN/m²; 28^(1/3) = 3.0365890; E_c0m = 9.5e6 × 3.0365890 = 28 847 595;
// α_i = 0.8 + 0.2 × 28/88 = 0.8636364; E_cm = 24 913 832 kN/m².
constexpr double kEcmC20 = 24913832.2465;

using Written = zq_test::Output;
using Fixture = zq_test::Input;

ConcreteRecord filled(double marker) {
    ConcreteRecord r;
    std::memset(&r, 0, sizeof r);
    std::strcpy(r.name, "alt");
    r.fck = r.alpha = r.eps_c1 = r.eps_c1u = r.eps_c2 = r.eps_c2u = r.n_exponent = marker;
    r.e_modulus = r.density = marker;
    r.lightweight = r.auto_e_modulus = 7;
    return r;
}

TEST(ConcreteGrades, SettersWorkedByHand) {
    struct Case {
        const char *what;
        int grade, lightweight;
        double density;
        const char *name;
        double fck, alpha, dens, eps_c1, eps_c1u, e_modulus;
    };
    // Lightweight LC20/22 at 1800 kg/m³: both strains -1.2 × 28 / (9500 × 3.0365890) = -0.0011647;
    // E = 24 913 832 × (1800/2200)² = 24 913 832 × 0.6694215 = 16 677 855.
    // Grade 12 as lightweight: no name, C80/95's strength; f_cm = 88, α_i = 1.0 from fck 80000 on:
    // E = 9.5e6 × 88^(1/3) = 9.5e6 × 4.4479602 = 42 255 622, × (1800/2200)² = × 0.6694215 = 28 286 821;
    // strains -1.2 × 88 / (9500 × 4.4479602) = -105.6 / 42 255.62 = -0.0024991.
    const Case cases[] = {
        {"normal weight ignores the density", 2, 0, 1800, "C20/25", 20000, 0.85, 2200, -0.0021, -0.0035, kEcmC20},
        {"lightweight", 2, 1, 1800, "LC20/22", 20000, 0.80, 1800, -0.00116474180, -0.00116474180, 16677854.644},
        {"lightweight above the lightweight names", 12, 1, 1800, "", 80000, 0.80, 1800, -0.00249907576, -0.00249907576, 28286821.15},
        {"C80/95 takes alpha_i 1.0", 12, 0, 0, "C80/95", 80000, 0.85, 2200, -0.0029, -0.0031, 42255621.72},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ConcreteRecord r = filled(-9);
        Set_Concrete_Grade(&r, c.grade, c.lightweight, c.density);
        EXPECT_STREQ(r.name, c.name);
        EXPECT_EQ(r.fck, c.fck);
        EXPECT_EQ(r.alpha, c.alpha);
        EXPECT_EQ(r.density, c.dens);
        EXPECT_NEAR(r.eps_c1, c.eps_c1, 1e-10);
        EXPECT_NEAR(r.eps_c1u, c.eps_c1u, 1e-10);
        EXPECT_NEAR(r.e_modulus, c.e_modulus, 0.01);
        EXPECT_EQ(r.auto_e_modulus, 1);
        EXPECT_EQ(r.lightweight, c.lightweight);
    }
    // Outside the table, above or below: only the lightweight flag and the density change.
    for (int grade : {15, -1}) {
        SCOPED_TRACE(grade);
        ConcreteRecord r = filled(-9);
        Set_Concrete_Grade(&r, grade, 1, 1500);
        EXPECT_STREQ(r.name, "alt");
        EXPECT_EQ(r.fck, -9);
        EXPECT_EQ(r.e_modulus, -9);
        EXPECT_EQ(r.lightweight, 1);
        EXPECT_EQ(r.density, 1500);
    }
}

TEST(ConcreteGrades, WithdrawnGradesAndStrainInterpolation) {
    // B25: fck = 0.78125 × 25000 = 19531.25, between C16/20 (16000) and C20/25 (20000):
    // t = 3531.25 / 4000 = 0.8828125, eps_c1 = -0.0019 + 0.8828125 × (-0.0002) = -0.0020765625.
    ConcreteRecord r = filled(-9);
    Set_Legacy_Concrete_Grade(&r, 1);
    EXPECT_STREQ(r.name, "B25 (nicht mehr genormt!)");
    EXPECT_EQ(r.fck, 19531.25);
    EXPECT_NEAR(r.eps_c1, -0.0020765625, 1e-12);
    EXPECT_NEAR(r.eps_c1u, -0.0035, 1e-12);
    EXPECT_EQ(r.e_modulus, 30000000);
    EXPECT_EQ(r.density, 2200);
    ConcreteRecord untouched = filled(-9);
    Set_Legacy_Concrete_Grade(&untouched, 5);
    Set_Legacy_Concrete_Grade(&untouched, -1);
    EXPECT_STREQ(untouched.name, "alt");

    struct Strains {
        double fck, eps_c1, eps_c1u;
    };
    const Strains strains[] = {
        {22500, -0.00215, -0.0035},   // halfway C20/25 - C25/30: the mean of both rows
        {12000, -0.0018, -0.0035},    // at C12/15 and below: the first row
        {5000, -0.0018, -0.0035},
        {57500, -0.002675, -0.00335}, // halfway C55/67 - C60/75
        {100000, -0.003, -0.003},
        {120000, -0.003, -0.003},     // above C100/115
    };
    for (const Strains &s : strains) {
        SCOPED_TRACE(s.fck);
        double c1 = 0, c1u = 0;
        Interpolate_Concrete_Strains(&c1, &c1u, s.fck);
        EXPECT_NEAR(c1, s.eps_c1, 1e-12);
        EXPECT_NEAR(c1u, s.eps_c1u, 1e-12);
    }
}

TEST(ConcreteGrades, FormulasWorkedByHand) {
    EXPECT_NEAR(Get_Concrete_Ecm(20000), kEcmC20, 0.001);
    EXPECT_NEAR(Get_Concrete_Ec0m(20000), 28847595.0, 1.0);
    // f_ctm of C30/37: 0.3 × 30^(2/3) = 0.3 × 9.6549 = 2.896 -> 2.9 MN/m²;
    // of C60/75: 2.12 × ln(1 + 68/10) = 2.12 × 2.0541 = 4.355 -> 4.4 MN/m².
    EXPECT_NEAR(Tensile_Strength_Fctm(30000, 2200), 2900, 1e-9);
    EXPECT_NEAR(Tensile_Strength_Fctm(60000, 2200), 4400, 1e-9);
    // The power law up to 50000, the logarithm from 55000: 0.3 × 50^(2/3) = 4.072 -> 4.1;
    // 2.12 × ln(7.3) = 4.214 -> 4.2 (the power law would give 0.3 × 55^(2/3) = 4.32 -> 4.3).
    EXPECT_NEAR(Tensile_Strength_Fctm(50000, 2200), 4100, 1e-9);
    EXPECT_NEAR(Tensile_Strength_Fctm(55000, 2200), 4200, 1e-9);
    // Lightweight at 1800 kg/m³: η1 = 0.4 + 0.6 × 1800/2200 = 0.8909091; 2.9 × η1 = 2.5836364.
    EXPECT_NEAR(Lightweight_Eta1(1800), 0.89090909, 1e-8);
    EXPECT_NEAR(Tensile_Strength_Fctm(30000, 1800), 2583.6364, 1e-3);
    EXPECT_NEAR(Tensile_Strength_Fctk005(30000, 2200), 2030, 1e-9);   // 0.7 × 2.9

    EXPECT_EQ(Strength_Development_Factor(28, 2), 1.0);
    EXPECT_EQ(Strength_Development_Factor(0.5, 1), 1.0);
    EXPECT_NEAR(Strength_Development_Factor(7, 2), 0.77880078, 1e-8);   // exp(0.25 × (1 - 2))
    EXPECT_NEAR(Strength_Development_Factor(7, 9), 0.81058425, 1e-8);   // exp(0.21 × (1 - 2))
    EXPECT_NEAR(Strength_Development_Factor(7, 1), 0.68386141, 1e-8);   // exp(0.38 × (1 - 2))

    EXPECT_EQ(Guarded_Negative_Quotient(2, 3, 4), -1.5);
    EXPECT_EQ(Guarded_Negative_Quotient(2, 3, 5e-6), 0.0);
}

TEST(SteelGrades, SettersAndWithdrawnSteels) {
    ReinfSteelRecord r = {"alt", -1, -1, -1, -1};
    Set_ReinfSteel_Grade(&r, 2);
    Set_ReinfSteel_Grade(&r, -1);
    EXPECT_STREQ(r.name, "alt");
    Set_ReinfSteel_Grade(&r, 1);
    EXPECT_STREQ(r.name, "BSt 500 (B)");
    EXPECT_EQ(r.fyk, 500000);
    EXPECT_EQ(r.ftk, 525000);   // 1.05 × 500000
    EXPECT_EQ(r.eps_uk, 0.025);
    EXPECT_EQ(r.es_modulus, 2.0e8);
    Set_BSt500_Grade_Named(&r, 0);
    EXPECT_STREQ(r.name, "B500A");
    Set_Legacy_Steel_Grade(&r, 0);
    EXPECT_STREQ(r.name, "BSt 220/340 (nicht mehr genormt!)");
    EXPECT_EQ(r.fyk, 220000);
    EXPECT_EQ(r.ftk, 340000);
    EXPECT_EQ(r.eps_uk, 0.005);
    EXPECT_EQ(r.es_modulus, 2.1e8);
}

TEST(PropertyRecords, ExactBytesOfAWrittenConcreteAndSteelRecord) {
    Written w;
    VerFile_Begin_Write(w.get(), 1.0);
    ConcreteRecord c = filled(0);
    Set_Concrete_Grade(&c, 2, 0, 0);
    ReinfSteelRecord s;
    Set_BSt500_Grade_Named(&s, 1);
    ASSERT_EQ(ConcreteRecord_Write(&c), 0);
    ASSERT_EQ(ReinfSteelRecord_Write(&s), 0);
    EXPECT_EQ(w.text(),
              " 1.000000  # Datenversionsnummer\n"
              " 1.200000 # Strukturversionsnummer\n"
              " C20/25  2.000000e+04  8.500000e-01  -2.000000e-03  -3.500000e-03  2.000000e+00 "
              " 0  2.200000e+03  0.000000e+00  1  2.491383e+07 \n"
              " 1.000000 # Strukturversionsnummer\n"
              " B500B  5.000000e+05  5.250000e+05  2.500000e-02  2.000000e+08  0.000000e+00 \n");
}

TEST(PropertyRecords, RoundTripKeepsTheStrainsThatAreNotStored) {
    Written w;
    VerFile_Begin_Write(w.get(), 1.0);
    ConcreteRecord c = filled(0);
    Set_Legacy_Concrete_Grade(&c, 4);   // a name with blanks
    c.lightweight = 1;
    c.density = 1650;
    c.auto_e_modulus = 0;
    c.e_modulus = 12345678;
    ReinfSteelRecord s;
    Set_Legacy_Steel_Grade(&s, 1);
    ASSERT_EQ(ConcreteRecord_Write(&c), 0);
    ASSERT_EQ(ReinfSteelRecord_Write(&s), 0);
    Fixture f(w.text());
    ASSERT_EQ(VerFile_Begin_Read(f.get(), 1.0), 0);
    ConcreteRecord back = filled(-9);
    ReinfSteelRecord sback = {};
    ASSERT_EQ(ConcreteRecord_Read(&back), 0);
    ASSERT_EQ(ReinfSteelRecord_Read(&sback), 0);
    EXPECT_STREQ(back.name, "B55 (nicht mehr genormt!)");
    EXPECT_EQ(back.fck, 42968.75);
    EXPECT_EQ(back.density, 1650);
    EXPECT_EQ(back.auto_e_modulus, 0);
    EXPECT_EQ(back.e_modulus, 12345680);   // seven significant digits
    EXPECT_EQ(back.eps_c1, -9);            // not stored: left as it was
    EXPECT_STREQ(sback.name, "BSt 420 S (nicht mehr genormt!)");
    EXPECT_EQ(sback.fyk, 420000);
    EXPECT_EQ(VerFile_Current_Version(), 1.0);   // both records closed their level
}

TEST(PropertyRecords, OlderRecordsFromSingleRecordFixtures) {
    struct Case {
        const char *what;
        const char *record;
        int result;
        double density, e_modulus;
        int auto_e;
    };
    // Records stored without a structure version carry the filler after the density: it belongs
    // to the first layout. Only e_modulus (1.1) and auto_e_modulus (1.2) are newer.
    // Lightweight at 1600 kg/m³ without a stored modulus: 24 913 832 × (1600/2200)²
    // = 24 913 832 × 0.5289256 = 13 177 564.
    const Case cases[] = {
        {"unversioned, normal weight: the density becomes 2200, the modulus follows from fck",
         "C20/25 2.0e4 0.85 -0.002 -0.0035 2 0 2400 0\n", 0, 2200, kEcmC20, 1},
        {"unversioned, lightweight: the stored density scales the modulus",
         "LC20/22 2.0e4 0.80 -0.002 -0.0035 2 1 1600 0\n", 0, 1600, 13177564.16, 1},
        {"version 1.1: the modulus is stored, auto_e_modulus is not",
         " 1.1 # Strukturversionsnummer\n C20/25 2e4 0.85 -0.002 -0.0035 2 0 2200 0 3.0e7\n", 0, 2200, 3.0e7, 1},
        {"version 1.2: every field", " 1.2\n C20/25 2e4 0.85 -0.002 -0.0035 2 0 2200 0 0 3.1e7\n", 0, 2200, 3.1e7, 0},
        {"unversioned without the filler is incomplete",
         "C20/25 2.0e4 0.85 -0.002 -0.0035 2 0 2400\n", 1, 0, 0, 0},
        {"version 1.3 is refused with the data file's message", " 1.3\n C20/25 2e4 0.85 -0.002 -0.0035 2 0 2200 0 0 3.1e7\n", 1, 0, 0, 0},
        {"an unversioned name beginning with a digit is taken for a version",
         "1234 2.0e4 0.85 -0.002 -0.0035 2 0 2400 0\n", 1, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        zqhost::test::Session s;
        Fixture f(std::string(" 1.0  # Datenversionsnummer\n") + c.record);
        ASSERT_EQ(VerFile_Begin_Read(f.get(), 1.0), 0);
        ConcreteRecord r = filled(-9);
        EXPECT_EQ(ConcreteRecord_Read(&r), c.result);
        const bool refused = c.result == 1 && std::string(c.what).find("refused") != std::string::npos;
        const bool digit = std::string(c.what).find("digit") != std::string::npos;
        EXPECT_EQ(s.boxes().size(), refused || digit ? 1u : 0u);   // 1234 > 1.2: the same message
        if (c.result != 0) continue;
        EXPECT_EQ(r.fck, 20000);
        EXPECT_EQ(r.density, c.density);
        EXPECT_NEAR(r.e_modulus, c.e_modulus, 0.01);
        EXPECT_EQ(r.auto_e_modulus, c.auto_e);
        EXPECT_EQ(VerFile_Current_Version(), 1.0);
    }

    Fixture f(" 1.0\nBSt500 500000 525000 0.025 2e8 0\n");
    ASSERT_EQ(VerFile_Begin_Read(f.get(), 1.0), 0);
    ReinfSteelRecord s = {};
    ASSERT_EQ(ReinfSteelRecord_Read(&s), 0);
    EXPECT_STREQ(s.name, "BSt500");
    EXPECT_EQ(s.es_modulus, 2e8);
}

// The grade table holds the rows of the material module's grade table in kN/m² and plain strains
// (the material module: MN/m² and per mille); the E-modulus and f_ctm rules must give the same
// values as the material module's rules for DIN 1045-1 and its tabulated f_ctm.
TEST(PropertyRecords, GradeTableAgreesWithTheMaterialModule) {
    constexpr int kFirstCGrade = 5;   // material grade index of C12/15
    constexpr double kTol = 1e-9;
    for (int g = 0; g < CONCRETE_GRADE_COUNT; ++g) {
        const ConcreteGradeRow &row = *Concrete_Grade_Row(g);
        const int idx = g + kFirstCGrade;
        SCOPED_TRACE(row.name);
        EXPECT_EQ(std::string(" ") + row.name, Concrete_Grade_Name(idx));
        if (row.lightweight_name[0]) {
            EXPECT_EQ(std::string(" ") + row.lightweight_name, Lightweight_Grade_Name(idx));
        }
        const double fck = Concrete_Fck(1, idx);
        EXPECT_EQ(row.fck, fck * 1000.0);
        double cu1 = 0, cu2 = 0;
        const double c1 = Concrete_Eps_c1(1, idx, fck, 2200, &cu1);
        const double c2 = Concrete_Eps_c2(1, idx, fck, 2200, &cu2);
        EXPECT_NEAR(row.eps_c1, c1 / 1000.0, kTol);
        EXPECT_NEAR(row.eps_c1u, cu1 / 1000.0, kTol);
        EXPECT_NEAR(row.eps_c2, c2 / 1000.0, kTol);
        EXPECT_NEAR(row.eps_c2u, cu2 / 1000.0, kTol);
        EXPECT_EQ(row.n_exponent, Concrete_Exponent_n(1, idx, fck));
        EXPECT_NEAR(Get_Concrete_Ecm(row.fck), Concrete_Ecm(1, idx, fck, 2200, nullptr) * 1000.0, 1e-4);
        EXPECT_NEAR(Tensile_Strength_Fctm(row.fck, 2200), Concrete_Fctm(3, idx, fck, 2200, 0) * 1000.0, 1e-6);
    }
    // The lightweight names beyond LC60/66 are not in this table.
    EXPECT_STREQ(Concrete_Grade_Row(11)->lightweight_name, "");
    EXPECT_EQ(Concrete_Grade_Row(15), nullptr);
}

// The withdrawn grades are the material module's old grades by name, nominal strength and modulus
// (its fck of those grades is a different, EN-equivalent value and is not compared).
TEST(PropertyRecords, WithdrawnGradesAgreeWithTheMaterialModule) {
    for (int i = 0; i < WITHDRAWN_CONCRETE_COUNT; ++i) {
        const WithdrawnConcreteRow &w = *Withdrawn_Concrete_Row(i);
        SCOPED_TRACE(w.name);
        EXPECT_EQ(std::string(" ") + w.name, Concrete_Grade_Name(i));
        EXPECT_EQ(w.nominal_strength, Concrete_Fck(0, i) * 1000.0);
        EXPECT_EQ(w.e_modulus, Concrete_Ecm(0, i, 0, 2200, nullptr) * 1000.0);
    }
    for (int i = 0; i < WITHDRAWN_STEEL_COUNT; ++i) {
        const WithdrawnSteelRow &w = *Withdrawn_Steel_Row(i);
        SCOPED_TRACE(w.name);
        EXPECT_EQ(w.yield_strength, Steel_Fyk(i) * 1000.0);
        ReinfSteelRecord r;
        Set_Legacy_Steel_Grade(&r, i);
        EXPECT_EQ(r.es_modulus, Steel_Es(i) * 1000.0);
        double eps_uk = 0;
        Steel_Ftk_Euk(i, Steel_Fyk(i), &eps_uk);
        EXPECT_EQ(r.eps_uk, eps_uk / 1000.0);
    }
}

}  // namespace
