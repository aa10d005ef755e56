// Keyword number files: the block reader as a table of files, the column reader and writer, the
// static line reader, and the file dialog driven by script (choose, cancel, a file that cannot be
// opened) with the ring-section template written through it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "screenkit/keyword_file.h"
#include "support/test_support.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"
#include "zqhost/test_api.h"

namespace fs = std::filesystem;

namespace {

// A stream over text (a real file, so positions and seeks behave as on disk).
FILE *Stream(const std::string &text) {
    FILE *f = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), f);
    std::rewind(f);
    return f;
}

std::string Rest(FILE *f) {
    std::string s;
    for (int c; (c = std::fgetc(f)) != EOF;) s.push_back(static_cast<char>(c));
    return s;
}

using zq_test::Read_File;

}  // namespace

// The number rule of a token: a number only as a whole; a single comma or point the decimal sign,
// but one of the open form (one sign before three digits) a thousands sign where the file's decimal
// sign is the other one; both signs in one token read with thousands signs where the groups after
// the thousands sign have three digits, the last sign being the decimal sign; one sign more than
// once in groups of three thousands signs.
TEST(KeywordNumber, AWholeTokenOrNone) {
    struct Case {
        const char *token;
        char decimal;  // the file's decimal sign (0: undecided)
        KeywordNumber kind;
        double value;
    } cases[] = {
        {"198.0", 0, KEYWORD_NUMBER, 198.0},
        {"262,40", 0, KEYWORD_NUMBER, 262.4},
        {"-0,000", 0, KEYWORD_NUMBER, 0.0},
        {"1.5E+02", 0, KEYWORD_NUMBER, 150.0},
        {"+5", 0, KEYWORD_NUMBER, 5.0},
        {".5", 0, KEYWORD_NUMBER, 0.5},
        // the open form: the decimal sign where nothing decides or the file's decimal sign is its
        // own, a thousands sign where the file's is the other one
        {"1,234", 0, KEYWORD_NUMBER, 1.234},
        {"1.234", 0, KEYWORD_NUMBER, 1.234},
        {"1,234", ',', KEYWORD_NUMBER, 1.234},
        {"1.245", '.', KEYWORD_NUMBER, 1.245},
        {"1.245", ',', KEYWORD_THOUSANDS_NUMBER, 1245.0},
        {"-1.380", ',', KEYWORD_THOUSANDS_NUMBER, -1380.0},
        {"1,234", '.', KEYWORD_THOUSANDS_NUMBER, 1234.0},
        {"+999,000", '.', KEYWORD_THOUSANDS_NUMBER, 999000.0},
        // not of the open form: a decimal sign in every file
        {"0.245", ',', KEYWORD_NUMBER, 0.245},        // a thousands group never begins with 0
        {"1234.567", ',', KEYWORD_NUMBER, 1234.567},  // four digits before it
        {"1.2450", ',', KEYWORD_NUMBER, 1.245},
        {"1.24", ',', KEYWORD_NUMBER, 1.24},
        {"1.245E3", ',', KEYWORD_NUMBER, 1245.0},
        // thousands signs: groups of three after the thousands sign
        {"1,234.5", 0, KEYWORD_THOUSANDS_NUMBER, 1234.5},
        {"1.234,5", '.', KEYWORD_THOUSANDS_NUMBER, 1234.5},  // the token's own signs rule
        {"-12.500.000,25", 0, KEYWORD_THOUSANDS_NUMBER, -12500000.25},
        {"999,999.999", 0, KEYWORD_THOUSANDS_NUMBER, 999999.999},
        {"+1,000.0", 0, KEYWORD_THOUSANDS_NUMBER, 1000.0},
        {"12.345.678", 0, KEYWORD_THOUSANDS_NUMBER, 12345678.0},
        {"-1,234,567", '.', KEYWORD_THOUSANDS_NUMBER, -1234567.0},
        // no numbers as a whole: none of their digits is taken
        {"95.0kNm", 0, KEYWORD_NO_NUMBER, 0},
        {"-4.000E+01-1.100E+02", 0, KEYWORD_NO_NUMBER, 0},  // two numbers of touching columns
        {"1e", 0, KEYWORD_NO_NUMBER, 0},
        {"12,5%", 0, KEYWORD_NO_NUMBER, 0},
        {"\f12.0", 0, KEYWORD_NO_NUMBER, 0},  // a form feed before the digits
        {"1.234.5678", ',', KEYWORD_NO_NUMBER, 0},
        {"1,2,3", 0, KEYWORD_NO_NUMBER, 0},
        {"1.245kN", ',', KEYWORD_NO_NUMBER, 0},
        {"12,34.5", 0, KEYWORD_NO_NUMBER, 0},     // a group of two after the thousands sign
        {"1,2345.6", 0, KEYWORD_NO_NUMBER, 0},    // a group of four
        {"1234,567.5", 0, KEYWORD_NO_NUMBER, 0},  // four digits before the thousands sign
        {"1.234,567.8", 0, KEYWORD_NO_NUMBER, 0},  // a decimal sign before the last
        {"1,234.", 0, KEYWORD_NO_NUMBER, 0},      // no digit after the decimal sign
        {",234.5", 0, KEYWORD_NO_NUMBER, 0},
        {"1,234.5e2", 0, KEYWORD_NO_NUMBER, 0},
        {"-", 0, KEYWORD_NO_NUMBER, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.token) + " in a file of decimal " + (c.decimal ? std::string(1, c.decimal) : "?"));
        double v = -7;
        EXPECT_EQ(Keyword_Number(c.token, std::strlen(c.token), &v, c.decimal), c.kind);
        if (c.kind != KEYWORD_NO_NUMBER) {
            EXPECT_EQ(v, c.value);
        } else {
            EXPECT_EQ(v, -7);  // the value is left as it was
        }
    }
    double v = 0;
    EXPECT_EQ(Keyword_Number(std::string("1\0" "2", 3).c_str(), 3, &v), KEYWORD_NO_NUMBER);  // a NUL inside
    EXPECT_EQ(Keyword_Number("", 0, &v), KEYWORD_NO_NUMBER);
}

