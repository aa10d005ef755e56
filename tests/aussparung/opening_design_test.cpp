// Design of the opening for one load combination: the design text of a combination at the three
// detail levels and for a slab against reviewed golden files, the result record, the combinations
// that are skipped, small forces, antisymmetric end moments, the shear share line, the
// combinations that have nothing to be designed with, and a chord too small for its forces.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "beton_ec2/aussparung/combination_text.h"
#include "beton_ec2/aussparung/opening_design.h"
#include "opening_lc.h"
#include "chord_resistance.h"
#include "opening_fixture.h"
#include "zqhost/cp850.h"

namespace {

using model_test::Capture;
using model_test::Shown;

class OpeningDesign : public opening_test::OpeningTest {
protected:
    // The combination's text as the print list holds it: under the heading of the combination.
    std::string Text(int detail, int index = 0) {
        Capture out;
        Oli_Init_Headings(0, 0, 1);
        Oli_Heading_Bookmark(out.f, 1, OLI_BOOKMARK_OPEN, "Lk %d", index + 1);
        EXPECT_EQ(Design_Opening_LC(m_, index, out.f, detail), 0);
        return out.text();
    }
    void Expect_Golden(const std::string &oli, const char *name) {
        const std::string golden =
            model_test::Read_File(std::string(ZQ_TEST_SOURCE_DIR) + "/golden/" + name);
        EXPECT_EQ(Shown(oli), Shown(golden));
        if (oli != golden) std::ofstream(std::string(name) + ".actual", std::ios::binary) << oli;
    }
    // The chords of the first combination, designed as its list was, carry both their ends with
    // the bars the list prints (chord_resistance.h: a calculation of the test's own).
    void Expect_Chords_Carry() {
        PreparedOpening design{};
        Prepare_Opening_Design(m_, &design);
        CombinationDesign lc;
        ASSERT_EQ(Design_Prepared_LC(&design, m_, 0, &lc), OPENING_LC_DESIGNED);
        for (const bool upper : {true, false}) {
            const ChordResults &c = upper ? lc.chord.upper : lc.chord.lower;
            EXPECT_GE(chord_resistance::Chord_End_Factor(lc.chord, upper),
                      c.layout == kChordLayersEachEnd ? chord_resistance::kCarriesBesideOtherBars
                                                      : chord_resistance::kCarries)
                << (upper ? "upper" : "lower") << " chord, layout " << c.layout;
        }
        Free_Opening_Design(&design);
    }
};

bool Contains(const std::string &text, const char *part) { return text.find(part) != std::string::npos; }

// Heft 459, N = -100 kN, M = 200 kNm, V = 100 kN, the short text: bars, stirrups and hangers only.
// The compressed upper chord needs no bars; the hangers are A_s1 + A_s2 = 0.61 + 2.99 cm² (see the
// hand calculation of the chord design test).
TEST_F(OpeningDesign, ShortTextMatchesTheReviewedList) {
    Set_Loads({{-100.0, 200.0, 100.0}});
    Expect_Golden(Text(0), "opening_lc_detail0.oli");
    Expect_Chords_Carry();
}

// Heft 599, the same forces, the standard text: shear share from the stiffness iteration, the moment
// zero points, chord forces, and the shear checks in their short form.
TEST_F(OpeningDesign, StandardTextMatchesTheReviewedList) {
    m_->method = METHOD_HEFT_599;
    Set_Loads({{-100.0, 200.0, 100.0}});
    Expect_Golden(Text(1), "opening_lc_detail1.oli");
    Expect_Chords_Carry();
}

// Heft 399 under V = 200 kN, the detailed text: the hint that the method is outdated, strut angle and
// lever arm of the upper chord, and the lower chord where only the minimum stirrups govern.
TEST_F(OpeningDesign, DetailedTextMatchesTheReviewedList) {
    m_->method = METHOD_HEFT_399;
    Set_Loads({{-100.0, 200.0, 200.0}});
    Expect_Golden(Text(2), "opening_lc_detail2.oli");
    Expect_Chords_Carry();
}

// A slab 40 cm thick with an opening 14 cm high (Leonhardt): bars per metre "cm²/m", stirrups
// "cm²/m²"; the chord end moments are antisymmetric and print as one value.
TEST_F(OpeningDesign, SlabTextMatchesTheReviewedList) {
    OpeningModel &m = *m_;
    m.method = METHOD_LEONHARDT;
    m.section_type = SECTION_SLAB;
    m.b = 100.0;
    m.h = 40.0;
    m.e_o = 12.0;
    m.e_u = 14.0;
    m.h_A = 14.0;
    m.A_c = 4000.0;
    m.z_s = 20.0;
    for (auto &chord : m.axis_distance)
        for (double &d : chord) d = 3.0;
    Set_Loads({{-20.0, 80.0, 60.0}});
    Expect_Golden(Text(1), "opening_lc_slab.oli");
    Expect_Chords_Carry();
}

// The result of a combination: forces back in N and Nmm, the chord forces of the hand calculation
// (Heft 459: N_o = -445, N_u = 345 kN, V_o = 26.709 kN, hangers A_s1 = 0.614, A_s2 = 2.99 cm² over
// 32.5 and 72 cm) and the ratio of all chord bars to the gross area 2400 cm².
TEST_F(OpeningDesign, ResultRecord) {
    Set_Loads({{-100.0, 200.0, 100.0}});
    ASSERT_EQ(Design_Opening_LC(m_, 0, nullptr, 1), 0);
    const OpeningResult &r = m_->results[0];
    const OpeningChordResult &o = r.chord[CHORD_UPPER], &u = r.chord[CHORD_LOWER];
    EXPECT_DOUBLE_EQ(r.N, -100000.0);
    EXPECT_DOUBLE_EQ(r.M, 2e8);
    EXPECT_DOUBLE_EQ(r.V, 100000.0);
    EXPECT_NEAR(o.N, -445.0, 1e-9);
    EXPECT_NEAR(u.N, 345.0, 1e-9);
    EXPECT_NEAR(o.V, 26.709402, 1e-6);
    EXPECT_NEAR(u.V, 73.290598, 1e-6);
    EXPECT_NEAR(o.M_l, -1.712417, 1e-6);
    EXPECT_NEAR(u.M_r, 39.275486, 1e-6);
    EXPECT_NEAR(r.A_s_l, 0.614316, 1e-6);
    EXPECT_NEAR(r.A_s_r, 2.99, 1e-9);
    EXPECT_DOUBLE_EQ(r.w_1, 32.5);
    EXPECT_DOUBLE_EQ(r.w_2, 72.0);
    EXPECT_NEAR(r.share, 39062.5 / 146250.0, 1e-12);
    EXPECT_EQ(o.A_so, 0.0);
    EXPECT_GT(u.A_su, 0.0);
    EXPECT_GT(o.a_sb, 0.0);
    EXPECT_GT(u.theta, 0.0);
    EXPECT_GT(u.V_Rdmax, u.V_Rdc);
    EXPECT_NEAR(r.rho, (o.A_su + o.A_so + u.A_so + u.A_su) / 2400.0, 1e-15);
}

// Combinations within 1 N, 1000 Nmm and 1 N of zero, and indices outside the table, are left as
// they were; a force below 0.001 kN in a combination that counts is designed as 0.
TEST_F(OpeningDesign, SkippedCombinationsAndSmallForces) {
    Set_Loads({{0.001, 0.001, -0.001}, {0.0004, 5.0, 0.0}});
    for (OpeningResult *r = m_->results; r < m_->results + 2; ++r) r->chord[CHORD_UPPER].A_so = 7.0;
    Capture out;
    EXPECT_EQ(Design_Opening_LC(m_, 0, out.f, 1), 0);
    EXPECT_EQ(Design_Opening_LC(m_, -1, out.f, 1), 0);
    EXPECT_EQ(Design_Opening_LC(m_, 2, out.f, 1), 0);
    EXPECT_EQ(out.text(), "");
    EXPECT_EQ(m_->results[0].chord[CHORD_UPPER].A_so, 7.0);

    EXPECT_EQ(Design_Opening_LC(m_, 1, nullptr, 1), 0);
    const OpeningResult &r = m_->results[1];
    EXPECT_EQ(r.N, 0.0);  // 0.4 N
    EXPECT_DOUBLE_EQ(r.M, 5e6);
    EXPECT_NE(r.chord[CHORD_UPPER].A_so, 7.0);
    // N = 0: the chord forces are ±M/z = ±5/0.5 kN
    EXPECT_NEAR(r.chord[CHORD_UPPER].N, -10.0, 1e-9);
    EXPECT_NEAR(r.chord[CHORD_LOWER].N, 10.0, 1e-9);
}

// End moments of -12.00 and 12.02 kNm nearly cancel: they become -12.01 and 12.01 and print as one
// value. Heft 459 with the share 0.3 in the compressed upper chord and V = 133.444 kN: V_o =
// 40.0333 kN, M_ol = -V_o (0.5 - e) 0.6, M_or = V_o (0.5 + e) 0.6 with e = δ (M/V)/0.6 and
// δ = 0.1179435; M = 0.28262 kNm makes e = 0.000416 and M_or + M_ol = 1.2 e V_o = 0.02 kNm.
TEST_F(OpeningDesign, NearlyCancellingEndMomentsPrintAsOneValue) {
    m_->shear_share = 0.3;
    Set_Loads({{0.0, 0.28262, 133.444}});
    const std::string text = Text(1);
    const OpeningResult &r = m_->results[0];
    EXPECT_NEAR(r.chord[CHORD_UPPER].M_l, -12.01, 1e-3);
    EXPECT_EQ(r.chord[CHORD_UPPER].M_r, -r.chord[CHORD_UPPER].M_l);
    EXPECT_TRUE(Contains(text, "M╬\\Ed,o╬r = ╬_+╬r12.0 kNm\n"_cp)) << Shown(text);
    EXPECT_FALSE(Contains(text, "M╬\\Ed,ol╬r"_cp));
}

// Heft 399, N = 200 kN, M = 168 kNm, V = 0.2 kN: the hangers are T_N + T_M on both sides plus the
// chord shears times k_u left and k_o right, 0.4368 and 0.4344 cm², within 0.01 cm² of each other
// but 0.44 and 0.43 as printed. The line shows both sides, never the left one as both. Without a
// shear force both sides are T_N + T_M alike and share one line.
TEST_F(OpeningDesign, HangerLineMergesOnlySidesThatPrintAlike) {
    m_->method = METHOD_HEFT_399;
    Set_Loads({{200.0, 168.0, 0.2}, {200.0, 168.0, 0.0}});
    for (int detail : {0, 1}) {
        const std::string text = Text(detail);
        const OpeningResult &r = m_->results[0];
        EXPECT_NEAR(0.4368, r.A_s_l, 1e-4);
        EXPECT_NEAR(0.4344, r.A_s_r, 1e-4);
        EXPECT_FALSE(Contains(text, "A╬\\s,l╬r = A╬\\s,r╬r"_cp)) << Shown(text);
        EXPECT_TRUE(Contains(text, "A╬\\s,l╬r = 0.44 cm², "_cp)) << Shown(text);
        EXPECT_TRUE(Contains(text, "A╬\\s,r╬r = 0.43 cm²"_cp)) << Shown(text);
        const std::string alike = Text(detail, 1);
        EXPECT_EQ(m_->results[1].A_s_l, m_->results[1].A_s_r);
        EXPECT_TRUE(Contains(alike, "A╬\\s,l╬r = A╬\\s,r╬r = "_cp)) << Shown(alike);
    }
}

// A share from the stiffnesses under a hogging moment: the upper chord is in tension and the
// compressed lower chord carries 1 - I_o/ΣI = 0.7329 of V. The result keeps that share, the line
// names the lower chord with it, and Heft 459 anchors it: T_v1 = 0.7329·80 = 58.6 kN (A_s1 =
// 58.63/43.478 = 1.35 cm²), as for the same share given.
TEST_F(OpeningDesign, ShareLineNamesTheCompressionChord) {
    Set_Loads({{0.0, -150.0, 80.0}});
    for (double given : {0.0, 0.732906}) {
        SCOPED_TRACE(given);
        m_->shear_share = given;
        const std::string text = Text(1);
        ASSERT_GT(m_->results[0].chord[CHORD_UPPER].N, 0.0);
        EXPECT_NEAR(m_->results[0].share, 1.0 - 39062.5 / 146250.0, 1e-6);
        EXPECT_TRUE(Contains(text, "Querkraftverteilung: 73.3% der Querkraft wirken im Druckgurt (= Untergurt)\n"))
            << Shown(text);
        EXPECT_TRUE(Contains(text, "T╬\\v1╬r = 58.6 kN  ê  A╬\\s1╬r = 1.35 cm²"_cp)) << Shown(text);
    }
}

// When neither chord is compressed (N = +300 kN, M = 0, Heft 459: N_o = 135, N_u = 165 kN) no chord
// is the compression chord: the line names the chord whose share it shows, the lower chord with
// 100 (1 - I_o/ΣI) = 73.3 %.
TEST_F(OpeningDesign, ShareLineWithoutACompressionChord) {
    Set_Loads({{300.0, 0.0, 80.0}});
    const std::string text = Text(1);
    EXPECT_NEAR(m_->results[0].chord[CHORD_UPPER].N, 135.0, 1e-9);
    EXPECT_NEAR(m_->results[0].chord[CHORD_LOWER].N, 165.0, 1e-9);
    EXPECT_TRUE(Contains(text, "Querkraftverteilung: 73.3% der Querkraft wirken im Untergurt\n")) << Shown(text);
    EXPECT_FALSE(Contains(text, "Druckgurt")) << Shown(text);
}

// The moment zero point is printed from the left opening edge, although Heft 599 places it on the
// span 1.2 l_A that starts 0.1 l_A = 6 cm before the opening (l_A = 60 cm, share 0.3):
//   M = 0: f_l = 0.5 on the span, 0.5·72 - 6 = 30.0 cm = 0.50 l_A from the left edge;
//   N = -500, M = 700, V = ±100 kN, the German annex's f_cd = 0.85·30/1.5 = 17 N/mm²: with ε_c =
//   -3.5 ‰ and the bottom bars yielding, C = (17/21) b x f_cd = 4128.571 x (kN, x in m) acts
//   k_a x = (99/238) x from the top, C (0.74 - k_a x) = 700 + 500·0.34 = 870 gives x = 0.356010,
//   z = 0.74 - k_a x = 0.591912 m; δ = (1/750 + 1/1050)·146250/59.1912² = 0.095412, δ/(δ + 1) =
//   0.087102, e = δ (M/V)/l = ±0.087102·7/0.72 = ±0.846822, f_l = 0.5 ∓ e:
//   -0.346822·72 - 6 = -30.97 cm, 31.0 cm before the left edge, or 1.346822·72 - 6 = 90.97 cm,
//   31.0 cm beyond the right edge.
TEST_F(OpeningDesign, ZeroPointLineFromTheLeftOpeningEdge) {
    m_->method = METHOD_HEFT_599;
    m_->shear_share = 0.3;
    const struct {
        opening_test::Loads loads;
        const char *where;
    } cases[] = {
        {{-100.0, 0.0, 100.0}, "bei 0.50╬/.╬rl╬\\A╬r = 30.0 cm vom linken Öffnungsrand\n"_cp},
        {{-500.0, 700.0, 100.0}, "außerhalb der Öffnung, 31.0 cm vor dem linken Öffnungsrand\n"_cp},
        {{-500.0, 700.0, -100.0},
         "außerhalb der Öffnung, 31.0 cm hinter dem rechten Öffnungsrand\n"_cp},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.loads.V);
        Set_Loads({c.loads});
        const std::string text = Text(1);
        // Heft 599's end moments hold the chord moment from the stresses beside the moment of the
        // chord's shear: the line names the zero of that part, with the chord's own V.
        for (const char *chord : {"o", "u"}) {
            const std::string line = "Nulldurchgang des Moments aus V╬\\Ed,"_cp + std::string(chord) +
                                     "╬r (ohne Gurtmoment) "_cp + c.where;
            EXPECT_NE(text.find(line), std::string::npos) << chord << "\n" << Shown(text);
        }
        EXPECT_EQ(text.find("Momentennulldurchgang"), std::string::npos);
    }
}

