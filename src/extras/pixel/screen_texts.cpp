// Screen texts by colour or input state, field strips, text widths, colour shading in the HSL
// model, the zoom animation of a frame, the eye button and the two picture menus.
#include "extras/pixel/screen_texts.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "itools/memory.h"
#include "screenkit/sva.h"
#include "zqhost/cp850.h"

namespace {

// Environment colours of texts: the normal text, a shown but disabled one, the background.
constexpr int kTextColour = -9;
constexpr int kDisabledColour = -6;
constexpr int kBackgroundColour = -1;

// The eye of the visual-check button: 35 x 20 pixels, 5 bytes a row.
unsigned char kEyeBits[20 * 5] = {
    0x00, 0x00, 0x00, 0x00, 0x00,  0x00, 0x00, 0x00, 0x00, 0x00,  0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x0F, 0xFF, 0x80, 0x00,  0x00, 0x70, 0x00, 0x70, 0x00,  0x01, 0x80, 0xF8, 0x0C, 0x00,
    0x06, 0x03, 0xFE, 0x03, 0x00,  0x08, 0x07, 0x8F, 0x00, 0x80,  0x10, 0x0F, 0x07, 0x80, 0x40,
    0x20, 0x0F, 0x07, 0x80, 0x20,  0x20, 0x0F, 0x07, 0x80, 0x20,  0x10, 0x0F, 0x07, 0x80, 0x40,
    0x08, 0x07, 0x8F, 0x00, 0x80,  0x06, 0x03, 0xFE, 0x03, 0x00,  0x01, 0x80, 0xF8, 0x0C, 0x00,
    0x00, 0x70, 0x00, 0x70, 0x00,  0x00, 0x0F, 0xFF, 0x80, 0x00,  0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00,  0x00, 0x00, 0x00, 0x00, 0x00,
};
const PixelRaster kEye = {35, 20, 5, kEyeBits};

// Where the mouse was left in each menu, relative to its top left corner.
struct MenuMouse {
    bool used = false;
    int x = 0, y = 0;
};
MenuMouse row_mouse, column_mouse;

// Zoom_Frame: seven frames, the last one the end rectangle.
constexpr int kZoomSteps = 6;
constexpr int kZoomPauseMs = 10;

// Picture menus: pictures 5 pixels apart, transparent grey in the bitmap.
constexpr int kItemGap = 5;
constexpr int kTransparent = 192;
constexpr int kOutside = 99;  // the menus' answer for a press outside

int round_half_away(double v) { return static_cast<int>(v >= 0 ? v + 0.5 : v - 0.5); }

void frame(int x1, int y1, int x2, int y2) {
    pxLine(x1, y1, x2, y1);
    pxLine(x2, y1, x2, y2);
    pxLine(x2, y2, x1, y2);
    pxLine(x1, y2, x1, y1);
}

int title_width(const char *title) {
    if (!title) return 0;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    pxQTxX(title, static_cast<int>(std::strlen(title)), &x1, &y1, &x2, &y2);
    return x2 - x1;
}

void bold_title(int x, int y, const char *title) {
    if (!title) return;
    const int colour = pxQFgc();
    pxFgc(BLACK_CI);
    const int n = static_cast<int>(std::strlen(title));
    pxText(x, y, title, n);
    pxText(x + 1, y, title, n);  // twice, one pixel apart: bold
    pxFgc(colour);
}

// One button a picture, yielding its item number (1 ...), dx, dy apart; the handles (the caller
// releases them).
int *add_item_buttons(const BitmapMenuSpec &layout, int x, int y, int dx, int dy, const HostImage *face) {
    const int n = layout.item_count;
    int *buttons = static_cast<int *>(Mem_Realloc(nullptr, std::max(n, 1) * static_cast<int>(sizeof(int)), 1));
    for (int k = 0; k < n; ++k) {
        buttons[k] = Add_Single_Button_to_PS(x + k * dx, y + k * dy, 1, k + 1, nullptr, face, 0);
        Change_Action_State_PS(buttons[k], 0);
        Reset_Button_Frame(buttons[k]);
        Set_Comment_to_Button_PS(buttons[k], layout.item_texts ? layout.item_texts[k] : "");
    }
    return buttons;
}

// A press anywhere outside the menu's buttons yields 99; then the sheet is shown.
// The menu's sheet, width by height at the layout's place (kept on the screen), zoomed open from
// the layout's origin; x1, y1, x2, y2 its frame.
void open_menu_sheet(const BitmapMenuSpec &layout, int width, int height, int &x1, int &y1, int &x2, int &y2) {
    x1 = layout.left;
    y1 = layout.top;
    x2 = layout.left + width;
    y2 = layout.top + height;
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    Zoom_Frame(layout.origin_x, layout.origin_y, layout.origin_x + width / 2, layout.origin_y + height / 2, x1, y1, x2, y2);
    Define_Prop_Sheet(x1, y1, x2, y2, 0, 0, "", layout.item_count, 0);
}

void close_on_outside_click(int x1, int y1, int x2, int y2) {
    Add_Escape_Area_to_PS(x1, y1, x2, y2, 1, kOutside);
    Set_ClickOutsideEvent_to_PS(kOutside);
    Activate_Prop_Sheet();
}

// The modal part both menus share: mouse placed, sheet run, the mouse place kept.
int run_menu(int x1, int y1, int count, MenuMouse &mouse, int first_x, int first_y) {
    if (!mouse.used) {
        mouse.used = true;
        mouse.x = first_x;
        mouse.y = first_y;
    }
    msStCu(x1 + mouse.x, y1 + mouse.y);
    const int code = Edit_Prop_Sheet();
    GetKVEMessage(1, nullptr);  // the release that chose stays out of the caller's loop
    int mx = 0, my = 0, buttons = 0;
    msStat(&mx, &my, &buttons);
    mouse.x = mx - x1;
    mouse.y = my - y1;
    Undefine_Prop_Sheet();
    return code == count + 1 ? -1 : code;
}

// Buttons snapped over their pictures, the menu run, its storage released, the font put back.
int finish_menu(int *buttons, PixelRaster *face, int x1, int y1, int count, MenuMouse &mouse, int first_x,
                int first_y) {
    for (int k = 0; k < count; ++k) Snap_Colored_Layout_of_Single_Button(buttons[k], 0);
    pxBuff(pxBuff(-1));
    const int result = run_menu(x1, y1, count, mouse, first_x, first_y);
    Mem_Free(&buttons);
    Mem_Free(&face->bits);
    Push_RFont();
    return result;
}

}  // namespace

