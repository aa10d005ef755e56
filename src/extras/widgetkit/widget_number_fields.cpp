// Number fields and short labels of the widget kit: doubles and ints with a printf format of fixed
// width, values shown in other units while a dialog runs, fields that hint at a limit and clamp
// to it, fields with a label or symbol in front and a unit behind, a check button with its text,
// and labels underlined or standing on a box.
#include <cstdio>

#include "extras/message.h"
#include "extras/pixel/screen_texts.h"
#include "extras/widgetkit/widget_internal.h"
#include "extras/widgetkit/widgetkit.h"
#include "itools/numeric.h"
#include "screenkit/sva.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"

namespace {

int grey() { return Nearest_RGB_Color(198, 195, 198); }
int bold() { return Widget_Font() & WIDGET_BOLD ? 1 : 0; }
int state_of(const int *state) { return state ? *state : 0; }

// A field of w characters: 8 pixels a character and 15 for the frame; the host field at x + 7.
int Field_Width(int chars) { return chars * 8 + 15; }

int Plain_Width(const char *text) {
    if (!text || !*text) return 0;
    Pop_RFont(Widget_Font() & ~WIDGET_STYLE_BITS);
    const int w = Markup_Text_Width(text);
    Push_RFont();
    return w;
}

// The field itself in the colour its state asks for: editable, shown on a light grey box, or
// greyed out.
int Place_Field(int x, int y, double *value, const char *format, int chars, int colour, int state) {
    const int area = Widget_Area();
    const int w = Field_Width(chars);
    int text_colour = colour;
    if (state == -1) {
        Add_Filled_Rect_to_SVA(area, x, y + 5, x + w - 1, y - 13, Nearest_RGB_Color(220, 220, 220));
        text_colour = Shade_Color(colour, 40.0);
    } else if (state != 1) {
        text_colour = grey();
    }
    Add_Float_to_SVA(area, x + 7, y, value, format, Widget_Font(), text_colour,
                     state == 1 ? Widget_Always_On() : Widget_Always_Off());
    Set_Last_Widget(x, y - 13, x + w, y + 5, state);
    return w;
}

int Double_Field(int x, int y, double *value, int chars, int decimals, int colour, int state) {
    char format[24];
    std::snprintf(format, sizeof format, "%%%d.%df", chars, decimals);
    return Place_Field(x, y, value, format, chars, colour, state);
}

// A unit or label after a field, grey when the state is 0.
int Trailing_Text(int x, int y, const char *text, int state) {
    if (!text || !*text) return 0;
    return Put_Label(x, y, text, state != 0);
}

}  // namespace

int Number_Field(int x, int y, double *value, int width, int decimals, int *state) {
    if (Widget_Area() < 0 || width < 1 || !value) return 0;
    return Double_Field(x, y, value, width, decimals, Widget_Colour(), state_of(state));
}

int Number_Field_Coloured(int x, int y, double *value, int width, int decimals, int colour,
                          int *state) {
    if (Widget_Area() < 0 || width < 1 || !value) return 0;
    const int kept = Widget_Colour();
    Set_Widget_Colour(colour);
    const int w = Double_Field(x, y, value, width, decimals, colour, state_of(state));
    Set_Widget_Colour(kept);
    return w;
}

int Scaled_Number_Field(int x, int y, double *value, double factor, int width, int decimals,
                        int *state) {
    if (Widget_Area() < 0 || width < 1 || !value) return 0;
    if (factor != 1.0) Register_Scaled_Value(value, factor);
    return Double_Field(x, y, value, width, decimals, Widget_Colour(), state_of(state));
}

static int Int_Field(int x, int y, int *value, int width, bool clamp, int min, int max, int *state) {
    if (Widget_Area() < 0 || width < 1 || !value) return 0;
    double *mirror = Register_Int_As_Double(value);
    if (clamp) {
        if (*mirror < min) *mirror = min;
        if (*mirror > max) *mirror = max;
    }
    *value = Near_Int(*mirror);
    char format[24];
    std::snprintf(format, sizeof format, "%%%d.0f", width);
    return Place_Field(x, y, mirror, format, width, Widget_Colour(), state_of(state));
}

int Int_Number_Field(int x, int y, int *value, int width, int *state) {
    return Int_Field(x, y, value, width, false, 0, 0, state);
}

int Int_Number_Field_Clamped(int x, int y, int *value, int width, int min, int max, int *state) {
    return Int_Field(x, y, value, width, true, min, max, state);
}