// The chord text's shear case, found once for every detail level: |V_Ed| within 0.001 kN of V_Rd,c
// needs no truss, within 0.001 kN of V_Rd,max the truss carries it, beyond that the strut fails.
// The short and the detailed text of a record (the lower chord of a designed combination, its
// shear values set) say the same: the load exceeded exactly in the case beyond V_Rd,max.
TEST_F(OpeningDesign, ShortAndDetailedTextTakeTheSameShearCase) {
    Set_Loads({{-100.0, 200.0, 100.0}});
    PreparedOpening design{};
    Prepare_Opening_Design(m_, &design);
    CombinationDesign lc;
    ASSERT_EQ(Design_Prepared_LC(&design, m_, 0, &lc), OPENING_LC_DESIGNED);
    Free_Opening_Design(&design);
    struct Case {
        double V, a_sb;
        ChordShearCase shear;
    } cases[] = {
        {-100.0009, 5.0, CHORD_SHEAR_WITHOUT},  // |V| at V_Rd,c = 100 kN
        {100.0011, 5.0, CHORD_SHEAR_STRUTS},
        {-150.0009, 5.0, CHORD_SHEAR_STRUTS},  // at V_Rd,max = 150 kN
        {150.0011, 5.0, CHORD_SHEAR_BEYOND},
        {150.0011, 0.005, CHORD_SHEAR_NONE},      // no stirrups needed
        {150.0011, -1.0, CHORD_SHEAR_NOT_DESIGNED},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.V << " " << c.a_sb);
        ChordResults &lower = lc.chord.lower;
        lower.V = c.V;
        lower.V_Rdc = 100.0;
        lower.V_Rdmax = 150.0;
        lower.a_sb = c.a_sb;
        for (int detail : {0, 1, 2}) {
            const CombinationFindings k = Combination_Findings(m_, 0, &lc, detail);
            EXPECT_EQ(k.chord[CHORD_LOWER].shear, c.shear);
            EXPECT_DOUBLE_EQ(k.chord[CHORD_LOWER].V_abs, std::fabs(c.V));
            Oli_Reset_Writer_For_Tests();
            Capture out;
            Print_Prepared_LC(m_, &lc, k, out.f, detail);
            const std::string text = out.text();
            const std::string lower_text = text.substr(text.find("Unterhalb"));
            EXPECT_EQ(Contains(lower_text, "Traglast überschritten"_cp), c.shear == CHORD_SHEAR_BEYOND)
                << detail << "\n" << Shown(lower_text);
            EXPECT_EQ(Contains(lower_text, "a╬\\sb,u╬r = 5.00 cm²/m"_cp),
                      c.shear == CHORD_SHEAR_WITHOUT || c.shear == CHORD_SHEAR_STRUTS)
                << detail << "\n" << Shown(lower_text);
        }
    }
}

