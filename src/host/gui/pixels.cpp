// Colours and pixel-graphics state. The palette gives every RGB triple asked for an index of its
// own (equal RGB, equal index), so colour checks mean something; the drawing calls keep the state
// the program queries back (colours, view, buffering, raster op). Drawing onto a screen comes with
// the framebuffer; without one the calls draw nothing.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "gui/gui.h"
#include "platform/layer.h"

namespace {

struct Rgb {
    int r, g, b;
};

// The palette grows up to this many entries, then answers the nearest existing colour.
constexpr size_t kPaletteMax = 4096;

struct PixelState {
    std::vector<Rgb> palette = {
        {0, 0, 0}, {255, 255, 255}, {0, 0, 255}, {0, 128, 0}, {255, 0, 0},
        {64, 64, 64}, {212, 208, 200}, {212, 208, 200}};
    int fg = 0, bg = 1;
    int vx1 = 0, vy1 = 0, vx2 = -1, vy2 = -1;  // view; x2 < x1: the whole screen
    int buffering = 0;
    int line_style = 0, fill_style = 0, raster_op = 0;
    int saved_rects = 0;
};

PixelState &px() {
    static PixelState s;
    return s;
}

int Clamp255(int v) { return std::clamp(v, 0, 255); }

// The colour an environment code (-1, -2, ...) stands for.
bool Environment_Colour(int code, Rgb &out) {
    switch (code) {
        case -1: out = {212, 208, 200}; return true;   // background, register bar
        case -21: out = {236, 233, 216}; return true;  // sheet
        case -15: out = {255, 255, 255}; return true;  // frame light
        case -3: out = {128, 128, 128}; return true;   // frame shadow
        case -2: out = {64, 64, 64}; return true;      // frame dark
        case -9: out = {0, 0, 0}; return true;         // text
        case -6: out = {198, 195, 198}; return true;   // disabled
        default: return false;
    }
}

int Colour_Index(int colour) {
    Rgb rgb;
    if (colour < 0 && Environment_Colour(colour, rgb)) return Nearest_Color_Index(rgb.r, rgb.g, rgb.b);
    return colour;
}

}  // namespace

// Predefined indexes (the first palette entries); main assigns WHITE_CI itself.
int BLACK_CI = 0, WHITE_CI = 1, BLUE_CI = 2, GREEN_CI = 3, RED_CI = 4, DGREY_CI = 5, MENUE_CI = 6,
    BUTTON_CI = 7;

int Nearest_Color_Index(int r, int g, int b) {
    PixelState &s = px();
    r = Clamp255(r);
    g = Clamp255(g);
    b = Clamp255(b);
    long best = -1, best_d = 0;
    for (size_t i = 0; i < s.palette.size(); ++i) {
        const Rgb &c = s.palette[i];
        if (c.r == r && c.g == g && c.b == b) return static_cast<int>(i);
        const long d = (c.r - r) * (c.r - r) + (c.g - g) * (c.g - g) + (c.b - b) * (c.b - b);
        if (best < 0 || d < best_d) {
            best = static_cast<long>(i);
            best_d = d;
        }
    }
    if (s.palette.size() < kPaletteMax) {
        s.palette.push_back({r, g, b});
        return static_cast<int>(s.palette.size() - 1);
    }
    return static_cast<int>(best);
}

int Nearest_RGB_Color(int r, int g, int b) { return Nearest_Color_Index(r, g, b); }

int GetKVEColor(int code) {
    Rgb rgb;
    if (Environment_Colour(code, rgb)) return Nearest_Color_Index(rgb.r, rgb.g, rgb.b);
    return code >= 0 ? code : 0;
}

void pxFgc(int colour) { px().fg = Colour_Index(colour); }
void pxBgc(int colour) { px().bg = Colour_Index(colour); }
int pxQFgc(void) { return px().fg; }

void pxQCR(int colour, int *r, int *g, int *b) {
    PixelState &s = px();
    const int i = Colour_Index(colour);
    Rgb c{0, 0, 0};
    if (i >= 0 && static_cast<size_t>(i) < s.palette.size()) c = s.palette[static_cast<size_t>(i)];
    if (r) *r = c.r;
    if (g) *g = c.g;
    if (b) *b = c.b;
}

void pxCls(void) {}

void pxView(int x1, int y1, int x2, int y2) {
    PixelState &s = px();
    s.vx1 = x1;
    s.vy1 = y1;
    s.vx2 = x2;
    s.vy2 = y2;
}

