// Text writer of the print list ("redidoz"), the layer above the paragraph writer: numbered headings
// with bookmarks, vertical moves and positioning slots, margins; body text, remarks and check lines;
// tab-cell rows, the symbol legend and the cell formatting of the column tables.
//
// Percent signs: the writers that format their text and then hand the result to Oli_Printf as a
// format let a "%" through only when the caller wrote "%%%%". Every formatting writer has two forms
// (see oli_writer.h): a template with printf-style arguments, which formats through its va_list
// engine, and a plain form for a text without arguments, read as a format with no arguments: "%%"
// is one "%", and any other "%" stands as written and reads nothing.
#pragma once

#include <cstdarg>
#include <cstdio>

#include "printlist/oli_writer.h"

// ---- headings ----------------------------------------------------------------------------------

int Oli_Vheading(FILE *stream, int level, const char *format, va_list args);
template <int = 0>
OLI_PRINTF_LIKE(3, 4) inline int Oli_Heading(FILE *stream, int level, const char *format, ...) {
    va_list args;
    va_start(args, format);
    const int result = Oli_Vheading(stream, level, format, args);
    va_end(args);
    return result;
}
int Oli_Heading(FILE *stream, int level, const char *text);
int Oli_Vheading_Bookmark(FILE *stream, int level, int bookmark_code, const char *format, va_list args);
template <int = 0>
OLI_PRINTF_LIKE(4, 5) inline int Oli_Heading_Bookmark(FILE *stream, int level, int bookmark_code, const char *format, ...) {
    va_list args;
    va_start(args, format);
    const int result = Oli_Vheading_Bookmark(stream, level, bookmark_code, format, args);
    va_end(args);
    return result;
}
int Oli_Heading_Bookmark(FILE *stream, int level, int bookmark_code, const char *text);
int Oli_Vheading_No_Bookmark(FILE *stream, int level, const char *format, va_list args);
template <int = 0>
OLI_PRINTF_LIKE(3, 4) inline int Oli_Heading_No_Bookmark(FILE *stream, int level, const char *format, ...) {
    va_list args;
    va_start(args, format);
    const int result = Oli_Vheading_No_Bookmark(stream, level, format, args);
    va_end(args);
    return result;
}
int Oli_Heading_No_Bookmark(FILE *stream, int level, const char *text);
int Oli_Vheading_Bookmark_Only(FILE *stream, int level, const char *format, va_list args);
template <int = 0>
OLI_PRINTF_LIKE(3, 4) inline int Oli_Heading_Bookmark_Only(FILE *stream, int level, const char *format, ...) {
    va_list args;
    va_start(args, format);
    const int result = Oli_Vheading_Bookmark_Only(stream, level, format, args);
    va_end(args);
    return result;
}
int Oli_Heading_Bookmark_Only(FILE *stream, int level, const char *text);
void Oli_Close_Bookmarks(FILE *stream);

// Bookmark codes of the viewer's outline.
enum OliBookmarkCode { OLI_BOOKMARK_PLAIN = 0, OLI_BOOKMARK_OPEN = 16, OLI_BOOKMARK_CLOSE = 17 };

void Oli_Init_Headings(int start_depth, int digits, int mode_bits);  // bit 0 no indent, bit 1 no numbers
void Oli_Set_Bookmark_Depth(int n);
void Oli_Set_Bookmark_Limit(int n);
void Oli_Headings_Unnumbered();
void Oli_Headings_Numbered();
int Oli_Heading_Counter(int level);
void Oli_Set_Heading_Counter(int level, int value);
void Oli_Next_Heading_Counter(int level);
void Oli_Set_Heading_Digits(const int *digits);
const char *Oli_Last_Heading_Number();  // null while headings are unnumbered

// ---- vertical position and space ---------------------------------------------------------------

void Oli_Move_Lines(FILE *stream, double lines);
void Oli_Move_Cm(FILE *stream, double cm);
void Oli_Y_Position_Mode4(FILE *stream);
void Oli_Reserve_Lines(FILE *stream, double lines);
void Oli_Reserve_Small_Lines(FILE *stream, double lines);

// ---- positioning slots 0..9 ---------------------------------------------------------------------

int Oli_Store_Position(FILE *stream);  // the slot taken, or -1
void Oli_Restore_Position(FILE *stream, int slot);
void Oli_Return_To_Position(FILE *stream, int slot);
void Oli_Free_Position(int slot);
void Oli_Free_All_Positions();

// ---- margins, widths, styles -------------------------------------------------------------------

// The writer's current margins in cm, kept in step with every margin record it writes; the column
// tables and note blocks of the extras read them and send them again.
struct OliMarginPair {
    float left;
    float right;
};
extern OliMarginPair OliMargins;

