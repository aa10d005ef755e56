// Load-combination table and factor texts; symbol legend and literature list; picture inserts,
// rules and rasters; the quantity table.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../../printlist/fresh_print_list.h"
#include "../../printlist/oli_capture.h"
#include "extras/printlist/load_comb_table.h"
#include "extras/printlist/oli_inserts.h"
#include "extras/printlist/oli_legend_list.h"
#include "extras/printlist/quantity_table.h"
#include "itools/memory.h"
#include "zqhost/cp850.h"

namespace {

using LoadCombinations = FreshPrintList;
using Legend = FreshPrintList;
using Inserts = FreshPrintList;

const char *Situation(int s) { return s == 0 ? "P/T" : "A"; }

void Factors(LoadCombinationList &l, int k, std::vector<double> a, std::vector<double> b) {
    for (size_t c = 0; c < a.size(); ++c) {
        l.combinations[k].factors_a[c] = a[c];
        l.combinations[k].factors_b[c] = b[c];
    }
}

// Three combinations of three load cases with names (one missing) and design situations.
TEST_F(LoadCombinations, TableWithNamesAndSituations) {
    LoadCombinationList l;
    Load_Comb_Init(3, 3, &l);
    l.hide_names = 0;
    l.situation_name = Situation;
    l.combinations[0].name = Mem_Strdup("Grund");
    l.combinations[2].name = Mem_Strdup("Wind");
    l.combinations[1].situation = 1;
    Factors(l, 0, {1.35, 1.35, 1.5}, {1, 1, 0.7});
    Factors(l, 2, {1, 1, 1.5}, {1, 0, 1});
    OliCapture out;
    Load_Comb_Table(out.f, &l);
    EXPECT_EQ(Shown(out.text()), Shown(Golden("load_combinations.oli")));
    EXPECT_STREQ(Load_Comb_Factor_Text(1), "Lf1+Lf2+Lf3");
    EXPECT_STREQ(Load_Comb_Factor_Text(3), "???");
    EXPECT_STREQ(Load_Comb_Factor_Text(-1), "???");
    Load_Comb_Free(&l);
    EXPECT_EQ(l.combinations, nullptr);
    EXPECT_EQ(l.combination_count, 0);
}

TEST_F(LoadCombinations, FactorTexts) {
    struct Case {
        const char *what;
        std::vector<double> a, b;
        std::vector<int> numbers;
        const char *text;
    };
    const Case cases[] = {
        {"equal factors grouped", {1.35, 1.35, 1.5}, {1, 1, 0.7}, {1, 2, 3},
         "1.35\xCE/.\xCEr(Lf1+Lf2)+1.5\xCE/.\xCEr0.7\xCE/.\xCErLf3"},
        {"factors of one: no brackets", {1, 1}, {1, 1}, {1, 2}, "Lf1+Lf2"},
        {"a case numbered -1 is left out", {2, 2, 2}, {1, 1, 1}, {1, -1, 3}, "2\xCE/.\xCEr(Lf1+Lf3)"},
        {"a factor 0 in either row leaves the case out", {0, 1.5, 1}, {1, 1, 0}, {4, 5, 6}, "1.5\xCE/.\xCErLf5"},
        {"a group in between joins its later cases", {1.5, 1, 1.5}, {1, 1, 1}, {1, 2, 3},
         "1.5\xCE/.\xCEr(Lf1+Lf3)+Lf2"},
        {"no case takes part", {0, 0}, {1, 1}, {1, 2}, ""},
    };
    for (const Case &c : cases) {
        LoadCombinationList l;
        Load_Comb_Init(int(c.a.size()), 1, &l);
        for (size_t k = 0; k < c.numbers.size(); ++k) l.case_numbers[k] = c.numbers[k];
        Factors(l, 0, c.a, c.b);
        Load_Comb_Table(nullptr, &l);
        EXPECT_STREQ(Load_Comb_Factor_Text(0), c.text) << c.what;
        Load_Comb_Free(&l);
    }
}

const char *Long_Name(int) { return "Eigengewicht-und-Ausbau"; }

// Every part of a factor text is bounded: a case name keeps 10 characters, a text its slot of at
// most 75 bytes; eleven combinations set the long-table flag; no file: only the closing flag.
TEST_F(LoadCombinations, BoundsAndFlags) {
    LoadCombinationList l;
    Load_Comb_Init(12, 11, &l);
    l.case_name = Long_Name;
    for (int c = 0; c < 12; ++c) l.combinations[0].factors_a[c] = 1.0 + 0.05 * c;
    OliCapture none;
    Load_Comb_Table(nullptr, &l);
    // Cut to the 74 bytes of its slot, less the markup escape that would stand there alone.
    EXPECT_EQ(std::string(Load_Comb_Factor_Text(0)).substr(59), "Eigengewic+1.2");
    EXPECT_EQ(std::string(Load_Comb_Factor_Text(1)).substr(0, 22), "Eigengewic+Eigengewic+");
    OliCapture out;
    Load_Comb_Table(out.f, &l);
    EXPECT_EQ(out.text().substr(0, 21), "\n#OLI setFlags 0x280\n");
    Load_Comb_Free(&l);
}

// The legend in both print forms, each entry written as its caller meant it, and the literature
// list the references of the legend numbered.
TEST_F(Legend, BothFormsAndLiterature) {
    Oli_Clear_Legend();
    Oli_Clear_Literature();
    EXPECT_EQ(Oli_Add_Legend("f\xCE\\" "ck", "charakteristische Zylinderdruckfestigkeit"), 53);
    EXPECT_EQ(Oli_Add_Legend("f\xCE\\" "ck", "nochmals"), 0);
    Oli_Add_Legend_Int("n\xCE\\%d", "Anzahl der Lagen: %d", 2);
    Oli_Add_Legend_Ref("\xC0\xCE\\" "c", "Teilsicherheitsbeiwert nach [%d]", "DIN EN 1992-1-1");
    Oli_Add_Legend_Int_Ref("k\xCE\\%d", "Beiwert nach [%d]", 1, "Heft 599, DAfStb");
    EXPECT_EQ(Oli_Add_Literature("DIN EN 1992-1-1"), 1);
    EXPECT_EQ(Oli_Literature_Count(), 2);
    OliCapture out;
    Oli_Print_Legend_Flow(out.f);
    Oli_Print_Legend_Tabs(out.f);
    Oli_Print_Literature(out.f);
    EXPECT_EQ(Shown(out.text()), Shown(Golden("legend.oli")));
}

// Symbols, references and already formatted texts are data: a "%" in them prints as it stands.
TEST_F(Legend, TextsAreDataNotFormats) {
    Oli_Clear_Legend();
    Oli_Clear_Literature();
    Oli_Add_Legend("%s%n", "Anteil in %");
    Oli_Add_Legend("a", "100%% = %d", 7);
    Oli_Add_Legend_Ref("%d", "Wert 100%% nach [%d]", "Normen %s %n");
    Oli_Add_Legend_Int_Ref("x%d", "Bild [%d]", 5, "Heft %d");
    EXPECT_STREQ(OliLegend[0].line, "%s%n\xCEr - Anteil in %\xCEr");
    EXPECT_STREQ(OliLegend[1].line, "a\xCEr - 100% = 7\xCEr");
    EXPECT_STREQ(OliLegend[2].line, "%d\xCEr - Wert 100% nach [1]\xCEr");
    EXPECT_STREQ(OliLegend[3].line, "x5\xCEr - Bild [2]\xCEr");
    OliCapture out;
    Oli_Print_Literature(out.f);
    EXPECT_NE(out.text().find("  [1] Normen %s %n\n  [2] Heft %d\n"), std::string::npos);
}

TEST_F(Legend, MarksDropsAndFullLists) {
    Oli_Clear_Legend();
    Oli_Clear_Literature();
    Oli_Add_Legend("a", "eins");
    EXPECT_EQ(Oli_Mark_Legend(), 1);
    Oli_Add_Legend("b", "zwei");
    Oli_Add_Legend("c", "drei");
    EXPECT_EQ(Oli_Reset_Legend(), 1);
    EXPECT_EQ(Oli_Add_Legend("b", "zwei"), 12);  // withdrawn, so new again
    Oli_Drop_Legend(5);
    EXPECT_EQ(Oli_Legend_Count(), 0);
    for (int i = 0; i < 80; ++i) Oli_Add_Legend_Int("s%d", "Nr. %d", i);
    EXPECT_EQ(Oli_Legend_Count(), 75);
    EXPECT_EQ(Oli_Add_Legend("neu", "kein Platz"), 0);
    // A symbol longer than its field is kept cut, and the cut symbol is what later ones meet.
    Oli_Clear_Legend();
    const std::string long_symbol(40, 'y');
    EXPECT_GT(Oli_Add_Legend(long_symbol.c_str(), "lang"), 0);
    EXPECT_EQ(std::strlen(OliLegend[0].symbol), 25u);
    EXPECT_EQ(Oli_Add_Legend(long_symbol.c_str(), "lang"), 0);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Oli_Add_Literature(("Quelle " + std::to_string(i)).c_str()), i + 1);
    EXPECT_EQ(Oli_Add_Literature("Quelle 21"), 0);
    EXPECT_EQ(Oli_Add_Literature("Quelle 3"), 4);
    OliCapture empty;
    Oli_Clear_Literature();
    Oli_Print_Literature(empty.f);
    Oli_Print_Legend_Flow(nullptr);
    EXPECT_EQ(empty.text(), "");
}

