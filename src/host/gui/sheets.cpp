// Property sheets and their elements, kept headless: a stack of sheets (last in, first out), each
// with its rectangle, title and elements, and Edit_Prop_Sheet answering from the script queue or,
// without input, by the unattended policy (the windows OK code, else the break code).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "gui/gui.h"
#include "platform/layer.h"

using namespace zqhost::detail;

namespace {

// A loop that ignores every unattended answer of a sheet would never end; after this many answers
// in a row the sheet counts as one without a way out.
constexpr int kMaxUnattendedAnswers = 1000;
constexpr int kNoWayOutStatus = 70;

std::string Title_Of(const Sheet &s) {
    return s.title.empty() ? std::string("(ohne Titel)") : s.title;
}

// Adds an element to the latest sheet; 0 when there is none.
int Add(Element e) {
    Ensure_Init();
    Sheet *s = Top_Sheet();
    if (!s) {
        Note("element without a sheet ignored");
        return 0;
    }
    e.handle = Gui().next_handle++;
    s->elements.push_back(e);
    return e.handle;
}

// The code a click on a standard element of the sheet yields; 0 when it has none.
int Code_Of(const Sheet &s, zqhost::test::Elem elem, int value) {
    using zqhost::test::Elem;
    auto raster_code = [&s](const HostImage *r) {
        for (const Element &e : s.elements)
            if (e.kind == ElemKind::Button && e.active > 0 && e.raster == r) return e.code;
        return 0;
    };
    switch (elem) {
        case Elem::Ok: {
            const int c = raster_code(SYMBOLIC_OK_RASTER);
            return c ? c : s.ok_code;
        }
        case Elem::Break: {
            const int c = raster_code(SYMBOLIC_BREAK_RASTER);
            return c ? c : s.break_code;
        }
        case Elem::More: return raster_code(SYMBOLIC_MORE_RASTER);
        case Elem::Close: return s.break_code;
        case Elem::Code:
            for (const Element &e : s.elements)
                if (e.active > 0 && e.code == value && e.kind != ElemKind::Help) return value;
            return 0;
        case Elem::Register: {
            int k = 0;
            for (const Element &e : s.elements) {
                if (e.kind != ElemKind::Member) continue;
                if (++k == value) return e.active > 0 ? e.code : 0;
            }
            return 0;
        }
        case Elem::Help: return 0;
    }
    return 0;
}

}  // namespace

// ---- Graphic mode and sheets ------------------------------------------------------------------

void Init_Grafik_Mode(void) {
    Ensure_Init();
    Gui().grafik = true;
    Note("graphic mode " + std::to_string(NPIXEL_X) + "x" + std::to_string(NPIXEL_Y));
}

void Exit_Grafik_Mode(void) {
    Ensure_Init();
    Gui().grafik = false;
}

void Init_Prop_Sheets(void) { Ensure_Init(); }

void Exit_Prop_Sheets(void) {
    Ensure_Init();
    Gui().sheets.clear();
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
    s.x1 = x1;
    s.y1 = y1;
    s.x2 = x2;
    s.y2 = y2;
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
    if (Sheet *s = Top_Sheet()) s->active = true;
}

void Undefine_Prop_Sheet(void) {
    Ensure_Init();
    GuiState &g = Gui();
    if (g.sheets.empty()) return;
    g.sheets.pop_back();
}

