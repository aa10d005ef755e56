// Print list of the opening design, in-process on hand-made positions: design values in the input
// protocol of a first run, the results modes with their detailed combination, the results table,
// positions without load and with a failed data check, the hints, the design forces line, and the
// examples' lists in code page 850 with every section switched on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "annex/nad_position.h"
#include "annex/nad_print.h"
#include "beton_ec2/aussparung/input_file.h"
#include "beton_ec2/aussparung/load_combinations.h"
#include "beton_ec2/aussparung/model.h"
#include "beton_ec2/aussparung/opening_design.h"
#include "opening_lc.h"
#include "beton_ec2/aussparung/print_list.h"
#include "material/material_set.h"
#include "model_fixture.h"
#include "printlist/oli_writer.h"
#include "printlist/redidoz.h"
#include "zqhost/cp850.h"
#include "zqhost/glyphmap.h"

namespace {

namespace fs = std::filesystem;

using model_test::Capture;

struct Lc {
    const char *name;
    double N, M, V;  // kN, kNm
};

bool Has(const std::string &text, const std::string &part) {
    return text.find(part) != std::string::npos;
}

int Count(const std::string &text, const std::string &part) {
    int n = 0;
    for (size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
    return n;
}

class PrintList : public model_test::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        Oli_Reset_Text_Writer_For_Tests();
        m_ = &model_;
        Beam(*m_);
    }

    // A beam 30/60 of C30/37 and B500B with an opening 40 x 22 cm, designed after Heft 599, the
    // text only (no drawing), as a new position has it before its first design.
    static void Beam(OpeningModel &m) {
        Set_Model_Defaults(&m);
        m.section_type = SECTION_RECTANGLE;
        m.h = 60.0;
        m.b = 30.0;
        m.e_o = 18.0;
        m.e_u = 20.0;
        m.l_A = 40.0;
        m.axis_distance[CHORD_UPPER][FACE_TOP] = 4.5;
        m.axis_distance[CHORD_UPPER][FACE_BOTTOM] = 4.0;
        m.axis_distance[CHORD_LOWER][FACE_TOP] = 4.0;
        m.axis_distance[CHORD_LOWER][FACE_BOTTOM] = 5.0;
        m.concrete_class = 9;
        m.steel_type_top = m.steel_type_bottom = 4;
        m.choose_reinforcement = 0;
        m.durability = 0;
        m.print.drawing = 0;
        m.print.explanatory_sketches = 0;
        m.print.regulations = 0;
        m.print.results_mode = PRINT_RESULTS_STANDARD;
        m.fyd_top = m.fyd_bottom = m.ftd_top = m.ftd_bottom = 0.0;  // never designed yet
        Loads(m, {{"Volllast", 0, 142.5, 96.0}, {"Teillast", 0, 98.0, 118.5}});
    }

    static void Loads(OpeningModel &m, std::initializer_list<Lc> list) {
        Alloc_Load_Combinations(&m, static_cast<int>(list.size()));
        int i = 0;
        for (const Lc &l : list) {
            std::snprintf(m.lc[i].name, LC_NAME_SIZE, "%s", l.name);
            m.lc[i].N = l.N * 1e3;
            m.lc[i].M = l.M * 1e6;
            m.lc[i].V = l.V * 1e3;
            ++i;
        }
        Alloc_Results(&m);
    }

    void Load(const std::string &path) { model_test::Load_Position(path, m_); }

    std::string List() {
        const std::string oli = model_test::Opening_List(m_);
        // Every group of sub-headings that was opened is closed again.
        EXPECT_EQ(Count(oli, "#OLI setBookmark 16 "), Count(oli, "#OLI setBookmark 17\n"));
        return oli;
    }

    OpeningModel *m_ = nullptr;
};

