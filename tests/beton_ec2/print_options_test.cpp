// Print options: defaults, the sub-record of the input file with the preliminary remark (line ends,
// "~", Windows line ends, damaged lengths), copies that own their remark, and the line wrapping of
// the remark.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "beton_ec2/print_options.h"
#include "support/test_support.h"
#include "zqhost/cp850.h"
#include "zqhost/test_api.h"

namespace {

using zq_test::Stream_Of;

std::string Written(PrintOptions *o) {
    zq_test::Capture c;
    EXPECT_EQ(Write_Print_Options(c.f, o), 0);
    return c.text();
}

void Set_Remark(PrintOptions *o, const char *text) {
    PrintOptions source{};
    Init_Print_Options(&source);
    source.remark = const_cast<char *>(text);
    Copy_Print_Options(&source, o);  // o owns a copy
}

const char *kSwitches = " 0\n 1 0 1 1 3 0.000000 0 1 1 1 1 1 0 1\n";

TEST(PrintOptions, DefaultsAndTheirRecord) {
    PrintOptions o{};
    Init_Print_Options(&o);
    EXPECT_EQ(Written(&o), std::string(kSwitches) + " 0\n");
    EXPECT_EQ(o.results_mode, PRINT_RESULTS_TABLE);
    EXPECT_EQ(o.detailed_combination, 1);
    EXPECT_EQ(o.remark, nullptr);
}

// Two lines of 7 characters travel as length 15 with the line end inside the token; blanks go as
// "~" and come back; a "~" the engineer typed comes back as a blank.
TEST(PrintOptions, RemarkRoundTrip) {
    struct Case {
        const char *remark, *token, *read_back;
    } cases[] = {
        {"Zeile 1\nZeile 2", " 15 Zeile~1\nZeile~2\n", "Zeile 1\nZeile 2"},
        {"a~b c", " 5 a~b~c\n", "a b c"},
        {"Maße in cm"_cp, " 10 Maße~in~cm\n"_cp, "Maße in cm"_cp},
    };
    for (const Case &c : cases) {
        PrintOptions o{};
        Init_Print_Options(&o);
        Set_Remark(&o, c.remark);
        EXPECT_EQ(Written(&o), std::string(kSwitches) + c.token) << c.remark;
        EXPECT_STREQ(o.remark, c.read_back) << "memory after writing";

        PrintOptions back{};
        FILE *f = Stream_Of(std::string(kSwitches) + c.token + " 7");
        EXPECT_EQ(Read_Print_Options(f, &back), 0);
        ASSERT_NE(back.remark, nullptr);
        EXPECT_STREQ(back.remark, c.read_back);
        int next = 0;  // the reader stops right after the remark
        EXPECT_EQ(std::fscanf(f, "%d", &next), 1);
        EXPECT_EQ(next, 7);
        std::fclose(f);
        Free_Print_Options(&o);
        Free_Print_Options(&back);
    }
}

// What a damaged or foreign record gives: a length beyond the file is a read error (and allocates
// nothing near the stated length), a missing switch is one, a newer sub-version is refused; a
// Windows line end inside the remark reads as a line end.
TEST(PrintOptions, DamagedRecords) {
    zqhost::test::Session session;
    struct Case {
        std::string bytes;
        int result;
        const char *remark;  // null: none
    } cases[] = {
        {std::string(kSwitches) + " 2000000000 kurz\n", 1, nullptr},
        {std::string(kSwitches) + " 16 Zeile~1\nZeile~2", 1, nullptr},  // one short
        {std::string(kSwitches) + " 15 Zeile~1\r\nZeile~2\r\n", 0, "Zeile 1\nZeile 2"},
        {std::string(kSwitches) + " 15", 1, nullptr},  // no separator, no text
        {std::string(kSwitches) + " -3\n", 0, nullptr},
        {std::string(kSwitches) + " 0\n", 0, nullptr},
        {std::string(kSwitches), 1, nullptr},
        {" 0\n 1 0 1 1 3 0.000000 0 1 1 1 1 1 0\n", 1, nullptr},
        {" 0\n 1 0 1 1 3 x 0 1 1 1 1 1 0 1 0\n", 1, nullptr},
        {" 1\n 1 0 1 1 3 0.000000 0 1 1 1 1 1 0 1 0\n", 1, nullptr},     // newer sub-record
        {" 9999\n 1 0 1 1 3 0.000000 0 1 1 1 1 1 0 1 0\n", 0, nullptr},  // special tools
        {"", 1, nullptr},
        // The detailed combination: 1 governing, 0 none, -n combination n of at most 10000.
        {" 0\n 1 0 1 1 3 0.000000 0 1 1 1 1 -10000 0 1 0\n", 0, nullptr},
        {" 0\n 1 0 1 1 3 0.000000 0 1 1 1 1 -10001 0 1 0\n", 1, nullptr},
        {" 0\n 1 0 1 1 3 0.000000 0 1 1 1 1 -2147483648 0 1 0\n", 1, nullptr},
        {" 0\n 1 0 1 1 3 0.000000 0 1 1 1 1 2 0 1 0\n", 1, nullptr},
    };
    for (const Case &c : cases) {
        PrintOptions o{};
        FILE *f = Stream_Of(c.bytes);
        EXPECT_EQ(Read_Print_Options(f, &o), c.result) << c.bytes;
        if (c.remark) {
            ASSERT_NE(o.remark, nullptr) << c.bytes;
            EXPECT_STREQ(o.remark, c.remark);
        } else {
            EXPECT_EQ(o.remark, nullptr) << c.bytes;
        }
        std::fclose(f);
        Free_Print_Options(&o);
    }
    // The newer sub-record was refused with the note of a newer input file.
    ASSERT_FALSE(session.boxes().empty());
    EXPECT_EQ(session.boxes().back().lines.at(1), "Die Eingabedatei ist aktueller als die Programmversion");
}

TEST(PrintOptions, CopiesOwnTheirRemark) {
    PrintOptions a{}, b{};
    Init_Print_Options(&a);
    a.results_mode = PRINT_RESULTS_ONE_COMBINATION;
    a.detailed_combination = -7;
    Copy_Print_Options(&a, &b);
    EXPECT_EQ(b.remark, nullptr);
    EXPECT_EQ(b.detailed_combination, -7);

    Set_Remark(&a, "Vorbemerkung");
    Copy_Print_Options(&a, &b);
    ASSERT_NE(b.remark, nullptr);
    EXPECT_NE(b.remark, a.remark);
    EXPECT_STREQ(b.remark, "Vorbemerkung");
    Copy_Print_Options(&b, &b);  // onto itself: unchanged
    EXPECT_STREQ(b.remark, "Vorbemerkung");
    Init_Print_Options(&a);  // frees a's remark; b keeps its own
    EXPECT_EQ(a.remark, nullptr);
    EXPECT_STREQ(b.remark, "Vorbemerkung");
    Free_Print_Options(&b);
}

// Lines longer than 110 characters break at their last blank within the first 110; a line
// without such a blank stays; the last line (no line end) stays; the count is the line ends.
TEST(PrintOptions, RemarkLinesWrapAt110) {
    const std::string words = std::string(100, 'a') + " " + std::string(5, 'b') + " " +
                              std::string(23, 'c');  // 130 characters, blanks at 100 and 106
    const std::string solid(130, 'x');
    struct Case {
        std::string in, out;
        int lines;
    } cases[] = {
        {words + "\n", std::string(100, 'a') + " " + std::string(5, 'b') + "\n" +
                           std::string(23, 'c') + "\n",
         2},
        {solid + "\n" + "kurz\n", solid + "\nkurz\n", 2},
        {"kurz\n" + words, "kurz\n" + words, 1},
        {std::string(110, 'y') + "\n", std::string(110, 'y') + "\n", 1},
        // Twice too long: broken twice, each time within the first 110 of what is left.
        {std::string(100, 'a') + " " + std::string(100, 'b') + " " + std::string(100, 'c') + "\n",
         std::string(100, 'a') + "\n" + std::string(100, 'b') + "\n" + std::string(100, 'c') + "\n",
         3},
        {"", "", 0},
    };
    for (const Case &c : cases) {
        std::string text = c.in;
        EXPECT_EQ(Wrap_Remark_Lines(text.data()), c.lines) << c.in;
        EXPECT_EQ(text, c.out);
    }
    PrintOptions o{};
    Init_Print_Options(&o);
    Set_Remark(&o, (words + "\nx\n").c_str());
    EXPECT_EQ(Edit_Preliminary_Remarks(&o), 0);
    EXPECT_EQ(Remark_Line_Count(), 3);
    EXPECT_EQ(std::string(o.remark).find(std::string(5, 'b') + "\n"), 101u);
    Free_Print_Options(&o);
}

}  // namespace

namespace {

TEST(PrintOptions, PreliminaryRemarksInThePrintList) {
    zqhost::test::Session session;
    zq_test::Capture c;
    Print_Preliminary_Remarks(c.f, "");
    Print_Preliminary_Remarks(c.f, nullptr);
    Print_Preliminary_Remarks(nullptr, "Text");
    EXPECT_EQ(std::ftell(c.f), 0L);
    Print_Preliminary_Remarks(c.f, "Achse B, Feld 2\nStatik Rev. 3");
    const std::string s = c.text();
    const size_t title = s.find(" \xCEHVorbemerkungen\n");
    ASSERT_NE(title, std::string::npos) << s;
    EXPECT_NE(s.find("Achse B, Feld 2", title), std::string::npos) << s;
    EXPECT_NE(s.find("Statik Rev. 3", title), std::string::npos) << s;
}

}  // namespace