// The check runs at every build: a value typed beyond a limit gives one hint at the next redraw
// and is then clamped. Limits are in the shown units.
int Limited_Number_Field(int x, int y, double *value, double factor, int width, int decimals,
                         double min, double max, const char *name, int *state) {
    if (!value) return 0;
    const int w = Scaled_Number_Field(x, y, value, factor, width, decimals, state);
    if (name) {
        char format[80];
        if (Round_Decimals(*value - max, decimals) > 0) {
            std::snprintf(format, sizeof format, "%%s darf den Wert %%.%df nicht überschreiten"_cp,
                          decimals);
            Hint_Message_Mode(0, format, name, max);
        } else if (Round_Decimals(*value - min, decimals) < 0) {
            std::snprintf(format, sizeof format, "%%s darf den Wert %%.%df nicht unterschreiten"_cp,
                          decimals);
            Hint_Message_Mode(0, format, name, min);
        }
    }
    if (*value < min) *value = min;
    if (*value > max) *value = max;
    return w;
}

int Labelled_Number_Field(int x, int y, const char *label, double *value, int width, int decimals,
                          const char *unit, int *state) {
    if (Widget_Area() < 0 || width < 1 || !value) return 0;
    const int s = state_of(state);
    const int lw = Plain_Width(label);
    if (label && *label) Put_Label(x, y, label, s != 0);
    const int fx = x + (lw > 0 ? lw + 8 : 5) - (bold() ? 0 : 2);
    const int fw = Double_Field(fx, y, value, width, decimals, Widget_Colour(), s);
    const int ux = fx + fw + 3;
    const int uw = Trailing_Text(ux, y, unit, s);
    return uw > 0 ? ux + uw - x : fx + fw - x;
}

int Symbol_Scaled_Field(int x, int y, const char *symbol, const char *subscript, double *value,
                        double factor, int width, int decimals, const char *unit,
                        int *const *state_holder) {
    if (Widget_Area() < 0 || width < 1 || !value) return 0;
    int *state = state_holder ? *state_holder : nullptr;
    int on = state_of(state) != 0;
    int sw = 0;
    if (symbol && *symbol) sw = Put_Label_Index(x, y, symbol, subscript, &on);
    const int fx = x + sw + 3;
    const int fw = Scaled_Number_Field(fx, y, value, factor, width, decimals, state);
    const int ux = fx + fw + 3;
    const int uw = Trailing_Text(ux, y, unit, state_of(state));
    return uw > 0 ? ux + uw - x : fx + fw - x;
}

int Check_Button_Widget(int x, int y, const char *text, int *variable, int *state) {
    const int area = Widget_Area();
    if (area < 0) return 0;
    const int s = state_of(state);
    const bool has_text = text && *text;
    if ((s == 1 || s == -1) && Widget_Fill_Colour() == Nearest_RGB_Color(255, 251, 240))
        Add_Filled_Rect_to_SVA(area, x, y - 10, x + 10, y, Nearest_Color_Index(255, 255, 255));
    const int font = variable && *variable && s != 0 ? (Widget_Font() | WIDGET_BOLD) : Widget_Font();
    const int colour = s == 1 || s == -1 ? Widget_Colour() : grey();
    Add_Check_Button_to_SVA(area, x + 20, y, text, font, colour, variable,
                            s == 1 ? Widget_Always_On() : Widget_Always_Off());
    if (s == -1 && has_text) Add_Text_to_SVA(area, x + 20, y, text, Widget_Font(), colour, 0);
    const int width = has_text ? Plain_Width(text) + 25 - (bold() ? 0 : 2) : 13;
    Set_Last_Widget(x, y - 13, x + width, y + 5, s);
    return width;
}

// ---- Labels with a line or a box -----------------------------------------------------------------

int Underlined_Label(int x, int y, const char *text, int *state) {
    if (Widget_Area() < 0) return 0;
    const int w = Plain_Width(text);
    const int b = bold() ? 2 : 0;
    Kit_Line(x - 2, y + 3, x + w + 5 + b, y + 3);
    Put_Label(x, y, text, state_of(state) != 0);
    return w + 9 - (b ? 0 : 2);
}

int Highlighted_Label(int x, int y, const char *text, int *state) {
    if (Widget_Area() < 0) return 0;
    const int w = Plain_Width(text);
    const int b = bold() ? 2 : 0;
    Kit_Filled_Rectangle(x - 3, y + 5, x + w + 6 + b, y - 12);
    Put_Label(x, y, text, state_of(state) != 0);
    return w + 11 - (b ? 0 : 2);
}

int Framed_Label(int x, int y, const char *text, int *state) {
    if (Widget_Area() < 0) return 0;
    const int w = Plain_Width(text);
    const int b = bold() ? 2 : 0;
    Kit_Filled_Rectangle(x - 3, y + 5, x + w + 6 + b, y - 12);
    return Widget_Label_Pale(x, y, text, state) + 6;
}