// The material lines state the values the design used, taken from its material set: a class A or
// B steel is designed with k = 1.05 and eps_ud = 25 per mille (f_td = 1.05 f_yk / 1.15) whatever
// its class allows and whatever steel values the input file holds; a user's steel with its own
// values. A position that was never designed shows them as well, not zeros. The long form and the
// short one alike: the steel's design law is what a checking engineer retraces the bars with.
TEST_F(PrintList, MaterialLinesStateTheValuesOfTheDesignsMaterialSet) {
    struct Case {
        int steel_type;
        double fyk, ftk, eps, Es;  // the model's stored steel values
        const char *name_and_values;
    } cases[] = {
        {3, 500.0, 525.0, 25.0, 200000.0,
         "B500A, \xBE\xCE\\ud\xCEr = 25.0\x89, f\xCE\\yd\xCEr = 434.78 N/mm\xFD, "
         "f\xCE\\td\xCEr = 456.52 N/mm\xFD, E\xCE\\s\xCEr = 200000.0 N/mm\xFD\n"},
        // stored values of the input that the design never reads
        {4, 480.0, 600.0, 70.0, 190000.0,
         "B500B, \xBE\xCE\\ud\xCEr = 25.0\x89, f\xCE\\yd\xCEr = 434.78 N/mm\xFD, "
         "f\xCE\\td\xCEr = 456.52 N/mm\xFD, E\xCE\\s\xCEr = 200000.0 N/mm\xFD\n"},
        {8, 0.0, 0.0, 0.0, 0.0,
         "B550B, \xBE\xCE\\ud\xCEr = 25.0\x89, f\xCE\\yd\xCEr = 478.26 N/mm\xFD, "
         "f\xCE\\td\xCEr = 502.17 N/mm\xFD, E\xCE\\s\xCEr = 200000.0 N/mm\xFD\n"},
        // the lattice girder: no hardening, f_td = f_yd = 420 / 1.15
        {6, 0.0, 0.0, 0.0, 0.0,
         "Gittertr\x84ger, \xBE\xCE\\ud\xCEr = 25.0\x89, f\xCE\\yd\xCEr = 365.22 N/mm\xFD, "
         "f\xCE\\td\xCEr = 365.22 N/mm\xFD, E\xCE\\s\xCEr = 200000.0 N/mm\xFD\n"},
        {STEEL_TYPE_USER, 500.0, 540.0, 50.0, 195000.0,
         "frei, \xBE\xCE\\ud\xCEr = 50.0\x89, f\xCE\\yd\xCEr = 434.78 N/mm\xFD, "
         "f\xCE\\td\xCEr = 469.57 N/mm\xFD, E\xCE\\s\xCEr = 195000.0 N/mm\xFD\n"},
    };
    const std::string long_form = "\n Bewehrung n. EC 2, 3.2.7(2a): \xCEt";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.steel_type);
        m_->steel_type_top = m_->steel_type_bottom = c.steel_type;
        m_->fyk_top = c.fyk;
        m_->ftk_top = c.ftk;
        m_->eps_ud_top = c.eps;
        m_->Es_top = c.Es;
        m_->print.results_mode = PRINT_RESULTS_DETAILED;
        m_->print.intermediate_results = 0;
        EXPECT_TRUE(Has(List(), long_form + c.name_and_values)) << model_test::Shown(List());
        m_->print.results_mode = PRINT_RESULTS_STANDARD;  // the long form by print option
        m_->print.intermediate_results = 1;
        EXPECT_TRUE(Has(List(), long_form + c.name_and_values));
        // The short form names every steel with its design law, on the line below the concrete.
        m_->print.intermediate_results = 0;
        const std::string short_form = List();
        EXPECT_TRUE(Has(short_form, " Beton: C30/37\n Bewehrung: " + std::string(c.name_and_values)))
            << model_test::Shown(short_form);
    }
    EXPECT_DOUBLE_EQ(m_->gamma_s, 1.15);
}

// The examples' material lines in the long form against the material set their design stood on.
TEST_F(PrintList, ExampleMaterialLinesAreThoseOfTheDesign) {
    for (const char *id : {"UZ02", "UZ04"}) {
        SCOPED_TRACE(id);
        Release_Model(m_);
        *m_ = OpeningModel{};
        const std::string path = std::string(ZQ_TEST_SOURCE_DIR) + "/../../examples/projekt/" + id + "_01.INP";
        FILE *f = model_test::Stream_Of(model_test::Read_File(path));
        ASSERT_EQ(Read_Position_Input(f, m_), INPUT_READ_OK);
        Read_NAD_Block(f, 0);
        std::fclose(f);
        m_->print.results_mode = PRINT_RESULTS_DETAILED;
        m_->print.input_parameters = 1;
        const std::string oli = List();
        PreparedOpening design{};  // the set the design of the position prepares
        Prepare_Opening_Design(m_, &design);
        ASSERT_TRUE(design.prepared);
        const RebarMaterial s = design.set.steel[MaterialSet_Steel_Top];
        const ConcreteMaterial c = design.set.concrete[0];
        Free_Opening_Design(&design);
        char line[256];
        std::snprintf(line, sizeof line,
                      ", \xBE\xCE\\ud\xCEr = %.1lf\x89, f\xCE\\yd\xCEr = %.2lf N/mm\xFD, "
                      "f\xCE\\td\xCEr = %.2lf N/mm\xFD, E\xCE\\s\xCEr = %.1lf N/mm\xFD\n",
                      s.eps_uk, s.fyd, s.ftd, s.Es);
        EXPECT_TRUE(Has(oli, ": \xCEtB500B" + std::string(line))) << model_test::Shown(oli);
        std::snprintf(line, sizeof line,
                      ", \xBE\xCE\\c2\xCEr = %.2lf\x89, \xBE\xCE\\cu2\xCEr = %.2lf\x89, "
                      "f\xCE\\cd\xCEr = %.2lf N/mm\xFD\n",
                      c.eps_c2, c.eps_cu2, c.fcd);
        EXPECT_TRUE(Has(oli, line));
        EXPECT_TRUE(Has(oli, "f\xCE\\td\xCEr = 456.52 N/mm\xFD"));  // B500B as designed
    }
}

