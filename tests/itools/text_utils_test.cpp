// Text and stream utilities: keyword search in files, «» fields, trimmed and padded copies, the
// German letters between code pages and HTML, the file-name check and its messages.
#include <cstdio>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "itools/text_utils.h"
#include "support/test_support.h"
#include "zqhost/cp850.h"
#include "zqhost/test_api.h"

namespace {

using zq_test::Input;

TEST(FindKeywordInFile, FromTheStartWithAnOptionalNumber) {
    Input in("#NADS 3\nMULTICUT12 x\nRESULTS\nlast\n");
    int value = -1;
    EXPECT_EQ(Find_Keyword_in_File("MULTICUT", in.get(), &value), 1);
    EXPECT_EQ(value, 12);   // digits right after the key
    EXPECT_EQ(in.rest(), "RESULTS\nlast\n");
    EXPECT_EQ(Find_Keyword_in_File("#NADS", in.get(), &value), 1);   // found behind the position
    EXPECT_EQ(value, 3);
    value = 77;
    EXPECT_EQ(Find_Keyword_in_File("RESULTS", in.get(), &value), 1);
    EXPECT_EQ(value, 77);   // no number: left as it was
    EXPECT_EQ(Find_Keyword_in_File("RESULTS", in.get(), nullptr), 1);
    EXPECT_EQ(Find_Keyword_in_File("a key longer than every line", in.get(), &value), 0);
    EXPECT_EQ(Find_Keyword_in_File("#NADS", nullptr, &value), 0);
}

TEST(FindKeywordInFile, ContinuationOfALongLineIsNoLine) {
    // The tail of a line beyond the read size starts with the key, but is not a line of its own.
    Input in(std::string(600, 'x') + "#KEY 5\nnext\n");
    EXPECT_EQ(Find_Keyword_in_File("#KEY", in.get(), nullptr), 0);
    // A hit on a long line leaves the stream after the whole line.
    Input hit("#KEY 5" + std::string(600, 'y') + "\nnext\n");
    int value = 0;
    EXPECT_EQ(Find_Keyword_in_File("#KEY", hit.get(), &value), 1);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(hit.rest(), "next\n");
}

TEST(QuotedField, FieldsOfTheToolResultFiles) {
    char buffer[QUOTED_FIELD_SIZE];
    struct Case {
        std::string input;
        int result;
        std::string stored, rest;
    };
    const std::string long_text(300, 'z');
    const Case cases[] = {
        {"  \t\n\xAE\xAF tail", 0, "", " tail"},
        {"\xAE" "Kontrollpunkt 1\xAF" " x", 15, "Kontrollpunkt 1", " x"},
        {"Text", -1, "", "ext"},   // the letter is consumed
        {"\xAE" + long_text + "\xAF", 255, long_text.substr(0, 255), long_text.substr(255) + "\xAF"},
        {"\xAE" "open", 4, "open", ""},
    };
    for (const Case &c : cases) {
        Input in(c.input);
        EXPECT_EQ(Read_Quoted_Field(in.get(), buffer), c.result) << c.input;
        EXPECT_EQ(std::string(buffer), c.stored) << c.input;
        EXPECT_EQ(in.rest(), c.rest) << c.input;
    }
    EXPECT_EQ(Read_Quoted_Field(nullptr, buffer), -1);
}

TEST(TextLines, ReadTextLine) {
    Input in("first\r\nsecond line\nx");
    char buffer[8];
    EXPECT_STREQ(Read_Text_Line(buffer, 8, in.get()), "first");
    EXPECT_STREQ(Read_Text_Line(buffer, 8, in.get()), "second ");   // cut, rest passed over
    EXPECT_STREQ(Read_Text_Line(buffer, 8, in.get()), "x");
    EXPECT_EQ(Read_Text_Line(buffer, 8, in.get()), nullptr);
    EXPECT_EQ(Read_Text_Line(buffer, 0, in.get()), nullptr);
    EXPECT_EQ(Read_Text_Line(nullptr, 8, in.get()), nullptr);
    Input blanks(" \t\n x");
    EXPECT_EQ(Skip_Blank_Chars(blanks.get()), 'x');
}

TEST(StaticCopies, TrimmingAndPadding) {
    EXPECT_STREQ(Trim_Blanks_Copy("  Lk 1  "), "Lk 1");
    EXPECT_STREQ(Trim_Blanks_Copy("\tab\t"), "\tab\t");   // only blanks count
    EXPECT_EQ(Text_Length_Trimmed("ab  "), 2);
    EXPECT_EQ(Text_Length_Trimmed("    "), 0);
    EXPECT_STREQ(Pad_Text_Copy("abc", 5), "abc  ");
    EXPECT_STREQ(Pad_Text_Copy("abc", 2), "ab");
    EXPECT_EQ(std::strlen(Pad_Text_Copy("abc", 2000)), 511u);
    EXPECT_EQ(std::strlen(Trim_Blanks_Copy(std::string(700, 'a').c_str())), 511u);
    // Each function keeps its own buffer.
    const char *trimmed = Trim_Blanks_Copy(" x ");
    Pad_Text_Copy("y", 3);
    EXPECT_STREQ(trimmed, "x");

    char text[] = "a b c";
    EXPECT_EQ(Blank_To_Question(text), 5);
    EXPECT_STREQ(text, "a?b?c");
    EXPECT_EQ(Question_To_Blank(text), 5);
    EXPECT_STREQ(text, "a b c");
}

TEST(GermanLetters, CodePagesAndEntities) {
    const std::string latin1 = "\xC4\xD6\xDC\xE4\xF6\xFC\xDF x";
    const std::string cp850 = "ÄÖÜäöüß x"_cp;
    EXPECT_EQ(std::string(Latin1_To_CP850(latin1.c_str())), cp850);
    EXPECT_EQ(std::string(CP850_To_Latin1(cp850.c_str())), latin1);
    EXPECT_STREQ(CP850_To_HTML("Maß <b>"_cp), "Ma&szlig; <b>");
    EXPECT_STREQ(CP850_To_HTML("ÄÖÜäöü"_cp), "&Auml;&Ouml;&Uuml;&auml;&ouml;&uuml;");
    // Long texts stop after the entity that passes 503 characters and stay in the buffer.
    const std::string many(400, '\xE1');
    const std::string html = CP850_To_HTML(many.c_str());
    EXPECT_EQ(html.size(), 72u * 7u);   // 72 entities: the 72nd passes 503
    EXPECT_STREQ(Replace_Apostrophes("Heft '399'"), "Heft \xB4" "399\xB4");
}

// A number in a text that shows no digit but 0 keeps no minus sign; the width of a right-aligned
// field stays. A minus that is no sign of a number (an exponent's, a range's) stays.
TEST(DropSignOfZero, OnlyTheSignOfANumberThatShowsNoDigit) {
    struct Case {
        const char *text, *expected;
    } cases[] = {
        {"    -0.0", "     0.0"}, {"-0.000", "0.000"}, {"-0", "0"}, {"-0,00 kN", "0,00 kN"},
        {"    -0.1", "    -0.1"}, {"-10.0", "-10.0"}, {"1.0e-00", "1.0e-00"}, {"10-0", "10-0"},
        {"a = -0.0, b = -0.5", "a =  0.0, b = -0.5"}, {"-", "-"}, {"", ""},
    };
    for (const Case &c : cases) {
        char text[64];
        std::snprintf(text, sizeof text, "%s", c.text);
        Drop_Sign_Of_Zero(text);
        EXPECT_STREQ(text, c.expected) << c.text;
    }
    Drop_Sign_Of_Zero(nullptr);
}

TEST(CheckFileName, RefusesDotsAndForbiddenCharacters) {
    zqhost::test::Session s;
    struct Case {
        const char *name;
        int accepted;
    };
    const Case cases[] = {
        {"...", 1}, {"a.b", 1}, {"", 1}, {"Position 12", 1},
        {".", 0}, {"..", 0}, {"C:name", 0}, {"a|b", 0}, {"a\\b", 0}, {"a/b", 0},
        {"a*", 0}, {"a?", 0}, {"\"a\"", 0}, {"<a>", 0},
    };
    for (const Case &c : cases) EXPECT_EQ(Check_File_Name(c.name, 0), c.accepted) << c.name;
    EXPECT_TRUE(s.boxes().empty());   // no messages without the flag

    EXPECT_EQ(Check_File_Name("..", 1), 0);
    EXPECT_EQ(Check_File_Name("a:b", 1), 0);
    ASSERT_EQ(s.boxes().size(), 2u);
    ASSERT_EQ(s.boxes()[0].lines.size(), 1u);
    EXPECT_EQ(s.boxes()[0].lines[0], "Eine Datei darf weder '.' noch '..' heißen!"_cp);
    ASSERT_EQ(s.boxes()[1].lines.size(), 1u);
    EXPECT_EQ(s.boxes()[1].lines[0], "Unzulässige Zeichen (\\/:*?\"<>|) im Dateinamen!"_cp);
}

}  // namespace
