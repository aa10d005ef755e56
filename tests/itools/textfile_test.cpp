// Text-file routines: «» texts, keyword lines, line and number readers, field copies and the
// null-tolerant writers, each over small in-memory files.
#include <cstdio>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "itools/textfile.h"
#include "support/test_support.h"
#include "zqhost/cp850.h"

namespace {

using zq_test::Input;
using zq_test::Output;

const std::string kOpen = "\xAE", kClose = "\xAF";

TEST(QuotedString, ReadsAfterBlanksAndLineEnds) {
    Input in("  \n" + kOpen + "Beton C30/37" + kClose + " more");
    char buffer[QUOTED_STRING_SIZE];
    EXPECT_EQ(Read_Quoted_String(in.get(), buffer), 12);
    EXPECT_STREQ(buffer, "Beton C30/37");
    EXPECT_EQ(in.rest(), " more");
}

TEST(QuotedString, ErrorsAndLimits) {
    char buffer[QUOTED_STRING_SIZE];
    {
        Input in("Lk 1");   // no « : empty, and the letter is consumed
        std::strcpy(buffer, "old");
        EXPECT_EQ(Read_Quoted_String(in.get(), buffer), 0);
        EXPECT_STREQ(buffer, "");
        EXPECT_EQ(in.rest(), "k 1");
    }
    {
        // 150 bytes: 99 are kept, the 100th is dropped, the next read starts inside the text.
        std::string text(150, 'a');
        for (int i = 0; i < 150; ++i) text[i] = static_cast<char>('0' + i % 10);
        Input in(kOpen + text + kClose);
        EXPECT_EQ(Read_Quoted_String(in.get(), buffer), 99);
        EXPECT_EQ(std::string(buffer), text.substr(0, 99));
        EXPECT_EQ(in.rest(), text.substr(100) + kClose);
    }
    {
        Input in(kOpen + "abc");   // end of file ends the text
        EXPECT_EQ(Read_Quoted_String(in.get(), buffer), 3);
        EXPECT_STREQ(buffer, "abc");
    }
    EXPECT_EQ(Read_Quoted_String(nullptr, buffer), 0);
}

TEST(DelimitedString, OpenAndCloseCharacters) {
    char buffer[8];
    {
        Input in("  (abc) x");
        EXPECT_EQ(Read_Delimited_String(in.get(), buffer, sizeof buffer, '(', ')'), 3);
        EXPECT_STREQ(buffer, "abc");
        EXPECT_EQ(in.rest(), " x");
    }
    {
        Input in("(abcdefghijk) x");   // longer than the field: the rest up to ")" is dropped
        EXPECT_EQ(Read_Delimited_String(in.get(), buffer, sizeof buffer, '(', ')'), 7);
        EXPECT_STREQ(buffer, "abcdefg");
        EXPECT_EQ(in.rest(), " x");
    }
    {
        Input in("[abc]");
        EXPECT_EQ(Read_Delimited_String(in.get(), buffer, sizeof buffer, '(', ')'), 0);
        EXPECT_STREQ(buffer, "");
        EXPECT_EQ(in.rest(), "abc]");
    }
    EXPECT_EQ(Read_Delimited_String(nullptr, buffer, 8, '(', ')'), -1);
    Input in("(a)");
    EXPECT_EQ(Read_Delimited_String(in.get(), buffer, 0, '(', ')'), -1);
}

TEST(QuotedText, EmptyTextLeavesTheBuffer) {
    char buffer[QUOTED_TEXT_SIZE] = "unchanged";
    Input empty(kOpen + kClose);
    EXPECT_EQ(Read_Quoted_Text(empty.get(), buffer), 1);
    EXPECT_STREQ(buffer, "unchanged");
    Input text(" \n" + kOpen + "Deutschland" + kClose);
    EXPECT_EQ(Read_Quoted_Text(text.get(), buffer), 0);
    EXPECT_STREQ(buffer, "Deutschland");
    EXPECT_EQ(Read_Quoted_Text(nullptr, buffer), 1);
}

TEST(FindKeywordLine, LinesBeginningWithTheKey) {
    struct Case {
        const char *file;
        const char *key;
        int found;
        const char *rest;   // what the stream holds afterwards
    };
    const Case cases[] = {
        {"#EC\n#EC2\nbody\n", "#EC2", 1, "body\n"},   // a shorter line just before
        {"x\n#EC2 Version 3\nbody\n", "#EC2", 1, "body\n"},   // the rest of the line ignored
        {"#EC\n", "#EC2", 0, ""},
        {"#EC\r\n#EC2\r\nbody\r\n", "#EC2", 1, "body\r\n"},
        {"#EC2", "#EC2", 1, ""},   // last line without a line end
        {"ab\n", "", 0, "ab\n"},
    };
    for (const Case &c : cases) {
        Input in(c.file);
        EXPECT_EQ(Find_Keyword_Line(in.get(), c.key, 0), c.found) << c.file;
        if (c.found) {
            EXPECT_EQ(in.rest(), c.rest) << c.file;
        }
    }
    // From the start: a key that lies behind the current position is found again.
    Input in("#A\n#B\n");
    EXPECT_EQ(Find_Keyword_Line(in.get(), "#B", 0), 1);
    EXPECT_EQ(Find_Keyword_Line(in.get(), "#A", 0), 0);
    EXPECT_EQ(Find_Keyword_Line(in.get(), "#A", 1), 1);
    EXPECT_EQ(Find_Keyword_Line(nullptr, "#A", 1), 0);
    // A key beyond 100 characters is compared over its first 100.
    const std::string long_key(120, 'k');
    Input long_line(std::string(100, 'k') + "zz\nnext\n");
    EXPECT_EQ(Find_Keyword_Line(long_line.get(), long_key.c_str(), 0), 1);
    EXPECT_EQ(long_line.rest(), "next\n");
}

TEST(ReadLine, CutsLongLinesAndSkipsTheirRest) {
    struct Case {
        const char *file;
        int size;
        int result;
        const char *stored;
        const char *rest;
    };
    const Case cases[] = {
        {"abcdefg\nnext", 5, 5, "abcd", "next"},
        {"abcd\nnext", 5, 5, "abcd", "next"},
        {"abc\nnext", 5, 4, "abc", "next"},
        {"abc\r\nnext", 5, 4, "abc", "next"},
        {"abcd\r\nnext", 5, 5, "abcd", "next"},
        {"\nnext", 5, 1, "", "next"},
        {"", 5, 1, "", ""},
        {"abc\nnext", 1, 1, "", "next"},   // no room: the line is cut at once
    };
    for (const Case &c : cases) {
        Input in(c.file);
        char buffer[16];
        EXPECT_EQ(Read_Line(in.get(), buffer, c.size), c.result) << c.file;
        EXPECT_STREQ(buffer, c.stored) << c.file;
        EXPECT_EQ(in.rest(), c.rest) << c.file;
    }
    char buffer[4] = "old";
    EXPECT_EQ(Read_Line(nullptr, buffer, 4), 1);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(Read_Line(nullptr, buffer, 0), -1);
    EXPECT_EQ(Read_Line(nullptr, nullptr, 4), -1);
}

TEST(NumberLines, OneLineIntoValues) {
    {
        Input in("010 0x10 x7\n5\n");
        int v[3] = {9, 9, 9};
        EXPECT_EQ(Read_Ints_Line(in.get(), v, 3), 1);
        EXPECT_EQ(v[0], 8);
        EXPECT_EQ(v[1], 16);
        EXPECT_EQ(v[2], 0);
        EXPECT_EQ(in.rest(), "5\n");
    }
    {
        Input in("  1.5 -2e3\r\n7\n");
        double v[4] = {9, 9, 9, 9};
        EXPECT_EQ(Read_Doubles_Line(in.get(), v, 4), 1);
        EXPECT_EQ(v[0], 1.5);
        EXPECT_EQ(v[1], -2000);
        EXPECT_EQ(v[2], 0);
        EXPECT_EQ(v[3], 0);
        EXPECT_EQ(in.rest(), "7\n");
    }
    {
        // A line beyond 199 characters is one line: its rest is not read as the next line.
        Input in(std::string(250, '1') + " 2\n3\n");
        int v[1];
        EXPECT_EQ(Read_Ints_Line(in.get(), v, 1), 1);
        EXPECT_EQ(Read_Ints_Line(in.get(), v, 1), 1);
        EXPECT_EQ(v[0], 3);
    }
    Input end("");
    double v[2] = {9, 9};
    EXPECT_EQ(Read_Doubles_Line(end.get(), v, 2), 0);
    EXPECT_EQ(v[0], 0);
    EXPECT_EQ(Read_Doubles_Line(nullptr, v, 2), 0);
}

TEST(NumberLines, ValuesAcrossLines) {
    Input in("1 2\n3\nx 4");
    double v[5] = {9, 9, 9, 9, 9};
    EXPECT_EQ(Read_Doubles(in.get(), v, 5), 3);
    EXPECT_EQ(v[2], 3);
    EXPECT_EQ(v[3], 0);
    EXPECT_EQ(v[4], 0);
    int iv[2] = {7, 7};
    EXPECT_EQ(Read_Ints(nullptr, iv, 2), 0);
    EXPECT_EQ(iv[0], 7);   // nothing stored without a stream
}

TEST(Fields, TrimAndCopy) {
    char text[16] = " \tab c \n";
    EXPECT_EQ(Trim_Text(text, TRIM_TRAILING), 6);
    EXPECT_STREQ(text, " \tab c");
    EXPECT_EQ(Trim_Text(text, TRIM_LEADING | TRIM_TRAILING), 4);
    EXPECT_STREQ(text, "ab c");
    EXPECT_EQ(Trim_Text(nullptr, 3), 0);

    char field[6];
    EXPECT_EQ(Copy_Text_Field("ab", field, 6, PAD_TO_SIZE), 5);
    EXPECT_STREQ(field, "ab   ");
    EXPECT_EQ(Copy_Text_Field("abcdefgh", field, 6, 0), 5);
    EXPECT_STREQ(field, "abcde");
    EXPECT_EQ(Copy_Text_Field("  ab  ", field, 6, TRIM_LEADING | TRIM_TRAILING), 2);
    EXPECT_STREQ(field, "ab");
    EXPECT_EQ(Copy_Text_Field(nullptr, field, 6, 0), 0);
    EXPECT_STREQ(field, "");
    EXPECT_EQ(Copy_Text_Field("ab", nullptr, 6, 0), 0);
}

TEST(Writers, NullStreamsAndGuillemets) {
    EXPECT_EQ(Fprintf_Checked(nullptr, "%d", 5), 0);
    EXPECT_EQ(Write_Quoted_String(nullptr, "x"), 1);
    EXPECT_EQ(Write_Quoted_Line(nullptr, "x"), 1);
    EXPECT_EQ(Write_Delimited_String(nullptr, "x", '(', ')'), 1);

    Output out;
    EXPECT_EQ(Fprintf_Checked(out.get(), "%lf|%.3e", 1.5, 12344.0), 18);
    EXPECT_EQ(Write_Quoted_String(out.get(), "Lk 1"), 0);
    EXPECT_EQ(Write_Quoted_String(out.get(), nullptr), 0);
    EXPECT_EQ(Write_Delimited_String(out.get(), "a", '(', ')'), 0);
    EXPECT_EQ(Write_Quoted_Line(out.get(), "Größe"_cp), 0);
    EXPECT_EQ(Write_Quoted_Line(out.get(), nullptr), 1);
    EXPECT_EQ(out.text(), "1.500000|1.234e+04\xAELk 1\xAF\xAE\xAF(a)\xAEGr\x94\xE1" "e\xAF\n");
}

TEST(FormatShort, FitsOrGivesTheEmptyText) {
    EXPECT_STREQ(Format_Short("FREI DEFINIERT (%s)", "C30"), "FREI DEFINIERT (C30)");
    EXPECT_STREQ(Format_Short("%s", std::string(150, 'x').c_str()), "");
    EXPECT_STREQ(Format_Short("%s", std::string(99, 'x').c_str()), std::string(99, 'x').c_str());
    EXPECT_STREQ(Format_Short("%s", std::string(100, 'x').c_str()), "");
}

TEST(SkipHelpers, BlanksAndLines) {
    Input in(" \t\r\n x\nrest");
    EXPECT_EQ(Skip_Blanks(in.get()), 'x');
    EXPECT_EQ(Skip_Line(in.get()), '\n');
    EXPECT_EQ(Skip_Line(in.get()), EOF);
    EXPECT_EQ(Skip_Blanks(nullptr), EOF);
}

}  // namespace
