// Widget kit labels, text fields, radio buttons and the bounded number field: each adds items to
// the target area in the kit's font and colour and answers the pixel width it used.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "extras/widgetkit/widgetkit.h"
#include "screenkit/sva.h"
#include "zqhost/host.h"

namespace {

constexpr int kHandCursor = 18;      // hot areas show the hand over clickable labels
constexpr int kSmallBit = 2;         // font code | 2: the small variant of a font
constexpr int kPlainFont = WIDGET_FONT;
constexpr int kPlainSmall = WIDGET_FONT_SMALL;

int style_of(int font) { return font & WIDGET_STYLE_BITS; }
int bold_of(int font) { return font & WIDGET_BOLD; }

// Width of the text without markup in the font code (style bits removed).
int measure(const char *text, int font) {
    if (!text || !*text) return 0;
    Pop_RFont(font & ~WIDGET_STYLE_BITS);
    const int w = Markup_Text_Width(text);
    Push_RFont();
    return w;
}

int grey() { return Nearest_RGB_Color(198, 195, 198); }
int colour_for(int active) { return active ? Widget_Colour() : grey(); }
int is_on(const int *active) { return active ? *active : 1; }

int aligned_x(int x, int width, int align) {
    if (align == 1) return x - width;
    if (align == 4) return x - Near_Int(width / 2.0);
    return x;
}

int aligned_y(int y, int vmode) {
    if (vmode == 0) return y + 9;
    if (vmode == 4) return y + 5;
    return y;
}

// Index label: the text, then the index small and one pixel lower. Shared by the index widgets.
int index_label(int x, int y, const char *text, const char *index, int active) {
    const int area = Widget_Area();
    const int g = bold_of(Widget_Font()) ? 2 : 0;
    const int font = g ? (kPlainFont | WIDGET_BOLD) : kPlainFont;
    const int colour = colour_for(active);
    Add_Text_to_SVA(area, x, y, text, font, colour, 0);
    const int w1 = measure(text, kPlainFont);
    const int w = w1 > 0 ? w1 + 3 + g : g;
    if (!index || !*index) return w;
    Add_Text_to_SVA(area, x + w + 1, y + 1, index, g ? (kPlainSmall | WIDGET_BOLD) : kPlainSmall,
                    colour, 0);
    const int w2 = measure(index, kPlainSmall);
    return w + g + (w2 < 1 ? 1 : w2 + 4);
}

int index_label_aligned(int x, int y, const char *text, const char *index, int vmode, int align,
                        int active) {
    const int area = Widget_Area();
    const int st = style_of(Widget_Font());
    const int w1 = measure(text, kPlainFont);
    const int d = (w1 > 0 ? w1 + 3 : 0) + (st ? 2 : 0);
    const bool has_index = index && *index;
    int width = d;
    if (has_index) {
        const int w2 = measure(index, kPlainSmall);
        width = d + (w2 > 0 ? w2 + 6 : 3) - (st == 0 ? 2 : 0);
    }
    const int ax = aligned_x(x, width, align), ay = aligned_y(y, vmode);
    const int colour = colour_for(active);
    Add_Text_to_SVA(area, ax, ay, text, kPlainFont | st, colour, 0);
    if (has_index) Add_Text_to_SVA(area, ax + d + 1, ay + 1, index, kPlainSmall | st, colour, 0);
    return width;
}

int clickable(int x, int y, const char *text, int value, int *target, int *active) {
    const int area = Widget_Area();
    const int width = Widget_Text_Width(text, Widget_Font());
    const int on = is_on(active);
    Add_Text_to_SVA(area, x, y, text, Widget_Font(), colour_for(on), 0);
    if (on) {
        Add_Hot_Area_to_SVA(area, x, y - 10, x + width, y, value, target);
        Set_Hot_Area_Style_of_SVA(area, kHandCursor);
    }
    return width;
}

int centred(int x, int y, const char *text, int *active) {
    const int width = Widget_Text_Width(text, Widget_Font());
    const int h = Near_Int(width / 2.0);   // 1 for an empty text with a style bit, else 0
    Add_Text_to_SVA(Widget_Area(), x - h, y, text, Widget_Font(), colour_for(is_on(active)), 0);
    return width;
}

// The middle of the target area's view, in content x: the labels are meant to stand in the
// middle of what the user sees of the area.
int area_centre() {
    int w = 0, h = 0;
    SVA_View_Size(Widget_Area(), &w, &h);
    return w / 2;
}

int pale_width(const char *text, int font) {
    const int w = measure(text, font);
    return w > 0 ? w + 5 : 2;
}

}  // namespace

