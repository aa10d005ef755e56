// Text and number fields of the property sheets: drawing, the in-place edit, the step arrows of a
// number field.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gui/fonts.h"
#include "gui/gui.h"
#include "gui/screen.h"
#include "gui/sheet_parts.h"
#include "platform/layer.h"

using namespace zqhost::detail;

namespace zqhost::detail {

std::string Float_Text(const Element &e) {
    if (!e.double_var) return "";
    char buf[64];
    const std::string fmt = e.text.empty() ? "%g" : e.text;
    std::snprintf(buf, sizeof buf, fmt.c_str(), *e.double_var);
    return buf;
}

void Edit_Field(Sheet &s, Element &e) {
    // The same in-place edits as the screen kit's fields (whole text selected on entry, padding
    // blanks off, numbers that cannot be read refused with a note), placed over the field's text.
    const FontLine line = Font_Line(RFONT_SANS);
    const int x = e.x1 + 4 - 8, y = e.y1 + 3 + line.ascent - 14;
    struct KeepArrows {
        KeepArrows() { Gui().edit_keeps_arrows = true; }
        ~KeepArrows() { Gui().edit_keeps_arrows = false; }
    };
    {
        const KeepArrows keep;
        if (e.kind == ElemKind::Text && e.buffer) {
            Set_Short_Edit_Text_Scrollmode(std::max(1, e.capacity - 1));
            Short_Edit_Text(x, y, e.buffer, std::max(1, (e.x2 - e.x1 - 7) / 7), 0);
        } else if (e.kind == ElemKind::Float && e.double_var) {
            Short_Edit_Float(x, y, e.text.empty() ? "%g" : e.text.c_str(), e.double_var);
        }
    }
    Draw_Element(s, e);
}

bool Step_Press(Sheet &s, Element &e, int x, int y, bool &up) {
    if (e.step <= 0 || x <= e.x2 - 14 || !e.double_var) return false;
    up = y <= (e.y1 + e.y2) / 2;
    *e.double_var = std::clamp(*e.double_var + (up ? e.step : -e.step), e.step_min, e.step_max);
    Draw_Element(s, e);
    return true;
}

void Draw_Field(Element &e) {
    const int font = RFONT_SANS;
    const FontLine line = Font_Line(font);
    const bool on = e.active > 0;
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
    std::string t = e.kind == ElemKind::Text ? (e.buffer ? std::string(e.buffer) : "") : Float_Text(e);
    // A number that does not fit its field shows a mark that it does not (never a cut number).
    if (e.kind == ElemKind::Float && Fit(t, font, right - e.x1 - 7) != t) t = Fit(std::string(t.size(), '#'), font, right - e.x1 - 7);
    Draw_Text(e.x1 + 4, e.y1 + 3 + line.ascent, Fit(t, font, right - e.x1 - 7), font, on ? kText : kDisabled);
}

}  // namespace zqhost::detail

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
    return Add_Element(e);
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
    return Add_Element(e);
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
