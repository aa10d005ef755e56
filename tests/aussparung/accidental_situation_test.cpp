// Chord shear in the accidental situation under the EN recommended values: v_min of 6.2.2 (1) holds
// no partial factor, so a lower γc must not raise the shear resistance without stirrups. The position
// VM01 (C35/45, γc = 1.20, γs = 1.00) designed from its input file and checked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "annex/nad_position.h"
#include "beton_ec2/aussparung/input_file.h"
#include "beton_ec2/aussparung/position_design.h"
#include "model_fixture.h"

namespace {

class AccidentalSituation : public model_test::ModelTest {
protected:
    void Load(const char *name) {
        model_test::Load_Position(std::string(ZQ_TEST_SOURCE_DIR) + "/positions/" + name, &model_);
    }
};

// VM01, lower chord 35 × 18 cm (e_u = 18 cm), layer distance 9 cm:
// k = 1 + √(200/90) > 2, so k = 2; C35/45: f_ck = 35 N/mm².
//   v_min = 0.035 k^3/2 f_ck^1/2 = 0.035 · 2.8284 · 5.9161 = 0.58566 N/mm², the same in every situation.
// Combination 2: N_Ed,u = −6.65 kN on 35 · 18 = 630 cm², σ_cp = 0.106 N/mm² compression (k1 = 0.15):
//   V_Rd,c = (0.58566 + 0.15 · 0.106) · 350 · d = 18.95 kN for d = 9 cm (with γc in it, 0.0525/1.2
//   gave 23.56 kN).
// Combination 4: V_Ed,u = 99.3 kN lies above V_Rd,c (a v_min divided by γc = 1.2 had put V_Rd,c at
//   101.25 kN, above it): the chord needs designed stirrups, far above the minimum of 3.31 cm²/m.
TEST_F(AccidentalSituation, RecommendedVminHoldsNoPartialFactor) {
    Load("VM01_01.INP");
    Design_Position(&model_, 0);
    ASSERT_GE(model_.lc_count, 4);
    EXPECT_DOUBLE_EQ(model_.gamma_c, 1.2);  // the situation's factor is in use

    const OpeningResult &lc2 = model_.results[1];
    const double v_min = 0.035 * std::pow(2.0, 1.5) * std::sqrt(35.0);
    const OpeningChordResult &lower2 = lc2.chord[CHORD_LOWER];
    const double sigma_cp = -10.0 * lower2.N / (35.0 * 18.0);  // kN/cm² → N/mm², compression > 0
    EXPECT_NEAR(0.106, sigma_cp, 0.0005);
    // Both bar layers of the chord end are stretched under a compression zone a few mm deep at its
    // face: d grows from the layer distance 9 cm with the zone's depth (19.64 kN is d = 9.33 cm),
    // while a v_min divided by γc gives 23.56 kN already at d = 9 cm.
    const double per_cm = (v_min + 0.15 * sigma_cp) * 350.0 * 10.0 / 1000.0;  // kN per cm of d
    EXPECT_NEAR(18.95, 9.0 * per_cm, 0.01);
    EXPECT_GE(lower2.V_Rdc, 9.0 * per_cm - 0.01);
    EXPECT_LE(lower2.V_Rdc, 9.6 * per_cm);
    EXPECT_NEAR(19.64, lower2.V_Rdc, 0.01);

    const OpeningResult &lc4 = model_.results[3];
    EXPECT_LT(lc4.chord[CHORD_LOWER].V_Rdc, std::fabs(lc4.chord[CHORD_LOWER].V));
    // ρ_w,min = 0.08 √35/500 = 0.00094657: a_sw,min = 0.00094657 · 350 mm = 3.31 cm²/m; V_Ed above
    // V_Rd,c asks for designed stirrups, about 10 cm²/m.
    EXPECT_GT(lc4.chord[CHORD_LOWER].a_sb, 1.5 * 3.31);
}

}  // namespace
