// EN 1992 parameter lists of the active annex set in the print list: the clause table against a
// hand-written golden file, the forms of the rows by form field and rules indicator, and which
// lists the display flags let through.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "annex/nad_filter.h"
#include "annex/nad_print.h"
#include "annex/nad_set.h"
#include "annex_test_env.h"
#include "annex_test_util.h"
#include "support/test_support.h"
#include "zqhost/test_api.h"

using namespace annex_test;

namespace {

using zq_test::Golden;

bool Has_Line(const std::string &text, const std::string &line) { return text.find(line) != std::string::npos; }

class NadPrintEC2 : public ::testing::Test {
protected:
    void SetUp() override {
        NAD_Reset_For_Tests();
        NAD_Filter_Reset_For_Tests();
        setenv("ZQHOST_APPNO", "771", 1);
    }
    TempEnvironment env;
    zqhost::test::Session session;
};

}  // namespace

// With the EC defaults and no display filter every row is printed.
TEST_F(NadPrintEC2, ClauseTableOfTheEcValues) {
    const std::string printed = Write_To_String([](FILE *f) { Print_NAD_EC2_Params(f); });
    const std::string golden = Golden("nad_ec2_params_ec.oli");
    ASSERT_FALSE(golden.empty());
    const auto a = Split_Lines(printed), b = Split_Lines(golden);
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) EXPECT_EQ(a[i], b[i]) << "line " << i + 1;
    EXPECT_EQ(a.size(), b.size());
}

TEST_F(NadPrintEC2, RowFormsByFormFieldAndRules) {
    NadEC2Params &r = *Get_NAD_EC2_Params();
    struct Case {
        const char *what;
        void (*change)(NadEC2Params &);
        std::string line;
        bool present;
    };
    const Case cases[] = {
        {"minimum beam area as a value in cm²", [](NadEC2Params &p) { p.form_as_min_beam = 1, p.as_min_beam = 2.5; },
         " 9.2.1.1(1)   A\xCE\\s,min\xCEr = 2.50  cm\xFD            Mindestbewehrung f\x81r Balken und Platten [cm\xFD]\n", true},
        {"national rules refer to the German annex",
         [](NadEC2Params &p) { p.rules_indicator = 1, p.form_as_min_beam = 2; },
         " 9.2.1.1(1)   A\xCE\\s,min\xCEr s. NA-DE               Mindestbewehrung", true},
        {"national rules: k_p", [](NadEC2Params &p) { p.rules_indicator = 1; }, " 12.6.3(2)    k\xCE\\pr s. NA-DE", false},
        {"national rules: k_p", [](NadEC2Params &p) { p.rules_indicator = 1; }, " 12.6.3(2)    k\xCE\\p\xCEr s. NA-DE", true},
        {"a form field other than 1 or 2 prints the formula", [](NadEC2Params &p) { p.form_nu = 7; },
         " 6.2.2(6)     \xC7\xCE\\V\xCEr = 0.600(1 - f\xCE\\ck\xCEr/250)       Festigkeits", true},
        {"constant k2", [](NadEC2Params &p) { p.form_k2 = 1; },
         "              k\xCE\\2\xCEr = 1.25 " + std::string(20 + 12, ' ') + "Umlagerungsverh\x84ltnisses\n", true},
        {"no lower column bound below 0.0001", [](NadEC2Params &p) { p.as_min_column_lower = 0.00005; },
         "f\xCE\\yd\xCEr\n                     \xF2", false},
        {"lower column bound", [](NadEC2Params &p) { p.as_min_column_lower = 0.003; },
         "f\xCE\\yd\xCEr\n                     \xF2 0.003 A\xCE\\c\xCEr             Mindestbewehrung f\x81r St\x81tzen", true},
        {"beta 2 row shows beta_2", [](NadEC2Params &p) { p.beta_2 = 0.33; }, " 9.2.1.4(1)   \xBB\xCE\\2\xCEr = 0.33 ", true},
        // v_min and v_l,min as the design takes them: EN's coefficients without a partial factor
        // (the stored 0.0525 and 0.042 are 0.035 and 0.028 times 1.5), the value of a constant
        // form, the national κ1/γc whatever the set stores, with κ1's fall for deep sections
        {"v_min of the EN values holds no γc", [](NadEC2Params &) {},
         "              \xC7\xCE\\min\xCEr = 0.0350 k\xCE/3/2\xCEr f\xCE\\ck\xCEr\xCE/1/2\xCEr     \n", true},
        {"v_min as a value", [](NadEC2Params &p) { p.form_v_min = 1, p.v_min_coeff = 0.5; },
         "              \xC7\xCE\\min\xCEr = 0.500                  \n", true},
        {"v_min of the national rules", [](NadEC2Params &p) { p.rules_indicator = 1, p.v_min_coeff = 0.06; },
         "              \xC7\xCE\\min\xCEr = 0.0525/\xC0\xCE\\c\xCEr k\xCE/3/2\xCEr f\xCE\\ck\xCEr\xCE/1/2\xCEr  \n"
         "              (f\x81r d > 600 mm: 0.0375 ab d = 800 mm, dazwischen linear)\n", true},
        {"the EN values' v_min has no κ1 range", [](NadEC2Params &) {}, "(f\x81r d > 600 mm", false},
        {"v_l,min of the EN values", [](NadEC2Params &) {},
         "              \xC7\xCE\\l,min\xCEr = 0.0280 k\xCE/3/2\xCEr f\xCE\\lck\xCEr\xCE/1/2\xCEr  ", true},
        {"v_l,min of the national rules", [](NadEC2Params &p) { p.rules_indicator = 1, p.v_lmin_coeff = 0.0; },
         "              \xC7\xCE\\l,min\xCEr = 0.0525/\xC0\xCE\\c\xCEr k\xCE/3/2\xCEr f\xCE\\lck\xCEr\xCE/1/2\xCEr", true},
    };
    const NadEC2Params saved = r;
    for (const Case &c : cases) {
        r = saved;
        c.change(r);
        const std::string printed = Write_To_String([](FILE *f) { Print_NAD_EC2_Params(f); });
        EXPECT_EQ(Has_Line(printed, c.line), c.present) << c.what;
    }
    r = saved;
}

