// Keyword number files: plain text tables of numbers in blocks. A line "#<key> comment" opens the
// block of <key>; its data lines carry numbers separated by blanks, tabs or semicolons (a comma is
// read as the decimal point; each number is read as a double). A row of a fixed number of values
// may run over several lines where blanks part the values; in a block whose values are parted by
// semicolons or tabs (a table's cells) a line is a row. When the caller asks for texts, the rest
// of the line after a row is its name. The dialog that asks for the
// file's name (with the host's file chooser behind a browse button), the column reader and writer,
// and the commented template of a ring section.
#pragma once

#include <cstdio>

enum {
    KEYWORD_MAX_PER_ROW = 20,
    KEYWORD_LINE_MAX = 255,          // characters of a line that are read; the rest is passed over
    KEYWORD_COLUMN_VALUES = 30000,   // values of the column reader's and writer's buffer
    FILE_DIALOG_NAME_MAX = 260
};

// Reads the rows of the block key from stream: value i of row r into values[r * stride + i]; with
// texts (and text_len > 0) the row's name into texts[r * text_len], cut to text_len - 1 characters.
// A row r is stored while r * stride + per_row <= capacity, so capacity values hold every row that
// fits. Reading ends at the next block (the stream is set back to its "#" line), at the end of the
// file, at a token that does not convert, at a line of cells that ends before its row, or when
// the next row would not fit (Keyword_Block_End
// says which, and where). A UTF-8 byte-order mark at the start of the file is passed over. 1 when
// at least one row was read, else 0; *rows = rows read (untouched for per_row outside 1 to 20 or a
// null stream).
int Read_Keyword_Value_Block(FILE *stream, double values[], int per_row, int stride, int capacity,
                             char texts[], int text_len, char key, int *rows);
// 1 when the last Read_Keyword_Value_Block stopped because the next row would not fit while its
// block held more data: the caller tells the user that rows were left out.
int Keyword_Block_Truncated(void);
// The line (from 1, counted from where the last Read_Keyword_Value_Block began) that holds the first
// value of row; 0 for a row it did not read. Lets a caller name the line of a row it refuses.
int Keyword_Row_Line(int row);
// The NUL bytes the last Read_Keyword_Value_Block left out of the text of row (0 for a row it did
// not read): the rest of the text is kept, and the caller says that signs were left out.
int Keyword_Row_Text_Nuls(int row);
// The line of the name of row when the name begins with a number (0 otherwise, and for a row it did
// not read): a row of more numbers than it takes, or one that took numbers of the next line.
int Keyword_Row_Numeric_Name(int row);

// Why the last Read_Keyword_Value_Block ended, so that the caller can tell the user where the
// reading stopped and what of the file it did not take.
enum {
    KEYWORD_END_NOT_READ = 0,    // no stream (a cancelled dialog)
    KEYWORD_END_FILE,            // the end of the file
    KEYWORD_END_NEXT_BLOCK,      // a "#" line after the block's rows (the stream stands at it)
    KEYWORD_END_NOT_A_NUMBER,    // a token of the block that does not convert
    KEYWORD_END_CAPACITY,        // a further row would not fit
    KEYWORD_END_NO_BLOCK,        // the file has no "#" line of the key
    KEYWORD_END_EMPTY_BLOCK,     // the block's "#" line is followed by no value
    KEYWORD_END_SHORT_ROW,       // a line of cells that ends before its row, or leaves a cell empty
    KEYWORD_END_NOT_OPENED       // the chosen file did not open (the dialog said why)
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
    char token[KEYWORD_LINE_MAX + 1];  // the token that does not convert
    int numbers_after;   // the most tokens that convert in one run after it on its line
    int filled;          // values of a row that was not finished (0: none)
    int empty_cell;      // a cell of the row was left empty before a value (filled: the values before it)
    int row_line;        // the line of that row's first value
    int utf8_mark;       // the file began with a UTF-8 byte-order mark (passed over)
    int utf16_mark;      // the file begins with a UTF-16 byte-order mark (none of it reads)
};
const KeywordBlockEnd *Keyword_Block_End(void);
// Forgets the last read's end: a read that never began, for the reason given (KEYWORD_END_NOT_READ
// or KEYWORD_END_NOT_OPENED).
void Keyword_Block_End_Reset(int reason = KEYWORD_END_NOT_READ);

// The file dialog (reading), then the block: 1 when the dialog was cancelled or the file did not
// open (Keyword_Block_End tells the two apart: the dialog has said why a file did not open),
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
