// Display filter: scanning the filter files below EXEC, selecting the running program's entry,
// rule visibility, the display flags of the parameter lists and the rule-group counts.
#include <gtest/gtest.h>

#include "annex/nad_filter.h"
#include "annex_test_env.h"

using annex_test::TempEnvironment;

namespace {

class NadFilter : public ::testing::Test {
protected:
    void SetUp() override {
        NAD_Filter_Reset_For_Tests();
        env.Use("EXEC", "EXEC");
        env.Write("EXEC/STATIK/APP50.DEF", "#NADS 36\n#SERVICE\n\xAE" "Decke\xAF\n#GROUP Gruppe\n\xAE" "Platten\xAF\n");
        env.Write("EXEC/Rahmen/APP0051.DEF", "#NAME \xAE" "Rahmen 2D\xAF\n#NADS -1\n0 1 1101 0 0 0 0 0 0 0\n");
        env.Write("EXEC/LEER/APP52.DEF", "#NADS 0\n");       // mask 0: ignored
        env.Write("EXEC/LEER/APP53.DEF", "#NAME\n");         // no #NADS: ignored
        env.Write("EXEC/LEER/APPX.DEF", "#NADS 36\n");       // no number: ignored
        env.Write("EXEC/LEER/APP0.DEF", "#NADS 36\n");       // number 0: ignored
        env.Write("EXEC/LEER/APP54.TXT", "#NADS 36\n");      // not a filter file
    }
    void TearDown() override { NAD_Filter_Reset_For_Tests(); }
    void Run_As(int application) {
        setenv("ZQHOST_APPNO", std::to_string(application).c_str(), 1);
        Scan_NAD_Applications();
    }
    TempEnvironment env;
};

const NadApplication *Entry(int number) {
    for (int i = 0; i < NAD_Application_Count(); ++i)
        if (NAD_Application(i)->number == number) return NAD_Application(i);
    return nullptr;
}

}  // namespace

TEST_F(NadFilter, MaskOnlyEntryShowsEveryRule) {
    Run_As(50);
    EXPECT_EQ(NAD_Application_Count(), 2);
    EXPECT_EQ(Select_NAD_Filter_of_Application(), 50);
    EXPECT_EQ(NAD_Filter_Mask(), 36);
    const NadFilterState s = NAD_Filter_State();
    EXPECT_EQ(s.rule_list, 0);
    EXPECT_EQ(s.filter_active, 1);
    for (int part = 0; part < 10; ++part) EXPECT_EQ(NAD_Rule_Visible(part, 5), 1) << part;
    const NadApplication *e = Entry(50);
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e->name, "STATIK");  // no #NAME: the directory name
    EXPECT_STREQ(e->service, "Platten");  // #GROUP wins over #SERVICE
    for (const char *r : e->rules) EXPECT_EQ(r, nullptr);
}

TEST_F(NadFilter, RuleStringsSelectRulesPerEurocode) {
    Run_As(51);
    EXPECT_EQ(NAD_Filter_Mask(), 6);
    EXPECT_EQ(NAD_Filter_State().rule_list, 1);
    const NadApplication *e = Entry(51);
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e->name, "RAHMEN 2D");
    EXPECT_STREQ(e->service, "Bauteil");
    struct Case {
        int part, position, visible;
    };
    const Case cases[] = {
        {0, 0, 1}, {0, 40, 1},                           // EN 1990: no string, all shown
        {1, 0, 1}, {1, 1, 0},                            // EN 1991 "1": only rule 0
        {2, 0, 1}, {2, 1, 1}, {2, 2, 0}, {2, 3, 1}, {2, 4, 0}, {2, 32, 0},  // EN 1992 "1101"
        {10, 0, 1}, {-1, 0, 1},                          // outside the ten Eurocodes
    };
    for (const Case &c : cases)
        EXPECT_EQ(NAD_Rule_Visible(c.part, c.position), c.visible) << "part " << c.part << " rule " << c.position;
}

