// Page-layout records of the print list and the print-list library's text services (zq_grft).
// Each OLI_* call writes one record line "\n#OLI <name>[ <arg>]...\n" into the open print-list
// stream through slot 7 of the program's stdio table (the C runtime's fprintf before a table is
// registered). The leading line end closes a paragraph line the writer may have left begun, so a
// record always stands on a line of its own. Lengths are cm, written "%.3f" in the C locale;
// flag words in lower-case hex. Every call answers 0, or -1 for a null stream or a failed write.
#pragma once

#include <cstdio>

#include "zqhost/records.h"

int OLI_setFlags(FILE *f, int flags);                         // #OLI setFlags 0x%x
int OLI_setLayout(FILE *f, int layout);                       // #OLI setLayout %d
int OLI_setConvertionFlags(FILE *f, int flags);               // #OLI setConvertionFlags 0x%x
int OLI_reserveSpaceCM(FILE *f, float cm);                    // #OLI reserveSpaceCM %.3f
int OLI_setYPositionCM(FILE *f, int mode, float cm);          // #OLI setYPositionCM %d %.3f
int OLI_setMarginsCM(FILE *f, int mode, float left, float right);
int OLI_setMarginsChar(FILE *f, int flags, float margin, int a, int b, int c);
int OLI_resetMaxMargin(FILE *f);
int OLI_storeYPosition(FILE *f, int slot);                    // slots 0-9
int OLI_restoreYPosition(FILE *f, int slot);
int OLI_pushMargins(FILE *f);
int OLI_popMargins(FILE *f, int flags);
// Bookmark of a heading; with a text "#OLI setBookmark %d «text»" (a line end in the text becomes
// a blank). Code 17 without text closes a group opened by 16.
int OLI_setBookmark(FILE *f, int code, const char *text = nullptr);

// Characters of a line as printed: 0xCE with the byte after it and 0xCE{...} groups count nothing.
int MT_String_Length(const char *text);

// Table viewer of an error list ("#SHOWTABLE" block read from the stream up to "#END_OF_TEXT").
struct OliTable;
OliTable *readOLITableFromFILE(FILE *stream);
// Shows the table in a modal sheet; answers the sheet's code (unattended: closed at once).
int OLITablePropSheet(const char *title, int flags, OliTable *table, const int *sheet);
void deleteOLITable(OliTable *table);
// The table colour record (ints; the callers change words 0, 1 and 4). Non-zero when filled.
int getOLITableColours(int *record);
void setOLITableColours(const int *record);
inline constexpr int OLI_TABLE_COLOUR_WORDS = 8;

// Draws a picture of the print-list library's image format centred on (x, y) of the screen.
void Draw_TreeViewImage(const void *image, int x, int y);
