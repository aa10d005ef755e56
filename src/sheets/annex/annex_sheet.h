// Common frame of the annex parameter sheets: style values, the activity switches every sheet
// binds its items to, collapsible section bars with their column headings, the table-row helpers
// of the sheets, the flag icons of the annex sets and the display-options dialog.
//
// A sheet is a builder: the caller defines a scrollable view area, calls the builder, runs Edit_SVA
// on the area and calls the builder again after every Edit_SVA, so a toggled section or a changed
// filter shows at once. The items point straight into the caller's record; nothing is copied.
#pragma once

// Colours and fonts of the sheets: shaded row bands, section title bars, thin grey rules under
// column headings; bold header font, normal font and the small font of explanations.
struct NadSheetStyle {
    int band = 0;
    int section = 0;
    int rule = 0;
    int header_font = 0x11000;
    int font = 4096;
    int small_font = 4098;
};

// The style values in the palette of the running screen.
NadSheetStyle NAD_Sheet_Style();

// Activity switches: always on (section buttons open and close read-only sheets too), and never
// set (values a sheet shows but never lets the user edit).
extern int NAD_Sheet_Always_On;
extern int NAD_Sheet_Display_Only;

// One table row at content position y (the baseline of the texts): a shaded band in the clause
// column (x 4 … 56) and the explanation column (x 200 … 382), then the clause, parameter and
// explanation texts at x 10, 67 and 206. A row of height 0 only adds texts beside an earlier band.
// Empty and null texts add nothing. The helpers differ in where the band lies:
//   EC2, EC6, EC9   band y-5 … y+height; answer y+height
//   EC5             band only for height > 0, y-10 … y+2 (height 1) or y+height
//   EC3_8           band y-10 … y+2 (height 1) or y+height
//   EC3_1           as EC3_8, but from y-8 when the row's font is the small font
// The EC3 helpers answer the band's lower y (y without a band); EC5 and EC9 answer y+height.
using NadRowHelper = int (*)(int area, int y, int height, const char *clause, const char *parameter,
                             const char *explanation, int font);
int Add_NAD_EC2_Row_to_SVA(int area, int y, int height, const char *clause, const char *parameter,
                           const char *explanation, int font);
int Add_NAD_EC6_Row_to_SVA(int area, int y, int height, const char *clause, const char *parameter,
                           const char *explanation, int font);
int Add_NAD_EC9_Row_to_SVA(int area, int y, int height, const char *clause, const char *parameter,
                           const char *explanation, int font);
int Add_NAD_EC5_Row_to_SVA(int area, int y, int height, const char *clause, const char *parameter,
                           const char *explanation, int font);
int Add_EC3_8_Row_to_SVA(int area, int y, int height, const char *clause, const char *parameter,
                         const char *explanation, int font);
int Add_EC3_1_Row_to_SVA(int area, int y, int height, const char *clause, const char *parameter,
                         const char *explanation, int font);

// Title bar of a collapsible section at y: the bar (4, y-13)-(382, y+6) in the section colour and
// a check button at (26, y) with the title in the header font, bound to *open.
void Add_NAD_Section_Bar(int area, int y, const char *title, int *open, const NadSheetStyle &style);

// Column headings under a section bar at y (or at the top of a sheet without bars, y = 0): a band
// row at y+band_dy of height band_h drawn by the sheet's own row helper, the heading row at y+30
// ("Kapitel", "Parameter", "Erläuterung", header font, height 30) and a black line at y+36.
// The first clause row follows at y+60.
void Add_NAD_Column_Heading(int area, int y, int band_dy, int band_h, NadRowHelper row,
                            const NadSheetStyle &style);

// Flag icon number `flag` of the annex sets drawn into (x1, y1)-(x2, y2); icons 0 … 19, every
// other number shows icon 17.
void Draw_EuroFlag(int x1, int y1, int x2, int y2, int mode, int flag);

// Modal dialog that chooses the display filter: all rules, or the rules of one application.
// Answers 1 when the user confirmed (the filter state changed), 0 otherwise.
int NAD_Display_Options_Dialog(void);
