// Hover images and tooltips of widget-kit pages: the handler that the host calls between events
// draws a tooltip box next to the widget under the mouse, or a button's second picture, straight
// onto the screen, and puts back what was below when the mouse leaves.
#include <vector>

#include "extras/widgetkit/widgetkit.h"
#include "screenkit/sva.h"
#include "zqhost/host.h"

namespace {

WidgetTooltip tips[WIDGET_MAX_HOVER];
int tip_count = 0;
HoverItem items[WIDGET_MAX_HOVER];
int item_count = 0;

// What the handler has drawn: the box or image rectangle on the screen and the pixels below it.
struct Shown {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::vector<unsigned char> saved;
    bool on = false;
};
Shown box, image;
HoverItem remembered;
bool has_remembered = false;

// Mouse and content coordinates of the target area (its scroll origin, screen position and the
// sheet's displacement).
struct Mapping {
    int sx, sy, ax, ay, dx, dy;
};

Mapping Current_Mapping() {
    Mapping m{};
    Inquire_SVA_Scroll(Widget_Area(), &m.sx, &m.sy);
    Widget_Area_Origin(&m.ax, &m.ay);
    Widget_Area_Displacement(&m.dx, &m.dy);
    return m;
}

int Screen_X(const Mapping &m, int px) { return px + m.dx + m.ax - m.sx; }
int Screen_Y(const Mapping &m, int py) { return py + m.dy + m.ay - m.sy; }

bool Mouse_Over(const Mapping &m, int x1, int x2, int y1, int y2) {
    const int mx = M_XPOS - m.dx - m.ax + m.sx;
    const int my = M_YPOS - m.dy - m.ay + m.sy;
    return x1 < mx && mx < x2 && y1 < my && my < y2;
}

void Save_Below(Shown &s, int x1, int y1, int x2, int y2) {
    s.x1 = x1;
    s.y1 = y1;
    s.x2 = x2;
    s.y2 = y2;
    const int size = pxQSvR(x1, y1, x2, y2);
    if (size > 0 && static_cast<int>(s.saved.size()) < size) s.saved.resize(static_cast<std::size_t>(size));
    if (size > 0) pxSvRc(x1, y1, x2, y2, s.saved.data());
    s.on = true;
}

void Put_Back(Shown &s) {
    if (!s.saved.empty()) pxStRc(s.x1, s.y1, s.x2, s.y2, s.saved.data());
    s.on = false;
}

void Draw_Box(const Mapping &m, const WidgetTooltip &t) {
    const int c = Screen_X(m, (t.x1 + t.x2) / 2);
    const int bx1 = t.alignment == 3 ? c - t.width : c;
    const int bx2 = t.alignment == 3 ? c : c + t.width;
    const int by1 = t.placement == 0 ? Screen_Y(m, t.y1 - 5 - t.height) : Screen_Y(m, t.y2 + 5);
    const int by2 = by1 + t.height;
    Save_Below(box, bx1, by1, bx2, by2);
    pxFgc(Nearest_Color_Index(255, 255, 255));
    pxRect(bx1, by1, bx2, by2);
    const int frame = Nearest_Color_Index(64, 64, 64);
    pxFgc(frame);
    pxLine(bx1, by1, bx2, by1);
    pxLine(bx2, by1, bx2, by2);
    pxLine(bx2, by2, bx1, by2);
    pxLine(bx1, by2, bx1, by1);
    pxSFnt(WIDGET_FONT);
    for (int i = 0; i < t.lines && i < 5; ++i) {
        int n = 0;
        while (n < 99 && t.line[i][n]) ++n;
        pxText(bx1 + 3, by1 + 12 + 12 * i, t.line[i], n);
    }
}

void Draw_Picture(const HoverItem &h, const char *file) {
    int r = 0, g = 0, b = 0;
    pxQCR(h.transparent, &r, &g, &b);
    pxDrawPartialTransparentDIB(file, 0, 0, -1, -1, image.x1, image.y1, image.x2, image.y2, 201, -1,
                                r, g, b);
}

void Tooltips(const Mapping &m) {
    bool outside = true;
    for (int i = 0; i < tip_count; ++i) {
        const WidgetTooltip &t = tips[i];
        if (ActivState_of_Button_PS(t.handle) != 1) continue;
        if (!Mouse_Over(m, t.x1, t.x2, t.y1, t.y2)) continue;
        outside = false;
        // A box already shown stays while the mouse moves straight onto another tooltip's widget.
        if (!box.on) {
            Draw_Box(m, t);
            break;
        }
    }
    if (outside && box.on) Put_Back(box);
}

void Hover_Images(const Mapping &m) {
    bool outside = true;
    for (int i = 0; i < item_count; ++i) {
        const HoverItem &h = items[i];
        if (ActivState_of_Button_PS(h.handle) != 1) continue;
        if (!Mouse_Over(m, h.x1, h.x2, h.y1, h.y2)) continue;
        outside = false;
        if (!image.on) {
            Save_Below(image, Screen_X(m, h.x1), Screen_Y(m, h.y1), Screen_X(m, h.x2),
                       Screen_Y(m, h.y2));
            if (h.hover) Draw_Picture(h, h.hover);
            if (h.text) {
                int n = 0;
                while (h.text[n]) ++n;
                pxSFnt(h.font & ~WIDGET_BOLD);
                pxFgc(h.text_colour);
                const int tx = Screen_X(m, h.text_x), ty = Screen_Y(m, h.text_y);
                pxText(tx, ty, h.text, n);
                if (h.font & WIDGET_BOLD) pxText(tx + 1, ty, h.text, n);
            }
        }
        remembered = h;
        has_remembered = true;
    }
    if (!outside) return;
    if (image.on) {
        if (has_remembered && remembered.normal) {
            Draw_Picture(remembered, remembered.normal);
            image.on = false;
        } else {
            Put_Back(image);
        }
    }
    has_remembered = false;
    image.on = false;
}

}  // namespace

void Widget_Hover_Handler(void) {
    const Mapping m = Current_Mapping();
    Tooltips(m);
    Hover_Images(m);
}

int Add_Widget_Tooltip(const WidgetTooltip *t) {
    if (!t || tip_count >= WIDGET_MAX_HOVER) return 0;
    tips[tip_count++] = *t;
    return 1;
}

int Add_Hover_Item(const HoverItem *h) {
    if (!h || item_count >= WIDGET_MAX_HOVER) return 0;
    items[item_count++] = *h;
    return 1;
}

int Widget_Tooltip_Count(void) { return tip_count; }
const WidgetTooltip *Widget_Tooltip_At(int i) { return i >= 0 && i < tip_count ? &tips[i] : nullptr; }
int Hover_Item_Count(void) { return item_count; }
const HoverItem *Hover_Item_At(int i) { return i >= 0 && i < item_count ? &items[i] : nullptr; }

void Forget_Widget_Hover_Records(void) {
    tip_count = 0;
    item_count = 0;
}
