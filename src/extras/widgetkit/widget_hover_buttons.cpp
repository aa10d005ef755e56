// Buttons of the widget kit whose look changes under the mouse (a second bitmap, a text that
// turns bold), and tooltips attached to the widget placed last. They work through the hover
// handler, so they place nothing while no area of an open dialog is registered.
#include <algorithm>
#include <cstring>
#include <string>

#include "extras/widgetkit/widget_internal.h"
#include "extras/widgetkit/widgetkit.h"
#include "screenkit/sva.h"
#include "zqhost/host.h"

namespace {

constexpr int kHandCursor = 18;
constexpr int kFrameHeight = 18;   // frame and text buttons are one text line high

struct Frame {
    int x1, y1, x2, y2;
};

// Rectangle of a framed button: w wide, 18 high, anchored by the modes.
Frame Frame_Rect(double x, double y, double w, int vmode, int hmode) {
    const int ix = static_cast<int>(x), iy = static_cast<int>(y), iw = static_cast<int>(w);
    Frame f{};
    f.x1 = hmode == 1 ? ix + 1 - iw : hmode == 4 ? ix - (iw - 1) / 2 : ix;
    f.y1 = vmode == 2 ? iy - kFrameHeight : vmode == 4 ? iy - kFrameHeight / 2 : iy;
    f.x2 = f.x1 + iw - 1;
    f.y2 = f.y1 + kFrameHeight;
    return f;
}

int Text_Width_Font0(const char *text) {
    Pop_RFont(0);
    const int w = Text_Width(text);
    Push_RFont();
    return w;
}

// The frame and text of a framed button, and its hover item (text drawn bold under the mouse
// while the button is active).
HoverItem Framed_Button(int area, const Frame &f, const char *text, int text_colour, int frame_colour,
                        bool active, int value, int *target) {
    if (active) {
        Add_Hot_Area_to_SVA(area, f.x1, f.y1, f.x2, f.y2, value, target);
        Set_Hot_Area_Style_of_SVA(area, kHandCursor);
    }
    Add_Line_to_SVA(area, f.x1, f.y1, f.x2, f.y1, frame_colour);
    Add_Line_to_SVA(area, f.x2, f.y1, f.x2, f.y2, frame_colour);
    Add_Line_to_SVA(area, f.x2, f.y2, f.x1, f.y2, frame_colour);
    Add_Line_to_SVA(area, f.x1, f.y2, f.x1, f.y1, frame_colour);
    const int w = f.x2 - f.x1 + 1;
    const int tx = text ? f.x1 + (w - 1 - (Text_Width_Font0(text) + 3)) / 2 : f.x1 + (w - 1) / 2;
    const int ty = f.y1 + 14;
    if (text) Add_Text_to_SVA(area, tx, ty, text, 0, text_colour, 0);
    HoverItem h{};
    h.handle = Widget_Area_Escape();
    h.x1 = f.x1;
    h.x2 = f.x2;
    h.y1 = f.y1;
    h.y2 = f.y2;
    h.transparent = Nearest_Color_Index(255, 255, 255);
    h.text = text;
    h.font = active ? WIDGET_BOLD : 0;
    h.text_x = tx;
    h.text_y = ty;
    h.text_colour = text_colour;
    return h;
}

}  // namespace

int Hover_Bitmap_Button(int area, double x, double y, double h, double w, int vmode, int hmode,
                        const char *active_bmp, const char *inactive_bmp, const char *active_hover,
                        const char *inactive_hover, int colour, int value, int *target,
                        int *active) {
    if (!Widget_Hover_On()) return 0;
    int x1, y1, x2, y2;
    Anchor_Rect(x, y, h, w, vmode, hmode, &x1, &y1, &x2, &y2);
    const bool on = active != nullptr;
    const char *normal = on ? active_bmp : inactive_bmp;
    if (normal) Add_Bitmap_to_SVA(area, normal, x1, y1, x2, y2, colour);
    if (on) {
        Add_Hot_Area_to_SVA(area, x1, y1, x2, y2, value, target);
        Set_Hot_Area_Style_of_SVA(area, kHandCursor);
    }
    Set_Last_Widget(x1, y1, x2, y2, on ? 1 : 0);
    HoverItem item{};
    item.handle = Widget_Area_Escape();
    item.normal = normal;
    item.hover = on ? active_hover : inactive_hover;
    item.x1 = x1;
    item.x2 = x2;
    item.y1 = y1;
    item.y2 = y2;
    item.transparent = colour;
    item.text_colour = BLACK_CI;
    if (!item.hover) return 0;   // nothing to show under the mouse
    return Add_Hover_Item(&item);
}

