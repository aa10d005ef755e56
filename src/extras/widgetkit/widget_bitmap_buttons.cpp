// Bitmap buttons of the widget kit and the ready-made buttons of the load input: delete all load
// cases, import from a component of the desktop environment or from a text file, browse for a
// file. Each leaves its rectangle and activity as the last widget, for a tooltip.
#include <cstdio>
#include <cstring>

#include "extras/widgetkit/widget_internal.h"
#include "extras/widgetkit/widgetkit.h"
#include "screenkit/env_tools.h"
#include "screenkit/sva.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"

namespace {

constexpr int kHandCursor = 18;
constexpr const char *kLoadButtons = "VarAdUrivadIvodid.bmp";   // sprite rows 0, 36 and 76
constexpr const char *kLogo = "SniZQ.bmp";

int grey() { return Nearest_RGB_Color(198, 195, 198); }
int bold_extra() { return Widget_Font() & WIDGET_BOLD ? 2 : 0; }

// The label of an import button in the kit's font, grey while the button is inactive.
int Import_Label(int x, int y, const char *text, int state) {
    Add_Text_to_SVA(Widget_Area(), x, y, text, Widget_Font(), state ? Widget_Colour() : grey(), 0);
    Pop_RFont(Widget_Font() & ~WIDGET_STYLE_BITS);
    const int w = Text_Width(text);
    Push_RFont();
    return w + 3 + bold_extra();
}

int component_state = 0;   // the tool is there and the caller's switch is on
int ascii_state = 0;

}  // namespace

void Anchor_Rect(double x, double y, double h, double w, int vmode, int hmode, int *x1, int *y1,
                 int *x2, int *y2) {
    const int ix = static_cast<int>(x), iy = static_cast<int>(y);
    const int iw = static_cast<int>(w), ih = static_cast<int>(h);
    *x1 = hmode == 1 ? ix - iw : hmode == 4 ? ix - iw / 2 : ix;
    *y1 = vmode == 2 ? iy - ih : vmode == 4 ? iy - ih / 2 : iy;
    *x2 = *x1 + iw;
    *y2 = *y1 + ih;
}

void Bitmap_Hot_Button(int area, double x, double y, double h, double w, int vmode, int hmode,
                       const char *active_bmp, const char *inactive_bmp, int colour, int value,
                       int *target, int *active) {
    int x1, y1, x2, y2;
    Anchor_Rect(x, y, h, w, vmode, hmode, &x1, &y1, &x2, &y2);
    if (!active) {
        if (inactive_bmp) Add_Bitmap_to_SVA(area, inactive_bmp, x1, y1, x2, y2, colour);
    } else {
        if (active_bmp) Add_Bitmap_to_SVA(area, active_bmp, x1, y1, x2, y2, colour);
        Add_Hot_Area_to_SVA(area, x1, y1, x2, y2, value, target);
        Set_Hot_Area_Style_of_SVA(area, kHandCursor);
    }
    Set_Last_Widget(x1, y1, x2, y2, active ? 1 : 0);
}

// The state bitmap in the 12-pixel square left of an invisible radio or check button.
static void State_Bitmap(int area, double x, double y, bool chosen, int active,
                         const char *on_active, const char *off_active, const char *on_inactive,
                         const char *off_inactive) {
    const char *bmp = active ? (chosen ? on_active : off_active) : (chosen ? on_inactive : off_inactive);
    const int ix = static_cast<int>(x), iy = static_cast<int>(y);
    if (bmp) Add_Bitmap_to_SVA(area, bmp, ix, iy - 10, ix + 12, iy + 2, Nearest_Color_Index(255, 255, 255));
    Set_Last_Widget(ix, iy - 10, ix + 12, iy + 2, active);
}

void Radio_Bitmap_Button(int area, double x, double y, int value, int *variable,
                         const char *sel_active, const char *unsel_active, const char *sel_inactive,
                         const char *unsel_inactive, int *active) {
    const int on = active ? *active : 0;
    Add_Radio_Button_to_SVA(area, static_cast<int>(x) + 20, static_cast<int>(y), "", WIDGET_FONT,
                            Nearest_Color_Index(255, 255, 255), value, variable, active);
    State_Bitmap(area, x, y, variable && *variable == value, on, sel_active, unsel_active,
                 sel_inactive, unsel_inactive);
}