int Near_Int(double v) { return static_cast<int>(v >= 0 ? v + 0.5 : v - 0.5); }

// ---- Labels ---------------------------------------------------------------------------------------

int Put_Label(int x, int y, const char *text, int active) {
    Add_Text_to_SVA(Widget_Area(), x, y, text, Widget_Font(), colour_for(active), 0);
    return Widget_Text_Width(text, Widget_Font());
}

int Put_Label_Centred(int x, int y, const char *text, int *active) {
    return centred(x, y, text, active);
}

int Put_Label_Clickable(int x, int y, const char *text, int value, int *target, int *active) {
    return clickable(x, y, text, value, target, active);
}

int Put_Label_Index(int x, int y, const char *text, const char *index, int *active) {
    return index_label(x, y, text, index, is_on(active));
}

int Put_Label_Index_Aligned(int x, int y, const char *text, const char *index, int vmode,
                            int align, int *active) {
    return index_label_aligned(x, y, text, index, vmode, align, is_on(active));
}

int Widget_Label(int x, int y, const char *text, int *active) {
    if (Widget_Area() < 0) return 0;
    return Put_Label(x, y, text, is_on(active));
}

int Widget_Label_Aligned(int x, int y, const char *text, int vmode, int align, int *active) {
    if (Widget_Area() < 0) return 0;
    const int width = Widget_Text_Width(text, Widget_Font());
    Add_Text_to_SVA(Widget_Area(), aligned_x(x, width, align), aligned_y(y, vmode), text,
                    Widget_Font(), colour_for(is_on(active)), 0);
    return width;
}

int Widget_Label_Index_Aligned(int x, int y, const char *text, const char *index, int vmode,
                               int align, int *active) {
    if (Widget_Area() < 0) return 0;
    return index_label_aligned(x, y, text, index, vmode, align, is_on(active));
}

int Widget_Label_Index(int x, int y, const char *text, const char *index, int *active) {
    if (Widget_Area() < 0) return 0;
    return index_label(x, y, text, index, is_on(active));
}

int Widget_Label_Index_Bold(int x, int y, const char *text, const char *index, int *active) {
    if (Widget_Area() < 0) return 0;
    const int font = Widget_Font();
    Set_Widget_Font(font | WIDGET_BOLD);
    const int w = index_label(x, y, text, index, is_on(active));
    Set_Widget_Font(font);
    return w;
}

int Widget_Label_Printf(int x, int y, const char *format, ...) {
    if (Widget_Area() < 0 || !format) return 0;
    char text[256];   // longer texts are cut at 255 characters
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
    return Put_Label(x, y, text, 1);
}

int Widget_Label_Pale(int x, int y, const char *text, int *active) {
    if (Widget_Area() < 0) return 0;
    const int font = Widget_Font() | WIDGET_PALE;
    Add_Text_to_SVA(Widget_Area(), x, y, text, font, colour_for(is_on(active)), 0);
    return pale_width(text, font);
}

int Widget_Label_Pale_Printf(int x, int y, const char *format, ...) {
    if (Widget_Area() < 0 || !format) return 0;
    char text[256];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
    const int font = Widget_Font() | WIDGET_PALE;
    Add_Text_to_SVA(Widget_Area(), x, y, text, font, Widget_Colour(), 0);
    return pale_width(text, font);
}

int Widget_Label_Small(int x, int y, const char *text, int *active) {
    if (Widget_Area() < 0) return 0;
    const int font = Widget_Font() | kSmallBit;
    Add_Text_to_SVA(Widget_Area(), x, y, text, font, colour_for(is_on(active)), 0);
    return Widget_Text_Width(text, font);
}

int Widget_Label_Small_Bold(int x, int y, const char *text, int *active) {
    if (Widget_Area() < 0) return 0;
    const int font = Widget_Font() | WIDGET_BOLD | kSmallBit;
    Add_Text_to_SVA(Widget_Area(), x, y, text, font, colour_for(is_on(active)), 0);
    return pale_width(text, font);
}

int Widget_Label_Clickable(int x, int y, const char *text, int value, int *target, int *active) {
    if (Widget_Area() < 0) return 0;
    return clickable(x, y, text, value, target, active);
}