// TB01 (shared case of a T beam after Heft 459, EN values, 25 combinations in a table): the
// governing combination 25 in detail names the zero point of the chords' moments, as the lists of
// the other methods do where it moves. By hand: the T beam 80 cm, web 30, flange 100 × 15 cm; the
// upper chord e_o = 25 cm is the flange and 10 cm of the web, A_o = 1500 + 300 = 1800 cm², its
// centroid (1500·7.5 + 300·20)/1800 = 9.583 cm below the top, I_o = 28125 + 1500·2.0833² + 2500 +
// 300·10.4167² = 69687.5 cm⁴; the lower chord 30 × 27, A_u = 810 cm², I_u = 49207.5 cm⁴; the
// centroids z = 80 - 13.5 - 9.583 = 56.917 cm apart. δ = (1/1800 + 1/810)(69687.5 + 49207.5)/56.917²
// = 0.065701, δ/(δ + 1) = 0.061651; M/V = 349.52/203.67 = 171.61 cm, e = 0.061651·171.61/80 =
// 0.13225: the zero point at (0.5 - 0.13225)·80 = 29.42 cm from the left edge, 0.37 l_A. It is the
// one of the end moments printed beside it: -V_o·0.2942 m = -119.4·0.2942 = -35.1 kNm and
// 119.4·(0.8 - 0.2942) = 60.4 kNm for the upper chord, -24.8 and 42.6 kNm for the lower one (84.3 kN).
TEST_F(PrintList, Heft459NamesTheZeroPointOfTheChordMoments) {
    Load(std::string(ZQ_TEST_SOURCE_DIR) + "/positions/TB01_01.INP");
    ASSERT_EQ(m_->method, METHOD_HEFT_459);
    const std::string oli = List();
    const size_t detailed = oli.find("Lk 25 (maßgebend bzgl. max ╦)"_cp);
    ASSERT_NE(detailed, std::string::npos) << model_test::Shown(oli);
    const std::string text = oli.substr(detailed);
    const std::string zero = " Momentennulldurchgang bei 0.37╬/.╬rl╬\\A╬r = 29.4 cm vom linken Öffnungsrand\n"_cp;
    EXPECT_EQ(Count(text, zero), 2) << model_test::Shown(text);
    EXPECT_TRUE(Has(text, zero + " Bemessungsgrößen im Obergurt: N╬\\Ed,o╬r = -638.1 kN, V╬\\Ed,o╬r = 119.4 kN, "
                                 "M╬\\Ed,ol╬r = -35.1 kNm, M╬\\Ed,or╬r = 60.4 kNm\n"_cp))
        << model_test::Shown(text);
    EXPECT_TRUE(Has(text, zero + " Bemessungsgrößen im Untergurt: N╬\\Ed,u╬r = 600.6 kN, V╬\\Ed,u╬r = 84.3 kN, "
                                 "M╬\\Ed,ul╬r = -24.8 kNm, M╬\\Ed,ur╬r = 42.6 kNm\n"_cp));
}

