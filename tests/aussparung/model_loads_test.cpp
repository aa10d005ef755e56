// Load combinations: the zero test over its thresholds, counting, copying, and the table
// "Bemessungsgrößen" of the input protocol in its two forms and its units.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "beton_ec2/aussparung/load_combinations.h"
#include "beton_ec2/aussparung/model.h"
#include "model_fixture.h"
#include "printlist/verdict.h"
#include "zqhost/cp850.h"

using namespace model_test;

namespace {

class Loads : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        Set_Model_Defaults(&model_);
        model_.section_type = SECTION_RECTANGLE;
    }
    // Combinations as (name, N in kN, M in kNm, V in kN).
    struct Lc {
        const char *name;
        double N, M, V;
    };
    void Combinations(std::initializer_list<Lc> list) {
        Alloc_Load_Combinations(&model_, static_cast<int>(list.size()));
        int i = 0;
        for (const Lc &lc : list) {
            std::strcpy(model_.lc[i].name, lc.name);
            model_.lc[i].N = lc.N * 1e3;
            model_.lc[i].M = lc.M * 1e6;
            model_.lc[i].V = lc.V * 1e3;
            ++i;
        }
        Alloc_Results(&model_);
    }
    std::string Table() {
        Capture out;
        Print_Load_Table(&model_, out.f, 2);
        Oli_End_Text(out.f);
        return out.text();
    }
};

// Thresholds: 1 N and 1000 Nmm, each on the stored value.
TEST_F(Loads, NonzeroThresholds) {
    struct Case {
        double N, M, V;
        int nonzero;
    } cases[] = {
        {0.9, 999.0, 0.5, 0},   {1.0, 1000.0, 1.0, 0},   {0.9, 1001.0, 0.5, 1},
        {-1.01, 0.0, 0.0, 1},  {0.0, -1000.5, 0.0, 1},  {0.0, 0.0, -1.5, 1},
    };
    for (const Case &c : cases) {
        const LoadCombination lc{" ", c.N, c.M, c.V};
        EXPECT_EQ(LC_Is_Nonzero(&lc), c.nonzero) << c.N << " " << c.M << " " << c.V;
    }
    EXPECT_EQ(LC_Is_Nonzero(nullptr), 0);

    Combinations({{"a", 0, 0, 0}, {"b", 0.002, 0, 0}, {"c", 0, 0, 0.0005}});
    EXPECT_EQ(Count_Nonzero_LC(&model_), 1);
    EXPECT_EQ(Any_Nonzero_LC(&model_), 1);
    Combinations({{"a", 0, 0, 0}});
    EXPECT_EQ(Any_Nonzero_LC(&model_), 0);
    OpeningModel empty{};
    EXPECT_EQ(Count_Nonzero_LC(&empty), 0);

    LoadCombination target{};
    Copy_Load_Combination(&model_.lc[0], &target);
    EXPECT_STREQ(target.name, "a");
    Copy_Load_Combination(nullptr, &target);
}

// Five combinations or more: a table. A zero combination is left out and the others keep their
// numbers in the whole list.
TEST_F(Loads, TableFromFiveCombinations) {
    Combinations({{"Eigengewicht", 0, 120, 80},
                  {"", 0, 0, 0},
                  {"Schnee", -25, 95.5, 62},
                  {"", 0, 0, 0.0005},
                  {"Wind", 1, -12.4, -4}});
    const std::string text = Table();
    const std::string table =
        "#SHOWTABLE\n0 0 0\n1 1 -1 -1 3\n4.4 4.6 31.5\n"
        " Lk  " "     N\xCE\\Ed\xCEr " "    M\xCE\\y,Ed\xCEr" "    V\xCE\\z,Ed\xCEr" "\n"
        "     " "     kN  " "    kNm  " "     kN  " "\n"
        " 1   " "      0.0" "    120.0" "     80.0" " Eigengewicht\n"
        " 3   " "    -25.0" "     95.5" "     62.0" " Schnee\n"
        " 5   " "      1.0" "    -12.4" "     -4.0" " Wind\n"
        "#END_OF_TEXT\n";
    EXPECT_NE(text.find(table), std::string::npos) << Shown(text);
    EXPECT_NE(text.find("Bemessungsgr\x94\xE1" "en"), std::string::npos);
    EXPECT_NE(text.find("#OLI setFlags 0x280"), std::string::npos);  // 640 before the table
    EXPECT_NE(text.find("#OLI setFlags 0x380"), std::string::npos);  // 896 after it
    EXPECT_NE(text.find("schnittgroessen"), std::string::npos);      // the sketch beside it

    // Without the sketches, and with a column that no combination fills: one column less.
    model_.print.explanatory_sketches = 0;
    model_.lc[0].N = model_.lc[2].N = model_.lc[4].N = 5.0;  // 0.005 kN
    const std::string narrow = Table();
    EXPECT_EQ(narrow.find("schnittgroessen"), std::string::npos);
    EXPECT_NE(narrow.find("4.4 4.6 22.5\n Lk      M\xCE\\y,Ed\xCEr    V\xCE\\z,Ed\xCEr\n"),
              std::string::npos)
        << Shown(narrow);
}

