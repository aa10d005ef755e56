// Event handling of scrollable view areas: the one entry through which a sheet loop hands a click
// or a key to an area. Buttons and hot areas store their values, fields are edited in place (one
// after the other while the user moves on with Enter or Tab, or back with Shift+Tab), lists open
// their popups, and a click into a text editor runs its editing loop.
#include <cstdio>
#include <cstring>

#include "screenkit/sva.h"
#include "screenkit/sva_internal.h"
#include "zqhost/host.h"

namespace {

struct ClickView {
    int X1, Y1, X2, Y2, ox, oy;
};

bool In(int v, int lo, int hi) { return v >= lo && v <= hi; }

bool Any_Short_Key(void) {
    const SvaShortKeys k = SVA_Short_Keys();
    return k.brk || k.ok || k.help || k.jump;
}

// Step 4: a waiting key that is an enabled short key with a target stores its value.
int Short_Key(ScrollViewArea &s) {
    const int pending = SVA_Pending_Key();
    SVA_Set_Pending_Key(-1);
    if (!Any_Short_Key()) return 0;
    const int key = pending != -1 ? pending : hitkey();
    if (key == -1) return 0;
    const SvaShortKeys k = SVA_Short_Keys();
    int value = 0;
    int *target = nullptr;
    if (k.brk && key == KEY_ESC) {
        value = s.esc_value;
        target = s.esc_target;
    } else if (k.ok && key == KEY_ENTER) {
        value = s.enter_value;
        target = s.enter_target;
    } else if (k.help && key == KEY_F1) {
        value = s.f1_value;
        target = s.f1_target;
    } else {
        return 0;  // the key stays for the host
    }
    if (!target) return 0;
    *target = value;
    if (pending == -1) getkey();
    return 1;
}

int pending_key = -1;

int Field_Width(const SvaItem *it) {
    char shown[512];
    switch (it->kind) {
        case SVA_FLOAT: return Text_Width_in_Font(SVA_Float_Text(it, shown, sizeof shown), it->font);
        case SVA_TEXT_FIELD: return it->y2 * (Text_Width_in_Font("X", it->font) + 1);
        case SVA_CHOICE: return it->aux + 18;
        default: return 0;
    }
}

// The buttons that take the keys in an area of a dialog: a text button and a hot area that store
// a value, a picture button that sets its variable.
bool Is_Button(const SvaItem *it) {
    switch (it->kind) {
        case SVA_TEXT_BUTTON:
        case SVA_HOT_AREA: return it->target != nullptr;
        case SVA_SPRITE: return it->variable != nullptr;
        default: return false;
    }
}

// The items an edit chain stops at: the fields, the lists, the check and radio buttons and the
// text editor (every input of the form is reached by Tab), in a dialog also its buttons.
bool Is_Field(const ScrollViewArea &s, const SvaItem *it) {
    switch (it->kind) {
        case SVA_FLOAT:
        case SVA_TEXT_FIELD:
        case SVA_CHOICE:
        case SVA_DROP_DOWN:
        case SVA_CHECK:
        case SVA_EDITOR: return true;
        case SVA_RADIO: return it->variable != nullptr;
        default: return s.tab_buttons && Is_Button(it);
    }
}

// Items that stand as rectangles (x1, y1 to x2, y2), not on a baseline.
bool Is_Rect(const SvaItem *it) {
    return it->kind == SVA_HOT_AREA || it->kind == SVA_SPRITE || it->kind == SVA_EDITOR;
}

// Width of a check or radio button's label (the box stands 20 pixels left of it), or of a text
// button's text.
int Check_Label_Width(const SvaItem *it) { return it->text ? Text_Width_in_Font(it->text, it->font) : 0; }

bool Is_Check(const SvaItem *it) { return it->kind == SVA_CHECK || it->kind == SVA_RADIO; }

void Redraw_If_Active(ScrollViewArea &s) { Redraw_SVA(SVA_Number(&s)); }

// Step 9: brings a field of the edit chain into view.
void Scroll_Field_Into_View(ScrollViewArea &s, const SvaItem *it, ClickView &v) {
    int w = 0;
    if (it->kind == SVA_FLOAT) {
        w = Field_Width(it);
        if (w & 1) ++w;
        w += 2;
    } else if (it->kind == SVA_DROP_DOWN) {
        w = it->x2 + 20;
    } else if (Is_Check(it) || it->kind == SVA_TEXT_BUTTON) {
        w = Check_Label_Width(it);
    } else if (Is_Rect(it)) {
        w = it->x2 - it->x1;
    } else {
        w = Field_Width(it);
    }
    // A check button's box stands left of it; a rectangle begins at its x1.
    const int left = Is_Check(it) ? 22 : Is_Rect(it) ? 3 : 9;
    int nx = v.ox, ny = v.oy;
    if (it->x1 - v.ox < left) nx = it->x1 - left;
    if (Is_Rect(it)) {
        // A rectangle taller than the view shows its top.
        if (v.Y1 + it->y2 - ny + 3 >= v.Y2) ny = v.Y1 + it->y2 + 4 - v.Y2;
        if (it->y1 - ny < 3) ny = it->y1 - 3;
    } else {
        if (it->y1 - v.oy < 13) ny = it->y1 - 13;
        if (v.Y1 + it->y1 - ny + 4 >= v.Y2) ny = v.Y1 + it->y1 + 5 - v.Y2;
    }
    if (v.X1 + it->x1 - nx + w + 5 >= v.X2) nx = v.X1 + it->x1 + w + 6 - v.X2;
    nx = nx < 0 ? 0 : nx;
    ny = ny < 0 ? 0 : ny;
    if (nx == v.ox && ny == v.oy) return;
    v.ox = nx;
    v.oy = ny;
    s.scroll_x = nx;
    s.scroll_y = ny;
    Set_Scrollable_Area_PS(s.handle, nx, ny);
    SVA_Update_Sliders(s);
}

// The keys of a list, a check or radio button or a button that the edit chain has reached.
enum class ListKey { MoveOn, MoveBack, Open, End };

// What the item the chain waits at takes of the keys: a list opens with Down, Space or F4, a check
// or radio button takes Space, a button takes Space and Return (Return moves on from the others).
enum class StopKind { List, Check, Button };

// Waits at an item the edit chain has reached, framed (frame pixels wide) as the item the keys are
// at: Tab (and Return but at a button) moves on to the next field, Shift+Tab back to the one
// before, the item's own keys act on it, Esc ends the chain. A click, a right click or the wheel
// ends the chain too and is the person's next act on the page (it goes back to the sheet); other
// keys change nothing.
ListKey Wait_Chain_Key(int x1, int y1, int x2, int y2, int frame, StopKind stop) {
    static int colour = -1;
    if (colour < 0) colour = Nearest_Color_Index(49, 106, 197);
    Save_Screen_Rectangle(x1, y1, x2, y2);
    pxFgc(colour);
    for (int d = 0; d < frame; ++d) {
        pxLine(x1 + d, y1 + d, x2 - d, y1 + d);
        pxLine(x1 + d, y2 - d, x2 - d, y2 - d);
        pxLine(x1 + d, y1 + d, x1 + d, y2 - d);
        pxLine(x2 - d, y1 + d, x2 - d, y2 - d);
    }
    const int mask = KVE_EV_KEY | KVE_EV_LEFT | KVE_EV_RIGHT | KVE_EV_WHEEL;
    int record[KVE_MSG_WORDS];
    ListKey answer = ListKey::End;
    for (;;) {
        InitKVEMessage(record);
        const int kind = GetKVEMessage(mask, record);
        if (!(kind & mask)) break;  // no more input
        if (kind != KVE_EV_KEY) {
            Unget_KVEMessage();
            break;
        }
        const int key = record[KVE_MSG_KEY];
        if (key == KEY_ENTER && stop == StopKind::Button) {
            answer = ListKey::Open;
            break;
        }
        if (key == KEY_TAB || key == KEY_ENTER) {
            answer = ListKey::MoveOn;
            break;
        }
        if (key == KEY_SHIFT_TAB) {
            answer = ListKey::MoveBack;
            break;
        }
        if (key == ' ' || (stop == StopKind::List && (key == KEY_DOWN || key == KEY_F1 + 3))) {
            answer = ListKey::Open;
            break;
        }
        if (key == KEY_ESC) break;
    }
    Restore_Screen_Rectangle();
    return answer;
}

// A list the edit chain reaches opens only when the person asks for it (Down, Space, F4).
ListKey Wait_At_List(int x1, int y1, int x2, int y2) { return Wait_Chain_Key(x1, y1, x2, y2, 2, StopKind::List); }

// A check button the edit chain reaches switches with Space, a radio button is chosen; both keep
// the keys. Tab or Enter moves on, Shift+Tab back.
ListKey Wait_At_Check(ScrollViewArea &s, SvaItem *it, const ClickView &v) {
    const int sx = v.X1 + it->x1 - v.ox, sy = v.Y1 + it->y1 - v.oy;
    for (;;) {
        const ListKey key =
            Wait_Chain_Key(sx - 23, sy - 13, sx + Check_Label_Width(it) + 3, sy + 5, 2, StopKind::Check);
        if (key != ListKey::Open) return key;
        if (it->kind == SVA_RADIO) {
            if (*it->variable == it->aux) continue;
            *it->variable = it->aux;
        } else {
            *it->variable = *it->variable == 0 ? 1 : 0;
        }
        if (it->change) it->change(*it->variable);
        Redraw_If_Active(s);
    }
}

bool button_pressed = false;  // a button of the chain was pressed with Return or Space

// A button the edit chain reaches: Return or Space press it as a click does (its value stored),
// which ends the chain: the caller acts on it.
ListKey Wait_At_Button(ScrollViewArea &s, SvaItem *it, const ClickView &v) {
    const int sx = v.X1 + it->x1 - v.ox, sy = v.Y1 + it->y1 - v.oy;
    ListKey key = ListKey::End;
    if (it->kind == SVA_TEXT_BUTTON) {
        // around the text and the highlight a pressed text button shows
        key = Wait_Chain_Key(sx - 5, sy - 13, sx + Check_Label_Width(it) + 7, sy + 5, 2, StopKind::Button);
    } else {
        const int sx2 = v.X1 + it->x2 - v.ox, sy2 = v.Y1 + it->y2 - v.oy;
        // a hot area is framed inside its edges (the rows of a list lie edge to edge), a picture
        // button around its picture
        const int out = it->kind == SVA_SPRITE ? 3 : 0;
        key = Wait_Chain_Key(sx - out, sy - out, sx2 + out, sy2 + out, 2, StopKind::Button);
    }
    if (key != ListKey::Open) return key;
    if (it->kind == SVA_SPRITE) *it->variable = it->font;
    else *it->target = static_cast<int>(it->data2.stored);
    button_pressed = true;
    Redraw_If_Active(s);
    return ListKey::End;
}

// Where the edit chain goes from a field: on to the next field (Tab, Enter), back to the one
// before (Shift+Tab), or nowhere (the chain ends).
constexpr int kStepOn = 1, kStepBack = -1, kStepEnd = 0;

int Step_Of(ListKey key) { return key == ListKey::MoveOn ? kStepOn : key == ListKey::MoveBack ? kStepBack : kStepEnd; }

// An in-place edit's result as a step: Shift+Tab ends the edit as the keys that leave the chain
// do, and goes back.
int Step_Of_Edit(int result) {
    if (result) return kStepOn;
    return LAST_SHEET_EDIT_KEY == KEY_SHIFT_TAB ? kStepBack : kStepEnd;
}

// Step 7: edits one field; answers the step the chain takes from it. A list or a check button
// reached by the edit chain (chained) waits for the person's key.
int Edit_Field(ScrollViewArea &s, SvaItem *it, const ClickView &v, bool chained) {
    const int sx = v.X1 + it->x1 - v.ox, sy = v.Y1 + it->y1 - v.oy;
    if (Is_Check(it) || Is_Button(it)) {
        const ListKey key = !chained ? ListKey::End : Is_Check(it) ? Wait_At_Check(s, it, v) : Wait_At_Button(s, it, v);
        M_XPOS = sx;
        M_YPOS = sy - 8;
        return Step_Of(key);
    }
    if (it->kind == SVA_EDITOR) {
        // The editor's loop ends on a click outside it (the person's next act on the sheet), or
        // on Tab or Shift+Tab, which move on along the chain.
        const int sx2 = v.X1 + it->x2 - v.ox, sy2 = v.Y1 + it->y2 - v.oy;
        Run_Text_Editor(it, sx, sy, sx2, sy2, v.X1, v.Y1, v.X2, v.Y2, false);
        return LAST_SHEET_EDIT_KEY == KEY_TAB ? kStepOn : LAST_SHEET_EDIT_KEY == KEY_SHIFT_TAB ? kStepBack : kStepEnd;
    }
    if (chained && (it->kind == SVA_CHOICE || it->kind == SVA_DROP_DOWN)) {
        const bool choice = it->kind == SVA_CHOICE;
        const int w = choice ? it->aux + (it->aux & 1) : it->x2 + 20 + (it->x2 & 1);
        const ListKey key = choice ? Wait_At_List(sx - 9, sy - 15, sx + w + 27, sy + 7)
                                   : Wait_At_List(sx - 2, sy - 2, sx + w + 2, sy + it->y2 + 7);
        M_XPOS = sx;
        M_YPOS = sy - 8;
        if (key != ListKey::Open) return Step_Of(key);
    }
    int result = 0;
    LAST_SHEET_EDIT_KEY = 0;  // the key of this edit, not of one before
    switch (it->kind) {
        case SVA_FLOAT:
            if (it->limits) Set_Short_Edit_Float_Limits(it->limit_min, it->limit_max, it->limit_flags, it->limit_name);
            result = Step_Of_Edit(Short_Edit_Float(sx - 8, sy - 14, it->text, it->value));
            if (it->change) it->change(reinterpret_cast<intptr_t>(it->value));
            break;
        case SVA_TEXT_FIELD: {
            char scratch[SVA_TEXT_FIELD_MAX + 1];
            const int cap = it->aux;
            std::memcpy(scratch, it->text, static_cast<size_t>(cap));
            scratch[cap] = 0;
            if (it->y2 < cap) Set_Short_Edit_Text_Scrollmode(cap);
            result = Step_Of_Edit(Short_Edit_Text(sx - 8, sy - 14, scratch, it->y2, 0));
            scratch[cap] = 0;
            // Back into the caller's buffer. A buffer longer than the scratch keeps the part
            // beyond the edited characters behind the edited text.
            const size_t n = std::strlen(scratch);
            const size_t len = std::strlen(it->text);
            if (len > static_cast<size_t>(cap)) {
                std::memmove(it->text + n, it->text + cap, len - static_cast<size_t>(cap) + 1);
                std::memcpy(it->text, scratch, n);
            } else {
                std::memcpy(it->text, scratch, n + 1);
            }
            break;
        }
        case SVA_CHOICE:
            result = Choice_List_Popup(sx, sy, it);
            if (it->change) it->change(*it->variable);
            break;
        case SVA_DROP_DOWN:
            result = Drop_Down_Popup(v.Y1, v.Y2, sx, sy, it);
            if (it->change) it->change(*it->variable);
            break;
        default: break;
    }
    M_XPOS = sx;
    M_YPOS = sy - 8;
    return result;
}

bool edit_changed_page = false;  // set by a change callback through Mark_SVA_Edit_Changed

// Edits one field and answers the chain's step from it; a changed value greys the area's results
// as out of date (the caller computes them again when the edit chain ends). `changed` tells
// whether the value changed, or the field's callback said that the edit changed the page.
int Edit_Field_Marking_Stale(ScrollViewArea &s, SvaItem *it, const ClickView &v, bool &changed, bool chained) {
    edit_changed_page = false;
    double before = 0;
    int before_index = 0;
    char before_text[SVA_TEXT_FIELD_MAX + 1] = "";
    if (it->kind == SVA_FLOAT) before = *it->value;
    else if (it->kind == SVA_TEXT_FIELD) std::snprintf(before_text, sizeof before_text, "%s", it->text);
    else if (it->variable) before_index = *it->variable;
    const int result = Edit_Field(s, it, v, chained);
    changed = it->kind == SVA_FLOAT        ? !(*it->value == before)
              : it->kind == SVA_TEXT_FIELD ? std::strncmp(before_text, it->text, SVA_TEXT_FIELD_MAX) != 0
              : it->variable                ? *it->variable != before_index
                                            : false;
    if (edit_changed_page) changed = true;
    edit_changed_page = false;
    if (changed) s.results_stale = 1;
    return result;
}

// A chain that moves on (or back) from a changed field stops there when the area asks for it; the
// field is noted by its kind, x and place in the view, to be found again on the page built anew,
// with the way the chain goes.
bool Stop_Chain(ScrollViewArea &s, const SvaItem *it, const ClickView &v, bool changed, int step) {
    if (!s.chain_break || !changed) return false;
    s.chain_pending = 1;
    s.chain_kind = it->kind;
    s.chain_x = it->x1;
    s.chain_view_y = it->y1 - v.oy;
    s.chain_back = step == kStepBack ? 1 : 0;
    return true;
}

bool Chain_Stop(const ScrollViewArea &s, const SvaItem *it) { return Is_Field(s, it) && SVA_Item_On(it); }

// The stop the keys are at, noted by its kind and place: Tab brings the keys back after it.
void Note_Focus(ScrollViewArea &s, const SvaItem *it) {
    s.focus_set = 1;
    s.focus_kind = it->kind;
    s.focus_x = it->x1;
    s.focus_y = it->y1;
}

// The noted stop on the page as it is built now; null when it is not there any more.
SvaItem *Noted_Focus(ScrollViewArea &s) {
    if (!s.focus_set) return nullptr;
    for (SvaItem *it = s.first; it; it = it->next)
        if (it->kind == s.focus_kind && it->x1 == s.focus_x && it->y1 == s.focus_y && Chain_Stop(s, it)) return it;
    return nullptr;
}

// The next stop of the chain after `at` (null: from the head of the page), null at its end.
SvaItem *Next_Stop(ScrollViewArea &s, SvaItem *at) {
    for (SvaItem *it = at;;) {
        SVA_Bands_Before_Step(s, it);  // the chain goes on into rows not built yet
        it = it ? it->next : s.first;
        if (!it || Chain_Stop(s, it)) return it;
    }
}

// The stop of the chain before `at` (null: from the end of the page), null at the top of the
// page: the stop that Next_Stop would reach `at` from. The list is linked forward only: the item
// before is found from the head (a page holds a few hundred items, rows of long tables only where
// they are in view).
SvaItem *Previous_Stop(ScrollViewArea &s, SvaItem *at) {
    for (SvaItem *it = at;;) {
        SVA_Bands_Before_Back_Step(s, it);  // the chain goes back into rows not built yet
        SvaItem *before = nullptr;
        for (SvaItem *p = s.first; p && p != it; p = p->next) before = p;
        if (!before || Chain_Stop(s, before)) return before;
        it = before;
    }
}

// The edit chain from `from` (null: from the page's head for a step on, its end for a step back),
// the first step given: each stop in turn is scrolled into view and edited while the edits move on
// (Enter, Tab) or back (Shift+Tab), unless a changed value stops it. Past the last stop the keys go
// on to the sheet's other stops, or, when it has none, round to the page's first stop (and back).
// Answers whether a value changed or a button was pressed.
bool Walk_Chain(ScrollViewArea &s, SvaItem *from, ClickView &v, int step) {
    bool acted = false, round = false;
    button_pressed = false;
    for (SvaItem *at = from; step != kStepEnd;) {
        SvaItem *it = step == kStepOn ? Next_Stop(s, at) : Previous_Stop(s, at);
        if (!it) {
            // A second time round without a stop: the page has none.
            if (round || Leave_Tab_Area_of_Prop_Sheet(step)) break;
            round = true;
            at = nullptr;
            continue;
        }
        round = false;
        Note_Focus(s, it);
        Scroll_Field_Into_View(s, it, v);
        Redraw_If_Active(s);
        bool changed = false;
        step = Edit_Field_Marking_Stale(s, it, v, changed, true);
        acted = acted || changed || button_pressed;
        if (step != kStepEnd && Stop_Chain(s, it, v, changed, step)) break;
        at = it;
    }
    Redraw_If_Active(s);
    return acted;
}

void Draw_Sprite_State(const SvaItem *it, int column, int sx, int sy, int sx2, int sy2) {
    const int w = it->x2 - it->x1, h = it->y2 - it->y1;
    int r, g, b;
    pxQCR(it->aux2, &r, &g, &b);
    pxDrawPartialTransparentDIB(it->text, column * w, it->aux, column * w + w - 1, it->aux + h - 1, sx,
                                sy, sx2 - 1, sy2 - 1, 201, -1, r, g, b);
}

// Steps 6 to 8 for the item that a click hit.
int React(ScrollViewArea &s, SvaItem *hit, ClickView &v) {
    if (Chain_Stop(s, hit)) Note_Focus(s, hit);
    const int sx = v.X1 + hit->x1 - v.ox, sy = v.Y1 + hit->y1 - v.oy;
    const int sx2 = v.X1 + hit->x2 - v.ox, sy2 = v.Y1 + hit->y2 - v.oy;
    switch (hit->kind) {
        case SVA_CHECK:
        case SVA_RADIO: {
            if (hit->kind == SVA_CHECK)
                *hit->variable = *hit->variable == 0 ? 1 : 0;
            else
                *hit->variable = hit->aux;
            if (hit->change) hit->change(*hit->variable);
            Redraw_If_Active(s);
            SVA_Wait_Release();
            return 1;
        }
        case SVA_TEXT_BUTTON:
        case SVA_HOT_AREA:
            if (hit->target) *hit->target = static_cast<int>(hit->data2.stored);
            Redraw_If_Active(s);
            SVA_Wait_Release();
            return 1;
        case SVA_SPRITE: {
            int cx1, cy1, cx2, cy2;
            pxQVwp(&cx1, &cy1, &cx2, &cy2);
            pxView(v.X1, v.Y1, v.X2, v.Y2);
            Draw_Sprite_State(hit, 3, sx, sy, sx2, sy2);
            SVA_Wait_Release();
            Draw_Sprite_State(hit, 1, sx, sy, sx2, sy2);
            pxView(cx1, cy1, cx2, cy2);
            // The button fires wherever the mouse is released.
            if (hit->variable) *hit->variable = hit->font;
            Redraw_If_Active(s);
            return 1;
        }
        case SVA_EDITOR: {
            // Tab or Shift+Tab that ends the editing goes on along the chain.
            Run_Text_Editor(hit, sx, sy, sx2, sy2, v.X1, v.Y1, v.X2, v.Y2);
            const int key = LAST_SHEET_EDIT_KEY;
            if (key != KEY_TAB && key != KEY_SHIFT_TAB) return 0;
            return Walk_Chain(s, hit, v, key == KEY_TAB ? kStepOn : kStepBack) ? 1 : 0;
        }
        default: break;
    }
    // A field: in-place edit, then on along the edit chain while the edits move on. Keys typed
    // before the click were meant for no field and are forgotten; those typed after it belong to
    // the field that opens (they are still to come, however fast they follow the click).
    dropkeys();
    SVA_Wait_Release();
    bool changed = false;
    const int step = Edit_Field_Marking_Stale(s, hit, v, changed, false);
    Redraw_If_Active(s);
    if (step == kStepEnd || Stop_Chain(s, hit, v, changed, step)) return 1;
    Walk_Chain(s, hit, v, step);
    return 1;
}

// Step 6: whether a click at (mx, my) hits the item.
bool Hits(const SvaItem *it, int mx, int my, const ClickView &v) {
    const int sx = v.X1 + it->x1 - v.ox, sy = v.Y1 + it->y1 - v.oy;
    const int sx2 = v.X1 + it->x2 - v.ox, sy2 = v.Y1 + it->y2 - v.oy;
    switch (it->kind) {
        case SVA_CHECK:
        case SVA_RADIO: {
            if (!SVA_Item_On(it)) return false;
            const int w = it->text ? Text_Width_in_Font(it->text, it->font) : -9;
            return In(mx, sx - 20, sx + w) && In(my, sy - 10, sy + 2);
        }
        case SVA_TEXT_BUTTON: {
            const int w = Text_Width_in_Font(it->text, it->font);
            return In(mx, sx - 2, sx + w + 2) && In(my, sy - 9, sy + 2);
        }
        case SVA_HOT_AREA:
            return In(mx, sx, sx2) && In(my, sy, sy2);
        case SVA_SPRITE:
            return SVA_Item_On(it) && In(mx, sx, sx2) && In(my, sy, sy2);
        case SVA_FLOAT:
        case SVA_TEXT_FIELD:
        case SVA_CHOICE: {
            if (!SVA_Item_On(it)) return false;
            const int w = Field_Width(it);
            // A field whose box is cut by the view's top or bottom edge cannot be edited there.
            return In(mx, sx - 6, sx + w + 6) && In(my, sy - 13, sy + 5) && it->y1 - v.oy >= 12 &&
                   sy + 2 < v.Y2;
        }
        case SVA_DROP_DOWN:
            return SVA_Item_On(it) && In(mx, sx, sx + it->x2 + 20) && In(my, sy, sy + it->y2 + 5);
        case SVA_EDITOR:
            return In(mx, sx, sx2) && In(my, sy, sy2);
        default: return false;
    }
}

// The view of an area on the screen for a click or a chain now.
ClickView Click_View(const ScrollViewArea &s) {
    int dx = 0, dy = 0, ox = 0, oy = 0;
    Inquire_Prop_Sheet_Displacement(&dx, &dy);
    Inquire_Scrollable_Area_PS(s.handle, &ox, &oy);
    return ClickView{s.x1 + dx, s.y1 + dy, s.x2 + dx, s.y2 + dy, ox, oy};
}

}  // namespace