// The paragraph style of body text (Oli_Text, tab lines); 7 at start.
extern int OliTextStyle;

void Oli_Set_Left_Margin(FILE *stream, double cm);
void Oli_Set_Right_Margin(FILE *stream, double cm);
double Oli_Left_Margin();
double Oli_Right_Margin();
double Oli_Line_Width();
void Oli_Set_Line_Width(double cm);
int Oli_Chars_Per_Line(int style);
// Whole characters of a style within a width (cm) of the line, as the print font sets them: each
// one cell of the line width over the style's characters per full line.
int Oli_Chars_Within(int style, double cm);
int Oli_Text_Chars_Per_Line();
int Oli_Set_Text_Style(int style);
int Oli_Text_Style();
int Trimmed_Length(const char *text);

// ---- body text, remarks and check lines --------------------------------------------------------

// Remarks are written only while this switch is non-zero (callers may set and restore it).
extern int OliRemarkSwitch;

int Oli_Vtext(FILE *stream, const char *format, va_list args);
template <int = 0>
OLI_PRINTF_LIKE(2, 3) inline int Oli_Text(FILE *stream, const char *format, ...) {
    va_list args;
    va_start(args, format);
    const int result = Oli_Vtext(stream, format, args);
    va_end(args);
    return result;
}
int Oli_Text(FILE *stream, const char *text);
int Oli_Vremark(FILE *stream, const char *format, va_list args);
template <int = 0>
OLI_PRINTF_LIKE(2, 3) inline int Oli_Remark(FILE *stream, const char *format, ...) {
    va_list args;
    va_start(args, format);
    const int result = Oli_Vremark(stream, format, args);
    va_end(args);
    return result;
}
int Oli_Remark(FILE *stream, const char *text);
int Oli_Vremark_Always(FILE *stream, const char *format, va_list args);
template <int = 0>
OLI_PRINTF_LIKE(2, 3) inline int Oli_Remark_Always(FILE *stream, const char *format, ...) {
    va_list args;
    va_start(args, format);
    const int result = Oli_Vremark_Always(stream, format, args);
    va_end(args);
    return result;
}
int Oli_Remark_Always(FILE *stream, const char *text);
int Oli_Vbold_Line(FILE *stream, const char *format, va_list args);
template <int = 0>
OLI_PRINTF_LIKE(2, 3) inline int Oli_Bold_Line(FILE *stream, const char *format, ...) {
    va_list args;
    va_start(args, format);
    const int result = Oli_Vbold_Line(stream, format, args);
    va_end(args);
    return result;
}
int Oli_Bold_Line(FILE *stream, const char *text);
int Oli_Tab_Text(FILE *stream, double tab_position, const char *text);
int Oli_Tab_Textf(FILE *stream, double tab_position, const char *text);
int Oli_Vtab_Textf(FILE *stream, double tab_position, const char *format, va_list args);
template <int = 0>
OLI_PRINTF_LIKE(3, 4) inline int Oli_Tab_Textf(FILE *stream, double tab_position, const char *format, ...) {
    va_list args;
    va_start(args, format);
    const int result = Oli_Vtab_Textf(stream, tab_position, format, args);
    va_end(args);
    return result;
}
void Oli_Check_Mark_Line(FILE *stream, const char *text, int ok);
void Oli_Version_Line(FILE *stream, const char *module_directory);
void Oli_Set_Zero_Trim(int on);

// Comparison of two values rounded to the decimals: '=', '>', '<', or 0xF7 (approximately equal)
// when a lies below b by no more than the tolerance.
char Oli_Compare_Sign(double a, double b, int decimals);
char Oli_Compare_Sign_Tol(double a, double b, int decimals, double tolerance);
const char *Oli_Compare_Text(double a, double b, int decimals, double tolerance, int type,
                             const char *name, const char *unit);

// The buffer of Oli_Check_Text holds at least this many bytes; longer texts are cut to fit.
constexpr int OLI_CHECK_TEXT_SIZE = 256;
char *Oli_Check_Text(const char *name, double a, const char *relation, double b, int decimals,
                     char *buffer);
int Oli_Check_Line(FILE *stream, const char *label, double a, const char *relation, double b,
                   int decimals, const char *text, const char *ok_text, const char *failure_text);

int Oli_Markup_Open(const char *text, const char *markup, int position);
int Oli_Subscript_Open(const char *text, int position);
int Oli_Superscript_Open(const char *text, int position);
int Oli_Underline_Open(const char *text, int position);
int Oli_Bold_Open(const char *text, int position);
int Oli_Style_S_Open(const char *text, int position);
void Oli_Replace_Sign(char *text, char sign, const char *replacement, int size);

// ---- tab cells ---------------------------------------------------------------------------------

