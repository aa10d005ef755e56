// Heft 599's chord forces from the stresses of the whole section's design, on positions read from
// their input file: the list with "Zwischenergebnisse" shows the plane and the chord moments so
// that a checking engineer reproduces them (UZ04), worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "annex/nad_position.h"
#include "beton_ec2/aussparung/input_file.h"
#include "beton_ec2/aussparung/opening_design.h"
#include "opening_lc.h"
#include "beton_ec2/aussparung/position_design.h"
#include "model_fixture.h"

namespace {

class ChordStresses : public model_test::ModelTest {
protected:
    void Load(const std::string &path) { model_test::Load_Position(path, &model_); }
};

// Numbers after "= " on the line of the list's text that holds `line`, in their order.
std::vector<double> Values_On_Line(const std::string &text, const std::string &line) {
    std::vector<double> v;
    const size_t at = text.find(line);
    if (at == std::string::npos) return v;
    const size_t end = text.find('\n', at);
    for (size_t eq = text.find("= ", at); eq < end; eq = text.find("= ", eq + 2))
        v.push_back(std::stod(text.substr(eq + 2)));
    return v;
}

// UZ04, combination 1 (Heft 599, German annex): rectangle 35/80, e_o = 22, e_u = 26, l_A = 60 cm,
// bottom bars of the whole section 6.0 cm above the bottom face (d = 74 cm), C30/37:
// f_cd = 0.85 · 30/1.5 = 17.0 N/mm²; N = 0, M = 286 kNm, V = 142 kN. A checking engineer takes the
// printed plane and works the chord forces and moments by hand:
//  - the compression zone x = h |ε_o|/(|ε_o| + ε_u) lies in the upper chord;
//  - parabola-rectangle (ε_c2 = -2 ‰, ε_cu2 = -3.5 ‰) over the zone with |ε_o| = ε ≥ 2 ‰:
//    α_R = 1 - 2/(3 ε), k_a = (ε (3 ε - 4) + 2)/(2 ε (3 ε - 2)); F_c = α_R b x f_cd at k_a x;
//  - the upper chord: N = -F_c, moment about its centroid (11 cm) F_c (11 - k_a x);
//  - N = 0: the bars carry F_s = F_c at 74 cm, the lower chord's centroid lies at 80 - 13 = 67 cm:
//    N_u = F_c, chord moment F_c (74 - 67); and F_c (74 - k_a x) is the load's 286 kNm;
//  - the end moments: the chord moment plus the moment of the chord's shear about the zero point,
//    on the span 1.2 l_A = 72 cm that starts 6 cm before the opening:
//    M_ol = M_o - V_o (x_0 + 6), M_or = M_o + V_o (72 - 6 - x_0).
// The list's figures: ε_o = -3.27 ‰, ε_u = 27.29 ‰ (25.0 ‰ at the bars), x = 80 · 3.27/30.56 =
// 8.56 cm; α_R = 1 - 2/9.81 = 0.7961, k_a = 21.00/51.08 = 0.4111, F_c = 0.7961 · 35 · 8.56 · 1.70 =
// 405.5 kN at 3.52 cm; 405.5 · (74 - 3.52) = 285.8 kNm. Upper chord -405.8 kN, 405.5 · (11 - 3.52) =
// 30.3 kNm; lower chord 405.8 kN, 405.8 · 7 = 28.4 kNm. Zero point 22.3 cm, V_o = 93.4 kN:
// M_ol = 30.3 - 93.4 · 28.3 = 3.9 kNm, M_or = 30.3 + 93.4 · 43.7 = 71.1 kNm (71.2 printed from the
// unrounded values).
TEST_F(ChordStresses, TheListShowsThePlaneAndTheChordMomentsAsACheckerWorksThem) {
    Load(std::string(ZQ_TEST_SOURCE_DIR) + "/../../examples/projekt/UZ04_01.INP");
    model_.print.intermediate_results = 1;
    Design_Position(&model_, 0);  // the factors of the design situation in use, as a run takes them
    model_test::Capture out;
    ASSERT_EQ(Design_Opening_LC(&model_, 0, out.f, 1), 0);
    const std::string text = out.text();

    const std::vector<double> plane = Values_On_Line(text, "Dehnungsebene im Mittelschnitt");
    ASSERT_EQ(plane.size(), 3u) << model_test::Shown(text);
    const double eps_o = plane[0], eps_u = plane[1], x = plane[2];
    EXPECT_NEAR(x, 80.0 * -eps_o / (eps_u - eps_o), 0.06);
    ASSERT_LT(x, 22.0);
    const double e = -eps_o;
    ASSERT_GE(e, 2.0);
    const double alpha = 1.0 - 2.0 / (3.0 * e);
    const double k_a = (e * (3.0 * e - 4.0) + 2.0) / (2.0 * e * (3.0 * e - 2.0));
    const double F_c = alpha * 35.0 * x * 1.70;  // kN
    const double a_c = k_a * x;                  // depth of F_c, cm
    EXPECT_NEAR(F_c * (74.0 - a_c) / 100.0, 286.0, 0.01 * 286.0);

    const std::vector<double> upper = Values_On_Line(text, "Aus den Spannungen im Obergurt");
    const std::vector<double> lower = Values_On_Line(text, "Aus den Spannungen im Untergurt");
    ASSERT_EQ(upper.size(), 1u);  // "N = ..." then the moment after its name
    ASSERT_EQ(lower.size(), 1u);
    const auto moment_after = [&](const char *line) {
        const size_t at = text.find(line);
        const size_t m = text.find("Gurtschwerpunkt ", at);
        return std::stod(text.substr(m + std::string("Gurtschwerpunkt ").size()));
    };
    const double M_o = moment_after("Aus den Spannungen im Obergurt");
    const double M_u = moment_after("Aus den Spannungen im Untergurt");
    EXPECT_NEAR(upper[0], -F_c, 0.01 * F_c);
    EXPECT_NEAR(M_o, F_c * (11.0 - a_c) / 100.0, 0.02 * F_c * (11.0 - a_c) / 100.0);
    EXPECT_NEAR(lower[0], F_c, 0.01 * F_c);
    EXPECT_NEAR(M_u, F_c * 7.0 / 100.0, 0.01 * F_c * 7.0 / 100.0);

    // The chord's end moments: its chord moment and its shear's moment about the zero point.
    const std::vector<double> zero = Values_On_Line(text, "Nulldurchgang des Moments aus V");
    ASSERT_EQ(zero.size(), 1u);
    const double x_0 = zero[0];
    const std::vector<double> forces = Values_On_Line(text, "Bemessungsgr\x94\xE1" "en im Obergurt");
    ASSERT_EQ(forces.size(), 4u);  // N, V, M_ol, M_or
    const double V_o = forces[1];
    EXPECT_NEAR(forces[2], M_o - V_o * (x_0 + 6.0) / 100.0, 0.15);
    EXPECT_NEAR(forces[3], M_o + V_o * (66.0 - x_0) / 100.0, 0.15);
}

}  // namespace
