// Keyword number files: plain text tables of numbers in blocks. A line "#<key> comment" opens the
// block of <key>; its data lines carry numbers separated by blanks, tabs or semicolons (a token is
// a number only as a whole, each number is read as a double, the decimal sign is the one the
// block's values show; Keyword_Number says how). A row of a fixed number of values
// may run over several lines where blanks part the values; in a block whose values are parted by
// semicolons or tabs (a table's cells) a line is a row. When the caller asks for texts, the rest
// of the line after a row is its name. The dialog that asks for the
// file's name (with the host's file chooser behind a browse button), the column reader and writer,
// and the commented template of a ring section.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

enum {
    KEYWORD_MAX_PER_ROW = 20,
    KEYWORD_LINE_MAX = 255,          // characters of a line that are read; the rest is passed over
    KEYWORD_COLUMN_VALUES = 30000,   // values of the column reader's and writer's buffer
    FILE_DIALOG_NAME_MAX = 260
};

// Why a read of a block ended, so that the caller can tell the user where the reading stopped and
// what of the file it did not take.
enum {
    KEYWORD_END_NOT_READ = 0,    // no stream (a cancelled dialog)
    KEYWORD_END_FILE,            // the end of the file
    KEYWORD_END_NEXT_BLOCK,      // a "#" line after the block's rows (the stream stands at it)
    KEYWORD_END_NOT_A_NUMBER,    // a token of the block that is no number as a whole
    KEYWORD_END_CAPACITY,        // a further row would not fit
    KEYWORD_END_NO_BLOCK,        // the file has no "#" line of the key
    KEYWORD_END_EMPTY_BLOCK,     // the block's "#" line is followed by no value
    KEYWORD_END_SHORT_ROW,       // a line of cells that ends before its row, or leaves a cell empty
    KEYWORD_END_NOT_OPENED,      // the chosen file did not open (the dialog said why)
    // values show the comma and the point as decimal signs, and values of the open form ("1.245")
    // could be read either way: no row is taken (the line: the first such value's)
    KEYWORD_END_DECIMAL_SIGNS
};
struct KeywordBlockEnd {
    int reason;
    // The line the reading ended at (from 1, counted from where the read began), or the line
    // that says why nothing was read: the token's line, the "#" line, the line of the row that
    // would not fit, the last line of an unfinished row (the line of cells that ends before its
    // row), the block's own "#" line when no value
    // follows it, the first line with a sign when there is no block (0: the file has none).
    int line;
    char text[KEYWORD_LINE_MAX + 1];   // that line, NUL bytes left out
    char token[KEYWORD_LINE_MAX + 1];  // the token that is no number
    int numbers_after;   // the most numbers in one run after it on its line
    int filled;          // values of a row that was not finished (0: none)
    int empty_cell;      // a cell of the row was left empty before a value (filled: the values before it)
    int row_line;        // the line of that row's first value
    int utf8_mark;       // the file began with a UTF-8 byte-order mark (passed over)
    int utf16_mark;      // the file begins with a UTF-16 byte-order mark (none of it reads)
};

// A token is a number only when the whole of it reads as one: "95.0kNm", "1e", "12,5%" or two
// numbers written without a blank between them ("-4.000E+01-1.100E+02") are no numbers, and none
// of their digits is taken.
//
// Decimal and thousands signs. A thousands sign stands after one to three digits and before groups
// of exactly three; the decimal sign is followed by at least one digit. A token shows the decimal
// sign of its file when it holds
//  - a comma or a point followed by other than three digits ("512,3", "2.75", "1.5E+02"), or one
//    whose digits before it could lead no thousands groups ("0.245", "1234,567"): that sign;
//  - both signs: the last of them ("1,234.5" and "1.234,5" are 1234.5, "-12.500.000,0" is
//    -12500000); any other token with both signs ("12,34.5", "1.234,567.8") is no number;
//  - one sign more than once, in groups of three ("12.345.678" is 12345678): the other sign.
// A token whose only sign is one comma or one point before three digits ("1.245", "-1,380") is of
// the open form: read with a thousands sign where the file's decimal sign is the other one (1245
// in a file of decimal commas), else with its sign as the decimal sign (1.245). A spreadsheet
// formats a moment of 1245 kNm without decimals as "1.245" among "985,4": read with a decimal
// point, the design would take a thousandth of the moment, on the unsafe side, without a word.
enum KeywordNumber {
    KEYWORD_NO_NUMBER = 0,
    KEYWORD_NUMBER,            // read with its sign, if any, as the decimal sign
    KEYWORD_THOUSANDS_NUMBER,  // read with thousands signs, by the rules above
};
// The token of n signs at text as a number into *value; decimal is the file's decimal sign ("," or
// "."), 0 where no value decides it.
KeywordNumber Keyword_Number(const char *text, size_t n, double *value, char decimal = 0);
// What a number token shows of its file's decimal sign.
struct KeywordSigns {
    char decimal;  // the decimal sign it shows ("," or "."), 0 for none
    char open;     // the sign of a token of the open form, 0 for none
};
KeywordSigns Keyword_Signs(const char *text, size_t n);

// One row a read took.
struct KeywordRow {
    int line;          // the line of its first value (from 1, counted from where the read began)
    int numeric_name;  // the line of its name when the name begins with a number (0 otherwise): a
                       // row of more numbers than it takes, or one that took numbers of the next line
    int text_nuls;     // NUL bytes left out of its name (the signs after them are kept)
};