TEST_F(Inserts, RulesRastersAndPictures) {
    OliCapture out;
    Oli_Rule(out.f, 1.7);
    Oli_Rule(out.f, -0.2);
    Oli_Double_Rule(out.f, 1.0);
    Oli_Rule_Markup(out.f, 0.1, 0.2, 1.5, -1.0);
    Oli_Raster(out.f, 0, 65);
    Oli_Raster(out.f, 1, 65);
    Oli_Raster_Markup(out.f, 1, 3, 0.1, 0.2, 0.8, 0.2);
    EXPECT_STREQ(Oli_Set_Picture_Prefix("Stahl\\"), "Stahl\\");
    Oli_Picture(out.f, 2.0, 1.5, "BILD.OCM");
    Oli_Framed_Picture(out.f, 2.0, 1.5, "BILD.OCM");
    Oli_Picture(nullptr, 2.0, 1.5, "BILD.OCM");
    Oli_Rule(nullptr, 1.0);
    EXPECT_EQ(Shown(out.text()), Shown(Golden("inserts.oli")));
    const std::string long_prefix(150, 'p');
    EXPECT_EQ(std::strlen(Oli_Set_Picture_Prefix(long_prefix.c_str())), 99u);
}

TEST_F(Inserts, QuantityTable) {
    const double concrete[] = {12.5, OLI_NOT_GIVEN}, steel[] = {105.0, 98.25};
    OliQuantityRow rows[2] = {};
    std::strcpy(rows[0].name, "Beton");
    std::strcpy(rows[0].type, "kN");
    rows[0].width = 6;
    rows[0].decimals = 1;
    rows[0].values = concrete;
    rows[0].factor = 1.0;
    std::strcpy(rows[1].name, "Stahl");
    std::strcpy(rows[1].type, "kg");
    rows[1].width = 6;
    rows[1].decimals = 2;
    rows[1].values = steel;
    rows[1].factor = 1.0;
    OliCapture out;
    Oli_Quantity_Table(out.f, 2, 2, rows);
    EXPECT_EQ(Shown(out.text()), Shown(Golden("quantity_table.oli")));
    // One row and one case: no rule under it, two rule positions.
    OliCapture one;
    Oli_Quantity_Table(one.f, 1, 1, rows);
    EXPECT_NE(one.text().find(" 0 0 -1 -1 2\n 6.000000 10.000000\n"), std::string::npos) << Shown(one.text());
    EXPECT_EQ(one.text().find("\xCEL"), std::string::npos);
}

}  // namespace