// At the standard level each chord's shear design names the strut's cot θ and the lever arm z its
// stirrups follow from, a_sb = V_Ed/(z f_ywd cot θ) with f_ywd = 500/1.15 = 43.478 kN/cm², and the
// protocol names the steel's design law: B500B with f_yd = 500/1.15 = 434.78 N/mm², the top of the
// inclined branch f_td = 525/1.15 = 456.52 N/mm² at ε_ud = 25 ‰.
// UZ04 (German annex, its simplified strut angle): cot θ = 1.2 in a chord in compression (Lk 1
// above, N_Ed,o = -405.8 kN; Lk 2 below, -307.7 kN), 1.0 in a chord in tension (Lk 1 below, +405.8;
// Lk 2 above, +289.7 kN). TB01 (EN values), its governing combination 25: the compressed upper chord
// takes the flattest strut of the recommended values, cot θ = 2.5 (V_Ed,o = 119.4 kN within
// V_Rd,max = 184.76 kN); the lower chord in tension all over (N_Ed,u = 600.6 kN on 30 × 27 cm, 7.4
// N/mm², beyond f_ctm = 3.5 N/mm² of C40/50: cracked through) takes cot θ = 1.0, and as a tie its
// stirrups hang the load from one bar layer to the other: z = 27 - 5.5 - 6.7 = 14.8 cm. Each line's
// z and cot θ give its printed stirrups within the rounding of z to 1 mm.
TEST_F(PrintList, ChordShearNamesCotThetaAndLeverArm) {
    const double f_ywd = 500.0 / 1.15 / 10.0;  // kN/cm²
    const struct {
        const char *position;
        const char *chord;  // "o" or "u"
        double V, cot, z, a_sb;
    } cases[] = {
        {"UZ04", "o", 85.8, 1.2, 8.6, 19.10},   {"UZ04", "u", 56.2, 1.0, 12.0, 10.75},
        {"UZ04", "o", 67.3, 1.0, 8.3, 18.71},   {"UZ04", "u", 168.7, 1.2, 12.3, 26.28},
        {"TB01", "o", 119.4, 2.5, 13.3, 8.26},  {"TB01", "u", 84.3, 1.0, 14.8, 13.10},
    };
    std::string position, oli;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.position) + " " + c.chord + " " + std::to_string(c.V));
        if (position != c.position) {
            position = c.position;
            Load(position == "UZ04" ? std::string(ZQ_TEST_SOURCE_DIR) + "/../../examples/projekt/UZ04_01.INP"
                                    : std::string(ZQ_TEST_SOURCE_DIR) + "/positions/TB01_01.INP");
            oli = List();
        }
        const bool upper = std::string(c.chord) == "o";
        char line[400];
        std::snprintf(line, sizeof line,
                      " V╬\\Rdc╬r < |V╬\\Ed,%s╬r| < V╬\\Rd,mx╬r, cot ░ = %.2f,\n"
                      "   innerer Hebelarm z = %.1f cm ê Schubbewehrung im %s a╬\\sb,%s╬r = %.2f cm²/m\n"_cp,
                      c.chord, c.cot, c.z, upper ? "Obergurt:" : "Untergurt", c.chord, c.a_sb);
        EXPECT_EQ(Count(oli, line), 1) << model_test::Shown(line) << "\n" << model_test::Shown(oli);
        EXPECT_NEAR(100.0 * c.V / (c.z * f_ywd * c.cot), c.a_sb, c.a_sb * 0.05 / c.z + 0.005);
    }
    Load(std::string(ZQ_TEST_SOURCE_DIR) + "/../../examples/projekt/UZ04_01.INP");
    EXPECT_TRUE(Has(List(), " Beton: C30/37\n Bewehrung: B500B, ¥╬\\ud╬r = 25.0ë, f╬\\yd╬r = 434.78 N/mm², "
                            "f╬\\td╬r = 456.52 N/mm², E╬\\s╬r = 200000.0 N/mm²\n"_cp));
}

// Results modes and the detailed combination after the table.
TEST_F(PrintList, ResultsModesChooseTheCombinationShownInDetail) {
    const std::string governing = "(maßgebend bzgl. max ╦)"_cp;
    struct Case {
        int mode, choice;
        bool table;
        const char *detailed;  // heading text of the detailed combination, or null for none
    } cases[] = {
        {PRINT_RESULTS_TABLE, 0, true, nullptr},
        {PRINT_RESULTS_TABLE, 1, true, "(maßgebend"},
        {PRINT_RESULTS_TABLE, -2, true, ". Lk 2: \xCE{C 1 110 110 110}Teillast"},
        {PRINT_RESULTS_GOVERNING, 0, false, "(maßgebend"},
        {PRINT_RESULTS_ONE_COMBINATION, 1, false, nullptr},
        {PRINT_RESULTS_ONE_COMBINATION, -2, false, ". Lk 2: \xCE{C 1 110 110 110}Teillast"},
        {PRINT_RESULTS_ONE_COMBINATION, -9, false, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " / " + std::to_string(c.choice));
        m_->print.results_mode = c.mode;
        m_->print.detailed_combination = c.choice;
        const std::string oli = List();
        EXPECT_EQ(Has(oli, "Ergebnistabelle"), c.table);
        const bool any_detail = Has(oli, governing) || Has(oli, "\xCE@3.2. Lk ") ||
                                Has(oli, "\xCE@3.1. Lk ");
        EXPECT_EQ(any_detail, c.detailed != nullptr);
        if (c.detailed) {
            const std::string heading = c.detailed[0] == '(' ? governing : c.detailed;
            EXPECT_TRUE(Has(oli, heading));
            // In detail means the design text of that one combination with its total.
            EXPECT_EQ(Count(oli, "\xCE_Gesamt\xCEr"), 1);
        }
        EXPECT_TRUE(Has(oli, "Endergebnis"));
        EXPECT_EQ(m_->print.results_mode, c.mode);  // restored
    }
}

