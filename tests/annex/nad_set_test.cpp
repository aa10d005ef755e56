// Annex sets: the list of sets, activation with its fallbacks, set files, the position's annex
// block and the stored sets of older positions.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "annex/nad_file.h"
#include "annex/nad_filter.h"
#include "annex/nad_position.h"
#include "annex/nad_print.h"
#include "annex/nad_scan.h"
#include "annex/nad_set.h"
#include "annex_test_env.h"
#include "annex_test_util.h"
#include "zqhost/test_api.h"

using namespace annex_test;

namespace {

std::unique_ptr<NadSet> Ec_Set(const char *name, int flag_index, int rules) {
    auto set = std::make_unique<NadSet>();
    std::memset(set.get(), 0, sizeof(NadSet));
    Reset_NAD_Set(set.get());
    Free_NAD_EC1_Tables(&set->ec1);
    NAD_Copy_Text(set->name, sizeof set->name, name);
    set->flag_index = flag_index;
    set->rules_indicator = rules;
    return set;
}

std::string Set_File(const NadSet &set) {
    return Write_To_String([&](FILE *f) { Write_NAD_File(f, &set); });
}

class NadSets : public ::testing::Test {
protected:
    void SetUp() override {
        NAD_Reset_For_Tests();
        NAD_Filter_Reset_For_Tests();
        NAD_Stored_Reset_For_Tests();
    }
    void TearDown() override {
        NAD_Reset_For_Tests();
        NAD_Stored_Reset_For_Tests();
    }
    // A shipped set with a value of its own in the EN 1992 record.
    void Ship(const char *stem, const char *name, double alpha_cc, int rules = 0) {
        auto set = Ec_Set(name, 18, rules);
        set->ec2.alpha_cc = alpha_cc;
        env.Write(std::string("DATA/NAD/") + stem + ".NAD", Set_File(*set));
    }
    void User(int n, const char *name, double alpha_cc, int rules = 0) {
        auto set = Ec_Set(name, 30 + n, rules);
        set->ec2.alpha_cc = alpha_cc;
        env.Write("DRAM/NADS/" + std::to_string(n) + ".NAD", Set_File(*set));
    }
    TempEnvironment env;
    zqhost::test::Session session;
};

}  // namespace

TEST_F(NadSets, WithoutAnyFilesTheEcDefaultsServe) {
    const NadEC2Params *r = Get_NAD_EC2_Params();
    NadEC2Params ec;
    Init_NAD_EC2(&ec);
    EXPECT_EQ(Compare_NAD_EC2(r, &ec), 0);
    EXPECT_STREQ(Get_Active_NADName(), "Deutschland");
    EXPECT_STREQ(Get_Active_NAD_Set()->name, "EC-Standard");
    // The values in use are the EC defaults, and that is the set a print list names.
    EXPECT_STREQ(Get_NAD_Used_Name(), "EC-Standardparameter");
    EXPECT_STREQ(Get_NAD_DisplayName(), "EC-Standardparameter");
    EXPECT_EQ(Get_NAD_RulesFlag(), 0);
    EXPECT_EQ(Get_NAD_FlagIndex(), 18);
    for (auto *p : {(void *)Get_NAD_EC0_Params(), (void *)Get_NAD_EC1_Tables(), (void *)Get_NAD_EC3_Params(),
                    (void *)Get_NAD_EC5_Params(), (void *)Get_NAD_EC6_Params(), (void *)Get_NAD_EC9_Params()})
        EXPECT_NE(p, nullptr);
}

TEST_F(NadSets, ListStopsAtTheFirstMissingNumber) {
    env.Use("DATA", "DATA");
    env.Use("DRAM", "DRAM");
    env.Write("DRAM/NADS/.keep", "");
    User(1, "Hamburg", 0.91);
    User(2, "Bremen", 0.92);
    User(4, "Kiel", 0.94);
    ASSERT_NE(Build_NAD_List(), nullptr);
    const NadList *list = Get_NAD_List();
    ASSERT_EQ(list->count, 4);
    const char *names[] = {"EC-Standardparameter", "Deutschland", "Hamburg", "Bremen"};
    const int flags[] = {19, 18, 31, 32};
    const int numbers[] = {0, 0, 1, 2};
    for (int i = 0; i < 4; ++i) {
        EXPECT_STREQ(list->names[i], names[i]);
        EXPECT_EQ(list->flag_indices[i], flags[i]);
        EXPECT_EQ(list->user_numbers[i], numbers[i]);
    }
    // Rebuilt, not appended.
    Build_NAD_List();
    EXPECT_EQ(Get_NAD_List()->count, 4);
    unsetenv("DRAM");
    EXPECT_EQ(Build_NAD_List(), nullptr);
    EXPECT_EQ(Get_NAD_List()->count, 2);
}

