// Annex parameter lists of EN 1990, 1993, 1995, 1996 and 1999 in the print list, and which rows and
// lists the display filter of the running program lets through.
#include <gtest/gtest.h>

#include <string>

#include "annex/nad_filter.h"
#include "annex/nad_print.h"
#include "annex/nad_set.h"
#include "annex_test_env.h"
#include "annex_test_util.h"
#include "zqhost/test_api.h"

using namespace annex_test;

namespace {

int Count(const std::string &text, const std::string &what) {
    int n = 0;
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

class NadPrintLists : public ::testing::Test {
protected:
    void SetUp() override {
        NAD_Reset_For_Tests();
        NAD_Filter_Reset_For_Tests();
        env.Use("EXEC", "EXEC");
    }
    void TearDown() override { NAD_Filter_Reset_For_Tests(); }
    // The running program has the filter file given, with the application number given.
    void Run_As(int application, const std::string &filter) {
        env.Write("EXEC/PROG/APP" + std::to_string(application) + ".DEF", filter);
        setenv("ZQHOST_APPNO", std::to_string(application).c_str(), 1);
        Scan_NAD_Applications();
    }
    template <class Print>
    std::string Printed(Print print) {
        return Write_To_String([&](FILE *f) { print(f); });
    }
    TempEnvironment env;
    zqhost::test::Session session;
};

}  // namespace

TEST_F(NadPrintLists, LoadFactorTablesOfBuildingsAndBridges) {
    Run_As(771, "#NADS 0\n");  // no entry: everything shown
    const std::string all = Printed([](FILE *f) { return Print_NAD_LoadFactors_If_Used(f); });
    EXPECT_EQ(Count(all, " Lastfaktoren (Hochbau) des nationalen Anhangs\n"), 1);
    EXPECT_EQ(Count(all, " Lastfaktoren (Br\x81" "ckenbau) des nationalen Anhangs\n"), 1);
    EXPECT_EQ(Count(all, "#SHOWTABLE"), Count(all, "#END_OF_TEXT"));
    EXPECT_NE(all.find(" st\x84ndige Lasten                    1.35  1.00\n"), std::string::npos);
    // The accidental action only in its own situation, the earthquake in its own.
    EXPECT_EQ(Count(all, " au\xE1" "ergew\x94hnliche Einwirkungen     "), 1);
    EXPECT_NE(all.find(" LM 71                               0.80   a    0.00\n"), std::string::npos);
    EXPECT_NE(all.find(" \xCEHa \xCEr 0.80 wenn nur 1 Gleis belastet wird\n"), std::string::npos);
    EXPECT_EQ(all.find("#SHOWTABLE\n1 0 0\n Nationale Anh"), std::string::npos);  // only with a filter entry

    // Building rules hidden by the filter: only the bridge tables.
    NAD_Filter_Reset_For_Tests();
    Run_As(60, "#NADS -1\n01 1 1 1 1 1 1 1 1 1\n");
    const std::string bridges = Printed([](FILE *f) { return Print_NAD_EC0(f); });
    EXPECT_EQ(Count(bridges, "(Hochbau)"), 0);
    EXPECT_EQ(Count(bridges, "(Br\x81" "ckenbau)"), 1);
    EXPECT_EQ(Count(bridges, "#SHOWTABLE\n1 0 0\n Nationale Anh\x84nge zu den Eurocodes\n"), 1);
}

TEST_F(NadPrintLists, SteelListsOfApplication151) {
    Run_As(151, "#NADS 8\n");
    const std::string printed = Printed([](FILE *f) { Print_NAD_EC3(f); });
    EXPECT_NE(printed.find(" 6.1(1)       st\x84ndige/vor\x81" "berg. Situation  Teilsicherheitsbeiwerte f\x81r Baustahl\n"),
              std::string::npos);
    EXPECT_NE(printed.find("              \xC0\xCE\\M0\xCEr     = 1.00 "), std::string::npos);
    EXPECT_NE(printed.find("              \xC0\xCE\\M2\xCEr     = 1.25 "), std::string::npos);
    EXPECT_NE(printed.find("              au\xE1" "ergew\x94hnliche Situation    Teilsicherheitsbeiwerte"), std::string::npos);
    EXPECT_NE(printed.find(" 6.3.2.2(2)   Faktor f zur Modifizierung    Biegedrillknicken\n"), std::string::npos);
    EXPECT_EQ(Count(printed, "\xC0\xCE\\M0\xCEr"), 2);  // persistent and accidental
    // The lists of EN 1993-1-8, 1-5, 1-9 and 6 are not written at all, not even their head.
    for (const char *other : {"EN 1993-1-8", "EN 1993-1-5", "EN 1993-1-9", "EN 1993-6", "EN 1993-1-2"})
        EXPECT_EQ(printed.find(other), std::string::npos) << other;
    EXPECT_EQ(printed.find(" 5.3.2(3)b)"), std::string::npos);
}

TEST_F(NadPrintLists, TimberClauseTableOnlyForApplication74) {
    Run_As(74, "#NADS 32\n");
    const std::string printed = Printed([](FILE *f) { return Print_NAD_EC5(f); });
    EXPECT_NE(printed.find(" Kapitel      Wert                          Bedeutung\n"), std::string::npos);
    EXPECT_NE(printed.find(" Tab. 2.3     \xC0\xCE\\M\xCEr = 1.30                     Vollholz\n"), std::string::npos);
    for (const char *hidden : {"Materialsicherheitsbeiwerte", "Modifikationsbeiwerte", "Verformungsbeiwerte",
                               "Verformungsgrenzwerte", "Torsionsspannungen", "Netto-Enddurchbiegung", "Kippschlankheit"})
        EXPECT_EQ(printed.find(hidden), std::string::npos) << hidden;
    // EC values (no national rules): the recommended crack factors follow the clause table.
    EXPECT_NE(printed.find(" k\xCE\\cr\xCEr = 0.67   f\x81r Voll- und Brettschichtholz\n"), std::string::npos);
}

TEST_F(NadPrintLists, MasonryRowsByApplication) {
    struct Case {
        int application;
        int rows;
    };
    for (const Case c : {Case{94, 4}, Case{50, 2}}) {
        NAD_Filter_Reset_For_Tests();
        Run_As(c.application, "#NADS 64\n");
        const std::string printed = Printed([](FILE *f) { Print_NAD_EC6(f); });
        EXPECT_EQ(Count(printed, "\xC0\xCE\\M\xCEr = "), c.rows) << c.application;
        EXPECT_NE(printed.find(" 2.4.4        \xC0\xCE\\M\xCEr = 1.00 "), std::string::npos) << c.application;
        EXPECT_NE(printed.find(" EN 1996-1-1 (EC 6)\n"), std::string::npos);
    }
}

TEST_F(NadPrintLists, AluminiumFactorsUnderTheirOwnSymbols) {
    Run_As(771, "#NADS 0\n");
    const std::string printed = Printed([](FILE *f) { Print_NAD_EC9(f); });
    EXPECT_NE(printed.find("              \xC0\xCE\\Mw\xCEr     = 1.25                Schwei\xE1verbindungen"), std::string::npos);
    EXPECT_NE(printed.find("              \xC0\xCE\\Ma\xCEr     = 3.00                Geklebte Verbindungen"), std::string::npos);
    EXPECT_NE(printed.find("              C       = 1.20                Konstante, ANMERKUNG 2"), std::string::npos);
    EXPECT_EQ(Count(printed, "\xC0\xCE\\Mw\xCEr"), 1);
}

// Every list is code page 850: a German letter that slipped into a list as UTF-8 (two bytes 0xC2 or
// 0xC3 and a continuation byte, which the print font shows as two box glyphs) is caught here. All
// rows are shown, and the records are switched to the national rows and the other text choices.
TEST_F(NadPrintLists, EveryListIsCodePage850) {
    Run_As(771, "#NADS 0\n");
    auto utf8_at = [](const std::string &text) {
        for (size_t i = 0; i + 1 < text.size(); ++i) {
            const unsigned char a = text[i], b = text[i + 1];
            if ((a == 0xC2 || a == 0xC3) && b >= 0x80 && b <= 0xBF) return i;
        }
        return std::string::npos;
    };
    auto all_lists = [](FILE *f) {
        Print_NAD_EC0(f);
        Print_NAD_EC2(f);
        Print_NAD_EC3(f);
        Print_NAD_EC5(f);
        Print_NAD_EC6(f);
        Print_NAD_EC9(f);
    };
    for (int variant = 0; variant < 2; ++variant) {
        if (variant == 1) {
            NadEC5Params *ec5 = Get_NAD_EC5_Params();
            ec5->rules_indicator = 1;
            ec5->deflection_combination = 2;  // the quasi-permanent combination
            ec5->kcr_choice = 2;
            NadEC2Params *ec2 = Get_NAD_EC2_Params();
            ec2->rules_indicator = 1;
            ec2->form_as_min_beam = ec2->form_rho_w_min = ec2->form_as_vmin_wall = NAD_EC2_FORM_CONSTANT;
        }
        const std::string printed = Write_To_String(all_lists);
        const size_t at = utf8_at(printed);
        EXPECT_EQ(at, std::string::npos) << "variant " << variant << ": "
                                         << printed.substr(at == std::string::npos ? 0 : at - std::min<size_t>(at, 40), 60);
    }
    const std::string national = Write_To_String([](FILE *f) { Print_NAD_EC5(f); });
    EXPECT_NE(national.find(" quasist\x84ndiger Kombination\n"), std::string::npos);
}