int Hover_Frame_Button(int area, double x, double y, double w, int vmode, int hmode, int text_colour,
                       int frame_colour, int /*ignored*/, const char *text, int value, int *target,
                       int *active) {
    if (!Widget_Hover_On()) return 0;
    const Frame f = Frame_Rect(x, y, w, vmode, hmode);
    const bool on = active != nullptr;
    if (!on) {
        frame_colour = Nearest_RGB_Color(196, 196, 196);
        text_colour = Nearest_RGB_Color(198, 195, 198);
    }
    const HoverItem item = Framed_Button(area, f, text, text_colour, frame_colour, on, value, target);
    Set_Last_Widget(f.x1, f.y1, f.x2, f.y2, on ? 1 : 0);
    return Add_Hover_Item(&item);
}

const HoverItem *Hover_Text_Button(int area, double x, double y, double w, int vmode, int hmode,
                                   const char *text, int value, int *target, int *active) {
    if (!Widget_Hover_On()) return nullptr;
    const Frame f = Frame_Rect(x, y, w, vmode, hmode);
    const bool on = active != nullptr;
    const char *background = on ? "textbuttonbg.bmp" : "TextButtonBgInaktive.bmp";
    Add_Bitmap_to_SVA(area, background, f.x1, f.y1, f.x2, f.y2, Nearest_Color_Index(255, 255, 255));
    const int frame = on ? Nearest_RGB_Color(144, 144, 144) : Nearest_RGB_Color(196, 196, 196);
    const int colour = on ? BLACK_CI : Nearest_RGB_Color(198, 195, 198);
    HoverItem item = Framed_Button(area, f, text, colour, frame, on, value, target);
    item.normal = on ? "TextButtonBg.bmp" : "TextButtonBgInaktive.bmp";
    item.hover = on ? "TextButtonBg_ro.bmp" : "TextButtonBgInaktive_ro.bmp";
    Set_Last_Widget(f.x1, f.y1, f.x2, f.y2, on ? 1 : 0);
    if (!Add_Hover_Item(&item)) return nullptr;
    return Hover_Item_At(Hover_Item_Count() - 1);
}

// Lines of at most 99 characters, split at "\n" and where a line grows too long; five at most.
void Set_Last_Item_Tooltip(const char *text, int placement, int alignment) {
    int x1, y1, x2, y2, activity;
    Last_Widget(&x1, &y1, &x2, &y2, &activity);
    if (!text || !Widget_Hover_On() || activity == 0) return;
    WidgetTooltip t{};
    t.handle = Widget_Area_Escape();
    t.x1 = x1;
    t.x2 = x2;
    t.y1 = y1;
    t.y2 = y2;
    t.placement = placement;
    t.alignment = alignment;
    std::string line;
    bool cut = false;   // the line just ended at its length: a "\n" there starts no empty line
    auto flush = [&] {
        if (t.lines < 5) std::strcpy(t.line[t.lines++], line.c_str());
        line.clear();
    };
    for (const char *p = text; *p; ++p) {
        if (*p == '\n') {
            if (!cut) flush();
            cut = false;
            continue;
        }
        line += *p;
        cut = line.size() == 99;
        if (cut) flush();
    }
    if (!line.empty() || t.lines == 0) flush();
    int widest = 0;
    Pop_RFont(WIDGET_FONT);
    for (int i = 0; i < t.lines; ++i) widest = std::max(widest, Text_Width(t.line[i]));
    Push_RFont();
    t.width = widest + 3 + 6;   // the text's frame and the box's margins
    t.height = 12 * t.lines + 6;
    Add_Widget_Tooltip(&t);
}
