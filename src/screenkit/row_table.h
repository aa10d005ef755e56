// Row tables: editable lists of fixed-size records shown as bands in a scrollable view area, with
// delete, duplicate and append buttons, running row numbers and column headers that sort a column
// or fill it with a linear sequence.
//
// A table owns copies of its records. The caller defines it once, sets its options, appends the
// records of its model; at every screen pass it clears the area, adds the page's other items, calls
// Draw_Row_Table and shows the area; a click in the area is offered to Edit_Row_Table, which
// answers 0 (not in this table), 1 (handled) or 2 (the row list changed). A table is named by its
// slot number 0..54; a bad number or a free slot makes every call do nothing (0 or null).
#pragma once

// Adds the row's own items (fields bound to the record's members) to the area; mode is always 1
// and y the top of the row's band in content coordinates. The result is not used.
using RowTableDrawRow = int (*)(int mode, int area, int x, int y, void *row);

// Column-menu actions and the fill dialog work on the table and column whose header was clicked.
using RowTableMenuAction = void (*)(void);

constexpr int ROW_TABLE_MAX = 55;            // slots 0..54; a 56th definition answers -1
constexpr int ROW_TABLE_FORMAT_MAX = 35;     // characters of a column's number format

// Options of Set_Row_Table_Option.
enum RowTableOption : int {
    ROW_TABLE_DELETE = 1,      // a delete button at the row's left
    ROW_TABLE_DUPLICATE = 2,   // a duplicate button (greyed at the row limit)
    ROW_TABLE_APPEND = 3,      // an append button in a band below the last row
    ROW_TABLE_NUMBERS = 4      // the running row number, right-aligned at the offset
};

// Flags of Add_Table_Column.
enum RowTableColumnFlags : int {
    ROW_TABLE_SORT = 1,        // "Spalte sortieren" is offered
    ROW_TABLE_FILL = 2         // "Spalte belegen" is offered
};

// The first free slot with no options, rows or columns; -1 when all 55 are in use.
int Define_Row_Table(int area, int y, int x, int x_end, int row_height, int row_size,
                     RowTableDrawRow draw_row);
// Moves the table's top left corner; its right edge and column headers move with it.
void Move_Row_Table(int table, int y, int x);
void Set_Row_Table_Option(int table, int kind, int dx, int dy);
// 0: no limit. At the limit duplicating is greyed and the append band disappears.
void Set_Table_Max_Rows(int table, int max_rows);
// The record the append button copies (a table with the append option needs one).
void Set_Table_Template_Row(int table, const void *record);
// A column header centred at (x, y) over the double at byte `offset` of every record. A format of
// more than 35 characters, or one that does not format exactly one double, is replaced by the
// default "%14.8f"; an offset whose double does not lie inside the record adds no column (0).
int Add_Table_Column(int table, int x, int y, int width, int flags, const char *format,
                     int offset);
// Appends a copy of the record as the last row (1); 0 for a table or record that is not there.
// Memory refused for a row, a column or a sort ends the session with its note (Memory_Exhausted).
int Append_Table_Row(int table, const void *record);
// The table's own records in list order (valid until the row is deleted or the table freed).
void *First_Table_Row(int table);
void *Next_Table_Row(int table);
int Table_Row_Count(int table);
// 1-based position of the row that holds exactly this record, 0 when none does.
int Table_Row_Number(int table, const void *record);
void Draw_Row_Table(int table);
int Edit_Row_Table(int table);
void Clear_Table_Rows(int table);
void Free_Row_Table(int table);
void Free_Row_Tables_of_Area(int area);

// Column-menu actions on the current table and column.
void Sort_Table_Column_Ascending(void);
void Sort_Table_Column_Descending(void);
void Fill_Table_Column(void);

// ---- For tests and the program family's own tables ----------------------------------------------

// Makes (table, column) the current pair of the column-menu actions, as a click on the column's
// header does; column is 1-based in the order of adding. 0 when there is no such column.
int Select_Table_Column(int table, int column);
// The column-fill values the dialog hands over, applied to the current table and column: the whole
// column (range 1, "gesamte Spalte") or the rows first..last (range 2, "Zeilenausschnitt"; rows
// count from 1, and each double is clamped to a row number before it is converted).
void Fill_Table_Column_Values(int range, double first, double last, double start, double increment);
// All slots free again and the remembered dialog position forgotten (a test's clean start).
void Reset_Row_Tables(void);
