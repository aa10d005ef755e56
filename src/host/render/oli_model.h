// The print list as the layer reads it: paragraph blocks with their text lines, table blocks,
// graphic blocks, contents entries, page breaks and the #OLI page-layout records, in file order.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace zqhost::oli {

enum class Kind {
    Paragraph,  // start of a paragraph block (or of the next format inside one)
    Text,       // one text line of a paragraph, markup kept, without its leading blank
    Table,      // a "#SHOWTABLE" block
    Graphic,    // a "#SHOWGRAFIC" block
    Record,     // a "#OLI" page-layout record
    Contents,   // the line after "#CONTENTS"
    NewPage,    // "#NEWPAGE"
    Space       // vertical space after a closed paragraph block (its closing margin record)
};

struct Element {
    Kind kind = Kind::Text;
    int line = 0;                       // line of the file where it starts (1-based)
    // Paragraph
    unsigned flags = 0;
    int style = 0;
    double space_cm = 0.0;              // Paragraph: space before it (margin record of a change or
                                        // the record's own pending space); Space: the space
    std::vector<double> tabs;           // tab stops as written, from the paragraph's left margin
    std::vector<int> tab_units;         // the unit code written with each stop
    // Text, Contents; Record: its name
    std::string text;
    // Record: its arguments as written
    std::vector<std::string> args;
    // Table: title lines, column positions, rows (header and data), each without its blank;
    // how many of the titles belong to each of the three title groups of the block head, and how
    // many leading rows are header rows (first number of the format line)
    std::vector<std::string> titles;
    int title_counts[3] = {0, 0, 0};
    int header_rows = 0;
    std::vector<double> columns;
    std::vector<std::string> rows;
    // Graphic: title lines, paper extents (cm), the command lines
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    std::vector<std::string> commands;
};

struct Document {
    std::vector<Element> elements;
    // What the reader could not use, one line each ("Zeile 12: ...").
    std::vector<std::string> notes;
};

// Reads a whole print list. Answers false only when nothing could be read (no stream).
bool Read(FILE *stream, Document &doc);
// Opens path with the layer's path rules; false with a note when it cannot be opened.
bool Read_File(const char *path, Document &doc);

// Plain text of the print list, UTF-8, as the page reads: markup removed (indices written in line,
// the raised dot as "·"), tab stops at their places on a text width of 90 columns, no line wider
// than that (a longer line goes on under the text after its tab; a wider table is set in parts
// that repeat its first column), a graphic block as one marked line "[Bild w × h cm]", "\f" for a
// page break.
std::string Render_Text(const Document &doc);
// The #OLI records, one a line as "<line>: <name> <args>".
std::string Render_Records(const Document &doc);

// One piece of a print-list line as every rendering reads it: a sign of the print font (its
// Unicode code point), a tab (markup "t" or a tab byte), a mark (the character after the escape
// 0xCE: 'r' reset, '\\' subscript, '/' superscript, 'H', 'b', 'S', 'u' bold, '_' underline, ...)
// or a colour group (the text between the braces of "0xCE{...}").
struct MarkupPiece {
    enum Kind { Sign, Tab, Mark, Group } kind = Sign;
    char32_t cp = 0;     // Sign
    char mark = 0;       // Mark
    std::string group;   // Group
};
// The pieces of a code page 850 line with markup, in order. An escape at the end of the line marks
// nothing; a group without its '}' takes the rest of the line; control bytes and bytes the print
// font has no sign for are left out.
std::vector<MarkupPiece> Decode_Markup(const std::string &cp850);
// The tab stops of a paragraph in cm from its left margin, in ascending order (unit code 2 counts
// in quarter centimetres, every other unit in centimetres).
std::vector<double> Tab_Stops_Cm(const Element &paragraph);
// Width in cm of one character of a paragraph style on the printed page (the writers fill the
// 17 cm text width with a number of characters of their own for each style).
double Style_Cell_Cm(int style);

// Appends the code point cp to out as UTF-8 (one to four bytes).
void Put_Utf8(std::string &out, char32_t cp);

// A text line of the print list (code page 850 with markup) as UTF-8 plain text on one line, "_"
// before subscripts and "^" before superscripts (page heads and the PDF's outline).
std::string Plain_Line(const std::string &cp850, const std::vector<double> &tabs_cm = {});

}  // namespace zqhost::oli