// What a number shows of its file's decimal sign: a sign followed by other than three digits, the
// last of both signs, the other sign of one that stands in groups; the open form shows none.
TEST(KeywordNumber, TheDecimalSignATokenShows) {
    struct Case {
        const char *token;
        char decimal, open;
    } cases[] = {
        {"512,3", ',', 0},       {"2.75", '.', 0},        {"1.5E+02", '.', 0},   {"0.245", '.', 0},
        {"1234,567", ',', 0},    {"-85,0", ',', 0},       {"1.234,5", ',', 0},   {"1,234.5", '.', 0},
        {"12.345.678", ',', 0},  {"1,234,567", '.', 0},   {"1.245", 0, '.'},     {"-1,380", 0, ','},
        {"100", 0, 0},           {"1e5", 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.token);
        const KeywordSigns s = Keyword_Signs(c.token, std::strlen(c.token));
        EXPECT_EQ(s.decimal, c.decimal);
        EXPECT_EQ(s.open, c.open);
    }
}

// A block's decimal sign is the one its values show, and the values of the open form are read by
// it; every value read with thousands signs is kept with its own line (a row over two lines: each
// value's line). Where nothing decides, the open values read with their sign as the decimal sign
// and are kept for the note; where values show both signs, the block is refused and its open
// values named.
TEST(KeywordReader, TheDecimalSignOfTheBlock) {
    using Texts = std::vector<std::pair<int, std::string>>;  // line and value as the file writes it
    struct Case {
        const char *what;
        std::string file;
        int rows;
        std::vector<double> values;
        char decimal;
        Texts thousands, open;
        int reason = KEYWORD_END_FILE, line = 0;
    } cases[] = {
        {"thousands points among decimal commas",
         "#S N;M;V;Kombination;\r\n-85,0;1.245;512,3;P2a;\r\n0,0;1.380;498,7;P2b;\r\n40,0;985,4;402,1;P2c;\r\n", 3,
         {-85, 1245, 512.3, 0, 1380, 498.7, 40, 985.4, 402.1}, ',', {{2, "1.245"}, {3, "1.380"}}, {}},
        {"a thousands comma among decimal points", "#S\n0 1,234 198.5 LK1\n10.5 2 3 LK2\n", 2,
         {0, 1234, 198.5, 10.5, 2, 3}, '.', {{2, "1,234"}}, {}},
        {"a comma before three digits among decimal commas", "#S\n0;1,234;198,5;LK1\n", 1, {0, 1.234, 198.5}, ',', {}, {}},
        {"both signs in one value, on one line", "#S\n0 1,234.5 2,345.6 LK01\n", 1, {0, 1234.5, 2345.6}, '.',
         {{2, "1,234.5"}, {2, "2,345.6"}}, {}},
        {"both signs in one value, a row over two lines", "#S\n0 1,234.5\n2,345.6 LK01\n", 1, {0, 1234.5, 2345.6}, '.',
         {{2, "1,234.5"}, {3, "2,345.6"}}, {}},
        {"groups of thousands points decide", "#S\n12.345.678 1.245 0 a\n", 1, {12345678, 1245, 0}, ',',
         {{2, "12.345.678"}, {2, "1.245"}}, {}},
        {"nothing decides", "#S\n0 1.245 198 LK\n-1,380 0 0 LK2\n", 2, {0, 1.245, 198, -1.38, 0, 0}, 0, {},
         {{2, "1.245"}, {3, "-1,380"}}},
        {"both shown, nothing open", "#S\n1,5 2.75 3 a\n", 1, {1.5, 2.75, 3}, 0, {}, {}},
        {"both shown as decimal signs", "#S;;;\n1,5;2;3;a\n2.75;1;1;b\n0;1.245;0;c\n", 0, {}, 0, {}, {{4, "1.245"}},
         KEYWORD_END_DECIMAL_SIGNS, 4},
        // the open value stands in a row that is not finished: the rows before it are whole
        {"both shown, the open value in an unfinished row", "#S\n1,5 2.75 3 a\n4 1.245\n", 1, {1.5, 2.75, 3}, 0, {}, {},
         KEYWORD_END_FILE, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FILE *f = Stream(c.file);
        KeywordBlock b;
        EXPECT_EQ(Read_Keyword_Block(f, 3, 10, 41, 'S', &b), c.rows);
        EXPECT_EQ(b.values, c.values);
        EXPECT_EQ(b.rows.size(), static_cast<size_t>(c.rows));
        EXPECT_EQ(b.decimal, c.decimal);
        Texts thousands, open;
        for (const KeywordValueText &t : b.thousands) thousands.emplace_back(t.line, t.text);
        for (const KeywordValueText &t : b.open) open.emplace_back(t.line, t.text);
        EXPECT_EQ(thousands, c.thousands);
        EXPECT_EQ(open, c.open);
        EXPECT_EQ(b.end.reason, c.reason);
        EXPECT_EQ(b.end.line, c.line);
        std::fclose(f);
    }
    // The first value that shows each sign, one with that sign alone before one with both.
    FILE *f = Stream("#S\n0 1,234.5 198.0 a\n3,5 1 2 b\n");
    KeywordBlock b;
    Read_Keyword_Block(f, 3, 10, 41, 'S', &b);
    EXPECT_EQ(b.point_shown.line, 2);
    EXPECT_EQ(b.point_shown.text, "198.0");
    EXPECT_EQ(b.comma_shown.text, "3,5");
    std::fclose(f);
    // The readers into a caller's arrays refuse such a block too.
    f = Stream("#S\n1,5 1 1\n2.75 1 1\n1.245 1 1\n");
    double v[9] = {};
    int rows = -1;
    EXPECT_EQ(Read_Keyword_Value_Block(f, v, 3, 3, 9, nullptr, 0, 'S', &rows), 0);
    EXPECT_EQ(rows, 0);
    std::fclose(f);
}

TEST(KeywordReader, BlocksRowsNamesAndWhereReadingStops) {
    struct Case {
        const char *what;
        std::string file;
        int per_row, max_rows;
        bool texts;
        char key;
        int rows;
        std::vector<double> values;      // row after row
        std::vector<std::string> names;
        std::string rest;                // what the stream holds afterwards
        bool truncated;
        std::vector<int> nuls = {};      // NUL bytes left out of each row's name
    } cases[] = {
        {"comma and semicolon", "#S Lasten\n100;50,5 20 Lk Nord\n", 3, 10, true, 'S', 1, {100, 50.5, 20}, {"Lk Nord"}, "", false},
        {"a row over two lines", "#S\n1 2\n3 Lk A\n", 3, 10, true, 'S', 1, {1, 2, 3}, {"Lk A"}, "", false},
        {"name after semicolons", "#S\n12.345;3;4;Lk A\n", 3, 10, true, 'S', 1, {12.345, 3, 4}, {"Lk A"}, "", false},
        {"no name", "#S\n1 2 3\n4 5 6   \n", 3, 10, true, 'S', 2, {1, 2, 3, 4, 5, 6}, {"", ""}, "", false},
        {"next block stops", "#S\n1 2 3\n#T\n4 5 6\n", 3, 10, true, 'S', 1, {1, 2, 3}, {""}, "#T\n4 5 6\n", false},
        {"other block first", "#T\n9 9 9\n#S x\n1 2 3\n", 3, 10, true, 'S', 1, {1, 2, 3}, {""}, "", false},
        {"bad token ends", "#S\n1 2 3\nabc 4 5 6\n7 8 9\n", 3, 10, true, 'S', 1, {1, 2, 3}, {""}, "7 8 9\n", false},
        // tabs, semicolons and blanks separate alike; a tab inside a name is a blank
        {"tabs", "#S\n1\t2\t3\tLk\tA\n4;\t5 \t6\n", 3, 10, true, 'S', 2, {1, 2, 3, 4, 5, 6}, {"Lk A", ""}, "", false},
        // as a frame program exports: a title line, CRLF, tabs and decimal commas
        {"frame program export", "Export Schnittgroessen\r\n#S N M V Bezeichnung\r\n0,00\t262,40\t408,70\tLK1 g+q\r\n"
                                 "-350,00\t241,80\t288,20\tLK5\r\n",
         3, 10, true, 'S', 2, {0, 262.4, 408.7, -350, 241.8, 288.2}, {"LK1 g+q", "LK5"}, "", false},
        {"rows on one line", "#S\n1 2 3 4 5 6\n", 3, 10, false, 'S', 2, {1, 2, 3, 4, 5, 6}, {}, "", false},
        {"before the first block", "1 2 3\n#S\n4 5 6\n", 3, 10, false, 0, 1, {1, 2, 3}, {}, "#S\n4 5 6\n", false},
        {"windows line ends", "#S\r\n1 2 3 Lk\r\n", 3, 10, true, 'S', 1, {1, 2, 3}, {"Lk"}, "", false},
        // read as doubles: 262.40 stays 262.4 (as a float it would be 262.399994)
        {"double precision", "#S\n0.1 262.40 0,3\n", 3, 10, false, 'S', 1, {0.1, 262.4, 0.3}, {}, "", false},
        {"no block", "#T\n1 2 3\n", 3, 10, true, 'S', 0, {}, {}, "", false},
        // three rows allowed: a fourth is left out and said so
        {"every row fits", "#S\n1 1 1\n2 2 2\n3 3 3\n", 3, 3, true, 'S', 3, {1, 1, 1, 2, 2, 2, 3, 3, 3}, {"", "", ""}, "", false},
        {"beyond the rows allowed", "#S\n1 1 1\n2 2 2\n3 3 3\n4 4 4\n", 3, 3, true, 'S', 3, {1, 1, 1, 2, 2, 2, 3, 3, 3}, {"", "", ""}, "4 4 4\n", true},
        // a NUL byte in a name is left out and counted, the rest of the name and the next row
        // stay; one in a number makes it no number
        {"NUL in a name", std::string("#S\n10;200;100;Lk\0X A\n1 2 3 B\0\0\n", 31), 3, 10, true, 'S', 2,
         {10, 200, 100, 1, 2, 3}, {"LkX A", "B"}, "", false, {1, 2}},
        {"NUL in a number", std::string("#S\n1 2 3\n4 5\0 6\n7 8 9\n", 22), 3, 10, true, 'S', 1, {1, 2, 3}, {""},
         "7 8 9\n", false},
        // a spreadsheet writes a double's exact decimal expansion: 67 signs that read whole
        {"a number of many digits", "#S\n1130.2000000000000454747350886464118957519531250000000000000000000;-20,5;3;Lk 1\n", 3, 10,
         true, 'S', 1, {1130.2, -20.5, 3}, {"Lk 1"}, "", false},
        // rows of a table: a line that lacks a cell is not filled up from the next line
        {"a row of cells ends with its line", "#S;;;\n1;2;3;LK1\n12,5;300,0;\n-12,5;-381,2;-358,9;LK2\n", 3, 10, true,
         'S', 1, {1, 2, 3}, {"LK1"}, "-12,5;-381,2;-358,9;LK2\n", false},
        {"columns of tabs", "#S\n1\t2\n3\t4\t5\n", 3, 10, false, 'S', 0, {}, {}, "3\t4\t5\n", false},
        // once a line has shown cells, a line parted by blanks alone is a row of the table too
        {"a plain line among cells", "#S\n1;2;3;a\n4 5\n6 7 8\n", 3, 10, true, 'S', 1, {1, 2, 3}, {"a"}, "6 7 8\n", false},
        // a row begun on a line of blanks may end on a line of cells
        {"blanks, then cells", "#S\n1 2\n3;Lk A\n", 3, 10, true, 'S', 1, {1, 2, 3}, {"Lk A"}, "", false},
        // a spreadsheet's empty row, and empty cells after the values, are no values
        {"an empty row of cells", "#S;;;\n1;2;3;a\n;;;\n4;5;6;;b;\n", 3, 10, true, 'S', 2, {1, 2, 3, 4, 5, 6}, {"a", "b"},
         "", false},
        // thousands signs in every separator mode
        {"thousands, blanks", "#S\n0 1,234.5 198.0 LK02 Tausender\n0 132.5 214.0 LK03\n", 3, 10, true, 'S', 2,
         {0, 1234.5, 198, 0, 132.5, 214}, {"LK02 Tausender", "LK03"}, "", false},
        {"thousands, semicolons", "#S;;;\n0;1.234,5;198,0;LK02\n-2.000.000,0;1,5;2.500,75;LK04\n", 3, 10, true, 'S', 2,
         {0, 1234.5, 198, -2000000, 1.5, 2500.75}, {"LK02", "LK04"}, "", false},
        {"thousands, tabs", "#S\n0\t1,234.5\t198.0\tLK02\n", 3, 10, true, 'S', 1, {0, 1234.5, 198}, {"LK02"}, "", false},
        // the cells after a name: no separator and no empty cell in it, a further column's text
        // joined by a blank, blanks around a cell's text left out
        {"cells after the name", "#S N;M;V;Kombination;Situation;\r\n-85,0;1245,6;512,3;GZT-1 G+LM1;st\xC3\xA4ndig;\r\n"
                                 "0,0;980,0;498,7;GZT-2 G+LM2;;\r\n1;2;3; LK 3 ;\t; Bem. ;\r\n",
         3, 10, true, 'S', 3, {-85, 1245.6, 512.3, 0, 980, 498.7, 1, 2, 3},
         {"GZT-1 G+LM1 st\xC3\xA4ndig", "GZT-2 G+LM2", "LK 3 Bem."}, "", false},
        {"cells of tabs after the name", "#S\n1\t2\t3\tLK1\t\tFeld\t\n", 3, 10, true, 'S', 1, {1, 2, 3}, {"LK1 Feld"}, "", false},
        // among blanks the rest of the line is the name as it stands
        {"a semicolon in a name among blanks", "#S\n1 2 3 Lk A; Feld\n", 3, 10, true, 'S', 1, {1, 2, 3}, {"Lk A; Feld"}, "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FILE *f = Stream(c.file);
        KeywordBlock b;
        EXPECT_EQ(Read_Keyword_Block(f, c.per_row, c.max_rows, c.texts ? 41 : 0, c.key, &b), c.rows);
        EXPECT_EQ(b.values, c.values);
        EXPECT_EQ(b.names, c.names);
        ASSERT_EQ(b.rows.size(), static_cast<size_t>(c.rows));
        EXPECT_EQ(Rest(f), c.rest);
        EXPECT_EQ(b.truncated, c.truncated);
        for (size_t r = 0; r < b.rows.size(); ++r) EXPECT_EQ(b.rows[r].text_nuls, r < c.nuls.size() ? c.nuls[r] : 0) << r;
        std::fclose(f);
    }
}

// The same block into a caller's arrays: value i of row r at r * stride + i, a name at r *
// text_len, and never a value past the capacity.
TEST(KeywordReader, IntoTheCallersArrays) {
    struct Case {
        const char *what;
        int stride, capacity, result, rows;
        std::vector<double> values;  // the array after the read, up to the capacity
    } cases[] = {
        {"every row fits", 3, 9, 1, 3, {1, 1, 1, 2, 2, 2, 3, 3, 3}},
        {"a gap between the rows", 4, 11, 1, 3, {1, 1, 1, -7, 2, 2, 2, -7, 3, 3, 3}},
        {"two rows fit", 4, 10, 1, 2, {1, 1, 1, -7, 2, 2, 2, -7, -7, -7}},
        {"no row fits", 3, 2, 0, 0, {-7, -7}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FILE *f = Stream("#S\n1 1 1 a\n2 2 2 b\n3 3 3 c\n4 4 4 d\n");
        std::vector<double> values(static_cast<size_t>(c.capacity) + 3, -7);
        std::vector<char> texts(5 * 41, 'x');
        int rows = -1;
        EXPECT_EQ(Read_Keyword_Value_Block(f, values.data(), 3, c.stride, c.capacity, texts.data(), 41, 'S', &rows),
                  c.result);
        EXPECT_EQ(rows, c.rows);
        values.resize(static_cast<size_t>(c.capacity) + 1);
        EXPECT_EQ(values.back(), -7);  // never past the capacity
        values.pop_back();
        EXPECT_EQ(values, c.values);
        if (c.rows >= 2) {
            EXPECT_STREQ(&texts[41], "b");
        }
        std::fclose(f);
    }
}

// Where and why a read ended, as the caller tells the user: the line (from 1), its text, the
// token that is no number and the numbers after it, a row left unfinished. A UTF-8 byte-order
// mark before the block's line is passed over; a UTF-16 one is said.
TEST(KeywordReader, WhereAndWhyTheReadEnded) {
    struct Case {
        const char *what;
        std::string file;
        int rows, reason, line;
        std::string text, token;
        int numbers_after = 0, filled = 0, row_line = 0, utf8 = 0, utf16 = 0, empty_cell = 0;
    } cases[] = {
        {"end of the file", "#S\n1 2 3 a\n\n", 1, KEYWORD_END_FILE, 0, "", ""},
        {"not a number", "#S\n1 2 3 a\n4;5;n.b.;b c\n", 1, KEYWORD_END_NOT_A_NUMBER, 3, "4;5;n.b.;b c", "n.b.", 0, 2, 3},
        {"a name before the numbers", "#S\nLk 1 10 20 30\n", 0, KEYWORD_END_NOT_A_NUMBER, 2, "Lk 1 10 20 30", "Lk", 4},
        {"a row over two lines", "#S\n1 2\nx\n", 0, KEYWORD_END_NOT_A_NUMBER, 3, "x", "x", 0, 2, 2},
        {"the next block", "#S\n1 2 3\n#T Temperatur\n", 1, KEYWORD_END_NEXT_BLOCK, 3, "#T Temperatur", ""},
        {"unfinished at the end", "#S\n1 2 3\n4\n5\n", 1, KEYWORD_END_FILE, 4, "5", "", 0, 2, 3},
        {"unfinished before the next block", "#S\n1 2\n#T\n", 0, KEYWORD_END_NEXT_BLOCK, 2, "1 2", "", 0, 2, 2},
        {"beyond the capacity", "#S\n1 1 1\n2 2 2\n3 3 3\n4 4 4\n", 3, KEYWORD_END_CAPACITY, 5, "4 4 4", ""},
        {"no block: the first line with a sign", "\n  \nKopf\n1 2 3\n", 0, KEYWORD_END_NO_BLOCK, 3, "Kopf", ""},
        {"an empty file", "", 0, KEYWORD_END_NO_BLOCK, 0, "", ""},
        {"a block without values", "Kopf\n#S Lasten\n\n#T\n1 2 3\n", 0, KEYWORD_END_EMPTY_BLOCK, 2, "#S Lasten", ""},
        {"UTF-8 mark", "\xEF\xBB\xBF#S\n1 2 3 a\n", 1, KEYWORD_END_FILE, 0, "", "", 0, 0, 0, 1},
        {"UTF-8 mark, no block", "\xEF\xBB\xBFKopf\n", 0, KEYWORD_END_NO_BLOCK, 1, "Kopf", "", 0, 0, 0, 1},
        {"UTF-16 mark", std::string("\xFF\xFE#\0S\0\n\0", 8), 0, KEYWORD_END_NO_BLOCK, 1, "\xFF\xFE#S", "", 0, 0, 0, 0, 1},
        {"a NUL in the token's line", std::string("#S\nx\0y 1 2 3\n", 13), 0, KEYWORD_END_NOT_A_NUMBER, 2, "xy 1 2 3", "xy", 3},
        // the words of a name before its numbers: the numbers after them count
        {"a name of words and numbers before the numbers", "#S\nLK 1 Feld max M;100;20;30\n", 0,
         KEYWORD_END_NOT_A_NUMBER, 2, "LK 1 Feld max M;100;20;30", "LK", 3},
        {"a word among two numbers", "#S\nZwischensumme 1234 Feld 5\n", 0, KEYWORD_END_NOT_A_NUMBER, 2,
         "Zwischensumme 1234 Feld 5", "Zwischensumme", 1},
        // a line of cells that lacks one: its line, its text, the values it holds
        {"a row of cells with empty cells", "#S;;;\n0;10;20;LK1\n12,5;300,0;\n-12,5;-381,2;-358,9;LK2\n", 1,
         KEYWORD_END_SHORT_ROW, 3, "12,5;300,0;", "", 0, 2, 3},
        {"a line of blanks after cells", "#S\n1;2;3;a\n4\n5;\n", 1, KEYWORD_END_SHORT_ROW, 3, "4", "", 0, 1, 3},
        {"a row begun on a line of blanks, short on a line of cells", "#S\n4\n5;\n", 0, KEYWORD_END_SHORT_ROW, 3,
         "5;", "", 0, 2, 2},
        {"a row of tabs of one value", "#S\n7\t\n", 0, KEYWORD_END_SHORT_ROW, 2, "7\t", "", 0, 1, 2},
        // an empty cell before a value: the value is not taken into the empty cell's place
        {"an empty cell between the values", "#S\n0;1;2;a\n12,5; ;-358,9;100\n", 1, KEYWORD_END_SHORT_ROW, 3,
         "12,5; ;-358,9;100", "", 0, 1, 3, 0, 0, 1},
        {"an empty first cell", "#S\n;158,00;92,07;Eigengewicht\n", 0, KEYWORD_END_SHORT_ROW, 2,
         ";158,00;92,07;Eigengewicht", "", 0, 0, 0, 0, 0, 1},
        // a token that is a number only in part is said whole: a unit written at the value, two
        // columns of a fixed-width export that touch, a comma of a thousands sign in a group of two
        {"a unit at the value", "#S\r\n0 95.0kNm 165.0 LK01 Einheit am Wert\r\n0 132.5 214.0 LK03 normal\r\n", 0,
         KEYWORD_END_NOT_A_NUMBER, 2, "0 95.0kNm 165.0 LK01 Einheit am Wert", "95.0kNm", 1, 1, 2},
        {"touching columns", "#S\n 1.000E+01 2.000E+01 3.000E+01 LK1\n-4.000E+01-1.100E+02 1.500E+02 LK7\n", 1,
         KEYWORD_END_NOT_A_NUMBER, 3, "-4.000E+01-1.100E+02 1.500E+02 LK7", "-4.000E+01-1.100E+02", 1},
        {"a group of two", "#S;;;\n0;12,34.5;198,0;LK2\n", 0, KEYWORD_END_NOT_A_NUMBER, 2, "0;12,34.5;198,0;LK2",
         "12,34.5", 1, 1, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FILE *f = Stream(c.file);
        KeywordBlock b;
        EXPECT_EQ(Read_Keyword_Block(f, 3, 3, 41, 'S', &b), c.rows);
        const KeywordBlockEnd &e = b.end;
        EXPECT_EQ(e.reason, c.reason);
        EXPECT_EQ(e.line, c.line);
        EXPECT_EQ(std::string(e.text), c.text);
        EXPECT_EQ(std::string(e.token), c.token);
        EXPECT_EQ(e.numbers_after, c.numbers_after);
        EXPECT_EQ(e.filled, c.filled);
        EXPECT_EQ(e.row_line, c.row_line);
        EXPECT_EQ(e.utf8_mark, c.utf8);
        EXPECT_EQ(e.utf16_mark, c.utf16);
        EXPECT_EQ(e.empty_cell, c.empty_cell);
        // the values of a row left unfinished are no row
        EXPECT_EQ(b.values.size(), 3 * static_cast<size_t>(c.rows));
        std::fclose(f);
    }
    // A read that never began (no stream) names nothing.
    KeywordBlock b;
    EXPECT_EQ(Read_Keyword_Block(nullptr, 3, 3, 41, 'S', &b), 0);
    EXPECT_EQ(b.end.reason, KEYWORD_END_NOT_READ);
}

TEST(KeywordReader, ArgumentsThatReadNothing) {
    FILE *f = Stream("#S\n1 2 3\n");
    double v[60];
    int rows = 5;
    EXPECT_EQ(Read_Keyword_Value_Block(f, v, 0, 0, 60, nullptr, 0, 'S', &rows), 0);
    EXPECT_EQ(Read_Keyword_Value_Block(f, v, 21, 21, 60, nullptr, 0, 'S', &rows), 0);
    EXPECT_EQ(Read_Keyword_Value_Block(nullptr, v, 3, 3, 60, nullptr, 0, 'S', &rows), 0);
    EXPECT_EQ(rows, 5);  // left alone
    // a row above the capacity: nothing read, the stream where it was
    EXPECT_EQ(Read_Keyword_Value_Block(f, v, 3, 3, 2, nullptr, 0, 'S', &rows), 0);
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(Rest(f), "#S\n1 2 3\n");
    std::fclose(f);
}

// A long name is cut to its field; the next row is still read from the next line.
TEST(KeywordReader, ANameLongerThanItsFieldIsCut) {
    FILE *f = Stream("#S\n1 2 3 " + std::string(100, 'N') + "\n4 5 6 B\n");
    KeywordBlock b;
    ASSERT_EQ(Read_Keyword_Block(f, 3, 10, 41, 'S', &b), 2);
    EXPECT_EQ(b.names, (std::vector<std::string>{std::string(40, 'N'), "B"}));
    std::fclose(f);
}

// A name that begins with a number is named by its line: numbers of the next line taken into a
// row over two lines, or a row of more numbers than it takes.
TEST(KeywordReader, NamesThatBeginWithANumber) {
    FILE *f = Stream("#S\n12,5 300,0\n-12,5 -381,2 -358,9 LK2 Stuetze B\n1 2 3 4 Lk\n1 2 3 Lk 4\n5;6;7;\n");
    KeywordBlock b;
    ASSERT_EQ(Read_Keyword_Block(f, 3, 10, 41, 'S', &b), 4);
    EXPECT_EQ(b.values[2], -12.5);  // the continuation blanks allow
    const int lines[4] = {3, 4, 0, 0};
    for (size_t r = 0; r < 4; ++r) EXPECT_EQ(b.rows[r].numeric_name, lines[r]) << r;
    std::fclose(f);
}

TEST(KeywordColumns, WrittenAndReadBack) {
    const double y[] = {1, 3.5}, z[] = {2, -4};
    FILE *f = std::tmpfile();
    ASSERT_EQ(Write_Keyword_Columns(f, y, z, nullptr, 2, 2, "P Punkte"), 1);
    std::rewind(f);
    EXPECT_EQ(Rest(f), "#P Punkte\n 1.000000 2.000000\n 3.500000 -4.000000\n\n");
    std::rewind(f);
    double a[4] = {}, b[4] = {};
    int rows = 0;
    EXPECT_EQ(Read_Keyword_Columns(f, a, b, nullptr, 2, &rows, 4, 'P'), 1);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(a[1], 3.5);
    EXPECT_EQ(b[1], -4);
    std::fclose(f);

    f = std::tmpfile();
    EXPECT_EQ(Write_Keyword_Columns(f, y, z, nullptr, 2, 0, "S"), 1);
    std::rewind(f);
    EXPECT_EQ(Rest(f), "#S\n\n");
    EXPECT_EQ(Write_Keyword_Columns(f, y, z, nullptr, 0, 2, "S"), 0);
    EXPECT_EQ(Write_Keyword_Columns(nullptr, y, z, nullptr, 2, 2, "S"), 0);
    std::fclose(f);
}

TEST(ReadLineStatic, CutsTrailingBlanksAndStopsAtTheLimit) {
    FILE *f = Stream("abc   \r\nxyz\nlast");
    EXPECT_STREQ(Read_Line_Static(f, 80), "abc");
    EXPECT_STREQ(Read_Line_Static(f, 2), "xy");
    EXPECT_STREQ(Read_Line_Static(f, 80), "z");
    EXPECT_STREQ(Read_Line_Static(f, 80), "last");
    EXPECT_STREQ(Read_Line_Static(f, 80), "");
    std::fclose(f);
}

// ---- The file dialog ---------------------------------------------------------------------------

namespace {

struct DialogRun {
    std::string dir;
    zqhost::test::Session s{{.unattended = zqhost::Unattended::Fail}};
    DialogRun() {
        char t[] = "/tmp/zq-fdlg-XXXXXX";
        dir = ::mkdtemp(t);
        File_Dialog_Reset();
    }
    ~DialogRun() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

}  // namespace

TEST(FileDialog, ChooseCancelAndAFileThatCannotBeOpened) {
    DialogRun d;
    const std::string file = d.dir + "/Lasten mit Blank.txt";
    std::ofstream(file) << "#S\n1 2 3 Lk 1\n";

    // Browse, choose, OK: the stream of the chosen file.
    d.s.script("screenshot file_dialog").click_element(zqhost::Elem::Code, 17);
    d.s.script("screenshot file_chooser").choose_file(file);
    d.s.script("screenshot file_dialog_chosen").click_element(zqhost::Elem::Ok);
    FILE *f = Open_File_Dialog(0);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Rest(f), "#S\n1 2 3 Lk 1\n");
    std::fclose(f);
    ASSERT_FALSE(d.s.sheets_defined().empty());
    EXPECT_EQ(d.s.sheets_defined().front().title, "DATEI " + std::string("Ö"_cp) + "FFNEN ZUM LESEN");
    EXPECT_TRUE(d.s.queue_empty());

    // The name is kept: OK at once opens it again.
    d.s.click_element(zqhost::Elem::Ok);
    f = Open_File_Dialog(0);
    ASSERT_NE(f, nullptr);
    std::fclose(f);

    // Break: no stream, no note.
    const size_t boxes = d.s.boxes().size();
    d.s.click_element(zqhost::Elem::Break);
    EXPECT_EQ(Open_File_Dialog(0), nullptr);
    EXPECT_EQ(d.s.boxes().size(), boxes);

    // A file that is not there: the note names it.
    const std::string missing = d.dir + "/fehlt.txt";
    d.s.click_element(zqhost::Elem::Code, 17).choose_file(missing).click_element(zqhost::Elem::Ok).answer(true);
    EXPECT_EQ(Open_File_Dialog(0), nullptr);
    ASSERT_GT(d.s.boxes().size(), boxes);
    EXPECT_EQ(d.s.boxes().back().lines,
              (std::vector<std::string>{"Die Datei: " + missing + " kann nicht ge" + "ö"_cp + "ffnet werden (nicht vorhanden)."}));
    EXPECT_TRUE(d.s.queue_empty());
}

// A name typed in the field or chosen in the chooser reaches the file system as the name it is
// (UTF-8): typed with umlauts, confirmed by OK or by Return in the field; chosen with a sign the
// program cannot show, shown with "?" in its place and opened as the file it is while the field
// shows it. The field shows the program's text, never the bytes of UTF-8.
TEST(FileDialog, NamesReachTheFileSystemAsTheyAre) {
    DialogRun d;
    fs::create_directories(d.dir + "/Bürohaus");
    const std::string typed = d.dir + "/Bürohaus/Schnittgrößen.csv";
    std::ofstream(typed) << "#S\n1 2 3 Lk 1\n";
    const std::string unshown = d.dir + "/Bericht ☃.csv";
    std::ofstream(unshown) << "#S\n4 5 6 Lk 2\n";
    struct Case {
        const char *what;
        std::function<void(zqhost::test::Session &)> input;
        std::string contents;
    } cases[] = {
        {"typed, OK", [&](zqhost::test::Session &s) { s.click_element(zqhost::Elem::Code, 14).type(typed).click_element(zqhost::Elem::Ok); },
         "#S\n1 2 3 Lk 1\n"},
        {"typed, Return in the field", [&](zqhost::test::Session &s) { s.click_element(zqhost::Elem::Code, 14).type(typed).key(KEY_ENTER); },
         "#S\n1 2 3 Lk 1\n"},
        {"chosen with a sign the program lacks",
         [&](zqhost::test::Session &s) {
             s.click_element(zqhost::Elem::Code, 17).choose_file(unshown);
             s.script("expect-text \"/Bericht ?.csv\"\n").click_element(zqhost::Elem::Ok);
         },
         "#S\n4 5 6 Lk 2\n"},
        // the name is kept for the next call, with the file it stands for
        {"the chosen file again", [&](zqhost::test::Session &s) { s.click_element(zqhost::Elem::Ok); }, "#S\n4 5 6 Lk 2\n"},
        {"chosen with umlauts, shown as the program's text",
         [&](zqhost::test::Session &s) {
             s.click_element(zqhost::Elem::Code, 17).choose_file(typed);
             s.script("expect-text \"/Bürohaus/Schnittgrößen.csv\"\n").key(KEY_ENTER);
         },
         "#S\n1 2 3 Lk 1\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const size_t boxes = d.s.boxes().size();
        c.input(d.s);
        FILE *f = Open_File_Dialog(0);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(Rest(f), c.contents);
        std::fclose(f);
        EXPECT_EQ(d.s.boxes().size(), boxes);
        EXPECT_TRUE(d.s.queue_empty());
    }
}

// A file that does not open is said once, with the reason; the reader behind the dialog tells it
// from a cancelled dialog, so that its caller adds no note about a format it never read.
TEST(FileDialog, AFileThatDoesNotOpenIsSaidOnceWithItsReason) {
    DialogRun d;
    fs::create_directories(d.dir + "/Ordner");
    std::ofstream(d.dir + "/gesperrt.txt") << "#S\n1 2 3\n";
    d.s.set_env("ZQHOST_OPEN_FAULT", "gesperrt.txt:EACCES");
    ASSERT_EQ(mkfifo((d.dir + "/rohr").c_str(), 0644), 0);  // written to, it would wait for a reader
    const std::string o = "ö"_cp;
    struct Case {
        const char *what;
        std::string name;  // typed, in the program's text
        int write;
        std::string note;
    } cases[] = {
        {"missing", d.dir + "/fehlt.txt", 0, "Die Datei: " + d.dir + "/fehlt.txt kann nicht ge" + o + "ffnet werden (nicht vorhanden)."},
        {"no permission", d.dir + "/gesperrt.txt", 0,
         "Die Datei: " + d.dir + "/gesperrt.txt kann nicht ge" + o + "ffnet werden (keine Leseberechtigung)."},
        {"a folder", d.dir + "/Ordner", 0, "Die Datei: " + d.dir + "/Ordner kann nicht ge" + o + "ffnet werden (ein Ordner)."},
        {"a folder to write", d.dir + "/Ordner", 1, "Die Datei: " + d.dir + "/Ordner kann nicht ge" + o + "ffnet werden (ein Ordner)."},
        {"to write in a missing folder", d.dir + "/weg/neu.txt", 1,
         "Die Datei: " + d.dir + "/weg/neu.txt kann nicht ge" + o + "ffnet werden (der Ordner ist nicht vorhanden)."},
        {"a FIFO", d.dir + "/rohr", 0,
         "Die Datei: " + d.dir + "/rohr kann nicht ge" + o + "ffnet werden (eine FIFO, keine gew" + o + "hnliche Datei)."},
        {"a FIFO to write", d.dir + "/rohr", 1,
         "Die Datei: " + d.dir + "/rohr kann nicht ge" + o + "ffnet werden (eine FIFO, keine gew" + o + "hnliche Datei)."},
        {"no name", "", 0, "Die Datei:  kann nicht ge" + o + "ffnet werden (kein Name angegeben)."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        File_Dialog_Reset();
        const size_t boxes = d.s.boxes().size();
        d.s.click_element(zqhost::Elem::Code, 14).type(c.name).click_element(zqhost::Elem::Ok).answer(true);
        if (c.write) {
            EXPECT_EQ(Open_File_Dialog(1), nullptr);
        } else {
            KeywordBlock b;
            EXPECT_EQ(Read_Block_From_Chosen_File(3, 10, 0, 'S', &b), 0);
            EXPECT_TRUE(b.rows.empty());  // nothing read
            EXPECT_EQ(b.end.reason, KEYWORD_END_NOT_OPENED);
        }
        ASSERT_EQ(d.s.boxes().size(), boxes + 1);
        EXPECT_EQ(d.s.boxes().back().lines, std::vector<std::string>{c.note});
        EXPECT_TRUE(d.s.queue_empty());
    }
    // A cancelled dialog is no file that did not open.
    d.s.click_element(zqhost::Elem::Break);
    KeywordBlock b;
    EXPECT_EQ(Read_Block_From_Chosen_File(3, 10, 0, 'S', &b), 0);
    EXPECT_EQ(b.end.reason, KEYWORD_END_NOT_READ);
}

// The reader behind the dialog: a cancelled dialog reads nothing and says 1.
TEST(FileDialog, ValuesFromTheChosenFile) {
    DialogRun d;
    const std::string file = d.dir + "/l.txt";
    std::ofstream(file) << "#S\n1 2 3 A\n4;5;6;B\n";
    double v[30];
    char names[10 * 41];
    int rows = 0;
    d.s.click_element(zqhost::Elem::Code, 17).choose_file(file).click_element(zqhost::Elem::Ok);
    EXPECT_EQ(Read_Values_From_Chosen_File(v, &rows, 3, 3, 10, names, 41, 'S'), 1);
    EXPECT_EQ(rows, 2);
    EXPECT_STREQ(names + 41, "B");
    rows = 0;
    d.s.click_element(zqhost::Elem::Break);
    EXPECT_EQ(Read_Values_From_Chosen_File(v, &rows, 3, 3, 10, names, 41, 'S'), 1);
    EXPECT_EQ(rows, 0);
}

// The ring template with four points a circle: written by hand from the rule point k at angle
// k * 2 pi / 4, " %f %f" of r cos, r sin (cos 90 deg and sin 180 deg are tiny positive, cos 270
// deg tiny negative, hence the signed zeros).
TEST(FileDialog, RingSectionTemplate) {
    DialogRun d;
    const std::string file = d.dir + "/ring.txt";
    d.s.click_element(zqhost::Elem::Code, 17).choose_file(file).click_element(zqhost::Elem::Ok);
    ASSERT_EQ(Write_Ring_Section_Template(10, 0, 2, 0, 0, 4), 1);
    const std::string expected =
        "#Kommentar\n"
        " Die Daten sind steuerwortbezogen abzulegen. Die Steuerworte werden mit '#' am Anfang einer Zeile\n"
        " eingeleitet. Der Text im Anschluss an das Steuerwort wird ignoriert.\n"
        " In den folgenden Zeilen k\xF6nnen bis zu 6 verschiedene Argumente folgen, die mittels eines Leerzeichens,\n"
        " Semikolons oder Zeilenumbruchs getrennt sind. Es wird bis zum n\xE4" "chsten Steuerwort gelesen.\n"
        "\n"
        "#Berandung (je 2 Argumente: y-,z-Koordinate in cm)\n"
        " 10.000000 0.000000\n 0.000000 10.000000\n -10.000000 0.000000\n -0.000000 -10.000000\n"
        "\n"
        "#Einzelbewehrungsgruppe 1 (je 2 Argumente: y-,z-Koordinate in cm)\n"
        " 8.000000 0.000000\n 0.000000 8.000000\n -8.000000 0.000000\n -0.000000 -8.000000\n"
        "\n";
    EXPECT_EQ(Read_File(file), expected);

    // With an opening: its outline and the second group (a line of bars here) follow.
    d.s.click_element(zqhost::Elem::Ok);
    ASSERT_EQ(Write_Ring_Section_Template(10, 5, 2, 1, 1, 4), 1);
    const std::string text = Read_File(file);
    EXPECT_NE(text.find("#Linienbewehrungszug 1 (je 2"), std::string::npos);
    EXPECT_NE(text.find("#Aussparung (je 2 Argumente: y-,z-Koordinate in cm)\n 5.000000 0.000000\n"), std::string::npos);
    EXPECT_NE(text.find("#Linienbewehrungszug 2 (je 2 Argumente: y-,z-Koordinate in cm)\n 6.000000 0.000000\n"), std::string::npos);

    d.s.click_element(zqhost::Elem::Break);
    EXPECT_EQ(Write_Ring_Section_Template(10, 0, 2, 0, 0, 4), 0);
}