// A section type the design does not know leaves nothing to be designed with: every required
// value of the result is marked -1 (never the zeros of a fresh result, which would read as "no
// reinforcement needed"), and the answer is 1.
TEST_F(OpeningDesign, UnknownSectionTypeIsMarkedNotDesigned) {
    m_->section_type = 7;
    Set_Loads({{-100.0, 200.0, 100.0}});
    Capture out;
    EXPECT_EQ(Design_Opening_LC(m_, 0, out.f, 1), 1);
    const OpeningResult &r = m_->results[0];
    EXPECT_DOUBLE_EQ(r.N, -100000.0);
    const OpeningChordResult &o = r.chord[CHORD_UPPER], &u = r.chord[CHORD_LOWER];
    for (double v : {o.A_su, o.A_so, o.a_sb, u.A_su, u.A_so, u.a_sb, r.A_s_l, r.A_s_r, r.rho})
        EXPECT_EQ(v, -1.0);
}

// The design entries take the position's partial factors themselves, as the model check derives
// them, so that a caller that has not run the check designs with the same resistances: with the
// German annex set active, γc = 1.5 and γs = 1.15 of the persistent situation give f_yd = 500/1.15
// = 434.78 N/mm² and f_cd = 0.85 · 30/1.5 = 17.00 N/mm² (never f_yd = f_yk with the factors left
// at 0), and the combination's result is the one of the position with its factors in use. A
// position of the user's own factors with none given (left at 0) has inconsistent material data:
// nothing is designed, every required value is marked -1.
TEST_F(OpeningDesign, TheDesignTakesThePartialFactorsOfThePositionItself) {
    Set_Loads({{-100.0, 200.0, 100.0}});
    ASSERT_EQ(Design_Opening_LC(m_, 0, nullptr, 1), 0);
    const OpeningResult checked = m_->results[0];

    // A model that no check has seen: no factors in use, the annex set's not yet taken.
    m_->gamma_c = m_->gamma_s = 0.0;
    m_->safety.gamma_c = m_->safety.gamma_s = 0.0;
    PreparedOpening design{};
    Prepare_Opening_Design(m_, &design);
    EXPECT_TRUE(design.computed);
    EXPECT_NEAR(design.set.steel[MaterialSet_Steel_Bottom].fyd, 434.7826087, 1e-6);
    EXPECT_NEAR(design.set.steel[MaterialSet_Steel_Top].fyd, 434.7826087, 1e-6);
    EXPECT_NEAR(design.set.concrete[0].fcd, 17.0, 1e-9);
    Free_Opening_Design(&design);
    Alloc_Results(m_);
    ASSERT_EQ(Design_Opening_LC(m_, 0, nullptr, 1), 0);
    const OpeningResult &r = m_->results[0];
    for (int c : {CHORD_UPPER, CHORD_LOWER}) {
        EXPECT_DOUBLE_EQ(r.chord[c].A_so, checked.chord[c].A_so) << c;
        EXPECT_DOUBLE_EQ(r.chord[c].A_su, checked.chord[c].A_su) << c;
        EXPECT_DOUBLE_EQ(r.chord[c].a_sb, checked.chord[c].a_sb) << c;
    }
    EXPECT_DOUBLE_EQ(r.A_s_l, checked.A_s_l);
    EXPECT_DOUBLE_EQ(r.A_s_r, checked.A_s_r);

    m_->situation = SITUATION_USER_FACTORS;
    Capture out;
    EXPECT_EQ(Design_Opening_LC(m_, 0, out.f, 1), 1);
    EXPECT_TRUE(Contains(out.text(), "Fehler bei den Materialdaten")) << Shown(out.text());
    const OpeningChordResult &o = r.chord[CHORD_UPPER], &u = r.chord[CHORD_LOWER];
    for (double v : {o.A_su, o.A_so, o.a_sb, u.A_su, u.A_so, u.a_sb, r.A_s_l, r.A_s_r, r.rho}) EXPECT_EQ(v, -1.0);
}

