// Durability and concrete cover of a face: minimum strength classes, c_nom from durability and
// bond under the German and the EN values with the case that governs, the minimum class check, and
// the print text, which writes what the rule found.
#include <gtest/gtest.h>

#include <string>

#include "annex/nad_set.h"
#include "beton_ec2/aussparung/cover.h"
#include "model_fixture.h"
#include "printlist/verdict.h"
#include "zqhost/cp850.h"

using namespace model_test;

namespace {

class Cover : public ModelTest {};

// c_nom in cm. German annex (Table 4.4DE): XC1 c_min,dur 10 mm with Δc_dev 10 mm; XC4 25 mm with
// Δc_dev 15 mm. EN values (structural class S4): XC3 25 mm, Δc_dev 10 mm. A requirement that only
// equals the one before it does not take its place.
TEST_F(Cover, NominalCover) {
    struct Case {
        const char *what, *annex;
        int row, attack;
        double dia_s, dia_sb, fck, result;
        CoverCase governs;
    } cases[] = {
        {"XC1", "Deutschland", 2, 0, 0, 0, 0, 2.0, COVER_DURABILITY},
        {"XC4", "Deutschland", 5, 0, 0, 0, 0, 4.0, COVER_DURABILITY},
        {"XC4, C30/37", "Deutschland", 5, 0, 0, 0, 30.0, 4.0, COVER_DURABILITY},
        {"XC4, C20/25 below C25/30", "Deutschland", 5, 0, 0, 0, 20.0, -1.0, COVER_DURABILITY},
        {"XC1, bond of a ø32 bar governs", "Deutschland", 2, 0, 3.2, 0, 0, 4.2, COVER_BOND_BARS},
        // ø_s 20, ø_sb 10, Δc_b 10: stirrups 20 mm, bars 20 + 10 - 10 = 20 mm, durability 20 mm.
        {"XC1, bond of bars inside stirrups", "Deutschland", 2, 0, 2.0, 1.0, 0, 2.0, COVER_DURABILITY},
        {"XC1, a ø16 stirrup governs", "Deutschland", 2, 0, 2.0, 1.6, 0, 2.6, COVER_BOND_ENCLOSING},
        {"XC3 under the EN values", "EC-Standardparameter", 4, 0, 0, 0, 0, 3.5, COVER_DURABILITY},
        {"XC1 under the EN values: Δc_dev of the record", "EC-Standardparameter", 2, 0, 0, 0, 0,
         2.5, COVER_DURABILITY},
        {"no class", "Deutschland", 0, 0, 2.0, 1.0, 20.0, 0.0, COVER_NONE},
        {"XF1 alone", "Deutschland", 0, 1, 0, 0, 30.0, 0.0, COVER_NONE},
        {"XF1 alone, C20/25 below C25/30", "Deutschland", 0, 1, 0, 0, 20.0, -1.0, COVER_NONE},
        {"XC1 raised by XF2 to C35/45", "Deutschland", 2, 2, 0, 0, 30.0, -1.0, COVER_DURABILITY},
        {"row outside the list", "Deutschland", 12, 0, 0, 0, 0, 0.0, COVER_NONE},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Set_Active_NAD(c.annex);
        const ConcreteCover cover = Concrete_Cover(c.row, c.attack, c.dia_s, c.dia_sb, c.dia_sb, c.fck, 0);
        EXPECT_NEAR(cover.result, c.result, 1e-9);
        EXPECT_EQ(cover.governs, c.governs);
        EXPECT_EQ(cover.fck_given && !cover.fck_ok, c.result < 0.0);
    }
}

// The minimum strength class of each exposure class is the active set's: EN 1992-1-1 Table E.1N
// under the EN values, Table E.1DE under the German annex; with both kinds of class the higher.
TEST_F(Cover, MinimumClassesOfTheActiveSet) {
    struct Case {
        const char *annex;
        int row, attack;
        double fck_minimum;
    } cases[] = {
        {"EC-Standardparameter", 1, 0, 12},  // X0
        {"EC-Standardparameter", 2, 0, 20},  // XC1
        {"EC-Standardparameter", 3, 0, 25},  // XC2
        {"EC-Standardparameter", 4, 0, 30},  // XC3
        {"EC-Standardparameter", 5, 0, 30},  // XC4
        {"EC-Standardparameter", 6, 0, 30},  // XD1
        {"EC-Standardparameter", 7, 0, 30},  // XD2
        {"EC-Standardparameter", 8, 0, 35},  // XD3
        {"EC-Standardparameter", 9, 0, 30},  // XS1
        {"EC-Standardparameter", 10, 0, 35},  // XS2
        {"EC-Standardparameter", 11, 0, 35},  // XS3
        {"EC-Standardparameter", 0, 1, 30},  // XF1
        {"EC-Standardparameter", 0, 2, 25},  // XF2
        {"EC-Standardparameter", 0, 3, 30},  // XF3
        {"EC-Standardparameter", 0, 5, 30},  // XA1
        {"EC-Standardparameter", 0, 6, 30},  // XA2
        {"EC-Standardparameter", 0, 7, 35},  // XA3
        {"EC-Standardparameter", 4, 2, 30},  // XC3 with XF2: the higher
        {"Deutschland", 2, 0, 16},           // XC1
        {"Deutschland", 4, 0, 20},           // XC3
        {"Deutschland", 7, 0, 35},           // XD2
        {"Deutschland", 0, 2, 35},           // XF2
        {"Deutschland", 0, 5, 25},           // XA1
        {"Deutschland", 4, 2, 35},           // XC3 with XF2
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.annex) + " row " + std::to_string(c.row) + " attack " + std::to_string(c.attack));
        Set_Active_NAD(c.annex);
        const ConcreteCover below = Concrete_Cover(c.row, c.attack, 0, 0, 0, c.fck_minimum - 1.0, 0);
        EXPECT_DOUBLE_EQ(below.fck_minimum, c.fck_minimum);
        EXPECT_FALSE(below.fck_ok);
        EXPECT_DOUBLE_EQ(below.result, -1.0);
        EXPECT_TRUE(Concrete_Cover(c.row, c.attack, 0, 0, 0, c.fck_minimum, 0).fck_ok);
    }
}

