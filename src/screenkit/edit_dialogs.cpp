// End-of-edit and inquiry dialogs, picture buttons of view areas that report a click one screen
// pass late, the progress bar item, the clamping change callbacks and the import-sources text.
#include "screenkit/edit_dialogs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "screenkit/draw_prims.h"
#include "screenkit/sva.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"
#include "zqhost/platform.h"

namespace {

// Where a dialog opens: the screen centre at the first use, then where the user left it.
struct DialogCentre {
    int x = 0, y = 0;
    bool set = false;
    void Init() {
        if (set) return;
        x = NPIXEL_X / 2;
        y = NPIXEL_Y / 2;
        set = true;
    }
};

DialogCentre end_centre, inquiry_centre;
int end_choice = 1;
int always_on = 1;  // the radio buttons' activity switch

constexpr int kCodeBreak = 1, kCodeOk = 2, kCodeArea = 20;
constexpr int kSlider = 17;  // width of the host's vertical slider

// The shared frame of both dialogs. The sheet rectangle is asked around the remembered centre and
// may be moved onto the screen, which moves the centre with it.
struct DialogFrame {
    const char *title;
    int left, top, width, height;  // sheet, before the screen check
    int w, h, slider;              // content area
    bool ok;                       // an OK button
    bool mouse_on_ok;
    const char *help_key;
};

using Content = void (*)(int area, void *data);

int Run_Dialog(DialogCentre &centre, const DialogFrame &f, Content content, void *data) {
    const int buffering = pxBuff(-1);  // the sheet is built out of sight
    int x1 = f.left, y1 = f.top, x2 = f.left + f.width, y2 = f.top + f.height;
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    centre.x += x1 - f.left;
    centre.y += y1 - f.top;
    Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, f.title, 10, 1);
    const int brk = Add_Single_Button_to_PS(x1 + 30, y2 - 28, 1, kCodeBreak, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    int ok = 0;
    if (f.ok) ok = Add_Single_Button_to_PS(x2 - 50, y2 - 28, 1, kCodeOk, nullptr, SYMBOLIC_OK_RASTER, 0);
    if (f.help_key)
        Add_Help_to_PS(static_cast<int>(std::lround((x1 + x2) / 2.0 - 10)), y2 - 28, 1, 0, 0, f.help_key);
    Move_Mouse_Cursor_to_Button_of_PS(f.ok && f.mouse_on_ok ? ok : brk, 0, 0);
    Set_Prop_Sheet_Edit_Float_Auto_Mode();
    const int ax = x1 + 10, ay = y1 + 40;
    const int escape = Add_Escape_Area_to_PS(ax, ay, ax + f.w, ay + f.h, 1, kCodeArea);
    Set_Escape_Area_to_MouseMoveEvent(escape, 1);
    const int area = Define_Scrollable_View_Area(ax, ay, ax + f.w + f.slider, ay + f.h, 0, f.slider ? 1 : 0);
    Activate_Prop_Sheet();
    pxBuff(buffering);
    int code = 0;
    for (;;) {
        Clear_SVA(area);
        content(area, data);
        Show_SVA(area);
        code = Edit_Prop_Sheet();
        if (code == kCodeArea) Edit_SVA(area);
        else if (code == kCodeOk || code == kCodeBreak) break;
    }
    int dx = 0, dy = 0;
    Inquire_Prop_Sheet_Displacement(&dx, &dy);
    centre.x += dx;
    centre.y += dy;
    Undefine_SVA(area);
    Undefine_Prop_Sheet();
    return code;
}

void End_Content(int area, void *data) {
    const bool three = data != nullptr;
    Add_Text_to_SVA(area, 20, 20, "Bearbeitungszustand", 0x11000, BLACK_CI, 0);
    if (!three) {
        Add_Radio_Button_to_SVA(area, 40, 38, "speichern und beenden", 4096, BLACK_CI, 1, &end_choice, &always_on);
        Add_Radio_Button_to_SVA(area, 40, 56, "beenden ohne zu speichern", 4096, BLACK_CI, 0, &end_choice,
                                &always_on);
        return;
    }
    Add_Radio_Button_to_SVA(area, 40, 38, "berechnen und speichern", 4096, BLACK_CI, 1, &end_choice, &always_on);
    Add_Text_to_SVA(area, 40, 50, "(Aktualisierung der Druckliste)", 4098, BLACK_CI, 0);
    Add_Radio_Button_to_SVA(area, 40, 68, "speichern ohne zu rechnen", 4096, BLACK_CI, 2, &end_choice, &always_on);
    Add_Text_to_SVA(area, 40, 80, "(Druckliste wird nicht neu erstellt)", 4098, BLACK_CI, 0);
    Add_Radio_Button_to_SVA(area, 40, 98, "nicht speichern", 4096, BLACK_CI, 0, &end_choice, &always_on);
}

struct InquiryContent {
    InquiryDrawFunction draw;
    void *data;
};

void Inquiry_Content(int area, void *p) {
    const auto *c = static_cast<const InquiryContent *>(p);
    int y = 20;
    if (c->draw) c->draw(area, 20, &y, c->data);
}

// ---- Area buttons -------------------------------------------------------------------------------
// A hot area stores an int, so each caller's int pointer gets a number of its own per button kind;
// the hot area stores that number, and adding the button again compares it.

struct ButtonKind {
    std::vector<int *> pointers;
    int hit = 0;    // number of the clicked button (upper half for up/down)
    int hit2 = 0;   // lower half of an up/down button
    int Number(int *p) {
        for (size_t i = 0; i < pointers.size(); ++i)
            if (pointers[i] == p) return static_cast<int>(i) + 1;
        pointers.push_back(p);
        return static_cast<int>(pointers.size());
    }
};

ButtonKind hot_kind, action_kind, work_kind, updown_kind;

// The click of the previous pass reaches the caller's int; answers the button's number.
int Arm(ButtonKind &k, int *clicked) {
    const int n = k.Number(clicked);
    if (k.hit == n) {
        *clicked = 1;
        k.hit = 0;
    } else if (k.hit2 == n) {
        *clicked = 2;
        k.hit2 = 0;
    }
    return n;
}

void Add_Picture_Button(ButtonKind &k, const char *bitmap, int area, int x, int y, int *clicked,
                        const char *label, bool draw_label) {
    if (!clicked) return;
    const int n = Arm(k, clicked);
    const int len = draw_label && label ? static_cast<int>(std::strlen(label)) : 0;
    Add_Bitmap_to_SVA(area, bitmap, x - 20, y - 9, x - 7, y + 4, WHITE_CI);
    if (draw_label && label && *label) Add_Text_to_SVA(area, x, y, label, 4096, BLACK_CI, 0);
    Add_Hot_Area_to_SVA(area, x - 20, y - 9, x - 7 + 6 * len, y + 4, n, &k.hit);
    Set_Hot_Area_Style_of_SVA(area, 18);
    if (label && *label) Set_Hot_Area_Tooltip_of_SVA(area, label, 4096, BLACK_CI, 0);
}

}  // namespace