int Oli_Set_Cell_Style(int style);
int Oli_Cell_Style();
void Oli_Begin_Tab_Cells(int n, const double *positions);
void Oli_Begin_Tab_Cells2(double a, double b);
void Oli_Begin_Tab_Cells3(double a, double b, double c);
int Oli_Vtab_Cell(FILE *stream, const char *format, va_list args);
template <int = 0>
OLI_PRINTF_LIKE(2, 3) inline int Oli_Tab_Cell(FILE *stream, const char *format, ...) {
    va_list args;
    va_start(args, format);
    const int result = Oli_Vtab_Cell(stream, format, args);
    va_end(args);
    return result;
}
int Oli_Tab_Cell(FILE *stream, const char *text);
int Oli_Vtab_Cells3(FILE *stream, const char *first, const char *second, const char *format, va_list args);
template <int = 0>
OLI_PRINTF_LIKE(4, 5) inline int Oli_Tab_Cells3(FILE *stream, const char *first, const char *second, const char *format, ...) {
    va_list args;
    va_start(args, format);
    const int result = Oli_Vtab_Cells3(stream, first, second, format, args);
    va_end(args);
    return result;
}
int Oli_Tab_Cells3(FILE *stream, const char *first, const char *second, const char *text);
int Oli_Compare_Cells(FILE *stream, const char *first, const char *second, const char *format_a,
                      double a, char sign, const char *format_b, double b);
int Oli_Compare_Cells_Mark(FILE *stream, const char *first, const char *second,
                           const char *format_a, double a, char sign, const char *format_b,
                           double b, int ok, const char *mark);
void Oli_Add_Space_Lines(int ignored, double lines);
int Oli_End_Tab_Cells(FILE *stream);
void Oli_Print_Legend(FILE *stream, int mode);  // 0 flowing lines, 1 two columns

// ---- table support -----------------------------------------------------------------------------

// One column of the column table writer of the extras; the array comes from Oli_Alloc_Table_Columns.
struct OliColumn {
    char group_heading[100];  // "" none, "=" continues the previous column's group
    char heading[75];
    char type[45];            // "ZZ", "TXT...", "CHAR", "GEW...", or the unit of a numeric column
    int width;
    int decimals;             // numbers: decimals; "TXT": slot length; "ZZ": first row number
    const void *values;
    int stride;               // bytes between two values; 0 or less: packed
    double factor;
    int first_mark_mode;
    int second_mark_mode;
    const int *bold_rows;
    int sum_flag;
    const int *footnote_keys;
    int rule_flag;
};

// Sentinel values of a table column, and the texts that stand for them.
constexpr double OLI_MINUS_INFINITE = -1e100;
constexpr double OLI_INFINITE = 1e100;
constexpr double OLI_NOT_GIVEN = 2e100;   // "n.e."
constexpr double OLI_AUTO = 3e100;        // "auto"
constexpr double OLI_NONE = -2e100;       // "---"
constexpr double OLI_BLANK = -3e100;      // an empty field

// The output buffer of Oli_Format_Cell holds at least this many bytes; a cell is cut to fit.
constexpr int OLI_CELL_SIZE = 1100;

void Oli_Format_Cell(const char *type, const void *values, int row, int width, int text_width,
                     int decimals, double factor, int emphasis, int bold, char *out,
                     const int *footnote_key);
int Index_of_Extreme_Entry(int mode, int n, const double *values, const int *use_flags);
OliColumn *Oli_Alloc_Table_Columns(int n, OliColumn **columns);
int Oli_Table_Column_Capacity();
int OliColumn_Is_Numeric(const OliColumn *column);
int Oli_Display_Width(const char *text);

// Footnotes of the column tables: parallel arrays, grown by 5 entries at a time.
constexpr int OLI_FOOTNOTE_MARKER_SIZE = 10;
constexpr int OLI_FOOTNOTE_TEXT_SIZE = 200;
struct OliFootnoteList {
    int count;
    int capacity;
    int *keys;
    char (*markers)[OLI_FOOTNOTE_MARKER_SIZE];
    char (*texts)[OLI_FOOTNOTE_TEXT_SIZE];
    int *uses;
};
extern OliFootnoteList OliFootnotes;

int Oli_Add_Footnote(int key, const char *marker, const char *text);
int Oli_Footnote_Count();
void Oli_Clear_Footnotes();

// Tables of at least this many rows get the long-table print-list flag (100 at start).
int Oli_Set_Table_Flag_Rows(int rows);
inline int Oli_Set_Long_Table_Rows(int rows) { return Oli_Set_Table_Flag_Rows(rows); }
int Oli_Table_Flag_Rows();

// ---- test support ------------------------------------------------------------------------------

// The whole text writer back to the state of a fresh run (headings, slots, margins, cells, footnotes).
void Oli_Reset_Text_Writer_For_Tests();
