// Drawings of the property sheets: labels, rules, panels, and the text of a box, which scrolls
// when it is longer than the box.
#include <algorithm>
#include <string>

#include "gui/fonts.h"
#include "gui/gui.h"
#include "gui/screen.h"
#include "gui/sheet_parts.h"

using namespace zqhost::detail;

namespace {

// Row height of a box's text (int_value of its element) and the baseline in a row.
constexpr int kBaselineInRow = 11;

bool Scrolls(const Element &e) { return static_cast<int>(e.list.size()) > Lines_Shown(e); }

// The rows of a box's text from its first shown (oy) on, and the bar at the right that shows where
// they lie in the whole text when it is longer than the box.
void Draw_Lines(const Element &e) {
    if (e.y2 < e.y1) return;  // a box without lines
    Fill_Rect(e.x1, e.y1, e.x2, e.y2, kSheetBg);
    const int shown = Lines_Shown(e), count = static_cast<int>(e.list.size());
    for (int i = 0; i < shown && e.oy + i < count; ++i)
        Draw_Text(e.x1, e.y1 + i * e.int_value + kBaselineInRow, e.list[static_cast<size_t>(e.oy + i)], e.code, kText);
    if (count <= shown) return;
    const int bx1 = e.x2 - kListBar + 1, len = e.y2 - e.y1 + 1;
    Fill_Rect(bx1, e.y1, e.x2, e.y2, Rgb(224, 222, 214));
    const int thumb = std::max(8, len * shown / count);
    const int pos = (len - thumb) * e.oy / std::max(1, count - shown);
    Fill_Rect(bx1, e.y1 + pos, e.x2, e.y1 + pos + thumb - 1, kShadow);
}

Element *Scrolling_Lines(Sheet &s) {
    for (Element &e : s.elements)
        if (e.kind == ElemKind::Lines && Scrolls(e)) return &e;
    return nullptr;
}

void Scroll_Lines(Sheet &s, Element &e, int first) {
    const int last = static_cast<int>(e.list.size()) - Lines_Shown(e);
    first = std::clamp(first, 0, std::max(0, last));
    if (first == e.oy) return;
    e.oy = first;
    if (!s.active) return;
    Draw_Lines(e);
    Present(false);
}

}  // namespace

namespace zqhost::detail {

int Lines_Shown(const Element &e) { return std::max(1, (e.y2 - e.y1 + 1) / std::max(1, e.int_value)); }

bool Lines_Key(Sheet &s, int key) {
    Element *e = Scrolling_Lines(s);
    if (!e) return false;
    const int page = std::max(1, Lines_Shown(*e) - 1);
    switch (key) {
        case KEY_UP: Scroll_Lines(s, *e, e->oy - 1); return true;
        case KEY_DOWN: Scroll_Lines(s, *e, e->oy + 1); return true;
        case KEY_PGUP: Scroll_Lines(s, *e, e->oy - page); return true;
        case KEY_PGDN: Scroll_Lines(s, *e, e->oy + page); return true;
        case KEY_HOME:
        case KEY_CTRL_HOME: Scroll_Lines(s, *e, 0); return true;
        case KEY_END:
        case KEY_CTRL_END: Scroll_Lines(s, *e, static_cast<int>(e->list.size())); return true;
        default: return false;
    }
}

bool Lines_Wheel(Sheet &s, int wheel) {
    // The box waits for an answer: the wheel anywhere reads on in it.
    Element *e = Scrolling_Lines(s);
    if (!e) return false;
    Scroll_Lines(s, *e, e->oy - 3 * wheel);  // three rows a step, as a list scrolls
    return true;
}

void Draw_Decor(Element &e) {
    switch (e.kind) {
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
        case ElemKind::Lines:
            Draw_Lines(e);
            break;
        default: break;
    }
}

}  // namespace zqhost::detail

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
    Add_Element(e);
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
    Add_Element(e);
}

void Draw_Funny_Line_to_PS(int /*style*/, int x1, int y1, int x2, int y2) {
    Element e;
    e.kind = ElemKind::Rule;
    e.x1 = std::min(x1, x2);
    e.y1 = std::min(y1, y2);
    e.x2 = std::max(x1, x2);
    e.y2 = std::max(y1, y2);
    Add_Element(e);
}

void Draw_Funny_Area_to_PS(int style, int x1, int y1, int x2, int y2, int /*fill*/) {
    Element e;
    e.kind = ElemKind::Panel;
    e.int_value = style;
    e.x1 = std::min(x1, x2);
    e.y1 = std::min(y1, y2);
    e.x2 = std::max(x1, x2);
    e.y2 = std::max(y1, y2);
    // The same frame drawn again (a scroll area frames its view at every draw) is the element the
    // sheet has: drawn again, not added once more, so that the sheet does not grow with each draw.
    if (Sheet *s = Top_Sheet()) {
        for (Element &o : s->elements) {
            if (o.kind != ElemKind::Panel || o.int_value != style) continue;
            const bool same = o.x1 == e.x1 && o.y1 == e.y1 && o.x2 == e.x2 && o.y2 == e.y2;
            const bool same_relative = o.x1 == s->x1 + e.x1 && o.y1 == s->y1 + e.y1 && o.x2 == s->x1 + e.x2 &&
                                       o.y2 == s->y1 + e.y2;
            if (!same && !same_relative) continue;
            if (s->active) {
                Draw_Element(*s, o);
                Present(false);
            }
            return;
        }
    }
    Add_Element(e);
}