void Mark_SVA_Edit_Changed(void) { edit_changed_page = true; }

void SVA_Set_Pending_Key(int key) { pending_key = key; }
int SVA_Pending_Key(void) { return pending_key; }

int Edit_SVA(int area) {
    ScrollViewArea *s = SVA_Slot(area);
    if (!s || s->handle == SVA_RESERVED) return 0;
    {
        int ox = 0, oy = 0;
        Inquire_Scrollable_Area_PS(s->handle, &ox, &oy);
        SVA_Sync_Bands(*s, oy, s->y2 - s->y1);
    }
    SvaBusy busy(*s);
    // Tab or Shift+Tab of the sheet brought the keys into the area: the chain starts at the first
    // or the last stop, or on from (back from) the stop the keys were at last.
    if (const int entry = Tab_Entry_of_Prop_Sheet(1)) {
        ClickView v = Click_View(*s);
        const int step = entry > 0 ? kStepOn : kStepBack;
        SvaItem *from = entry == TAB_ENTRY_ON || entry == TAB_ENTRY_BACK ? Noted_Focus(*s) : nullptr;
        return Walk_Chain(*s, from, v, step) ? 1 : 0;
    }
    if (!M_LEFT) Track_SVA_Hover(area);
    if (getkeymask() == 1) return 0;
    if (!M_LEFT) return Short_Key(*s);

    // A click: pressed text buttons are released first, so that a click elsewhere clears them.
    bool reset = false;
    for (SvaItem *it = s->first; it; it = it->next)
        if (it->kind == SVA_TEXT_BUTTON && it->target && *it->target != 0) {
            *it->target = 0;
            reset = true;
        }
    ClickView v = Click_View(*s);
    const int mx = M_XPOS, my = M_YPOS;
    for (SvaItem *it = s->first; it; it = it->next)
        if (Hits(it, mx, my, v)) return React(*s, it, v);
    if (reset) Redraw_If_Active(*s);
    SVA_Wait_Release();
    return reset ? 1 : 0;
}