int screen_texts::Text_Width_in_Font(const char *text, int font) {
    const bool bold = (font & 0x10000) != 0;
    Pop_RFont(font & ~0x10000);
    const int w = Text_Width(text);
    Push_RFont();
    return w + 3 + (bold ? 2 : 0);
}

void Draw_Field_Rect(int x, int y, double characters, int colour) {
    pxFgc(colour);
    pxRect(x - 1, y + 3, static_cast<int>(x + 8 * characters), y - 10);
}

void Draw_Field_Background(int x, int y, double characters) {
    const int colour = pxQFgc();
    Draw_Field_Rect(x, y, characters, GetKVEColor(kBackgroundColour));
    pxFgc(colour);
}

void Draw_Text_Font_Color(int x, int y, const char *text, int font, int colour) {
    if (!text) return;
    const int previous = pxQFgc();
    pxFgc(colour);
    Pop_RFont(font);
    pxText(x, y, text, static_cast<int>(std::strlen(text)));
    Push_RFont();
    pxFgc(previous);
}

void Draw_Text_By_State(int x, int y, const char *text, int font, int state) {
    const int colour = state == -1 ? kDisabledColour : state != 0 ? kTextColour : kBackgroundColour;
    Draw_Text_Font_Color(x, y, text, font, colour);
}

