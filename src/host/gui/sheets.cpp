// Property sheets: a stack of sheets (last in, first out), each drawn with its frame, title bar and
// elements over the pixels it covers (given back when it is removed). The element families live in
// sheet_buttons.cpp, sheet_fields.cpp, sheet_lists.cpp, sheet_areas.cpp and sheet_decor.cpp; the
// wait point Edit_Prop_Sheet in sheet_loop.cpp.
#include <cstddef>
#include <new>
#include <algorithm>
#include <string>

#include "gui/fonts.h"
#include "gui/gui.h"
#include "gui/screen.h"
#include "gui/sheet_parts.h"
#include "platform/layer.h"

using namespace zqhost::detail;

namespace {

// The "x" box of a framed sheet's title bar.
void Close_Box(const Sheet &s, int &x1, int &y1, int &x2, int &y2) {
    x2 = s.x2 - 5;
    x1 = x2 - 14;
    y1 = s.y1 + 4;
    y2 = y1 + 13;
}

}  // namespace

namespace zqhost::detail {

std::string Fit(const std::string &t, int font, int width) {
    std::string s = t;
    while (!s.empty() && Text_Width(font, s.c_str(), static_cast<int>(s.size())) > width) s.pop_back();
    return s;
}

int Add_Element(Element e) {
    Ensure_Init();
    Sheet *s = Top_Sheet();
    if (!s) {
        Note("element without a sheet ignored");
        return 0;
    }
    // Callers place elements in screen coordinates; some dialogs give them relative to the
    // sheet's top left corner. A position outside the sheet that lies inside when taken relative
    // is taken relative.
    if (e.kind != ElemKind::Member && e.kind != ElemKind::Slider && e.x1 >= 0 && e.y1 >= 0 &&
        !(e.x1 >= s->x1 && e.x1 <= s->x2 && e.y1 >= s->y1 && e.y1 <= s->y2) && s->x1 + e.x1 <= s->x2 &&
        s->y1 + e.y1 <= s->y2) {
        e.x1 += s->x1;
        e.x2 += s->x1;
        e.y1 += s->y1;
        e.y2 += s->y1;
        if (e.kind == ElemKind::Label) e.int_value += s->y1;
    }
    e.handle = Gui().next_handle++;
    s->elements.push_back(e);
    if (s->active) {
        Draw_Element(*s, s->elements.back());
        Present(false);
    }
    return e.handle;
}

bool In_Title(const Sheet &s, int x, int y) {
    return s.framed && !s.title.empty() && x > s.x1 + 1 && x < s.x2 - 1 && y > s.y1 + 1 && y < s.y1 + kTitleHeight;
}

bool In_Close_Box(const Sheet &s, int x, int y) {
    if (!s.framed || s.title.empty()) return false;
    int x1, y1, x2, y2;
    Close_Box(s, x1, y1, x2, y2);
    return x >= x1 && x <= x2 && y >= y1 && y <= y2;
}

// Moves the sheet with its pixels by dx, dy (kept on the screen) and updates the displacement.
void Move_Sheet(Sheet &s, int dx, int dy) {
    const Screen &scr = Scr();
    dx = std::clamp(dx, -s.x1, scr.w - 1 - s.x2);
    dy = std::clamp(dy, -s.y1, scr.h - 1 - s.y2);
    if (dx == 0 && dy == 0) return;
    Saved content = Save_Pixels(s.x1, s.y1, s.x2, s.y2);
    Restore_Pixels(s.under);
    s.x1 += dx;
    s.x2 += dx;
    s.y1 += dy;
    s.y2 += dy;
    for (Element &e : s.elements) {
        e.x1 += dx;
        e.x2 += dx;
        e.y1 += dy;
        e.y2 += dy;
    }
    s.under = Save_Pixels(s.x1, s.y1, s.x2, s.y2);
    content.x1 += dx;
    content.x2 += dx;
    content.y1 += dy;
    content.y2 += dy;
    for (ScreenText &t : content.texts) {
        t.x1 += dx;
        t.x2 += dx;
        t.y1 += dy;
        t.y2 += dy;
        t.base += dy;
    }
    Restore_Pixels(content);
    s.moved_x += dx;
    s.moved_y += dy;
    if (s.dx) *s.dx = s.moved_x;
    if (s.dy) *s.dy = s.moved_y;
}

void Draw_Element(Sheet &s, Element &e) {
    (void)s;
    switch (e.kind) {
        case ElemKind::Button:
        case ElemKind::Copy:
        case ElemKind::Help:
        case ElemKind::Radio:
        case ElemKind::Logical: Draw_Button_Family(e); break;
        case ElemKind::Text:
        case ElemKind::Float: Draw_Field(e); break;
        case ElemKind::Stringlist: Draw_List(e); break;
        case ElemKind::Area:
        case ElemKind::Slider: Draw_Area_Family(e); break;
        case ElemKind::Label:
        case ElemKind::Rule:
        case ElemKind::Panel:
        case ElemKind::Lines: Draw_Decor(e); break;
        case ElemKind::Escape:
        case ElemKind::Register:
        case ElemKind::Member:
            break;  // invisible; the program draws its tab pictures itself
    }
}

void Draw_Sheet(Sheet &s) {
    Fill_Rect(s.x1, s.y1, s.x2, s.y2, kSheetBg);
    if (s.framed) {
        Bevel(s.x1, s.y1, s.x2, s.y2, true);
        if (!s.title.empty()) {
            Fill_Rect(s.x1 + 2, s.y1 + 2, s.x2 - 2, s.y1 + kTitleHeight - 1, kTitleBg);
            const int font = RFONT_HEADING;
            int x1, y1, x2, y2;
            Close_Box(s, x1, y1, x2, y2);
            Draw_Text(s.x1 + 8, s.y1 + 15, Fit(s.title, font, x1 - s.x1 - 12), font, kTitleText);
            Fill_Rect(x1, y1, x2, y2, kWindowBg);
            Bevel(x1, y1, x2, y2, true);
            for (int k = 3; k <= 10; ++k) {
                Fill_Rect(x1 + k, y1 + k, x1 + k + 1, y1 + k, kText);
                Fill_Rect(x1 + k, y2 - k, x1 + k + 1, y2 - k, kText);
            }
        }
    }
    for (Element &e : s.elements) Draw_Element(s, e);
}

Element *Hit(Sheet &s, int x, int y) {
    // Widgets first (the latest on top), then escape areas and registers (the latest first).
    for (int pass = 0; pass < 2; ++pass) {
        for (auto it = s.elements.rbegin(); it != s.elements.rend(); ++it) {
            Element &e = *it;
            if (!Inside(e, x, y)) continue;
            const bool area_like = e.kind == ElemKind::Escape || e.kind == ElemKind::Register ||
                                   e.kind == ElemKind::Area;
            if (e.kind == ElemKind::Label || e.kind == ElemKind::Rule || e.kind == ElemKind::Panel ||
                e.kind == ElemKind::Lines || e.kind == ElemKind::Register || e.kind == ElemKind::Area)
                continue;
            // An inactive escape area is invisible and takes nothing: it does not hide the
            // areas below it (the pages of a register dialog lie on one another).
            if (e.kind == ElemKind::Escape && e.active <= 0) continue;
            if ((pass == 0) != area_like) return &e;
        }
    }
    return nullptr;
}

bool Click_Point(Sheet &s, const Element &e, int &x, int &y) {
    x = (e.x1 + e.x2) / 2;
    y = (e.y1 + e.y2) / 2;
    if (Hit(s, x, y) == &e) return true;
    for (int yy = e.y1; yy <= e.y2; yy += 2)
        for (int xx = e.x1; xx <= e.x2; xx += 2)
            if (Hit(s, xx, yy) == &e) {
                x = xx;
                y = yy;
                return true;
            }
    return false;
}

}  // namespace zqhost::detail

