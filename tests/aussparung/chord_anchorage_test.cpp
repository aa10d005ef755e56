// Anchorage lengths of the chord bars beside the opening, worked out by hand: bar position and bond
// condition, the shift by the distance of the bar layers with both strut-angle options, the hanger
// terms of both sides, and a chord whose anchorage length cannot be computed.
#include <gtest/gtest.h>

#include <string>

#include "beton_ec2/aussparung/chord_anchorage.h"
#include "opening_fixture.h"
#include "zqhost/cp850.h"

namespace {

using model_test::Capture;
using model_test::Shown;

enum { D8 = 2, D10 = 4, D12 = 5, D16 = 7 };

// The fixture beam (80 cm deep, chords 25 and 35 cm) under the German annex with chosen bars:
// 3 Ø16 (6.03 cm²) at the bottom of the upper chord against the required 3.0 cm², 3 Ø12 (3.39 cm²)
// at the top of the lower chord against 2.0 cm²; stirrups Ø8, hangers Ø10 at 5 cm, three on the
// left and two on the right; covers c_vr 3.0 and c_vi 2.5 cm; axis distances of the chosen bars
// 4.1/5.0 (upper chord) and 6.0/3.9 (lower chord).
//
// Upper chord: the bar lies a = (80 - 25) + 2.5 + 0.8 + 1.6/2 = 59.1 cm above the bottom edge, 20.9 cm
// below the top: in a section deeper than 60 cm that is poor bond. f_bd = 0.7·2.25·0.7·f_ctm/1.5 with
// f_ctm = 0.30·30^(2/3) = 2.8965: 2.1289 N/mm²; l_b,rqd = 1.6/4·434.78/2.1289 = 81.691 cm; national
// rules: l_b = 3.0/6.03·81.691 = 40.643 cm (l_b,min = 24.51). Δd = 25 - (4.1 + 5.0) = 15.9 cm.
// cot θ = 2: l = max(40.643 + 15.9, 40.643/2 + 2·15.9) = max(56.543, 52.121) = 56.543.
// Hanger terms: left d_b,l = 3.0 + (3 - 1)·5/2 + 1.0/2 = 8.5, right d_b,r = 3.0 + 5/2 + 0.5 = 6.0.
// Left 65.04 → 65.0, right 62.54 → 62.5.
//
// Lower chord: the bar lies a = (80 - 35) + 2.5 + 0.8 + 0.6 = 48.9 cm below the top edge: good bond,
// f_bd = 3.0413; l_b,rqd = 1.2/4·434.78/3.0413 = 42.888; l_b = 2.0/3.39·42.888 = 25.303 cm.
// Δd = 35 - (6.0 + 3.9) = 25.1. cot θ = 2: max(50.403, 12.651 + 50.2 = 62.851) = 62.851.
// Left 71.35 → 71.4, right 68.85 → 68.9.
class ChordAnchorage : public opening_test::OpeningTest {
protected:
    void SetUp() override {
        OpeningTest::SetUp();
        Choose();
    }
    void Choose() {
        OpeningModel &m = *m_;
        m.method = METHOD_HEFT_599;
        m.choose_reinforcement = 1;
        ChosenReinforcement &r = m.reinf;
        r.bond_conditions = 0;
        r.chord[CHORD_UPPER].bar_size[FACE_BOTTOM][0] = D16;
        r.chord[CHORD_LOWER].bar_size[FACE_TOP][0] = D12;
        for (int c : {CHORD_UPPER, CHORD_LOWER}) {
            r.chord[c].stirrup_size = D8;
            r.chord[c].stirrup_legs = 2;
            r.stirrup_spacing[c] = 15.0;
        }
        for (int s : {SIDE_LEFT, SIDE_RIGHT}) {
            r.hanger_size[s] = D10;
            r.hanger_legs[s] = 2;
            r.hanger_spacing[s] = 5.0;
        }
        r.hanger_count[SIDE_LEFT] = 3;
        r.hanger_count[SIDE_RIGHT] = 2;
        r.c_vr = 3.0;
        r.c_vi = 2.5;
        m.provided[CHORD_UPPER].bars[FACE_BOTTOM] = 6.03;
        m.provided[CHORD_LOWER].bars[FACE_TOP] = 3.39;
        m.envelope[ENV_A_SU_O] = 3.0;
        m.envelope[ENV_A_SO_U] = 2.0;
        m.chosen_axis_distance[CHORD_UPPER][FACE_BOTTOM] = 4.1;
        m.chosen_axis_distance[CHORD_UPPER][FACE_TOP] = 5.0;
        m.chosen_axis_distance[CHORD_LOWER][FACE_BOTTOM] = 6.0;
        m.chosen_axis_distance[CHORD_LOWER][FACE_TOP] = 3.9;
    }
    double L(int chord, int side) const { return m_->anchorage_required[chord][side]; }
};

TEST_F(ChordAnchorage, RequiredLengths) {
    struct Case {
        const char *what;
        void (*change)(OpeningModel &);
        double upper_left, upper_right, lower_left, lower_right;
    } cases[] = {
        {"as computed above", [](OpeningModel &) {}, 65.0, 62.5, 71.4, 68.9},
        // l = l_b + Δd: lower chord 50.403 + 8.5 = 58.90, + 6.0 = 56.40
        {"simplified strut angle", [](OpeningModel &m) { m.strut_angle = 1; }, 65.0, 62.5, 58.9, 56.4},
        // Heft 459 hangs both sides up by the left hanger group
        {"Heft 459", [](OpeningModel &m) { m.method = METHOD_HEFT_459; }, 65.0, 65.0, 71.4, 71.4},
        // good bond for the upper chord: l_b,rqd = 57.184, l_b = 28.450; max(44.350, 14.225 + 31.8)
        // = 46.025; + 8.5 = 54.53 → 54.5, + 6.0 = 52.03 → 52.0
        {"bond always good", [](OpeningModel &m) { m.reinf.bond_conditions = 1; }, 54.5, 52.0, 71.4,
         68.9},
        // poor bond for the lower chord: l_b,rqd = 61.269, l_b = 36.147; max(61.247, 18.073 + 50.2)
        // = 68.273; + 8.5 = 76.77 → 76.8, + 6.0 = 74.27 → 74.3
        {"bond always poor", [](OpeningModel &m) { m.reinf.bond_conditions = 2; }, 65.0, 62.5, 76.8,
         74.3},
        // axis distances beyond the chord depth: Δd = 0, l = 40.643; + 8.5 → 49.1, + 6.0 → 46.6
        {"no distance of the layers",
         [](OpeningModel &m) { m.chosen_axis_distance[CHORD_UPPER][FACE_TOP] = 22.0; }, 49.1, 46.6,
         71.4, 68.9},
        // no hanger bars on the right: d_b,r = 0
        {"no hangers right", [](OpeningModel &m) { m.reinf.hanger_count[SIDE_RIGHT] = 0; }, 65.0,
         56.5, 71.4, 62.9},
        // no bars in the face: no anchorage length, never a length that any bar would pass
        {"no bars provided",
         [](OpeningModel &m) { m.provided[CHORD_UPPER].bars[FACE_BOTTOM] = 0.0; }, -1.0, -1.0, 71.4,
         68.9},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Beam(*m_);
        Choose();
        c.change(*m_);
        const AnchorageLengths a = Chord_Anchorage_Lengths(m_);
        EXPECT_DOUBLE_EQ(a.chord[CHORD_UPPER].length[SIDE_LEFT], c.upper_left);
        EXPECT_DOUBLE_EQ(a.chord[CHORD_UPPER].length[SIDE_RIGHT], c.upper_right);
        EXPECT_DOUBLE_EQ(a.chord[CHORD_LOWER].length[SIDE_LEFT], c.lower_left);
        EXPECT_DOUBLE_EQ(a.chord[CHORD_LOWER].length[SIDE_RIGHT], c.lower_right);
        // the model keeps what the rule found, where the checks and the sheet read it
        Set_Anchorage_Lengths(m_);
        for (int chord : {CHORD_UPPER, CHORD_LOWER})
            for (int side : {SIDE_LEFT, SIDE_RIGHT}) EXPECT_EQ(L(chord, side), a.chord[chord].length[side]);
    }
}

// What the rule took for each chord, as worked out above: the bond condition, f_bd, l_b,rqd and l_b
// of the bars, Δd and the hanger terms.
TEST_F(ChordAnchorage, RuleKeepsWhatItTook) {
    const AnchorageLengths a = Chord_Anchorage_Lengths(m_);
    ASSERT_EQ(a.computed, 1);
    EXPECT_EQ(a.strut_angle, 0);
    EXPECT_NEAR(a.d_b[SIDE_LEFT], 8.5, 1e-12);
    EXPECT_NEAR(a.d_b[SIDE_RIGHT], 6.0, 1e-12);
    const struct {
        int chord, good_bond;
        double h_above, fbd, lb_rqd, l_b, delta_d;
    } chords[] = {
        {CHORD_UPPER, 0, 20.9, 2.1289, 81.691, 40.643, 15.9},
        {CHORD_LOWER, 1, 48.9, 3.0413, 42.888, 25.303, 25.1},
    };
    for (const auto &c : chords) {
        SCOPED_TRACE(c.chord);
        const ::ChordAnchorage &k = a.chord[c.chord];
        EXPECT_EQ(k.bars.computed, 1);
        EXPECT_EQ(k.bars.national, 1);
        EXPECT_EQ(k.bars.good_bond, c.good_bond);
        EXPECT_NEAR(k.bars.pos[1], c.h_above, 1e-9);
        EXPECT_NEAR(k.bars.fbd, c.fbd, 1e-4);
        EXPECT_NEAR(k.bars.lb_rqd_fyd, c.lb_rqd, 1e-3);
        EXPECT_NEAR(k.l_b, c.l_b, 1e-3);
        EXPECT_EQ(k.l_b, k.bars.lb);
        EXPECT_NEAR(k.delta_d, c.delta_d, 1e-9);
    }

    // The derivation writes the lengths the rule found, not lengths of its own.
    AnchorageLengths shown = a;
    shown.chord[CHORD_UPPER].length[SIDE_LEFT] = 77.7;
    m_->print.intermediate_results = 1;
    Capture out;
    Print_Anchorage_Lengths(m_, shown, out.f, 1);
    EXPECT_NE(out.text().find("+d╬\\bl╬r = 77.7 cm, úd = 15.9 cm"_cp), std::string::npos)
        << Shown(out.text());
}

TEST_F(ChordAnchorage, NothingWithoutChosenReinforcement) {
    m_->choose_reinforcement = 0;
    m_->anchorage_required[CHORD_UPPER][SIDE_LEFT] = 7.0;
    Capture out;
    m_->print.intermediate_results = 1;
    const AnchorageLengths a = Set_Anchorage_Lengths(m_);
    EXPECT_EQ(a.computed, 0);
    Print_Anchorage_Lengths(m_, a, out.f, 2);
    EXPECT_EQ(L(CHORD_UPPER, SIDE_LEFT), 7.0);
    EXPECT_EQ(out.text(), "");
}

// The derivation is written only with detail 1 or more and the option "Zwischenergebnisse".
TEST_F(ChordAnchorage, DerivationText) {
    const AnchorageLengths lengths = Chord_Anchorage_Lengths(m_);
    Capture quiet;
    m_->print.intermediate_results = 0;
    Print_Anchorage_Lengths(m_, lengths, quiet.f, 2);
    m_->print.intermediate_results = 1;
    Print_Anchorage_Lengths(m_, lengths, quiet.f, 0);
    EXPECT_EQ(quiet.text(), "");

    Capture out;
    Print_Anchorage_Lengths(m_, lengths, out.f, 1);
    const std::string text = out.text();
    const char *lines[] = {
        " ╬HMinimale Verankerungslängen\n Annahme: Druckstrebenwinkel cot(░) = 2\n"
        " ╬_Verankerungslänge der Gurtbewehrung oberhalb der Aussparung\n"
        " Verbundbereich für h = 80.0 cm, h╬\\z╬r = 20.90 cm: mäßig\n"_cp,
        " Verankerungslänge links der Aussparung: l╬\\b,l╬r = max(l╬\\b╬r+úd,l╬\\b╬r/2+2╬/.╬rúd)"
        "+d╬\\bl╬r = 65.0 cm, úd = 15.9 cm, d╬\\b,l╬r = 8.5 cm\n"
        " Verankerungslänge rechts der Aussparung: l╬\\b,r╬r = max(l╬\\b╬r+úd,l╬\\b╬r/2+2╬/.╬rúd)"
        "+d╬\\b,r╬r = 62.5 cm, úd = 15.9 cm, d╬\\b,r╬r = 6.0 cm\n"
        " ╬_Verankerungslänge der Gurtbewehrung unterhalb der Aussparung\n"
        " Verbundbereich für h = 80.0 cm, h╬\\z╬r = 48.90 cm: gut\n"_cp,
        " Verankerungslänge links der Aussparung: l╬\\b,l╬r = max(l╬\\b╬r+úd,l╬\\b╬r/2+2╬/.╬rúd)"
        "+d╬\\b,l╬r = 71.4 cm, úd = 25.1 cm, d╬\\b,l╬r = 8.5 cm\n"
        " Verankerungslänge rechts der Aussparung: lvr = max(l╬\\b╬r+úd,l╬\\b╬r/2+2╬/.╬rúd)"
        "+d╬\\b,r╬r = 68.9 cm, úd = 25.1 cm, d╬\\b,r╬r = 6.0 cm\n"_cp,
    };
    size_t at = 0;
    for (const char *l : lines) {
        const size_t found = text.find(l, at);
        EXPECT_NE(found, std::string::npos) << Shown(l) << "\nin\n" << Shown(text);
        if (found != std::string::npos) at = found;
    }

    // the simplified strut angle: cot θ = 1 and l_b + Δd
    m_->strut_angle = 1;
    Capture simple;
    Print_Anchorage_Lengths(m_, Chord_Anchorage_Lengths(m_), simple.f, 1);
    EXPECT_NE(simple.text().find(" Annahme: Druckstrebenwinkel cot(░) = 1\n"_cp), std::string::npos);
    EXPECT_NE(simple.text().find("l╬\\b,l╬r = l╬\\b╬r+úd+d╬\\bl╬r = 65.0 cm"_cp), std::string::npos)
        << Shown(simple.text());

    // a chord without an anchorage length says so instead of a length
    m_->provided[CHORD_UPPER].bars[FACE_BOTTOM] = 0.0;
    Capture failed;
    Print_Anchorage_Lengths(m_, Chord_Anchorage_Lengths(m_), failed.f, 1);
    EXPECT_NE(failed.text().find("Verankerungslänge nicht ermittelbar"_cp), std::string::npos);
    EXPECT_EQ(failed.text().find("-1.0 cm"), std::string::npos) << Shown(failed.text());
}

}  // namespace
