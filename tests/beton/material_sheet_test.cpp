// The material sheet driven by scripted input: what each code shows, the replacement rules with
// their notes, the refusals and hints of OK, what OK writes into the set, and Break.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "../annex/annex_test_env.h"
#include "annex/nad_norm.h"
#include "annex/nad_position.h"
#include "annex/nad_set.h"
#include "beton/material.h"
#include "material/material_set.h"
#include "mechanics/creep_shrinkage.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"
#include "zqhost/test_api.h"

namespace {

using zqhost::Elem;
using zqhost::test::Session;

// Code list positions.
enum { kDin88, kDin01, kFb102, kOenorm, kEc2, kDin08, kEc2Bridge };

// The sheet opens centred on a 1280 x 1024 screen: 233 px wide, 494 px high with two steel rows
// and 468 px with one.
constexpr int kX = 640 - 116;
constexpr int kY2 = 512 - 247, kY1 = 512 - 234;

// A one-row choice list of the sheet: its box (relative to the sheet), its number of entries and
// the rows its popup shows.
struct ListBox {
    int x1, y1, x2, count, rows;
};

class MaterialSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        NAD_Reset_For_Tests();
        NAD_Stored_Reset_For_Tests();
        Creep_Reset_For_Tests();
        Set_Norm_Edition(1);
        env.Use("DRAM", "DRAM");
        Set_MouseWheel_Activity(1);
        MaterialSet_Init(&set);
    }
    void TearDown() override {
        MaterialSet_Free(&set);
        NAD_Reset_For_Tests();
        NAD_Stored_Reset_For_Tests();
        Set_Norm_Edition(1);
    }

    // A computed set of the code at list position pos: C30/37, both steels B500B, persistent
    // situation.
    void Fill(int pos, int grade = 9, int steel = 4) {
        ASSERT_EQ(MaterialSet_Alloc(&set, 1, 2), 0);
        set.new_code = pos != kDin88;
        set.din_fb102 = pos == kFb102;
        set.oenorm = pos == kOenorm;
        set.en1992_1_1 = pos == kEc2;
        set.en1992_2 = pos == kEc2Bridge;
        Set_Norm_Edition(pos == kDin08 ? 0 : 1);
        set.situation = 0;
        set.gamma_c = 1.5;
        set.gamma_s = 1.15;
        set.law = 0;
        ConcreteMaterial &c = set.concrete[0];
        c.grade = grade;
        c.density = 2200;
        c.RH = 50;
        c.cement_class = 2;
        c.t0 = 28;
        c.creep_factor = 1;
        set.steel[0].index = set.steel[1].index = steel;
        ASSERT_LE(MaterialSet_Compute(&set, 1), 1);
    }

    // "frei" concrete (fck 35, α 0.85, strains 2.0/3.5 ‰, n 2, Ecm 30000, fctm 3.0) and a "frei"
    // steel (fy 450, ftk 500, εuk 30 ‰, Es 195000) in the given steel entry; answers that steel.
    RebarMaterial &User_Materials(int steel_entry) {
        ConcreteMaterial &c = set.concrete[0];
        c.grade = 30;
        c.fck = 35;
        c.alpha_input = c.alpha = 0.85;
        c.eps_c2 = -2.0;
        c.eps_cu2 = -3.5;
        c.n = 2.0;
        c.Ecm = 30000;
        c.fctm = 3.0;
        RebarMaterial &r = set.steel[steel_entry];
        r.index = 13;
        r.fyk = r.fy = 450;
        r.ftk = 500;
        r.eps_uk = 30;
        r.Es = 195000;
        return r;
    }

    int Y() const { return two_rows ? kY2 : kY1; }
    int D() const { return two_rows ? 0 : -26; }

    // Chooses a row of a one-row list: a click opens its rows below the box, the wheel goes back to
    // the first row and then on (three rows a step, one in a popup of two rows or fewer) until the
    // row is in view, a click takes it.
    Session &Choose(ListBox b, int row) {
        const int x1 = kX + b.x1, y1 = Y() + b.y1;
        s.click(x1 + 20, y1 + 10).wheel(b.count);
        const int step = std::clamp(b.rows - 1, 1, 3);
        const int k = row < b.rows ? 0 : (row - b.rows + step) / step;
        const int first = std::min(k * step, b.count - b.rows);
        if (k) s.wheel(-k);
        // The popup starts below the 20 px box; its rows (16 px) inside a 2 px margin.
        return s.click(x1 + 20, y1 + 20 + 2 + (row - first) * 16 + 8);
    }
    Session &Type(int x, int y, const std::string &text) {
        return s.click(kX + x + 10, Y() + y + 10).key(KEY_CTRL_A).type(text).key(KEY_ENTER);
    }
    ListBox Code() const { return {52, 44, 221, 7, 7}; }
    ListBox Grade(int count = 31) const { return {112, 82, 196, count, 10}; }
    ListBox Kind() const { return {12, 82, 108, 2, 2}; }
    ListBox Upper(int count) const { return {112, 132, 196, count, 10}; }
    ListBox Lower(int count) const { return {112, 157, 196, count, 10}; }
    ListBox Situation() const { return {12, 352 + D(), 220, 3, 3}; }

    std::vector<std::string> Notes() const {
        std::vector<std::string> out;
        for (const auto &b : s.boxes()) {
            std::string text;
            for (size_t i = 0; i < b.lines.size(); ++i) text += (i ? "\n" : "") + b.lines[i];
            out.push_back(text);
        }
        return out;
    }

    annex_test::TempEnvironment env;
    Session s{{.unattended = zqhost::Unattended::Fail}};
    MaterialSet set;
    bool two_rows = true;
};