void Check_Bitmap_Button(int area, double x, double y, int *variable, const char *on_active,
                         const char *off_active, const char *on_inactive, const char *off_inactive,
                         int *active) {
    const int on = active ? *active : 0;
    Add_Check_Button_to_SVA(area, static_cast<int>(x) + 20, static_cast<int>(y), "", WIDGET_FONT,
                            Nearest_Color_Index(255, 255, 255), variable, active);
    State_Bitmap(area, x, y, variable && *variable != 0, on, on_active, off_active, on_inactive,
                 off_inactive);
}

int Delete_Load_Cases_Button(int x, int y, const char *tooltip, int value, int *target, int *active) {
    const int area = Widget_Area();
    Add_Sprite_Button_to_SVA(area, x, y, 51, 36, kLoadButtons, 36, Nearest_RGB_Color(198, 222, 228),
                             kHandCursor, tooltip, value, target, active);
    Set_Last_Widget(x, y, x + 51, y + 36, active ? *active : 0);
    if (area < 0) return 0;
    return Put_Label(x + 51, y + 12, ".... alle Lastkollektive löschen"_cp, active ? *active : 0);
}

int Import_From_Component_Button(int x, int y, const char *label, int value, int *target,
                                 int *active) {
    char text[100];
    std::snprintf(text, sizeof text, "%s", label ? label : "Lagergrößen importieren aus "_cp);
    component_state = DarUzuve_Available() && active && *active ? 1 : 0;
    const int area = Widget_Area();
    int after;
    if (area < 0) {
        after = x + 21;
        if (component_state) Add_Bitmap_to_SVA(area, kLogo, x, y - 12, x + 55, y + 2, WHITE_CI);
    } else {
        const int x2 = x + Import_Label(x, y, text, component_state);
        if (component_state) Add_Bitmap_to_SVA(area, kLogo, x2, y - 12, x2 + 55, y + 2, WHITE_CI);
        else Put_Label(x2, y, "ZQ-", 0);
        after = x2 + 21 + Import_Label(x2 + 21, y, "Programmen ...", component_state);
    }
    Add_Sprite_Button_to_SVA(area, after + 3, y - 23, 51, 33, kLoadButtons, 0, WHITE_CI, kHandCursor,
                             "Werte aus KVE-Bauteil\nimportieren", value, target, &component_state);
    Set_Last_Widget(after + 3, y - 23, after + 54, y + 10, component_state);
    return after - x + 54;
}

int Import_From_Ascii_Button(int x, int y, const char *label, int value, int *target, int *active) {
    char text[120];
    if (label) std::snprintf(text, sizeof text, "%s Datei ...", label);
    else std::snprintf(text, sizeof text, "%s", "Lastkollektive importieren aus");
    ascii_state = active && *active ? 1 : 0;
    const int w = Widget_Area() < 0 ? 0 : Import_Label(x, y, text, ascii_state);
    Add_Sprite_Button_to_SVA(Widget_Area(), x + w + 3, y - 16, 51, 36, kLoadButtons, 76, WHITE_CI,
                             kHandCursor, "Werte aus ASCII-Datei\nimportieren", value, target,
                             &ascii_state);
    Set_Last_Widget(x + w + 3, y - 16, x + w + 54, y + 20, ascii_state);
    return w + 54;
}

void Explorer_Button(int x, int y, int value, int *target, int *active) {
    Add_Sprite_Button_to_SVA(Widget_Area(), x, y, 38, 38, "deskbuts.bmp", 250,
                             Nearest_RGB_Color(255, 251, 240), kHandCursor,
                             "Aufruf Eplorer um Datei zu finden", value, target, active);
    Set_Last_Widget(x, y, x + 38, y + 38, active ? *active : 0);
}