TEST_F(NadPrintEC2, FramedListWithFireAndBridgeParts) {
    std::string printed = Write_To_String([](FILE *f) { Print_NAD_EC2(f); });
    EXPECT_TRUE(Has_Line(printed, "#SHOWTABLE\n1 1 0\n Ausgew\x84hlte Bemessungsparameter des nationalen Anhangs\n EC-Standardparameter\n"));
    EXPECT_TRUE(Has_Line(printed, " EN 1992-1-2 (EC 2, Brandfall)\n"));
    EXPECT_TRUE(Has_Line(printed, " 3.2.3(5)     Klasse N (Tabelle 3.2a)       Betonstahl-Klasse"));
    EXPECT_TRUE(Has_Line(printed, " EN 1992-2 (EC 2, Betonbr\x81" "cken)\n"));
    EXPECT_TRUE(Has_Line(printed, "              P\xCE\\sup\xCEr = 1.05   P\xCE\\inf\xCEr = 0.95     Sofortiger oder ohne Verbund\n"));
    EXPECT_TRUE(Has_Line(printed, " 7.2(3)       k\xCE\\5\xCEr = 0.65 "));

    // A bridge program with a mask-only filter: no building rows, but the bridge list.
    NAD_Filter_Reset_For_Tests();
    env.Use("EXEC", "EXEC");
    env.Write("EXEC/BRUECKE/APP114.DEF", "#NADS 4\n");
    setenv("ZQHOST_APPNO", "114", 1);
    Scan_NAD_Applications();
    printed = Write_To_String([](FILE *f) { Print_NAD_EC2(f); });
    for (const char *clause : {" 2.4.2.4(1) ", " 3.1.6(1)P ", " 6.2.2(1) ", " 6.2.3(2) ", " 6.8.7(1) ", " 9.5.2(2) "})
        EXPECT_FALSE(Has_Line(printed.substr(0, printed.find("EN 1992-2")), clause)) << clause;
    EXPECT_TRUE(Has_Line(printed, " 6.2.2(101)   C\xCE\\Rd,c\xCEr =  0.18 / \xC0\xCE\\c\xCEr"));
    EXPECT_FALSE(Has_Line(printed, "EN 1992-1-2"));  // flag 27 not set for 114
}

