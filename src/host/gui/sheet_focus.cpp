// The keyboard's focus on a property sheet. Tab and Shift+Tab walk the sheet's stops (buttons, "?"
// buttons, fields, check boxes, radio buttons, lists that show their rows, escape areas over a
// view, escape areas set as buttons) in the order they stand, from the last round to the first and
// back. The element reached is framed, and Return or Space act on it; a field reached is edited at
// once; Up, Down and the page keys walk the rows of a framed list. An escape area over a scroll
// area hands the keys to the view it covers (the screen kit walks its own fields), and that view
// gives the focus back to the sheet when it goes past its first or last stop.
#include <algorithm>
#include <string>
#include <vector>

#include "gui/gui.h"
#include "gui/screen.h"
#include "gui/sheet_parts.h"
#include "platform/layer.h"

using namespace zqhost::detail;

namespace {

// The frame stands this far outside the element, two pixels wide, in the colour the screen kit
// frames the stops of its views with: one look for every stop the keys are at.
constexpr int kFrameGap = 3;

// An escape area over a scroll area of the sheet (its middle inside the area's view) is the way
// the sheet's input reaches that view: the keys reach it there too.
bool Over_View(const Sheet &s, const Element &e) {
    const int x = (e.x1 + e.x2) / 2, y = (e.y1 + e.y2) / 2;
    for (const Element &o : s.elements)
        if (o.kind == ElemKind::Area && Inside(o, x, y)) return true;
    return false;
}

bool Area_Stop(const Sheet &s, const Element &e) {
    return e.kind == ElemKind::Escape && e.tab_stop != TAB_STOP_BUTTON && Over_View(s, e);
}

// A button under a scroll area defined after it is hidden by the area's view: no stop.
bool Covered(const Sheet &s, const Element &e) {
    bool after = false;
    const int x = (e.x1 + e.x2) / 2, y = (e.y1 + e.y2) / 2;
    for (const Element &o : s.elements) {
        if (&o == &e) after = true;
        else if (after && o.kind == ElemKind::Area && Inside(o, x, y)) return true;
    }
    return false;
}

// A list that shows its rows and keeps a choice: the keys walk its rows (a drop-down list opens
// on a click).
bool Row_List(const Element &e) { return e.kind == ElemKind::Stringlist && e.int_var && !Is_Dropdown(e); }

bool Is_Stop(const Sheet &s, const Element &e) {
    if (e.active <= 0) return false;
    switch (e.kind) {
        case ElemKind::Button:
        case ElemKind::Copy:
        case ElemKind::Help: return !Covered(s, e);
        case ElemKind::Text: return e.buffer != nullptr;
        case ElemKind::Float: return e.double_var != nullptr;
        case ElemKind::Logical:
        case ElemKind::Radio: return e.int_var != nullptr;
        case ElemKind::Stringlist: return Row_List(e);
        case ElemKind::Escape: return e.tab_stop == TAB_STOP_BUTTON || Area_Stop(s, e);
        default: return false;
    }
}

// The stops in the order a person reads them: top to bottom, then left to right.
std::vector<Element *> Stops(Sheet &s) {
    std::vector<Element *> stops;
    for (Element &e : s.elements)
        if (Is_Stop(s, e)) stops.push_back(&e);
    std::stable_sort(stops.begin(), stops.end(), [](const Element *a, const Element *b) {
        return a->y1 != b->y1 ? a->y1 < b->y1 : a->x1 < b->x1;
    });
    return stops;
}

Element *Focused(Sheet &s) {
    if (!s.focus) return nullptr;
    for (Element &e : s.elements)
        if (e.handle == s.focus) return &e;
    return nullptr;
}

// Moves the focus to the next stop (dir 1) or the one before (-1), round the ends; from no stop
// to the first (last). False when the sheet has no stop.
bool Move_Focus(Sheet &s, int dir) {
    const std::vector<Element *> stops = Stops(s);
    if (stops.empty()) return false;
    const int n = static_cast<int>(stops.size());
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (stops[static_cast<size_t>(i)]->handle == s.focus) at = i;
    const int next = at < 0 ? (dir > 0 ? 0 : n - 1) : ((at + dir) % n + n) % n;
    Hide_Focus(s);
    s.focus = stops[static_cast<size_t>(next)]->handle;
    s.focus_by_press = false;
    return true;
}

// The focus reached its element from the direction dir: an area takes the keys (its code is
// answered), a field is edited (its code is answered as after a click), anything else is framed
// and the sheet waits on. True with code when the sheet answers.
bool Enter_Focus(Sheet &s, int dir, int &code, std::string &how) {
    Element *e = Focused(s);
    if (!e) return false;
    if (Area_Stop(s, *e)) {
        Gui().tab_entry = dir > 0 ? TAB_ENTRY_FIRST : TAB_ENTRY_LAST;
        code = e->code;
        how = dir > 0 ? "Tab into area" : "Shift+Tab into area";
        return true;
    }
    if (e->kind == ElemKind::Text || e->kind == ElemKind::Float) {
        code = e->code;
        Edit_Focus_Field(s, *e, true);
        how = "Tab into field";
        return true;
    }
    Show_Focus(s);
    return false;
}

}  // namespace

