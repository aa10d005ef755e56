// Model check: the gross section, the geometry rules of the section types, the errors that forbid
// a design (collected in one run, with their print-list lines and notes), the bridge rules, and
// what the chosen bars give.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "annex/nad_set.h"
#include "beton_ec2/aussparung/model.h"
#include "beton_ec2/aussparung/model_check.h"
#include "model_fixture.h"
#include "zqhost/cp850.h"

using namespace model_test;

namespace {

constexpr double kPi4 = 0.78539816339744831;  // π/4

class ModelCheck : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        Set_Model_Defaults(&model_);
    }
    void Rectangle(double b, double h) {
        model_.section_type = SECTION_RECTANGLE;
        model_.b = b;
        model_.h = h;
    }
};

TEST_F(ModelCheck, RectangularBeam30By80) {
    Rectangle(30.0, 80.0);
    EXPECT_EQ(Check_Model(&model_, nullptr, 0, 1), 0);
    EXPECT_NEAR(model_.A_c, 2400.0, 1e-9);
    EXPECT_NEAR(model_.z_s, 40.0, 1e-9);
    EXPECT_NEAR(model_.y_s, 0.0, 1e-12);
    EXPECT_NEAR(model_.h_A, 80.0 - 25.0 - 35.0, 1e-12);
    EXPECT_TRUE(Notes().empty());
}

// The rules of the section types: slabs are one metre wide, flanges at least 1.1 b, the opening
// below a top flange and above a bottom flange, a rounded opening at least as long as high.
TEST_F(ModelCheck, GeometryRules) {
    struct Case {
        const char *what;
        int type;
        double b, b_o, b_u, h_o, h_u, e_o, e_u, l_A;
        int round;
        double want_b, want_b_o, want_b_u, want_e_o, want_e_u, want_l_A;
    } cases[] = {
        {"T beam, narrow flange", 2, 30, 20, 70, 20, 30, 25, 35, 60, 0, 30, 33, 70, 25, 35, 60},
        {"double T, opening in the top flange", 4, 30, 120, 70, 20, 30, 15, 35, 60, 0, 30, 120, 70,
         20, 35, 60},
        {"upstand, opening in the bottom flange", 3, 30, 120, 70, 20, 30, 15, 20, 60, 0, 30, 120,
         70, 15, 30, 60},
        {"rectangle keeps its flange fields", 0, 30, 20, 20, 20, 30, 15, 20, 60, 0, 30, 20, 20, 15,
         20, 60},
        {"slab", 1, 25, 0, 0, 0, 0, 25, 35, 60, 0, 100, 0, 0, 25, 35, 60},
        // h = 80, e_o = 25, e_u = 35: h_A = 20; c = 0.1 b = 3 for the flanged sections.
        {"T beam rounded, short", 2, 30, 120, 70, 20, 30, 25, 35, 21, 1, 30, 120, 70, 25, 35, 20},
        {"T beam rounded, long enough", 2, 30, 120, 70, 20, 30, 25, 35, 24, 1, 30, 120, 70, 25, 35,
         24},
        {"rectangle rounded, long enough", 0, 30, 120, 70, 20, 30, 25, 35, 21, 1, 30, 120, 70, 25, 35, 21},
        {"rectangle rounded, short", 0, 30, 120, 70, 20, 30, 25, 35, 19.5, 1, 30, 120, 70, 25, 35, 20},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Set_Model_Defaults(&model_);
        OpeningModel &m = model_;
        m.section_type = c.type;
        m.b = c.b, m.b_o = c.b_o, m.b_u = c.b_u, m.h_o = c.h_o, m.h_u = c.h_u;
        m.e_o = c.e_o, m.e_u = c.e_u, m.l_A = c.l_A, m.round_edges = c.round;
        EXPECT_EQ(Check_Model(&m, nullptr, 0, 0), 0);
        EXPECT_NEAR(m.b, c.want_b, 1e-12);
        EXPECT_NEAR(m.b_o, c.want_b_o, 1e-12);
        EXPECT_NEAR(m.b_u, c.want_b_u, 1e-12);
        EXPECT_NEAR(m.e_o, c.want_e_o, 1e-12);
        EXPECT_NEAR(m.e_u, c.want_e_u, 1e-12);
        EXPECT_NEAR(m.l_A, c.want_l_A, 1e-12);
    }
}