// Failures of a chord reach the text as their failure lines, never as areas of -1: axis distances
// that fill the upper chord leave no design at all (bars of both chords and the hangers); a shear
// force beyond the strut of the lower chord fails its stirrups only.
TEST_F(OpeningDesign, FailureTexts) {
    m_->axis_distance[CHORD_UPPER][FACE_TOP] = 21.5;
    Set_Loads({{-100.0, 200.0, 100.0}});
    std::string text = Text(2);
    EXPECT_EQ(m_->results[0].rho, -1.0);
    size_t count = 0;
    for (size_t p = text.find("Bewehrung nicht ermittelbar"); p != std::string::npos;
         p = text.find("Bewehrung nicht ermittelbar", p + 1))
        ++count;
    EXPECT_EQ(count, 3u) << Shown(text);  // upper chord, lower chord, hangers
    EXPECT_FALSE(Contains(text, "-1.00")) << Shown(text);
    EXPECT_EQ(ErrorMarkFlag, 1);

    Beam(*m_);
    Set_Loads({{-100.0, 200.0, 700.0}});
    text = Text(1);
    EXPECT_EQ(m_->results[0].chord[CHORD_LOWER].a_sb, -1.0);
    EXPECT_GT(m_->results[0].chord[CHORD_LOWER].A_su, 0.0);
    EXPECT_TRUE(Contains(text, "Schubbemessung: ╬{C 1 230 0 0}Schubbewehrung nicht ermittelbar"_cp))
        << Shown(text);
    EXPECT_FALSE(Contains(text, "-1.00")) << Shown(text);
}

