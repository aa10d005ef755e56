// The shared sheet "Ausdrucksteuerung" of the print options: frame, page loop, and the page's
// choice of the detailed load combination.
#include "stahl_ec3/options_sheet.h"

#include <cmath>
#include <cstdio>

#include "screenkit/sva.h"
#include "screenkit/user_comment_dialog.h"
#include "zqhost/host.h"

namespace {

constexpr int kHalfHeight = 292;
constexpr int kCodePage = 1, kCodeOk = 8, kCodeBreak = 9;

}  // namespace

void Options_Detail_From_Stored(int stored, OptionsDetail *d) {
    if (stored < 0) {
        d->choice = OPTIONS_DETAIL_NUMBER;
        d->number = -static_cast<double>(stored);
    } else {
        d->choice = stored == 0 ? OPTIONS_DETAIL_NONE : OPTIONS_DETAIL_GOVERNING;
        if (d->number < 0.1) d->number = 1.0;
    }
}

int Options_Detail_To_Stored(const OptionsDetail *d) {
    if (d->choice == OPTIONS_DETAIL_NUMBER) return -static_cast<int>(d->number);
    return d->choice == OPTIONS_DETAIL_NONE ? 0 : 1;
}

void Options_Keep_Scale(intptr_t value) {
    double *v = reinterpret_cast<double *>(value);
    if (!(*v >= 0.0)) *v = 0.0;  // also NaN
}

void Options_Keep_Combination(intptr_t value) {
    double *v = reinterpret_cast<double *>(value);
    if (!(*v >= 1.0)) *v = 1.0;  // also NaN
    *v = std::floor(*v);
}

int Options_Remark_Step(int *button, OptionsDetail *detail, int *stored, char **remark, int *lines) {
    int ran = 0;
    if (*button) {
        // The comment dialog is a sheet of its own: the page's choice is kept in the record
        // meanwhile, and read back as the record has it.
        *stored = Options_Detail_To_Stored(detail);
        Edit_Remark_in_Dialog(remark, "Vorbemerkungen", REMARK_MIN_LENGTH);
        Options_Detail_From_Stored(*stored, detail);
        *button = 0;
        ran = 1;
    }
    *lines = Wrap_Remark_Lines(*remark);
    return ran;
}

void Options_Page_Band(int area, int y, int right, const char *title) {
    Add_Filled_Rect_to_SVA(area, 10, y, right, y + 20, Nearest_RGB_Color(203, 248, 235));
    Add_Text_to_SVA(area, 35, y + 15, title, Screen_Colors.font_bold, Screen_Colors.black, 0);
}

void Options_Page_Remark_Row(int area, int *button, int lines) {
    const ScreenColors &c = Screen_Colors;
    Add_Filled_Rect_to_SVA(area, 30, 33, 50, 52, c.light_orange);
    Add_Text_Button_to_SVA(area, 55, 47, "Vorbemerkungen", c.font_normal, c.black, 0, c.pale_yellow, 1, button);
    char count[32];
    std::snprintf(count, sizeof count, "(%d Zeilen)", lines);
    Add_Text_to_SVA(area, 175, 47, count, c.font_normal, c.black, 0);
}

void Run_Options_Sheet(int *cx, int *cy, int left, int right, const char *help_key, void *options,
                       void (*build)(void *options, int area), int (*remarks)(void *options)) {
    Init_Screen_Colors();
    int x1 = *cx - left, x2 = *cx + right;
    int y1 = *cy - kHalfHeight, y2 = *cy + kHalfHeight;
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    *cx = x1 + left;
    *cy = y1 + kHalfHeight;
    Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "Ausdrucksteuerung", 10, 1);
    const int break_button = Add_Single_Button_to_PS(x1 + 14, y2 - 29, 1, kCodeBreak, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Add_Help_to_PS((x1 + x2) / 2 - 10, y2 - 29, 1, 0, 0, help_key);
    Add_Single_Button_to_PS(x2 - 40, y2 - 29, 1, kCodeOk, nullptr, SYMBOLIC_OK_RASTER, 0);
    const int area = Define_Scrollable_View_Area(x1 + 10, y1 + 42, x2 - 10, y2 - 45, 0, 0);
    const int escape = Add_Escape_Area_to_PS(x1 + 10, y1 + 42, x2 - 10, y2 - 45, 1, kCodePage);
    Set_Escape_Area_to_MouseMoveEvent(escape, 1);
    // A switch changed on the way of Tab stops the walk until the page is built anew: what it
    // switches on (the scale, the rows of the tabular results) is the next stop.
    Set_SVA_Chain_Break(area, 1);
    Move_Mouse_Cursor_to_Button_of_PS(break_button, 0, 0);
    Activate_Prop_Sheet();
    int dx = 0, dy = 0;
    Prop_Sheet_Displacement(&dx, &dy);

    // The page is built at first, after every change the user made on it, and after the comment
    // editor ran (the page shows the remark's line count).
    bool changed = true;
    for (;;) {
        const int ran = remarks(options);
        if (changed || ran) build(options, area);
        changed = false;
        if (SVA_Chain_Pending(area)) {
            changed = Resume_SVA_Edit_Chain(area) != 0;
            continue;
        }
        const int code = Edit_Prop_Sheet();
        if (code == kCodeOk || code == kCodeBreak) break;
        if (code == kCodePage && Edit_SVA(area)) changed = true;
    }
    *cx += dx;
    *cy += dy;
    Undefine_SVA(area);
    Undefine_Prop_Sheet();
}