// The bond of a bar asks c_min,b = ø_s at its surface (EN 1992-1-1 4.4.1.1 (1), 4.4.1.2 (3),
// Table 4.2); a stirrup outside it takes its own diameter off that cover: c_nom = max(durability,
// ø_sb + Δc_b, ø_s + Δc_b - ø_sb). Under the national rules Δc_b = 10 mm whatever Δc_dev is;
// otherwise Δc_b = Δc_dev of the record (here set to other values than the recommended 10 mm).
// XC1: German c_min,dur 10 + Δc 10 = 20 mm; EN values c_min,dur 15 + Δc_dev. All in mm.
TEST_F(Cover, BondOfBarsInsideStirrups) {
    struct Case {
        const char *what, *annex;
        double dc_dev;  // cm; 0 keeps the record's
        double dia_s, dia_sb, result;
    } cases[] = {
        // stirrups 10 + 10 = 20, bars 25 + 10 - 10 = 25: the ø25 bars 10 + 25 = 35 mm deep
        {"ø25 in ø10", "Deutschland", 0, 2.5, 1.0, 2.5},
        {"ø20 in ø10: bars 30 - 10 = stirrups 20", "Deutschland", 0, 2.0, 1.0, 2.0},
        {"ø28 in ø8: 38 - 8 = 30", "Deutschland", 0, 2.8, 0.8, 3.0},
        {"ø12 in ø16: the stirrup's 26 governs (bars 22 - 16 = 6)", "Deutschland", 0, 1.2, 1.6,
         2.6},
        {"ø40 in ø10: Δc_b 10, not the record's Δc_dev 15: 50 - 10 = 40", "Deutschland", 0, 4.0,
         1.0, 4.0},
        {"ø10 stirrups alone: 20", "Deutschland", 0, 0, 1.0, 2.0},
        // EN values: durability 15 + 10 = 25
        {"EN, ø25 in ø10: bars 25 = durability 25", "EC-Standardparameter", 0, 2.5, 1.0, 2.5},
        {"EN, ø32 in ø10: 42 - 10 = 32", "EC-Standardparameter", 0, 3.2, 1.0, 3.2},
        // Δc_dev 15: durability 30, stirrups 25, bars 32 + 15 - 10 = 37
        {"EN, Δc_dev 15, ø32 in ø10", "EC-Standardparameter", 1.5, 3.2, 1.0, 3.7},
        // Δc_dev 5: durability 20, stirrups 13, bars 28 + 5 - 8 = 25
        {"EN, Δc_dev 5, ø28 in ø8", "EC-Standardparameter", 0.5, 2.8, 0.8, 2.5},
    };
    for (const Case &c : cases) {
        Set_Active_NAD(c.annex);
        if (c.dc_dev > 0.0) Get_NAD_EC2_Params()->dc_dev = c.dc_dev;
        EXPECT_NEAR(Concrete_Cover(2, 0, c.dia_s, c.dia_sb, c.dia_sb, 0, 0).result, c.result, 1e-9) << c.what;
    }
}