int End_Of_Edit_Dialog(void) {
    end_centre.Init();
    const bool three = CurOb_Application_Number() == 166;
    DialogFrame f{};
    f.title = "BEARBEITUNG BEENDEN";
    f.w = std::min(NPIXEL_X, 280) - 40;
    f.h = three ? 110 : 70;
    f.height = three ? 195 : 155;
    f.top = end_centre.y - (three ? 97 : 77);
    if (f.h >= NPIXEL_Y - 104) {
        f.slider = kSlider;
        f.height = NPIXEL_Y - 20;
        f.h = NPIXEL_Y - 105;
        f.w = std::min(NPIXEL_X, 280) - 57;
        f.top = end_centre.y - f.height / 2;
    }
    f.width = f.w + 20 + f.slider;
    f.left = end_centre.x - f.width / 2;
    f.ok = true;
    f.mouse_on_ok = true;
    end_choice = 1;
    static int three_marker;
    const int code = Run_Dialog(end_centre, f, End_Content, three ? &three_marker : nullptr);
    return code == kCodeOk ? end_choice : -1;
}

int Inquiry_Dialog(int kind, int width, int height, const char *help_key, void *data, InquiryDrawFunction draw) {
    inquiry_centre.Init();
    DialogFrame f{};
    f.title = kind < 0 ? "Info" : "Nachfrage";
    f.w = std::min(width, NPIXEL_X - 40);
    f.h = height;
    if (f.h >= NPIXEL_Y - 104) {
        f.slider = kSlider;
        f.w -= kSlider;
        f.h = NPIXEL_Y - 105;
    }
    f.width = f.w + f.slider + 20;
    f.height = f.h + 85;
    f.left = inquiry_centre.x - f.width / 2;
    f.top = inquiry_centre.y - f.height / 2;
    f.ok = kind == 0 || kind == 1;
    f.mouse_on_ok = kind == 1;
    f.help_key = help_key;
    InquiryContent c{draw, data};
    return Run_Dialog(inquiry_centre, f, Inquiry_Content, &c) == kCodeOk ? 1 : 0;
}

