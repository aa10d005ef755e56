// Table blocks of the print list: the count and column lines in every form stored lists hold
// (a table of cases, byte for byte), and a block as the print-list reader takes it back (titles,
// head rows, rule positions and rows in their places, nothing left over).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "itools/oli_table_block.h"
#include "render/oli_model.h"

namespace {

// A stream in memory: what the writers wrote, as bytes.
struct Written {
    FILE *f = std::tmpfile();
    ~Written() { std::fclose(f); }
    std::string text() {
        std::fflush(f);
        std::rewind(f);
        std::string s;
        for (int c; (c = std::fgetc(f)) != EOF;) s += char(c);
        return s;
    }
};

OliTableColumns Columns(int head_rows, int unit_row, int kept, int rules, bool line,
                        std::vector<double> positions, int decimals, unsigned style, bool long_table) {
    OliTableColumns c;
    c.head_rows = head_rows;
    c.unit_row = unit_row;
    c.kept[0] = c.kept[1] = kept;
    c.rules = rules;
    c.positions_line = line;
    c.positions = std::move(positions);
    c.decimals = decimals;
    c.style = style;
    c.long_table = long_table;
    return c;
}

TEST(OliTableBlock, CountLinesInEveryStoredForm) {
    const struct {
        const char *form;
        int groups[3];
        unsigned style;
        const char *expected;
    } cases[] = {
        {"annex list head", {0, 0, 1}, 0, "#SHOWTABLE\n0 0 1\n"},
        {"literature title of the extras", {0, 1, 0}, OLI_TABLE_BLANK_FIRST, "#SHOWTABLE\n 0 1 0\n"},
    };
    for (const auto &c : cases) {
        Written out;
        EXPECT_EQ(Oli_Table_Begin(out.f, c.groups[0], c.groups[1], c.groups[2], c.style), 0) << c.form;
        EXPECT_EQ(out.text(), c.expected) << c.form;
    }
}

// With a positions line the rule count written is the number of positions; rules counts only
// for a column line without one.
TEST(OliTableBlock, ColumnLinesInEveryStoredForm) {
    const unsigned extras = OLI_TABLE_BLANK_FIRST | OLI_TABLE_POSITIONS_BLANK;
    const struct {
        const char *form;
        OliTableColumns columns;
        const char *expected;
    } cases[] = {
        {"no columns", OliTableColumns{}, "0 0 -1 -1\n"},
        {"results table of many rows",
         Columns(1, 1, -1, -1, true, {4.4, 4.6, 34.5, 98.5, 106.5}, 1, 0, true),
         "1 1 -1 -1 5 0 0 0 0 0 0 0 2\n4.4 4.6 34.5 98.5 106.5\n"},
        {"annex clause list", Oli_Table_Rules(1, 0, {12, 42}, 0, OLI_TABLE_POSITIONS_BLANK),
         "1 0 -1 -1 2\n 12 42\n"},
        {"material table", Oli_Table_Rules(1, 1, {12.5}, 1), "1 1 -1 -1 1\n12.5\n"},
        {"table of the extras", Columns(2, 1, -1, 7, true, {12, 25}, 6, extras, false),
         " 2 1 -1 -1 2\n 12.000000 25.000000\n"},
        {"extras, no rule among several columns", Columns(1, 0, -1, -1, true, {}, 6, extras, false),
         " 1 0 -1 -1 0\n\n"},
        {"extras, a single column", Columns(1, 1, -1, 0, false, {}, 6, extras, false), " 1 1 -1 -1 0\n"},
        {"count without positions, kept words 0", Columns(0, 0, 0, 0, false, {}, 0, 0, false),
         "0 0 0 0 0\n"},
    };
    for (const auto &c : cases) {
        Written out;
        EXPECT_EQ(Oli_Table_Columns(out.f, c.columns), 0) << c.form;
        EXPECT_EQ(out.text(), c.expected) << c.form;
    }
}

TEST(OliTableBlock, TheReaderFindsTitlesHeadRulesAndRowsWhereTheWriterPutThem) {
    for (unsigned style : {0u, unsigned(OLI_TABLE_BLANK_FIRST)}) {
        Written out;
        Oli_Table_Begin(out.f, 1, 0, 1, style);
        Oli_Table_Line(out.f, "\xCEHTitel");
        Oli_Table_Line(out.f, "Text");
        Oli_Table_Columns(out.f, Oli_Table_Rules(2, 1, {4.4, 20.5}, 1, style));
        Oli_Table_Line(out.f, "Lk      N");
        Oli_Table_Line(out.f, "         kN");
        std::fprintf(out.f, " %-4d%5.1f\n", 1, 2.0);
        Oli_Table_End(out.f);

        std::rewind(out.f);
        zqhost::oli::Document doc;
        ASSERT_TRUE(zqhost::oli::Read(out.f, doc));
        EXPECT_TRUE(doc.notes.empty()) << doc.notes.front();
        ASSERT_EQ(doc.elements.size(), 1u);
        const zqhost::oli::Element &t = doc.elements[0];
        EXPECT_EQ(t.kind, zqhost::oli::Kind::Table);
        EXPECT_EQ(t.titles, (std::vector<std::string>{"\xCEHTitel", "Text"}));
        EXPECT_EQ(t.title_counts[0], 1);
        EXPECT_EQ(t.title_counts[2], 1);
        EXPECT_EQ(t.header_rows, 2);
        EXPECT_EQ(t.columns, (std::vector<double>{4.4, 20.5}));
        EXPECT_EQ(t.rows, (std::vector<std::string>{"Lk      N", "         kN", "1     2.0"}));
    }
}

// The one-line table beside the contents entry, and a null stream, which writes nothing.
TEST(OliTableBlock, TextBlockAndNullStream) {
    Written out;
    EXPECT_EQ(Oli_Table_Text_Block(out.f, "\xCESVersion 1"), 0);
    EXPECT_EQ(out.text(), "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n \xCESVersion 1\n#END_OF_TEXT\n");
    EXPECT_EQ(Oli_Table_Text_Block(nullptr, "\xCESVersion 1"), -1);
    EXPECT_EQ(Oli_Table_End(nullptr), -1);
}

}  // namespace
