// Button bar: a row of picture buttons drawn straight onto the screen from one sprite bitmap, and
// the tracking loop that highlights the button under the mouse, shows its tooltip, presses it and
// answers its result; a button may unfold a sub-bar of its own.
//
// The caller owns the bar's description (usually static data), draws it at every screen pass with
// Draw_Button_Bar and calls Track_Button_Bar when its escape area over the bar reports the mouse;
// Track_Button_Bar returns when the mouse has left the bar or a button was chosen.
#pragma once

struct ButtonBar;

// One button; the four pictures lie in the sprite bitmap, each width x height pixels.
struct ButtonBarButton {
    int width, height;
    int normal_x, normal_y;
    int highlighted_x, highlighted_y;
    int inactive_x, inactive_y;
    int pressed_x, pressed_y;
    int x_offset, y_offset;   // top left corner from the bar's x1, y1 (may be negative)
    int state;                // > 0 active; <= 0 inactive: drawn inactive, never chosen
    int result;               // what Track_Button_Bar answers for a click on it
    const char *tooltip;      // lines separated by "\n", or null
    ButtonBar *sub_bar;       // unfolds while the mouse is on the button, or null
};

struct ButtonBar {
    int count;
    int x1, y1, x2, y2;       // the bar's rectangle on the screen
    const char *bitmap;       // sprite bitmap of every button's pictures
    ButtonBarButton *buttons;
};

// States of Draw_Bar_Button_State.
enum ButtonBarState : int {
    BAR_BUTTON_NORMAL = 1,
    BAR_BUTTON_HIGHLIGHTED = 2,
    BAR_BUTTON_INACTIVE = 3,
    BAR_BUTTON_PRESSED = 4
};

// Draws every button normal (state > 0) or inactive; answers the button count.
int Draw_Button_Bar(ButtonBar *bar);
// The clicked button's result; 0 when the mouse leaves the bar or a click hits no active button.
int Track_Button_Bar(ButtonBar *bar);
void Draw_Bar_Button(int bar_x1, int bar_y1, ButtonBarButton *button, ButtonBar *bar);
// state: BAR_BUTTON_*; any other value draws it normal. A button whose own state is <= 0 is
// always drawn inactive.
void Draw_Bar_Button_State(int bar_x1, int bar_y1, ButtonBarButton *button, ButtonBar *bar, int state);
// 1 (the default): each button's rectangle is filled with the background colour before its picture.
void Set_Button_Bar_Background_Fill(int flag);

// The rectangle the tracking follows: the bar's rectangle widened to cover every button, since a
// bar's buttons may stick out of it (a negative offset, buttons taller than the bar). A caller
// places its escape area over this rectangle.
void Button_Bar_Extent(const ButtonBar *bar, int *x1, int *y1, int *x2, int *y2);

// For tests: forgets the saved tooltip and sub-bar screen and switches the background fill on.
void Reset_Button_Bar(void);