void Add_Action_Button_to_SVA(int area, int x, int y, int *clicked, const char *label, int no_label) {
    Add_Picture_Button(action_kind, "act_but.bmp", area, x, y, clicked, label, !no_label);
}

void Add_Work_Button_to_SVA(int area, int x, int y, int *clicked, const char *label) {
    Add_Picture_Button(work_kind, "work_but.bmp", area, x, y, clicked, label, true);
}

void Add_Hot_Action_to_SVA(int area, int x1, int y1, int x2, int y2, int *clicked, const char *tooltip) {
    if (!clicked) return;
    const int n = Arm(hot_kind, clicked);
    Add_Hot_Area_to_SVA(area, x1, y1, x2, y2, n, &hot_kind.hit);
    if (tooltip && *tooltip) {
        Set_Hot_Area_Style_of_SVA(area, 18);
        Set_Hot_Area_Tooltip_of_SVA(area, tooltip, 4096, BLACK_CI, 0);
    }
}

void Add_Up_Down_Button_to_SVA(int area, int x, int y, int *clicked) {
    if (!clicked) return;
    const int n = Arm(updown_kind, clicked);
    Add_Bitmap_to_SVA(area, "updown_but.bmp", x, y - 12, x + 15, y + 5, -1);
    Add_Hot_Area_to_SVA(area, x, y - 12, x + 15, y - 3, n, &updown_kind.hit);
    Add_Hot_Area_to_SVA(area, x, y - 3, x + 15, y + 5, n, &updown_kind.hit2);
}

void Add_Progress_Bar_to_SVA(int area, int x, int y, double fraction) {
    static const int kGreens[10] = {89, 108, 128, 164, 187, 230, 187, 164, 128, 108};
    const int light = Nearest_RGB_Color(220, 220, 220), frame = Nearest_RGB_Color(120, 120, 120);
    Add_Filled_Rect_to_SVA(area, x, y - 9, x + 100, y, light);
    Add_Line_to_SVA(area, x, y - 9, x + 100, y - 9, frame);
    Add_Line_to_SVA(area, x, y, x + 100, y, frame);
    Add_Line_to_SVA(area, x + 101, y - 9, x + 101, y, frame);
    Add_Line_to_SVA(area, x - 1, y - 9, x - 1, y, frame);
    if (fraction >= 0 && fraction <= 1) {
        const int n = Round_To_Pixel(fraction * 100);
        for (int i = 0; i < 10; ++i)
            Add_Line_to_SVA(area, x, y - 9 + i, x + n, y - 9 + i, Nearest_RGB_Color(0, kGreens[i], 0));
    } else {  // out of range, or no number at all
        Add_Filled_Rect_to_SVA(area, x, y - 8, x + 100, y - 1, Nearest_RGB_Color(255, 0, 0));
        Add_Text_to_SVA(area, x + 2, y - 2, "xxxxxxxxxxxx", 0, WHITE_CI, 0);
    }
}

double *Check_Not_Negative(double *value) {
    if (value && *value < 0) *value = 0;
    return value;
}

double *Check_At_Least_One(double *value) {
    if (value && *value < 1) *value = 1;
    return value;
}

double *Check_Unit_Range(double *value) {
    if (value && *value < 0) *value = 0;
    if (value && *value > 1) *value = 1;
    return value;
}

double *Check_Absolute(double *value) {
    if (value && *value < 0) *value = -*value;
    return value;
}

void Check_Not_Negative_Change(intptr_t value) { Check_Not_Negative(reinterpret_cast<double *>(value)); }
void Check_At_Least_One_Change(intptr_t value) { Check_At_Least_One(reinterpret_cast<double *>(value)); }
void Check_Unit_Range_Change(intptr_t value) { Check_Unit_Range(reinterpret_cast<double *>(value)); }
void Check_Absolute_Change(intptr_t value) { Check_Absolute(reinterpret_cast<double *>(value)); }

const char *Import_Sources_Text(void) {
    static char text[160];
    std::snprintf(text, sizeof text, "%s",
                  "Schnittgrößenimport aus\nZQ-Wanto² (2D-Rahmen)\nZQ-Kelbo² (3D-Stabtragwerk)\n"
                  "ZQ-Trumal (Durchlaufträger)"_cp);
    return text;
}

void Reset_Edit_Dialogs(void) {
    end_centre = DialogCentre{};
    inquiry_centre = DialogCentre{};
    for (ButtonKind *k : {&hot_kind, &action_kind, &work_kind, &updown_kind}) *k = ButtonKind{};
}