TEST_F(NadSets, ActivationByNameAndItsFallbacks) {
    env.Use("DATA", "DATA");
    env.Use("DRAM", "DRAM");
    env.Write("DRAM/NADS/.keep", "");
    Ship("Standard", "EC-Standardparameter", 0.81);
    Ship("Deutschland", "Deutschland", 0.85, 1);
    User(1, "Deutschland", 0.99);  // a user set with the name of a built-in set
    User(2, "Hamburg", 0.95, 1);

    EXPECT_EQ(Set_Active_NAD("EC-Standardparameter"), 0);
    EXPECT_DOUBLE_EQ(Get_NAD_EC2_Params()->alpha_cc, 0.81);  // Standard.NAD, not a file named after the list
    EXPECT_STREQ(Get_NAD_DisplayName(), "EC-Standardparameter");

    EXPECT_EQ(Set_Active_NAD("Deutschland"), 0);
    EXPECT_DOUBLE_EQ(Get_NAD_EC2_Params()->alpha_cc, 0.85);  // the built-in entry comes first
    EXPECT_EQ(Get_Active_NAD_Set()->user_set, 0);
    EXPECT_STREQ(Get_NAD_DisplayName(), "Deutschland");

    EXPECT_EQ(Set_Active_NAD("Hamburg"), 0);
    EXPECT_DOUBLE_EQ(Get_NAD_EC2_Params()->alpha_cc, 0.95);
    EXPECT_STREQ(Get_NAD_DisplayName(), "Hamburg (benutzerdefiniert)");
    EXPECT_EQ(Get_NAD_FlagIndex(), 32);
    EXPECT_EQ(Get_Active_NAD_Set()->user_set, 1);
    // The rules indicator of the header reaches the first int of every record.
    EXPECT_EQ(Get_NAD_RulesFlag(), 1);
    EXPECT_EQ(Get_NAD_EC2_Params()->rules_indicator, 1);
    EXPECT_EQ(Get_NAD_EC3_Params()->rules_indicator, 1);
    EXPECT_EQ(Get_NAD_EC5_Params()->rules_indicator, 1);
    EXPECT_EQ(Get_NAD_EC6_Params()->rules_indicator, 1);
    EXPECT_EQ(Get_NAD_EC9_Params()->rules_indicator, 1);
    EXPECT_TRUE(session.sheets_defined().empty());

    // Null and the name of a set stored inside an older position: "Deutschland", no warning.
    EXPECT_EQ(Set_Active_NAD(nullptr), 1);
    EXPECT_STREQ(Get_Active_NADName(), "Deutschland");
    EXPECT_EQ(Set_Active_NAD("lokale Definitionen"), 0);
    EXPECT_STREQ(Get_Active_NADName(), "Deutschland");
    EXPECT_TRUE(session.sheets_defined().empty());

    // A name that is not listed: "Deutschland" and the warning sheet.
    EXPECT_EQ(Set_Active_NAD("Bayern"), 0);
    EXPECT_STREQ(Get_Active_NADName(), "Deutschland");
    EXPECT_DOUBLE_EQ(Get_NAD_EC2_Params()->alpha_cc, 0.85);
    ASSERT_EQ(session.sheets_defined().size(), 1u);
    EXPECT_EQ(session.sheets_defined()[0].title, "Warnung");
}

TEST_F(NadSets, DisplayNameOfALongUserNameKeepsItsMark) {
    env.Use("DRAM", "DRAM");
    env.Write("DRAM/NADS/.keep", "");
    const std::string long_name(90, 'N');
    std::string file = Set_File(*Ec_Set("Kurz", 31, 0));
    file.replace(file.find("\xAEKurz\xAF"), 6, "\xAE" + long_name + "\xAF");
    env.Write("DRAM/NADS/1.NAD", file);
    Set_Active_NAD(long_name.c_str());
    const std::string shown = Get_NAD_DisplayName();
    EXPECT_EQ(shown.size(), 63u);
    EXPECT_EQ(shown.substr(shown.size() - 20), " (benutzerdefiniert)");
    EXPECT_STREQ(Get_Active_NAD_Set()->name, std::string(27, 'N').c_str());  // header name cut to 27
}