TEST_F(NadFilter, ProgramWithoutEntryOrWithoutExec) {
    Run_As(771);
    EXPECT_EQ(Select_NAD_Filter_of_Application(), 0);
    EXPECT_EQ(NAD_Filter_Mask(), 623);
    EXPECT_EQ(NAD_Filter_No_Entry(), 1);
    EXPECT_EQ(NAD_Filter_State().rule_list, 1);
    EXPECT_EQ(NAD_Filter_State().filter_active, 0);

    // Without EXEC the scan is not marked done and runs once EXEC is there.
    NAD_Filter_Reset_For_Tests();
    unsetenv("EXEC");
    Run_As(50);
    EXPECT_EQ(NAD_Application_Count(), 0);
    EXPECT_EQ(NAD_Rule_Visible(2, 2), 1);
    env.Use("EXEC", "EXEC");
    Scan_NAD_Applications();
    EXPECT_EQ(NAD_Application_Count(), 2);
    EXPECT_EQ(Select_NAD_Filter_of_Application(), 50);
}

TEST_F(NadFilter, DisplayFlagsOfTheParameterLists) {
    // Application 114 (bridges) with a mask only: head and bridge list, no building rows.
    env.Write("EXEC/BRUECKE/APP114.DEF", "#NADS 4\n");
    Run_As(114);
    Set_NAD_EC2_ShownRules();
    for (int p : {0, 2, 1, 3, 10, 11, 17, 18, 21, 24, 31}) EXPECT_EQ(NAD_EC2_Shown[p], 1) << p;
    for (int p : {30, 4, 25, 26, 27}) EXPECT_EQ(NAD_EC2_Shown[p], 0) << p;

    // A rule string hiding both the building and the bridge rows: bridges for 114/115, else buildings.
    for (int app : {115, 60}) {
        NAD_Filter_Reset_For_Tests();
        env.Write("EXEC/X/APP" + std::to_string(app) + ".DEF", "#NADS -1\n1 1 " + std::string(33, '1').replace(30, 2, "00") +
                                                                    " 1 1 1 1 1 1 1\n");
        Run_As(app);
        Set_NAD_EC2_ShownRules();
        EXPECT_EQ(NAD_EC2_Shown[31], app == 115 ? 1 : 0) << app;
        EXPECT_EQ(NAD_EC2_Shown[30], app == 115 ? 0 : 1) << app;
        EXPECT_EQ(NAD_EC2_Shown[29], 1) << app;
    }

    // EN 1993, 1995 and 1999 by application number.
    NAD_Filter_Reset_For_Tests();
    env.Write("EXEC/Y/APP151.DEF", "#NADS 8\n");
    env.Write("EXEC/Y/APP74.DEF", "#NADS 32\n");
    Run_As(151);
    Set_NAD_EC3_ShownRules();
    const int ec3_151[11] = {1, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0};
    for (int p = 0; p < 11; ++p) EXPECT_EQ(NAD_EC3_Shown[p], ec3_151[p]) << p;
    Set_NAD_EC9_ShownRules();
    for (int f : NAD_EC9_Shown) EXPECT_EQ(f, 1);
    NAD_Filter_Reset_For_Tests();
    Run_As(74);
    Set_NAD_EC5_ShownRules();
    for (int p = 0; p < 9; ++p) EXPECT_EQ(NAD_EC5_Shown[p], p == 7 ? 1 : 0) << p;

    // No filter at all: every flag set.
    NAD_Filter_Reset_For_Tests();
    Run_As(771);
    Set_NAD_EC2_ShownRules();
    Set_NAD_EC3_ShownRules();
    for (int f : NAD_EC2_Shown) EXPECT_EQ(f, 1);
    for (int f : NAD_EC3_Shown) EXPECT_EQ(f, 1);
}

TEST(NadRuleGroups, CountsOfThisProgram) {
    EXPECT_EQ(Count_NAD_EC2_Rules_Used(), 16);
    EXPECT_EQ(Count_NAD_EC3_Rules_Used(), 4);
    EXPECT_EQ(Count_NAD_EC5_Rules_Used(), 4);
    EXPECT_EQ(Count_NAD_EC6_Rules_Used(), 0);
    EXPECT_EQ(Count_NAD_EC9_Rules_Used(), 2);
    EXPECT_EQ(NAD_Group_Used(45), 0);
}