void Zoom_Frame(int sx1, int sy1, int sx2, int sy2, int ex1, int ey1, int ex2, int ey2) {
    const int colour = pxQFgc();
    pxFgc(1);
    pxSBop(3);  // XOR: the second drawing of a frame takes it away again
    const auto at = [](int start, int end, int k) {
        const float step = static_cast<float>(end - start) * static_cast<float>(k) / kZoomSteps;
        return static_cast<int>(static_cast<float>(start) + step);
    };
    for (int k = 0; k <= kZoomSteps; ++k) {
        const int x1 = at(sx1, ex1, k), y1 = at(sy1, ey1, k), x2 = at(sx2, ex2, k), y2 = at(sy2, ey2, k);
        frame(x1, y1, x2, y2);
        pxFlsh();
        KVESleep(kZoomPauseMs);
        frame(x1, y1, x2, y2);
    }
    pxFgc(colour);
    pxSBop(0);
}

// HSL in its double-hexcone form: hue in turns, saturation and lightness 0 to 1.
void Shade_RGB(int *red, int *green, int *blue, double percent) {
    const double r = *red / 255.0, g = *green / 255.0, b = *blue / 255.0;
    const double max = std::max({r, g, b}), min = std::min({r, g, b});
    const double L = (max + min) / 2;
    double H = 0.0, S = 0.0;
    const double d = max - min;
    if (L > 0 && d > 0) {
        S = max + min <= 1 ? d / (max + min) : d / (2 - (max + min));
        double sixths;
        if (r == max) sixths = g == min ? 5 + (max - b) / d : 1 - (max - g) / d;
        else if (g == max) sixths = b == min ? 1 + (max - r) / d : 3 - (max - b) / d;
        else sixths = r == min ? 3 + (max - g) / d : 5 - (max - r) / d;
        H = sixths / 6;
        if (H >= 1.0) H = 0.0;  // one full turn is red again
    }
    const double Lp = L * (1 + percent / 100);
    const double v = Lp <= 0.5 ? Lp * (1 + S) : Lp + S - Lp * S;
    double out[3] = {0.0, 0.0, 0.0};
    if (v > 0) {
        const double m = 2 * Lp - v;
        const int sextant = static_cast<int>(6 * H);
        const double f = 6 * H - sextant;
        const double t = v * ((v - m) / v) * f;
        const double rising = m + t, falling = v - t;
        switch (sextant) {
            case 0: out[0] = v; out[1] = rising; out[2] = m; break;
            case 1: out[0] = falling; out[1] = v; out[2] = m; break;
            case 2: out[0] = m; out[1] = v; out[2] = rising; break;
            case 3: out[0] = m; out[1] = falling; out[2] = v; break;
            case 4: out[0] = rising; out[1] = m; out[2] = v; break;
            default: out[0] = v; out[1] = m; out[2] = falling; break;
        }
    }
    *red = round_half_away(out[0] * 255);
    *green = round_half_away(out[1] * 255);
    *blue = round_half_away(out[2] * 255);
}

int Shade_Color(int colour, double percent) {
    int r = 0, g = 0, b = 0;
    pxQCR(colour, &r, &g, &b);
    Shade_RGB(&r, &g, &b, percent);
    return Nearest_RGB_Color(r, g, b);
}

int Init_Empty_Raster(PixelRaster *raster, int width, int height) {
    raster->width = width;
    raster->height = height;
    raster->bytes_per_row = 0;
    raster->bits = static_cast<unsigned char *>(Mem_Realloc(nullptr, (width + 7) / 8, 1));
    return 0;
}

HostImage Raster_Image(const PixelRaster &raster) {
    HostImage img{};
    img.width = raster.width;
    img.height = raster.height;
    // The host reads planes of (width + 7) / 8 bytes a row; a raster of another row length, or
    // none, shows an empty face of its size.
    const bool picture = raster.bits && raster.bytes_per_row > 0 && raster.bytes_per_row == (raster.width + 7) / 8;
    img.ncolours = picture ? 1 : 0;
    img.planes = picture ? raster.bits : nullptr;
    img.colour[0] = BLACK_CI;
    return img;
}