// ---- Graphic mode and sheets ------------------------------------------------------------------

namespace {
// Memory kept from the start of the screen for the moment it runs out: given back then, it lets the
// run clean up and show the note that the session must end (the note's box saves the pixels under
// it, about 200 KB; the names of the files to remove are short texts).
constexpr std::size_t kMemoryReserve = 1 << 20;
char *memory_reserve = nullptr;
}  // namespace

void Grafik_Release_Memory_Reserve(void) {
    delete[] memory_reserve;
    memory_reserve = nullptr;
}

void Init_Grafik_Mode(void) {
    Ensure_Init();
    if (!memory_reserve) memory_reserve = new (std::nothrow) char[kMemoryReserve];
    Gui().grafik = true;
    std::string error;
    if (!Open_Window(error) && !error.empty()) Note("no window: " + error);
    Gui().window_error = Window_Open() ? "" : error;
    Fill_Rect(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1, kWindowBg);
    Present(true);
    Note("graphic mode " + std::to_string(NPIXEL_X) + "x" + std::to_string(NPIXEL_Y));
}

int Grafik_Mode_Has_User(void) {
    Ensure_Init();
    const GuiState &g = Gui();
    return Window_Open() || g.scripted || g.session ? 1 : 0;
}

const char *Grafik_Mode_Window_Error(void) {
    Ensure_Init();
    return Gui().window_error.c_str();
}

