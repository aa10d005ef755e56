// Column tables: the whole block of a table with groups, units, sums, footnotes and foot lines;
// the rows a cut-down series keeps and the cells it emphasises; the column line and its rules;
// the print-list flags around a table; the fatal end for too few allocated columns.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "../../printlist/fresh_print_list.h"
#include "../../printlist/oli_capture.h"
#include "extras/printlist/oli_table.h"
#include "itools/memory.h"
#include "zqhost/cp850.h"

namespace {

class OliTable : public FreshPrintList {
protected:
    OliColumn *cols = nullptr;
    void TearDown() override { Mem_Free(&cols); }
    OliColumn &number(int c, const char *heading, const char *unit, int width, int decimals,
                      const double *values) {
        OliColumn &k = cols[c];
        std::snprintf(k.heading, sizeof k.heading, "%s", heading);
        std::snprintf(k.type, sizeof k.type, "%s", unit);
        k.width = width;
        k.decimals = decimals;
        k.values = values;
        return k;
    }
};

// Support forces of three supports: a row-number column, a group of one column that its heading
// widens, a group of two columns with a right-aligned heading, sums, one footnote used by one
// cell, a rule under the second row (none under the last), a title and a foot line.
TEST_F(OliTable, ColumnTableWithGroupsSumsFootnotesAndFootLines) {
    OliCapture out;
    Oli_Alloc_Table_Columns(4, &cols);
    const double x[] = {0.0, 2.5, 5.0}, fk[] = {12.5, 20.0, 7.5}, fd[] = {17.0, 27.0, 10.0};
    const int keys[] = {0, 1, 0}, rules[] = {0, 1, 1};
    cols[0].width = 2;
    std::snprintf(number(1, "x", "m", 5, 2, x).group_heading, 100, "Stelle");
    OliColumn &k = number(2, "Fk", "kN", 6, 1, fk);
    std::snprintf(k.group_heading, 100, "Auflagerkraft");
    k.sum_flag = 1;
    k.footnote_keys = keys;
    OliColumn &d = number(3, "+Fd", "kN", 6, 1, fd);
    std::snprintf(d.group_heading, 100, "=");
    d.sum_flag = 1;
    Oli_Add_Footnote(1, "1)", "charakteristisch");
    OliMargins = {0.5f, 0.0f};
    const int counts[3] = {1, 0, 0};
    char title[] = "Auflagerkräfte";
    const std::string cp = "Auflagerkräfte"_cp;
    std::snprintf(title, sizeof title, "%s", cp.c_str());
    char *titles[] = {title};
    char foot[] = "Werte je Auflager";
    char *feet[] = {foot};
    OliTabelle(out.f, 4, 3, cols, nullptr, rules, 0, 0, counts, titles, 1, feet);
    EXPECT_EQ(Shown(out.text()), Shown(Golden("column_table.oli")));
}

// Internal forces along a beam cut down to the rows that matter: the ends, the extremes and the
// zero crossing of V (rows 2 and 3); the smallest and largest |V| underlined, the smallest M bold,
// and the selection 999999 singles out the largest value of the table (M = 60 in row 2) bold as
// well; the smallest (V = -80) keeps its underline, which wins over bold. Row 4 stands at the
// same x as row 3: through the marks record with x as the position column it is kept as a jump.
TEST_F(OliTable, SeriesOfInternalForcesWithFlagsAndSelection) {
    Oli_Alloc_Table_Columns(3, &cols);
    const double x[] = {0, 1, 2, 3, 3, 4, 5};
    const double v[] = {50, 30, 10, -10, -40, -60, -80};
    const double m[] = {0, 40, 60, 60, 60, 10, -60};
    number(0, "x", "m", 5, 2, x);
    number(1, "V", "kN", 6, 1, v).first_mark_mode = 3;
    number(2, "M", "kNm", 6, 1, m).second_mark_mode = -1;
    OliCapture out;
    OliTabelle(out.f, 3, 7, cols, nullptr, nullptr, 999999, OLI_TABLE_DESIGN_ROWS | OLI_TABLE_NO_OFFSETS,
               nullptr, nullptr, 0, nullptr);
    EXPECT_EQ(Shown(out.text()), Shown(Golden("force_series.oli")));

    OliRowMarks marks;
    Oli_Init_Row_Marks(&marks, 7);
    marks.flags = OLI_TABLE_DESIGN_ROWS | OLI_TABLE_NO_OFFSETS;
    marks.position_column = 0;
    OliCapture jump;
    Oli_Table_With_Marks(jump.f, 7, 3, cols, &marks);
    EXPECT_NE(jump.text().find("\n  3.00  -40.0   60.0\n"), std::string::npos) << Shown(jump.text());
    Oli_Free_Row_Marks(&marks);
    EXPECT_EQ(marks.show, nullptr);
    // The position column lasts for one table only.
    OliCapture after;
    OliTabelle(after.f, 3, 7, cols, nullptr, nullptr, 0, OLI_TABLE_DESIGN_ROWS, nullptr, nullptr, 0, nullptr);
    EXPECT_EQ(after.text().find("-40.0"), std::string::npos);
}

// The x values of the printed rows of a one-column table, in print order.
std::string Printed(const std::string &text) {
    std::istringstream in(text);
    std::string line, rows;
    bool body = false;
    while (std::getline(in, line)) {
        if (line == "#END_OF_TEXT") break;
        if (body) rows += (rows.empty() ? "" : ",") + line.substr(line.find_first_not_of(' '));
        if (line.find("\xCEr") != std::string::npos && line.find("\xCErm") != std::string::npos) body = true;
    }
    return rows;
}

TEST_F(OliTable, RowsOfACutDownSeries) {
    struct Case {
        const char *what;
        std::vector<double> v;
        unsigned flags;
        const char *rows;
    };
    const Case cases[] = {
        {"two rows: both shown, no sign test", {1, -1}, 0x10, "1,-1"},
        {"sign change only between the last two rows: the row before is not kept", {1, 2, 3, -1}, 0x10, "1,3,-1"},
        {"slope change keeps the peak", {0, 5, 2, 3}, 0x10, "0,5,2,3"},
        {"zero crossing keeps both rows", {0, 4, 3, -2, -4, -5}, 0x10, "0,4,3,-2,-5"},
        {"extremes only: the first and last stay as every row starts shown", {2, 1, 5, 4, 3}, 0x100, "2,1,5,3"},
        {"rows that round to zero are left out", {1, 0.001, 2}, 0x2, "1,2"},
        {"reverse order", {1, 2, 3}, 0x200, "3,2,1"},
        {"all values equal: the first counts as maximum and minimum", {7, 7, 7}, 0x100, "7,7"},
    };
    for (const Case &c : cases) {
        Fresh_Print_List();
        Oli_Alloc_Table_Columns(1, &cols);
        number(0, "x", "m", 3, 0, c.v.data());
        if (c.flags == 0x2) cols[0].decimals = 2;
        OliCapture out;
        OliTabelle(out.f, 1, int(c.v.size()), cols, nullptr, nullptr, 0, c.flags | OLI_TABLE_NO_OFFSETS,
                   nullptr, nullptr, 0, nullptr);
        std::string expected = c.rows;
        if (c.flags == 0x2) expected = "1.00,2.00";
        EXPECT_EQ(Printed(out.text()), expected) << c.what;
    }
}

// Rows left out are still summed; a "n.e." value makes the whole sum "n.e."; "---" is skipped.
TEST_F(OliTable, SumsOverEveryRow) {
    Oli_Alloc_Table_Columns(2, &cols);
    const double a[] = {1.0, 0.0, 2.0}, b[] = {OLI_NOT_GIVEN, 0.0, OLI_NONE};
    number(0, "a", "kN", 4, 1, a).sum_flag = 1;
    number(1, "b", "kN", 6, 1, b).sum_flag = 1;
    OliCapture out;
    OliTabelle(out.f, 2, 3, cols, nullptr, nullptr, 0, OLI_TABLE_SKIP_ZERO_ROWS | OLI_TABLE_NO_OFFSETS,
               nullptr, nullptr, 0, nullptr);
    // Two rows printed (the zero row left out), the sum row 3.0 and n.e.
    EXPECT_NE(out.text().find("\n  1.0  n.e. \n  2.0    ---\n"), std::string::npos) << Shown(out.text());
    EXPECT_NE(out.text().find("\n  3.0  n.e.  \xCE{\xCEL 0 -1 -1 0.000000 0.000000 }\n"), std::string::npos)
        << Shown(out.text());
}

TEST_F(OliTable, ColumnLineRulesFlagsAndOffsets) {
    const double a[] = {1, 2};
    struct Case {
        const char *what;
        int ncols, nrows;
        int rule_flags;
        unsigned flags;
        const char *column_lines;
    };
    const Case cases[] = {
        {"one column: no rules, no position line", 1, 2, 1, 0, " 1 1 -1 -1 0\n  \xCEra"},
        {"two columns without rules: an empty line", 2, 2, 0, 0, " 1 1 -1 -1 0\n\n"},
        {"no unit line and the second record", 2, 2, 1, 0x9, " 1 0 -1 -1 1 0 0 0 0 0 0 0 2\n 4.000000\n"},
    };
    for (const Case &c : cases) {
        Fresh_Print_List();
        Oli_Alloc_Table_Columns(2, &cols);
        for (int k = 0; k < 2; ++k) {
            number(k, "a", "m", 3, 0, a);
            cols[k].rule_flag = c.rule_flags;
        }
        OliCapture out;
        OliTabelle(out.f, c.ncols, c.nrows, cols, nullptr, nullptr, 0, c.flags, nullptr, nullptr, 0, nullptr);
        const std::string text = out.text();
        const size_t at = text.find("#SHOWTABLE\n 0 0 0\n");
        ASSERT_NE(at, std::string::npos) << c.what;
        EXPECT_EQ(text.substr(at + 18, std::string(c.column_lines).size()), c.column_lines) << c.what;
        EXPECT_EQ(text.find("#OLI setFlags"), std::string::npos) << c.what;
    }
}

TEST_F(OliTable, LongTablesAndOffsets) {
    std::vector<double> v(100, 1.0);
    struct Case {
        int rows;
        unsigned flags;
        const char *before, *after;
    };
    const Case cases[] = {
        {99, 0, "\n#OLI setYPositionCM 1 0.100\n#SHOWTABLE", "#END_OF_TEXT\n\n#OLI setYPositionCM 1 -0.400\n"},
        {100, 0, "\n#OLI setFlags 0x280\n\n#OLI setYPositionCM 1 0.100\n#SHOWTABLE", "-0.400\n"},
        {99, 0x44, "\n#OLI setFlags 0x280\n#SHOWTABLE", "#END_OF_TEXT\n\n#OLI setFlags 0x380\n"},
        {99, 0x404, "\n#OLI setFlags 0x380\n#SHOWTABLE", "#END_OF_TEXT\n"},
    };
    for (const Case &c : cases) {
        Fresh_Print_List();
        Oli_Alloc_Table_Columns(1, &cols);
        number(0, "a", "m", 3, 0, v.data());
        OliCapture out;
        OliTabelle(out.f, 1, c.rows, cols, nullptr, nullptr, 0, c.flags, nullptr, nullptr, 0, nullptr);
        const std::string text = out.text();
        EXPECT_EQ(text.substr(0, std::string(c.before).size()), c.before) << c.rows << " " << c.flags;
        EXPECT_EQ(text.substr(text.size() - std::string(c.after).size()), c.after) << c.rows << " " << c.flags;
    }
    // Without rows the long-table flag still closes.
    OliCapture none;
    OliTabelle(none.f, 1, 0, cols, nullptr, nullptr, 0, OLI_TABLE_LONG, nullptr, nullptr, 0, nullptr);
    EXPECT_EQ(none.text(), "\n#OLI setFlags 0x380\n");
}

TEST_F(OliTable, MoreColumnsThanAllocatedEndTheProgram) {
    Oli_Alloc_Table_Columns(1, &cols);
    const double a[] = {1};
    number(0, "a", "m", 3, 0, a);
    OliCapture out;
    EXPECT_EXIT(OliTabelle(out.f, 2, 1, cols, nullptr, nullptr, 0, 0, nullptr, nullptr, 0, nullptr),
                testing::ExitedWithCode(0), "");
}

}  // namespace