// A value of the block as the file writes it, for what a note says of it.
struct KeywordValueText {
    int line = 0;      // its own line (from 1, counted from where the read began); 0: none
    int row = 0;       // the row it belongs to (from 0)
    std::string text;  // as the file writes it
    double value = 0;  // as it was read
};

// What a read of a block answers: the rows it took with their names, each row's line and flags,
// and where and why the reading ended. Everything the caller tells the user comes from here: a
// read keeps nothing for later questions.
struct KeywordBlock {
    int per_row = 0;
    std::vector<double> values;      // value i of row r at values[r * per_row + i]
    std::vector<std::string> names;  // with names: each row's name, cut to name_size - 1 signs
    std::vector<KeywordRow> rows;
    bool truncated = false;          // a further row would not fit while the block held more data
    KeywordBlockEnd end{};
    // The decimal sign the values show ("," or "."); 0 where none shows it, or both do. The first
    // value that shows each sign (a value with one sign before one with both).
    char decimal = 0;
    KeywordValueText comma_shown, point_shown;
    // Every value read with thousands signs, in the order of the file.
    std::vector<KeywordValueText> thousands;
    // The values of the open form where no value decides the decimal sign (read with their sign
    // as the decimal sign), or where values show both signs as decimal signs (none of the block
    // is taken then: reason KEYWORD_END_DECIMAL_SIGNS).
    std::vector<KeywordValueText> open;
};

// Reads the rows of the block key from stream, per_row values each (1 to 20), at most max_rows of
// them. With name_size > 0 the rest of the line after a row is its name (NUL bytes left out), cut
// to name_size - 1 signs, and the next row starts on the next line; without, further numbers on
// the line start the next row. A name among blanks is the rest of the line as it stands (a tab in
// it a blank); in a table of cells it is the cells after the row's values, each without the blanks
// around it, the empty ones left out, joined by one blank (no separator stays in it). Reading ends
// at the next block (the stream is set back to its "#" line), at the end of the file, at a token
// that is no number, at a line of cells that ends before its row, or when a further row would not
// fit: block->end says which, and where. The values of the open form ("1.245") are read by the
// decimal sign the block's values show (Keyword_Number); where they show both, none of the block is
// taken. A UTF-8 byte-order mark at the start of the file is passed over. Answers the rows read (0
// for per_row outside 1 to 20 or a null stream, with the reason KEYWORD_END_NOT_READ).
int Read_Keyword_Block(FILE *stream, int per_row, int max_rows, int name_size, char key,
                       KeywordBlock *block);
// The same block into the caller's arrays: value i of row r into values[r * stride + i]; with texts
// (and text_len > 0) the row's name into texts[r * text_len]. A row r is stored while
// r * stride + per_row <= capacity. 1 when at least one row was read, else 0; *rows = rows read
// (untouched for per_row outside 1 to 20 or a null stream).
int Read_Keyword_Value_Block(FILE *stream, double values[], int per_row, int stride, int capacity,
                             char texts[], int text_len, char key, int *rows);

// The file dialog (reading), then Read_Keyword_Block: the rows read. A cancelled dialog reads
// nothing (reason KEYWORD_END_NOT_READ), nor does a file that did not open (KEYWORD_END_NOT_OPENED:
// the dialog has said why).
int Read_Block_From_Chosen_File(int per_row, int max_rows, int name_size, char key, KeywordBlock *block);
// The same into the caller's arrays: 1 when the dialog was cancelled or the file did not open,
// otherwise Read_Keyword_Value_Block with capacity per_row x max_rows.
int Read_Values_From_Chosen_File(double values[], int *rows, int per_row, int stride, int max_rows,
                                 char texts[], int text_len, char key);
// Columns 1 to 3 of a block split into col1, col2, col3 (columns x max_rows values at most, the
// buffer's 30000 bounding max_rows). As Read_Keyword_Value_Block.
int Read_Keyword_Columns(FILE *stream, double col1[], double col2[], double col3[], int columns,
                         int *rows, int max_rows, char key);
// Writes "#<key>" and the rows (" %f" per value, at most 30000 values). 1 written; 0 on a failed
// write, a null stream or 0 columns.
int Write_Keyword_Columns(FILE *stream, const double col1[], const double col2[], const double col3[],
                          int columns, int rows, const char *key);

// Modal dialog "DATEI ÖFFNEN ZUM LESEN/SCHREIBEN": the user types the path or browses for it. The
// opened stream ("w" or "r"), or null when cancelled or when the file cannot be opened (a note
// says so). The name is kept for the next call.
FILE *Open_File_Dialog(int write);
// The commented template of a ring section (outline, bar ring, and for an inner radius above 0.01
// the opening and its ring), circles of points points (32 below 1), written to a file chosen in
// the dialog. 1 written, 0 when the dialog was cancelled.
int Write_Ring_Section_Template(double outer_radius, double inner_radius, double outer_distance,
                                double inner_distance, int line_flag, int points);
// Note "Lesen z.Zt. nicht möglich".
void Show_Read_Unavailable(void);
// The next line (at most min(max, 255) characters) in a static buffer, trailing blanks cut.
char *Read_Line_Static(FILE *stream, int max);

// For tests: the dialog's remembered centre, name and chooser start afresh.
void File_Dialog_Reset(void);
