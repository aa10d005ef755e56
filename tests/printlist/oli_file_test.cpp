// Print-list file: the head of a position's print list with and without a VERSION file, the module
// codes of the host applications, list items, number cells, the symbol drawing and the file copy.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "fresh_print_list.h"
#include "itools/position_context.h"
#include "itools/position_files.h"
#include "oli_capture.h"
#include "printlist/oli_file.h"
#include "printlist/oli_writer.h"
#include "printlist/redidoz.h"
#include "zqhost/test_api.h"

namespace fs = std::filesystem;

namespace {

class AppCodes : public FreshPrintList {};
class OliListItem : public FreshPrintList {};
class OliValueCells : public FreshPrintList {};
class OliSymbolGraphic : public FreshPrintList {};
class CopyTextFile : public FreshPrintList {};

// A position "B001" with file id 3 in a scratch directory, and an EXEC directory beside it.
class PrintListFile : public FreshPrintList {
protected:
    void SetUp() override {
        FreshPrintList::SetUp();
        dir_ = fs::temp_directory_path() /
               ("oli_file_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "EXEC");
        Set_Position_Base_Path((dir_ / "B001").string().c_str());
        std::snprintf(Position_File_Names()->print_list_suffix, POSITION_SUFFIX_SIZE, "_%02d.OLI", 3);
        session_.set_env("EXEC", (dir_ / "EXEC").string().c_str());
    }
    void TearDown() override { fs::remove_all(dir_); }

    void Version_File(const char *module, const char *text) {
        fs::create_directories(dir_ / "EXEC" / module);
        std::ofstream(dir_ / "EXEC" / module / "VERSION", std::ios::binary) << text;
    }
    std::string Print_List() const { return zq_test::Read_File((dir_ / "B001_03.OLI").string()); }

    zqhost::test::Session session_;
    fs::path dir_;
};

TEST_F(PrintListFile, HeadWithPageBreakAndVersionLine) {
    session_.set_env("ZQHOST_APPNO", "127");
    Version_File("VI-ZU203", "BETON XX 1/2025\n");
    FILE *f = Open_Oli_File("12", "Unterzug", 0, 6.0, 0);
    ASSERT_NE(f, nullptr);
    Oli_Printf(f, "Erste Zeile\n");
    Close_Oli_File(f);
    EXPECT_EQ(Shown(Print_List()), Shown(Golden("oli_head_version.oli")));
}

TEST_F(PrintListFile, HeadWithoutVersionFileEndsAfterTheContents) {
    FILE *f = Open_Oli_File("12", "Unterzug", 1, 16.0, 0);
    ASSERT_NE(f, nullptr);
    Close_Oli_File(f);
    EXPECT_EQ(Print_List(), "\n#OLI reserveSpaceCM 16.000\n#CONTENTS\n POS. 12: Unterzug\n");
}

TEST_F(PrintListFile, ContentsLineOfNumberAndTitle) {
    struct Case {
        const char *number, *title, *line;
    };
    const Case cases[] = {
        {"12", "Unterzug", " POS. 12: Unterzug"},
        {"", "Unterzug", " Unterzug"},
        {"12", "", " POS. 12"},
        {"", "", ""},
    };
    for (const Case &c : cases) {
        FILE *f = Open_Oli_File(c.number, c.title, 1, 16.0, 0);
        ASSERT_NE(f, nullptr);
        Close_Oli_File(f);
        EXPECT_EQ(Print_List(), std::string("\n#OLI reserveSpaceCM 16.000\n#CONTENTS\n") + c.line + "\n");
    }
}

TEST_F(PrintListFile, HeadingModeSwitchesNumbersOff) {
    FILE *f = Open_Oli_File("1", "T", 1, 6.0, 1);
    ASSERT_NE(f, nullptr);
    Oli_Heading(f, 1, "Eingabe");
    Close_Oli_File(f);
    EXPECT_NE(Print_List().find("setBookmark 16 \xAE" "Eingabe\xAF"), std::string::npos);
    EXPECT_EQ(Oli_Last_Heading_Number(), nullptr);
}

TEST_F(PrintListFile, AShortVersionTextStaysAsItIs) {
    Version_File("ZQ-EC201", "V 7\n");  // the module of application 771
    FILE *f = Open_Oli_File("1", "T", 1, 6.0, 0);
    ASSERT_NE(f, nullptr);
    Close_Oli_File(f);
    EXPECT_NE(Print_List().find("\n \xCESV 7\n#END_OF_TEXT\n"), std::string::npos);
}

TEST_F(PrintListFile, NoFileNoStream) {
    Set_Position_Base_Path((dir_ / "fehlt" / "B001").string().c_str());
    EXPECT_EQ(Open_Oli_File("12", "Unterzug", 1, 16.0, 0), nullptr);
    Close_Oli_File(nullptr);
}

TEST_F(AppCodes, ModuleCodesOfTheHostApplications) {
    struct Case {
        const char *app, *letters, *letter_digits, *module_letters, *module_digits;
    };
    const Case cases[] = {
        {"127", "ZB", "03", "??", "??"},
        {"125", "VB", "01", "??", "??"},
        {"150", "??", "??", "SA", "01"},
        {"158", "??", "??", "??", "??"},  // a number without a module
        {"100", "??", "??", "??", "??"},
        {"771", "AB", "01", "??", "??"},  // the opening design program: no "??" in its lists
    };
    zqhost::test::Session session;
    for (const Case &c : cases) {
        session.set_env("ZQHOST_APPNO", c.app);
        char two[2];
        EXPECT_EQ(std::string(App_Letter_Code(two), 2), c.letters) << c.app;
        EXPECT_EQ(std::string(App_Letter_Digits(two), 2), c.letter_digits) << c.app;
        EXPECT_EQ(std::string(App_Module_Letters(two), 2), c.module_letters) << c.app;
        EXPECT_EQ(std::string(App_Module_Digits(two), 2), c.module_digits) << c.app;
    }
}

TEST_F(OliListItem, ItemsPerLineAndTextsAsTheyStand) {
    OliCapture out;
    const char *items[] = {"a", "b", "c", "d%s"};
    for (int i = 0; i < 4; ++i) Oli_List_Item(out.f, i, 3, items[i]);
    EXPECT_EQ(Oli_List_Item(out.f, 7, 3, ""), 7);  // nothing written: the index
    EXPECT_EQ(out.text(), "\n#SHOWPARA\n0x0\n4\n-1\n a;  b;  c\n d%s");
}

TEST_F(OliValueCells, EmphasisDashesAndFailures) {
    const std::string red = "\xCE{C 1 230 0 0}", reset = "\xCE{C 768}";
    struct Case {
        void (*write)(FILE *);
        std::string bytes;
    };
    const Case cases[] = {
        {[](FILE *f) { Oli_Value_7_2(f, 5.0, 5.00005); }, " \xCEu   5.00\xCEr"},
        {[](FILE *f) { Oli_Value_7_2(f, 5.0, 4.0); }, "    4.00"},
        {[](FILE *f) { Oli_Value_7_2(f, 5.0, 0.00005); }, "    --- "},
        {[](FILE *f) { Oli_Value_7_2(f, 5.0, -1.0); }, red + "  Fehler" + reset},
        {[](FILE *f) { Oli_Value_7_2(f, -2.0, -1.0); }, "   -1.00"},  // plain below -1.1
        {[](FILE *f) { Oli_Value_7_3_Ratio(f, 1.2, 1.2); }, " " + red + "\xCEu  1.200\xCEr" + reset},
        {[](FILE *f) { Oli_Value_7_3_Ratio(f, 1.2, 0.0); }, "   ---  "},
        {[](FILE *f) { Oli_Value_8_2_Either(f, 1.0, 2.0, 2.0005); }, " \xCEu    2.00\xCEr"},
        {[](FILE *f) { Oli_Value_8_3_Either(f, 1.0, 2.0, 2.0006); }, "    2.001"},
        {[](FILE *f) { Oli_Value_8_1(f, 12.34); }, "     12.3"},
        {[](FILE *f) { Oli_Value_9_2(f, 12.345); }, "     12.35"},
        {[](FILE *f) { Oli_Value_4_1(f, 1.25); }, "  1.2"},
    };
    for (const Case &c : cases) {
        OliCapture out;
        c.write(out.f);
        EXPECT_EQ(Shown(out.text()), Shown(c.bytes));
    }
}

// The cells are formatted without the printf family: every character must still be printf's,
// above all where a value lies on or next to a half of the last decimal (printf rounds the exact
// binary value, ties to even), values wider than their cell and values that are no numbers. A
// negative value that rounds to zero is printed as printf prints +0: "0.0", never "-0.0".
TEST(OliFormatFixed, SameCharactersAsPrintf) {
    std::vector<double> values = {0.0,    -0.0,    0.005,   0.015,   0.025,  0.125, 0.375, 2.675,
                                  1.005,  -1.005,  -0.004,  -0.0004, 12.345, 0.05,  0.25,  1e-300,
                                  -1e-300, 123456789.125, 1e17,  -3.5e22, 1e300, 5e-324,
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN()};
    // Sums and products as a design gives them, and the neighbours of halves.
    uint64_t seed = 0x9E3779B97F4A7C15ULL;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        const double x = static_cast<double>(seed >> 11) / 9007199254740992.0;  // [0, 1)
        values.push_back((x - 0.5) * std::pow(10.0, i % 9 - 2));
        const double half = (i % 4000) * 0.0005;  // on a half of the 3rd (every tenth: 2nd) decimal
        values.push_back(i % 2 == 0 ? half : -half);
        values.push_back(std::nextafter(half, 1e9));
        values.push_back(std::nextafter(-half, -1e9));
    }
    for (const int decimals : {1, 2, 3})
        for (const int width : {4, 7, 9})
            for (const double v : values) {
                char expected[512], got[512];
                std::snprintf(expected, sizeof expected, "%*.*f", width, decimals, v);
                if (std::strchr(expected, '-') && !std::strpbrk(expected, "123456789") && std::strpbrk(expected, "0"))
                    std::snprintf(expected, sizeof expected, "%*.*f", width, decimals, 0.0);
                ASSERT_EQ(Oli_Format_Fixed(got, sizeof got, v, width, decimals),
                          static_cast<int>(std::strlen(expected)));
                ASSERT_STREQ(got, expected) << "value " << v << " %" << width << "." << decimals << "f";
            }
    char small[6];
    EXPECT_EQ(Oli_Format_Fixed(small, sizeof small, 123.25, 4, 2), -1);  // "123.25" needs 7 bytes
}

TEST_F(OliSymbolGraphic, TooSmallWritesNothing) {
    OliCapture out;
    Oli_Symbol_Graphic(out.f, "Pfeil", 0.9, 1.0);
    Oli_Symbol_Graphic(out.f, "Pfeil", 2.0, 0.4);
    Oli_Symbol_Graphic(out.f, "", 2.0, 1.0);
    EXPECT_EQ(out.text(), "");
    Oli_Symbol_Graphic(out.f, "Pfeil", 2.0, 1.0);
    EXPECT_EQ(out.text(), "#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n0 2.000000 0 1.000000\n"
                          "27 0 1.000000 %FONT%\\Pfeil.ocm\n-1\n");
}

TEST_F(CopyTextFile, CopiesOrReportsAMissingSource) {
    const fs::path dir = fs::temp_directory_path();
    const std::string source = (dir / "oli_copy_source.txt").string();
    const std::string target = (dir / "oli_copy_target.txt").string();
    std::ofstream(source, std::ios::binary) << "Zeile 1\nZeile 2\n";
    EXPECT_EQ(Copy_Text_File(source.c_str(), target.c_str()), 0);
    EXPECT_EQ(zq_test::Read_File(target), "Zeile 1\nZeile 2\n");
    fs::remove(source);
    EXPECT_EQ(Copy_Text_File(source.c_str(), target.c_str()), 1);
    fs::remove(target);
    const std::string d = Directory_Of_Path((dir / "x.txt").string().c_str());
    EXPECT_EQ(fs::path(d), fs::path(dir.string() + "/"));
    EXPECT_STREQ(Directory_Of_Path(nullptr), "");
}

}  // namespace