// The combination shown in detail below the table is printed from the design of the whole
// position: its text is the one that combination gets when it is designed alone, and the list
// is the same when it is written again after a silent design of the same model (no state left
// behind by the first list or the silent design).
TEST_F(PrintList, TheDetailedCombinationIsThatCombinationDesignedAlone) {
    // The one asked for (Lk 2), and the governing one, whose record the design keeps only once
    // the envelope has named it.
    for (const int choice : {-2, 1}) {
        SCOPED_TRACE(choice);
        m_->print.results_mode = PRINT_RESULTS_TABLE;
        m_->print.detailed_combination = choice;
        const std::string oli = List();
        const int index = choice < 0 ? -choice - 1 : m_->governing_lc - 1;
        ASSERT_GE(index, 0);

        Capture alone;
        ASSERT_EQ(Design_Opening_LC(m_, index, alone.f, PRINT_RESULTS_STANDARD), 0);
        const std::string text = alone.text();
        const size_t from = text.find("Bemessungsgrößen im Mittelschnitt"_cp);
        const size_t to = text.find("\n", text.find("Aufhängebewehrung"_cp));
        ASSERT_NE(from, std::string::npos);
        ASSERT_NE(to, std::string::npos);
        EXPECT_TRUE(Has(oli, text.substr(from, to - from))) << model_test::Shown(oli);

        Output_Opening_Design(m_, nullptr, 1);
        Oli_Reset_Writer_For_Tests();  // the paragraph writer as a newly opened list finds it
        EXPECT_EQ(List(), oli);
    }
}

// columns, and the red "Fehler" of a value without design.
TEST_F(PrintList, ResultsTableLayoutAndErrors) {
    m_->print.input_parameters = 0;  // the load table of the protocol would have rows too
    m_->print.results_mode = PRINT_RESULTS_TABLE;
    m_->print.detailed_combination = 0;
    std::string oli = List();
    EXPECT_TRUE(Has(oli, "#SHOWTABLE\n0 0 0\n1 1 -1 -1 5\n4.4 4.6 24.5 88.5 96.5\n"))
        << model_test::Shown(oli);

    Loads(*m_, {{"a", 10, 142.5, 96.0}, {"b", 0, 98.0, 118.5}, {"c", -5, 60.0, 40.0}});
    oli = List();
    EXPECT_TRUE(Has(oli, "1 1 -1 -1 5 0 0 0 0 0 0 0 2\n4.4 4.6 34.5 98.5 106.5\n"));

    Alloc_Load_Combinations(m_, 21);
    for (int i = 0; i < 21; ++i) {
        m_->lc[i].M = (100.0 + i) * 1e6;
        m_->lc[i].V = 80.0e3;
    }
    Alloc_Results(m_);
    oli = List();
    EXPECT_TRUE(Has(oli, "1 1 -1 -1 5 0 0 0 0 0 0 0 2\n4.4 4.6 24.5 88.5 96.5\n"));
    EXPECT_EQ(Count(oli, "\n 21  "), 1);

    // A chord that cannot take its shear: "Fehler" in the table, no final result, no summary.
    Loads(*m_, {{"gut", 0, 80.0, 60.0}, {"zu viel", 0, 200.0, 400.0}});
    m_->e_o = m_->e_u = 15.0;
    m_->l_A = 60.0;
    oli = List();
    EXPECT_TRUE(Has(oli, "\xCE{C 1 230 0 0}  Fehler\xCE{C 768}")) << model_test::Shown(oli);
    EXPECT_FALSE(Has(oli, "Endergebnis"));
    EXPECT_FALSE(Has(oli, "Bemessung erfolgreich"));
    EXPECT_EQ(m_->design_error, 1);
}

// What a method names in the list, from its record: the hanger columns of the results table and
// their legend (one group beside each edge, or Heft 459's two groups beside both edges), the
// source of a moved zero point in the parameters, and its literature, whose source line stands
// indented below the title as plain text.
TEST_F(PrintList, EachMethodNamesItsHangerGroupsZeroPointAndLiterature) {
    const std::string by_side = "A╬\\s,l╬r    A╬\\s,r╬r     ╦  \n"_cp;
    const std::string both_edges = "A╬\\s1╬r     A╬\\s2╬r      ╦  \n"_cp;
    const std::string by_side_legend =
        "A╬\\s,l╬r, A╬\\s,r╬r: Aufhängebewehrung links, rechts der Aussparung"_cp;
    const std::string both_edges_legend = "A╬\\s1╬r, A╬\\s2╬r: Aufhängebewehrung"_cp;
    const struct {
        int method;
        bool both_edges;
        const char *zero_point;  // the parameters' line; null: none (the zero point always moves)
        const char *source;
    } cases[] = {
        {METHOD_LEONHARDT, false, "Momentennulldurchgang in Mitte der Öffnung\n"_cp,
         "Grundlagen zum Bewehren im Stahlbetonbau, Dritte Auflage, Springer-Verlag, 1977"},
        {METHOD_HEFT_399, false, "Momentennulldurchgang n. Heft 459, DAfStb\n",
         "Deutscher Ausschuss für Stahlbeton, Heft 399, Beuth Verlag GmbH, 1993"_cp},
        {METHOD_HEFT_459, true, nullptr,
         "Deutscher Ausschuss für Stahlbeton, Heft 459, Beuth Verlag GmbH, 1996"_cp},
        {METHOD_HEFT_599, false, "Momentennulldurchgang n. Heft 459, DAfStb\n",
         "Deutscher Ausschuss für Stahlbeton, Heft 599, Beuth Verlag GmbH, 2013"_cp},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.method);
        m_->method = c.method;
        m_->moment_zero_point = 1;
        m_->print.results_mode = PRINT_RESULTS_TABLE;
        m_->print.detailed_combination = 0;
        m_->print.regulations = 1;
        const std::string oli = List();
        EXPECT_EQ(Has(oli, both_edges), c.both_edges) << model_test::Shown(oli);
        EXPECT_EQ(Has(oli, by_side), !c.both_edges);
        EXPECT_EQ(Has(oli, both_edges_legend), c.both_edges);
        EXPECT_EQ(Has(oli, by_side_legend), !c.both_edges);
        if (c.zero_point)
            EXPECT_TRUE(Has(oli, c.zero_point)) << model_test::Shown(oli);
        else
            EXPECT_FALSE(Has(oli, "Momentennulldurchgang"));
        EXPECT_TRUE(Has(oli, "\n   " + std::string(c.source) + "\n")) << model_test::Shown(oli);
    }
}