void Grafik_Window_Lost_Outcome(const char *text) {
    Ensure_Init();
    Gui().lost_window_outcome = text ? text : "";
}

void Grafik_End_On_Signal(int signal) {
    Ensure_Init();
    const std::string why = std::string("durch ") + Plat_Signal_Name(signal) + " beendet";
    Window_Lost(why.c_str());
}

int Grafik_Window_Lost(void) {
    Ensure_Init();
    Plat_Stop_Point();  // a stop signal ends the run at this wait as well
    const GuiState &g = Gui();
    if (g.session || g.scripted || !Window_Gone()) return 0;
    Window_Lost();
    return 1;
}

void Exit_Grafik_Mode(void) {
    Ensure_Init();
    Gui().grafik = false;
}

void Init_Prop_Sheets(void) { Ensure_Init(); }

void Exit_Prop_Sheets(void) {
    Ensure_Init();
    GuiState &g = Gui();
    while (!g.sheets.empty()) Undefine_Prop_Sheet();
}

void Set_Prop_Sheet_Screen_Base(int x1, int y1, int x2, int y2) {
    Ensure_Init();
    GuiState &g = Gui();
    g.base_x1 = std::min(x1, x2);
    g.base_y1 = std::min(y1, y2);
    g.base_x2 = std::max(x1, x2);
    g.base_y2 = std::max(y1, y2);
}

int Check_Prop_Sheet_Frames(int *x1, int *y1, int *x2, int *y2) {
    Ensure_Init();
    if (!x1 || !y1 || !x2 || !y2) return 0;
    const GuiState &g = Gui();
    int dx = 0, dy = 0;
    // Shift the rectangle onto the screen base: right and bottom edges first, then left and top
    // (a dialog larger than the base keeps its top left corner visible).
    if (*x2 > g.base_x2) dx = g.base_x2 - *x2;
    if (*x1 + dx < g.base_x1) dx = g.base_x1 - *x1;
    if (*y2 > g.base_y2) dy = g.base_y2 - *y2;
    if (*y1 + dy < g.base_y1) dy = g.base_y1 - *y1;
    *x1 += dx;
    *x2 += dx;
    *y1 += dy;
    *y2 += dy;
    return dx != 0 || dy != 0;
}

void Set_NoFrameFlag_to_Next_PropSheet(void) {
    Ensure_Init();
    Gui().no_frame_next = true;
}