// The list of a bridge design: the bridge rows under the name of EN 1992-2 and the set's name,
// whatever the program's filter shows for buildings, then the building rows the bridge list does
// not replace; none of the building rows it replaces. Without such rows no building block.
TEST_F(NadPrintEC2, ABridgeDesignListsTheBridgeRowsThenTheRowsItKeeps) {
    const auto before = [](const std::string &text, const std::string &part) {
        return text.substr(0, text.find(part));
    };
    std::string printed = Write_To_String([](FILE *f) { Print_NAD_EC2_Bridge_Design_Params(f); });
    EXPECT_EQ(printed.find("#SHOWTABLE\n0 0 1\n EN 1992-2 (EC 2, Betonbr\x81" "cken), NA EC-Standardparameter\n"), 0u);
    const std::string bridge = before(printed, " EN 1992-1-1 (EC 2, Hochbau), NA EC-Standardparameter\n");
    const std::string building = printed.substr(bridge.size());
    EXPECT_TRUE(Has_Line(bridge, " 6.2.2(101)   C\xCE\\Rd,c\xCEr =  0.18 / \xC0\xCE\\c\xCEr"));
    EXPECT_TRUE(Has_Line(bridge, "              \xC7\xCE\\min\xCEr = 0.0350 k\xCE/3/2\xCEr f\xCE\\ck\xCEr\xCE/1/2\xCEr     \n"));
    EXPECT_TRUE(Has_Line(bridge, "              max cot \xB0 = 2.50 "));
    EXPECT_TRUE(Has_Line(bridge, " 3.1.6(101)P  \xE0\xCE\\cc\xCEr = 0.85 "));
    ASSERT_FALSE(building.empty());
    EXPECT_TRUE(Has_Line(building, " 4.4.1.2(5)   Exp.Kl."));
    EXPECT_TRUE(Has_Line(building, " 9.2.2(5)     "));
    for (const char *clause : {" 2.4.2.4(", " 3.1.6(1)P ", " 6.2.2(1) ", " 6.2.3(", " 6.8.7(1) ", " 9.5.2(2) "})
        EXPECT_FALSE(Has_Line(building, clause)) << clause;
    // The framed list and the building list are as they were: the bridge design's flags do not stay.
    EXPECT_TRUE(Has_Line(Write_To_String([](FILE *f) { Print_NAD_EC2_Params(f); }), " 6.2.3(2)     min cot"));

    // A program whose rules show the partial factors and α_cc of buildings only: the bridge's
    // partial factors, α_cc and stress limits, no building block.
    NAD_Filter_Reset_For_Tests();
    env.Use("EXEC", "EXEC");
    std::string rules(33, '0');
    rules[0] = rules[2] = rules[30] = '1';
    env.Write("EXEC/HOCHBAU/APP58.DEF", "#NADS -1\n0 0 " + rules + "\n");
    setenv("ZQHOST_APPNO", "58", 1);
    Scan_NAD_Applications();
    printed = Write_To_String([](FILE *f) { Print_NAD_EC2_Bridge_Design_Params(f); });
    EXPECT_TRUE(Has_Line(printed, " 2.4.2.4(1)   "));
    EXPECT_TRUE(Has_Line(printed, " 5.10.9(1)P   "));
    EXPECT_TRUE(Has_Line(printed, " 3.1.6(101)P  "));
    EXPECT_FALSE(Has_Line(printed, " 6.2.2(101) "));
    EXPECT_FALSE(Has_Line(printed, "EN 1992-1-1"));
}

// The bridge design prints its block of building rows exactly where the building list, under the
// same filter without the rows only buildings take (position 30), has a row to show: a building
// row under a display flag that the bridge design does not know would be dropped from its list.
TEST_F(NadPrintEC2, ABridgeDesignKeepsEveryBuildingRowTheBridgeListDoesNotReplace) {
    env.Use("EXEC", "EXEC");
    setenv("ZQHOST_APPNO", "58", 1);
    const auto with_rules = [&](int only) {
        NAD_Filter_Reset_For_Tests();
        // The bridge rows shown, so that the filter does not fall back on the building rows.
        std::string rules(33, '0');
        rules[31] = '1';
        if (only >= 0) rules[static_cast<size_t>(only)] = '1';
        env.Write("EXEC/HOCHBAU/APP58.DEF", "#NADS -1\n0 0 " + rules + "\n");
        Scan_NAD_Applications();
    };
    with_rules(-1);
    const std::string no_rows = Write_To_String([](FILE *f) { Print_NAD_EC2_Params(f); });
    for (int p = 0; p < 33; ++p) {
        if (p == 30 || p == 31) continue;
        SCOPED_TRACE("display flag " + std::to_string(p));
        with_rules(p);
        const bool building_rows = Write_To_String([](FILE *f) { Print_NAD_EC2_Params(f); }) != no_rows;
        const std::string bridge = Write_To_String([](FILE *f) { Print_NAD_EC2_Bridge_Design_Params(f); });
        EXPECT_EQ(Has_Line(bridge, "EN 1992-1-1 (EC 2, Hochbau)"), building_rows);
    }
}