TEST_F(PrintList, APositionWithoutLoadDesignsNothing) {
    // Forces just below what counts: 1 N, 1000 Nmm.
    Loads(*m_, {{"leer", 0.0009, 0.0009, 0.0009}, {"", -0.0009, 0, 0}});
    const std::string oli = List();
    EXPECT_TRUE(Has(oli, "keine Belastung vorhanden  \x88  Nachweis wird nicht gef\x81hrt "));
    EXPECT_FALSE(Has(oli, "Endergebnis"));
    EXPECT_FALSE(Has(oli, "Bemessung erfolgreich"));
    EXPECT_FALSE(Has(oli, "Fehler bei der Bemessung"));
}

// A failed data check: the errors, the failed summary, and nothing designed.
TEST_F(PrintList, AFailedDataCheckEndsWithTheFailedSummary) {
    m_->e_o = 30.0;
    m_->e_u = 35.0;  // no clear height left in a 60 cm beam
    const std::string oli = List();
    EXPECT_TRUE(Has(oli, "Datencheck"));
    EXPECT_TRUE(Has(oli, "Fehler in den Eingabedaten"));
    EXPECT_TRUE(Has(oli, "\xCE" "B\xCE{C 1 230 0 0}Fehler bei der Bemessung !!\xCE{C 768}\n"
                         " s. Ermittlung der erforderlichen Bewehrung\n"));
    EXPECT_FALSE(Has(oli, ". Aussparung\n") || Has(oli, "Hinweise"));
    EXPECT_EQ(m_->design_error, 1);

    // Without a stream the same model is refused silently.
    Alloc_Results(m_);
    Output_Opening_Design(m_, nullptr, 0);
    EXPECT_EQ(m_->design_error, 1);
}

TEST_F(PrintList, HintsFollowTheSection) {
    struct Case {
        int section, round_edges;
        double h;
        int lines;
        const char *hint;
    } cases[] = {
        {SECTION_RECTANGLE, 0, 60.0, 2, "je 600.0 mm)."},
        {SECTION_SLAB, 0, 32.0, 3, "Querschnittstyp Platte: Die Ergebnisse beziehen sich auf 1 m "
                                   "Plattenbreite.\n"},
        {SECTION_RECTANGLE, 1, 60.0, 3, "Aussparungen mit runden Seitenr\x84ndern werden wie "
                                        "rechteckige Aussparungen behandelt.\n"},
    };
    for (const Case &c : cases) {
        m_->section_type = c.section;
        m_->round_edges = c.round_edges;
        m_->h = c.h;
        Capture out;
        EXPECT_EQ(Print_Program_Hints(m_, out.f), c.lines);
        EXPECT_TRUE(Has(out.text(), c.hint)) << out.text();
        EXPECT_EQ(Print_Program_Hints(m_, nullptr), c.lines);
    }
}

TEST_F(PrintList, DesignForcesInTheUnitsOfTheLoadTable) {
    Loads(*m_, {{"x", -12.5, 142.5, 0.0}});
    struct Case {
        int units;
        const char *line;
    } cases[] = {
        {LC_UNITS_KN_KNM, " Bemessungsgr\x94\xE1" "en: \xCEtN\xCE\\Ed\xCEr = -12.50 kN, "
                          "M\xCE\\y,Ed\xCEr = 142.50 kNm\n"},
        {LC_UNITS_KN_KNCM, "M\xCE\\y,Ed\xCEr = 14250.00 kNcm\n"},
        {LC_UNITS_N_NM, "\xCEtN\xCE\\Ed\xCEr = -12500.00 N, M\xCE\\y,Ed\xCEr = 142500.00 Nm\n"},
    };
    for (const Case &c : cases) {
        m_->lc_units = c.units;
        Oli_Reset_Writer_For_Tests();
        Capture out;
        Print_Design_Forces(m_, 0, out.f);
        EXPECT_TRUE(Has(out.text(), c.line)) << model_test::Shown(out.text());
        EXPECT_FALSE(Has(out.text(), "V\xCE\\z"));  // no shear force, no shear term
    }
    Capture out;
    Print_Design_Forces(m_, 1, out.f);
    Print_Design_Forces(m_, -1, out.f);
    EXPECT_EQ(out.text(), "");
}