// Bars of different diameters around the bar: the chosen cover is laid to whichever lies outside
// where it stands, so along the thinnest the bar comes nearest to the surface and its bond may take
// off only that one; each enclosing bar's own bond asks its diameter, the thickest governing.
// German annex, XC1: durability 20 mm, Δc_b 10 mm. All in mm.
TEST_F(Cover, BondTakesOffTheThinnestEnclosingBar) {
    struct Case {
        const char *what;
        double dia_s, thickest, thinnest, result;
    } cases[] = {
        // ø12 hangers 22, ø25 bars 35 - 10 = 25 (taking off the hangers' 12 left 23)
        {"ø25 in ø10 stirrups and ø12 hangers", 2.5, 1.2, 1.0, 2.5},
        {"ø25 in ø12 stirrups and hangers", 2.5, 1.2, 1.2, 2.3},
        // ø16 hangers 26 govern over the bars' 22 - 8 = 14
        {"ø12 in ø8 stirrups and ø16 hangers", 1.2, 1.6, 0.8, 2.6},
        {"ø28 in ø6 stirrups and ø10 hangers: 38 - 6", 2.8, 1.0, 0.6, 3.2},
        // a thinnest given thicker than the thickest is the thickest
        {"ø25, thinnest given as ø14 beside ø10", 2.5, 1.0, 1.4, 2.5},
        {"ø25 without enclosing bars: 35", 2.5, 0.0, 0.0, 3.5},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(Concrete_Cover(2, 0, c.dia_s, c.thickest, c.thinnest, 0, 0).result, c.result, 1e-9)
            << c.what;

    // The derivation names the thinnest bar it takes off; the stirrup line keeps the thickest.
    Capture out;
    Print_Concrete_Cover(Concrete_Cover(2, 0, 2.5, 1.2, 1.0, 0, 2.4), "unten", out.f, 2);
    const std::string text = out.text();
    const std::string lines[] = {
             " f\x81r die B\x81gelbewehrung: c\xCE\\min,b\xCEr = \x8C\xCE\\sb\xCEr = 12 mm, \xA3" "c = 10 mm, "
             "c\xCE\\nom,b\xCEr = c\xCE\\min,b\xCEr+\xA3" "c = 22 mm\n",
             "   \x88 c\xCE\\nom,b\xCEr = c\xCE\\nom,l\xCEr-\x8C\xCE\\sb,min\xCEr = 25 mm (d\x81nnster "
             "umschlie\xE1" "ender B\x81gel \x8C\xCE\\sb,min\xCEr = 10 mm)\n",
             " Betondeckung zur B\x81gelbewehrung: c\xCE\\nom\xCEr = 25 mm > c\xCE\\v\xCEr = 24 mm  " +
                 std::string(Oli_Mark_Not_Ok()) + "\n"};
    for (const std::string &line : lines)
        EXPECT_NE(text.find(line), std::string::npos) << Shown(line) << "\nin\n" << Shown(text);
}

// ø25 bars in ø10 stirrups under the German annex (XC1): the derivation line takes the stirrup
// off the bars' cover, and a chosen cover of 20 mm falls short of the 25 mm their bond asks.
TEST_F(Cover, ThickBarsFailAChosenCoverThatTheirBondDoesNotGet) {
    Set_Active_NAD("Deutschland");
    Capture out;
    const ConcreteCover cover = Concrete_Cover(2, 0, 2.5, 1.0, 1.0, 0, 2.0);
    EXPECT_NEAR(cover.result, 2.5, 1e-12);
    EXPECT_EQ(cover.governs, COVER_BOND_BARS);
    EXPECT_FALSE(cover.cover_ok);
    Print_Concrete_Cover(cover, "unten", out.f, 2);
    const std::string text = out.text();
    const std::string line =
        "c\xCE\\nom,l\xCEr = c\xCE\\min,l\xCEr+\xA3" "c = 35 mm\n"
        "   \x88 c\xCE\\nom,b\xCEr = c\xCE\\nom,l\xCEr-\x8C\xCE\\sb\xCEr = 25 mm\n"
        " Betondeckung zur B\x81gelbewehrung: c\xCE\\nom\xCEr = 25 mm > c\xCE\\v\xCEr = 20 mm  " +
        std::string(Oli_Mark_Not_Ok()) + "\n";
    EXPECT_NE(text.find(line), std::string::npos) << Shown(line) << "\nin\n" << Shown(text);
}

TEST_F(Cover, DurabilityCoverIsAtLeast10mm) {
    Set_Active_NAD("EC-Standardparameter");
    NadEC2Params *nad = Get_NAD_EC2_Params();
    nad->c_min_dur[2] = 0.5;
    nad->dc_dur_gamma[2] = 0.2;
    EXPECT_NEAR(Concrete_Cover(2, 0, 0, 0, 0, 0, 0).result, 1.0 + nad->dc_dev, 1e-12);
    nad->dc_dur_add = 1.0;  // reductions below zero stop at 10 mm as well
    nad->c_min_dur[2] = 1.5;
    EXPECT_NEAR(Concrete_Cover(2, 0, 0, 0, 0, 0, 0).result, 1.0 + nad->dc_dev, 1e-12);
}

// The reasoning of an XC4/XF1 face with ø20 bars in ø10 stirrups and a chosen cover of 45 mm, at
// the full detail level, line by line.
TEST_F(Cover, PrintTextInDetail) {
    Capture out;
    const ConcreteCover cover = Concrete_Cover(5, 1, 2.0, 1.0, 1.0, 30.0, 4.5);
    EXPECT_NEAR(cover.result, 4.0, 1e-12);
    Print_Concrete_Cover(cover, "unten", out.f, 2);
    const std::string text = out.text();
    const std::string ok = Oli_Mark_Ok();
    const std::vector<std::string> lines = {
        " \xCE_unten\xCEr: Mindestfestigkeitsklasse, Betondeckung\n",
        "   infolge Bewehrungskorrosion XC4  \x88  C25/30, c\xCE\\min\xCEr = 25 mm, \xA3" "c = 15 mm, "
        "c\xCE\\nom\xCEr = c\xCE\\min\xCEr+\xA3" "c = 40 mm\n",
        " zur Sicherstellung des Verbunds\n",
        " f\x81r die B\x81gelbewehrung: c\xCE\\min,b\xCEr = \x8C\xCE\\sb\xCEr = 10 mm, \xA3" "c = 10 mm, "
        "c\xCE\\nom,b\xCEr = c\xCE\\min,b\xCEr+\xA3" "c = 20 mm\n",
        " f\x81r die L\x84ngsbewehrung: c\xCE\\min,l\xCEr = \x8C\xCE\\s\xCEr = 20 mm, \xA3" "c = 10 mm, "
        "c\xCE\\nom,l\xCEr = c\xCE\\min,l\xCEr+\xA3" "c = 30 mm\n",
        "   \x88 c\xCE\\nom,b\xCEr = c\xCE\\nom,l\xCEr-\x8C\xCE\\sb\xCEr = 20 mm\n",
        " Betondeckung zur B\x81gelbewehrung: c\xCE\\nom\xCEr = 40 mm < c\xCE\\v\xCEr = 45 mm  " + ok + "\n",
        "   infolge Betonangriff XF1  \x88  C25/30\n",
        " Mindestbetong\x81te  C25/30 mit f\xCE\\ck\xCEr = 25.0 N/mm\xFD < vorh f\xCE\\ck\xCEr = 30.0 "
        "N/mm\xFD  " + ok + "\n",
    };
    size_t at = 0;
    for (const std::string &line : lines) {
        const size_t found = text.find(line, at);
        EXPECT_NE(found, std::string::npos) << Shown(line) << "\nin\n" << Shown(text);
        if (found != std::string::npos) at = found + line.size();
    }
}

// The shorter levels, a failed cover and a failed class.
TEST_F(Cover, PrintTextShortAndFailing) {
    struct Case {
        int detail;
        double dia_s, dia_sb, fck, c_v;
        std::string line;
    } cases[] = {
        {0, 0, 0, 0, 0, "   infolge Bewehrungskorrosion XC4  \x88  C25/30\n"},
        {0, 2.0, 1.0, 0, 0,
         "   infolge Bewehrungskorrosion XC4  \x88  C25/30, c\xCE\\nom\xCEr = 40 mm\n"},
        {1, 2.0, 0, 0, 0,
         "   infolge Bewehrungskorrosion XC4  \x88  C25/30, c\xCE\\nom\xCEr = 40 mm, "
         "c\xCE\\nom,l\xCEr = 30 mm \x88 c\xCE\\nom\xCEr = 40 mm\n"},
        {1, 2.0, 1.0, 0, 3.5,
         "   infolge Bewehrungskorrosion XC4  \x88  C25/30, c\xCE\\nom\xCEr = 40 mm, "
         "c\xCE\\nom,b\xCEr = 20 mm, c\xCE\\nom,l\xCEr = 20 mm\n  \x88 c\xCE\\nom\xCEr = 40 mm > "
         "c\xCE\\v\xCEr = 35 mm  " + std::string(Oli_Mark_Not_Ok()) + "\n"},
        {2, 0, 0, 20.0, 0,
         " Mindestbetong\x81te  C25/30 mit f\xCE\\ck\xCEr = 25.0 N/mm\xFD > vorh f\xCE\\ck\xCEr = 20.0 "
         "N/mm\xFD  " + std::string(Oli_Mark_Not_Ok()) + "\n"},
    };
    for (const Case &c : cases) {
        Oli_Reset_Writer_For_Tests();
        Capture out;
        const ConcreteCover cover = Concrete_Cover(5, 0, c.dia_s, c.dia_sb, c.dia_sb, c.fck, c.c_v);
        Print_Concrete_Cover(cover, "", out.f, c.detail);
        EXPECT_NE(out.text().find(c.line), std::string::npos)
            << "detail " << c.detail << "\n" << Shown(c.line) << "\nin\n" << Shown(out.text());
    }
    // Neither class given: nothing at all.
    Capture none;
    const ConcreteCover nothing = Concrete_Cover(0, 0, 2.0, 1.0, 1.0, 30.0, 4.0);
    EXPECT_EQ(nothing.result, 0.0);
    Print_Concrete_Cover(nothing, "oben", none.f, 2);
    EXPECT_EQ(none.text(), "");
}

// The text writes the values the rule took, never sums of its own: a record whose requirements
// differ from what its diameters and Δc would give again is printed as it stands.
TEST_F(Cover, TextWritesWhatTheRuleTook) {
    ConcreteCover cover = Concrete_Cover(2, 0, 2.5, 1.0, 1.0, 0, 3.0);
    ASSERT_EQ(cover.c_nom_b, 20.0);  // ø10 + 10 mm
    cover.c_nom_b = 27.0;
    cover.c_nom_l = 36.0;
    cover.c_l = 33.0;
    cover.c_nom_dur = 21.0;
    cover.c_nom = 33.0;
    cover.cover_ok = false;
    Capture out;
    Print_Concrete_Cover(cover, "unten", out.f, 2);
    const std::string text = out.text();
    for (const std::string &part :
         {std::string("c\xCE\\nom\xCEr = c\xCE\\min\xCEr+\xA3" "c = 21 mm\n"),
          std::string("c\xCE\\nom,b\xCEr = c\xCE\\min,b\xCEr+\xA3" "c = 27 mm\n"),
          std::string("c\xCE\\nom,l\xCEr = c\xCE\\min,l\xCEr+\xA3" "c = 36 mm\n"),
          std::string("c\xCE\\nom,l\xCEr-\x8C\xCE\\sb\xCEr = 33 mm\n"),
          std::string("c\xCE\\nom\xCEr = 33 mm > c\xCE\\v\xCEr = 30 mm  ") + Oli_Mark_Not_Ok()})
        EXPECT_NE(text.find(part), std::string::npos) << Shown(part) << "\nin\n" << Shown(text);
}

}  // namespace
