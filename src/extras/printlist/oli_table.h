// Column tables of the print list: a table of numbers and texts laid over data the caller already
// holds, described column by column (OliColumn, printlist/redidoz.h), written as one "#SHOWTABLE"
// block with group headings, headings, units, the shown rows, an optional sum row, the footnotes
// the cells used and the caller's foot lines. Long series can be cut down to the rows that matter
// (extremes, sign changes, jumps) and the governing cells emphasised.
#pragma once

#include <cstdio>

#include "printlist/redidoz.h"

// Table flags.
enum : unsigned {
    OLI_TABLE_NO_UNITS = 0x1,        // no unit line
    OLI_TABLE_SKIP_ZERO_ROWS = 0x2,  // rows whose numbers all round to zero are left out
    OLI_TABLE_NO_OFFSETS = 0x4,      // no vertical offsets before and after the block
    OLI_TABLE_SECOND_RECORD = 0x8,   // a second column-line record
    OLI_TABLE_DESIGN_ROWS = 0x10,    // only extreme, boundary, sign-change and jump rows
    OLI_TABLE_FIT_VALUES = 0x20,     // numeric columns as wide as their largest value
    OLI_TABLE_LONG = 0x40,           // print-list flag 640 before and 896 after
    OLI_TABLE_FIXED_WIDTHS = 0x80,   // headings and units do not widen columns
    OLI_TABLE_EXTREME_ROWS = 0x100,  // only extreme rows
    OLI_TABLE_REVERSE = 0x200,       // rows in reverse order
    OLI_TABLE_FLAG_896 = 0x400,      // print-list flag 896 before (instead of 640)
};

// Row visibility, rules and foot lines of one table in one record. The caller owns the arrays;
// Oli_Free_Row_Marks releases only the show array that Oli_Init_Row_Marks made.
struct OliRowMarks {
    unsigned flags;
    int *show;             // per row: 0 hides the row
    int *rule_after;       // per row or null: a rule under the row
    int *half_rule;        // per row or null: a half-height rule under the row
    int position_column;   // -1 none; the column whose equal values mark a jump (flag 0x10)
    int foot_count;
    char **foot_lines;
};

// row_show and row_rule may be null (all rows shown, no rules); title_counts (three line counts)
// and title_lines (their lines in order) may be null (no title block). selection: 0 none; a
// column number k (1..ncols, negative for the minimum) finds a row and marks nothing; above ncols
// the overall maximum cell is emphasised, below -ncols the minimum, 9999 and 999999 both; 999,
// -999 and 999999 show it bold, the others underlined.
void OliTabelle(FILE *file, int ncols, int nrows, const OliColumn *columns, const int *row_show,
                const int *row_rule, int selection, unsigned flags, const int *title_counts,
                char **title_lines, int nfoot, char **foot_lines);

// Note the order nrows, ncols. marks may be null: all rows shown, no rules, no foot lines.
void Oli_Table_With_Marks(FILE *file, int nrows, int ncols, const OliColumn *columns,
                          OliRowMarks *marks);
void Oli_Init_Row_Marks(OliRowMarks *marks, int nrows);
void Oli_Free_Row_Marks(OliRowMarks *marks);