// The combinations are designed side by side on several threads: the print list and every
// result are those of one thread, byte for byte, for each design method, with combinations the
// chords cannot take among them (their error marks and the failed summary included).
TEST_F(PrintList, OneAndEightThreadsWriteTheSameList) {
    m_->print.results_mode = PRINT_RESULTS_TABLE;
    m_->print.detailed_combination = 1;  // the governing combination in detail after the table
    const int count = 240;
    Alloc_Load_Combinations(m_, count);
    for (int i = 0; i < count; ++i) {  // sagging and hogging, tension and compression, shear
        std::snprintf(m_->lc[i].name, LC_NAME_SIZE, "Lk %d", i + 1);
        m_->lc[i].N = 1e3 * std::round(300.0 * std::sin(0.37 * i));
        m_->lc[i].M = 1e6 * std::round(260.0 * std::cos(0.11 * i));
        m_->lc[i].V = 1e3 * std::round(30.0 + 260.0 * std::fabs(std::sin(0.05 * i)));
    }
    auto run = [&](const char *threads, std::vector<OpeningResult> *results) {
        setenv("ZQ_THREADS", threads, 1);
        Oli_Reset_Writer_For_Tests();
        Oli_Reset_Text_Writer_For_Tests();
        Alloc_Results(m_);
        const std::string oli = List();
        results->assign(m_->results, m_->results + count);
        return oli;
    };
    for (int method = 0; method < 4; ++method) {
        SCOPED_TRACE("method " + std::to_string(method));
        m_->method = method;
        std::vector<OpeningResult> one, eight;
        const std::string serial = run("1", &one);
        const int serial_error = m_->design_error;
        const std::string parallel = run("8", &eight);
        EXPECT_EQ(serial, parallel);
        EXPECT_EQ(serial_error, m_->design_error);
        EXPECT_EQ(0, std::memcmp(one.data(), eight.data(), sizeof(OpeningResult) * count));
        EXPECT_TRUE(Has(serial, "Ergebnistabelle"));
        EXPECT_TRUE(Has(serial, "\n 240  "));  // the last row
        EXPECT_GT(Count(serial, "Fehler"), 0);  // some combinations fail
    }
    unsetenv("ZQ_THREADS");
}

// A sign of the list written as UTF-8 reads as two or three code page 850 signs ("ä" as "├ñ"): a
// well-formed UTF-8 sequence whose sign code page 850 or the print font has a byte for is such a
// misplaced text. Answers the first one found with its surroundings, empty when there is none.
std::string Utf8_In_Cp850(const std::string &text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const auto b = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
        size_t len = 0;
        char32_t cp = 0;
        if (b(i) >= 0xC2 && b(i) <= 0xDF) { len = 2; cp = b(i) & 0x1F; }
        else if (b(i) >= 0xE0 && b(i) <= 0xEF) { len = 3; cp = b(i) & 0x0F; }
        else continue;
        if (i + len > text.size()) continue;
        bool formed = true;
        for (size_t k = 1; k < len && formed; ++k) {
            formed = (b(i + k) & 0xC0) == 0x80;
            cp = (cp << 6) | (b(i + k) & 0x3F);
        }
        if (!formed) continue;
        for (int c = 0x80; c < 256; ++c) {
            if (zqhost::kCp850ToUnicode[c] != cp && zqhost::kFontToUnicode[c] != cp) continue;
            const size_t from = i < 40 ? 0 : i - 40;
            return model_test::Shown(text.substr(from, 80));
        }
    }
    return {};
}