int Edit_Prop_Sheet(void) {
    Ensure_Init();
    GuiState &g = Gui();
    if (g.always_on && g.always_fn) g.always_fn();
    if (g.sometimes_fn) g.sometimes_fn();
    Sheet *s = Top_Sheet();
    if (!s) {
        Note("Edit_Prop_Sheet without a sheet");
        return 0;
    }
    const std::string what = "sheet \"" + Title_Of(*s) + "\"";
    zqhost::test::Item storage;
    for (;;) {
        const zqhost::test::Item *it = Next_Item({zqhost::test::ItemKind::ClickElement}, what, storage);
        if (!it) break;
        if (it->elem == zqhost::test::Elem::Close) {
            // The window's close request: the program's callback decides.
            Note("close request at " + what);
            if (g.close_fct) {
                const int r = g.close_fct();
                if (r == 0x8000) Close_Process(0);
                continue;  // refused: wait on
            }
            if (s->break_code) return s->break_code;
            continue;
        }
        if (it->elem == zqhost::test::Elem::Help) {
            for (const Element &e : s->elements)
                if (e.kind == ElemKind::Help && e.active > 0) Helpview(e.text.c_str());
            continue;
        }
        const int code = Code_Of(*s, it->elem, it->value);
        if (code == 0) {
            const std::string msg = "no such element on " + what;
            Note(msg);
            if (g.on_failure) g.on_failure(msg);
            continue;
        }
        if (it->elem == zqhost::test::Elem::Register) {
            int k = 0;
            for (const Element &e : s->elements)
                if (e.kind == ElemKind::Member && ++k == it->value) s->selected_member = e.handle;
        }
        s->unattended_answers = 0;
        Note(what + " -> code " + std::to_string(code));
        return code;
    }
    // No scripted input: the windows OK code, else the break button's or the windows break code.
    int code = s->ok_code;
    if (!code) code = Code_Of(*s, zqhost::test::Elem::Break, 0);
    if (!code || ++s->unattended_answers > kMaxUnattendedAnswers) {
        std::printf("zqhost: %s hat ohne Eingabe keinen Ausweg\n", Title_Of(*s).c_str());
        Note("no way out: " + what);
        std::fflush(nullptr);
        std::exit(kNoWayOutStatus);
    }
    Unattended_Default(what + " -> code " + std::to_string(code));
    return code;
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

void Set_Prop_Sheet_Edit_Float_Auto_Mode(void) { Ensure_Init(); }

void Draw_Prop_Sheet_Box(int, int, int, int) { Ensure_Init(); }

// ---- Elements ---------------------------------------------------------------------------------

int Add_Single_Button_to_PS(int x, int y, int /*mode*/, int code, const char *text,
                            const HostImage *raster, int /*flags*/) {
    Element e;
    e.kind = ElemKind::Button;
    e.x1 = x;
    e.y1 = y;
    e.x2 = x + (raster ? raster->width : 80) - 1;
    e.y2 = y + (raster ? raster->height : 22) - 1;
    e.code = code;
    e.raster = raster;
    e.text = text ? text : "";
    return Add(e);
}

int Add_Help_to_PS(int x, int y, int, int, int, const char *key) {
    Element e;
    e.kind = ElemKind::Help;
    e.x1 = x;
    e.y1 = y;
    e.x2 = x + 20;
    e.y2 = y + 20;
    e.text = key ? key : "";
    return Add(e);
}

int Add_Escape_Area_to_PS(int x1, int y1, int x2, int y2, int /*mode*/, int code) {
    Element e;
    e.kind = ElemKind::Escape;
    e.x1 = x1;
    e.y1 = y1;
    e.x2 = x2;
    e.y2 = y2;
    e.code = code;
    return Add(e);
}

void Set_Escape_Area_to_MouseMoveEvent(int area, int on) {
    if (Element *e = Find_Element(area)) e->motion = on;
}

void Change_Activity_PS(int handle, int state) {
    if (Element *e = Find_Element(handle)) e->active = state > 0 ? 1 : 0;
}

int ActivState_of_Button_PS(int handle) {
    const Element *e = Find_Element(handle);
    return e ? e->active : 0;
}

void Change_Action_State_PS(int, int) {}
void Reset_Button_Frame(int) {}
void Snap_Colored_Layout_of_Single_Button(int, int) {}

void Set_Comment_to_Button_PS(int button, const char *text) {
    if (Element *e = Find_Element(button)) e->comment = text ? text : "";
}

void Move_Mouse_Cursor_to_Button_of_PS(int button, int dx, int dy) {
    if (const Element *e = Find_Element(button)) {
        M_XPOS = (e->x1 + e->x2) / 2 + dx;
        M_YPOS = (e->y1 + e->y2) / 2 + dy;
    }
}

int Add_Register_to_PS(int x1, int y1, int x2, int y2, int height) {
    Element e;
    e.kind = ElemKind::Register;
    e.x1 = x1;
    e.y1 = y1;
    e.x2 = x2;
    e.y2 = y2;
    e.int_value = height;  // height of the tab row
    return Add(e);
}

int Add_Member_to_Register(int reg, int x1, int x2, int activity, int id) {
    const Element *r = Find_Element(reg);
    Element e;
    e.kind = ElemKind::Member;
    e.parent = reg;
    e.x1 = x1;
    e.x2 = x2;
    e.y1 = r ? r->y1 : 0;
    e.y2 = r ? r->y1 + r->int_value : 0;
    e.active = activity;
    e.code = id;
    return Add(e);
}

void Set_Selected_Register_Member(int member) {
    Sheet *owner = nullptr;
    if (Find_Element(member, &owner) && owner) owner->selected_member = member;
}

int Add_Alternativ_Button_to_PS(int x, int y, int *variable, int value, int code) {
    Element e;
    e.kind = ElemKind::Radio;
    e.x1 = x;
    e.y1 = y;
    e.x2 = x + 12;
    e.y2 = y + 12;
    e.int_var = variable;
    e.int_value = value;
    e.code = code;
    return Add(e);
}

int Add_Text_to_PS(int x, int y, char *buffer, int visible, int /*capacity*/, int id) {
    Element e;
    e.kind = ElemKind::Text;
    e.x1 = x;
    e.y1 = y;
    e.x2 = x + visible * 7;
    e.y2 = y + 18;
    e.buffer = buffer;
    e.code = id;
    return Add(e);
}

void Set_Text_Button_to_ScrollMode(int) {}

int Add_Float_to_PS(int x, int y, int width, const char *format, int /*mode*/, int id,
                    double *value) {
    Element e;
    e.kind = ElemKind::Float;
    e.x1 = x;
    e.y1 = y;
    e.x2 = x + width * 7;
    e.y2 = y + 18;
    e.text = format ? format : "";
    e.double_var = value;
    e.code = id;
    return Add(e);
}

void Add_SingleStep_to_Float(int, double, double, double) {}

int Add_Logical_Button_to_PS(int x, int y, int code, int *value, const char *text) {
    Element e;
    e.kind = ElemKind::Logical;
    e.x1 = x;
    e.y1 = y;
    e.x2 = x + 12;
    e.y2 = y + 12;
    e.int_var = value;
    e.code = code;
    e.text = text ? text : "";
    return Add(e);
}

int Add_Stringlist_to_PS(int x1, int y1, int x2, int y2, int code, int *selected) {
    Element e;
    e.kind = ElemKind::Stringlist;
    e.x1 = x1;
    e.y1 = y1;
    e.x2 = x2;
    e.y2 = y2;
    e.code = code;
    e.int_var = selected;
    return Add(e);
}

void Fill_Stringlist_of_PS(int, const char *) {}
void Truncate_Stringlist_of_PS(int, int) {}

int Add_Copy_Button_to_PS(int x, int y, int code, const char *text) {
    Element e;
    e.kind = ElemKind::Copy;
    e.x1 = x;
    e.y1 = y;
    e.x2 = x + 20;
    e.y2 = y + 20;
    e.code = code;
    e.text = text ? text : "";
    return Add(e);
}

void Add_Aligned_Connected_Text_to_Button_of_PS(int, const char *, int) {}
void Draw_Funny_Text_to_PS(int, int, const char *, int, int) {}
void Draw_Funny_Line_to_PS(int, int, int, int, int) {}
void Draw_Funny_Area_to_PS(int, int, int, int, int, int) {}

// ---- Scroll areas -----------------------------------------------------------------------------

int Add_Scrollable_Area_to_PS(int x1, int y1, int x2, int y2, int, int, int, int,
                              PS_Area_Callback callback, void *data, int) {
    Element e;
    e.kind = ElemKind::Area;
    e.x1 = x1;
    e.y1 = y1;
    e.x2 = x2;
    e.y2 = y2;
    e.callback = callback;
    e.data = data;
    return Add(e);
}

int Add_VSlider_to_Scrollable_Area(int area, int, int, int, int) {
    Element e;
    e.kind = ElemKind::Slider;
    e.parent = area;
    return Add(e);
}

int Add_HSlider_to_Scrollable_Area(int area, int, int, int, int) {
    Element e;
    e.kind = ElemKind::Slider;
    e.parent = area;
    return Add(e);
}

void Set_VSlider_Speed(int, double) {}
void Set_HSlider_Speed(int, double) {}

void Set_Scrollable_Area_PS(int area, int ox, int oy) {
    if (Element *e = Find_Element(area)) {
        e->ox = std::max(0, ox);
        e->oy = std::max(0, oy);
    }
}

void Inquire_Scrollable_Area_PS(int area, int *ox, int *oy) {
    const Element *e = Find_Element(area);
    if (ox) *ox = e ? e->ox : 0;
    if (oy) *oy = e ? e->oy : 0;
}

void Resize_Origin_of_Scrollable_Area_PS(int, int, int) {}

void Reshape_Scrollable_Area_PS(int area, int x1, int y1, int x2, int y2, int, int, int, int) {
    if (Element *e = Find_Element(area)) {
        e->x1 = x1;
        e->y1 = y1;
        e->x2 = x2;
        e->y2 = y2;
    }
}

void Set_Scrollable_Area_PS_Frameflag(int, int) {}
