// Small screen services on the host's pixel calls, shared by sheets, dialogs and widgets: texts in
// a host font at a pixel position (in a colour, or in the colour of an input state), the strip
// behind a text field, text widths, lighter and darker shades of a colour, the zoom animation of a
// frame, the sheet button with the eye, and two pop-up menus whose items are pictures cut from one
// bitmap. Coordinates are screen pixels. A function that changes the foreground colour or the
// font for its own drawing puts it back, unless its comment says otherwise.
#pragma once

#include "zqhost/host.h"

// A button face for Add_Single_Button_to_PS: rows top to bottom, most significant bit first.
struct PixelRaster {
    int width;
    int height;
    int bytes_per_row;   // 0 = no picture
    unsigned char *bits;
};

// Pop-up menu of pictures (passed by value).
struct BitmapMenuSpec {
    int origin_x, origin_y;   // where the opening animation starts (the calling button)
    int left, top;            // wanted position of the menu
    const char *title;
    int item_width, item_height;
    int item_count;
    const char *const *item_texts;   // tooltips; the column menu's labels too
    const char *bitmap;              // pictures side by side (row) or one below the other
                                     // (column), 5 pixels apart
};

namespace screen_texts {
// Width of the text in the font plus 3, plus 2 more for a bold font code (0x10000); the bold bit
// is not part of the measurement. (The screen kit's Text_Width_in_Font is the plain width.)
int Text_Width_in_Font(const char *text, int font);
}  // namespace screen_texts

// The field strip (x - 1, y + 3)-(x + 8 characters, y - 10) in colour; the colour stays set.
void Draw_Field_Rect(int x, int y, double characters, int colour);
// The same strip in the environment background.
void Draw_Field_Background(int x, int y, double characters);
void Draw_Text_Font_Color(int x, int y, const char *text, int font, int colour);
// State -1 disabled colour, 0 the background (hidden), any other the text colour.
void Draw_Text_By_State(int x, int y, const char *text, int font, int state);
// Seven frames from the start rectangle to the end rectangle, XOR-drawn, 10 ms each.
void Zoom_Frame(int sx1, int sy1, int sx2, int sy2, int ex1, int ey1, int ex2, int ey2);
// Lightness of an RGB triple changed by percent (positive lighter, negative darker), in place.
void Shade_RGB(int *red, int *green, int *blue, double percent);
int Shade_Color(int colour, double percent);
// Width and height stored, no picture, (width + 7) / 8 zero bytes owned by the caller.
int Init_Empty_Raster(PixelRaster *raster, int width, int height);
// The eye button ("optische Kontrolle") yielding code; the button handle.
int Add_Visual_Check_Button(int x, int y, int code);
// Modal picture menus: the item chosen (1 ... count), 99 for a click outside, -1 when the host
// answered count + 1.
int Bitmap_Menu_Row(BitmapMenuSpec layout);
int Bitmap_Menu_Column(BitmapMenuSpec layout);

// The host picture of a raster (one black plane); valid while the raster's bits are.
HostImage Raster_Image(const PixelRaster &raster);

// Test support: the menus' remembered mouse places back to the start.
void Screen_Texts_Reset_For_Tests(void);
