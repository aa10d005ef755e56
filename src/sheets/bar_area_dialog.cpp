// The bar-area sheet: nine count fields for the diameters 6 … 28 mm, the area of each row and the
// total, recomputed on every pass of the dialog (every change of a count ends a pass).
#include <cmath>
#include <cstdio>
#include <cstring>

#include "extras/widgetkit/widgetkit.h"
#include "screenkit/sva.h"
#include "sheets/bar_area.h"
#include "extras/pixel/screen_texts.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"

namespace {

// Diameters of the sheet's rows in m: the standard ones without 32 mm.
constexpr double kRowDiameters[BAR_AREA_SHEET_ROWS] = {0.006, 0.008, 0.010, 0.012, 0.014,
                                                       0.016, 0.020, 0.025, 0.028};
// Byte 0x8C is the diameter sign of the screen font; the blanks align the numbers.
constexpr const char *kRowLabels[BAR_AREA_SHEET_ROWS] = {
    "\x8C  6 =", "\x8C  8 =", "\x8C 10 =", "\x8C 12 =", "\x8C 14 =",
    "\x8C 16 =", "\x8C 20 =", "\x8C 25 =", "\x8C 28 ="};
constexpr double kMaxCount = 99.0;

double counts[BAR_AREA_SHEET_ROWS] = {};
int on = 1;

// Page layout (content coordinates, baselines): one row every 25 pixels.
constexpr int kFieldX = 5, kLabelX = 60, kAreaX = 115, kFirstY = 13, kRowStep = 25;
constexpr int kRuleY = kFirstY + 9 * kRowStep - 15, kTotalY = kRuleY + 19;

// A count the sheet can use: whole bars from 0 to 99. A typed value outside (or no number) would
// otherwise give a negative or absurd area in the total the caller takes over. A fraction is cut
// to whole bars (2.7 bars are 2) and kept so, so that the field shows the count the area is of
// (its format would round 2.7 to 3 beside the area of 2 bars).
void Bound(double *count) {
    if (!(*count >= 0.0)) *count = 0.0;
    if (*count > kMaxCount) *count = kMaxCount;
    *count = std::trunc(*count);
}

// Area of row k in m².
double Row_Area(int k) {
    Bound(&counts[k]);
    return Bar_Area(static_cast<int>(counts[k]), kRowDiameters[k]);
}

double Total_Area() {
    double total = 0.0;
    for (int k = 0; k < BAR_AREA_SHEET_ROWS; ++k) total += Row_Area(k);
    return total;
}

// The area texts are drawn from the counts whenever the page is drawn, so that a change shows at
// once, also while the user moves on from field to field. Data: the row, or BAR_AREA_SHEET_ROWS
// for the total. The strip is cleared in the area's own colour before the text.
int page_area = -1;
int text_colour = 0;
int strip_colour = 0;

void Draw_Area_Text(int x1, int y1, int x2, int y2, void *data) {
    const int k = static_cast<int>(reinterpret_cast<intptr_t>(data));
    const double area = k < BAR_AREA_SHEET_ROWS ? Row_Area(k) : Total_Area();
    char text[40];
    std::snprintf(text, sizeof text, "%6.2f cm²"_cp, area * 10000.0);
    const int colour = pxQFgc();
    const int xs[4] = {x1, x2, x2, x1}, ys[4] = {y1, y1, y2, y2};
    pxFgc(strip_colour);
    pxFill(4, xs, ys);
    Draw_Text_Font_Color(x1, y2 - 4, text, WIDGET_FONT, text_colour);
    pxFgc(colour);
}

void Bound_Change(intptr_t value) {
    Bound(reinterpret_cast<double *>(value));
    if (page_area >= 0) Redraw_SVA(page_area);
}

void Add_Area_Text(int area, int y, int k) {
    Add_Draw_Callback_to_SVA(area, kAreaX, y - 12, kAreaX + 80, y + 4,
                             reinterpret_cast<void *>(static_cast<intptr_t>(k)), Draw_Area_Text);
}

void Bar_Area_Page(int area, int) {
    page_area = area;
    text_colour = Widget_Colour();
    strip_colour = SVA_Slot(area)->background;
    for (int k = 0; k < BAR_AREA_SHEET_ROWS; ++k) {
        const int y = kFirstY + k * kRowStep;
        Bound(&counts[k]);
        Add_Float_to_SVA(area, kFieldX, y, &counts[k], "%2.0f", 0, 0, &on);
        Set_Item_Callback_of_SVA(area, Bound_Change);
        Put_Label(kLabelX, y, kRowLabels[k], 1);
        Add_Area_Text(area, y, k);
    }
    Add_Line_to_SVA(area, kLabelX - 8, kRuleY, kAreaX + 80, kRuleY, 0);
    Put_Label(kLabelX + 11, kTotalY, "\xB2 =", 1);
    Add_Area_Text(area, kTotalY, BAR_AREA_SHEET_ROWS);
}

}  // namespace

double *Bar_Area_Sheet_Counts(void) { return counts; }

double Bar_Area_Dialog(void) {
    DialogSpec layout;
    Init_Dialog_Spec(&layout);
    std::snprintf(layout.title, sizeof layout.title, "%s", "Bew.fläche Stabstahl"_cp);
    layout.width = 201;
    layout.height = kTotalY + 12;
    DialogPage page;
    Init_Dialog_Pages(1, &page);
    page.content = Bar_Area_Page;
    const int accepted = Edit_Dialog(&layout, &page);
    page_area = -1;
    return accepted == 1 ? Total_Area() : -1.0;
}