TEST_F(NadSets, SetFilesRefusedOrPartial) {
    env.Use("DRAM", "DRAM");
    env.Write("DRAM/NADS/.keep", "");
    auto set = Ec_Set("Hamburg", 33, 0);
    set->ec2.alpha_cc = 0.77;
    set->ec5.gamma_m_glulam = 1.4;
    std::string file = Set_File(*set);

    // No format marker: refused, the EC defaults stay under the chosen name.
    std::string bad = file;
    bad.replace(0, 11, "NADVersion ");
    env.Write("DRAM/NADS/1.NAD", bad);
    Set_Active_NAD("Hamburg");
    EXPECT_STREQ(Get_Active_NADName(), "Hamburg");  // the position keeps naming its set
    EXPECT_DOUBLE_EQ(Get_NAD_EC2_Params()->alpha_cc, 1.0);
    EXPECT_STREQ(Get_Active_NAD_Set()->name, "EC-Standard");
    EXPECT_STREQ(Get_NAD_Used_Name(), "EC-Standardparameter");  // the print list names the values used
    EXPECT_STREQ(Get_NAD_DisplayName(), "EC-Standardparameter");

    // Sections in another order are all found.
    const size_t ec0 = file.find("#EC0"), ec2 = file.find("#EC2"), ec5 = file.find("#EC5"), ec6 = file.find("#EC6");
    const std::string head = file.substr(0, ec0);
    const std::string s0 = file.substr(ec0, ec2 - ec0), s2_3 = file.substr(ec2, ec5 - ec2), s5 = file.substr(ec5, ec6 - ec5);
    env.Write("DRAM/NADS/1.NAD", head + s5 + "\n" + file.substr(ec6) + "\n" + s2_3 + s0);
    Set_Active_NAD("Hamburg");
    EXPECT_STREQ(Get_NAD_Used_Name(), "Hamburg");
    EXPECT_DOUBLE_EQ(Get_NAD_EC2_Params()->alpha_cc, 0.77);
    EXPECT_DOUBLE_EQ(Get_NAD_EC5_Params()->gamma_m_glulam, 1.4);
    EXPECT_STREQ(Get_Active_NAD_Set()->name, "Hamburg");

    // Only the frame and the header: a set without its sections is no set; the EC defaults serve,
    // under their own name.
    env.Write("DRAM/NADS/1.NAD", "NAD/Version 1\n\n 33 \xAEHamburg\xAF 1\n");
    Set_Active_NAD("Hamburg");
    EXPECT_EQ(Get_NAD_RulesFlag(), 0);
    EXPECT_EQ(Get_NAD_FlagIndex(), 33);
    EXPECT_DOUBLE_EQ(Get_NAD_EC2_Params()->alpha_cc, 1.0);
    EXPECT_EQ(Get_NAD_EC2_Params()->rules_indicator, 0);
    EXPECT_STREQ(Get_NAD_Used_Name(), "EC-Standardparameter");
}