// Four combinations or fewer: one line each, the name in grey on a line of its own.
TEST_F(Loads, LinesUpToFourCombinations) {
    Combinations({{"Eigengewicht", 0, 120, 80}, {"", 0, 0, 0}, {"Schnee", -25, 95.5, 62}, {"", 3, 0, 0}});
    const std::string text = Table();
    EXPECT_EQ(text.find("#SHOWTABLE"), std::string::npos);
    const std::string grey1 = Oli_Grey_Text("Eigengewicht");
    const std::string grey3 = Oli_Grey_Text("Schnee");
    const std::vector<std::string> lines = {
        " Lk 1: \xCEt" + grey1 + "\n  \xCEtM\xCE\\y,Ed\xCEr = 120.0 kNm, V\xCE\\z,Ed\xCEr = 80.0 kN\n",
        " Lk 3: \xCEt" + grey3 + "\n  \xCEtN\xCE\\Ed\xCEr = -25.0 kN, M\xCE\\y,Ed\xCEr = 95.5 kNm, "
                                 "V\xCE\\z,Ed\xCEr = 62.0 kN\n",
        " Lk 4: \xCEtN\xCE\\Ed\xCEr = 3.0 kN\n",
    };
    size_t at = 0;
    for (const std::string &line : lines) {
        const size_t found = text.find(line, at);
        EXPECT_NE(found, std::string::npos) << Shown(line) << "\nin\n" << Shown(text);
        if (found != std::string::npos) at = found + line.size();
    }
    EXPECT_EQ(text.find("Lk 2"), std::string::npos);
}

// A value that rounds to zero prints "0.0", never "-0.0": a file's "-0.000" (stored as -0 N) and
// -0.04 kNm in the table, -0.04 kN in the lines.
TEST_F(Loads, AValueThatRoundsToZeroHasNoSign) {
    Combinations({{"a", -0.0, 10, 5}, {"b", 1, -0.04, 5}, {"c", 1, 2, 3}, {"d", 1, 2, 3}, {"e", 1, 2, 3}});
    const std::string table = Table();
    EXPECT_NE(table.find(" 1   " "      0.0" "     10.0" "      5.0" " a\n"), std::string::npos) << Shown(table);
    EXPECT_NE(table.find(" 2   " "      1.0" "      0.0" "      5.0" " b\n"), std::string::npos) << Shown(table);
    EXPECT_EQ(table.find("-0.0"), std::string::npos) << Shown(table);
    Combinations({{"", -0.04, 10, 5}});
    Oli_Reset_Writer_For_Tests();
    const std::string lines = Table();
    EXPECT_NE(lines.find("N\xCE\\Ed\xCEr = 0.0 kN, M\xCE\\y,Ed\xCEr = 10.0 kNm"), std::string::npos) << Shown(lines);
    EXPECT_EQ(lines.find("-0.0"), std::string::npos) << Shown(lines);
}

TEST_F(Loads, UnitsOfTheTable) {
    struct Case {
        int units, section;
        const char *line;
    } cases[] = {
        {LC_UNITS_KN_KNCM, SECTION_RECTANGLE, "M\xCE\\y,Ed\xCEr = 1234.6 kNcm\n"},
        {LC_UNITS_KN_KNM, SECTION_RECTANGLE, "M\xCE\\y,Ed\xCEr = 12.3 kNm\n"},
        {LC_UNITS_N_NM, SECTION_RECTANGLE, "M\xCE\\y,Ed\xCEr = 12345.7 Nm\n"},
        {LC_UNITS_KN_KNM, SECTION_SLAB, "M\xCE\\y,Ed\xCEr = 12.3 kNm/m\n"},
        {LC_UNITS_KN_KNCM, SECTION_SLAB, "M\xCE\\y,Ed\xCEr = 1234.6 kNcm/m\n"},
        {7, SECTION_RECTANGLE, "M\xCE\\y,Ed\xCEr = 12345678.0 \n"},
    };
    for (const Case &c : cases) {
        Combinations({{"", 0, 0, 0}});
        model_.lc[0].M = 12345678.0;
        model_.lc_units = c.units;
        model_.section_type = c.section;
        Oli_Reset_Writer_For_Tests();
        const std::string text = Table();
        EXPECT_NE(text.find(c.line), std::string::npos) << c.units << "\n" << Shown(text);
    }
    // Nothing for a single zero combination or without a stream.
    Combinations({{"leer", 0, 0, 0}});
    EXPECT_EQ(Table(), "");
    Print_Load_Table(&model_, nullptr, 2);
}

}  // namespace