int Widget_Label_Centred_In_Area(int y, const char *text, int *active) {
    if (Widget_Area() < 0) return 0;
    return centred(area_centre(), y, text, active);
}

int Widget_Label_Centred(int y, const char *text, int *active) {
    if (Widget_Area() < 0) return 0;
    const int font = Widget_Font();
    const int w = centred(area_centre(), y, text, active);
    Set_Widget_Font(font);
    return w;
}

int Widget_Label_Index_Exponent(int x, int y, const char *text, const char *index,
                                const char *exponent, int *active) {
    if (Widget_Area() < 0) return 0;
    const int on = is_on(active);
    const int r = index_label(x, y, text, index, on);
    if (!exponent || !*exponent) return r;
    const int g = bold_of(Widget_Font()) ? 2 : 0;
    const int k = index && *index ? 1 : 0;
    Add_Text_to_SVA(Widget_Area(), x + r - k, y - 5, exponent,
                    g ? (kPlainSmall | WIDGET_BOLD) : kPlainSmall, colour_for(on), 0);
    const int w3 = measure(exponent, kPlainSmall);
    return g + r + (w3 < 1 ? 0 : w3 + 3) - k;
}

// ---- Text fields and buttons ----------------------------------------------------------------------

int Widget_Text_Field(int x, int y, char *buffer, int /*unused*/, int *state) {
    const int area = Widget_Area();
    if (area < 0 || !buffer) return 0;
    const int s = state ? *state : 0;
    // The field is drawn in font 0, so it is measured there too.
    const int w = measure(buffer, 0);
    const int width = w > 0 ? w + 16 : 13;
    Add_Text_Field_to_SVA(area, x + 7, y, buffer, 0, s == 1 || s == -1 ? Widget_Colour() : grey(),
                          s == 1 ? Widget_Always_On() : Widget_Always_Off());
    Set_Last_Widget(x, y - 13, x + width, y + 5, s);
    return width;
}

// A text field edits as many characters as its buffer holds now, so the buffer is first made
// exactly n characters long: cut after n or padded with blanks.
int Widget_Text_Field_Padded(int x, int y, char *buffer, int n, int *state) {
    if (!buffer) return 0;
    constexpr int kWork = 267;
    if (n < 0) n = 0;
    if (n > kWork - 1) n = kWork - 1;
    char format[32], work[kWork];
    std::snprintf(format, sizeof format, "%%-%d.%ds", n, n);
    std::snprintf(work, sizeof work, format, buffer);
    std::memcpy(buffer, work, static_cast<std::size_t>(n) + 1);
    return Widget_Text_Field(x, y, buffer, 0, state);
}

int Widget_Text_Field_Width(int x, int y, char *buffer, int length, int visible, int *state) {
    Widget_Text_Field_Padded(x, y, buffer, length > visible ? length : visible, state);
    Set_Text_Field_Width_of_SVA(Widget_Area(), visible);
    return visible * 8 + 19;
}

int Widget_Radio_Button(int x, int y, const char *text, int value, int *variable, int *active) {
    const int area = Widget_Area();
    if (area < 0) return 0;
    const int on = is_on(active);
    const int font = Widget_Font();
    const bool chosen = variable && *variable == value && on;
    Add_Radio_Button_to_SVA(area, x + 20, y, text ? text : "", chosen ? (font | WIDGET_BOLD) : font,
                            colour_for(on), value, variable, active);
    int width = 13;
    if (text && *text) {
        const int w = measure(text, font);
        const int s = style_of(font) ? 2 : 0;
        width = w > 0 ? w + 23 + s : (s ? 22 : 20);
    }
    Set_Last_Widget(x, y - 13, x + width, y + 5, on);
    return width;
}

static void clamp_change(intptr_t value) { Clamp_Float_To_Range(reinterpret_cast<double *>(value)); }

// The density of lightweight concrete: edited in kg/m³ and kept between 500 and 2200.
int Widget_Bounded_Float_Field(int x, int y, double *value, int *active) {
    const int area = Widget_Area();
    char format[16];
    std::snprintf(format, sizeof format, "%%%d.%df", 8, 1);
    Add_Float_to_SVA(area, x + 7, y, value, format, style_of(Widget_Font()),
                     colour_for(is_on(active)), active);
    Register_Float_Range(value, 500.0, 2200.0);
    Set_Item_Callback_of_SVA(area, clamp_change);
    return 79;
}
