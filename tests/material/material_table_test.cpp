// Material table in the print list: the C30/37 with B500B reference (hand-written golden file), the
// variants of the concrete table (lightweight, ÖNORM, nonlinear law, old code), the steel rows of
// two layers and reference steels, the notes, the tables that are left out, and the exponent column.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "material/material_set.h"
#include "material/material_table.h"
#include "support/test_support.h"
#include "zqhost/cp850.h"

namespace {

using zq_test::Read_Stream;
using zq_test::Golden;

// One concrete entry and two steel entries under EN 1992-1-1 with γc 1.5, γs 1.15, α 0.85.
class MaterialTableTest : public ::testing::Test {
protected:
    MaterialSet set{};

    void SetUp() override {
        MaterialSet_Init(&set);
        ASSERT_EQ(MaterialSet_Alloc(&set, 1, 2), 0);
        set.new_code = 1;
        set.en1992_1_1 = 1;
        set.situation = 2;
        set.gamma_c = 1.5;
        set.gamma_s = 1.15;
        set.concrete[0].grade = 9;  // C30/37
        set.concrete[0].density = 2200;
        set.concrete[0].alpha = 0.85;
        set.steel[0].index = set.steel[1].index = 4;  // B500B
    }
    void TearDown() override { MaterialSet_Free(&set); }