int Define_Prop_Sheet(int x1, int y1, int x2, int y2, int s1, int s2, const char *title, int n,
                      int /*mode*/) {
    Ensure_Init();
    GuiState &g = Gui();
    Sheet s;
    s.handle = g.next_handle++;
    s.x1 = std::min(x1, x2);
    s.y1 = std::min(y1, y2);
    s.x2 = std::max(x1, x2);
    s.y2 = std::max(y1, y2);
    s.s1 = s1;
    s.s2 = s2;
    s.n = n;
    s.title = title ? title : "";
    s.framed = !g.no_frame_next;
    g.no_frame_next = false;
    g.sheets.push_back(s);
    g.sheets_defined.push_back({x1, y1, x2, y2, s.title});
    Note("sheet \"" + s.title + "\" " + std::to_string(x1) + "," + std::to_string(y1) + " " +
         std::to_string(x2) + "," + std::to_string(y2));
    return s.handle;
}

void Activate_Prop_Sheet(void) {
    Ensure_Init();
    Sheet *s = Top_Sheet();
    if (!s) return;
    if (!s->active) {
        s->under = Save_Pixels(s->x1, s->y1, s->x2, s->y2);
        s->opened_after = Gui().last_press_input;
    }
    s->active = true;
    // The frame of the keyboard's focus is drawn anew over the sheet drawn anew.
    const bool framed = s->focus_shown;
    Hide_Focus(*s);
    Draw_Sheet(*s);
    if (framed) Show_Focus(*s);
    Present(false);
}

void Undefine_Prop_Sheet(void) {
    Ensure_Init();
    GuiState &g = Gui();
    if (g.sheets.empty()) return;
    Sheet &s = g.sheets.back();
    if (s.active) Restore_Pixels(s.under);
    g.sheets.pop_back();
    Present(false);
}

int Edit_Prop_Sheet(void) {
    Ensure_Init();
    Sheet *s = Top_Sheet();
    if (!s) {
        GuiState &g = Gui();
        if (g.always_on && g.always_fn) g.always_fn();
        if (g.sometimes_fn) g.sometimes_fn();
        Note("Edit_Prop_Sheet without a sheet");
        return 0;
    }
    return Run_Sheet("Edit_Prop_Sheet");
}

void Prop_Sheet_Displacement(int *dx, int *dy) {
    Ensure_Init();
    Sheet *s = Top_Sheet();
    if (!s) return;
    s->dx = dx;
    s->dy = dy;
    if (dx) *dx = s->moved_x;
    if (dy) *dy = s->moved_y;
}

void Inquire_Prop_Sheet_Displacement(int *dx, int *dy) {
    Ensure_Init();
    Sheet *s = Top_Sheet();
    if (dx) *dx = s ? s->moved_x : 0;
    if (dy) *dy = s ? s->moved_y : 0;
}

void KVESetMinMaxSize(int min_w, int min_h, int max_w, int max_h) {
    Note("min/max size " + std::to_string(min_w) + "x" + std::to_string(min_h) + " " +
         std::to_string(max_w) + "x" + std::to_string(max_h));
}

void Set_ClickOutsideEvent_to_PS(int code) {
    Ensure_Init();
    if (Sheet *s = Top_Sheet()) s->click_outside = code;
}

void Set_Windows_Break_Button(int code) {
    Ensure_Init();
    if (Sheet *s = Top_Sheet()) s->break_code = code;
}

void Set_Windows_OK_Button(int code) {
    Ensure_Init();
    if (Sheet *s = Top_Sheet()) s->ok_code = code;
}

void Set_Prop_Sheet_Edit_Float_Auto_Mode(void) {
    Ensure_Init();
    Gui().float_auto = true;
}

void Draw_Prop_Sheet_Box(int x1, int y1, int x2, int y2) {
    Ensure_Init();
    Fill_Rect(x1, y1, x2, y2, kSheetBg);
    Bevel(x1, y1, x2, y2, true);
    Present(false);
}
void Change_Activity_PS(int handle, int state) {
    Sheet *owner = nullptr;
    if (Element *e = Find_Element(handle, &owner)) {
        const int now = state > 0 ? 1 : 0;
        if (e->active == now) return;
        e->active = now;
        if (owner->active && e->kind != ElemKind::Area && e->kind != ElemKind::Escape) {
            Draw_Element(*owner, *e);
            Present(false);
        }
    }
}