int Add_Visual_Check_Button(int x, int y, int code) {
    static HostImage eye = Raster_Image(kEye);  // the button keeps the picture's address
    const int button = Add_Single_Button_to_PS(x, y, 1, code, nullptr, &eye, 0);
    Reset_Button_Frame(button);
    Set_Comment_to_Button_PS(button, "optische Kontrolle"_cp);
    return button;
}

int Bitmap_Menu_Row(BitmapMenuSpec layout) {
    const int n = layout.item_count, w = layout.item_width, h = layout.item_height;
    PixelRaster face;
    Init_Empty_Raster(&face, w, h);
    const HostImage face_image = Raster_Image(face);
    Pop_RFont(0);
    const int tw = title_width(layout.title);
    const int fh = RFONT_HEIGHT;
    const int bw = n * w + kItemGap * (n - 1);
    int width, start, title_x, first_x;
    if (bw + 16 >= tw) {
        width = bw + 16;
        start = 7;
        title_x = (width - tw) / 2;
        first_x = w / 2 + 8;
    } else {
        // A title wider than the pictures: the buttons are centred under it.
        width = tw + 16;
        title_x = 8;
        const int c = (width - bw) / 2;
        start = c - 1;
        first_x = w / 2 + c;
    }
    int x1, y1, x2, y2;
    open_menu_sheet(layout, width, fh + h + 20, x1, y1, x2, y2);
    int *buttons = add_item_buttons(layout, x1 + start, y1 + fh + 12, w + kItemGap, 0, &face_image);
    close_on_outside_click(x1, y1, x2, y2);
    // The layer paints a sheet when it is activated: title and pictures go on top of it.
    bold_title(x1 + title_x, y1 + fh + 6, layout.title);
    pxDrawTransparentDIB(layout.bitmap, x1 + start + 1, y1 + fh + 13, x1 + start + n * (w + kItemGap) + 1, y1 + fh + 13 + h,
                         201, -1, kTransparent, kTransparent, kTransparent);
    return finish_menu(buttons, &face, x1, y1, n, row_mouse, first_x, h / 2 + fh + 12);
}

int Bitmap_Menu_Column(BitmapMenuSpec layout) {
    const int n = layout.item_count, w = layout.item_width, h = layout.item_height;
    PixelRaster face;
    Init_Empty_Raster(&face, w, h);
    const HostImage face_image = Raster_Image(face);
    Pop_RFont(0);
    const int tw = title_width(layout.title);
    const int fh = RFONT_HEIGHT;
    int width = std::max(w + 16, tw + 16);
    for (int k = 0; k < n; ++k)
        width = std::max(width, title_width(layout.item_texts ? layout.item_texts[k] : "") + w + 21);
    int x1, y1, x2, y2;
    open_menu_sheet(layout, width, fh + n * (h + kItemGap) + 15, x1, y1, x2, y2);
    int *buttons = add_item_buttons(layout, x1 + width - w - 8, y1 + fh + 12, 0, h + kItemGap, &face_image);
    close_on_outside_click(x1, y1, x2, y2);
    bold_title(x1 + 8, y1 + fh + 6, layout.title);
    for (int k = 0; k < n && layout.item_texts; ++k) {
        const char *label = layout.item_texts[k] ? layout.item_texts[k] : "";
        pxText(x1 + 8, y1 + fh + 12 + k * (h + kItemGap) + 1 + (h + fh) / 2, label, static_cast<int>(std::strlen(label)));
    }
    pxDrawTransparentDIB(layout.bitmap, x1 + width - w - 7, y1 + fh + 13, x1 + width - 7, y1 + fh + 13 + n * (h + kItemGap),
                         201, -1, kTransparent, kTransparent, kTransparent);
    return finish_menu(buttons, &face, x1, y1, n, column_mouse, w / 2 + 8, h / 2 + fh + 12);
}

void Screen_Texts_Reset_For_Tests(void) {
    row_mouse = MenuMouse{};
    column_mouse = MenuMouse{};
}