    std::string table(int extra = 13, int two_layers = 1, const void *nonlinear = nullptr, int legend = 1) {
        EXPECT_LE(MaterialSet_Compute(&set, 0), 1);
        FILE *f = std::tmpfile();
        EXPECT_NE(f, nullptr);
        if (!f) return {};
        EXPECT_EQ(Material_Table(f, &set, extra, two_layers, nonlinear, legend, 1.0, 5), 0);
        std::string text = Read_Stream(f);
        std::fclose(f);
        return text;
    }
};

// Written by hand from the table formats: C30/37 (fck 30, α 0.85, εc2 -2, εcu2 -3.5, n 2, Ecm 32836.6,
// fctm 2.896) and B500B as the design uses it (fyk 500, ftk 1.05·500 = 525, εuk 25, Es 200000); both
// layers hold B500B, so the steel table has one row.
TEST_F(MaterialTableTest, C30_37WithB500B) {
    EXPECT_EQ(table(), Golden("material_table_c30_b500b.oli"));
}

TEST_F(MaterialTableTest, VariantsOfTheTables) {
    static const int kNonlinear = 1;
    struct Case {
        const char *what;
        void (*fill)(MaterialSet &);
        int extra;
        const void *nonlinear;
        std::vector<std::string> present, absent;
    };
    const std::vector<Case> cases = {
        {"lightweight C25/30: its LC name and the density column",
         [](MaterialSet &s) {
             s.concrete[0].grade = 8;
             s.concrete[0].lightweight = 1;
             s.concrete[0].density = 1800;
         },
         13, nullptr,
         {"\n LC25/28  25.0 ", "   \xCB\xCE\\c\xCEr     E\xCE\\cm", "kg/m\xCE/3\xCEr", " 1800",
          ", Rohdichte \xCB\xCE\\c\xCEr\n0 0 -1 -1\n"},
         {" C25/30"}},
        {"ÖNORM: the design shear stress in place of α, five legend lines",
         [](MaterialSet &s) {
             s.en1992_1_1 = 0;
             s.oenorm = 1;
             s.concrete[0].grade = 22;
         },
         13, nullptr,
         {"f\xCE\\ck\xCEr   \xD6\xCE\\d\xCEr   \xBE", "MN/m\xCE/2\xCEr MN/m\xCE/2\xCEr  \x89", " 0.240",
          "#SHOWTABLE\n0 0 5\n", "  Rechenwert der Schubspannungen \xD6\xCE\\d\xCEr\n",
          "Zylinderdruckfestigkeit f\xCE\\cd\xCEr = f\xCE\\ck\xCEr / \xC0"},
         {"0.850"}},
        {"nonlinear law: fcm and the strains εc1, εc1u",
         [](MaterialSet &) {}, 13, &kNonlinear,
         {" Beton     f\xCE\\ck\xCEr   f\xCE\\cm\xCEr  \xBE\xCE\\c1\xCEr   \xBE\xCE\\c1u\xCEr", " C30/37   30.0  38.0",
          " Charakteristische Druckfestigkeit f\xCE\\ck\xCEr, Mittelwert der Zylinderdruckfestigkeit"},
         {"0.850", "Bemessungswert der Zylinderdruckfestigkeit"}},
        {"user-defined steels in both layers: two rows, bottom and top marked",
         [](MaterialSet &s) {
             for (int i = 0; i < 2; ++i) {
                 s.steel[i].index = 13;
                 s.steel[i].fy = 450 + 50 * i;
             }
         },
         13, nullptr,
         {"\nfrei \xCET(unten)\xCEr 450.0  450.0", "\nfrei \xCET(oben)\xCEr  500.0  500.0"},
         {}},
        {"a reference steel from the table with its own ductility: B550B",
         [](MaterialSet &) {}, 8, nullptr,
         {" B500B        500.0  525.0 25.00 200000.0\n B550B        550.0  594.0 50.00 200000.0\n"},
         {}},
        {"a reference steel the set holds is no reference",
         [](MaterialSet &s) { s.steel[1].index = 8; }, 8, nullptr,
         {" B550B        550.0  577.5 25.00 200000.0\n#END_OF_TEXT"},
         {"594.0"}},
        {"glass-fibre bars: the set turns to user factors, the note follows",
         [](MaterialSet &s) { s.steel[1].index = 5; }, 13, nullptr,
         {"\n#OLI setYPositionCM 1 -0.600\n#SHOWTABLE\n0 0 1\n ComBAR GFK: Bewehrung aus glasfaserverst\x84rktem "
          "Kunststoff von Sch\x94" "ck Bauteile GmbH (Zulassung Z-1.6-238 vom 8.7.2019)\n0 0 -1 -1\n#END_OF_TEXT\n"},
         {"Gittertr"}},
        {"lattice girder as reference steel: its note",
         [](MaterialSet &) {}, 6, nullptr,
         {" Gittertr\x84ger: Synonym f\x81r Bewehrung mit f\xCE\\yk\xCEr = 420 N/mm\xCE/2\xCEr (weitere "
          "Informationen s. Handbuch)\n"},
         {"ComBAR"}},
        {"old code: βWN, βR and the old steels, one reference row",
         [](MaterialSet &s) {
             s.new_code = 0;
             s.concrete[0].grade = 1;
             s.steel[0].index = 2;
             s.steel[1].index = 1;
         },
         0, nullptr,
         {"#SHOWTABLE\n0 0 0\n1 1 -1 -1 1\n5.5\n Beton   \xBB\xCE\\WN\xCEr    \xBB\xCE\\R\xCEr    \xBE\xCE\\b1\xCEr",
          "\n  B25   25.0   17.5 -2.00    2.00", "#SHOWTABLE\n0 0 3\n  W\x81rfeldruckfestigkeit",
          " Bewehrung      \xBB\xCE\\S\xCEr      E\xCE\\s\xCEr\n",
          "\n BSt 500       500.0 210000.0\n BSt 420       420.0 210000.0\n BSt 220/340   220.0 210000.0\n",
          "#SHOWTABLE\n0 0 2\n Streckgrenze der Bewehrung \xBB\xCE\\S\xCEr\n"},
         {"f\xCE\\yk"}},
    };
    for (const Case &c : cases) {
        TearDown();  // a fresh reference set for every case
        SetUp();
        c.fill(set);
        const std::string text = table(c.extra, 1, c.nonlinear);
        for (const std::string &p : c.present) EXPECT_NE(text.find(p), std::string::npos) << c.what << ": " << p;
        for (const std::string &a : c.absent) EXPECT_EQ(text.find(a), std::string::npos) << c.what << ": " << a;
    }
}

// Without the legend each table ends with its rows; one layer shows the first steel only.
TEST_F(MaterialTableTest, WithoutLegendOneLayer) {
    set.steel[1].index = 8;
    const std::string text = table(13, 0, nullptr, 0);
    EXPECT_EQ(text.find("#SHOWTABLE\n0 0 4"), std::string::npos);
    EXPECT_EQ(text.find("#SHOWTABLE\n0 0 3"), std::string::npos);
    EXPECT_NE(text.find(" 2.896\n#END_OF_TEXT\n"), std::string::npos);
    EXPECT_NE(text.find(" B500B        500.0  525.0 25.00 200000.0\n#END_OF_TEXT\n"), std::string::npos);
    EXPECT_EQ(text.find("B550B"), std::string::npos);
}

// A negative first grade leaves out the concrete table and the side-by-side layout; a negative
// first steel as well leaves out everything.
TEST_F(MaterialTableTest, TablesLeftOut) {
    set.concrete[0].grade = -1;
    FILE *f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    Material_Table(f, &set, 13, 1, nullptr, 1, 1.0, 5);
    const std::string steel_only = Read_Stream(f);
    std::fclose(f);
    EXPECT_EQ(steel_only.find("Beton"), std::string::npos);
    EXPECT_EQ(steel_only.find("storeYPosition"), std::string::npos);  // also "restore..."
    EXPECT_EQ(steel_only.find("setYPositionCM 4"), std::string::npos);
    EXPECT_EQ(steel_only.find("0x80001"), std::string::npos);
    EXPECT_NE(steel_only.find(" Bewehrung "), std::string::npos);

    set.steel[0].index = -1;
    f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    Material_Table(f, &set, 13, 1, nullptr, 1, 1.0, 5);
    EXPECT_EQ(std::ftell(f), 0);
    Material_Table(f, nullptr, 13, 1, nullptr, 1, 1.0, 5);
    EXPECT_EQ(std::ftell(f), 0);
    std::fclose(f);

    // A concrete table alone ends after the concrete.
    set.concrete[0].grade = 9;
    f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    Material_Table(f, &set, 13, 1, nullptr, 0, 1.0, 5);
    const std::string concrete_only = Read_Stream(f);
    std::fclose(f);
    EXPECT_EQ(concrete_only.find("Bewehrung"), std::string::npos);
    EXPECT_EQ(concrete_only.find("restoreYPosition"), std::string::npos);
    EXPECT_EQ(concrete_only.substr(concrete_only.size() - 13), "#END_OF_TEXT\n");
}

TEST(ExponentText, Column) {
    const struct { double n; const char *text; } rows[] = {
        {2.0, "  2.00"}, {1.4, "  1.40"}, {99.996, "100.00"}, {100.0, " Block"}, {-0.5, "  --- "}};
    for (const auto &r : rows) EXPECT_STREQ(Exponent_Text(r.n), r.text) << r.n;
}

}  // namespace
