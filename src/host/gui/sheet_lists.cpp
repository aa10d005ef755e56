// String lists of the property sheets: a box that shows its rows (scrolled by the wheel or its
// position bar), or a drop-down box whose rows open in a popup.
#include <algorithm>
#include <string>

#include "gui/fonts.h"
#include "gui/gui.h"
#include "gui/screen.h"
#include "gui/sheet_parts.h"
#include "platform/layer.h"

using namespace zqhost::detail;
using zqhost::Event;
using zqhost::EventKind;

namespace {

// Whole rows a string list's box shows.
int List_Rows_Shown(const Element &e) { return std::max(1, (e.y2 - e.y1 - 2) / kListRow); }

// Colour of entry i: its own, or the text colour; an inactive list greys all.
uint32_t Entry_Colour(const Element &e, size_t i, bool on) {
    if (!on) return kDisabled;
    if (i < e.list_colour.size() && e.list_colour[i] != kNoListColour) return Rgb_Of(e.list_colour[i]);
    return kText;
}

// shown rows of a list from row first on into the rectangle (inside its frame), the chosen one
// highlighted, with a position bar at the right when not all rows fit.
void Draw_List_Rows(const Element &e, int x1, int y1, int x2, int y2, int first, int shown, bool on) {
    const int font = RFONT_SANS;
    const FontLine line = Font_Line(font);
    const int count = static_cast<int>(e.list.size());
    const int right = count > shown ? x2 - kListBar : x2;
    first = std::max(first, 0);
    for (int i = first; i < count && i < first + shown; ++i) {
        const int top = y1 + (i - first) * kListRow;
        const bool sel = e.int_var && *e.int_var == i;
        if (sel) Fill_Rect(x1, top, right, top + kListRow - 1, on ? kHighlight : kWindowBg);
        const size_t k = static_cast<size_t>(i);
        Draw_Text(x1 + 2, top + 2 + line.ascent, Fit(e.list[k], font, right - x1 - 4), font,
                  sel && on ? kFieldBg : Entry_Colour(e, k, on));
    }
    if (count > shown) {
        const int bx1 = x2 - kListBar + 1;
        Fill_Rect(bx1, y1, x2, y2, Rgb(224, 222, 214));
        const int len = y2 - y1 + 1;
        const int thumb = std::max(8, len * shown / count);
        const int pos = (len - thumb) * first / std::max(1, count - shown);
        Fill_Rect(bx1, y1 + pos, x2, y1 + pos + thumb - 1, kShadow);
    }
}

// The popup of a drop-down list: up to popup_rows rows below the box (above it when the screen
// has no room below), as wide as the box or its longest entry. A click on a row answers the row;
// a press elsewhere, Esc or an input that belongs to the sheet closes it with -1. The pixels
// under the popup are given back.
int Run_Dropdown(Element &e, const std::string &who) {
    GuiState &g = Gui();
    const int count = static_cast<int>(e.list.size());
    if (count == 0) return -1;
    const int font = RFONT_SANS;
    const int rows = std::clamp(count, 1, std::max(1, e.popup_rows));
    const bool bar = count > rows;
    int widest = 0;
    for (const std::string &t : e.list) widest = std::max(widest, Text_Width(font, t.c_str(), static_cast<int>(t.size())));
    const int w = std::min(NPIXEL_X, std::max(e.x2 - e.x1 + 1, widest + 8 + (bar ? kListBar + 1 : 0)));
    const int h = rows * kListRow + 4;
    int x1 = std::clamp(e.x1, 0, std::max(0, NPIXEL_X - w));
    int y1 = e.y2 + 1;
    if (y1 + h > NPIXEL_Y && e.y1 - h >= 0) y1 = e.y1 - h;
    const int x2 = x1 + w - 1, y2 = y1 + h - 1;
    int first = 0;
    const int chosen = e.int_var ? *e.int_var : -1;
    if (chosen >= rows) first = std::min(chosen - rows + 1, count - rows);
    const Saved under = Save_Pixels(x1, y1, x2, y2);
    g.popup_open = true;
    g.popup_x1 = x1;
    g.popup_y1 = y1;
    g.popup_x2 = x2;
    g.popup_y2 = y2;
    auto draw = [&] {
        Fill_Rect(x1, y1, x2, y2, kFieldBg);
        Frame_Rect(x1, y1, x2, y2, kDark);
        Draw_List_Rows(e, x1 + 2, y1 + 2, x2 - 2, y2 - 2, first, rows, true);
        Present(false);
    };
    draw();
    Note(who + " opened " + std::to_string(rows) + " of " + std::to_string(count) + " rows at " +
         std::to_string(x1) + "," + std::to_string(y1));
    int answer = -1;
    bool pressed = false;
    auto inside = [&](const Event &ev) { return ev.x >= x1 && ev.x <= x2 && ev.y >= y1 && ev.y <= y2; };
    for (bool open = true; open;) {
        Event ev;
        const Got got = Take_Input(ev, who);
        if (got == Got::Idle) continue;
        if (got != Got::Event) break;  // an answer or no input: the sheet takes it
        switch (ev.kind) {
            case EventKind::Press:
                if (!inside(ev)) {
                    open = false;  // a press outside closes the popup and is used up
                } else if (bar && ev.x >= x2 - 1 - kListBar) {
                    first = std::clamp((ev.y - y1 - 2) * (count - rows + 1) / std::max(1, h - 4), 0, count - rows);
                    draw();
                } else {
                    pressed = true;
                }
                break;
            case EventKind::Release:
                // The row under the release of a press in the popup (not the release of the
                // click that opened it).
                if (pressed && inside(ev) && !(bar && ev.x >= x2 - 1 - kListBar)) {
                    answer = first + std::clamp((ev.y - y1 - 2) / kListRow, 0, rows - 1);
                    open = false;
                }
                pressed = false;
                break;
            case EventKind::Wheel: {
                // Three rows a step, fewer in a short popup so that no row is skipped.
                const int f = std::clamp(first - ev.wheel * std::clamp(rows - 1, 1, 3), 0, count - rows);
                if (f != first) {
                    first = f;
                    draw();
                }
                break;
            }
            case EventKind::Key: {
                const int key = g.keys.empty() ? ev.key : g.keys.back().code;
                if (!g.keys.empty()) g.keys.pop_back();
                if (key == KEY_ESC) open = false;
                break;
            }
            case EventKind::Close:
                Unread_Event(ev);
                open = false;
                break;
            default: break;
        }
    }
    Restore_Pixels(under);
    g.popup_open = false;
    Present(false);
    Note(who + (answer >= 0 ? " chose row " + std::to_string(answer) : std::string(" closed")));
    return answer;
}

}  // namespace

