// Activation of an annex set by name, with the warning sheet for a set that cannot be found, and the
// selection sheet of the annex sets, both modal on the host's property sheets.
#include <cstdlib>
#include <cstring>
#include <string>

#include "annex/nad_set.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"

namespace {

// Where each sheet was last left; the middle of the screen before it is first opened.
struct SheetCentre {
    bool known = false;
    int x = 0, y = 0;
    void init() {
        if (known) return;
        x = NPIXEL_X / 2;
        y = NPIXEL_Y / 2;
        known = true;
    }
};

SheetCentre selection_centre;
SheetCentre warning_centre;

// Codes of the selection sheet's elements.
enum { kCodeList = 1, kCodeOk = 2, kCodeBreak = 3, kCodeHeader = 4 };

// The message of the warning sheet, drawn into the sheet below its title: the requested name and
// the active name stand in yellow bands. Positions are relative to the message area's corner.
void draw_warning(int ax, int ay, const char *requested, const char *active) {
    const int black = Nearest_RGB_Color(0, 0, 0);
    const int yellow = Nearest_RGB_Color(232, 232, 0);
    struct Line {
        int y;
        const char *text;
    };
    const Line lines[] = {
        {20, "Das mit dem Programm verknüpfte NAD"_cp}, {56, "kann nicht gefunden werden."},
        {79, "Um die Stabilität des Programms zu"_cp},  {95, "gewährleisten, wird auf das NAD"_cp},
        {131, "umgeschaltet. Wenn Sie dies"},            {147, "nicht wünschen, wählen Sie"_cp},
        {163, "bitte ein anderes NAD aus."},
    };
    pxFgc(yellow);
    pxRect(ax + 10, ay + 27, ax + 230, ay + 42);
    pxRect(ax + 10, ay + 102, ax + 230, ay + 117);
    pxFgc(black);
    Pop_RFont(266243);
    for (const Line &l : lines) pxText(ax + 10, ay + l.y, l.text, static_cast<int>(std::strlen(l.text)));
    Push_RFont();
    Pop_RFont(69635);
    pxText(ax + 14, ay + 38, requested, static_cast<int>(std::strlen(requested)));
    pxText(ax + 14, ay + 113, active, static_cast<int>(std::strlen(active)));
    Push_RFont();
}

// The warning that the set named in a position cannot be found and "Deutschland" is used instead.
// Answers 1 when the user asked for the selection sheet, else 0.
int warning_sheet(const char *requested, const char *active) {
    warning_centre.init();
    int x1 = warning_centre.x - 130, x2 = warning_centre.x + 130;
    int y1 = warning_centre.y - 112, y2 = warning_centre.y + 112;
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    warning_centre.x = (x1 + x2) / 2;
    warning_centre.y = (y1 + y2) / 2;
    Define_Prop_Sheet(x1, y1, x2, y2, 1, 0, "Warnung", 16, 1);
    const int area = Add_Escape_Area_to_PS(x1 + 10, y1 + 40, x2 - 10, y2 - 10, 1, 1);
    Set_Escape_Area_to_MouseMoveEvent(area, 1);
    Set_Windows_OK_Button(2);
    Activate_Prop_Sheet();
    draw_warning(x1 + 10, y1 + 40, requested, active);
    // The button to the selection sheet lives in the message area, drawn by the screen kit's view
    // areas; until they carry it only the window's OK (code 2) ends the sheet.
    const bool to_selection = false;
    for (;;) {
        const int code = Edit_Prop_Sheet();
        if (code == 2) break;
    }
    Undefine_Prop_Sheet();
    return to_selection ? 1 : 0;
}

}  // namespace

int Set_Active_NAD(const char *name) {
    Build_NAD_List();
    if (!name) {
        Set_Active_NAD_Name(kNadNameGermany);
        return Activate_NAD();
    }
    const std::string requested = name;
    const bool local = requested == kNadNameLocal;  // a set stored inside an older position file
    Set_Active_NAD_Name(local ? kNadNameGermany : name);
    Activate_NAD();
    const char *active = Get_NAD_List()->active_name;
    if (local || (active && requested == active)) return 0;
    // The name is not listed: "Deutschland" is active now, and the user is told so.
    if (warning_sheet(requested.c_str(), active ? active : kNadNameGermany)) return NAD_Selection_Sheet();
    return 0;
}

int NAD_Selection_Sheet() { return NAD_Selection_Sheet_Run(); }

int NAD_Selection_Sheet_Run() {
    Build_NAD_List();
    const std::string kept = Get_NAD_List()->active_name ? Get_NAD_List()->active_name : kNadNameGermany;

    selection_centre.init();
    int x1 = selection_centre.x - 145, x2 = selection_centre.x + 145;
    int y1 = selection_centre.y - 145, y2 = selection_centre.y + 144;
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    selection_centre.x = x1 + 145;
    selection_centre.y = y1 + 145;
    Define_Prop_Sheet(x1, y1, x2, y2, 1, 0, "Nationale Anwendungsdokumente", 16, 1);
    const int break_button = Add_Single_Button_to_PS(x1 + 16, y1 + 261, 1, kCodeBreak, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Add_Help_to_PS(x1 + 133, y1 + 261, 1, 0, 0, "NAD_SELECTION_SHEET");
    Add_Single_Button_to_PS(x1 + 250, y1 + 261, 1, kCodeOk, nullptr, SYMBOLIC_OK_RASTER, 0);
    Add_Single_Button_to_PS(x1 + 237, y1 + 113, 0, kCodeHeader, nullptr, SYMBOLIC_MORE_RASTER, 0);
    Add_Escape_Area_to_PS(x1 + 12, y1 + 60, x1 + 260, y2 - 37, 1, kCodeList);
    const int header = Add_Escape_Area_to_PS(x1 + 12, y1 + 35, x1 + 275, y1 + 50, 1, kCodeHeader);
    Set_Escape_Area_to_MouseMoveEvent(header, 1);
    int dx = 0, dy = 0;
    Move_Mouse_Cursor_to_Button_of_PS(break_button, 0, 0);
    const int buffer = pxBuff(-1);  // build the sheet out of sight
    Activate_Prop_Sheet();
    pxBuff(buffer);
    Prop_Sheet_Displacement(&dx, &dy);

    // The list of sets with its flags, and the editor button of the header, are drawn in the screen
    // kit's view areas; the sheet here ends with OK (the chosen set) or break (the set of before).
    for (;;) {
        const int code = Edit_Prop_Sheet();
        if (code != kCodeOk && code != kCodeBreak) continue;
        selection_centre.x += dx;
        selection_centre.y += dy;
        Undefine_Prop_Sheet();
        if (code == kCodeBreak) Set_Active_NAD_Name(kept.c_str());
        break;
    }
    return Activate_NAD();
}
