// Common frame of the annex parameter sheets: style, section bars, column headings and the
// table-row helpers.
#include "sheets/annex/annex_sheet.h"

#include "screenkit/sva.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"

int NAD_Sheet_Always_On = 1;
int NAD_Sheet_Display_Only = 0;

NadSheetStyle NAD_Sheet_Style() {
    NadSheetStyle s;
    s.band = Nearest_RGB_Color(234, 255, 251);
    s.section = Nearest_RGB_Color(205, 254, 244);
    s.rule = Nearest_RGB_Color(130, 130, 130);
    return s;
}

namespace {

// The two shaded rectangles of a row band, clause column and explanation column.
void add_band(int area, int top, int bottom) {
    const int colour = NAD_Sheet_Style().band;
    Add_Filled_Rect_to_SVA(area, 4, top, 56, bottom, colour);
    Add_Filled_Rect_to_SVA(area, 200, top, 382, bottom, colour);
}

// Empty and null texts are left out alike: a row that has nothing in a column adds no item there.
void add_text(int area, int x, int y, const char *text, int font) {
    if (!text || !*text) return;
    Add_Text_to_SVA(area, x, y, text, font, BLACK_CI, 0);
}

void add_texts(int area, int y, const char *clause, const char *parameter, const char *explanation,
               int font) {
    add_text(area, 10, y, clause, font);
    add_text(area, 67, y, parameter, font);
    add_text(area, 206, y, explanation, font);
}

// Lower edge of a band that starts above the baseline: a row of height 1 is a thin strip just
// under the text, any other height reaches height pixels below the baseline.
int band_bottom(int y, int height) { return height == 1 ? y + 2 : y + height; }

}  // namespace

int Add_NAD_EC2_Row_to_SVA(int area, int y, int height, const char *clause, const char *parameter,
                           const char *explanation, int font) {
    if (height != 0) add_band(area, y - 5, y + height);
    add_texts(area, y, clause, parameter, explanation, font);
    return y + height;
}

int Add_NAD_EC6_Row_to_SVA(int area, int y, int height, const char *clause, const char *parameter,
                           const char *explanation, int font) {
    return Add_NAD_EC2_Row_to_SVA(area, y, height, clause, parameter, explanation, font);
}

int Add_NAD_EC9_Row_to_SVA(int area, int y, int height, const char *clause, const char *parameter,
                           const char *explanation, int font) {
    return Add_NAD_EC2_Row_to_SVA(area, y, height, clause, parameter, explanation, font);
}

int Add_NAD_EC5_Row_to_SVA(int area, int y, int height, const char *clause, const char *parameter,
                           const char *explanation, int font) {
    if (height > 0) add_band(area, y - 10, band_bottom(y, height));
    add_texts(area, y, clause, parameter, explanation, font);
    return y + height;
}

int Add_EC3_8_Row_to_SVA(int area, int y, int height, const char *clause, const char *parameter,
                         const char *explanation, int font) {
    int lower = y;
    if (height != 0) {
        lower = band_bottom(y, height);
        add_band(area, y - 10, lower);
    }
    add_texts(area, y, clause, parameter, explanation, font);
    return lower;
}

int Add_EC3_1_Row_to_SVA(int area, int y, int height, const char *clause, const char *parameter,
                         const char *explanation, int font) {
    int lower = y;
    if (height != 0) {
        lower = band_bottom(y, height);
        // Rows in the small font sit a little lower in their band.
        add_band(area, font == NAD_Sheet_Style().small_font ? y - 8 : y - 10, lower);
    }
    add_texts(area, y, clause, parameter, explanation, font);
    return lower;
}

void Add_NAD_Section_Bar(int area, int y, const char *title, int *open, const NadSheetStyle &style) {
    Add_Filled_Rect_to_SVA(area, 4, y - 13, 382, y + 6, style.section);
    Add_Check_Button_to_SVA(area, 26, y, title, style.header_font, BLACK_CI, open,
                            &NAD_Sheet_Always_On);
}

void Add_NAD_Column_Heading(int area, int y, int band_dy, int band_h, NadRowHelper row,
                            const NadSheetStyle &style) {
    row(area, y + band_dy, band_h, "", "", "", style.font);
    row(area, y + 30, 30, "Kapitel", "Parameter", "Erläuterung"_cp, style.header_font);
    Add_Line_to_SVA(area, 4, y + 36, 382, y + 36, BLACK_CI);
}