namespace zqhost::detail {

// A list box lower than two rows opens its rows in a popup.
bool Is_Dropdown(const Element &e) { return e.y2 - e.y1 + 1 < 2 * kListRow; }

void Draw_List(Element &e) {
    const int font = RFONT_SANS;
    const FontLine line = Font_Line(font);
    const bool on = e.active > 0;
    Fill_Rect(e.x1, e.y1, e.x2, e.y2, kFieldBg);
    Bevel(e.x1, e.y1, e.x2, e.y2, false);
    if (Is_Dropdown(e)) {
        // The chosen entry, and the arrow that opens the rows.
        const int ax1 = e.x2 - 13;
        Fill_Rect(ax1, e.y1 + 2, e.x2 - 2, e.y2 - 2, kWindowBg);
        Bevel(ax1, e.y1 + 2, e.x2 - 2, e.y2 - 2, true);
        const int mx = (ax1 + e.x2 - 2) / 2, my = (e.y1 + e.y2) / 2 - 1;
        for (int k = 0; k < 3; ++k) Fill_Rect(mx - 2 + k, my + k, mx + 2 - k, my + k, on ? kText : kDisabled);
        const int sel = e.int_var ? *e.int_var : -1;
        if (sel >= 0 && sel < static_cast<int>(e.list.size())) {
            const size_t k = static_cast<size_t>(sel);
            Draw_Text(e.x1 + 4, (e.y1 + e.y2 + 1) / 2 + (line.ascent - line.descent) / 2,
                      Fit(e.list[k], font, ax1 - e.x1 - 5), font, Entry_Colour(e, k, on));
        }
        return;
    }
    // e.oy is the first row shown: a list longer than its box scrolls with the wheel or a
    // click into the bar at its right, which shows where the rows shown lie.
    Draw_List_Rows(e, e.x1 + 2, e.y1 + 2, e.x2 - 2, e.y2 - 2, e.oy, List_Rows_Shown(e), on);
}

bool List_Press(Sheet &s, Element &e, int x, int y, int button, const std::string &who, int &row) {
    if (Is_Dropdown(e)) {
        if (button != 1) return false;
        row = Run_Dropdown(e, who + " list " + std::to_string(e.code));
        if (row < 0) return false;
        if (e.int_var) *e.int_var = row;
        Draw_Element(s, e);
        return true;
    }
    const int shown = List_Rows_Shown(e);
    const int count = static_cast<int>(e.list.size());
    if (count > shown && x >= e.x2 - kListBar - 1) {
        // The bar: the rows move so that the press marks where they lie.
        const int len = std::max(1, e.y2 - e.y1 - 4);
        e.oy = std::clamp((y - e.y1 - 2) * (count - shown + 1) / len, 0, count - shown);
        Draw_Element(s, e);
        return false;
    }
    row = (y - e.y1 - 2) / kListRow + std::max(e.oy, 0);
    if (row < 0 || row >= count) return false;
    if (e.int_var) *e.int_var = row;
    Draw_Element(s, e);
    return true;
}

bool List_Wheel(Sheet &s, Element &e, int wheel) {
    if (Is_Dropdown(e)) return false;
    // Rows that do not fit the box are reached by scrolling; the last row stops at the bottom of
    // the box.
    const int shown = List_Rows_Shown(e);
    const int last = std::max(0, static_cast<int>(e.list.size()) - shown);
    const int oy = std::clamp(e.oy - wheel * 3, 0, last);
    if (oy != e.oy) {
        e.oy = oy;
        Draw_Element(s, e);
    }
    return true;
}

bool List_Walk_Key(int key) {
    return key == KEY_UP || key == KEY_DOWN || key == KEY_PGUP || key == KEY_PGDN || key == KEY_HOME || key == KEY_END;
}

void List_Key(Sheet &s, Element &e, int key) {
    const int count = static_cast<int>(e.list.size());
    if (count == 0 || !e.int_var) return;
    const int shown = List_Rows_Shown(e), at = *e.int_var;
    int row = at;
    switch (key) {
        case KEY_UP: row = at < 0 ? count - 1 : at - 1; break;
        case KEY_DOWN: row = at + 1; break;
        case KEY_PGUP: row = at < 0 ? 0 : at - (shown - 1); break;
        case KEY_PGDN: row = at + (shown - 1); break;
        case KEY_HOME: row = 0; break;
        case KEY_END: row = count - 1; break;
        default: return;
    }
    row = std::clamp(row, 0, count - 1);
    *e.int_var = row;
    // The row chosen stays in the box: the rows move when it would leave it.
    if (row < e.oy) e.oy = row;
    if (row >= e.oy + shown) e.oy = row - shown + 1;
    Draw_Element(s, e);
    Present(false);
}

}  // namespace zqhost::detail

