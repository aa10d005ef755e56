// Activation of an annex set by name, with the modal warning sheet for a set that cannot be found,
// which can lead on to the selection sheet.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "annex/nad_set.h"
#include "screenkit/sva.h"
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

SheetCentre warning_centre;

// The message of the warning sheet in its view area: the requested name and the active name stand
// in yellow bands; a picture button leads on to the selection sheet.
void build_warning(int area, const char *requested, const char *active, int *to_selection, int *on) {
    const int yellow = Nearest_RGB_Color(232, 232, 0);
    constexpr int kMessageFont = 266243;  // the small font with a faint shadow
    constexpr int kNameFont = 69635;      // the same in bold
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
    Clear_SVA(area);
    Add_Filled_Rect_to_SVA(area, 10, 27, 230, 42, yellow);
    Add_Filled_Rect_to_SVA(area, 10, 102, 230, 117, yellow);
    for (const Line &l : lines) Add_Text_to_SVA(area, 10, l.y, l.text, kMessageFont, BLACK_CI, 0);
    Add_Text_to_SVA(area, 14, 38, requested, kNameFont, BLACK_CI, 0);
    Add_Text_to_SVA(area, 14, 113, active, kNameFont, BLACK_CI, 0);
    // The button stands beside the last three lines, right of the widest of them (how wide they
    // are depends on the font), but within the area.
    int button_x = 173;
    for (const Line &l : lines)
        if (l.y > 124 && l.y < 124 + 41 + 12)
            button_x = std::max(button_x, 10 + Text_Width_in_Font(l.text, kMessageFont) + 8);
    int area_w = 0, area_h = 0;
    SVA_View_Size(area, &area_w, &area_h);
    if (area_w > 0) button_x = std::min(button_x, area_w - 40 - 2);
    Add_Sprite_Button_to_SVA(area, button_x, 124, 40, 41, "NAD\\Buttons.bmp", 598, SVA_Background(area), 0,
                             "Anwendungs-\ndokument\nauswählen"_cp, 1, to_selection, on);
    Show_SVA(area);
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
    Init_Screen_Colors();
    Define_Prop_Sheet(x1, y1, x2, y2, 1, 0, "Warnung", 16, 1);
    const int escape = Add_Escape_Area_to_PS(x1 + 10, y1 + 40, x2 - 10, y2 - 10, 1, 1);
    Set_Escape_Area_to_MouseMoveEvent(escape, 1);
    const int area = Define_Scrollable_View_Area(x1 + 10, y1 + 40, x2 - 10, y2 - 10, 0, 0);
    // The sheet only tells: its close cross and Esc end it as its OK does ("Deutschland" stays).
    Set_Windows_OK_Button(2);
    Set_Windows_Break_Button(2);
    Activate_Prop_Sheet();
    int to_selection = 0, on = 1;
    build_warning(area, requested, active, &to_selection, &on);
    for (;;) {
        const int code = Edit_Prop_Sheet();
        if (code == 2) break;
        if (code == 1 && Edit_SVA(area) && to_selection) break;
    }
    Undefine_SVA(area);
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
    // A list cut short at a set file that is there but cannot be read: the set may exist, and the
    // caller tells that as a read error rather than the sheet offering another set.
    if (NAD_Fallback_Unreadable()) return 0;
    // The name is not listed: "Deutschland" is active now, and the user is told so. When the
    // file of "Deutschland" cannot be read either, the sheet has not said all (the values are
    // the EC defaults), and the caller still has to tell it.
    const bool whole = std::string(Get_NAD_Used_Name()) == (active ? active : kNadNameGermany);
    if (whole) Set_NAD_Fallback_Told();
    if (warning_sheet(requested.c_str(), active ? active : kNadNameGermany)) return NAD_Selection_Sheet();
    return 0;
}