void Set_SVA_Chain_Break(int area, int on) {
    if (ScrollViewArea *s = SVA_Slot(area)) {
        s->chain_break = on ? 1 : 0;
        if (!on) s->chain_pending = 0;
    }
}

int SVA_Chain_Pending(int area) {
    const ScrollViewArea *s = SVA_Slot(area);
    return s && s->chain_pending ? 1 : 0;
}

int Resume_SVA_Edit_Chain(int area) {
    ScrollViewArea *s = SVA_Slot(area);
    if (!s || s->handle == SVA_RESERVED || !s->chain_pending) return 0;
    s->chain_pending = 0;
    ClickView v = Click_View(*s);
    SVA_Sync_Bands(*s, v.oy, s->y2 - s->y1);
    SvaBusy busy(*s);
    // The changed field stands where it stood in the view: the page was built anew around it.
    SvaItem *from = nullptr;
    for (SvaItem *it = s->first; it && !from; it = it->next)
        if (it->kind == s->chain_kind && it->x1 == s->chain_x && it->y1 - v.oy == s->chain_view_y) from = it;
    if (!from) return 0;
    // Keys typed after the one that moved on belong to the fields that open now: none is dropped.
    Walk_Chain(*s, from, v, s->chain_back ? kStepBack : kStepOn);
    return 1;
}
