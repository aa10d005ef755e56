// Input protocol of the print list: a whole protocol of a T beam with chosen bars against its
// reviewed golden file, and the lines that depend on section type, method, materials, shear share,
// base reinforcement and the chosen faces.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "beton_ec2/aussparung/input_protocol.h"
#include "beton_ec2/aussparung/opening_design.h"
#include "beton_ec2/aussparung/load_combinations.h"
#include "beton_ec2/aussparung/model.h"
#include "beton_ec2/aussparung/model_check.h"
#include "model_fixture.h"
#include "printlist/oli_writer.h"
#include "printlist/redidoz.h"
#include "zqhost/cp850.h"

namespace {

using model_test::Capture;
using model_test::Shown;

// Bar-diameter list indices.
enum { D8 = 2, D10 = 4, D12 = 5, D16 = 7, D20 = 8 };

class InputProtocol : public model_test::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        Oli_Reset_Text_Writer_For_Tests();
        m_ = &model_;
        Clear_Model(m_);
        T_Beam(*m_);
    }

    // A T beam of an office floor, 80 cm deep with a 20 cm slab, an opening 60 x 20 cm for
    // the ventilation ducts; C30/37 and B500B with the design values of the German annex
    // (γc = 1.5, γs = 1.15; B500B designed with k = 1.05, f_td = 456.52 N/mm²), chosen bars and
    // the durability check of XC1 at the bottom.
    static void T_Beam(OpeningModel &m) {
        m.design_code = DESIGN_CODE_BUILDINGS;
        m.situation = SITUATION_FUNDAMENTAL;
        m.safety.kind = SAFETY_FACTORS_ANNEX;
        m.safety.gamma_c = 1.5;
        m.safety.gamma_s = 1.15;
        m.section_type = SECTION_T_BEAM;
        m.h = 80.0;
        m.b = 30.0;
        m.h_o = 20.0;
        m.b_o = 120.0;
        m.e_o = 25.0;
        m.e_u = 35.0;
        m.l_A = 60.0;
        m.axis_distance[CHORD_UPPER][FACE_TOP] = 5.0;
        m.axis_distance[CHORD_UPPER][FACE_BOTTOM] = 3.5;
        m.axis_distance[CHORD_LOWER][FACE_TOP] = 3.0;
        m.axis_distance[CHORD_LOWER][FACE_BOTTOM] = 6.0;
        m.concrete_class = 9;  // C30/37
        m.fck = 30.0;
        m.eps_c2 = -2.0;
        m.eps_cu2 = -3.5;
        m.steel_type_top = m.steel_type_bottom = 4;  // B500B
        m.fyk_top = 500.0;
        m.ftk_top = 540.0;
        m.eps_ud_top = 25.0;
        m.Es_top = 200000.0;
        m.gamma_c = 1.5;  // the factors in use, as the print list derives them before the protocol
        m.gamma_s = 1.15;
        m.method = METHOD_HEFT_599;
        m.moment_zero_point = 1;
        m.strut_angle = 1;
        m.durability = 1;
        m.corrosion_bottom = 2;  // XC1
        m.corrosion_top = 1;     // X0
        m.choose_reinforcement = 1;
        ChosenReinforcement &r = m.reinf;
        r.layer_count[CHORD_UPPER][FACE_TOP] = 1;
        r.chord[CHORD_UPPER].bars[FACE_TOP][0] = 3;
        r.chord[CHORD_UPPER].bar_size[FACE_TOP][0] = D16;
        r.layer_count[CHORD_LOWER][FACE_BOTTOM] = 1;
        r.chord[CHORD_LOWER].bars[FACE_BOTTOM][0] = 4;
        r.chord[CHORD_LOWER].bar_size[FACE_BOTTOM][0] = D20;
        for (int c : {CHORD_UPPER, CHORD_LOWER}) {
            r.chord[c].stirrup_size = D8;
            r.chord[c].stirrup_legs = 2;
            r.stirrup_spacing[c] = 15.0;
        }
        for (int s : {SIDE_LEFT, SIDE_RIGHT}) {
            r.hanger_size[s] = D10;
            r.hanger_legs[s] = 2;
            r.hanger_count[s] = 3;
            r.hanger_spacing[s] = 5.0;
        }
        r.c_vu = r.c_vo = 3.0;
        r.c_vr = 3.0;
        r.c_vi = 2.5;
        m.print.input_parameters = 1;
        m.print.drawing = 1;
        m.print.additional_information = 1;
        m.y_s = 0.0;
        m.z_s = 27.1;
        m.A_c = 4200.0;
        Alloc_Load_Combinations(&m, 2);
        snprintf(m.lc[0].name, LC_NAME_SIZE, "%s", "Volllast Feld 1");
        m.lc[0].M = 185.0e6;
        m.lc[0].V = 142.5e3;
        snprintf(m.lc[1].name, LC_NAME_SIZE, "%s", "Stuetzmoment");
        m.lc[1].N = -20.0e3;
        m.lc[1].M = -120.0e6;
        m.lc[1].V = 210.0e3;
        Alloc_Results(&m);
    }

    // The protocol as the print list writes it: under the numbered heading "Eingabeprotokoll"
    // of the first level, its own headings one level below.
    std::string Protocol(int detail) {
        Capture out;
        Oli_Init_Headings(0, 0, 1);
        Oli_Heading_Bookmark(out.f, 1, OLI_BOOKMARK_OPEN, "Eingabeprotokoll");
        // The materials as the design prepares them (the print list hands its prepared set).
        PreparedOpening design{};
        Prepare_Opening_Design(m_, &design);
        Check_Durability(m_);  // the findings the protocol states, as the model check ends with them
        Print_Input_Protocol(m_, out.f, detail, 2, design.prepared ? &design.set : nullptr);
        Free_Opening_Design(&design);
        return out.text();
    }

    OpeningModel *m_ = nullptr;
};