namespace zqhost::detail {

void Show_Focus(Sheet &s) {
    Element *e = Focused(s);
    if (!e || Area_Stop(s, *e) || !s.active) return;
    Hide_Focus(s);
    const int x1 = e->x1 - kFrameGap, y1 = e->y1 - kFrameGap, x2 = e->x2 + kFrameGap, y2 = e->y2 + kFrameGap;
    // Only the frame's own pixels are kept: the element inside may be drawn anew meanwhile.
    s.focus_ring = {Save_Pixels(x1, y1, x2, y1 + 1), Save_Pixels(x1, y2 - 1, x2, y2),
                    Save_Pixels(x1, y1 + 2, x1 + 1, y2 - 2), Save_Pixels(x2 - 1, y1 + 2, x2, y2 - 2)};
    Frame_Rect(x1, y1, x2, y2, kHighlight);
    Frame_Rect(x1 + 1, y1 + 1, x2 - 1, y2 - 1, kHighlight);
    s.focus_shown = true;
    Present(false);
}

void Hide_Focus(Sheet &s) {
    if (!s.focus_shown) return;
    for (auto it = s.focus_ring.rbegin(); it != s.focus_ring.rend(); ++it) Restore_Pixels(*it);
    s.focus_ring.clear();
    s.focus_shown = false;
    Present(false);
}

void Edit_Focus_Field(Sheet &s, Element &e, bool framed_after) {
    const int handle = e.handle;
    Edit_Field(s, e);
    // Tab and Shift+Tab that ended the edit move on at the next wait; another key (Return, Esc, a
    // press elsewhere) leaves the focus at the field, framed when the keys had brought it there.
    if (s.focus != handle) return;
    if (LAST_SHEET_EDIT_KEY == KEY_TAB) s.focus_move = 1;
    else if (LAST_SHEET_EDIT_KEY == KEY_SHIFT_TAB) s.focus_move = -1;
    else if (framed_after) Show_Focus(s);
}

bool Focus_Takes(Sheet &s, int key) {
    if (key == KEY_TAB || key == KEY_SHIFT_TAB) return true;
    const Element *e = s.focus_shown ? Focused(s) : nullptr;
    if (!e || e->active <= 0) return false;
    switch (e->kind) {
        case ElemKind::Button:
        case ElemKind::Copy:
        case ElemKind::Help:
        case ElemKind::Escape: return key == KEY_ENTER || key == ' ';
        case ElemKind::Logical:
        case ElemKind::Radio: return key == ' ';
        case ElemKind::Stringlist:
            // Return takes the row chosen; without one it is the sheet's (its OK).
            if (!Row_List(*e)) return false;
            if (key == KEY_ENTER) return *e->int_var >= 0 && *e->int_var < static_cast<int>(e->list.size());
            return List_Walk_Key(key);
        default: return false;
    }
}

bool Focus_Key(Sheet &s, int key, int &code, std::string &how) {
    if (key == KEY_TAB || key == KEY_SHIFT_TAB) {
        const int dir = key == KEY_TAB ? 1 : -1;
        Element *e = Focused(s);
        if (e && Area_Stop(s, *e) && Is_Stop(s, *e)) {
            // The area has the keys already: its view goes on from where they were.
            s.focus_by_press = false;
            Gui().tab_entry = dir > 0 ? TAB_ENTRY_ON : TAB_ENTRY_BACK;
            code = e->code;
            how = dir > 0 ? "Tab in area" : "Shift+Tab in area";
            return true;
        }
        if (!Move_Focus(s, dir)) return false;
        return Enter_Focus(s, dir, code, how);
    }
    Element *e = Focused(s);
    if (!e) return false;
    switch (e->kind) {
        case ElemKind::Help: {
            const std::string help = e->text;
            Helpview(help.c_str());
            return false;
        }
        case ElemKind::Logical:
            if (e->int_var) *e->int_var = *e->int_var ? 0 : 1;
            Draw_Element(s, *e);
            Present(false);
            break;
        case ElemKind::Radio:
            if (e->int_var) *e->int_var = e->int_value;
            for (Element &o : s.elements)
                if (o.kind == ElemKind::Radio && o.int_var == e->int_var) Draw_Element(s, o);
            Present(false);
            break;
        case ElemKind::Stringlist:
            if (key != KEY_ENTER) {
                List_Key(s, *e, key);
                return false;
            }
            code = e->code;
            how = "Return on the framed list's row " + std::to_string(*e->int_var);
            return true;
        default: break;
    }
    code = e->code;
    how = key == ' ' ? "Space on the framed element" : "Return on the framed element";
    return true;
}

bool Pending_Focus_Move(Sheet &s, int &code, std::string &how) {
    const int dir = s.focus_move;
    s.focus_move = 0;
    if (dir == 0) return false;
    // Views that gave the keys on, each to the next, without a stop of their own: once round the
    // sheet without input the focus rests where it is (a wait for input, not a loop).
    if (++s.focus_moves_unheard > static_cast<int>(Stops(s).size())) return false;
    if (!Move_Focus(s, dir)) return false;
    return Enter_Focus(s, dir, code, how);
}

void Focus_Follows_Press(int x, int y) {
    Sheet *s = Top_Sheet();
    if (!s || !s->active) return;
    const Element *e = Inside(*s, x, y) ? Hit(*s, x, y) : nullptr;
    Hide_Focus(*s);
    s->focus_move = 0;
    if (e && Is_Stop(*s, *e)) {
        s->focus = e->handle;
        s->focus_by_press = Area_Stop(*s, *e);
    }
}

}  // namespace zqhost::detail

void Set_Escape_Area_to_Tab_Stop(int area, int kind) {
    if (Element *e = Find_Element(area); e && e->kind == ElemKind::Escape)
        e->tab_stop = kind == TAB_STOP_BUTTON ? kind : TAB_STOP_NONE;
}

int Prop_Sheet_Is_Dialog(void) {
    Ensure_Init();
    const Sheet *s = Top_Sheet();
    return s && s->framed ? 1 : 0;
}

int Tab_Entry_of_Prop_Sheet(int forget) {
    Ensure_Init();
    GuiState &g = Gui();
    const int entry = g.tab_entry;
    if (forget) g.tab_entry = 0;
    return entry;
}

int Leave_Tab_Area_of_Prop_Sheet(int direction) {
    Ensure_Init();
    Sheet *s = Top_Sheet();
    if (!s || direction == 0) return 0;
    const Element *e = Focused(*s);
    if (!e || !Area_Stop(*s, *e) || s->focus_by_press) return 0;
    const std::vector<Element *> stops = Stops(*s);
    if (stops.size() < 2) return 0;
    s->focus_move = direction > 0 ? 1 : -1;
    return 1;
}
