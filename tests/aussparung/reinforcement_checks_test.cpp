// Checks of the chosen reinforcement: the whole section for a beam with chosen bars against its
// reviewed golden file, the tolerance of the verdict, values without design, empty faces, axis
// distances, the detail levels and the error flag.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "beton_ec2/aussparung/reinforcement_checks.h"
#include "opening_fixture.h"
#include "zqhost/cp850.h"

namespace {

using model_test::Capture;
using model_test::Shown;

enum { D8 = 2, D10 = 4, D12 = 5, D16 = 7, D20 = 8 };

// The fixture beam with chosen bars, and the values the model check and the design would have
// derived for them, set by hand:
// upper chord: top 3 Ø16 + 2 Ø12 (8.29 cm²), layers at the minimum distance; bottom 3 Ø16 (6.03);
// lower chord: top 3 Ø12 (3.39); bottom 4 Ø20 + 2 Ø16 (16.59) with 5 cm between the layers;
// stirrups Ø8, two legs, at 15 cm (6.70 cm²/m) and 20 cm (5.03); hangers Ø10, two legs, 3 on the
// left (4.71 cm²) and 2 on the right (3.14) at 5 cm; covers 3.0 outside and at the sides, 2.5 at
// the opening, against 2.5 at the bottom, 3.5 at the top, toward the opening 2.0 (upper chord) and
// 2.6 (lower chord), at the sides 3.0 and 3.2.
class ReinforcementChecks : public opening_test::OpeningTest {
protected:
    void SetUp() override {
        OpeningTest::SetUp();
        OpeningModel &m = *m_;
        m.method = METHOD_HEFT_599;
        m.choose_reinforcement = 1;
        ChosenReinforcement &r = m.reinf;
        r.bond_conditions = 0;
        Layer(CHORD_UPPER, FACE_TOP, 0, 3, D16);
        Layer(CHORD_UPPER, FACE_TOP, 1, 2, D12);
        Layer(CHORD_UPPER, FACE_BOTTOM, 0, 3, D16);
        Layer(CHORD_LOWER, FACE_TOP, 0, 3, D12);
        Layer(CHORD_LOWER, FACE_BOTTOM, 0, 4, D20);
        Layer(CHORD_LOWER, FACE_BOTTOM, 1, 2, D16);
        r.layer_distance[CHORD_LOWER][FACE_BOTTOM] = 5.0;
        for (int c : {CHORD_UPPER, CHORD_LOWER}) {
            r.chord[c].stirrup_size = D8;
            r.chord[c].stirrup_legs = 2;
        }
        r.stirrup_spacing[CHORD_UPPER] = 15.0;
        r.stirrup_spacing[CHORD_LOWER] = 20.0;
        for (int s : {SIDE_LEFT, SIDE_RIGHT}) {
            r.hanger_size[s] = D10;
            r.hanger_legs[s] = 2;
            r.hanger_spacing[s] = 5.0;
        }
        r.hanger_count[SIDE_LEFT] = 3;
        r.hanger_count[SIDE_RIGHT] = 2;
        r.c_vu = r.c_vo = r.c_vr = 3.0;
        r.c_vi = 2.5;
        m.required_cover[FACE_BOTTOM] = 2.5;
        m.required_cover[FACE_TOP] = 3.5;
        m.required_cover_inner[CHORD_UPPER] = 2.0;
        m.required_cover_inner[CHORD_LOWER] = 2.6;
        m.required_cover_side[CHORD_UPPER] = 3.0;
        m.required_cover_side[CHORD_LOWER] = 3.2;
        m.provided[CHORD_UPPER].bars[FACE_TOP] = 8.29;
        m.provided[CHORD_UPPER].bars[FACE_BOTTOM] = 6.03;
        m.provided[CHORD_UPPER].stirrups = 6.70;
        m.provided[CHORD_LOWER].bars[FACE_TOP] = 3.39;
        m.provided[CHORD_LOWER].bars[FACE_BOTTOM] = 16.59;
        m.provided[CHORD_LOWER].stirrups = 5.03;
        m.provided_hanger[SIDE_LEFT] = 4.71;
        m.provided_hanger[SIDE_RIGHT] = 3.14;
        const double chosen[2][2] = {{4.1, 5.9}, {7.4, 3.9}};  // [chord][face]
        const double design[2][2] = {{3.5, 6.0}, {8.0, 3.0}};
        for (int c = 0; c < 2; ++c)
            for (int face = 0; face < 2; ++face) {
                m.chosen_axis_distance[c][face] = chosen[c][face];
                m.compare_axis_distance[c][face] = design[c][face];
            }
        m.anchorage_length[CHORD_UPPER][SIDE_LEFT] = m.anchorage_length[CHORD_LOWER][SIDE_LEFT] = 90.0;
        m.anchorage_length[CHORD_UPPER][SIDE_RIGHT] = m.anchorage_length[CHORD_LOWER][SIDE_RIGHT] = 85.0;
        double *e = m.envelope;
        e[ENV_A_SO_O] = 0.0, e[ENV_A_SU_O] = 3.0, e[ENV_A_SB_O] = 2.78;
        e[ENV_A_SO_U] = 2.0, e[ENV_A_SU_U] = 7.52, e[ENV_A_SB_U] = 5.67;
        e[ENV_A_S_L] = 2.84, e[ENV_A_S_R] = 3.5;
    }
    void Layer(int chord, int face, int j, int bars, int size) {
        ChosenReinforcement &r = m_->reinf;
        r.chord[chord].bars[face][j] = bars;
        r.chord[chord].bar_size[face][j] = size;
        r.layer_count[chord][face] = std::max(r.layer_count[chord][face], j + 1);
    }
    // The values that fail above changed so that every check passes.
    void All_Pass() {
        OpeningModel &m = *m_;
        m.reinf.c_vo = 3.5;
        m.reinf.c_vi = 2.6;
        m.reinf.c_vr = 3.2;
        m.chosen_axis_distance[CHORD_UPPER][FACE_BOTTOM] = 3.505;  // 3.505 < 3.5 + 0.01
        m.chosen_axis_distance[CHORD_LOWER][FACE_TOP] = 3.0;
        m.envelope[ENV_A_SB_U] = 5.0;
        m.envelope[ENV_A_S_R] = 3.0;
    }
    std::string Checks(int detail) {
        Capture out;
        Oli_Init_Headings(0, 0, 1);
        // the section's rule first (anchorage lengths, comparisons, the error flag), then its text
        const ChosenReinforcementSection section = Check_Chosen_Reinforcement_Section(m_);
        Print_Reinforcement_Checks(m_, section, out.f, detail, 1);
        return out.text();
    }
};

bool Contains(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

TEST_F(ReinforcementChecks, BeamMatchesTheReviewedList) {
    m_->print.explanatory_sketches = 0;
    m_->print.intermediate_results = 1;
    const std::string oli = Checks(1);
    const std::string golden =
        model_test::Read_File(std::string(ZQ_TEST_SOURCE_DIR) + "/golden/checks_beam.oli");
    EXPECT_EQ(Shown(oli), Shown(golden));
    if (oli != golden) std::ofstream("checks_beam.oli.actual", std::ios::binary) << oli;
    // the top cover 3.0 below c_nom 3.5, the lower chord's covers toward the opening (2.5 < 2.6)
    // and at the sides (3.0 < 3.2), the bottom axis distance of the upper chord 4.1 above the
    // design's 3.5, the stirrups of the lower chord, its top axis distance and the right hangers fail
    EXPECT_EQ(m_->chosen_error, 1);
    EXPECT_EQ(ErrorMarkFlag, 1);
}

// A provided value passes when it exceeds the required one less 0.01.
TEST_F(ReinforcementChecks, Tolerance) {
    struct Case {
        double provided, required;
        const char *sign;
        bool ok;
    } cases[] = {
        {4.02, 4.025, ">", true},
        {4.015, 4.025, "=", false},
        {4.00, 4.025, "<", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.provided);
        Oli_Reset_Writer_For_Tests();
        m_->provided[CHORD_LOWER].bars[FACE_BOTTOM] = c.provided;
        m_->envelope[ENV_A_SU_U] = c.required;
        const std::string text = Checks(1);
        char line[200];
        std::snprintf(line, sizeof line, "vorh A╬\\s╬r = %.2f cm²  "_cp, c.provided);
        std::string expected = std::string(line) + Oli_Sign_At_Least(c.provided, c.required - 0.01) +
                               "  erf A╬\\s╬r = 4.03 cm²  "_cp + (c.ok ? Oli_Mark_Ok() : Oli_Mark_Not_Ok());
        EXPECT_TRUE(Contains(text, expected)) << Shown(expected) << "\nin\n" << Shown(text);
        EXPECT_EQ(std::string(Oli_Sign_At_Least(c.provided, c.required - 0.01)).find(c.sign) !=
                      std::string::npos,
                  true);
    }
}

// The faces toward the opening and the sides are concrete surfaces like the outer faces: each
// chord's c_vi and c_vr against the cover that chord asks there, with the verdict in the list and
// the flag; a surface without a required cover is not compared. The sheet shows one row for each
// cover: the chord that asks more.
TEST_F(ReinforcementChecks, CoversTowardTheOpeningAndAtTheSides) {
    const std::string ok = Oli_Mark_Ok(), not_ok = Oli_Mark_Not_Ok();
    const std::string short_of = Oli_Sign_At_Least(2.5, 2.59);  // the red "<"
    struct Case {
        const char *what;
        double c_vi, c_vr, inner_lower, side_lower;
        std::vector<std::string> lines;
        int failed;
    } cases[] = {
        {"all met", 2.6, 3.2, 2.6, 3.2,
         {"╬tunten (zur Aussparung) c╬\\vi╬r = 2.6 cm  >  c╬\\nom╬r = 2.00 cm  "_cp + ok + "\n",
          "╬tseitlich c╬\\vr╬r = 3.2 cm  >  c╬\\nom╬r = 3.00 cm  "_cp + ok + "\n",
          "╬toben (zur Aussparung) c╬\\vi╬r = 2.6 cm  >  c╬\\nom╬r = 2.60 cm  "_cp + ok + "\n",
          "╬tseitlich c╬\\vr╬r = 3.2 cm  >  c╬\\nom╬r = 3.20 cm  "_cp + ok + "\n"},
         0},
        {"c_vi short of the lower chord's", 2.5, 3.2, 2.6, 3.2,
         {"╬tunten (zur Aussparung) c╬\\vi╬r = 2.5 cm  >  c╬\\nom╬r = 2.00 cm  "_cp + ok + "\n",
          "╬toben (zur Aussparung) c╬\\vi╬r = 2.5 cm  "_cp + short_of + "  c╬\\nom╬r = 2.60 cm  "_cp + not_ok + "\n"},
         1},
        {"c_vr short of the lower chord's", 2.6, 3.1, 2.6, 3.2,
         {"╬tseitlich c╬\\vr╬r = 3.1 cm  >  c╬\\nom╬r = 3.00 cm  "_cp + ok + "\n",
          "╬tseitlich c╬\\vr╬r = 3.1 cm  "_cp + short_of + "  c╬\\nom╬r = 3.20 cm  "_cp + not_ok + "\n"},
         1},
        // without exposure classes of the lower chord's surfaces only the upper chord's compare
        {"no required cover in the lower chord", 2.5, 3.1, 0.0, 0.0,
         {"╬toben (zur Aussparung) c╬\\vi╬r = 2.5 cm\n"_cp, "╬tseitlich c╬\\vr╬r = 3.1 cm\n"_cp},
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Oli_Reset_Writer_For_Tests();
        OpeningModel &m = *m_;
        All_Pass();
        m.reinf.c_vi = c.c_vi;
        m.reinf.c_vr = c.c_vr;
        m.required_cover_inner[CHORD_LOWER] = c.inner_lower;
        m.required_cover_side[CHORD_LOWER] = c.side_lower;
        const std::string text = Checks(1);
        for (const std::string &line : c.lines) EXPECT_TRUE(Contains(text, line)) << Shown(line) << "\nin\n" << Shown(text);
        EXPECT_EQ(m.chosen_error, c.failed);

        ChosenReinforcementChecks checks;
        EXPECT_EQ(Check_Chosen_Reinforcement(&m, &checks), c.failed);
        // the sheet's rows: the lower chord asks more wherever it asks at all
        const ReinforcementComparison &inner = Governing_Cover(checks.cover_inner);
        const ReinforcementComparison &side = Governing_Cover(checks.cover_side);
        EXPECT_EQ(inner.required, c.inner_lower > 0 ? c.inner_lower : 2.0);
        EXPECT_EQ(side.required, c.side_lower > 0 ? c.side_lower : 3.0);
        EXPECT_EQ(inner.ok && side.ok, c.failed == 0);
    }
}

// Covers left at 0 where the exposure asks a cover are written and fail; without required covers
// the block stays out as before.
TEST_F(ReinforcementChecks, CoversLeftAtZeroFailWhereACoverIsAsked) {
    OpeningModel &m = *m_;
    All_Pass();
    m.reinf.c_vo = m.reinf.c_vu = m.reinf.c_vi = m.reinf.c_vr = 0.0;
    const std::string text = Checks(1);
    const std::string line = std::string("╬toben ╬tc╬\\vo╬r = 0.0 cm  "_cp) + Oli_Sign_At_Least(0.0, 3.49) +
                             "  c╬\\nom╬r = 3.50 cm  "_cp + Oli_Mark_Not_Ok() + "\n";
    EXPECT_TRUE(Contains(text, line)) << Shown(line) << "\nin\n" << Shown(text);
    EXPECT_TRUE(Contains(text, "╬tunten ╬tc╬\\vu╬r = 0.0 cm  "_cp)) << Shown(text);
    EXPECT_EQ(m.chosen_error, 1);

    Oli_Reset_Writer_For_Tests();
    for (int i : {0, 1}) m.required_cover[i] = m.required_cover_inner[i] = m.required_cover_side[i] = 0.0;
    const std::string without = Checks(1);
    EXPECT_FALSE(Contains(without, "Betondeckung (Verlegemaß)"_cp)) << Shown(without);
    EXPECT_EQ(m.chosen_error, 0);
}

// Everything passes; then one value without design (-1) fails with the not-ok mark.
TEST_F(ReinforcementChecks, ValueWithoutDesignFails) {
    OpeningModel &m = *m_;
    All_Pass();
    const std::string passing = Checks(2);
    EXPECT_EQ(m.chosen_error, 0) << Shown(passing);
    EXPECT_EQ(passing.find("nicht ok"), std::string::npos);

    Oli_Reset_Writer_For_Tests();
    m.envelope[ENV_A_SB_U] = -1.0;
    const std::string text = Checks(2);
    EXPECT_TRUE(Contains(text, std::string(", erf a╬\\sb╬r = "_cp) + Oli_Mark_Not_Ok())) << Shown(text);
    EXPECT_EQ(m.chosen_error, 1);
}

// Hangers carry only within the distribution width printed beside them: of 5 stirrups Ø12 (two legs)
// at 5 cm, which span 20 cm, 1 + floor(12/5) = 3 lie within 12 cm: 3·2·1.130973 = 6.79 cm², not the
// 5·2·1.130973 = 11.31 cm² of all five. A width of 20 cm holds all five.
TEST_F(ReinforcementChecks, HangersCountOnlyWithinTheirDistributionWidth) {
    struct Case {
        double width, required;
        const char *provided;
        bool ok, line;
    } cases[] = {
        {12.0, 8.0, "6.79", false, true},
        {12.0, 6.5, "6.79", true, true},
        {20.0, 8.0, "11.31", true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " " << c.required);
        Oli_Reset_Writer_For_Tests();
        OpeningModel &m = *m_;
        All_Pass();
        m.reinf.hanger_size[SIDE_LEFT] = D12;
        m.reinf.hanger_count[SIDE_LEFT] = 5;
        m.provided_hanger[SIDE_LEFT] = 11.31;  // as the model check derives it: 5·2·1.131 cm²
        m.envelope[ENV_W_1] = m.envelope[ENV_W_2] = c.width;
        m.envelope[ENV_A_S_L] = c.required;
        const std::string text = Checks(1);
        char required[20];
        std::snprintf(required, sizeof required, "%.2f", c.required);
        const std::string expected = std::string("vorh A╬\\s╬r = "_cp) + c.provided + " cm²  "_cp +
                                     Oli_Sign_At_Least(c.ok ? 9.0 : 1.0, 2.0) + "  erf A╬\\s╬r = "_cp +
                                     required + " cm²  "_cp + (c.ok ? Oli_Mark_Ok() : Oli_Mark_Not_Ok());
        EXPECT_TRUE(Contains(text, expected)) << Shown(expected) << "\nin\n" << Shown(text);
        EXPECT_EQ(Contains(text, "nur 3 von 5 Bügeln innerhalb der Verteilbreite 12.0 cm\n"_cp), c.line)
            << Shown(text);
        EXPECT_EQ(m.chosen_error, c.ok ? 0 : 1);
    }
}

// Bars without a face: the provided area 0 against the required one; a chord whose anchorage length
// cannot be computed fails its anchorage check instead of passing it unchecked.
TEST_F(ReinforcementChecks, EmptyFaceAndAnchorageWithoutLength) {
    OpeningModel &m = *m_;
    m.reinf.layer_count[CHORD_UPPER][FACE_BOTTOM] = 0;
    m.provided[CHORD_UPPER].bars[FACE_BOTTOM] = 0.0;
    const std::string text = Checks(1);
    EXPECT_TRUE(Contains(text, std::string("╬tunten ╬t╬tvorh A╬\\s╬r = 0.00 cm²  "_cp) +
                                   Oli_Sign_At_Least(0.0, 3.0 - 0.01) + "  erf A╬\\s╬r = 3.00 cm²"_cp))
        << Shown(text);
    EXPECT_EQ(m.anchorage_required[CHORD_UPPER][SIDE_LEFT], -1.0);
    EXPECT_TRUE(Contains(text, std::string("╬t links 90.0 cm, erf l╬\\b╬r = "_cp) + Oli_Mark_Not_Ok()))
        << Shown(text);
    EXPECT_EQ(m.chosen_error, 1);
}

// The explanatory sketches draw the chosen bars before the checks.
TEST_F(ReinforcementChecks, SketchesDrawTheChosenBars) {
    m_->print.explanatory_sketches = 1;
    EXPECT_TRUE(Contains(Checks(1), "#SHOWGRAFIC"));
    Oli_Reset_Writer_For_Tests();
    m_->print.explanatory_sketches = 0;
    EXPECT_FALSE(Contains(Checks(1), "#SHOWGRAFIC"));
}

// Detail 0 leaves out the heading "Nachweis der Bewehrung", not the checks.
TEST_F(ReinforcementChecks, DetailLevels) {
    const std::string short_text = Checks(0);
    EXPECT_FALSE(Contains(short_text, "Nachweis der Bewehrung"));
    EXPECT_TRUE(Contains(short_text, "Bügelbewehrung"_cp));
    Oli_Reset_Writer_For_Tests();
    EXPECT_TRUE(Contains(Checks(1), "╬HNachweis der Bewehrung\n"_cp));

    // a slab: bars per metre, stirrups per square metre, spacings in place of legs
    Oli_Reset_Writer_For_Tests();
    m_->section_type = SECTION_SLAB;
    m_->reinf.slab_stirrup_spacing[CHORD_UPPER] = 20.0;
    m_->reinf.layer_spacing[CHORD_LOWER][FACE_TOP][0] = 15.0;
    const std::string slab = Checks(1);
    EXPECT_TRUE(Contains(slab, "╬tî12/15.0 cm, vorh A╬\\s╬r = 3.39 cm²/m\n"_cp)) << Shown(slab);
    EXPECT_TRUE(Contains(slab, "î8/15.0 cm, s = 20.0 cm, vorh a╬\\sb╬r = 6.70 cm²/m²"_cp)) << Shown(slab);
}

}  // namespace
