// Creep and shrinkage: a C30/37 member worked by hand to EN 1992-1-1 Annex B and 3.1.4, its
// derivation in the print list (hand-written golden file), the rules that differ between the EN and
// the national model, degenerate inputs, the strength development, and the sheet with its checks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "mechanics/creep_shrinkage.h"
#include "printlist/oli_writer.h"
#include "support/test_support.h"
#include "zqhost/cp850.h"
#include "zqhost/test_api.h"

namespace {

constexpr double kInfinite = 25550.0;  // 70 years

class CreepTest : public ::testing::Test {
protected:
    void SetUp() override { Creep_Reset_For_Tests(); }
    void TearDown() override { Creep_Reset_For_Tests(); }
};

using zq_test::Read_Stream;
using zq_test::Golden;

// C30/37 (fck 30, fcm 38 MN/m²) with cement 42.5 N (group N: α = 0, αds1 = 4, αds2 = 0.12), RH 50 %,
// h0 = 200 mm, loaded at t0 = 28 d, looked at after t = 70 years = 25550 d, drying from ts = 0.
//
// Creep, EN 1992-1-1 Annex B; fcm = 38 > 35, so the factors α1, α2, α3 of (B.8c) apply:
//   α1 = (35/38)^0.7 = 0.94406,  α2 = (35/38)^0.2 = 0.98369,  α3 = (35/38)^0.5 = 0.95971
//   φRH   = [1 + (1 - 0.50)/(0.1·∛200)·α1]·α2 = [1 + 0.5/0.58480·0.94406]·0.98369 = 1.77768   (B.3b)
//   β(fcm) = 16.76/√38 = 2.71883                                                            (B.4)
//   t0    = 28·(9/(2 + 28^1.2) + 1)^0 = 28 d,  β(t0) = 1/(0.1 + 28^0.2) = 1/2.04734 = 0.48845 (B.9, B.5)
//   φ0    = 1.77768·2.71883·0.48845 = 2.36078                                               (B.2)
//   βH    = 1.5·[1 + (0.012·50)^18]·200 + 250·α3 = 300.03 + 239.93 = 539.96 ≤ 1500·α3     (B.8b)
//   βc    = [25522/(539.96 + 25522)]^0.3 = 0.979282^0.3 = 0.99374                           (B.7)
//   φ(t, t0) = 2.36078·0.99374 = 2.3460                                                     (B.1)
// (Annex B rounds the constant of (B.4) to 16.8; the model keeps 5.3·√10 = 16.76 of Model Code 90,
// which makes φ 0.24 % smaller than with 16.8: 2.3516.)
//
// Shrinkage, EN 1992-1-1 3.1.4 and B.2:
//   βas(t) = 1 - e^(-0.2·√25550) = 1.0000,  εca = 2.5·(30 - 10)·10⁻⁶·1.0 = 0.050 ‰       (3.11-3.13)
//   βRH    = 1.55·[1 - 0.50³] = 1.35625                                                     (B.12)
//   εcd,0  = 0.85·[(220 + 110·4)·e^(-0.12·38/10)]·10⁻⁶·1.35625
//          = 0.85·660·0.63381·1.35625·10⁻⁶ = 0.48224 ‰                                      (B.11)
//   kh     = 0.85 for h0 = 200 mm                                                           (Table 3.3)
//   βds    = 25550/(25550 + 0.04·√200³) = 25550/25663.14 = 0.99559                          (3.10)
//   εcd    = 0.99559·0.85·0.48224 = 0.40810 ‰                                               (3.9)
//   εcs    = -(0.050 + 0.408) = -0.4581 ‰                                                   (3.8)
TEST_F(CreepTest, HandCalculationC30_37) {
    Set_Creep_Code(4);
    EXPECT_NEAR(Creep_Coefficient(50, Cement_42_5_N, 200, 28, kInfinite, 38, nullptr), 2.3460, 5e-4);
    EXPECT_NEAR(Shrinkage_Strain(50, Cement_42_5_N, 200, 0, kInfinite, 38, 30, nullptr), -0.4581, 5e-4);
    EXPECT_NEAR(Shrinkage_Strain_Calc(Cement_42_5_N, nullptr, 50, 200, 0, kInfinite, 38, 30), -0.4581, 5e-4);
    // The bridge code follows the same rules.
    Set_Creep_Code(21);
    EXPECT_NEAR(Creep_Coefficient(50, Cement_42_5_N, 200, 28, kInfinite, 38, nullptr), 2.3460, 5e-4);
}

// The derivation of the hand calculation above, written by hand from the print formats with the
// values rounded as shown there.
TEST_F(CreepTest, DerivationInThePrintList) {
    Set_Creep_Code(4);
    FILE *f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    Creep_Coefficient(50, Cement_42_5_N, 200, 28, kInfinite, 38, f);
    Shrinkage_Strain(50, Cement_42_5_N, 200, 0, kInfinite, 38, 30, f);
    Oli_End_Text(f);
    EXPECT_EQ(Read_Stream(f), Golden("creep_shrinkage_c30.oli"));
    std::fclose(f);

    // A time before "infinite" is named in hours; 30000 days count as 70 years.
    f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    Creep_Coefficient(50, Cement_42_5_N, 200, 28, 1000, 38, f);
    Shrinkage_Strain(50, Cement_42_5_N, 200, 0, 1000, 38, 30, f);
    Oli_End_Text(f);
    const std::string text = Read_Stream(f);
    EXPECT_NE(text.find(" zum Zeitpunkt t = 24000 h: \xDA\xCE\\t\xCEr = "), std::string::npos);
    EXPECT_NE(text.find(" zum Zeitpunkt t = 24000 h: \xBE\xCE\\cst\xCEr = "), std::string::npos);
    std::fclose(f);
    EXPECT_EQ(Creep_Coefficient(50, Cement_42_5_N, 200, 28, 30000, 38, nullptr),
              Creep_Coefficient(50, Cement_42_5_N, 200, 28, kInfinite, 38, nullptr));

    // The national rules compute without a derivation.
    Set_Creep_Code(1);
    f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    Shrinkage_Strain(50, Cement_42_5_N, 200, 0, kInfinite, 38, 30, f);
    EXPECT_EQ(std::ftell(f), 0);
    std::fclose(f);
}

// The strength factors α1..α3: the EN rules drop them below fcm 35, the national rules never.
// With fcm 30, h0 200, RH 50, t0 28 the terms other than φRH·β(fcm) and βH stay those of the hand
// calculation; φRH and βH follow directly.
TEST_F(CreepTest, StrengthFactorsByRules) {
    const double beta_t0 = 1.0 / (0.1 + std::pow(28.0, 0.2));
    auto expected = [&](double a1, double a2, double a3) {
        const double phi_RH = (1.0 + 0.5 * a1 / (0.1 * std::cbrt(200.0))) * a2;
        const double beta_H = std::min(1.5 * (1.0 + std::pow(0.6, 18.0)) * 200.0 + 250.0 * a3, 1500.0 * a3);
        const double dt = kInfinite - 28.0;
        return phi_RH * 16.76 / std::sqrt(30.0) * beta_t0 * std::pow(dt / (beta_H + dt), 0.3);
    };
    const double m = 35.0 / 30.0;
    Set_Creep_Code(4);
    EXPECT_NEAR(Creep_Coefficient(50, Cement_42_5_N, 200, 28, kInfinite, 30, nullptr), expected(1, 1, 1), 1e-12);
    Set_Creep_Code(1);
    EXPECT_NEAR(Creep_Coefficient(50, Cement_42_5_N, 200, 28, kInfinite, 30, nullptr),
                expected(std::pow(m, 0.7), std::pow(m, 0.2), std::pow(m, 0.5)), 1e-12);
}

// The age at loading adjusted to the cement (B.9): only β(t0) depends on the group, so the ratio of
// two creep coefficients is the ratio of their β(t0).
TEST_F(CreepTest, AgeAtLoadingAdjustedToCement) {
    Set_Creep_Code(4);
    auto beta = [](double t0) { return 1.0 / (0.1 + std::pow(t0, 0.2)); };
    const double k7 = 9.0 / (2.0 + std::pow(7.0, 1.2)) + 1.0;
    const double phi_n = Creep_Coefficient(50, Cement_42_5_N, 200, 7, kInfinite, 38, nullptr);
    EXPECT_NEAR(Creep_Coefficient(50, Cement_52_5_R, 200, 7, kInfinite, 38, nullptr) / phi_n,
                beta(7 * k7) / beta(7), 1e-12);
    EXPECT_NEAR(Creep_Coefficient(50, Cement_32_5_N, 200, 7, kInfinite, 38, nullptr) / phi_n,
                beta(7 / k7) / beta(7), 1e-12);
    // Loaded at 0.1 d, slow cement: 0.1/(9/2.063 + 1) = 0.019 d is raised to half a day, as loading
    // a group N concrete at 0.5 d (βc differs by the 0.4 d of loading time only, below 1e-6).
    const double phi_early = Creep_Coefficient(50, Cement_32_5_N, 200, 0.1, kInfinite, 38, nullptr);
    const double phi_n_early = Creep_Coefficient(50, Cement_42_5_N, 200, 0.5, kInfinite, 38, nullptr);
    EXPECT_NEAR(phi_early / phi_n_early, 1.0, 1e-6);
    EXPECT_GT(phi_early / phi_n_early, 1.0);
}

// Size factor kh (Table 3.3) between its rows, seen through the drying shrinkage of the hand
// calculation: εcd = βds·kh·εcd,0.
TEST_F(CreepTest, SizeFactorOfDryingShrinkage) {
    Set_Creep_Code(4);
    const double eps_cd0 = 0.85 * 660.0 * std::exp(-0.456) * 1.35625e-3;  // ‰
    const struct { double h0, kh; } rows[] = {{80, 1.0}, {150, 0.925}, {250, 0.80}, {400, 0.725}, {600, 0.70}};
    for (const auto &r : rows) {
        const double beta_ds = kInfinite / (kInfinite + 0.04 * std::sqrt(r.h0 * r.h0 * r.h0));
        const double expected = -(0.05 * (1.0 - std::exp(-0.2 * std::sqrt(kInfinite))) + beta_ds * r.kh * eps_cd0);
        EXPECT_NEAR(Shrinkage_Strain(50, Cement_42_5_N, r.h0, 0, kInfinite, 38, 30, nullptr), expected, 1e-12)
            << "h0 " << r.h0;
    }
    // Without a drying surface only the autogenous shrinkage remains: 2.5·(fck - 10)·10⁻⁶·βas.
    const double beta_as = 1.0 - std::exp(-0.2 * std::sqrt(100.0));
    EXPECT_NEAR(Shrinkage_Strain_Calc(Cement_42_5_N, nullptr, 50, 0, 0, 100, 38, 30), -0.05 * beta_as, 1e-12);
    EXPECT_EQ(Shrinkage_Strain(50, Cement_42_5_N, 0, 0, 100, 38, 30, nullptr), 0.0);
}

// National rules (DIN 1045-1): a member kept near saturation, RH ≥ 99 %·βs1, dries with βRH = 0.25;
// for fcm 38 βs1 = (35/38)^0.1 = 0.9918, so the limit lies at RH 98.19 %.
TEST_F(CreepTest, NationalShrinkageNearSaturation) {
    Set_Creep_Code(1);
    const double autogenous = 700.0 * std::pow(38.0 / 98.0, 2.5) * 1e-3;  // ‰, βas = 1
    const double drying_full = 660.0 * std::exp(-0.12 * 3.8) * 1e-3 * std::sqrt(kInfinite / (350.0 * 4.0 + kInfinite));
    const struct { double RH, beta_RH; } rows[] = {{99, 0.25}, {98.5, 0.25}, {98, 1.55 * (1 - 0.98 * 0.98 * 0.98)}, {50, 1.35625}};
    for (const auto &r : rows)
        EXPECT_NEAR(Shrinkage_Strain(r.RH, Cement_42_5_N, 200, 0, kInfinite, 38, 30, nullptr),
                    -(autogenous + drying_full * r.beta_RH), 1e-12)
            << "RH " << r.RH;
}

// Inputs without a member, without strength or without elapsed time give plain numbers, never NaN.
TEST_F(CreepTest, DegenerateInputsGiveFiniteValues) {
    for (int code : {4, 1}) {
        Set_Creep_Code(code);
        EXPECT_EQ(Creep_Coefficient(50, Cement_42_5_N, 0, 28, kInfinite, 38, nullptr), 0.0);
        EXPECT_EQ(Creep_Coefficient(50, Cement_42_5_N, 200, 28, kInfinite, 0, nullptr), 0.0);
        // Loaded "before casting" and a cement class beyond the list.
        EXPECT_TRUE(std::isfinite(Creep_Coefficient(50, Cement_32_5_N, 200, -5, kInfinite, 38, nullptr)));
        EXPECT_TRUE(std::isfinite(Creep_Coefficient(50, 9, 200, 28, kInfinite, 38, nullptr)));
        // No drying time and no member size: 0/0 in βds.
        EXPECT_EQ(Shrinkage_Strain_Calc(Cement_42_5_N, nullptr, 50, 0, 0, 0, 38, 30), 0.0) << code;
        EXPECT_TRUE(std::isfinite(Shrinkage_Strain_Calc(Cement_42_5_N, nullptr, 50, 200, 0, -3, 38, 30)));
        EXPECT_TRUE(std::isfinite(Shrinkage_Strain_Calc(Cement_42_5_N, nullptr, 50, 0, 0, 100, 0, 0)));
    }
}

// βcc(t) of 3.1.2 (6): 1 at 28 days, s by cement group under the EN rules, 0.2 otherwise.
TEST_F(CreepTest, StrengthDevelopment) {
    Set_Creep_Code(4);
    EXPECT_DOUBLE_EQ(Strength_Development(Cement_32_5_N, 28), 1.0);
    EXPECT_NEAR(Strength_Development(Cement_32_5_N, 7), std::exp(-0.38), 1e-12);
    EXPECT_NEAR(Strength_Development(Cement_42_5_N, 7), std::exp(-0.25), 1e-12);
    EXPECT_NEAR(Strength_Development(Cement_52_5_R, 7), std::exp(-0.20), 1e-12);
    EXPECT_EQ(Strength_Development(Cement_52_5_R, 0), 0.0);
    Set_Creep_Code(1);
    EXPECT_NEAR(Strength_Development(Cement_32_5_N, 7), std::exp(-0.20), 1e-12);
}

// ---- the sheet --------------------------------------------------------------------------------

// What the material sheets keep in a concrete entry.
struct SheetInputs {
    double phi = 1.7, eps_cs = -0.3;
    int compute_phi = 1, compute_eps_cs = 1, cement = Cement_42_5_N;
    double RH = 50, A = 1200, u = 240, h0 = 20, t0 = 28, factor = 1;

