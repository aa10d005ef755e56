// Display options of the annex sheets: a modal dialog that chooses between all annex rules and the
// rules one program of the environment uses, from the filter entries found below EXEC.
#include <algorithm>
#include <string>

#include "annex/nad_filter.h"
#include "screenkit/sva.h"
#include "sheets/annex/annex_sheet.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"

namespace {

constexpr int kWidth = 320;
// Frame, title and the button row take 130 pixels; every entry adds a line of 18.
constexpr int kFixedHeight = 130, kEntryHeight = 18;
// A dialog that would come this close to the screen height takes all of it.
constexpr int kFullHeightMargin = 59;
// Sheet codes: the list's escape area, the buttons' escape area, the window's close button.
constexpr int kCodeList = 1, kCodeButtons = 2, kCodeClosed = 9;
// Values the two picture buttons store.
constexpr int kBreak = 1, kOk = 2;
// Font of the mode buttons and the service texts: the small font with a faint shadow.
constexpr int kPlainFont = 0x41003;
constexpr int kHeaderFont = 0x11000;

struct DialogState {
    bool placed = false;
    int cx = 0, cy = 0;  // centre where the dialog was last left
    bool coloured = false;
    int grey = 0, background = 0;
};

DialogState dialog;

// The two modes and, under the second, one button per entry, active while that mode is chosen.
void build_list(int area, int *mode, int *index, int count) {
    static int always_on = 1;
    Add_Radio_Button_to_SVA(area, 30, 20, "alle Regeln darstellen", kPlainFont, BLACK_CI, 0, mode, &always_on);
    Add_Radio_Button_to_SVA(area, 30, 38, "Darstellung optimieren für"_cp, kPlainFont, BLACK_CI, 1, mode,
                            &always_on);
    for (int i = 0; i < count; ++i) {
        const NadApplication *entry = NAD_Application(i);
        const int y = 58 + kEntryHeight * i;
        Add_Radio_Button_to_SVA(area, 50, y, entry->name, kHeaderFont, BLACK_CI, i, index, mode);
        const std::string service = "(" + std::string(entry->service ? entry->service : "") + ")";
        // The service text stands in its column at x 120 unless a long name reaches into it: then
        // it follows the name, so the two never run together.
        const int name_end = 50 + Text_Width_in_Font(entry->name, kHeaderFont);
        Add_Text_to_SVA(area, std::max(120, name_end + 8), y, service.c_str(), kPlainFont, dialog.grey, 0);
    }
    Show_SVA(area);
}

void build_buttons(int area, int *result) {
    static int always_on = 1;
    const char *sprites = "NAD\\Buttons.bmp";
    Add_Sprite_Button_to_SVA(area, 240, 1, 20, 20, sprites, 435, dialog.background, 0, "abbrechen", kBreak,
                             result, &always_on);
    Add_Sprite_Button_to_SVA(area, 262, 1, 20, 21, sprites, 458, dialog.background, 0, "ok", kOk, result,
                             &always_on);
    Show_SVA(area);
}

}  // namespace

int NAD_Display_Options_Dialog(void) {
    Scan_NAD_Applications();
    const int count = NAD_Application_Count();
    if (!dialog.placed) {
        dialog.cx = NPIXEL_X / 2;
        dialog.cy = NPIXEL_Y / 2;
        dialog.placed = true;
    }
    if (!dialog.coloured) {
        dialog.grey = Nearest_RGB_Color(150, 150, 150);
        dialog.background = Nearest_RGB_Color(255, 251, 240);
        dialog.coloured = true;
    }
    int height = kFixedHeight + kEntryHeight * count;
    if (height >= NPIXEL_Y - kFullHeightMargin) height = NPIXEL_Y;
    int x1 = dialog.cx - kWidth / 2, x2 = dialog.cx + kWidth / 2 - 1;
    int y1 = dialog.cy - height / 2, y2 = y1 + height - 1;
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    dialog.cx = x1 + kWidth / 2;
    dialog.cy = y1 + height / 2;

    Define_Prop_Sheet(x1, y1, x2, y2, 1, 0, "Darstellungsoptionen", 12, 1);
    const int list_escape = Add_Escape_Area_to_PS(x1 + 10, y1 + 39, x2 - 30, y2 - 35, 1, kCodeList);
    Set_Escape_Area_to_MouseMoveEvent(list_escape, 1);
    const int button_escape = Add_Escape_Area_to_PS(x1 + 10, y2 - 29, x2 - 30, y2 - 5, 1, kCodeButtons);
    Set_Escape_Area_to_MouseMoveEvent(button_escape, 1);
    const int list = Define_Scrollable_View_Area(x1 + 10, y1 + 39, x2 - 10, y2 - 35, 0, 1);
    const int buttons = Define_Scrollable_View_Area(x1 + 10, y2 - 28, x2 - 25, y2 - 7, 0, 0);
    Set_SVA_Frameflag(buttons, 0);
    Set_Windows_Break_Button(kCodeClosed);
    Activate_Prop_Sheet();
    int dx = 0, dy = 0;
    Prop_Sheet_Displacement(&dx, &dy);

    // The buttons change these while the dialog runs; the filter takes them when it ends.
    int mode = NAD_Filter_State().filter_active;
    int index = NAD_Filter_Selected_Index();
    if (count == 0) mode = 0;  // nothing to optimise for
    int result = 0;
    build_list(list, &mode, &index, count);
    build_buttons(buttons, &result);

    for (;;) {
        const int code = Edit_Prop_Sheet();
        if (code == kCodeList) {
            Edit_SVA(list);
        } else if (code == kCodeButtons) {
            Edit_SVA(buttons);
            if (result != 0) break;
        } else if (code == kCodeClosed) {
            break;
        }
    }
    dialog.cx += dx;
    dialog.cy += dy;
    Undefine_SVA(list);
    Undefine_SVA(buttons);
    Undefine_Prop_Sheet();

    // The buttons edit the mode and the entry in place, as every dialog of the sheets does; only a
    // confirmed choice changes which Eurocodes and which program the filter stands for.
    NAD_Set_Filter_Choice(mode, index);
    if (result != kOk) return 0;
    const NadApplication *entry = mode == 1 ? NAD_Application(index) : nullptr;
    if (entry)
        NAD_Set_Filter_Selection(entry->mask, entry->number, 0);
    else
        NAD_Set_Filter_Selection(kNadDefaultMask, 0, 1);
    return 1;
}
