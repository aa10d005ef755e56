// Property sheets: a stack of sheets (last in, first out), each drawn with its frame, title bar and
// elements over the pixels it covers (given back when it is removed), and Edit_Prop_Sheet, the wait
// point that hit-tests the top sheet and answers the code of the element an event reaches.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gui/fonts.h"
#include "gui/gui.h"
#include "gui/screen.h"
#include "platform/layer.h"

using namespace zqhost::detail;
using zqhost::Event;
using zqhost::EventKind;

namespace {

// A loop that ignores every unattended answer of a sheet would never end; after this many answers
// in a row the sheet counts as one without a way out.
constexpr int kMaxUnattendedAnswers = 1000;
constexpr int kNoWayOutStatus = 70;
constexpr int kSliderWidth = 15;
constexpr int kFieldHeight = 20;
constexpr int kListRow = 16;
constexpr int kListBar = 8;  // width of the position bar of a list longer than its box

// Whole rows a string list's box shows.
int List_Rows_Shown(const Element &e) { return std::max(1, (e.y2 - e.y1 - 2) / kListRow); }

// Text fitting into width pixels in font (cut at the right).
std::string Fit(const std::string &t, int font, int width) {
    std::string s = t;
    while (!s.empty() && Text_Width(font, s.c_str(), static_cast<int>(s.size())) > width) s.pop_back();
    return s;
}

// A list box lower than two rows opens its rows in a popup.
bool Is_Dropdown(const Element &e) { return e.y2 - e.y1 + 1 < 2 * kListRow; }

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

std::string Title_Of(const Sheet &s) {
    return s.title.empty() ? std::string("(ohne Titel)") : s.title;
}

// Adds an element to the latest sheet; 0 when there is none. Drawn at once on an active sheet.
int Add(Element e) {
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

bool Inside(const Element &e, int x, int y) { return x >= e.x1 && x <= e.x2 && y >= e.y1 && y <= e.y2; }
bool Inside(const Sheet &s, int x, int y) { return x >= s.x1 && x <= s.x2 && y >= s.y1 && y <= s.y2; }

// The "x" box of a framed sheet's title bar.
void Close_Box(const Sheet &s, int &x1, int &y1, int &x2, int &y2) {
    x2 = s.x2 - 5;
    x1 = x2 - 14;
    y1 = s.y1 + 4;
    y2 = y1 + 13;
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

std::string Float_Text(const Element &e) {
    if (!e.double_var) return "";
    char buf[64];
    const std::string fmt = e.text.empty() ? "%g" : e.text;
    std::snprintf(buf, sizeof buf, fmt.c_str(), *e.double_var);
    return buf;
}

Element *Area_Of(Element &slider) {
    Sheet *owner = nullptr;
    return Find_Element(slider.parent, &owner);
}

// The origin never goes below 0; the user's scrolling stops at the end of the content, while
// an origin the program sets is its own business (the screen kit keeps its own range).
void Clamp_Origin(Element &a, bool to_content = false) {
    a.ox = std::max(0, a.ox);
    a.oy = std::max(0, a.oy);
    if (!to_content) return;
    const int vw = a.x2 - a.x1 + 1, vh = a.y2 - a.y1 + 1;
    a.ox = std::min(a.ox, std::max(0, a.extent_w - vw));
    a.oy = std::min(a.oy, std::max(0, a.extent_h - vh));
}

void Redraw_Area(Sheet &s, Element &a) {
    if (a.callback) a.callback(a.handle, a.ox, a.oy, a.x1, a.y1, a.x2, a.y2, a.data);
    for (Element &e : s.elements)
        if (e.kind == ElemKind::Slider && e.parent == a.handle) Draw_Element(s, e);
}

// Scrolls the area by steps of its slider's speed (a part of the view); redraws through the
// callback when the origin moved.
void Scroll(Sheet &s, Element &a, bool vertical, int steps) {
    const int view = vertical ? a.y2 - a.y1 + 1 : a.x2 - a.x1 + 1;
    double speed = 0.1;
    for (const Element &e : s.elements)
        if (e.kind == ElemKind::Slider && e.parent == a.handle && e.vertical == vertical) speed = e.speed;
    const int step = std::max(1, static_cast<int>(std::lround(view * speed)));
    const int ox = a.ox, oy = a.oy;
    (vertical ? a.oy : a.ox) += steps * step;
    Clamp_Origin(a, true);
    if (a.ox != ox || a.oy != oy) Redraw_Area(s, a);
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

// Tooltip of the element under the pointer after a rest; removed by the next event.
struct Tooltip {
    bool shown = false;
    Saved under;
};

void Show_Tooltip(Tooltip &tip, const Element &e, int x, int y) {
    if (tip.shown || e.comment.empty()) return;
    const int font = RFONT_TOOLTIP;
    const int w = Text_Width(font, e.comment.c_str(), static_cast<int>(e.comment.size())) + 8;
    const FontLine line = Font_Line(font);
    const int h = line.height + 4;
    int tx = x + 12, ty = y + 18;
    tx = std::min(tx, NPIXEL_X - w - 1);
    ty = std::min(ty, NPIXEL_Y - h - 1);
    tip.under = Save_Pixels(tx, ty, tx + w - 1, ty + h - 1);
    Fill_Rect(tx, ty, tx + w - 1, ty + h - 1, kTooltipBg);
    Frame_Rect(tx, ty, tx + w - 1, ty + h - 1, kText);
    Draw_Text(tx + 4, ty + 2 + line.ascent, e.comment, font, kText);
    tip.shown = true;
    Note("tooltip \"" + e.comment + "\"");
}

void Hide_Tooltip(Tooltip &tip) {
    if (!tip.shown) return;
    Restore_Pixels(tip.under);
    tip.shown = false;
}

const char *Kind_Name(ElemKind k) {
    switch (k) {
        case ElemKind::Button: return "button";
        case ElemKind::Escape: return "area";
        case ElemKind::Member: return "tab";
        case ElemKind::Radio: return "radio";
        case ElemKind::Text: return "text field";
        case ElemKind::Float: return "number field";
        case ElemKind::Logical: return "check box";
        case ElemKind::Stringlist: return "list";
        case ElemKind::Copy: return "copy button";
        default: return "element";
    }
}

// Edits a text or number field in place; true when it was changed.
void Edit_Field(Sheet &s, Element &e) {
    const FontLine line = Font_Line(RFONT_SANS);
    const int base = e.y1 + 3 + line.ascent;
    if (e.kind == ElemKind::Text && e.buffer) {
        std::string text = e.buffer;
        Edit_Line(e.x1 + 4, base, e.x2 - e.x1 - 7, text, std::max(1, e.capacity - 1), "text field " + std::to_string(e.code));
        std::memcpy(e.buffer, text.c_str(), text.size() + 1);
    } else if (e.kind == ElemKind::Float && e.double_var) {
        std::string text = Float_Text(e);
        // Leading blanks of the format are not part of the number being edited.
        text.erase(0, text.find_first_not_of(' ') == std::string::npos ? text.size() : text.find_first_not_of(' '));
        Edit_Line(e.x1 + 4, base, e.x2 - e.x1 - 7, text, 40, "number field " + std::to_string(e.code));
        std::replace(text.begin(), text.end(), ',', '.');
        char *end = nullptr;
        const double v = std::strtod(text.c_str(), &end);
        if (end && end != text.c_str()) *e.double_var = v;
    }
    Draw_Element(s, e);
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

// ---- Drawing --------------------------------------------------------------------------------------

namespace zqhost::detail {

void Draw_Element(Sheet &s, Element &e) {
    (void)s;
    const int font = RFONT_SANS;
    const FontLine line = Font_Line(font);
    const bool on = e.active > 0;
    switch (e.kind) {
        case ElemKind::Button:
        case ElemKind::Copy:
        case ElemKind::Help: {
            Fill_Rect(e.x1, e.y1, e.x2, e.y2, e.action_state ? kHighlight : kWindowBg);
            Bevel(e.x1, e.y1, e.x2, e.y2, true);
            if (e.kind == ElemKind::Help) {
                const int w = Text_Width(RFONT_SANS | RFONT_BOLD, "?", 1);
                Draw_Text((e.x1 + e.x2 + 1 - w) / 2, (e.y1 + e.y2) / 2 + 5, "?", RFONT_SANS | RFONT_BOLD, kText);
            } else if (e.raster) {
                Draw_Image(e.raster, (e.x1 + e.x2 + 1 - e.raster->width) / 2, (e.y1 + e.y2 + 1 - e.raster->height) / 2);
                if (!on) {  // inactive: every other pixel in the button colour
                    for (int y = e.y1 + 2; y < e.y2 - 1; ++y)
                        for (int x = e.x1 + 2 + (y & 1); x < e.x2 - 1; x += 2) Fill_Rect(x, y, x, y, kWindowBg);
                }
            } else {
                const int w = Text_Width(font, e.text.c_str(), static_cast<int>(e.text.size()));
                Draw_Text((e.x1 + e.x2 + 1 - w) / 2, (e.y1 + e.y2 + 1) / 2 + (line.ascent - line.descent) / 2, e.text,
                          font, on ? kText : kDisabled);
            }
            break;
        }
        case ElemKind::Radio: {
            const int cx = e.x1 + 6, cy = e.y1 + 6;
            for (int dy = -6; dy <= 6; ++dy)
                for (int dx = -6; dx <= 6; ++dx) {
                    const int d = dx * dx + dy * dy;
                    if (d <= 36) Fill_Rect(cx + dx, cy + dy, cx + dx, cy + dy, d >= 25 ? kShadow : kFieldBg);
                }
            if (e.int_var && *e.int_var == e.int_value)
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx)
                        if (dx * dx + dy * dy <= 5) Fill_Rect(cx + dx, cy + dy, cx + dx, cy + dy, on ? kText : kDisabled);
            break;
        }
        case ElemKind::Logical: {
            Fill_Rect(e.x1, e.y1, e.x1 + 12, e.y1 + 12, kFieldBg);
            Bevel(e.x1, e.y1, e.x1 + 12, e.y1 + 12, false);
            if (e.int_var && *e.int_var) {
                for (int k = 0; k < 3; ++k) Fill_Rect(e.x1 + 3 + k, e.y1 + 6 + k, e.x1 + 3 + k, e.y1 + 7 + k, kText);
                for (int k = 0; k < 5; ++k) Fill_Rect(e.x1 + 6 + k, e.y1 + 7 - k, e.x1 + 6 + k, e.y1 + 8 - k, kText);
            }
            if (!e.text.empty()) Draw_Text(e.x1 + 18, e.y1 + 11, e.text, font, on ? kText : kDisabled);
            break;
        }
        case ElemKind::Text:
        case ElemKind::Float: {
            Fill_Rect(e.x1, e.y1, e.x2, e.y2, on ? kFieldBg : kSheetBg);
            Bevel(e.x1, e.y1, e.x2, e.y2, false);
            int right = e.x2;
            if (e.kind == ElemKind::Float && e.step > 0) {
                right = e.x2 - 14;
                Fill_Rect(right + 1, e.y1 + 1, e.x2 - 1, e.y2 - 1, kWindowBg);
                Bevel(right + 1, e.y1 + 1, e.x2 - 1, (e.y1 + e.y2) / 2, true);
                Bevel(right + 1, (e.y1 + e.y2) / 2 + 1, e.x2 - 1, e.y2 - 1, true);
                const int mx = right + 7, my1 = e.y1 + 4, my2 = e.y2 - 4;
                for (int k = 0; k < 3; ++k) {
                    Fill_Rect(mx - k, my1 + k, mx + k, my1 + k, kText);
                    Fill_Rect(mx - k, my2 - k, mx + k, my2 - k, kText);
                }
            }
            const std::string t = e.kind == ElemKind::Text ? (e.buffer ? std::string(e.buffer) : "") : Float_Text(e);
            Draw_Text(e.x1 + 4, e.y1 + 3 + line.ascent, Fit(t, font, right - e.x1 - 7), font, on ? kText : kDisabled);
            break;
        }
        case ElemKind::Stringlist: {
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
                break;
            }
            // e.oy is the first row shown: a list longer than its box scrolls with the wheel or a
            // click into the bar at its right, which shows where the rows shown lie.
            Draw_List_Rows(e, e.x1 + 2, e.y1 + 2, e.x2 - 2, e.y2 - 2, e.oy, List_Rows_Shown(e), on);
            break;
        }
        case ElemKind::Area:
            if (e.framed) Bevel(e.x1 - 1, e.y1 - 1, e.x2 + 1, e.y2 + 1, false);
            break;
        case ElemKind::Slider: {
            Element *a = Area_Of(e);
            if (!a) break;
            if (e.vertical) {
                e.x1 = a->x2 + 2;
                e.x2 = e.x1 + kSliderWidth - 1;
                e.y1 = a->y1 - 1;
                e.y2 = a->y2 + 1;
            } else {
                e.y1 = a->y2 + 2;
                e.y2 = e.y1 + kSliderWidth - 1;
                e.x1 = a->x1 - 1;
                e.x2 = a->x2 + 1;
            }
            Fill_Rect(e.x1, e.y1, e.x2, e.y2, Rgb(224, 222, 214));
            Frame_Rect(e.x1, e.y1, e.x2, e.y2, kShadow);
            const int len = e.vertical ? e.y2 - e.y1 - 1 : e.x2 - e.x1 - 1;
            const int view = e.vertical ? a->y2 - a->y1 + 1 : a->x2 - a->x1 + 1;
            const int extent = std::max(view, e.vertical ? a->extent_h : a->extent_w);
            const int origin = e.vertical ? a->oy : a->ox;
            const int thumb = std::max(12, len * view / extent);
            const int pos = extent > view ? (len - thumb) * origin / (extent - view) : 0;
            if (e.vertical) {
                Fill_Rect(e.x1 + 1, e.y1 + 1 + pos, e.x2 - 1, e.y1 + pos + thumb, kWindowBg);
                Bevel(e.x1 + 1, e.y1 + 1 + pos, e.x2 - 1, e.y1 + pos + thumb, true);
            } else {
                Fill_Rect(e.x1 + 1 + pos, e.y1 + 1, e.x1 + pos + thumb, e.y2 - 1, kWindowBg);
                Bevel(e.x1 + 1 + pos, e.y1 + 1, e.x1 + pos + thumb, e.y2 - 1, true);
            }
            break;
        }
        case ElemKind::Label:
            Draw_Text(e.x1, e.int_value, e.text, e.code, kText);
            break;
        case ElemKind::Rule:
            Fill_Rect(e.x1, e.y1, e.x2, e.y2, kShadow);
            if (e.y1 == e.y2) Fill_Rect(e.x1, e.y1 + 1, e.x2, e.y2 + 1, kLight);
            else Fill_Rect(e.x1 + 1, e.y1, e.x2 + 1, e.y2, kLight);
            break;
        case ElemKind::Panel:
            Bevel(e.x1, e.y1, e.x2, e.y2, e.int_value % 2 == 1);
            break;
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
                e.kind == ElemKind::Register || e.kind == ElemKind::Area)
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

int Run_Sheet(const std::string &who_in) {
    GuiState &g = Gui();
    Sheet *s = Top_Sheet();
    const std::string what = s->describe.empty() ? "sheet \"" + Title_Of(*s) + "\"" : s->describe;
    const std::string who = who_in + " [" + Title_Of(*s) + "]";
    s->answered_unattended = false;
    int pressed = 0;           // handle of the button held down
    bool close_box = false;    // the title bar's "x" held down
    bool dragging = false;
    int drag_x = 0, drag_y = 0;
    Tooltip tip;
    auto code_of_role = [&](zqhost::test::Elem elem) {
        for (const Element &e : s->elements)
            if (e.kind == ElemKind::Button && e.active > 0) {
                if (elem == zqhost::test::Elem::Ok && (e.role == Role::Ok || e.raster == SYMBOLIC_OK_RASTER)) return e.code;
                if (elem == zqhost::test::Elem::Break && (e.role == Role::Break || e.raster == SYMBOLIC_BREAK_RASTER))
                    return e.code;
            }
        return 0;
    };
    auto done = [&](int code, const std::string &how) {
        Hide_Tooltip(tip);
        s->unattended_answers = 0;
        Note(who + " " + how + " -> code " + std::to_string(code));
        return code;
    };
    for (;;) {
        Event ev;
        const Got got = Take_Input(ev, who, g.sometimes_fn ? 200 : -1);
        s = Top_Sheet();  // hooks may not change the stack, but stay safe
        if (got == Got::Idle) {
            if (const Element *e = Hit(*s, g.dev_x, g.dev_y)) Show_Tooltip(tip, *e, g.dev_x, g.dev_y);
            continue;
        }
        if (got == Got::Answer) {
            zqhost::test::Item it;
            if (s->answer_kind != zqhost::test::ItemKind::Answer && !g.queue.empty() &&
                g.queue.front().kind == s->answer_kind) {
                Take_Answer(s->answer_kind, g.taken, what);
                Hide_Tooltip(tip);
                return kAnswerTaken;
            }
            if (!Take_Answer(zqhost::test::ItemKind::Answer, it, what)) continue;
            int code = 0;
            if (it.answer) {
                code = code_of_role(zqhost::test::Elem::Ok);
                if (!code) code = s->ok_code;
            } else {
                code = code_of_role(zqhost::test::Elem::Break);
                if (!code) code = s->break_code;
            }
            if (code) return done(code, it.answer ? "answer ok" : "answer no");
            Script_Failure("answer does not fit " + what, it.line);
            continue;
        }
        if (got == Got::Empty) {
            // No input: the windows OK code, else the break button's or the windows break code.
            int code = s->ok_code;
            if (!code) code = code_of_role(zqhost::test::Elem::Break);
            if (!code) code = s->break_code;
            if (!code || ++s->unattended_answers > kMaxUnattendedAnswers) {
                std::printf("zqhost: %s hat ohne Eingabe keinen Ausweg\n", Title_Of(*s).c_str());
                Note("no way out: " + what);
                Screenshot("no-way-out");
                std::fflush(nullptr);
                std::exit(kNoWayOutStatus);
            }
            Unattended_Default(what + " -> code " + std::to_string(code));
            s->answered_unattended = true;
            Hide_Tooltip(tip);
            return code;
        }
        Hide_Tooltip(tip);
        const int x = ev.x, y = ev.y;
        switch (ev.kind) {
            case EventKind::Motion: {
                if (dragging) {
                    Move_Sheet(*s, x - drag_x, y - drag_y);
                    drag_x = x;
                    drag_y = y;
                    break;
                }
                if (pressed) break;
                const Element *e = Hit(*s, x, y);
                if (e && e->kind == ElemKind::Escape && e->motion && e->active > 0) return done(e->code, "motion");
                break;
            }
            case EventKind::Press: {
                if (!Inside(*s, x, y)) {
                    if (s->click_outside) return done(s->click_outside, "press outside");
                    break;
                }
                if (ev.button == 1 && In_Close_Box(*s, x, y)) {
                    close_box = true;
                    break;
                }
                if (ev.button == 1 && In_Title(*s, x, y)) {
                    dragging = true;
                    drag_x = x;
                    drag_y = y;
                    break;
                }
                Element *e = Hit(*s, x, y);
                if (!e || e->active <= 0) break;
                switch (e->kind) {
                    case ElemKind::Button:
                    case ElemKind::Copy:
                    case ElemKind::Help:
                        if (ev.button != 1) break;
                        pressed = e->handle;
                        Bevel(e->x1, e->y1, e->x2, e->y2, false);
                        break;
                    case ElemKind::Escape: return done(e->code, "press");
                    case ElemKind::Member:
                        s->selected_member = e->handle;
                        return done(e->code, "tab");
                    case ElemKind::Radio:
                        if (e->int_var) *e->int_var = e->int_value;
                        for (Element &o : s->elements)
                            if (o.kind == ElemKind::Radio && o.int_var == e->int_var) Draw_Element(*s, o);
                        return done(e->code, "radio");
                    case ElemKind::Logical:
                        if (e->int_var) *e->int_var = *e->int_var ? 0 : 1;
                        Draw_Element(*s, *e);
                        return done(e->code, "check box");
                    case ElemKind::Text:
                        Edit_Field(*s, *e);
                        return done(e->code, "text field");
                    case ElemKind::Float: {
                        if (e->step > 0 && x > e->x2 - 14 && e->double_var) {
                            const bool up = y <= (e->y1 + e->y2) / 2;
                            *e->double_var = std::clamp(*e->double_var + (up ? e->step : -e->step), e->step_min, e->step_max);
                            Draw_Element(*s, *e);
                            return done(e->code, up ? "step up" : "step down");
                        }
                        Edit_Field(*s, *e);
                        return done(e->code, "number field");
                    }
                    case ElemKind::Stringlist: {
                        if (Is_Dropdown(*e)) {
                            if (ev.button != 1) break;
                            const int row = Run_Dropdown(*e, who + " list " + std::to_string(e->code));
                            if (row < 0) break;
                            if (e->int_var) *e->int_var = row;
                            Draw_Element(*s, *e);
                            return done(e->code, "list row " + std::to_string(row));
                        }
                        const int shown = List_Rows_Shown(*e);
                        const int count = static_cast<int>(e->list.size());
                        if (count > shown && x >= e->x2 - kListBar - 1) {
                            // The bar: the rows move so that the press marks where they lie.
                            const int len = std::max(1, e->y2 - e->y1 - 4);
                            e->oy = std::clamp((y - e->y1 - 2) * (count - shown + 1) / len, 0, count - shown);
                            Draw_Element(*s, *e);
                            break;
                        }
                        const int row = (y - e->y1 - 2) / kListRow + std::max(e->oy, 0);
                        if (row >= 0 && row < static_cast<int>(e->list.size())) {
                            if (e->int_var) *e->int_var = row;
                            Draw_Element(*s, *e);
                            return done(e->code, "list row " + std::to_string(row));
                        }
                        break;
                    }
                    case ElemKind::Slider: {
                        Element *a = Area_Of(*e);
                        if (!a) break;
                        // Above or below the thumb: a page; the position within the trough.
                        const int len = e->vertical ? e->y2 - e->y1 : e->x2 - e->x1;
                        const int at = e->vertical ? y - e->y1 : x - e->x1;
                        const int extent = e->vertical ? a->extent_h : a->extent_w;
                        const int view = e->vertical ? a->y2 - a->y1 + 1 : a->x2 - a->x1 + 1;
                        const int ox = a->ox, oy = a->oy;
                        (e->vertical ? a->oy : a->ox) = len > 0 ? (extent - view) * at / len : 0;
                        Clamp_Origin(*a, true);
                        if (a->ox != ox || a->oy != oy) Redraw_Area(*s, *a);
                        break;
                    }
                    default: break;
                }
                break;
            }
            case EventKind::Release: {
                if (dragging) {
                    dragging = false;
                    Note(who + " moved to " + std::to_string(s->x1) + "," + std::to_string(s->y1));
                    break;
                }
                if (close_box) {
                    close_box = false;
                    if (In_Close_Box(*s, x, y)) {
                        int code = s->break_code;
                        if (!code) code = code_of_role(zqhost::test::Elem::Break);
                        if (code) return done(code, "title bar x");
                    }
                    break;
                }
                if (!pressed) break;
                Element *e = Find_Element(pressed);
                pressed = 0;
                if (!e) break;
                Bevel(e->x1, e->y1, e->x2, e->y2, true);
                if (!Inside(*e, x, y)) break;
                if (e->kind == ElemKind::Help) {
                    Helpview(e->text.c_str());
                    break;
                }
                return done(e->code, std::string(Kind_Name(e->kind)) + (e->text.empty() ? "" : " \"" + e->text + "\""));
            }
            case EventKind::Wheel: {
                if (!g.wheel_on) break;
                Element *area = nullptr;
                for (Element &e : s->elements)
                    if (e.kind == ElemKind::Area && e.active > 0 && Inside(e, x, y)) area = &e;
                bool has_slider = false;
                if (area)
                    for (const Element &e : s->elements)
                        has_slider = has_slider || (e.kind == ElemKind::Slider && e.parent == area->handle && e.vertical);
                if (area && has_slider) {
                    Scroll(*s, *area, true, -ev.wheel);
                    break;
                }
                Element *e = Hit(*s, x, y);
                if (e && e->kind == ElemKind::Stringlist && e->active > 0 && !Is_Dropdown(*e)) {
                    // Rows that do not fit the box are reached by scrolling; the last row stops
                    // at the bottom of the box.
                    const int shown = List_Rows_Shown(*e);
                    const int last = std::max(0, static_cast<int>(e->list.size()) - shown);
                    const int oy = std::clamp(e->oy - ev.wheel * 3, 0, last);
                    if (oy != e->oy) {
                        e->oy = oy;
                        Draw_Element(*s, *e);
                    }
                    break;
                }
                if (e && e->kind == ElemKind::Escape && e->active > 0) return done(e->code, "wheel");
                break;
            }
            case EventKind::Key: {
                // Over an active motion area the key reports the area (and stays in the buffer for
                // the area's own editing); this happens once, when the key arrives.
                const Element *e = Hit(*s, g.dev_x, g.dev_y);
                if (e && e->kind == ElemKind::Escape && e->motion && e->active > 0) return done(e->code, "key over area");
                const int key = g.keys.empty() ? ev.key : g.keys.back().code;
                if (key == KEY_ESC && (s->break_code || code_of_role(zqhost::test::Elem::Break))) {
                    g.keys.pop_back();
                    return done(s->break_code ? s->break_code : code_of_role(zqhost::test::Elem::Break), "Esc");
                }
                if (key == KEY_ENTER && s->ok_code) {
                    g.keys.pop_back();
                    return done(s->ok_code, "Enter");
                }
                if (!g.keys.empty()) g.keys.pop_back();  // no one takes it
                break;
            }
            case EventKind::Close: {
                if (ev.button == 1) {
                    const int code = s->ok_code ? s->ok_code : code_of_role(zqhost::test::Elem::Ok);
                    if (code) return done(code, "window OK");
                    break;
                }
                if (ev.button == 2) {
                    const int code = s->break_code ? s->break_code : code_of_role(zqhost::test::Elem::Break);
                    if (code) return done(code, "window break");
                    break;
                }
                g.close_pending = false;
                Note("close request at " + what);
                if (g.close_fct) {
                    if (g.close_fct() == 0x8000) Close_Process(0);
                    break;  // refused: wait on
                }
                if (s->break_code) return done(s->break_code, "close request");
                break;
            }
        }
    }
}

}  // namespace zqhost::detail

// ---- Graphic mode and sheets ------------------------------------------------------------------

void Init_Grafik_Mode(void) {
    Ensure_Init();
    Gui().grafik = true;
    std::string error;
    if (!Open_Window(error) && !error.empty()) Note("no window: " + error);
    Fill_Rect(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1, kWindowBg);
    Present(true);
    Note("graphic mode " + std::to_string(NPIXEL_X) + "x" + std::to_string(NPIXEL_Y));
}

int Grafik_Mode_Has_User(void) {
    Ensure_Init();
    const GuiState &g = Gui();
    return Window_Open() || g.scripted || g.session ? 1 : 0;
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
    if (!s->active) s->under = Save_Pixels(s->x1, s->y1, s->x2, s->y2);
    s->active = true;
    Draw_Sheet(*s);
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

// ---- Elements ---------------------------------------------------------------------------------

int Add_Single_Button_to_PS(int x, int y, int /*mode*/, int code, const char *text,
                            const HostImage *raster, int /*flags*/) {
    Element e;
    e.kind = ElemKind::Button;
    e.x1 = x;
    e.y1 = y;
    e.text = text ? text : "";
    if (raster) {
        e.x2 = x + raster->width + 11;
        e.y2 = y + raster->height + 7;
    } else {
        e.x2 = x + std::max(40, Text_Width(RFONT_SANS, e.text.c_str(), static_cast<int>(e.text.size())) + 16) - 1;
        e.y2 = y + 21;
    }
    e.code = code;
    e.raster = raster;
    return Add(e);
}

int Add_Help_to_PS(int x, int y, int, int, int, const char *key) {
    Element e;
    e.kind = ElemKind::Help;
    e.x1 = x;
    e.y1 = y;
    e.x2 = x + 27;
    e.y2 = y + 23;
    e.text = key ? key : "";
    return Add(e);
}

int Add_Escape_Area_to_PS(int x1, int y1, int x2, int y2, int /*mode*/, int code) {
    Element e;
    e.kind = ElemKind::Escape;
    e.x1 = std::min(x1, x2);
    e.y1 = std::min(y1, y2);
    e.x2 = std::max(x1, x2);
    e.y2 = std::max(y1, y2);
    e.code = code;
    return Add(e);
}

void Set_Escape_Area_to_MouseMoveEvent(int area, int on) {
    if (Element *e = Find_Element(area)) e->motion = on;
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

int ActivState_of_Button_PS(int handle) {
    const Element *e = Find_Element(handle);
    return e ? e->active : 0;
}

void Change_Action_State_PS(int button, int state) {
    Sheet *owner = nullptr;
    if (Element *e = Find_Element(button, &owner)) {
        e->action_state = state;
        if (owner->active) {
            Draw_Element(*owner, *e);
            Present(false);
        }
    }
}

void Reset_Button_Frame(int button) {
    Sheet *owner = nullptr;
    if (Element *e = Find_Element(button, &owner); e && owner->active) {
        Bevel(e->x1, e->y1, e->x2, e->y2, true);
        Present(false);
    }
}

void Snap_Colored_Layout_of_Single_Button(int button, int colour) {
    Sheet *owner = nullptr;
    if (Element *e = Find_Element(button, &owner); e && owner->active) {
        Frame_Rect(e->x1 + 2, e->y1 + 2, e->x2 - 2, e->y2 - 2, Rgb_Of(colour));
        Present(false);
    }
}

void Set_Comment_to_Button_PS(int button, const char *text) {
    if (Element *e = Find_Element(button)) e->comment = text ? text : "";
}

void Move_Mouse_Cursor_to_Button_of_PS(int button, int dx, int dy) {
    if (const Element *e = Find_Element(button)) msStCu((e->x1 + e->x2) / 2 + dx, (e->y1 + e->y2) / 2 + dy);
}

int Add_Register_to_PS(int x1, int y1, int x2, int y2, int height) {
    Element e;
    e.kind = ElemKind::Register;
    e.x1 = x1;
    e.y1 = y1;
    e.x2 = x2;
    e.y2 = y2;
    // The last word is the bottom of the tab row on the screen (the dialogs pass their bar's
    // bottom, the main sheet 50 for its bar at the top); a value up to y1 is read as a height.
    e.int_value = height > y1 ? height - y1 + 1 : height;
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
    e.y2 = r ? r->y1 + r->int_value - 1 : 0;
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

int Add_Text_to_PS(int x, int y, char *buffer, int visible, int capacity, int id) {
    Element e;
    e.kind = ElemKind::Text;
    e.x1 = x;
    e.y1 = y;
    e.x2 = x + std::max(1, visible) * 7 + 8;
    e.y2 = y + kFieldHeight - 1;
    e.buffer = buffer;
    e.visible = visible;
    e.capacity = capacity > 0 ? capacity : visible + 1;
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
    // Widths up to 40 count characters, larger ones pixels.
    e.x2 = x + (width <= 40 ? std::max(4, width) * 7 + 8 : width) - 1;
    e.y2 = y + kFieldHeight - 1;
    e.text = format ? format : "";
    e.double_var = value;
    e.code = id;
    return Add(e);
}

void Add_SingleStep_to_Float(int field, double min, double step, double max) {
    Sheet *owner = nullptr;
    if (Element *e = Find_Element(field, &owner)) {
        if (e->step <= 0) e->x2 += 14;
        e->step_min = std::min(min, max);
        e->step_max = std::max(min, max);
        e->step = std::fabs(step);
        if (owner->active) Draw_Element(*owner, *e);
    }
}

int Add_Logical_Button_to_PS(int x, int y, int code, int *value, const char *text) {
    Element e;
    e.kind = ElemKind::Logical;
    e.x1 = x;
    e.y1 = y;
    e.text = text ? text : "";
    e.x2 = x + 12 + (e.text.empty() ? 0 : 6 + Text_Width(RFONT_SANS, e.text.c_str(), static_cast<int>(e.text.size())));
    e.y2 = y + 12;
    e.int_var = value;
    e.code = code;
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

int Add_Copy_Button_to_PS(int x, int y, int code, const char *text) {
    Element e;
    e.kind = ElemKind::Copy;
    e.x1 = x;
    e.y1 = y;
    e.text = text ? text : "";
    e.x2 = x + std::max(24, Text_Width(RFONT_SANS, e.text.c_str(), static_cast<int>(e.text.size())) + 12) - 1;
    e.y2 = y + 21;
    e.code = code;
    return Add(e);
}

void Add_Aligned_Connected_Text_to_Button_of_PS(int button, const char *text, int align) {
    const Element *b = Find_Element(button);
    if (!b || !text) return;
    // The label beside the button: left of it (align 0), else right of it, on its middle line.
    Element e;
    e.kind = ElemKind::Label;
    e.text = text;
    e.code = RFONT_SANS;
    const int w = Text_Width(RFONT_SANS, text, static_cast<int>(e.text.size()));
    e.x1 = align == 0 ? b->x1 - 6 - w : b->x2 + 6;
    e.x2 = e.x1 + w;
    e.int_value = (b->y1 + b->y2) / 2 + 4;
    e.y1 = e.int_value - 10;
    e.y2 = e.int_value + 3;
    Add(e);
}

void Draw_Funny_Text_to_PS(int x, int y, const char *text, int font, int /*style*/) {
    if (!text) return;
    Element e;
    e.kind = ElemKind::Label;
    e.text = text;
    e.code = font;
    e.x1 = x;
    e.x2 = x + Text_Width(font, text, static_cast<int>(e.text.size()));
    e.int_value = y;  // baseline
    e.y1 = y - 12;
    e.y2 = y + 3;
    Add(e);
}

void Draw_Funny_Line_to_PS(int /*style*/, int x1, int y1, int x2, int y2) {
    Element e;
    e.kind = ElemKind::Rule;
    e.x1 = std::min(x1, x2);
    e.y1 = std::min(y1, y2);
    e.x2 = std::max(x1, x2);
    e.y2 = std::max(y1, y2);
    Add(e);
}

void Draw_Funny_Area_to_PS(int style, int x1, int y1, int x2, int y2, int /*fill*/) {
    Element e;
    e.kind = ElemKind::Panel;
    e.int_value = style;
    e.x1 = std::min(x1, x2);
    e.y1 = std::min(y1, y2);
    e.x2 = std::max(x1, x2);
    e.y2 = std::max(y1, y2);
    Add(e);
}

// ---- Scroll areas -----------------------------------------------------------------------------

int Add_Scrollable_Area_to_PS(int x1, int y1, int x2, int y2, int, int, int, int,
                              PS_Area_Callback callback, void *data, int) {
    Element e;
    e.kind = ElemKind::Area;
    e.x1 = x1;
    e.y1 = y1;
    e.x2 = x2;
    e.y2 = y2;
    e.extent_w = x2 - x1 + 1;
    e.extent_h = y2 - y1 + 1;
    e.callback = callback;
    e.data = data;
    return Add(e);
}

namespace {

int Add_Slider(int area, bool vertical) {
    if (!Find_Element(area)) return 0;
    Element e;
    e.kind = ElemKind::Slider;
    e.parent = area;
    e.vertical = vertical;
    return Add(e);
}

}  // namespace

int Add_VSlider_to_Scrollable_Area(int area, int, int, int, int) { return Add_Slider(area, true); }
int Add_HSlider_to_Scrollable_Area(int area, int, int, int, int) { return Add_Slider(area, false); }

void Set_VSlider_Speed(int slider, double speed) {
    if (Element *e = Find_Element(slider); e && speed > 0) e->speed = speed;
}
void Set_HSlider_Speed(int slider, double speed) { Set_VSlider_Speed(slider, speed); }

void Set_Scrollable_Area_PS(int area, int ox, int oy) {
    Sheet *owner = nullptr;
    if (Element *e = Find_Element(area, &owner)) {
        e->ox = ox;
        e->oy = oy;
        Clamp_Origin(*e);
        if (owner->active)
            for (Element &s : owner->elements)
                if (s.kind == ElemKind::Slider && s.parent == area) Draw_Element(*owner, s);
    }
}

void Inquire_Scrollable_Area_PS(int area, int *ox, int *oy) {
    const Element *e = Find_Element(area);
    if (ox) *ox = e ? e->ox : 0;
    if (oy) *oy = e ? e->oy : 0;
}

void Resize_Origin_of_Scrollable_Area_PS(int area, int w, int h) {
    if (Element *e = Find_Element(area)) {
        e->extent_w = std::max(0, w);
        e->extent_h = std::max(0, h);
        Clamp_Origin(*e);
    }
}

void Reshape_Scrollable_Area_PS(int area, int x1, int y1, int x2, int y2, int, int, int, int) {
    if (Element *e = Find_Element(area)) {
        e->x1 = x1;
        e->y1 = y1;
        e->x2 = x2;
        e->y2 = y2;
        Clamp_Origin(*e);
    }
}

void Set_Scrollable_Area_PS_Frameflag(int area, int flag) {
    if (Element *e = Find_Element(area)) e->framed = flag != 0;
}
