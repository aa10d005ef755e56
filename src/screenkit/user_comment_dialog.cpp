// User-comment dialog: a modal sheet with a short instruction, three picture buttons (break, help,
// confirm) and a multi-line text editor over a working copy of the caller's remark.
#include "screenkit/user_comment_dialog.h"

#include <cstring>

#include "dezovo/kveparam.h"
#include "itools/tracked_alloc.h"
#include "screenkit/screen_utils.h"
#include "screenkit/sva.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"

namespace {

// Room for the remark: at least 5000 characters, and four times what the remark holds already,
// so that a long remark can still grow considerably.
constexpr int kMinCapacity = 5000;
constexpr int kGrowthFactor = 4;

// The sheet is 600 x 400 pixels; on narrow or low screens it gives way to 50 pixels less than
// the screen (the host's frame check moves it onto the screen).
constexpr int kWidth = 600, kHeight = 400, kScreenMargin = 50;

// Codes of the sheet: the text area's escape area, the window's own break.
constexpr int kCodeArea = 1, kCodeWindowBreak = 2;
// Values of the picture buttons.
enum { kChoiceNone = 0, kChoiceBreak = 1, kChoiceHelp = 2, kChoiceConfirm = 3 };

struct DialogState {
    bool known = false;
    int cx = 0, cy = 0;   // remembered centre of the sheet
    int background = 0, white = 0;
};
DialogState state;

void init_state() {
    if (state.known) return;
    state.cx = NPIXEL_X / 2;
    state.cy = NPIXEL_Y / 2;
    state.background = Nearest_RGB_Color(255, 251, 240);
    state.white = Nearest_RGB_Color(255, 255, 255);
    state.known = true;
}

int sheet_width() {
    int w = kWidth;
    if (NPIXEL_X < kWidth + kScreenMargin) w = NPIXEL_X - kScreenMargin;
    if (NPIXEL_Y - (kScreenMargin - 1) <= w) w = NPIXEL_Y - kScreenMargin;
    return w;
}

void build_page(int area, char *work, int capacity, int *choice, int *active) {
    int w = 0, h = 0;
    SVA_View_Size(area, &w, &h);
    const int bg = state.background;
    Add_Bitmap_to_SVA(area, "UComment.bmp", 14, 5, 75, 70, bg);
    const int font = 0x41003;  // the editor's font with a faint shadow
    Add_Text_to_SVA(area, 85, 20, "Geben Sie hier ihre Anmerkungen ein.", font, BLACK_CI, 0);
    Add_Text_to_SVA(area, 85, 35, "Diese werden an geeigneter Stelle", font, BLACK_CI, 0);
    Add_Text_to_SVA(area, 85, 50, "in der Druckliste ausgegeben.", font, BLACK_CI, 0);
    Add_Sprite_Button_to_SVA(area, w - 120, 15, 36, 36, "Glory3.bmp", 0, bg, 0, "abbrechen",
                             kChoiceBreak, choice, active);
    Add_Sprite_Button_to_SVA(area, w - 80, 15, 36, 36, "Glory3.bmp", 36, bg, 0, "Hilfe", kChoiceHelp,
                             choice, active);
    Add_Sprite_Button_to_SVA(area, w - 40, 15, 36, 36, "Glory3.bmp", 72, bg, 0, "bestätigen"_cp,
                             kChoiceConfirm, choice, active);
    Add_Text_Editor_to_SVA(area, 5, 60, w - 5, h - 5, work, capacity, BLACK_CI, state.white, 1, active);
    Show_SVA(area);
}

}  // namespace

int User_Comment_Capacity(const char *text) {
    const long length = text != nullptr ? static_cast<long>(std::strlen(text)) : 0;
    const long grown = kGrowthFactor * length;
    if (grown > 0x3FFFFFFF) return 0x3FFFFFFF;
    return grown > kMinCapacity ? static_cast<int>(grown) : kMinCapacity;
}

char *Edit_User_Comment(char *text, const char *title) {
    init_state();
    const int capacity = User_Comment_Capacity(text);
    // The dialog edits a working copy: the caller's text stays untouched until it is confirmed.
    char *work = Dup_String_N(text, capacity);
    if (work == nullptr) return text;  // nothing can be edited; the remark stays as it was

    // Screen buffering is off while the sheet is built and edited, and back as it was afterwards.
    const int buffering = pxBuff(-1);

    const int w = sheet_width();
    int x1 = state.cx - w / 2, y1 = state.cy - kHeight / 2;
    int x2 = x1 + w - 1, y2 = state.cy + kHeight / 2 - 1;
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    state.cx = x1 + w / 2;
    state.cy = y1 + kHeight / 2;
    Define_Prop_Sheet(x1, y1, x2, y2, 1, 0, title, 10, 1);
    const int escape = Add_Escape_Area_to_PS(x1 + 5, y1 + 34, x2 - 5, y2 - 5, 1, kCodeArea);
    Set_Escape_Area_to_MouseMoveEvent(escape, 1);
    const int area = Define_Scrollable_View_Area(x1 + 5, y1 + 34, x2 - 5, y2 - 5, 0, 0);
    Set_SVA_Background(area, state.background);
    Set_Windows_Break_Button(kCodeWindowBreak);
    Activate_Prop_Sheet();

    int choice = kChoiceNone, active = 1;
    build_page(area, work, capacity, &choice, &active);

    char *result = text;
    for (;;) {
        const int code = Edit_Prop_Sheet();
        if (code == kCodeWindowBreak) break;
        if (!Edit_SVA(area)) continue;
        if (choice == kChoiceHelp) {
            Helpview("USER_COMMENT");
            choice = kChoiceNone;
            continue;
        }
        if (choice == kChoiceConfirm) {
            // The remark is the model's own: without memory for it the session cannot go on.
            result = static_cast<char *>(Memory_Required(Tracked_Strdup(__FILE__, __LINE__, "null", work)));
            if (text != nullptr) Tracked_Free(__FILE__, __LINE__, "null", text);
            break;
        }
        if (choice == kChoiceBreak) break;
        choice = kChoiceNone;
    }

    Free_Text(work);
    Undefine_SVA(area);
    Undefine_Prop_Sheet();
    pxBuff(buffering);
    return result;
}

void Edit_Remark_in_Dialog(char **remark, const char *title, int min_length) {
    char *copy = nullptr;
    if (*remark != nullptr) {
        copy = Tracked_Strdup(__FILE__, __LINE__, "null", *remark);
        if (copy == nullptr) return;  // the remark stays as it is; nothing was edited
    }
    char *answer = Edit_User_Comment(copy, title);
    if (*remark != nullptr) Tracked_Free(__FILE__, __LINE__, "null", *remark);
    *remark = nullptr;
    if (answer != nullptr && static_cast<long long>(std::strlen(answer)) > min_length) {
        *remark = answer;
    } else if (answer != nullptr) {
        Tracked_Free(__FILE__, __LINE__, "null", answer);
    }
}