    int run(int mode) {
        return Creep_Shrinkage_Sheet(mode, &phi, &eps_cs, &compute_phi, &compute_eps_cs, &cement, &RH, &A, &u,
                                     &h0, &t0, &factor, 38, 30);
    }
};

constexpr int kOk = 75, kCancel = 74;

TEST_F(CreepTest, SheetConfirmsTheFinalValues) {
    Set_Creep_Code(4);
    zqhost::test::Session s{{.unattended = zqhost::Unattended::Fail}};

    // h0 given: the hand calculation's member.
    SheetInputs in;
    s.click_element(zqhost::Elem::Code, kOk);
    EXPECT_EQ(in.run(0), 1);
    EXPECT_NEAR(in.phi, 2.3460, 5e-4);
    EXPECT_NEAR(in.eps_cs, -0.4581, 5e-4);
    EXPECT_EQ(in.h0, 20);
    EXPECT_EQ(in.compute_phi, 1);
    EXPECT_EQ(in.compute_eps_cs, 1);
    ASSERT_FALSE(s.sheets_defined().empty());
    EXPECT_EQ(s.sheets_defined().back().title, "Kriechzahl und Schwindmaß"_cp);

    // h0 from A and u (2·1200/120 = 20 cm, stored as -1), a factor on φ, and an RH below the
    // model's range: the results belong to the 40 % that is kept, not to the 30 % typed.
    SheetInputs au;
    au.h0 = -1;
    au.u = 120;
    au.RH = 30;
    au.factor = 0.8;
    s.click_element(zqhost::Elem::Code, kOk);
    EXPECT_EQ(au.run(0), 1);
    EXPECT_EQ(au.h0, -1);
    EXPECT_EQ(au.RH, 40);
    EXPECT_DOUBLE_EQ(au.phi, 0.8 * Creep_Coefficient(40, Cement_42_5_N, 200, 28, kInfinite, 38, nullptr));
    EXPECT_DOUBLE_EQ(au.eps_cs, Shrinkage_Strain_Calc(Cement_42_5_N, nullptr, 40, 200, 0, kInfinite, 38, 30));
    EXPECT_TRUE(s.boxes().empty());
}

// Modes 1 and 2 compute one value; the other one's switch is written off and its value stays.
TEST_F(CreepTest, SheetModesComputeOneValue) {
    Set_Creep_Code(4);
    zqhost::test::Session s{{.unattended = zqhost::Unattended::Fail}};
    SheetInputs creep;
    s.click_element(zqhost::Elem::Code, kOk);
    EXPECT_EQ(creep.run(1), 1);
    EXPECT_EQ(s.sheets_defined().back().title, "Endkriechzahl");
    EXPECT_NEAR(creep.phi, 2.3460, 5e-4);
    EXPECT_EQ(creep.eps_cs, -0.3);
    EXPECT_EQ(creep.compute_eps_cs, 0);

    SheetInputs shrink;
    s.click_element(zqhost::Elem::Code, kOk);
    EXPECT_EQ(shrink.run(2), 1);
    EXPECT_EQ(s.sheets_defined().back().title, "Endschwindmaß"_cp);
    EXPECT_EQ(shrink.phi, 1.7);
    EXPECT_NEAR(shrink.eps_cs, -0.4581, 5e-4);
    EXPECT_EQ(shrink.compute_phi, 0);
}

// With both switches off the values are the user's own: written back as shown, nothing else.
TEST_F(CreepTest, SheetWithoutComputationKeepsTypedValues) {
    zqhost::test::Session s{{.unattended = zqhost::Unattended::Fail}};
    SheetInputs in;
    in.compute_phi = in.compute_eps_cs = 0;
    in.RH = 30;
    s.click_element(zqhost::Elem::Code, kOk);
    EXPECT_EQ(in.run(0), 1);
    EXPECT_EQ(in.phi, 1.7);
    EXPECT_EQ(in.eps_cs, -0.3);
    EXPECT_EQ(in.RH, 30);
}

// OK without section data is refused with a note; cancelling then leaves every value the user had
// before the sheet, not the ones the refused OK would have written.
TEST_F(CreepTest, SheetCancelAfterRefusedOkKeepsPreviousValues) {
    Set_Creep_Code(4);
    zqhost::test::Session s{{.unattended = zqhost::Unattended::Fail}};
    SheetInputs in;
    in.h0 = -1;  // from A and u
    in.u = 0;
    in.RH = 30;
    in.t0 = 14;
    s.click_element(zqhost::Elem::Code, kOk).answer(true).click_element(zqhost::Elem::Code, kCancel);
    EXPECT_EQ(in.run(1), 0);
    ASSERT_EQ(s.boxes().size(), 1u);
    ASSERT_EQ(s.boxes()[0].lines.size(), 1u);
    EXPECT_EQ(s.boxes()[0].lines[0], "Querschnittsangaben überprüfen !"_cp);
    EXPECT_EQ(in.phi, 1.7);
    EXPECT_EQ(in.eps_cs, -0.3);
    EXPECT_EQ(in.compute_phi, 1);
    EXPECT_EQ(in.compute_eps_cs, 1);
    EXPECT_EQ(in.RH, 30);
    EXPECT_EQ(in.h0, -1);
    EXPECT_EQ(in.u, 0);
    EXPECT_EQ(in.t0, 14);
    EXPECT_TRUE(s.queue_empty());

    // The same refusal in mode 0, then the section data is there: the next sheet confirms.
    SheetInputs ok;
    ok.h0 = -1;
    ok.u = 120;
    s.click_element(zqhost::Elem::Code, kOk);
    EXPECT_EQ(ok.run(0), 1);
    EXPECT_EQ(s.boxes().size(), 1u);
}

}  // namespace
