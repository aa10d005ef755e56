// Table blocks of the print list ("#SHOWTABLE") and the layout flag words around them: the one
// writer of the format, which the print-list library reads (the host's reader is
// src/host/render/oli_reader.cpp).
//
// A table block, line by line:
//
//   #SHOWTABLE
//   A B C               title lines of the table in three groups, A + B + C lines in all
//   <title lines>       each a text line (it begins with a blank) or a line of its own form
//   H U P Q [K [R]]     the column line: H rows of the column head, U 1 when the head has a unit
//                       row, P Q two words the library keeps (-1 -1), K the vertical rules
//                       (left out for a table without any), R the second record "0 0 0 0 0 0 0 2",
//                       which lets the library break a table of many rows across pages
//   [K positions]       the rules' positions in characters from the left edge of the table
//   <rows>              the head rows, then the body; a text line begins with one blank, which the
//                       reader drops; markup (0xCE) inside a row is the paragraph writer's
//   #END_OF_TEXT
//
// A table never starts inside a paragraph block: the caller closes any open block (Oli_End_Text)
// first. The numbers of the count and column lines are written "%d" separated by blanks; the
// writers of the extras put a blank before the first one as well (OLI_TABLE_BLANK_FIRST), and
// positions are written with a fixed number of decimals, with or without a blank before the first.
// The reader accepts every form, and stored print lists hold all of them.
//
// Layout flags (OLI_setFlags) select how the library sets the following text: OLI_LAYOUT_TEXT for
// running text, at the start of a list and after a table; OLI_LAYOUT_TABLE before a table's title
// line and before a table of many rows.
//
// Every writer answers 0, or -1 for a null stream or a failed write (the list's safe replacement
// then keeps the previous list, see Close_Oli_File).
#pragma once

#include <cstdio>
#include <initializer_list>
#include <vector>

inline constexpr int OLI_LAYOUT_TEXT = 896;   // 0x380
inline constexpr int OLI_LAYOUT_TABLE = 640;  // 0x280

// OLI_setFlags with one of the two layouts.
int Oli_Layout_Text(FILE *stream);
int Oli_Layout_Table(FILE *stream);

// Style bits of a block's count and column lines.
enum : unsigned {
    OLI_TABLE_BLANK_FIRST = 1u,      // a blank before the first number of the count and column lines
    OLI_TABLE_POSITIONS_BLANK = 2u,  // a blank before every rule position, the first one too
};

// The column line and the rule positions of a block.
struct OliTableColumns {
    int head_rows = 0;       // rows of the column head, repeated on every page
    int unit_row = 0;        // 1: the head has a unit row
    int kept[2] = {-1, -1};  // two words the library keeps
    int rules = -1;          // K without a positions line; -1: the count is left out
    bool long_table = false; // the second record that lets a long table break across pages
    bool positions_line = false;     // the positions line follows (empty without positions), and
                                     // K is the number of positions, whatever rules says
    std::vector<double> positions;   // the rules' positions, characters from the left edge
    int decimals = 1;                // of the positions
    unsigned style = 0;              // OLI_TABLE_... bits
};

// Columns with rules at the positions given, written with decimals.
OliTableColumns Oli_Table_Rules(int head_rows, int unit_row, std::initializer_list<double> positions,
                                int decimals, unsigned style = 0);

// "#SHOWTABLE" and the count line of the three title groups.
int Oli_Table_Begin(FILE *stream, int group1, int group2, int group3, unsigned style = 0);
// The column line and, with positions, the positions line.
int Oli_Table_Columns(FILE *stream, const OliTableColumns &columns);
// The column line of a block without columns and rules: "0 0 -1 -1".
int Oli_Table_No_Columns(FILE *stream, unsigned style = 0);
// A text line: one blank, the text, a line end. Rows composed of several pieces are the caller's
// to write, with the writer the rest of its list goes through.
int Oli_Table_Line(FILE *stream, const char *text);
// "#END_OF_TEXT".
int Oli_Table_End(FILE *stream);
// The simplest block in one: no titles, "0 0 -1 -1", the line given as a text line.
int Oli_Table_Text_Block(FILE *stream, const char *line, unsigned style = 0);
