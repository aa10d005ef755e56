// Partial safety factors of the position: the fill from the annex record by code and situation,
// comparison within 0.01, the file sub-record, the print texts and the verdict texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "annex/nad_set.h"
#include "beton_ec2/aussparung/safety_factors.h"
#include "model_fixture.h"
#include "zqhost/cp850.h"

using namespace model_test;

namespace {

class SafetyFactors : public ModelTest {
protected:
    // Distinct factors in every slot of the active record, so that each value shows its source.
    void SetUp() override {
        ModelTest::SetUp();
        NadEC2Params *nad = Get_NAD_EC2_Params();
        for (int s = 0; s < 4; ++s) {
            nad->gamma_c[s] = 1.50 + 0.01 * s;
            nad->gamma_s[s] = 1.15 + 0.01 * s;
            nad->gamma_c_bridge[s] = 1.60 + 0.01 * s;
            nad->gamma_s_bridge[s] = 1.25 + 0.01 * s;
        }
        nad->gamma_c_sls = 1.05;
        nad->gamma_s_sls = 1.06;
    }
};

TEST_F(SafetyFactors, FillFromTheAnnex) {
    struct Case {
        const char *what;
        int kind, code, situation;
        double gc, gs, gc_sls, gs_sls, gc_fat, gs_fat;
    } cases[] = {
        {"buildings, fundamental", 1, 4, 0, 1.50, 1.15, 1.05, 1.06, 1.51, 1.16},
        {"buildings, accidental", 1, 4, 3, 1.53, 1.18, 1.05, 1.06, 1.51, 1.16},
        {"bridges, earthquake", 1, 21, 2, 1.62, 1.27, 1.05, 1.06, 1.61, 1.26},
        {"fatigue keeps the ultimate pair", 1, 4, 1, 9.0, 9.0, 1.05, 1.06, 1.51, 1.16},
        {"another code: all zero", 1, 7, 0, 0, 0, 0, 0, 0, 0},
        {"another code, fatigue: ultimate pair kept", 1, 7, 1, 9.0, 9.0, 0, 0, 0, 0},
        {"situation 4 changes nothing", 1, 4, 4, 9.0, 9.0, 9.0, 9.0, 9.0, 9.0},
        {"negative situation changes nothing", 1, 4, -1, 9.0, 9.0, 9.0, 9.0, 9.0, 9.0},
        {"user values change nothing", 0, 4, 0, 9.0, 9.0, 9.0, 9.0, 9.0, 9.0},
    };
    for (const Case &c : cases) {
        SafetyFactorSet set{c.kind, 9.0, 9.0, 9.0, 9.0, 9.0, 9.0, c.code};
        Set_Safety_Factors_from_NAD(&set, c.situation);
        EXPECT_DOUBLE_EQ(set.gamma_c, c.gc) << c.what;
        EXPECT_DOUBLE_EQ(set.gamma_s, c.gs) << c.what;
        EXPECT_DOUBLE_EQ(set.gamma_c_sls, c.gc_sls) << c.what;
        EXPECT_DOUBLE_EQ(set.gamma_s_sls, c.gs_sls) << c.what;
        EXPECT_DOUBLE_EQ(set.gamma_c_fat, c.gc_fat) << c.what;
        EXPECT_DOUBLE_EQ(set.gamma_s_fat, c.gs_fat) << c.what;
    }
    Set_Safety_Factors_from_NAD(nullptr, 0);
}

TEST_F(SafetyFactors, InitCopyAndCompare) {
    SafetyFactorSet a{}, b{};
    Init_Safety_Factors(&a);
    EXPECT_EQ(a.kind, SAFETY_FACTORS_ANNEX);
    EXPECT_EQ(a.design_code, 4);
    EXPECT_EQ(a.gamma_c, 0.0);
    a.gamma_c = 1.5, a.gamma_s = 1.15;
    Copy_Safety_Factors(&a, &b);
    EXPECT_EQ(Equal_Safety_Factors(&a, &b), 1);
    b.gamma_s = 1.155;  // within 0.01
    EXPECT_EQ(Equal_Safety_Factors(&a, &b), 1);
    b.gamma_s = 1.17;
    EXPECT_EQ(Equal_Safety_Factors(&a, &b), 0);
    b.gamma_s = 1.15;
    b.design_code = 21;  // the code counts only for the full comparison
    EXPECT_EQ(Equal_Safety_Factors(&a, &b), 0);
    EXPECT_EQ(Equal_Safety_Factor_Values(&a, &b), 1);
    b.kind = SAFETY_FACTORS_USER;
    EXPECT_EQ(Equal_Safety_Factor_Values(&a, &b), 0);
    EXPECT_EQ(Equal_Safety_Factors(&a, nullptr), 0);
    Copy_Safety_Factors(nullptr, &b);  // no source: initialised
    EXPECT_EQ(b.kind, SAFETY_FACTORS_ANNEX);
    EXPECT_EQ(b.gamma_s, 0.0);
}

TEST_F(SafetyFactors, SubRecord) {
    const SafetyFactorSet set{0, 1.7, 1.2, 1.0, 1.0, 1.5, 1.15, 21};
    Capture out;
    EXPECT_EQ(Write_Safety_Factors(out.f, &set), 0);
    EXPECT_EQ(out.text(), " 0\n 21 0 1.700000 1.200000 1.000000 1.000000 1.500000 1.150000\n");
    EXPECT_EQ(Write_Safety_Factors(nullptr, &set), 1);

    SafetyFactorSet back{};
    FILE *f = Stream_Of(out.text());
    EXPECT_EQ(Read_Safety_Factors(f, &back), 0);
    std::fclose(f);
    EXPECT_EQ(Equal_Safety_Factors(&set, &back), 1);

    // A record cut short keeps what was read over its initial values.
    f = Stream_Of(" 0\n 21 0 1.7");
    EXPECT_EQ(Read_Safety_Factors(f, &back), 1);
    std::fclose(f);
    EXPECT_EQ(back.design_code, 21);
    EXPECT_EQ(back.gamma_c, 1.7);
    EXPECT_EQ(back.gamma_s, 0.0);
}

TEST_F(SafetyFactors, PrintTexts) {
    const SafetyFactorSet set{1, 1.5, 1.15, 1.0, 1.0, 1.35, 1.1, 4};
    struct Case {
        int flags;
        std::string text;
    } cases[] = {
        {5, " Tragf\x84higkeit Beton \xC0\xCE\\c\xCEr = 1.50\n"},
        {6, " Tragf\x84higkeit Bewehrung \xC0\xCE\\s\xCEr = 1.15\n"},
        {7, " Tragf\x84higkeit:  Beton \xC0\xCE\\c\xCEr = 1.50,  Bewehrung \xC0\xCE\\s\xCEr = 1.15\n"},
        {0x0F, " Tragf\x84higkeit:  Beton \xC0\xCE\\c\xCEr = 1.50,  Bewehrung \xC0\xCE\\s\xCEr = 1.15\n"
               " Gebrauchstauglichkeit:  Beton \xC0\xCE\\c\xCEr = 1.00,  Bewehrung \xC0\xCE\\s\xCEr = 1.00\n"},
        {0x13, " Erm\x81" "dung:  Beton \xC0\xCE\\c,fat\xCEr = 1.35,  Bewehrung \xC0\xCE\\s,fat\xCEr = 1.10\n"},
        {0x23, " Beton \xC0\xCE\\c\xCEr = 1.50,  Bewehrung \xC0\xCE\\s\xCEr = 1.15\n"},
        {0x22, " Bewehrung \xC0\xCE\\s\xCEr = 1.15\n"},
        {0, " Tragf\x84higkeit \n Gebrauchstauglichkeit \n Erm\x81" "dung \n"},
    };
    for (const Case &c : cases) {
        Oli_Reset_Writer_For_Tests();
        Capture out;
        Print_Safety_Factors(&set, out.f, c.flags);
        EXPECT_NE(out.text().find("\n-1\n" + c.text), std::string::npos)
            << "flags " << c.flags << "\n" << Shown(out.text());
    }
    Capture none;
    Print_Safety_Factors(nullptr, none.f, 7);
    EXPECT_EQ(none.text(), "");

    EXPECT_EQ(std::string(Text_Design_Successful()), "\xCE{C 1 40 140 255}Bemessung erfolgreich\xCE{C 768}");
    EXPECT_EQ(std::string(Text_Design_Failed()), "\xCE{C 1 230 0 0}Fehler bei der Bemessung !!\xCE{C 768}");
}

TEST_F(SafetyFactors, SiblingConcreteProgram) {
    session_.set_env("EXEC", nullptr);
    EXPECT_EQ(Sibling_Concrete_Program_Available(), 0);
    session_.set_env("EXEC", dir_.c_str());
    EXPECT_EQ(Sibling_Concrete_Program_Available(), 0);
    std::filesystem::create_directory(Path("ZQ-BETON"));
    std::ofstream(Path("ZQ-BETON/beton.exe")) << "";
    EXPECT_EQ(Sibling_Concrete_Program_Available(), 1);
}

}  // namespace