// A set file cut after any line, or holding a value outside its plausible range, counts as
// unreadable: the set keeps no value of it, and the used name is that of the EC defaults.
TEST_F(NadSets, DamagedSetFilesCountAsUnreadable) {
    env.Use("DRAM", "DRAM");
    env.Write("DRAM/NADS/.keep", "");
    auto full = Ec_Set("Hamburg", 33, 1);
    full->ec2.alpha_cc = 0.77;  // first section and last section carry a value of their own
    full->ec0.building_gamma[0][0][0] = 1.4;
    full->ec9.c_constant = 1.3;
    const std::string file = Set_File(*full);
    const auto lines = Split_Lines(file);
    ASSERT_GT(lines.size(), 100u);
    NadEC0Params ec0;
    Init_NAD_EC0(&ec0);
    // From the header on (before it the set is not even listed under its name).
    ASSERT_EQ(lines[2], " 33 \xAEHamburg\xAF 1\n");
    for (size_t cut = 3; cut < lines.size(); ++cut) {
        env.Write("DRAM/NADS/1.NAD", Join(lines, 0, cut));
        Set_Active_NAD("Hamburg");
        EXPECT_STREQ(Get_NAD_Used_Name(), "EC-Standardparameter") << "cut after line " << cut;
        EXPECT_DOUBLE_EQ(Get_NAD_EC2_Params()->alpha_cc, 1.0) << "cut after line " << cut;
        EXPECT_DOUBLE_EQ(Get_NAD_EC0_Params()->building_gamma[0][0][0], ec0.building_gamma[0][0][0]) << cut;
        EXPECT_DOUBLE_EQ(Get_NAD_EC9_Params()->c_constant, 1.2) << "cut after line " << cut;
        EXPECT_EQ(Get_NAD_RulesFlag(), 0) << "cut after line " << cut;
    }
    env.Write("DRAM/NADS/1.NAD", file);
    Set_Active_NAD("Hamburg");
    EXPECT_STREQ(Get_NAD_Used_Name(), "Hamburg");
    EXPECT_DOUBLE_EQ(Get_NAD_EC2_Params()->alpha_cc, 0.77);
    EXPECT_DOUBLE_EQ(Get_NAD_EC9_Params()->c_constant, 1.3);
    EXPECT_EQ(Get_NAD_RulesFlag(), 1);

    // One value out of its range, and the same field at a plausible value.
    struct Case {
        const char *what;
        void (*set)(NadSet &, bool beyond);
    } cases[] = {
        {"C_Rd,c", [](NadSet &s, bool x) { s.ec2.c_rd_c = x ? -1.0 : 0.15; }},
        {"gamma_c", [](NadSet &s, bool x) { s.ec2.gamma_c[0] = x ? 0.0 : 1.35; }},
        {"alpha_ct", [](NadSet &s, bool x) { s.ec2.alpha_ct = x ? 85.0 : 0.85; }},
        {"c_min,dur", [](NadSet &s, bool x) { s.ec2.c_min_dur[3] = x ? -2.5 : 5.5; }},
        {"cot theta max", [](NadSet &s, bool x) { s.ec2.cot_theta_max = x ? 0.0 : 3.0; }},
        {"psi_0", [](NadSet &s, bool x) { s.ec0.building_psi[2][0] = x ? 1.5 : 1.0; }},
        {"gamma_G", [](NadSet &s, bool x) { s.ec0.building_gamma[0][0][0] = x ? 135.0 : 1.5; }},
        {"EC3 gamma_M0", [](NadSet &s, bool x) { s.ec3.part_1.gamma_m0 = x ? 0.0 : 1.1; }},
        {"EC5 k_mod", [](NadSet &s, bool x) { s.ec5.kmod[0][0] = x ? -0.6 : 0.6; }},
        {"EC6 gamma_M", [](NadSet &s, bool x) { s.ec6.gamma_m_masonry[0] = x ? 50.0 : 2.5; }},
        {"EC9 gamma_M1", [](NadSet &s, bool x) { s.ec9.gamma_m1 = x ? 0.1 : 1.2; }},
        {"EC2 choice of a form", [](NadSet &s, bool x) { s.ec2.hsc_class_fire = x ? 7 : 2; }},
        // A minimum strength class is stated by the f_ck of a class, nothing between.
        {"minimum class", [](NadSet &s, bool x) { s.ec2.min_fck_corrosion[4] = x ? 28.0 : 35.0; }},
        {"minimum class of an attack", [](NadSet &s, bool x) { s.ec2.min_fck_attack[2] = x ? 0.0 : 40.0; }},
    };
    for (const Case &c : cases) {
        for (bool beyond : {false, true}) {
            auto set = Ec_Set("Hamburg", 33, 0);
            set->ec2.alpha_cc = 0.77;
            c.set(*set, beyond);
            env.Write("DRAM/NADS/1.NAD", Set_File(*set));
            Set_Active_NAD("Hamburg");
            EXPECT_STREQ(Get_NAD_Used_Name(), beyond ? "EC-Standardparameter" : "Hamburg") << c.what;
            EXPECT_DOUBLE_EQ(Get_NAD_EC2_Params()->alpha_cc, beyond ? 1.0 : 0.77) << c.what;
        }
    }
    // The range check names the first value outside.
    auto set = Ec_Set("Hamburg", 33, 0);
    set->ec2.c_rd_c = -1.0;
    set->ec9.gamma_m1 = 0.1;
    char first[120];
    EXPECT_EQ(NAD_Values_Out_Of_Range(set.get(), first, sizeof first), 2);
    EXPECT_STREQ(first, "EC2 C_Rd,c = -1 (0.01 bis 1)");
    // The EC defaults, the national alternatives and the national EN 1992 values are all plausible.
    set = Ec_Set("Hamburg", 33, 0);
    EXPECT_EQ(NAD_Values_Out_Of_Range(set.get(), first, sizeof first), 0) << first;
    Init_NAD_EC2_ByCode(0, &set->ec2);
    Init_NAD_EC3_Alt(&set->ec3);
    Init_NAD_EC6_Alt(&set->ec6);
    Init_NAD_EC9_Alt(&set->ec9);
    EXPECT_EQ(NAD_Values_Out_Of_Range(set.get(), first, sizeof first), 0) << first;
}

