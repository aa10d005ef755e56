// The position's print list: opening it with its head (contents entry and version line), closing
// it, and the small print-list tools around it: a text-file copy, a symbol drawing, list items,
// the number cells of result tables, and the module codes of the host application.
#pragma once

#include <cstdio>
#include <string>

// Opens the print list (position base path + print-list suffix) for writing, as a new file beside
// the old list, and writes its head:
// heading set-up, optional page break, reserved space, "#CONTENTS" with " POS. number: title",
// and, when the module has a VERSION file, the version line as a one-line table at 12.5 cm.
// Null when the file cannot be opened.
FILE *Open_Oli_File(const char *number, const char *title, int no_page_break, double reserve_cm,
                    int heading_mode);
// Ends the open text block and closes the file, which then replaces the previous print list in one
// step. 0 when the list was written whole and stands in its place; 1 otherwise (a null stream, a
// failed write or close), and then the previous list is untouched.
int Close_Oli_File(FILE *stream);
// Characters of a paragraph style that the first line of the calculation holds beside the version
// line, which stands 12.5 cm from the left on its height, with one character's room between them.
int Oli_Chars_Beside_Version(int style);
// As Close_Oli_File, with the plot file of the list's drawing (a safe stream, or null when the list
// has none): both replace their previous files together, or neither does.
int Close_Oli_File_With_Plot(FILE *stream, FILE *plot);

// 0 copied, 1 when the source is missing or a file cannot be opened.
int Copy_Text_File(const char *source, const char *target);

void Oli_Symbol_Graphic(FILE *stream, const char *symbol, double width_cm, double height_cm);
int Oli_List_Item(FILE *stream, int index, int per_line, const char *text);

// printf's "%*.*f" of value into out (size bytes with the terminator), in the C locale: the same
// characters, rounded from the exact binary value as printf rounds, by std::to_chars, which is
// several times faster than the printf family in the tables of thousands of rows. The length
// written, or -1 when it does not fit.
int Oli_Format_Fixed(char *out, int size, double value, int width, int decimals);

// Number cells of result tables (written straight into the stream).
void Oli_Value_7_2(FILE *stream, double reference, double value);
void Oli_Value_7_3_Ratio(FILE *stream, double reference, double value);
void Oli_Value_8_2_Either(FILE *stream, double a, double b, double value);
void Oli_Value_8_3_Either(FILE *stream, double a, double b, double value);
void Oli_Value_8_1(FILE *stream, double value);
void Oli_Value_7_1(FILE *stream, double value);
void Oli_Value_6_1(FILE *stream, double value);
void Oli_Value_4_1(FILE *stream, double value);
void Oli_Value_9_2(FILE *stream, double value);
// The same cells appended to a row of text, for tables written a row at a time: Oli_Value_7_2,
// Oli_Value_7_3_Ratio and, for width and decimals, the plain cells (a blank and "%*.*f").
void Oli_Cell_7_2(std::string &row, double reference, double value);
void Oli_Cell_7_3_Ratio(std::string &row, double reference, double value);
void Oli_Cell_Fixed(std::string &row, double value, int width, int decimals);

// Drive and directory of the full path, ending in the separator; a module buffer overwritten by
// the next call; empty without a path.
const char *Directory_Of_Path(const char *path);

// Two characters of the host application's module, without terminator.
char *App_Letter_Code(char out[2]);
char *App_Letter_Digits(char out[2]);
char *App_Module_Letters(char out[2]);
char *App_Module_Digits(char out[2]);