void pxQVwp(int *x1, int *y1, int *x2, int *y2) {
    zqhost::detail::Ensure_Init();
    PixelState &s = px();
    const bool whole = s.vx2 < s.vx1;
    if (x1) *x1 = whole ? 0 : s.vx1;
    if (y1) *y1 = whole ? 0 : s.vy1;
    if (x2) *x2 = whole ? NPIXEL_X - 1 : s.vx2;
    if (y2) *y2 = whole ? NPIXEL_Y - 1 : s.vy2;
}

int pxBuff(int mode) {
    PixelState &s = px();
    const int prev = s.buffering;
    s.buffering = mode;
    return prev;
}

void pxFlsh(void) {}
void pxLine(int, int, int, int) {}
void pxRect(int, int, int, int) {}
void pxFill(int, const int *, const int *) {}
void pxTri(int, int, int, int, int, int) {}
void pxTkLn(int, int, int, int, int) {}
void pxArc(int, int, int, double, double, int) {}
void pxCrcl(int, int, int) {}
void pxDot(int, int) {}
void pxMask(int, int, int, int, const void *, int) {}
void pxSLn(int style) { px().line_style = style; }
void pxSULn(unsigned) {}
void pxSFA(int style) { px().fill_style = style; }
void pxSUFA(const void *) {}
void pxSBop(int op) { px().raster_op = op; }

int pxQSvR(int x1, int y1, int x2, int y2) {
    const int w = std::abs(x2 - x1) + 1, h = std::abs(y2 - y1) + 1;
    return w * h * 4 + 16;  // 32-bit pixels and a small header
}

void pxSvRc(int, int, int, int, void *) {}
void pxStRc(int, int, int, int, const void *) {}
void Save_Screen_Rectangle(int, int, int, int) { ++px().saved_rects; }
void Restore_Screen_Rectangle(void) {
    if (px().saved_rects > 0) --px().saved_rects;
}

void pxDrawDIB(const HostDib *, int, int, int, int) {}
void pxDrawTransparentDIB(const char *, int, int, int, int, int, int, int, int, int) {}
void pxDrawTransparentDIB(const HostDib *, int, int, int, int, int, int, int, int, int) {}
void pxDrawPartialTransparentDIB(const char *, int, int, int, int, int, int, int, int, int, int, int,
                                 int, int) {}
void pxDrawPartialTransparentDIB(const HostDib *, int, int, int, int, int, int, int, int, int, int,
                                 int, int, int) {}
void Draw_RPC_File(const char *, int, int) {}
void Draw_TreeViewImage(const void *, int, int) {}

// ---- Button pictures ------------------------------------------------------------------------

namespace {

// 16 x 16 one-bit pictures, two bytes a row, most significant bit leftmost.
const uint8_t kTick[32] = {0x00, 0x00, 0x00, 0x02, 0x00, 0x06, 0x00, 0x0E, 0x00, 0x1C, 0x00, 0x38,
                           0x40, 0x70, 0xE0, 0xE0, 0xF1, 0xC0, 0x7B, 0x80, 0x3F, 0x00, 0x1E, 0x00,
                           0x0C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
const uint8_t kCross[32] = {0x00, 0x00, 0x60, 0x06, 0x70, 0x0E, 0x38, 0x1C, 0x1C, 0x38, 0x0E, 0x70,
                            0x07, 0xE0, 0x03, 0xC0, 0x03, 0xC0, 0x07, 0xE0, 0x0E, 0x70, 0x1C, 0x38,
                            0x38, 0x1C, 0x70, 0x0E, 0x60, 0x06, 0x00, 0x00};
const uint8_t kMore[32] = {0x00, 0x00, 0x00, 0x00, 0x42, 0x00, 0x63, 0x00, 0x31, 0x80, 0x18, 0xC0,
                           0x0C, 0x60, 0x06, 0x30, 0x06, 0x30, 0x0C, 0x60, 0x18, 0xC0, 0x31, 0x80,
                           0x63, 0x00, 0x42, 0x00, 0x00, 0x00, 0x00, 0x00};

}  // namespace

const HostImage SYMBOLIC_OK_RASTER[1] = {{16, 16, 1, kTick, {3, 0, 0, 0, 0, 0, 0, 0}}};
const HostImage SYMBOLIC_BREAK_RASTER[1] = {{16, 16, 1, kCross, {4, 0, 0, 0, 0, 0, 0, 0}}};
const HostImage SYMBOLIC_MORE_RASTER[1] = {{16, 16, 1, kMore, {0, 0, 0, 0, 0, 0, 0, 0}}};