// A user set written before the sets stated their minimum strength classes (EN 1992 body of
// version 20, 30 lines) keeps reading: a set with the national rules indicator takes the national
// classes, any other the EN recommended ones, and the annex block of the list names them.
TEST_F(NadSets, AnOlderUserSetTakesTheMinimumClassesOfItsRules) {
    env.Use("DRAM", "DRAM");
    env.Write("DRAM/NADS/.keep", "");
    struct Case {
        int rules;
        const char *xc3, *xf2;  // the rows of the list that name XC3 and XF2
    } cases[] = {
        {0, "              XC2  C25/30   XC3  C30/37     von der Expositionsklasse\n",
         "              XF2  C25/30   XF3  C30/37\n"},
        {1, "              XC2  C16/20   XC3  C20/25     von der Expositionsklasse\n",
         "              XF2  C35/45   XF3  C35/45\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("rules indicator " + std::to_string(c.rules));
        NAD_Reset_For_Tests();
        auto set = Ec_Set("Hamburg", 33, c.rules);
        set->ec2.rules_indicator = 0;  // the body's own copy: the header is the set's
        set->ec2.alpha_cc = 0.77;
        const std::string file = Set_File(*set);
        const size_t body = file.find("#EC2\n") + 5, end = file.find("\n\n\n#EC3");
        auto lines = Split_Lines(file.substr(body, end + 1 - body));
        lines[7] = " 20\n";
        env.Write("DRAM/NADS/1.NAD", file.substr(0, body) + Join(lines, 0, 30) + file.substr(end + 1));
        Set_Active_NAD("Hamburg");
        ASSERT_STREQ(Get_NAD_Used_Name(), "Hamburg") << Last_NAD_Load_Problem();
        EXPECT_DOUBLE_EQ(Get_NAD_EC2_Params()->alpha_cc, 0.77);
        const std::string list = Write_To_String([](FILE *f) { Print_NAD_EC2_Params(f); });
        EXPECT_NE(list.find(c.xc3), std::string::npos) << list;
        EXPECT_NE(list.find(c.xf2), std::string::npos) << list;
    }
}

// A set file cut after every line is read without harm: 0 without the format line, 1 after it.
TEST_F(NadSets, SetFileCutAtEveryLineBoundary) {
    auto full = Ec_Set("Hamburg", 33, 1);
    full->ec2.alpha_cc = 0.77;
    const auto lines = Split_Lines(Set_File(*full));
    auto read = std::make_unique<NadSet>();
    for (size_t cut = 0; cut <= lines.size(); ++cut) {
        std::memset(read.get(), 0, sizeof(NadSet));
        Reset_NAD_Set(read.get());
        const int result = Read_From_String(Join(lines, 0, cut), [&](FILE *f) { return Read_NAD_File(f, read.get()); });
        EXPECT_EQ(result, cut == 0 ? 0 : 1) << "cut after line " << cut;
        Free_NAD_EC1_Tables(&read->ec1);
    }
    std::memset(read.get(), 0, sizeof(NadSet));
    Reset_NAD_Set(read.get());
    Read_From_String(Join(lines, 0, lines.size()), [&](FILE *f) { return Read_NAD_File(f, read.get()); });
    EXPECT_EQ(Compare_NAD_EC2(&read->ec2, &full->ec2), 0);
    EXPECT_EQ(Compare_NAD_EC0(&read->ec0, &full->ec0), 0);
    EXPECT_EQ(Compare_NAD_EC3(&read->ec3, &full->ec3), 0);
    EXPECT_EQ(Compare_NAD_EC5(&read->ec5, &full->ec5), 0);
    EXPECT_EQ(Equal_NAD_EC6(&read->ec6, &full->ec6), 1);
    EXPECT_EQ(Equal_NAD_EC9(&read->ec9, &full->ec9), 1);
    EXPECT_EQ(read->rules_indicator, 1);
    EXPECT_EQ(read->flag_index, 33);
    Free_NAD_EC1_Tables(&read->ec1);
}

TEST_F(NadSets, NumberedUserFilesWrittenWholeOrRemoved) {
    env.Use("DRAM", "DRAM");
    env.Write("DRAM/NADS/.keep", "");
    auto set = Ec_Set("Hamburg", 33, 0);
    EXPECT_EQ(Write_NAD_Number_File(5, set.get()), 1);
    EXPECT_EQ(env.Read("DRAM/NADS/5.NAD"), Set_File(*set));
    EXPECT_FALSE(env.Exists("DRAM/NADS/5.NAD.tmp"));
    EXPECT_EQ(Write_NAD_Number_File(5, nullptr), 1);
    EXPECT_FALSE(env.Exists("DRAM/NADS/5.NAD"));
    unsetenv("DRAM");
    EXPECT_EQ(Write_NAD_Number_File(5, set.get()), 0);
}

TEST_F(NadSets, OlderStoreConvertsOnceIntoNumberedFiles) {
    env.Use("DRAM", "DRAM");
    NadEC2Params ec2;
    Init_NAD_EC2(&ec2);
    const std::string body = Write_To_String([&](FILE *f) { Write_NAD_EC2(f, &ec2); });
    std::string store;
    const char *names[] = {"Nord", "Mitte", "Sued"};
    for (int i = 0; i < 3; ++i)
        store += "#NAD " + std::to_string(20 + i) + " \xAE" + names[i] + "\xAF\n" + body;
    env.Write("DRAM/NADs-EC2.DEF", store);
    EXPECT_EQ(Safeguard_Proper_Version(), 0);
    for (int i = 0; i < 3; ++i) {
        const std::string file = env.Read("DRAM/NADS/" + std::to_string(i + 1) + ".NAD");
        EXPECT_NE(file.find(std::string("\xAE") + names[i] + "\xAF 0\n"), std::string::npos) << file.substr(0, 40);
    }
    EXPECT_FALSE(env.Exists("DRAM/NADS/4.NAD"));
    // Once the directory is there the store is never read again.
    env.Write("DRAM/NADS/1.NAD", "changed");
    EXPECT_EQ(Safeguard_Proper_Version(), 0);
    EXPECT_EQ(env.Read("DRAM/NADS/1.NAD"), "changed");
}

TEST_F(NadSets, PositionBlockNamesTheActiveSet) {
    env.Use("DRAM", "DRAM");
    env.Write("DRAM/NADS/.keep", "");
    User(1, "Hamburg", 0.95);
    Set_Active_NAD("Hamburg");
    const std::string block = Write_To_String([](FILE *f) { Write_ActivNADName(f, 0); });
    EXPECT_EQ(block, "\n\nACTIV_NADNAME\n\xAEHamburg\xAF\n");

    Set_Active_NAD("Deutschland");
    EXPECT_EQ(Read_From_String("6\n1 2 3\n" + block, [](FILE *f) { return Read_ActivNADName(f); }), 0);
    EXPECT_STREQ(Get_Active_NADName(), "Hamburg");
    EXPECT_DOUBLE_EQ(Get_NAD_EC2_Params()->alpha_cc, 0.95);

    for (const char *text : {"6\n1 2 3\n", "ACTIV_NADNAME\n\xAE\xAF\n"}) {
        Set_Active_NAD("Hamburg");
        Read_From_String(text, [](FILE *f) { return Read_ActivNADName(f); });
        EXPECT_STREQ(Get_Active_NADName(), "Deutschland") << text;
    }
    EXPECT_TRUE(session.sheets_defined().empty());
}

TEST_F(NadSets, OlderPositionMatchedAgainstTheStoredSets) {
    env.Use("DRAM", "DRAM");
    env.Write("DRAM/NADS/.keep", "");
    NadEC2Params ec2, de2;
    Init_NAD_EC2(&ec2);
    Init_NAD_EC2_ByCode(1, &de2);
    auto body2 = [](const NadEC2Params &r) { return Write_To_String([&](FILE *f) { Write_NAD_EC2(f, &r); }); };
    NadEC3Params ec3;
    Init_NAD_EC3(&ec3);
    const std::string ec3_block = " EC3 Parameter\n 0\n" + Write_To_String([&](FILE *f) { Write_NAD_EC3(f, &ec3); });
    // Store: "Deutschland" (flag 18) with the national values, then a set with national rules.
    de2.rules_indicator = 0;
    NadEC2Params ruled = ec2;
    ruled.rules_indicator = 1;
    env.Write("DRAM/NADs-EC2.DEF", "#NAD 18 \xAE" "Deutschland\xAF\n" + body2(de2) + ec3_block +
                                       "#NAD 40 \xAE" "Regeln\xAF\n" + body2(ruled) + ec3_block);
    auto position = [&](const NadEC2Params &r, const std::string &factors) {
        return "6\n1 2 3\nACTIV_NAD_EC2\n" + body2(r) + ec3_block + factors;
    };
    struct Case {
        const char *what;
        std::string file;
        const char *local_name;
        const char *active;
    };
    NadEC2Params other = ec2;
    other.alpha_cc = 0.7;
    NadEC2Params ruled_other = other;
    ruled_other.rules_indicator = 2;
    const Case cases[] = {
        {"values of the stored Deutschland", position(de2, ""), "Deutschland", "Deutschland"},
        {"EC values", position(ec2, ""), "EC-Standardparameter", "EC-Standardparameter"},
        {"national rules match the first set with rules", position(ruled_other, ""), "Regeln", "Deutschland"},
        {"no match", position(other, ""), "lokale Definitionen", "Deutschland"},
        {"other load factors", position(ec2, " Lastfaktoren 0\n 1.5 1.0\n"), "lokale Definitionen", "Deutschland"},
    };
    for (const Case &c : cases) {
        NAD_Stored_Reset_For_Tests();
        EXPECT_EQ(Read_From_String(c.file, [](FILE *f) { return Read_ActivNAD_EC2(f); }), 1) << c.what;
        EXPECT_STREQ(Get_LocalNADName(), c.local_name) << c.what;
        Set_Active_NAD(Get_LocalNADName());
        EXPECT_STREQ(Get_Active_NADName(), c.active) << c.what;
    }
    NAD_Stored_Reset_For_Tests();
    EXPECT_EQ(Read_From_String("6\n1 2 3\n", [](FILE *f) { return Read_ActivNAD_EC2(f); }), 0);
    EXPECT_STREQ(Get_LocalNADName(), "Deutschland");  // the stored element with flag 18
}

TEST(NadStoredSets, LoadFactorBlockOfVersionZero) {
    NAD_Stored_Reset_For_Tests();
    NadStoredSet *s = New_Standard_NAD_Stored_Set();
    ASSERT_NE(s, nullptr);
    std::string block = " Lastfaktoren 0\n";
    for (int i = 0; i < 7; ++i) block += " 2.0 0.5\n";
    for (int c = 0; c < 12; ++c) block += " 0.1 0.2 0.3\n";
    Read_From_String(block, [&](FILE *f) {
        Read_NAD_LoadFactor_Block(f, s);
        return 0;
    });
    EXPECT_DOUBLE_EQ(s->load_factors[6][0], 2.0);
    EXPECT_DOUBLE_EQ(s->load_factors[7][0], 1.0);  // situation 2 keeps its default
    EXPECT_DOUBLE_EQ(s->combination_factors[11][2], 0.3);
    // Another word is left unread for the caller.
    Read_From_String("#NAD 18\n", [&](FILE *f) {
        Read_NAD_LoadFactor_Block(f, s);
        char line[20];
        EXPECT_STREQ(std::fgets(line, sizeof line, f), "#NAD 18\n");
        return 0;
    });
    NAD_Stored_Reset_For_Tests();
}

TEST(NadGermany, WithoutAGermanFileTheEcValues) {
    TempEnvironment env;
    NadEC2Params r, ec;
    Init_NAD_EC2(&ec);
    std::memset(&r, 0, sizeof r);
    r.version = 20;
    Init_NAD_EC2_Germany(&r);
    EXPECT_EQ(Compare_NAD_EC2(&r, &ec), 0);
    // A German file appearing later is not read: the copy is made once per run.
    env.Use("DATA", "DATA");
    auto set = Ec_Set("Deutschland", 18, 1);
    set->ec2.alpha_cc = 0.85;
    env.Write("DATA/NAD/Deutschland.NAD", Set_File(*set));
    Init_NAD_EC2_Germany(&r);
    EXPECT_DOUBLE_EQ(r.alpha_cc, 1.0);
}