TEST_F(MaterialSheetTest, ScreenshotsOfTwoAndOneSteelRows) {
    Fill(kEc2);
    s.script("screenshot material_sheet_ec2_two_rows");
    s.click_element(Elem::Break);
    EXPECT_EQ(Material_Sheet(&set, 2, 1, 1, 1, "Unterzug"), 0);

    Fill(kDin88, 2, 2);
    two_rows = false;
    s.script("screenshot material_sheet_din88_one_row");
    s.click_element(Elem::Break);
    EXPECT_EQ(Material_Sheet(&set, 1, 1, 1, 0, ""), 0);

    // User-defined concrete and upper steel: their buttons beside the lists.
    Fill(kDin01, 9, 4);
    set.concrete[0].grade = 30;
    set.concrete[0].fck = 35;
    set.steel[1].index = 13;
    two_rows = true;
    s.script("screenshot material_sheet_din01_user_values");
    s.click_element(Elem::Break);
    EXPECT_EQ(Material_Sheet(&set, 2, 1, 1, 1, "Stütze"_cp), 0);
}


// What each code shows: its name in the code list, the clause of the ultimate-limit-state law, the
// first entry of the serviceability list, and "s. NA" in place of the strength ratio under the EN
// codes. Break leaves the set as it came and the design-code edition as it was.
TEST_F(MaterialSheetTest, EachCodeShowsItsNameClausesAndRatio) {
    struct Case {
        int pos, grade, steel;
        const char *name, *clause, *second;  // second: the other serviceability entry
        bool see_annex;
    };
    const Case cases[] = {
        {kDin88, 2, 2, "DIN 1045 (7.88)", nullptr, nullptr, false},
        {kDin01, 9, 4, "DIN 1045-1 (7.01)", "9.1.6", "9.1.5", false},
        {kFb102, 9, 4, "DIN-Fb 102 (3.09)", "A: 4.2", "A: 4.1", false},
        {kOenorm, 23, 11, "ÖN B 4700 (6.01)", "Bild 7", " ---  ", false},
        {kEc2, 9, 4, "EC 2 (1.11)", "3.1.7", "3.1.5", true},
        {kDin08, 9, 4, "DIN 1045-1 (8.08)", "9.1.6", "9.1.5", false},
        {kEc2Bridge, 9, 4, "EC 2-2 (12.10)", "3.1.7", "3.1.5", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Fill(c.pos, c.grade, c.steel);
        const int edition = Get_Norm_Edition();
        s.script(std::string("expect-text \"") + c.name + "\"");
        s.script(c.see_annex ? "expect-text \"s. NA\"" : "expect-no-text \"s. NA\"");
        if (c.clause) s.script(std::string("expect-text \"") + c.clause + "\"");
        // The serviceability list shows its chosen row (law 0), not the second entry.
        if (c.second) s.script(std::string("expect-no-text \"") + c.second + "\"");
        s.click_element(Elem::Break);
        EXPECT_EQ(Material_Sheet(&set, 2, 1, 1, 1, "Unterzug"), 0);
        ASSERT_FALSE(s.sheets_defined().empty());
        const auto &sheet = s.sheets_defined().back();
        EXPECT_EQ(sheet.title, "MATERIAL (Unterzug)");
        EXPECT_EQ(sheet.x2 - sheet.x1 + 1, 233);
        EXPECT_EQ(sheet.y2 - sheet.y1 + 1, 494);
        EXPECT_EQ(set.concrete[0].grade, c.grade);
        EXPECT_EQ(set.steel[0].index, c.steel);
        EXPECT_EQ(set.new_code, c.pos != kDin88);
        EXPECT_EQ(Get_Norm_Edition(), edition);
        EXPECT_TRUE(s.boxes().empty());
        EXPECT_TRUE(s.queue_empty());
    }
}

// A grade the chosen code does not admit is replaced at once, with a note naming the proposal.
TEST_F(MaterialSheetTest, GradeRulesReplaceInadmissibleGrades) {
    struct Case {
        const char *what;
        int pos, variant, grade, steel, row, result;
        const char *note;
    };
    const Case cases[] = {
        {"C30/37 under DIN 1045 (7.88)", kDin88, 2, 2, 2, 9, 2,
         "Nur Betongüten nach DIN 1045 (7.88) zulässig!\nVorschlag:  B35"_cp},
        {"C90/105 under DIN 1045 (7.88)", kDin88, 1, 0, 2, 18, 4,
         "Nur Betongüten nach DIN 1045 (7.88) zulässig!\nVorschlag:  B55"_cp},
        {"B25 under ÖNORM B 4700", kOenorm, 2, 23, 11, 1, 6,
         "Betongüten nach DIN 1045 (7.88) nicht zulässig!\nVorschlag:  C16/20"_cp},
        {"Ö-B40 under EN 1992-1-1", kEc2, 2, 9, 4, 25, 10,
         "Betongüten nach ÖN B 4700 nicht zulässig!\nVorschlag:  C35/45"_cp},
        {"Ö-B60 under DIN 1045-1", kDin01, 2, 9, 4, 29, 14,
         "Betongüten nach ÖN B 4700 nicht zulässig!\nVorschlag:  C55/67"_cp},
        {"B25 under EN 1992-1-1, variant 1", kEc2, 1, 9, 4, 1, 5, "Betongüte nicht zulässig !"_cp},
        {"B25 under EN 1992-1-1, variant 2", kEc2, 2, 9, 4, 1, 1, nullptr},
        {"Ö-B50 under ÖNORM B 4700", kOenorm, 2, 23, 11, 27, 27, nullptr},
        {"C40/50 under DIN-Fachbericht 102", kFb102, 2, 9, 4, 11, 11, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Fill(c.pos, c.grade, c.steel);
        const size_t before = s.boxes().size();
        Choose(Grade(c.pos == kDin88 ? 30 : 31), c.row);
        if (c.note) s.answer(true);
        s.click_element(Elem::Ok);
        EXPECT_EQ(Material_Sheet(&set, c.variant, 1, 1, 1, ""), 1);
        const std::vector<std::string> notes = Notes();
        ASSERT_EQ(notes.size(), before + (c.note ? 1 : 0));
        if (c.note) {
            EXPECT_EQ(notes.back(), c.note);
        }
        EXPECT_EQ(set.concrete[0].grade, c.result);
        EXPECT_TRUE(s.queue_empty());
    }
}

// A steel the chosen code does not admit is replaced at once; in variant 1, whose lists have no
// B550/B600 rows, the rows after Gitterträger still stand for Ö-BSt 550, Ö-BSt 600 and "frei".
TEST_F(MaterialSheetTest, SteelRulesAndTheListRowsOfEachVariant) {
    struct Case {
        const char *what;
        int pos, variant, grade, steel;
        bool upper;
        int row, count, result;
        const char *note;
    };
    const Case cases[] = {
        {"Ö-BSt 550 under EN 1992-1-1", kEc2, 2, 9, 4, true, 11, 14, 3,
         "Betonstahlgüte nach ÖN B 4700 nicht zulässig!\nVorschlag:  B500A"_cp},
        {"Ö-BSt 600 below, DIN 1045-1", kDin01, 2, 9, 3, false, 12, 14, 4,
         "Betonstahlgüte nach ÖN B 4700 nicht zulässig!\nVorschlag:  B500B"_cp},
        {"Gitterträger under ÖNORM B 4700", kOenorm, 2, 23, 11, true, 6, 14, 11,
         "Betonstahlgüte nach ÖN B 4700 nicht zulässig!\nVorschlag:  Ö-BSt 550"_cp},
        {"B500B under DIN 1045 (7.88)", kDin88, 2, 2, 2, true, 4, 13, 2,
         "Nur Betonstahlsorten nach DIN 1045 (7.88) zulässig!\nVorschlag:  BSt 500"_cp},
        {"B550A, variant 2", kEc2, 2, 9, 4, true, 7, 14, 7, nullptr},
        {"row 7 of variant 1 under EN 1992-1-1", kEc2, 1, 9, 4, true, 7, 10, 3,
         "Betonstahlgüte nach ÖN B 4700 nicht zulässig!\nVorschlag:  B500A"_cp},
        {"row 8 of variant 1 under ÖNORM B 4700", kOenorm, 1, 23, 11, false, 8, 10, 12, nullptr},
        {"row 9 of variant 1", kEc2, 1, 9, 4, true, 9, 10, 13, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Fill(c.pos, c.grade, c.steel);
        const size_t before = s.boxes().size();
        Choose(c.upper ? Upper(c.count) : Lower(c.count), c.row);
        if (c.note) s.answer(true);
        s.click_element(Elem::Ok);
        EXPECT_EQ(Material_Sheet(&set, c.variant, 1, 1, 1, ""), 1);
        const std::vector<std::string> notes = Notes();
        ASSERT_EQ(notes.size(), before + (c.note ? 1 : 0));
        if (c.note) {
            EXPECT_EQ(notes.back(), c.note);
        }
        // The upper list is steel entry 1, the lower one entry 0.
        EXPECT_EQ(set.steel[c.upper ? 1 : 0].index, c.result);
        EXPECT_EQ(set.steel[c.upper ? 0 : 1].index, c.steel);
        EXPECT_TRUE(s.queue_empty());
    }
}

// A set of variant 1 with Ö-BSt 600 opens with that row marked (row 8, not 12) and keeps it.
TEST_F(MaterialSheetTest, VariantOneShowsTheSteelOfTheSet) {
    Fill(kOenorm, 23, 12);
    s.script("expect-text \" Ö-BSt 600\"");
    s.click_element(Elem::Ok);
    EXPECT_EQ(Material_Sheet(&set, 1, 1, 1, 1, ""), 1);
    EXPECT_EQ(set.steel[0].index, 12);
    EXPECT_EQ(set.steel[1].index, 12);
    EXPECT_TRUE(s.boxes().empty());
}

// Glass-fibre bars need factors of their own: choosing them under a code situation switches to
// "benutzerdefiniert" with γs = 1.3, and the situation list cannot leave it.
TEST_F(MaterialSheetTest, GlassFibreBarsNeedUserFactors) {
    Fill(kEc2, 9, 4);
    Choose(Lower(14), 5).answer(true);
    s.click_element(Elem::Ok);
    EXPECT_EQ(Material_Sheet(&set, 2, 1, 1, 1, ""), 1);
    ASSERT_EQ(Notes().size(), 1u);
    EXPECT_EQ(Notes()[0],
              "GFK-Bewehrung (Schöck ComBAR) erfordert einen normenunabhängigen Material-Sicherheitsbeiwert !"_cp);
    EXPECT_EQ(set.steel[0].index, 5);
    EXPECT_EQ(set.situation, 2);
    EXPECT_DOUBLE_EQ(set.gamma_c, 1.5);
    EXPECT_DOUBLE_EQ(set.gamma_s, 1.3);

    // The situation list: "Grundkombination" is refused with its own note.
    Choose(Situation(), 0).answer(true);
    s.script("expect-text \"benutzerdefiniert\"");
    s.click_element(Elem::Ok);
    EXPECT_EQ(Material_Sheet(&set, 2, 1, 1, 1, ""), 1);
    ASSERT_EQ(Notes().size(), 2u);
    EXPECT_EQ(Notes()[1],
              "GFK-Bewehrung (Schöck ComBAR) erfordert einen DIN-unabhängigen Material-Sicherheitsbeiwert !"_cp);
    EXPECT_EQ(set.situation, 2);
    EXPECT_DOUBLE_EQ(set.gamma_c, 1.5);
    EXPECT_DOUBLE_EQ(set.gamma_s, 1.3);
}

// OK refuses what cannot be designed and only informs about what is allowed here although the code
// does not allow it.
TEST_F(MaterialSheetTest, OkRefusalsAndHints) {
    struct Case {
        const char *what;
        int pos, grade, steel, lightweight, concrete_editable, steel_editable;
        int result;
        std::vector<std::string> notes;
    };
    const std::string hs_bridge = "Hinweis: Hochfester Beton nach EC2-2 ist nicht erlaubt !\nWird hier aber zugelassen.";
    const std::string nd_bridge = "Hinweis: Normalduktiler Stahl nach EC2-2 ist nicht erlaubt !\nWird hier aber zugelassen.";
    const std::string hs_fb = "Hinweis: Hochfester Beton nach DIN Fachbericht 102 ist nicht erlaubt !\nWird hier aber zugelassen.";
    const std::string nd_fb = "Hinweis: Normalduktiler Stahl nach DIN Fachbericht 102 ist nicht erlaubt !\nWird hier aber zugelassen.";
    const Case cases[] = {
        {"C60/75 and B500A under EN 1992-2", kEc2Bridge, 15, 3, 0, 1, 1, 1, {hs_bridge, nd_bridge}},
        {"C60/75 and B500A under DIN-Fachbericht 102", kFb102, 15, 3, 0, 1, 1, 1, {hs_fb, nd_fb}},
        {"hints only while the concrete is edited", kFb102, 15, 3, 0, 0, 1, 1, {}},
        {"C30/37 and B500B under EN 1992-2", kEc2Bridge, 9, 4, 0, 1, 1, 1, {}},
        {"LC30/33 with glass-fibre bars", kEc2, 9, 5, 1, 1, 1, 0,
         {"Achtung: Leichtbeton mit GFK-Bewehrung (Schöck ComBAR) ist nicht erlaubt !"_cp}},
        {"C60/75 with glass-fibre bars", kEc2, 15, 5, 0, 1, 1, 0,
         {"Achtung: Hochfester Beton mit GFK-Bewehrung (Schöck ComBAR) ist nicht erlaubt !"_cp}},
        {"glass-fibre bars not edited here", kEc2, 15, 5, 0, 1, 0, 1, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(MaterialSet_Alloc(&set, 1, 2), 0);
        Fill(c.pos, c.grade, c.steel);
        if (c.lightweight) {
            set.concrete[0].lightweight = 1;
            set.concrete[0].density = 1800;
            ASSERT_LE(MaterialSet_Compute(&set, 1), 1);
        }
        const int grade = set.concrete[0].grade, situation = set.situation;
        const size_t before = s.boxes().size();
        s.click_element(Elem::Ok);
        for (size_t i = 0; i < c.notes.size(); ++i) s.answer(true);
        // A refused OK keeps the sheet open; Break then leaves without writing.
        if (c.result == 0) s.click_element(Elem::Break);
        EXPECT_EQ(Material_Sheet(&set, 2, c.concrete_editable, c.steel_editable, 1, ""), c.result);
        const std::vector<std::string> notes = Notes();
        ASSERT_EQ(notes.size(), before + c.notes.size());
        for (size_t i = 0; i < c.notes.size(); ++i) EXPECT_EQ(notes[before + i], c.notes[i]);
        EXPECT_EQ(set.concrete[0].grade, grade);
        EXPECT_EQ(set.situation, situation);
        EXPECT_TRUE(s.queue_empty());
    }
}

// C60/75 cannot be designed under ÖNORM B 4700: OK is refused, and Break after the refusal closes
// the sheet with the set as it came (it does not try the refused OK again).
TEST_F(MaterialSheetTest, BreakAfterARefusedOkLeavesTheSetAlone) {
    Fill(kEc2, 15, 4);
    const int edition = Get_Norm_Edition();
    Choose(Code(), kOenorm);
    s.click_element(Elem::Ok).answer(true);
    s.click_element(Elem::Ok).answer(true);
    s.click_element(Elem::Break);
    EXPECT_EQ(Material_Sheet(&set, 2, 1, 1, 1, ""), 0);
    const std::string refusal = "Hinweis: Hochfester Beton kann nach ÖN B 4700 nicht bemessen werden !\n"_cp;
    EXPECT_EQ(Notes(), (std::vector<std::string>{refusal, refusal}));
    EXPECT_EQ(set.en1992_1_1, 1);
    EXPECT_EQ(set.oenorm, 0);
    EXPECT_EQ(set.concrete[0].grade, 15);
    EXPECT_EQ(Get_Norm_Edition(), edition);
    EXPECT_TRUE(s.queue_empty());
}

// From EN 1992-1-1 to DIN 1045 (7.88): the grade and both steels are replaced, OK warns that the
// rules changed, and the set loses creep, shrinkage and the exposure class.
TEST_F(MaterialSheetTest, ChangeToTheOldCodeWarnsAndClearsTheNewerValues) {
    Fill(kEc2, 9, 4);
    ConcreteMaterial &c = set.concrete[0];
    c.compute_phi = c.compute_eps_cs = 1;
    c.phi = 2.0;
    c.eps_cs = -0.4;
    c.h0 = 20;
    set.exposure_class = 3;
    Choose(Code(), kDin88);
    s.answer(true).answer(true).answer(true);
    s.click_element(Elem::Ok).answer(true);
    EXPECT_EQ(Material_Sheet(&set, 2, 1, 1, 1, ""), 1);
    const std::string steel = "Nur Betonstahlsorten nach DIN 1045 (7.88) zulässig!\nVorschlag:  BSt 500"_cp;
    EXPECT_EQ(Notes(), (std::vector<std::string>{
                           "Nur Betongüten nach DIN 1045 (7.88) zulässig!\nVorschlag:  B35"_cp, steel, steel,
                           "! ACHTUNG !\nÄnderung der Vorschriften:\nDas Nachweisniveau unterscheidet sich ggf.\n"
                           "Überprüfen Sie bitte unbedingt die Lasteingabe!\n"_cp}));
    EXPECT_EQ(set.new_code, 0);
    EXPECT_EQ(set.en1992_1_1, 0);
    EXPECT_EQ(c.grade, 2);
    EXPECT_EQ(set.steel[0].index, 2);
    EXPECT_EQ(set.steel[1].index, 2);
    EXPECT_EQ(c.phi, 0.0);
    EXPECT_EQ(c.eps_cs, 0.0);
    EXPECT_EQ(c.compute_phi, 0);
    EXPECT_EQ(c.compute_eps_cs, 0);
    EXPECT_EQ(set.exposure_class, 0);
    EXPECT_EQ(set.law, 0);
    EXPECT_DOUBLE_EQ(set.gamma_c, 1.0);
    EXPECT_DOUBLE_EQ(set.gamma_s, 1.0);
}

// Lightweight concrete: the density typed is kept within 800 … 2000 kg/m³; choosing "Leichtbeton"
// for a normal concrete starts at 2000.
TEST_F(MaterialSheetTest, DensityOfLightweightConcreteIsClamped) {
    struct Case {
        const char *typed;
        double density;
    };
    for (const Case c : {Case{"2500", 2000}, Case{"500", 800}, Case{"1500", 1500}}) {
        SCOPED_TRACE(c.typed);
        Fill(kEc2, 9, 4);
        set.concrete[0].lightweight = 1;
        set.concrete[0].density = 1800;
        ASSERT_LE(MaterialSet_Compute(&set, 1), 1);
        s.script("expect-text \" LC30/33\"");
        Type(28, 106, c.typed);
        s.click_element(Elem::Ok);
        EXPECT_EQ(Material_Sheet(&set, 2, 1, 1, 1, ""), 1);
        EXPECT_EQ(set.concrete[0].lightweight, 1);
        EXPECT_DOUBLE_EQ(set.concrete[0].density, c.density);
    }
    Fill(kEc2, 9, 4);
    Choose(Kind(), 1);
    s.click_element(Elem::Ok);
    EXPECT_EQ(Material_Sheet(&set, 2, 1, 1, 1, ""), 1);
    EXPECT_EQ(set.concrete[0].lightweight, 1);
    EXPECT_DOUBLE_EQ(set.concrete[0].density, 2000);
    // η1 = 0.4 + 0.6·2000/2200 = 0.94545 (EN 1992-1-1 11.3.1)
    EXPECT_NEAR(set.concrete[0].eta1, 0.94545, 1e-5);
    EXPECT_TRUE(s.boxes().empty());
}

// The strength ratio α is a factor of 0 … 1.
TEST_F(MaterialSheetTest, StrengthRatioIsClamped) {
    struct Case {
        const char *typed;
        double alpha;
    };
    for (const Case c : {Case{"1.2", 1.0}, Case{"0.0004", 0.0}, Case{"0.8", 0.8}}) {
        SCOPED_TRACE(c.typed);
        Fill(kDin01, 9, 4);
        Type(163, 106, c.typed);
        s.click_element(Elem::Ok);
        EXPECT_EQ(Material_Sheet(&set, 2, 1, 1, 1, ""), 1);
        EXPECT_DOUBLE_EQ(set.concrete[0].alpha_input, c.alpha);
    }
    EXPECT_TRUE(s.boxes().empty());
}

// With "Kriechen und Schwinden" on, a new code computes φ and εcs again by that code's rules.
// C30/37 (fcm 38), cement 42.5 N, RH 50 %, h0 = 200 mm, t0 = 28 d, t = 70 years under the EN rules
// (worked by hand in the creep tests): φ = 2.3460, εcs = -0.4581 ‰.
TEST_F(MaterialSheetTest, NewCodeComputesCreepAndShrinkageAgain) {
    struct Case {
        int pos;
        double h0, area, perimeter;
    };
    for (const Case c : {Case{kEc2Bridge, 20, 0, 0}, Case{kEc2, -1, 1200, 120}}) {
        SCOPED_TRACE(c.pos);
        Fill(kDin01, 9, 4);
        ConcreteMaterial &k = set.concrete[0];
        k.compute_phi = k.compute_eps_cs = 1;
        k.phi = 1.0;
        k.eps_cs = -0.1;
        k.h0 = c.h0;
        k.area = c.area;
        k.perimeter = c.perimeter;
        Choose(Code(), c.pos);
        s.click_element(Elem::Ok);
        EXPECT_EQ(Material_Sheet(&set, 2, 1, 1, 1, ""), 1);
        EXPECT_NEAR(k.phi, 2.3460, 5e-4);
        EXPECT_NEAR(k.eps_cs, -0.4581, 5e-4);
        EXPECT_EQ(k.compute_phi, 1);
        EXPECT_EQ(k.compute_eps_cs, 1);
        EXPECT_EQ(k.h0, c.h0);  // -1: still "from A and u"
        EXPECT_TRUE(s.boxes().empty());
    }
    // ÖNORM B 4700 knows no creep and shrinkage here: OK clears them.
    ConcreteMaterial &k = set.concrete[0];
    Choose(Code(), kOenorm);
    s.click_element(Elem::Ok);
    EXPECT_EQ(Material_Sheet(&set, 2, 1, 1, 1, ""), 1);
    EXPECT_EQ(set.oenorm, 1);
    EXPECT_EQ(k.phi, 0.0);
    EXPECT_EQ(k.eps_cs, 0.0);
    EXPECT_EQ(k.compute_phi, 0);
}

// OK writes the choice and computes the set: C40/50 under EN 1992-1-1 with the EC default
// parameters (no annex file is there: αcc 1.0, γc 1.5, γs 1.15):
//   fcd = 1.0·40/1.5 = 26.667, fyd = 500/1.15 = 434.78,
//   Ecm = 22000·(48/10)^0.3 = 22000·1.60097 = 35221, αE = 200000/35221 = 5.678.
TEST_F(MaterialSheetTest, OkWritesTheChoiceAndComputesTheSet) {
    Fill(kEc2, 9, 4);
    Choose(Grade(), 11);
    s.click_element(Elem::Ok);
    EXPECT_EQ(Material_Sheet(&set, 2, 1, 1, 1, ""), 1);
    const ConcreteMaterial &c = set.concrete[0];
    EXPECT_EQ(c.grade, 11);
    EXPECT_DOUBLE_EQ(c.fck, 40);
    EXPECT_NEAR(c.fcd, 26.667, 1e-3);
    EXPECT_NEAR(set.steel[0].fyd, 434.78, 1e-2);
    EXPECT_NEAR(set.steel[1].fyd, 434.78, 1e-2);
    EXPECT_NEAR(c.Ecm, 35221, 1);
    EXPECT_NEAR(set.modular_ratio, 5.678, 1e-3);
    EXPECT_EQ(set.en1992_1_1, 1);
    EXPECT_TRUE(s.boxes().empty());
}

// One steel row edits entry 0 and gives entry 1 the same steel; the sheet is 26 px lower.
TEST_F(MaterialSheetTest, OneSteelRowSuppliesBothEntries) {
    Fill(kEc2, 9, 4);
    set.steel[1].index = 6;
    two_rows = false;
    s.script("expect-text \"Bewehrung\"");
    s.script("expect-no-text \"BEWEHRUNG OBEN\"");
    Choose(Upper(14), 3);
    s.click_element(Elem::Ok);
    EXPECT_EQ(Material_Sheet(&set, 2, 1, 1, 0, ""), 1);
    const auto &sheet = s.sheets_defined().back();
    EXPECT_EQ(sheet.y2 - sheet.y1 + 1, 468);
    EXPECT_EQ(set.steel[0].index, 3);
    EXPECT_EQ(set.steel[1].index, 3);
}

// Variant 0 offers DIN 1045 (7.88) only: a set of a newer code opens there with normal concrete and
// its nearest old grade and steel; OK warns about the change of rules.
TEST_F(MaterialSheetTest, VariantZeroOffersTheOldCodeOnly) {
    Fill(kEc2, 9, 4);
    s.script("expect-text \"DIN 1045 (7.88)\"");
    s.script("expect-text \"Normalbeton\"");
    s.script("expect-text \" B35\"");
    s.click_element(Elem::Ok).answer(true);
    EXPECT_EQ(Material_Sheet(&set, 0, 1, 1, 1, ""), 1);
    ASSERT_EQ(Notes().size(), 1u);
    EXPECT_EQ(set.new_code, 0);
    EXPECT_EQ(set.concrete[0].grade, 2);
    EXPECT_EQ(set.steel[0].index, 2);
    EXPECT_DOUBLE_EQ(set.concrete[0].density, 2200);
}


// User-defined concrete and steel keep the values entered: C "frei" with fck 35, α 0.85 and a steel
// "frei" with fy 450, under DIN 1045-1 (γc 1.5, γs 1.15):
//   fcd = 0.85·35/1.5 = 19.833, fyd = 450/1.15 = 391.30.
TEST_F(MaterialSheetTest, UserDefinedValuesAreWrittenBack) {
    Fill(kDin01, 9, 4);
    ConcreteMaterial &c = set.concrete[0];
    RebarMaterial &r = User_Materials(0);
    s.script("expect-text \" frei\"");
    s.click_element(Elem::Ok);
    EXPECT_EQ(Material_Sheet(&set, 2, 1, 1, 1, ""), 1);
    EXPECT_EQ(c.grade, 30);
    EXPECT_DOUBLE_EQ(c.fck, 35);
    EXPECT_DOUBLE_EQ(c.Ecm, 30000);
    EXPECT_DOUBLE_EQ(c.fctm, 3.0);
    EXPECT_DOUBLE_EQ(c.eps_cu2, -3.5);
    EXPECT_NEAR(c.fcd, 19.833, 1e-3);
    EXPECT_EQ(r.index, 13);
    EXPECT_DOUBLE_EQ(r.fy, 450);
    EXPECT_DOUBLE_EQ(r.ftk, 500);
    EXPECT_DOUBLE_EQ(r.Es, 195000);
    EXPECT_NEAR(r.fyd, 391.30, 1e-2);
    EXPECT_EQ(set.steel[1].index, 4);
    EXPECT_TRUE(s.boxes().empty());
}

// The creep button opens the creep and shrinkage sheet for the sheet's concrete under the code's
// rules; its results go into the set with OK (C30/37, EN rules: φ = 2.3460, εcs = -0.4581 ‰).
TEST_F(MaterialSheetTest, CreepButtonComputesWithTheCodesRules) {
    Fill(kEc2, 9, 4);
    ConcreteMaterial &c = set.concrete[0];
    c.compute_phi = c.compute_eps_cs = 1;
    c.phi = 1.0;
    c.eps_cs = -0.1;
    c.h0 = 20;
    constexpr int kCreepButton = 52, kCreepSheetOk = 75;
    s.click_element(Elem::Code, kCreepButton);
    s.script("expect-sheet \"Kriechzahl und Schwindmaß\"");
    s.click_element(Elem::Code, kCreepSheetOk);
    s.click_element(Elem::Ok);
    EXPECT_EQ(Material_Sheet(&set, 2, 1, 1, 1, ""), 1);
    EXPECT_NEAR(c.phi, 2.3460, 5e-4);
    EXPECT_NEAR(c.eps_cs, -0.4581, 5e-4);
    EXPECT_TRUE(s.boxes().empty());
}

// The annex button opens the selection of the annex set under the EN codes.
TEST_F(MaterialSheetTest, AnnexButtonOpensTheSelection) {
    Fill(kEc2, 9, 4);
    s.click_element(Elem::Code, 838);
    s.click_element(Elem::Break);
    s.click_element(Elem::Break);
    EXPECT_EQ(Material_Sheet(&set, 2, 1, 1, 1, ""), 0);
    size_t material = 0;
    bool selection = false;
    for (const auto &sheet : s.sheets_defined()) {
        if (sheet.title == "MATERIAL") ++material;
        if (sheet.title == "Nationale Anwendungsdokumente") selection = true;
    }
    EXPECT_TRUE(selection);
    EXPECT_EQ(material, 2u);  // built again after the selection
}


// The serviceability law: law 3 takes the modular ratio typed, the others that of the computed
// values. C30/37 under DIN 1045-1 (fcm 38): Ecm = 9500·38^(1/3)·(0.8 + 38/440) = 9500·3.36198·0.886364
// = 28309, αE = 200000/28309 = 7.0648. The exposure class is the row chosen + 1.
TEST_F(MaterialSheetTest, ServiceabilityLawAndExposureClass) {
    Fill(kDin01, 9, 4);
    const ListBox law{122, 249, 174, 4, 4};
    Choose(law, 3);
    Type(176, 249, "7.5");
    s.click_element(Elem::Ok);
    EXPECT_EQ(Material_Sheet(&set, 2, 1, 1, 1, ""), 1);
    EXPECT_EQ(set.law, 3);
    EXPECT_DOUBLE_EQ(set.modular_ratio, 7.5);

    Choose(law, 1);
    s.click_element(Elem::Code, 61);
    Choose(ListBox{144, 437, 200, 11, 11}, 2);
    s.click_element(Elem::Ok);
    EXPECT_EQ(Material_Sheet(&set, 2, 1, 1, 1, ""), 1);
    EXPECT_EQ(set.law, 1);
    EXPECT_NEAR(set.modular_ratio, 7.0648, 2e-3);
    EXPECT_EQ(set.exposure_class, 3);
    EXPECT_TRUE(s.boxes().empty());
}

// EN 1992-2 has no lightweight concrete here: the kind list offers "Normalbeton" only and the
// concrete becomes normal before OK, which then has nothing to refuse.
TEST_F(MaterialSheetTest, BridgeCodeMakesLightweightConcreteNormal) {
    Fill(kEc2, 9, 4);
    set.concrete[0].lightweight = 1;
    set.concrete[0].density = 1800;
    ASSERT_LE(MaterialSet_Compute(&set, 1), 1);
    Choose(Code(), kEc2Bridge);
    s.script("expect-text \" C30/37\"");
    s.script("expect-no-text \" LC30/33\"");
    s.click_element(Elem::Ok);
    EXPECT_EQ(Material_Sheet(&set, 2, 1, 1, 1, ""), 1);
    EXPECT_EQ(set.en1992_2, 1);
    EXPECT_EQ(set.concrete[0].lightweight, 0);
    EXPECT_DOUBLE_EQ(set.concrete[0].density, 2200);
    EXPECT_TRUE(s.boxes().empty());
}


// The "frei" buttons open the sheet of a user-defined material with the working values; what it
// returns is written with OK. Under DIN 1045-1 (γc 1.5, γs 1.15), α = 0.85 kept through the sheet:
//   concrete fck 35 → 40: fcd = 0.85·40/1.5 = 22.667; steel fy 450 → 480: fyd = 480/1.15 = 417.39.
TEST_F(MaterialSheetTest, FreeButtonsEditTheUserValues) {
    Fill(kDin01, 9, 4);
    ConcreteMaterial &c = set.concrete[0];
    User_Materials(1);
    constexpr int kGradeButton = 18, kUpperButton = 19, kFreeStrength = 20;
    s.click_element(Elem::Code, kGradeButton);
    s.click_element(Elem::Code, kFreeStrength).key(KEY_CTRL_A).type("40").key(KEY_ENTER);
    s.click_element(Elem::Ok);
    s.click_element(Elem::Code, kUpperButton);
    s.click_element(Elem::Code, kFreeStrength).key(KEY_CTRL_A).type("480").key(KEY_ENTER);
    s.click_element(Elem::Ok);
    s.click_element(Elem::Ok);
    EXPECT_EQ(Material_Sheet(&set, 2, 1, 1, 1, ""), 1);
    EXPECT_DOUBLE_EQ(c.fck, 40);
    EXPECT_NEAR(c.alpha_input, 0.85, 1e-12);
    EXPECT_NEAR(c.fcd, 22.667, 1e-3);
    EXPECT_DOUBLE_EQ(c.Ecm, 30000);
    EXPECT_EQ(set.steel[1].index, 13);
    EXPECT_DOUBLE_EQ(set.steel[1].fy, 480);
    EXPECT_DOUBLE_EQ(set.steel[1].ftk, 500);
    EXPECT_NEAR(set.steel[1].fyd, 417.39, 1e-2);
    EXPECT_EQ(set.steel[0].index, 4);
    EXPECT_TRUE(s.boxes().empty());
}


// A variant other than 0, 1 and 2 keeps the set's code and values but lists only DIN 1045 (7.88), the
// old grades and the old steels; the newer rules of the grades are not applied.
TEST_F(MaterialSheetTest, OtherVariantsKeepTheSetsCode) {
    Fill(kEc2, 9, 4);
    s.script("expect-no-text \"EC 2 (1.11)\"");
    s.script("expect-text \"s. NA\"");
    s.click_element(Elem::Ok);
    EXPECT_EQ(Material_Sheet(&set, 3, 1, 1, 1, ""), 1);
    EXPECT_EQ(set.en1992_1_1, 1);
    EXPECT_EQ(set.new_code, 1);
    EXPECT_EQ(set.concrete[0].grade, 9);
    EXPECT_EQ(set.steel[0].index, 4);
    EXPECT_TRUE(s.boxes().empty());
}


// DIN 1045-1 is one code with two editions: the edition chosen with OK stays for the process (the
// set itself has no flag for it); any other code leaves the edition the sheet found, and so does
// Break.
TEST_F(MaterialSheetTest, EditionOfDin1045_1StaysWithOk) {
    Fill(kDin01, 9, 4);
    ASSERT_EQ(Get_Norm_Edition(), 1);
    Choose(Code(), kDin08);
    s.click_element(Elem::Ok);
    EXPECT_EQ(Material_Sheet(&set, 2, 1, 1, 1, ""), 1);
    EXPECT_EQ(Get_Norm_Edition(), 0);
    EXPECT_EQ(set.new_code, 1);
    EXPECT_EQ(set.din_fb102 + set.oenorm + set.en1992_1_1 + set.en1992_2, 0);

    // The set opens at DIN 1045-1 (8.08) now; a change to DIN 1045-1 (7.01) undone by Break.
    s.script("expect-text \"DIN 1045-1 (8.08)\"");
    Choose(Code(), kDin01);
    s.click_element(Elem::Break);
    EXPECT_EQ(Material_Sheet(&set, 2, 1, 1, 1, ""), 0);
    EXPECT_EQ(Get_Norm_Edition(), 0);

    Choose(Code(), kEc2);
    s.click_element(Elem::Ok);
    EXPECT_EQ(Material_Sheet(&set, 2, 1, 1, 1, ""), 1);
    EXPECT_EQ(Get_Norm_Edition(), 0);
    EXPECT_EQ(set.en1992_1_1, 1);

    Choose(Code(), kDin01);
    s.click_element(Elem::Ok);
    EXPECT_EQ(Material_Sheet(&set, 2, 1, 1, 1, ""), 1);
    EXPECT_EQ(Get_Norm_Edition(), 1);
    EXPECT_TRUE(s.boxes().empty());
}

}  // namespace

// The grade list drops down with its entries in the colours of the chosen code: admissible ones
// black, the others dimmed (grey 128; the old grades dark grey 64 outside variant 1), "frei" red.
namespace ink {
std::vector<std::string> wanted;
std::vector<uint32_t> seen;
Session *session = nullptr;

// The darkest pixel of each wanted text on screen (a fully covered pixel has the text colour).
void Watch() {
    for (const auto &t : session->text_on_screen())
        for (size_t k = 0; k < wanted.size(); ++k) {
            if (t.text != wanted[k]) continue;
            uint32_t best = 0xFFFFFF;
            int best_sum = 3 * 255 + 1;
            for (int y = t.y1; y <= t.y2; ++y)
                for (int x = t.x1; x <= t.x2; ++x) {
                    const uint32_t p = session->pixel(x, y);
                    const int sum = static_cast<int>((p >> 16) + ((p >> 8) & 255) + (p & 255));
                    if (sum < best_sum) {
                        best_sum = sum;
                        best = p;
                    }
                }
            seen[k] = best;
        }
}
}  // namespace ink

TEST_F(MaterialSheetTest, GradeListShowsWhatTheCodeAdmits) {
    using zqhost::test::rgb;
    const uint32_t black = rgb(0, 0, 0), dimmed = rgb(128, 128, 128), dark = rgb(64, 64, 64), red = rgb(255, 0, 0);
    struct Case {
        const char *what;
        int pos, variant, grade;
        uint32_t b15, c12, oe_b15, frei;
    } cases[] = {
        {"EN 1992-1-1, variant 2", kEc2, 2, 9, dark, black, dimmed, red},
        {"EN 1992-1-1, variant 1", kEc2, 1, 9, dimmed, black, dimmed, red},
        {"ÖNORM B 4700, variant 2", kOenorm, 2, 23, dark, black, black, red},
    };
    ink::session = &s;
    ink::wanted = {" B15", " C12/15", " \x99-B15", " frei"};
    Define_Call_Allways_Function(ink::Watch);
    Activate_Call_Allways_Function(1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Fill(c.pos, c.grade);
        ink::seen.assign(ink::wanted.size(), 0xFFFFFF);
        // Open the list and go to its top: the first rows hold B15 and C12/15, six steps down
        // Ö-B15, one more "frei".
        s.click(kX + 140, Y() + 92).wheel(31);
        if (c.pos == kEc2 && c.variant == 2) s.script("screenshot material_sheet_grade_list_open");
        s.wheel(-6).wheel(-1).key(KEY_ESC);
        if (c.pos == kEc2 && c.variant == 2)  // the widest entries: the popup is as wide as they are
            s.click(kX + 140, Y() + 142).script("screenshot material_sheet_steel_list_open").key(KEY_ESC);
        s.click_element(Elem::Break);
        EXPECT_EQ(Material_Sheet(&set, c.variant, 1, 1, 1, ""), 0);
        EXPECT_EQ(ink::seen[0], c.b15);
        EXPECT_EQ(ink::seen[1], c.c12);
        EXPECT_EQ(ink::seen[2], c.oe_b15);
        EXPECT_EQ(ink::seen[3], c.frei);
        EXPECT_TRUE(s.queue_empty());
    }
    Activate_Call_Allways_Function(0);
    Define_Call_Allways_Function(nullptr);
}