// Every error of a position is found in one run: each as a red error line of the print list and
// as a note.
TEST_F(ModelCheck, ErrorsAreCollectedInOneRun) {
    Rectangle(30.0, 80.0);
    model_.e_o = model_.e_u = 40.0;  // no clear height
    Capture out;
    EXPECT_EQ(Check_Model(&model_, out.f, 0, 1), 1);
    const std::string clear_height = "Aussparung: lichte H\x94he \xF3 0";  // "≤" is the font's 0xF3
    EXPECT_NE(out.text().find(clear_height), std::string::npos) << Shown(out.text());
    EXPECT_EQ(Notes(), std::vector<std::string>{clear_height});

    // A bridge under the German annex with C60/75 and B500A as well: three errors, three notes.
    model_.design_code = DESIGN_CODE_BRIDGES;
    model_.concrete_class = 15;  // C60/75
    model_.steel_type_top = 3;   // B500A
    Capture out2;
    EXPECT_EQ(Check_Model(&model_, out2.f, 0, 1), 1);
    const std::string text = out2.text();
    const std::vector<std::string> lines = {
        "Betonbr\x81" "cken: hochfester Beton (\xF2 C55/67) nicht zugelassen",
        "Betonbr\x81" "cken: normalduktiler Stahl (Klasse A) nicht zugelassen", clear_height};
    for (const std::string &line : lines)
        EXPECT_NE(text.find(line), std::string::npos) << line;
    const std::vector<std::string> notes = Notes();
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_EQ(notes[1], "Betonbrücken: Beton ‗ C55/67 nicht zugelassen"_cp);
    EXPECT_EQ(notes[2], "Betonbrücken: Betonstahl Klasse A nicht zugelassen"_cp);
    EXPECT_EQ(notes[3], clear_height);

    // Silent: the same result, nothing shown.
    EXPECT_EQ(Check_Model(&model_, nullptr, 0, 0), 1);
    EXPECT_EQ(Notes().size(), 4u);
}