// A bridge (EN 1992-2) under the German annex is designed with the set's bridge values: its list
// shows them under the name of EN 1992-2 (the limit of cot θ 1.75 where a building may take 3.00;
// the reviewed golden block), then the rows of EN 1992-1-1 that the bridge list does not replace,
// and names EN 1992-2 among the regulations. The upper chord's strut, flatter than 1.75 in the
// building, is held at the bridge's 1.75. A building's list keeps its building block.
TEST_F(PrintList, ABridgeListsTheBridgeValuesItsDesignUsed) {
    // cot θ of the first chord's strut in the detailed design
    const auto first_cot = [](const std::string &oli) {
        const std::string mark = "(cot \xB0 = ";
        const size_t at = oli.find(mark);
        return at == std::string::npos ? 0.0 : std::atof(oli.c_str() + at + mark.size());
    };
    m_->print.annex_parameters = m_->print.regulations = 1;
    m_->print.results_mode = PRINT_RESULTS_DETAILED;
    m_->print.intermediate_results = 1;
    const std::string heading = " \xCE@5. Ausgew\x84hlte Bemessungsparameter des nationalen Anhangs\n";
    const std::string literature = " EN 1992-2, Eurocode 2: Bemessung und Konstruktion von Stahlbeton- und "
                                   "Spannbetontragwerken -\n   Teil 2: Betonbr\x81" "cken - Bemessungs- und "
                                   "Konstruktionsregeln;\n   Deutsche Fassung EN 1992-2:2005 + AC:2008, Ausgabe "
                                   "Dezember 2010\n EN 1992-2/NA, Nationaler Anhang zur EN 1992-2, Ausgabe April 2013\n";

    m_->design_code = DESIGN_CODE_BUILDINGS;
    const std::string building = List();
    Capture block;
    Print_NAD_EC2_Params(block.f);
    const std::string building_block = block.text();
    ASSERT_TRUE(Has(building, heading));
    // the building block right after the heading, as the annex prints it, and nothing of bridges
    const std::string after = building.substr(building.find(heading));
    EXPECT_TRUE(Has(after, "#OLI setYPositionCM 1 -0.190\n" + building_block + "\n#OLI reserveSpaceCM 3.000\n"));
    EXPECT_TRUE(Has(building_block, "              max cot \xB0 = 3.00              obere Grenze"));
    EXPECT_FALSE(Has(building, "EN 1992-2"));
    EXPECT_GT(first_cot(building), 1.755) << model_test::Shown(building);

    m_->design_code = DESIGN_CODE_BRIDGES;
    const std::string bridge = List();
    const std::string golden = zq_test::Golden("annex_bridge.oli");
    ASSERT_FALSE(golden.empty());
    EXPECT_TRUE(Has(bridge, heading + "#END_OF_TEXT\n0x1000\n2 0.1\n-1\n\n#OLI setYPositionCM 1 0.100\n\n"
                                      "#OLI setYPositionCM 1 -0.190\n" + golden + "\n#OLI reserveSpaceCM 3.000\n"))
        << model_test::Shown(bridge);
    EXPECT_FALSE(Has(bridge, "max cot \xB0 = 3.00"));
    EXPECT_EQ(first_cot(bridge), 1.75);
    EXPECT_TRUE(Has(bridge, literature));
}

// No list of the examples holds a text in UTF-8 where its code page 850 signs belong: every
// example with every section of the list switched on, in each results mode.
TEST_F(PrintList, NoExampleListHoldsUtf8) {
    // The check itself: a heading written from a UTF-8 literal is found, its code page 850 form is not.
    EXPECT_FALSE(Utf8_In_Cp850("Ausgew\xC3\xA4hlte Bemessungsparameter").empty());
    EXPECT_TRUE(Utf8_In_Cp850("Ausgewählte Bemessungsparameter, \xCE" "b\xBE\xCE\\c2\xCEr = 2.00\x89"_cp).empty());

    const fs::path dir = fs::path(ZQ_TEST_SOURCE_DIR) / "../../examples/projekt";
    std::vector<fs::path> inputs;
    for (const auto &e : fs::directory_iterator(dir))
        if (e.path().extension() == ".INP") inputs.push_back(e.path());
    std::sort(inputs.begin(), inputs.end());
    ASSERT_GE(inputs.size(), 9u);
    for (const fs::path &input : inputs) {
        for (int mode = PRINT_RESULTS_MINIMAL; mode <= PRINT_RESULTS_ONE_COMBINATION; ++mode) {
            SCOPED_TRACE(input.filename().string() + ", results mode " + std::to_string(mode));
            Release_Model(m_);
            *m_ = OpeningModel{};
            FILE *f = model_test::Stream_Of(model_test::Read_File(input.string()));
            ASSERT_EQ(Read_Position_Input(f, m_), INPUT_READ_OK);
            Read_NAD_Block(f, 0);
            std::fclose(f);
            PrintOptions &p = m_->print;
            p.drawing = p.additional_information = p.material_safety_factors = 1;
            p.input_parameters = p.annex_parameters = p.regulations = 1;
            p.intermediate_results = p.explanatory_sketches = 1;
            p.results_mode = mode;
            p.detailed_combination = mode == PRINT_RESULTS_TABLE ? 1 : -1;
            const std::string oli = List();
            EXPECT_TRUE(Has(oli, "Ausgewählte Bemessungsparameter des nationalen Anhangs"_cp));
            EXPECT_EQ(Utf8_In_Cp850(oli), "");
        }
    }
}

}  // namespace
