// Scroll areas of the property sheets (the program draws their content through a callback) and
// the sliders beside them.
#include <algorithm>
#include <cmath>
#include <string>

#include "gui/gui.h"
#include "gui/screen.h"
#include "gui/sheet_parts.h"
#include "platform/layer.h"

using namespace zqhost::detail;

namespace {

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

int Add_Slider(int area, bool vertical) {
    if (!Find_Element(area)) return 0;
    Element e;
    e.kind = ElemKind::Slider;
    e.parent = area;
    e.vertical = vertical;
    return Add_Element(e);
}

}  // namespace

namespace zqhost::detail {

void Draw_Area_Family(Element &e) {
    if (e.kind == ElemKind::Area) {
        if (e.framed) Bevel(e.x1 - 1, e.y1 - 1, e.x2 + 1, e.y2 + 1, false);
        return;
    }
    Element *a = Area_Of(e);
    if (!a) return;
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
}

void Slider_Press(Sheet &s, Element &e, int x, int y) {
    Element *a = Area_Of(e);
    if (!a) return;
    // Above or below the thumb: a page; the position within the trough.
    const int len = e.vertical ? e.y2 - e.y1 : e.x2 - e.x1;
    const int at = e.vertical ? y - e.y1 : x - e.x1;
    const int extent = e.vertical ? a->extent_h : a->extent_w;
    const int view = e.vertical ? a->y2 - a->y1 + 1 : a->x2 - a->x1 + 1;
    const int ox = a->ox, oy = a->oy;
    (e.vertical ? a->oy : a->ox) = len > 0 ? (extent - view) * at / len : 0;
    Clamp_Origin(*a, true);
    if (a->ox != ox || a->oy != oy) Redraw_Area(s, *a);
}

bool Area_Wheel(Sheet &s, int x, int y, int wheel) {
    Element *area = nullptr;
    for (Element &e : s.elements)
        if (e.kind == ElemKind::Area && e.active > 0 && Inside(e, x, y)) area = &e;
    if (!area) return false;
    bool has_slider = false;
    for (const Element &e : s.elements)
        has_slider = has_slider || (e.kind == ElemKind::Slider && e.parent == area->handle && e.vertical);
    if (!has_slider) return false;
    Scroll(s, *area, true, -wheel);
    return true;
}

}  // namespace zqhost::detail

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
    return Add_Element(e);
}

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