int Add_Stringlist_to_PS(int x1, int y1, int x2, int y2, int code, int *selected) {
    Element e;
    e.kind = ElemKind::Stringlist;
    e.x1 = x1;
    e.y1 = y1;
    e.x2 = x2;
    e.y2 = y2;
    e.code = code;
    e.int_var = selected;
    return Add_Element(e);
}

void Fill_Stringlist_of_PS(int list, const char *text) {
    Sheet *owner = nullptr;
    if (Element *e = Find_Element(list, &owner)) {
        e->list.emplace_back(text ? text : "");
        if (owner->active) Draw_Element(*owner, *e);
    }
}

void Truncate_Stringlist_of_PS(int list, int count) {
    Sheet *owner = nullptr;
    if (Element *e = Find_Element(list, &owner)) {
        if (count >= 0 && static_cast<size_t>(count) < e->list.size()) e->list.resize(static_cast<size_t>(count));
        if (count >= 0 && static_cast<size_t>(count) < e->list_colour.size())
            e->list_colour.resize(static_cast<size_t>(count));  // a refilled entry starts without colour
        e->oy = std::clamp(e->oy, 0, std::max(0, count));  // a list filled anew starts at its top
        if (owner->active) Draw_Element(*owner, *e);
    }
}

void Set_Stringlist_Rows_of_PS(int list, int rows) {
    if (Element *e = Find_Element(list)) e->popup_rows = std::max(1, rows);
}

void Set_Stringlist_Colour_of_PS(int list, int index, int colour) {
    Sheet *owner = nullptr;
    Element *e = Find_Element(list, &owner);
    if (!e || index < 0) return;
    const size_t k = static_cast<size_t>(index);
    if (e->list_colour.size() <= k) e->list_colour.resize(k + 1, kNoListColour);
    e->list_colour[k] = colour;
    if (owner->active) Draw_Element(*owner, *e);
}