// Counts and lengths beyond what a beam can have: each field gets its own error line, at the bound
// the check passes.
TEST_F(ModelCheck, CountsAndLengthsWithinWhatABeamCanHave) {
    struct Case {
        const char *what;
        void (*set)(OpeningModel &, bool beyond);
        const char *line;  // the error line beyond the bound
    } cases[] = {
        {"h", [](OpeningModel &m, bool x) { m.h = x ? 1e308 : 10000.0; }, "Eingabe: h = 1e+308 cm"},
        {"b", [](OpeningModel &m, bool x) { m.b = x ? 10000.5 : 10000.0; }, "Eingabe: b = 10000.5 cm"},
        {"l_A", [](OpeningModel &m, bool x) { m.l_A = x ? -1e9 : 40.0; }, "Eingabe: l_A = -1e+09 cm"},
        {"bars", [](OpeningModel &m, bool x) { m.reinf.chord[CHORD_LOWER].bars[FACE_BOTTOM][0] = x ? 101 : 100; },
         "Eingabe: St\x84" "be Untergurt unten Lage 1 = 101 au\xE1" "erhalb von 0 bis 100"},
        {"stirrup legs", [](OpeningModel &m, bool x) { m.reinf.chord[CHORD_UPPER].stirrup_legs = x ? 13 : 12; },
         "Eingabe: B\x81" "gelschenkel Obergurt = 13"},
        {"hanger legs", [](OpeningModel &m, bool x) { m.reinf.hanger_legs[SIDE_RIGHT] = x ? 2000000 : 12; },
         "Eingabe: Aufh\x84" "ngeschenkel rechts = 2000000"},
        {"hangers", [](OpeningModel &m, bool x) { m.reinf.hanger_count[SIDE_LEFT] = x ? 101 : 100; },
         "Eingabe: Aufh\x84" "ngeb\x81" "gel links = 101"},
        {"hanger width", [](OpeningModel &m, bool x) { m.reinf.hanger_width[SIDE_LEFT] = x ? INFINITY : 25.0; },
         "Eingabe: Verteilungsbreite links = inf cm"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Set_Model_Defaults(&model_);
        model_.choose_reinforcement = 1;
        model_.reinf.layer_count[CHORD_LOWER][FACE_BOTTOM] = 1;
        c.set(model_, false);
        Capture at;
        Check_Model(&model_, at.f, 0, 0);
        EXPECT_EQ(at.text().find("Eingabe:"), std::string::npos) << Shown(at.text());
        c.set(model_, true);
        Capture beyond;
        EXPECT_EQ(Check_Model(&model_, beyond.f, 0, 0), 1);
        EXPECT_NE(beyond.text().find(c.line), std::string::npos) << Shown(beyond.text());
    }
}

TEST_F(ModelCheck, BridgeRules) {
    struct Case {
        const char *what;
        const char *annex;
        int code, concrete_class, steel;
        int result, steel_after;
    } cases[] = {
        {"buildings, C60/75, B500A", "Deutschland", 4, 15, 3, 0, 3},
        {"bridge, C60/75", "Deutschland", 21, 15, 4, 1, 4},
        {"bridge, C50/60, B500B", "Deutschland", 21, 13, 4, 0, 4},
        {"bridge, B500A", "Deutschland", 21, 9, 3, 1, 3},
        {"bridge, B550A", "Deutschland", 21, 9, 7, 1, 7},
        {"bridge, glass-fibre bar becomes B500B", "Deutschland", 21, 9, 5, 1, 4},
        {"bridge, lattice girder becomes B500B", "Deutschland", 21, 9, 6, 1, 4},
        {"bridge without national rules", "EC-Standardparameter", 21, 15, 3, 0, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Set_Active_NAD(c.annex);
        Set_Model_Defaults(&model_);
        model_.design_code = c.code;
        model_.concrete_class = c.concrete_class;
        model_.steel_type_top = c.steel;
        EXPECT_EQ(Check_Model(&model_, nullptr, 0, 0), c.result);
        EXPECT_EQ(model_.steel_type_top, c.steel_after);
        EXPECT_EQ(model_.steel_type_bottom, c.steel_after);
    }
}

// The safety factors follow code and situation; the user's factors ("frei") stay as typed.
TEST_F(ModelCheck, SafetyFactorsFollowTheSituation) {
    struct Case {
        int code, situation;
        double gamma_c, gamma_s, fatigue_c;
    } cases[] = {
        {4, SITUATION_FUNDAMENTAL, 1.5, 1.15, 1.5},
        {4, SITUATION_ACCIDENTAL, 1.3, 1.0, 1.5},
        {21, SITUATION_ACCIDENTAL, 1.3, 1.0, 1.5},
    };
    for (const Case &c : cases) {
        model_.design_code = c.code;
        model_.situation = c.situation;
        Check_Model(&model_, nullptr, 0, 0);
        EXPECT_EQ(model_.safety.kind, SAFETY_FACTORS_ANNEX);
        EXPECT_EQ(model_.safety.design_code, c.code);
        EXPECT_DOUBLE_EQ(model_.safety.gamma_c, c.gamma_c) << c.code << "/" << c.situation;
        EXPECT_DOUBLE_EQ(model_.safety.gamma_s, c.gamma_s);
        EXPECT_DOUBLE_EQ(model_.safety.gamma_c_fat, c.fatigue_c);
    }
    model_.design_code = DESIGN_CODE_BUILDINGS;
    model_.situation = SITUATION_USER_FACTORS;
    model_.safety.kind = SAFETY_FACTORS_USER;
    model_.safety.gamma_c = 1.7;
    model_.safety.gamma_s = 1.2;
    Check_Model(&model_, nullptr, 0, 0);
    Set_Active_NAD("EC-Standardparameter");
    Check_Model(&model_, nullptr, 0, 0);
    EXPECT_EQ(model_.safety.kind, SAFETY_FACTORS_USER);
    EXPECT_DOUBLE_EQ(model_.safety.gamma_c, 1.7);
    EXPECT_DOUBLE_EQ(model_.safety.gamma_s, 1.2);
    EXPECT_DOUBLE_EQ(model_.fcd, 1.0 * 30.0 / 1.7);  // α_cc of the EN values is 1.0
}

// The chosen bars of the default T beam: stirrups, bar widths, spacings, provided areas.
TEST_F(ModelCheck, ChosenBarsOfABeam) {
    OpeningModel &m = model_;
    // Upper chord: stirrups ø10/15 with two legs; lower chord ø6/20; hangers ø10, two legs.
    EXPECT_NEAR(m.provided[CHORD_UPPER].stirrups, 2 * 100 * kPi4 * 1.0 / 15.0, 1e-9);
    EXPECT_NEAR(m.provided[CHORD_LOWER].stirrups, 2 * 100 * kPi4 * 0.36 / 20.0, 1e-9);
    // Bar width: b - 2 (ø_sb + c_vr) - ø_max, ø_sb = 1.0 (the hangers), c_vr = 2.0.
    EXPECT_NEAR(m.bar_axis_width_lower, 30.0 - 6.0 - 2.5, 1e-12);
    EXPECT_NEAR(m.bar_axis_width_upper, 30.0 - 6.0 - 1.6, 1e-12);
    EXPECT_NEAR(m.reinf.layer_spacing[CHORD_LOWER][FACE_BOTTOM][0], 21.5 / 2, 1e-12);
    EXPECT_NEAR(m.reinf.layer_spacing[CHORD_LOWER][FACE_BOTTOM][1], 21.5, 1e-12);
    EXPECT_NEAR(m.provided[CHORD_LOWER].bars[FACE_BOTTOM], kPi4 * (3 * 6.25 + 2 * 2.56), 1e-9);
    EXPECT_NEAR(m.provided[CHORD_UPPER].bars[FACE_TOP], kPi4 * (3 * 2.56 + 2 * 1.44), 1e-9);
    // Hangers: legs × number × area.
    EXPECT_NEAR(m.provided_hanger[SIDE_LEFT], 2 * 5 * kPi4, 1e-9);
    EXPECT_NEAR(m.provided_hanger[SIDE_RIGHT], 2 * 3 * kPi4, 1e-9);
    // Required covers under the German annex, XC1 at the bottom, X0 at the top (both c_min,dur 10
    // + Δc 10 = 20 mm); an enclosing bar asks ø + 10 mm, a longitudinal bar ø_s + 10 mm less the
    // thinnest bar that encloses it there.
    // Lower chord, bottom face: ø25 bars in ø6 stirrups along the opening and ø10 hangers beside
    // it: hangers 20 mm, bars 35 - 6 = 29 mm (the ø10 hangers would have let 25 mm pass).
    EXPECT_NEAR(m.required_cover[FACE_BOTTOM], 2.9, 1e-12);
    // Toward the opening only the chord's stirrups enclose the bars. Upper chord: ø12 bars in ø10
    // stirrups: stirrups 20, bars 22 - 10 = 12, durability 20 mm. Lower chord: ø12 in ø6: 16, 16,
    // durability 20 mm.
    EXPECT_NEAR(m.required_cover_inner[CHORD_UPPER], 2.0, 1e-12);
    EXPECT_NEAR(m.required_cover_inner[CHORD_LOWER], 2.0, 1e-12);
    // At the sides every layer ends at the stirrup leg: upper chord ø16 at most, in ø10 stirrups
    // and hangers: 20 and 26 - 10 = 16 -> 20 mm; lower chord ø25 in ø6 stirrups: 35 - 6 = 29 mm.
    EXPECT_NEAR(m.required_cover_side[CHORD_UPPER], 2.0, 1e-12);
    EXPECT_NEAR(m.required_cover_side[CHORD_LOWER], 2.9, 1e-12);
    EXPECT_EQ(m.compare_axis_distance[CHORD_LOWER][FACE_BOTTOM], 6.0);

    // Four bars on a width of 21 cm lie 7 cm apart.
    m.b = 28.6;
    m.b_o = m.b_u = 120.0;
    m.reinf.chord[CHORD_UPPER].bars[FACE_TOP][0] = 4;
    Check_Model(&m, nullptr, 0, 0);
    EXPECT_NEAR(m.bar_axis_width_upper, 21.0, 1e-9);
    EXPECT_NEAR(m.reinf.layer_spacing[CHORD_UPPER][FACE_TOP][0], 7.0, 1e-9);

    // A bar size beyond the list is no bar.
    m.reinf.chord[CHORD_LOWER].bar_size[FACE_TOP][0] = 14;
    m.reinf.hanger_size[SIDE_LEFT] = -2;
    Check_Model(&m, nullptr, 0, 0);
    EXPECT_EQ(m.reinf.chord[CHORD_LOWER].bar_size[FACE_TOP][0], 0);
    EXPECT_EQ(m.reinf.hanger_size[SIDE_LEFT], 0);
}

TEST_F(ModelCheck, ChosenBarsOfASlab) {
    OpeningModel &m = model_;
    m.section_type = SECTION_SLAB;
    m.reinf.layer_spacing[CHORD_LOWER][FACE_TOP][0] = 15.0;  // ø12/15
    m.reinf.layer_spacing[CHORD_LOWER][FACE_BOTTOM][0] = 0.0;
    m.reinf.chord[CHORD_LOWER].stirrup_legs = 0;
    m.reinf.slab_stirrup_spacing[CHORD_LOWER] = 25.0;
    Check_Model(&m, nullptr, 0, 0);
    EXPECT_EQ(m.b, 100.0);
    EXPECT_EQ(m.reinf.chord[CHORD_LOWER].bars[FACE_TOP][0], 6);  // 100/15 = 6.67 bars
    EXPECT_NEAR(m.provided[CHORD_LOWER].bars[FACE_TOP], kPi4 * 1.44 * 100.0 / 15.0, 1e-9);
    EXPECT_EQ(m.reinf.chord[CHORD_LOWER].bars[FACE_BOTTOM][0], 0);  // no spacing: no bars
    EXPECT_EQ(m.provided[CHORD_LOWER].bars[FACE_BOTTOM], 0.0);
    // Slab stirrups per m²: ø6 at 20 along and 25 across; the legs follow the spacing across.
    EXPECT_NEAR(m.provided[CHORD_LOWER].stirrups, kPi4 * 0.36 * 10000.0 / (20.0 * 25.0), 1e-9);
    EXPECT_EQ(m.reinf.chord[CHORD_LOWER].stirrup_legs, 2);
    m.reinf.slab_stirrup_spacing[CHORD_LOWER] = 0.0;
    Check_Model(&m, nullptr, 0, 0);
    EXPECT_EQ(m.provided[CHORD_LOWER].stirrups, 0.0);
    EXPECT_EQ(m.reinf.chord[CHORD_LOWER].stirrup_legs, 0);
    // Hangers of a slab: number × 100 × area / distribution width.
    EXPECT_NEAR(m.provided_hanger[SIDE_LEFT], 5 * 100.0 * kPi4 / 20.0, 1e-9);
    // A slab strip has no side face; the faces toward the opening keep their cover (20 mm of XC1).
    for (int chord : {CHORD_UPPER, CHORD_LOWER}) {
        EXPECT_EQ(m.required_cover_side[chord], 0.0);
        EXPECT_NEAR(m.required_cover_inner[chord], 2.0, 1e-12);
    }
}

// With the exposure classes switched off no surface keeps a required cover from before: the
// checks would compare the covers with classes the engineer no longer gives.
TEST_F(ModelCheck, NoRequiredCoverWithoutExposureClasses) {
    OpeningModel &m = model_;
    ASSERT_GT(m.required_cover[FACE_BOTTOM], 0.0);
    m.durability = 0;
    Check_Model(&m, nullptr, 0, 0);
    for (int i : {0, 1}) {
        EXPECT_EQ(m.required_cover[i], 0.0);
        EXPECT_EQ(m.required_cover_inner[i], 0.0);
        EXPECT_EQ(m.required_cover_side[i], 0.0);
    }
}

}  // namespace
