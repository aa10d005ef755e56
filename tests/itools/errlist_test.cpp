// Error list, message boxes and print-list signs: the boxes and their codes, the error list as a
// print-list table, the contents entry of a position's print list, the comparison signs and the
// markup stripper with its code page conversion.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "itools/errlist.h"
#include "itools/position_context.h"
#include "itools/position_files.h"
#include "support/test_support.h"
#include "zqhost/test_api.h"

namespace fs = std::filesystem;

namespace {

std::string Read_All(FILE *f) {
    std::fflush(f);
    std::rewind(f);
    std::string s;
    for (int c; (c = std::fgetc(f)) != EOF;) s += char(c);
    return s;
}

class PositionDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("errlist_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Set_Position_Base_Path((dir_ / "B001").string().c_str());
        std::snprintf(Position_File_Names()->print_list_suffix, POSITION_SUFFIX_SIZE, "_%02d.OLI", 3);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST(ErrorBoxes, FixedBoxesAnswerTheirCodes) {
    zqhost::test::Session session;
    EXPECT_EQ(Show_Read_Error(), 101);
    EXPECT_EQ(Show_Write_Error(), 102);
    EXPECT_EQ(Show_Data_Error(), 103);
    Show_Message("Datei fehlt");
    ASSERT_EQ(session.boxes().size(), 4u);
    EXPECT_EQ(session.boxes()[0].lines, std::vector<std::string>{"Lesefehler !!!"});
    EXPECT_EQ(session.boxes()[2].lines, std::vector<std::string>{"Datenfehler !!!"});
    EXPECT_EQ(session.boxes()[3].lines, std::vector<std::string>{"Datei fehlt"});
}

TEST_F(PositionDirectory, ErrorListCopiedBehindTheProofFailedLine) {
    FILE *list = Open_Error_List("_ERR.OLI");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Error_List_Line(list, 7, "Beton fehlt"), 7);
    Error_List_Line(list, 0, "Stahl 50% %s");  // a message is written as it stands
    std::FILE *target = std::tmpfile();
    EXPECT_EQ(Write_Proof_Failed(target, list), 0);
    const std::string table = "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n Beton fehlt\n Stahl 50% %s\n";
    EXPECT_EQ(Read_All(target), " \xCE" "bDer Nachweis kann nicht gef\x81hrt werden ==>\xCEr\n#END_OF_TEXT\n" +
                                    table + "#END_OF_TEXT\n");
    std::FILE *copy = std::tmpfile();
    EXPECT_EQ(Copy_Error_List(copy, list), 0);
    EXPECT_EQ(Read_All(copy), table + "#END_OF_TEXT\n");
    EXPECT_EQ(Copy_Error_List(nullptr, list), 1);
    EXPECT_EQ(Write_Proof_Failed(nullptr, list), 1);
    std::fclose(copy);
    std::fclose(target);
    std::fclose(list);
}

TEST_F(PositionDirectory, ShowErrorListEndsTheTableAndShowsIt) {
    zqhost::test::Session session;
    FILE *list = Open_Error_List("_ERR.OLI");
    ASSERT_NE(list, nullptr);
    Error_List_Line(list, 0, "Lk 3 ohne Belastung");
    Show_Error_List(list);
    EXPECT_EQ(Read_All(list), "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n Lk 3 ohne Belastung\n#END_OF_TEXT\n");
    const int *sheet = Error_List_Sheet();
    EXPECT_EQ(sheet[0], 512);
    EXPECT_EQ(sheet[3], 1280 - 12);
    EXPECT_EQ(sheet[6], (1024 - 7) / 2);
    std::fclose(list);
    EXPECT_EQ(Error_List_Line(nullptr, 5, "x"), 5);
}

TEST_F(PositionDirectory, ContentsPrintListOfThePosition) {
    FILE *f = Open_Contents_Print_List("12", "Unterzug", 0);
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_EQ(zq_test::Read_File((dir_ / "B001_03.OLI").string()), "#NEWPAGE\n\n#OLI setFlags 0x380\n\n#OLI setLayout 4115\n#CONTENTS\n"
                       " POS. 12: Unterzug\n");
}

TEST(OliSigns, LessGreaterAndTheFontSignsForEqual) {
    struct Case {
        float a, b;
        const char *le, *ge;
    };
    const Case cases[] = {
        {1.0f, 1.0f, "\xF3", "\xF2"},
        {2.0f, 1.0f, ">", ">"},
        {1.0f, 2.0f, "<", "<"},
        {NAN, 1.0f, "\xF3", "\xF2"},  // values that do not compare give the equal sign
    };
    for (const Case &c : cases) {
        EXPECT_STREQ(Oli_Sign_Le(c.a, c.b), c.le);
        EXPECT_STREQ(Oli_Sign_Ge(c.a, c.b), c.ge);
    }
}

TEST(OliStripMarkup, MarkupGroupsAndCodePages) {
    struct Case {
        std::string in;
        int strip, convert;
        std::string out;
    };
    const Case cases[] = {
        {"\xCE" "bNachweis\xCE{C 1 255 0 0}ok\xCEr", 1, 0, "Nachweisok"},
        {"a\xCE{C 1 230\nb", 1, 0, "a\nb"},   // a group ends at a line end, which stays
        {"ab\xCE{C 1", 1, 0, "ab"},
        {"ab\xCE", 1, 0, "ab"},
        {"Tr\x84ger \x15 6.2", 0, 1, "Tr\xE4ger \xA7 6.2"},
        {"\xC9\xCD\xBB\xBA\xB0\xD5\xFF\x9F", 0, 1, "+-+\xA6_i \x83"},
        {"\xCE" "b\x94\xCEr", 1, 1, "\xF6"},
    };
    for (const Case &c : cases) {
        std::string text = c.in;
        Oli_Strip_Markup(text.data(), c.strip, c.convert);
        EXPECT_EQ(std::string(text.c_str()), c.out);
    }
    Oli_Strip_Markup(nullptr, 1, 1);
}

}  // namespace
