// The selection sheet of the annex sets ("Nationale Anwendungsdokumente"): the list of sets with
// their flags, a click makes a set active, and a header button starts the set editor of the
// environment, after which the list is read again.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "annex/nad_set.h"
#include "annex/nad_unread.h"
#include "screenkit/screen_utils.h"
#include "screenkit/sva.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"
#include "zqhost/platform.h"

namespace {

// Codes of the sheet's elements.
enum { kCodeList = 1, kCodeOk = 2, kCodeBreak = 3, kCodeHeader = 4 };

// Rows of the list: 25 pixels each from y 5; a name takes at most 180 pixels beside its flag.
constexpr int kRowTop = 5, kRowHeight = 25, kNameWidth = 180;
// Bold names in the kit's small font.
constexpr int kNameFont = 4096 | SVA_BOLD;

struct SelectionState {
    bool known = false;
    int cx = 0, cy = 0;        // remembered centre of the sheet
    int pending = 0;           // 1 + index of the clicked entry, 0 for none
    bool colours = false;
    int white = 0, builtin = 0;
    int editor_button = 0;     // set by the header's edit button
    int on = 1, off = 0;
};
SelectionState sel;

void init_colours() {
    if (sel.colours) return;
    sel.white = Nearest_RGB_Color(255, 255, 255);
    sel.builtin = Nearest_RGB_Color(0, 100, 150);
    sel.colours = true;
}

// Tells the user why the set editor did not run.
void editor_not_started(const char *line1, const char *line2) {
    Init_Message();
    Set_Message_Title("Hinweis");
    Fill_Message(line1);
    Fill_Message(line2);
    Draw_Message();
}

// Starts the environment's set editor on the active set and waits for its end. Without "EXEC" the
// editor's place is unknown: a bare "/REZ-Uzud" would be looked for at the root of the file
// system, so it is not started and the user is told so.
void start_editor() {
    const char *exec = KVEGetEnv("EXEC");
    if (exec == nullptr || *exec == '\0') {
        editor_not_started("Der Editor der Anwendungsdokumente kann nicht",
                           "gestartet werden: EXEC ist nicht gesetzt.");
        return;
    }
    char path[600];
    if (Plat_Path_Join(path, sizeof path, exec, "REZ-Uzud") < 0) {
        editor_not_started("Der Editor der Anwendungsdokumente kann nicht",
                           "gestartet werden: der Pfad ist zu lang.");
        return;
    }
    const char *active = Get_Active_NADName();
    const std::string name = active != nullptr ? active : kNadNameGermany;
    const char *argv[] = {path, name.c_str(), nullptr};
    if (KVESpawnv(0, path, argv) < 0)
        editor_not_started("Der Editor der Anwendungsdokumente (REZ-Uzud)",
                           "konnte nicht gestartet werden.");
}

}  // namespace

std::string NAD_Shortened_Name(const char *name, int max_width) {
    std::string shown = name != nullptr ? name : "";
    if (Text_Width(shown.c_str()) <= max_width) return shown;
    std::string base = shown;
    // Cut one character at a time; an empty base ends it, however narrow the room.
    while (!base.empty()) {
        base.pop_back();
        shown = base + "...";
        if (Text_Width(shown.c_str()) <= max_width) break;
    }
    return shown;
}

namespace {

// Below the sets: the files of the set folder that are no set of the list, each with the reason.
void Draw_Files_Not_Read(int area, int y) {
    const std::vector<NadFileNotRead> &files = NAD_Files_Not_Read();
    if (files.empty()) return;
    constexpr int kReasonFont = 4098;  // the kit's small font
    const int red = Nearest_RGB_Color(170, 0, 0), grey = Nearest_RGB_Color(70, 70, 70);
    Add_Line_to_SVA(area, 2, y, 240, y, grey);
    y += 17;
    Add_Text_to_SVA(area, 5, y, "Nicht als Parametersatz gelesen:", 4096, red, 0);
    for (const NadFileNotRead &f : files) {
        y += 17;
        Pop_RFont(kNameFont & 0xFFFF);
        const std::string name = NAD_Shortened_Name(f.name.c_str(), 230);
        Push_RFont();
        Add_Text_to_SVA(area, 5, y, name.c_str(), kNameFont, BLACK_CI, 0);
        // The reason below the name, wrapped at blanks into lines 12 pixels apart.
        int below = y + 12;  // its first line; afterwards the line below its last
        Add_Wrapped_Text_to_SVA(area, 15, 225, &below, f.why.c_str(), kReasonFont, grey, 12);
        y = below - 12 + 3;
    }
}

}  // namespace

void Draw_NAD_List_Flag(int x1, int y1, int, int, void *data) {
    Draw_NAD_Flag(static_cast<int>(reinterpret_cast<intptr_t>(data)), x1, y1);
}