TEST_F(InputProtocol, TBeamWithChosenBarsMatchesTheReviewedList) {
    const std::string oli = Protocol(1);
    const std::string golden = model_test::Read_File(std::string(ZQ_TEST_SOURCE_DIR) +
                                                     "/golden/input_protocol_t_beam.oli");
    EXPECT_EQ(Shown(oli), Shown(golden));
    if (oli != golden) std::ofstream("input_protocol_t_beam.actual.oli", std::ios::binary) << oli;
}

// The text lines of the protocol (without the blank that opens each), one after the other.
std::string Lines(const std::string &oli) {
    std::string lines;
    size_t pos = 0;
    while (pos < oli.size()) {
        size_t end = oli.find('\n', pos);
        if (end == std::string::npos) end = oli.size();
        if (end > pos && oli[pos] == ' ') lines += oli.substr(pos + 1, end - pos - 1) + "\n";
        pos = end + 1;
    }
    return lines;
}

bool Has(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

int Count(const std::string &text, const char *part) {
    int n = 0;
    for (size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
    return n;
}

TEST_F(InputProtocol, SectionTypesEachWriteTheirOwnLine) {
    struct Case {
        int type;
        const char *line;
    } cases[] = {
        {SECTION_RECTANGLE, "\nRechteck: h = 80.0 cm, b = 30.0 cm\n"},
        {SECTION_SLAB, "\nPlatte: h = 80.0 cm\n"},
        {SECTION_UPSTAND, "\n\x9A" "berzug: h = 80.0 cm, b = 30.0 cm, h\xCE\\p\xCEr = 25.0 cm, "
                          "b\xCE\\p\xCEr = 90.0 cm\n"},
        {SECTION_DOUBLE_T, "\nDoppel-T: h = 80.0 cm, b = 30.0 cm, h\xCE\\o\xCEr = 20.0 cm, "
                           "b\xCE\\o\xCEr = 120.0 cm, h\xCE\\u\xCEr = 25.0 cm, "
                           "b\xCE\\u\xCEr = 90.0 cm\n"},
    };
    m_->h_u = 25.0;
    m_->b_u = 90.0;
    for (const Case &c : cases) {
        m_->section_type = c.type;
        const std::string text = Lines(Protocol(1));
        EXPECT_TRUE(Has(text, c.line)) << c.type << "\n" << text;
        // One line of the section, whatever the type.
        const int section_lines = Has(text, "\nRechteck: ") + Has(text, "\nPlatte: ") +
                                  Has(text, "\n\x9A" "berzug: ") + Has(text, "\nDoppel-T: ") +
                                  Has(text, "\nPlattenbalken: ");
        EXPECT_EQ(section_lines, 1) << c.type;
    }
}

TEST_F(InputProtocol, ParametersFollowMethodShareAndBaseReinforcement) {
    struct Case {
        int method;
        double share, A_so_0, A_su_0;
        const char *present;
        const char *absent;
    } cases[] = {
        {METHOD_HEFT_459, 0.005, 0, 0, "Querkraftverteilung ermittelt aus den Brutto-Gurtsteifigkeiten\n",
         "Momentennulldurchgang"},
        {METHOD_HEFT_599, 0.005, 0, 0,
         "Querkraftverteilung ermittelt aus den effektiven Gurtsteifigkeiten\n", "Brutto-"},
        {METHOD_LEONHARDT, 0.3, 0, 0, "Querkraftverteilung: 30.0% der Querkraft wirken im Druckgurt\n",
         "Gurtsteifigkeiten"},
        {METHOD_HEFT_399, 0.0, 0.01, 0.01, "Bemessungsverfahren n. Heft 399, DAfStb\n",
         "Grundbewehrung"},
        {METHOD_HEFT_399, 0.0, 0.0, 2.5,
         "Grundbewehrung: Obergurt oben A\xCE\\so,0\xCEr = 0.00 cm\xFD, Untergurt unten "
         "A\xCE\\su,0\xCEr = 2.50 cm\xFD\n",
         "Momentennulldurchgang in Mitte"},
    };
    for (const Case &c : cases) {
        m_->method = c.method;
        m_->shear_share = c.share;
        m_->A_so_0 = c.A_so_0;
        m_->A_su_0 = c.A_su_0;
        const std::string text = Lines(Protocol(1));
        EXPECT_TRUE(Has(text, c.present)) << c.method << " " << c.share << "\n" << text;
        EXPECT_FALSE(Has(text, c.absent)) << c.method << " " << c.share << "\n" << text;
    }
}

// The short form names the concrete's grade (a user-defined concrete with its values, a
// lightweight class by its own grade name, a grade without a name "???"), and the steel's design
// law on a line of its own, whatever the steel: its grade with eps_ud, f_yd = f_yk/γs, the top of
// the inclined branch f_td = f_tk/γs and E_s. B500B: 500/1.15 = 434.78 and 525/1.15 = 456.52
// N/mm² at 25 ‰; the user's steel: f_tk 540, 540/1.15 = 469.57 N/mm².
TEST_F(InputProtocol, MaterialLinesOfTheShortForm) {
    m_->print.intermediate_results = 0;
    const std::string b500b = "\nBewehrung: B500B, \xBE\xCE\\ud\xCEr = 25.0\x89, f\xCE\\yd\xCEr = 434.78 N/mm\xFD, "
                              "f\xCE\\td\xCEr = 456.52 N/mm\xFD, E\xCE\\s\xCEr = 200000.0 N/mm\xFD\n";
    struct Case {
        int concrete_class, steel_type;
        std::string line;
    } cases[] = {
        {9, 4, "\nBeton: C30/37" + b500b},
        {22, 4, "\nBeton: LC20/22" + b500b},
        {CONCRETE_CLASS_USER, 4,
         "\nBeton: frei, \xBE\xCE\\c2\xCEr = -2.00\x89, \xBE\xCE\\cu2\xCEr = -3.50\x89, "
         "f\xCE\\cd\xCEr = 17.00 N/mm\xFD" + b500b},
        {9, STEEL_TYPE_USER,
         "\nBeton: C30/37\nBewehrung: frei, \xBE\xCE\\ud\xCEr = 25.0\x89, f\xCE\\yd\xCEr = "
         "434.78 N/mm\xFD, f\xCE\\td\xCEr = 469.57 N/mm\xFD, E\xCE\\s\xCEr = 200000.0 N/mm\xFD\n"},
        {-1, 4, "\nBeton: ???" + b500b},
    };
    for (const Case &c : cases) {
        m_->concrete_class = c.concrete_class;
        m_->steel_type_top = c.steel_type;
        m_->density = 2200.0;
        EXPECT_TRUE(Has(Lines(Protocol(0)), c.line)) << c.concrete_class << "/" << c.steel_type
                                                      << "\n" << Lines(Protocol(0));
    }
    // Level 1 with intermediate results, and level 2, take the long form.
    m_->concrete_class = 9;
    m_->steel_type_top = 4;
    EXPECT_FALSE(Has(Lines(Protocol(1)), "n. EC 2, 3.1.7(1)"));
    m_->print.intermediate_results = 1;
    EXPECT_TRUE(Has(Lines(Protocol(1)), "\nBeton n. EC 2, 3.1.7(1): \xCEtC30/37, "));
    m_->print.intermediate_results = 0;
    EXPECT_TRUE(Has(Lines(Protocol(2)), "\nBewehrung n. EC 2, 3.2.7(2a): \xCEtB500B, "));
}

// The durability check looks at every face with an exposure class: with its bars and chosen cover
// where the face has bars, else with its classes alone; a face without bars that would repeat the
// other face's classes is left out. Without chosen bars a single check of the bottom exposure
// stands without a label. The warning is the check's finding: a face below its minimum strength
// class or short of its cover sets it, and a check that passes clears it.
TEST_F(InputProtocol, DurabilityChecksEveryFaceWithAnExposureClass) {
    const char *unten = "\n\xCE_unten\xCEr: ";
    const char *oben = "\n\xCE_oben\xCEr: ";
    const char *xc1 = "infolge Bewehrungskorrosion XC1  \x88  C16/20";
    const char *compared = "c\xCE\\v\xCEr = 30 mm";
    std::string text = Lines(Protocol(1));
    EXPECT_TRUE(Has(text, unten) && Has(text, oben)) << text;
    EXPECT_EQ(Count(text, compared), 2);

    // XC1 at the bottom, X0 at the top: the bottom face without bars is still checked (its
    // minimum class), without a cover to compare.
    m_->reinf.layer_count[CHORD_LOWER][FACE_BOTTOM] = 0;
    text = Lines(Protocol(1));
    EXPECT_TRUE(Has(text, unten) && Has(text, oben) && Has(text, xc1)) << text;
    EXPECT_EQ(Count(text, compared), 1);

    m_->reinf.layer_count[CHORD_UPPER][FACE_TOP] = 0;
    text = Lines(Protocol(1));
    EXPECT_TRUE(Has(text, unten) && Has(text, oben)) << text;
    EXPECT_EQ(Count(text, compared), 0);

    // Both faces of one class: the face without bars repeats the other and is left out.
    m_->corrosion_top = m_->corrosion_bottom;
    m_->reinf.layer_count[CHORD_UPPER][FACE_TOP] = 1;
    text = Lines(Protocol(1));
    EXPECT_FALSE(Has(text, unten));
    EXPECT_TRUE(Has(text, oben)) << text;

    m_->choose_reinforcement = 0;
    text = Lines(Protocol(1));
    EXPECT_EQ(Count(text, "Mindestfestigkeitsklasse"), 1) << text;
    EXPECT_TRUE(Has(text, xc1)) << text;
    EXPECT_FALSE(Has(text, unten) || Has(text, oben));
    m_->corrosion_top = 1;  // X0: the top face is checked apart, and both are named
    text = Lines(Protocol(1));
    EXPECT_TRUE(Has(text, unten) && Has(text, oben)) << text;

    m_->durability = 0;
    EXPECT_FALSE(Has(Lines(Protocol(1)), "Dauerhaftigkeit"));
    EXPECT_EQ(m_->durability_warning, 0);

    // XC4 asks for at least C25/30: a C20/25 fails at the bottom, with or without chosen bars;
    // C30/37 passes. A chosen cover short of c_nom fails too.
    struct Case {
        int choose;
        double fck, c_v;
        int warning;
    } cases[] = {
        {1, 20.0, 5.0, 1}, {0, 20.0, 0.0, 1}, {1, 30.0, 5.0, 0}, {1, 30.0, 3.0, 1}, {0, 30.0, 0.0, 0},
    };
    m_->durability = 1;
    m_->corrosion_bottom = m_->corrosion_top = 5;  // XC4
    m_->reinf.layer_count[CHORD_LOWER][FACE_BOTTOM] = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE("choose " + std::to_string(c.choose) + ", f_ck " + std::to_string(c.fck) + ", c_v " +
                     std::to_string(c.c_v));
        m_->choose_reinforcement = c.choose;
        m_->fck = c.fck;
        m_->reinf.c_vu = m_->reinf.c_vo = c.c_v;
        Protocol(1);
        EXPECT_EQ(m_->durability_warning, c.warning);
    }
}

TEST_F(InputProtocol, NoStreamWritesNothingAndChangesNothing) {
    Print_Input_Protocol(m_, nullptr, 2, 2, nullptr);
    EXPECT_EQ(Oli_Para_State_Code(), 0);
    EXPECT_EQ(m_->durability_warning, 0);
}

}  // namespace