// A refused chord's steel and the limit it exceeds print with the decimals that tell them apart:
// two where two do, more where two round both alike, up to six.
TEST(RefusalDigits, TellTheSteelFromItsLimit) {
    const struct {
        double steel, limit;
        int decimals;
    } cases[] = {
        {52.39, 50.40, 2},        // 52.39 > 50.40
        {17.596, 17.59, 2},       // 17.60 > 17.59
        {17.6049, 17.60, 3},      // 17.605 > 17.600, where two give 17.60 > 17.60
        {17.60004, 17.60, 5},     // 17.60004 > 17.60000
        {17.6000001, 17.60, 6},   // no more than six
    };
    for (const auto &c : cases)
        EXPECT_EQ(Chord_Beyond_Decimals(c.steel, c.limit), c.decimals) << c.steel << " > " << c.limit;
}

// A beam 30/60 whose opening leaves an upper chord of only 10 cm (bars 4.0 cm below the top and
// 3.5 cm above the opening), Leonhardt, M = 310 kNm, V = 375 kN: the chord takes N_o = -652.6 kN
// and ±25.7 kNm. Its ends' own bars come to 61.47 + 267.32 = 328.79 cm², more than its 300 cm² of
// concrete; equal bars at the left end beside the right end's own to 104.89 cm², the least split
// of its two layers that carries both ends still to 99.47 cm², far beyond the 0.08·300 = 24.00 cm²
// the German annex lets a beam's layers hold; the text says so, and which layout it names, instead
// of printing the bars, and the combination counts as not designed.
TEST_F(OpeningDesign, UpperChordTooSmallForItsForces) {
    m_->h = 60.0;
    m_->e_o = 10.0;
    m_->e_u = 15.0;
    m_->h_A = 35.0;
    m_->A_c = 1800.0;
    m_->z_s = 30.0;
    m_->axis_distance[CHORD_UPPER][FACE_BOTTOM] = 3.5;
    m_->axis_distance[CHORD_UPPER][FACE_TOP] = 4.0;
    m_->axis_distance[CHORD_LOWER][FACE_BOTTOM] = 5.0;
    m_->axis_distance[CHORD_LOWER][FACE_TOP] = 3.5;
    m_->method = METHOD_LEONHARDT;
    m_->moment_zero_point = 0;
    Set_Loads({{0.0, 310.0, 375.0}});
    const std::string text = Text(1);
    const OpeningResult &r = m_->results[0];
    EXPECT_NEAR(r.chord[CHORD_UPPER].N, -652.6, 0.05);
    EXPECT_EQ(r.chord[CHORD_UPPER].A_so, -1.0);
    EXPECT_EQ(r.chord[CHORD_UPPER].A_su, -1.0);
    EXPECT_EQ(r.chord[CHORD_UPPER].a_sb, -1.0);
    EXPECT_EQ(r.rho, -1.0);
    EXPECT_TRUE(Contains(text, "╬_Oberhalb der Aussparung\n"_cp)) << Shown(text);
    EXPECT_TRUE(Contains(text, "╬{C 1 230 0 0}Höchstbewehrung im Obergurt überschritten: A╬\\so,o╬r + "
                               "A╬\\su,o╬r = 99.47 cm² > A╬\\s,max╬r = 0.08 A╬\\c╬r = 24.00 cm² "
                               "(Lagen der geringsten Summe für beide Enden)"_cp))
        << Shown(text);
    EXPECT_FALSE(Contains(text, "Längsbewehrung im Obergurt"_cp)) << Shown(text);
    EXPECT_EQ(ErrorMarkFlag, 1);
}

}  // namespace