void Draw_NAD_List(int area) {
    init_colours();
    const NadList *list = Get_NAD_List();
    if (sel.pending > 0 && sel.pending <= list->count) Set_Active_NAD_Name(list->names[sel.pending - 1]);
    sel.pending = 0;

    Clear_SVA(area);
    const char *active = list->active_name;
    int active_y = -1;
    Pop_RFont(kNameFont & 0xFFFF);
    for (int i = 0; i < list->count; ++i) {
        const int y = kRowTop + kRowHeight * i;
        if (active != nullptr && std::strcmp(list->names[i], active) == 0) {
            Add_Filled_Rect_to_SVA(area, 2, y - 1, 240, y + 23, sel.white);
            Add_Line_to_SVA(area, 2, y - 1, 240, y - 1, BLACK_CI);
            Add_Line_to_SVA(area, 2, y + 23, 240, y + 23, BLACK_CI);
            Add_Line_to_SVA(area, 2, y - 1, 2, y + 23, BLACK_CI);
            Add_Line_to_SVA(area, 240, y - 1, 240, y + 23, BLACK_CI);
            active_y = y;
        }
        Add_Draw_Callback_to_SVA(area, 5, y + 2, 220, y + 27,
                                 reinterpret_cast<void *>(static_cast<intptr_t>(list->flag_indices[i])),
                                 Draw_NAD_List_Flag);
        const std::string name = NAD_Shortened_Name(list->names[i], kNameWidth);
        Add_Text_to_SVA(area, 37, y + 14, name.c_str(), kNameFont, i < 2 ? sel.builtin : BLACK_CI, 0);
        Add_Hot_Area_to_SVA(area, 2, y - 1, 220, y + 23, i + 1, &sel.pending);
    }
    Push_RFont();
    Draw_Files_Not_Read(area, kRowTop + kRowHeight * list->count + 2);
    if (active_y >= 0) Scroll_SVA_to_Rect(area, 0, active_y - 10, 100, active_y + 60);
    else Scroll_SVA_to_Rect(area, 0, -35, 100, 35);
    Show_SVA(area);
}

int NAD_Selection_Sheet() { return NAD_Selection_Sheet_Run(); }

int NAD_Selection_Sheet_Run() {
    Init_Screen_Colors();
    Build_NAD_List();
    const std::string kept = Get_NAD_List()->active_name ? Get_NAD_List()->active_name : kNadNameGermany;

    if (!sel.known) {
        sel.cx = NPIXEL_X / 2;
        sel.cy = NPIXEL_Y / 2;
        sel.known = true;
    }
    int x1 = sel.cx - 145, x2 = sel.cx + 145;
    int y1 = sel.cy - 145, y2 = sel.cy + 144;
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    sel.cx = x1 + 145;
    sel.cy = y1 + 145;
    const int buffering = pxBuff(-1);  // the sheet is built out of sight
    Define_Prop_Sheet(x1, y1, x2, y2, 1, 0, "Nationale Anwendungsdokumente", 16, 1);
    const int break_button = Add_Single_Button_to_PS(x1 + 16, y1 + 261, 1, kCodeBreak, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Add_Help_to_PS(x1 + 133, y1 + 261, 1, 0, 0, "NAD_SELECTION_SHEET");
    Add_Single_Button_to_PS(x1 + 250, y1 + 261, 1, kCodeOk, nullptr, SYMBOLIC_OK_RASTER, 0);
    // Defined without its frame switch; it reports the header's code like the header area.
    Add_Single_Button_to_PS(x1 + 237, y1 + 113, 0, kCodeHeader, nullptr, SYMBOLIC_MORE_RASTER, 0);
    Add_Escape_Area_to_PS(x1 + 12, y1 + 60, x1 + 260, y2 - 37, 1, kCodeList);
    const int header_escape = Add_Escape_Area_to_PS(x1 + 12, y1 + 35, x1 + 275, y1 + 50, 1, kCodeHeader);
    Set_Escape_Area_to_MouseMoveEvent(header_escape, 1);

    const int list = Define_Scrollable_View_Area(x1 + 12, y1 + 60, x1 + 275, y2 - 37, 0, 1);
    const int header = Define_Scrollable_View_Area(x1 + 12, y1 + 35, x1 + 275, y1 + 50, 0, 0);
    Set_SVA_Background(header, GetKVEColor(-1));
    Set_SVA_Frameflag(header, 0);
    const char *buttons = "NAD\\Buttons.bmp";
    const int transparent = Nearest_RGB_Color(212, 208, 200);
    sel.editor_button = 0;
    Add_Text_to_SVA(header, 3, 13, "Auswahl:", 4096, BLACK_CI, 0);
    Add_Sprite_Button_to_SVA(header, 206, 6, 42, 8, buttons, 577, transparent, 0, nullptr, 0, nullptr, &sel.off);
    Add_Sprite_Button_to_SVA(header, 251, 7, 9, 7, buttons, 587, transparent, 0,
                             "Anwendungs-\ndokumente\nbearbeiten", 1, &sel.editor_button, &sel.on);

    Move_Mouse_Cursor_to_Button_of_PS(break_button, 0, 0);
    Activate_Prop_Sheet();
    pxBuff(buffering);
    int dx = 0, dy = 0;
    Prop_Sheet_Displacement(&dx, &dy);
    // The host draws no area when a sheet is activated: both are shown here.
    Show_SVA(header);
    Draw_NAD_List(list);

    for (;;) {
        const int code = Edit_Prop_Sheet();
        if (code == kCodeList) {
            if (Edit_SVA(list)) Draw_NAD_List(list);
        } else if (code == kCodeOk || code == kCodeBreak) {
            // OK and break both end the selection; break gives the set of before back.
            sel.cx += dx;
            sel.cy += dy;
            Undefine_SVA(header);
            Undefine_SVA(list);
            Undefine_Prop_Sheet();
            if (code == kCodeBreak) Set_Active_NAD_Name(kept.c_str());
            break;
        } else if (code == kCodeHeader) {
            Edit_SVA(header);
            if (sel.editor_button) {
                start_editor();
                // The editor may have written new sets: the list shows what it left.
                Build_NAD_List();
                Draw_NAD_List(list);
                sel.editor_button = 0;
                Show_SVA(header);
            }
        }
    }
    return Activate_NAD();
}
