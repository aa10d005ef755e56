// Colours and the program's pixel graphics. Every call draws into the framebuffer at once, with
// exact integer results: inclusive rectangles, Bresenham lines, even-odd polygon fills whose
// outline is drawn too, thick lines as quadrilaterals, arcs and circles as polygons, no
// anti-aliasing. The clip rectangle (pxView), the raster operation (copy or XOR), the line pattern
// and the fill pattern apply to every call. The palette gives every RGB triple asked for an index
// of its own (equal RGB, equal index), so colour checks mean something.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gui/fonts.h"
#include "gui/gui.h"
#include "gui/screen.h"
#include "platform/layer.h"

using namespace zqhost::detail;

namespace {

struct RgbT {
    int r, g, b;
};

// The palette grows up to this many entries, then answers the nearest existing colour.
constexpr size_t kPaletteMax = 4096;

struct PixelState {
    std::vector<RgbT> palette = {{0, 0, 0},    {255, 255, 255}, {0, 0, 255},     {0, 128, 0},
                                 {255, 0, 0},  {64, 64, 64},    {212, 208, 200}, {212, 208, 200}};
    int fg = 0, bg = 1;
    int vx1 = 0, vy1 = 0, vx2 = -1, vy2 = -1;  // view; x2 < x1: the whole screen
    int line_style = 0;                        // 0 solid, 2 dashed, other: the user pattern
    uint32_t line_pattern = 0xFFFFFFFFu;
    int fill_style = 0;                        // 0 solid, other: the user pattern
    uint8_t fill_pattern[32] = {};
    bool fill_pattern_set = false;
    int raster_op = 0;                         // 0 copy, 3 XOR
    std::vector<Saved> saved_rects;            // Save_Screen_Rectangle stack
};

PixelState &px() {
    static PixelState s;
    return s;
}

int Clamp255(int v) { return std::clamp(v, 0, 255); }

// The colour an environment code (-1, -2, ...) stands for.
bool Environment_Colour(int code, RgbT &out) {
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
    RgbT rgb;
    if (colour < 0 && Environment_Colour(colour, rgb)) return Nearest_Color_Index(rgb.r, rgb.g, rgb.b);
    return colour;
}

// ---- The clipped, raster-op'd pixel writer of one call ---------------------------------------

struct Painter {
    Screen &s;
    int cx1, cy1, cx2, cy2;  // clip: view within the screen
    uint32_t rgb;
    bool xor_op;
    int bx1 = 1 << 30, by1 = 1 << 30, bx2 = -(1 << 30), by2 = -(1 << 30);  // touched box

    explicit Painter(uint32_t colour) : s(Scr()), rgb(colour), xor_op(px().raster_op == 3) {
        Clip_Rect(cx1, cy1, cx2, cy2);
    }
    ~Painter() { flush(); }
    // What was drawn becomes due for presenting.
    void flush() {
        if (bx2 >= bx1) Mark_Dirty(bx1, by1, bx2, by2);
        bx1 = by1 = 1 << 30;
        bx2 = by2 = -(1 << 30);
    }
    void put(int x, int y) {
        if (x < cx1 || x > cx2 || y < cy1 || y > cy2) return;
        uint32_t &d = s.pixels[static_cast<size_t>(y) * s.w + x];
        d = xor_op ? (d ^ rgb) & 0xFFFFFFu : rgb;
        bx1 = std::min(bx1, x);
        by1 = std::min(by1, y);
        bx2 = std::max(bx2, x);
        by2 = std::max(by2, y);
    }
    // A horizontal run, with the fill pattern (bits of a 16 x 16 cell, set bits painted).
    void span(int xa, int xb, int y) {
        if (y < cy1 || y > cy2) return;
        xa = std::max(xa, cx1);
        xb = std::min(xb, cx2);
        const PixelState &p = px();
        const bool pattern = p.fill_style != 0 && p.fill_pattern_set;
        for (int x = xa; x <= xb; ++x) {
            if (pattern) {
                const int row = ((y % 16) + 16) % 16, col = ((x % 16) + 16) % 16;
                const uint8_t byte = p.fill_pattern[row * 2 + col / 8];
                if (!(byte & (0x80 >> (col % 8)))) continue;
            }
            put(x, y);
        }
    }
};

uint32_t Fg_Rgb() { return Rgb_Of(px().fg); }

// The line pattern as 32 bits, most significant first.
uint32_t Line_Bits() {
    const PixelState &p = px();
    if (p.line_style == 0) return 0xFFFFFFFFu;
    if (p.line_style == 2) return 0xFF00FF00u;  // dashes of 8 on, 8 off
    return p.line_pattern;
}

void Line_To(Painter &pt, int x1, int y1, int x2, int y2, uint32_t bits) {
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int err = dx + dy, k = 0;
    for (;;) {
        if (bits & (0x80000000u >> (k & 31))) pt.put(x1, y1);
        ++k;
        if (x1 == x2 && y1 == y2) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

long Floor_Div(long a, long b) {
    long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Even-odd fill of the polygon (pixel centres on integer coordinates; an edge counts for
// ymin <= y < ymax), then its outline, so that the result covers what a rectangle of the same
// corners covers.
void Fill_Polygon(Painter &pt, int n, const int *xs, const int *ys, bool outline) {
    if (n < 1) return;
    int ymin = ys[0], ymax = ys[0];
    for (int i = 1; i < n; ++i) {
        ymin = std::min(ymin, ys[i]);
        ymax = std::max(ymax, ys[i]);
    }
    ymin = std::max(ymin, pt.cy1);
    ymax = std::min(ymax, pt.cy2);
    struct Cross {
        long num, den;  // x = num / den, den > 0
    };
    std::vector<Cross> cross;
    for (int y = ymin; y <= ymax; ++y) {
        cross.clear();
        for (int i = 0; i < n; ++i) {
            const int j = (i + 1) % n;
            long ax = xs[i], ay = ys[i], bx = xs[j], by = ys[j];
            if (ay == by) continue;
            if (ay > by) {
                std::swap(ax, bx);
                std::swap(ay, by);
            }
            if (y < ay || y >= by) continue;
            cross.push_back({ax * (by - ay) + (y - ay) * (bx - ax), by - ay});
        }
        std::sort(cross.begin(), cross.end(),
                  [](const Cross &a, const Cross &b) { return a.num * b.den < b.num * a.den; });
        for (size_t k = 0; k + 1 < cross.size(); k += 2) {
            const long xa = -Floor_Div(-cross[k].num, cross[k].den);    // ceil
            const long xb = Floor_Div(cross[k + 1].num, cross[k + 1].den);  // floor
            if (xb >= xa) pt.span(static_cast<int>(xa), static_cast<int>(xb), y);
        }
    }
    if (outline)
        for (int i = 0; i < n; ++i) Line_To(pt, xs[i], ys[i], xs[(i + 1) % n], ys[(i + 1) % n], 0xFFFFFFFFu);
}

}  // namespace

namespace zqhost::detail {

uint32_t Rgb_Of(int colour) {
    RgbT c{0, 0, 0};
    if (colour < 0 && Environment_Colour(colour, c)) return Rgb(c.r, c.g, c.b);
    const PixelState &s = px();
    if (colour >= 0 && static_cast<size_t>(colour) < s.palette.size()) c = s.palette[static_cast<size_t>(colour)];
    return Rgb(c.r, c.g, c.b);
}

void Clip_Rect(int &x1, int &y1, int &x2, int &y2) {
    const PixelState &p = px();
    const Screen &s = Scr();
    x1 = 0;
    y1 = 0;
    x2 = s.w - 1;
    y2 = s.h - 1;
    if (p.vx2 >= p.vx1 && p.vy2 >= p.vy1) {
        x1 = std::max(x1, p.vx1);
        y1 = std::max(y1, p.vy1);
        x2 = std::min(x2, p.vx2);
        y2 = std::min(y2, p.vy2);
    }
}

void Reset_Pixels() {
    PixelState &s = px();
    s = PixelState{};
    Buffer_Mode() = 0;
    Record_Pixel_Calls(false);
    Clear_Pixel_Calls();
}

// ---- The record of the program's pixel calls -----------------------------------------------------

namespace {

struct CallRecord {
    std::atomic<bool> on{false};
    std::mutex lock;  // the busy animation records from its own thread
    std::vector<std::string> lines;
};

CallRecord &calls() {
    static CallRecord r;
    return r;
}

thread_local int t_call_depth = 0;  // pixel calls of this thread now running

}  // namespace

void Record_Pixel_Calls(bool on) { calls().on = on; }

std::vector<std::string> Pixel_Calls() {
    CallRecord &r = calls();
    std::lock_guard<std::mutex> g(r.lock);
    return r.lines;
}

void Clear_Pixel_Calls() {
    CallRecord &r = calls();
    std::lock_guard<std::mutex> g(r.lock);
    r.lines.clear();
}

PixelCall::PixelCall(const char *name) : outer_(t_call_depth++ == 0 && calls().on), line_(outer_ ? name : "") {}

PixelCall::PixelCall(const char *name, const char *format, ...) : PixelCall(name) {
    if (!outer_) return;
    char buf[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    line_ += ' ';
    line_ += buf;
}

void PixelCall::arg(const char *word) {
    if (!outer_) return;
    line_ += ' ';
    line_ += word;
}

void PixelCall::text(const char *text, int n) {
    if (!outer_) return;
    line_ += " \"";
    if (text) line_.append(text, static_cast<size_t>(std::max(n, 0)));
    line_ += '"';
}

PixelCall::~PixelCall() {
    --t_call_depth;
    if (!outer_) return;
    CallRecord &r = calls();
    std::lock_guard<std::mutex> g(r.lock);
    r.lines.push_back(std::move(line_));
}

}  // namespace zqhost::detail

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
        const RgbT &c = s.palette[i];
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
    RgbT rgb;
    if (Environment_Colour(code, rgb)) return Nearest_Color_Index(rgb.r, rgb.g, rgb.b);
    return code >= 0 ? code : 0;
}

void pxFgc(int colour) {
    PixelCall rec("pxFgc", "%d", colour);
    px().fg = Colour_Index(colour);
}
void pxBgc(int colour) {
    PixelCall rec("pxBgc", "%d", colour);
    px().bg = Colour_Index(colour);
}
int pxQFgc(void) { return px().fg; }

void pxQCR(int colour, int *r, int *g, int *b) {
    const uint32_t c = Rgb_Of(Colour_Index(colour));
    if (r) *r = static_cast<int>((c >> 16) & 255);
    if (g) *g = static_cast<int>((c >> 8) & 255);
    if (b) *b = static_cast<int>(c & 255);
}

void pxCls(void) {
    PixelCall rec("pxCls");
    ScreenGuard g;
    // The view (the whole screen without one) in the background colour.
    int x1, y1, x2, y2;
    pxQVwp(&x1, &y1, &x2, &y2);
    Painter pt(Rgb_Of(px().bg));
    pt.xor_op = false;
    Forget_Texts(x1, y1, x2, y2);
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) pt.put(x, y);
}

void pxView(int x1, int y1, int x2, int y2) {
    PixelCall rec("pxView", "%d %d %d %d", x1, y1, x2, y2);
    PixelState &s = px();
    s.vx1 = std::min(x1, x2);
    s.vy1 = std::min(y1, y2);
    s.vx2 = std::max(x1, x2);
    s.vy2 = std::max(y1, y2);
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
    Ensure_Init();
    int &m = Buffer_Mode();
    const int prev = m;
    m = mode;
    if (m >= 0) Present(false);  // back on: what was drawn meanwhile shows now
    return prev;
}

void pxFlsh(void) {
    PixelCall rec("pxFlsh");
    Present(true);
}

void pxLine(int x1, int y1, int x2, int y2) {
    PixelCall rec("pxLine", "%d %d %d %d", x1, y1, x2, y2);
    ScreenGuard g;
    Painter pt(Fg_Rgb());
    Line_To(pt, x1, y1, x2, y2, Line_Bits());
    pt.flush();
    Present(false);
}

void pxRect(int x1, int y1, int x2, int y2) {
    PixelCall rec("pxRect", "%d %d %d %d", x1, y1, x2, y2);
    ScreenGuard g;
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    Painter pt(Fg_Rgb());
    if (px().raster_op != 3 && px().fill_style == 0) Forget_Texts(x1, y1, x2, y2);
    for (int y = y1; y <= y2; ++y) pt.span(x1, x2, y);
    pt.flush();
    Present(false);
}

void pxFill(int n, const int *x, const int *y) {
    PixelCall rec("pxFill", "%d", n);
    if (n < 1 || !x || !y) return;
    if (rec.recording())
        for (int i = 0; i < n; ++i) {
            char p[32];
            std::snprintf(p, sizeof p, "%d,%d", x[i], y[i]);
            rec.arg(p);
        }
    ScreenGuard g;
    Painter pt(Fg_Rgb());
    Fill_Polygon(pt, n, x, y, true);
    pt.flush();
    Present(false);
}

void pxTri(int x1, int y1, int x2, int y2, int x3, int y3) {
    PixelCall rec("pxTri", "%d %d %d %d %d %d", x1, y1, x2, y2, x3, y3);
    const int xs[3] = {x1, x2, x3}, ys[3] = {y1, y2, y3};
    pxFill(3, xs, ys);
}

void pxTkLn(int x1, int y1, int x2, int y2, int width) {
    PixelCall rec("pxTkLn", "%d %d %d %d %d", x1, y1, x2, y2, width);
    if (width <= 1) {
        pxLine(x1, y1, x2, y2);
        return;
    }
    const double dx = x2 - x1, dy = y2 - y1, len = std::hypot(dx, dy);
    if (len == 0) {
        const int h = width / 2;
        ScreenGuard g;
        Painter pt(Fg_Rgb());
        for (int y = y1 - h; y <= y1 - h + width - 1; ++y) pt.span(x1 - h, x1 - h + width - 1, y);
        pt.flush();
        Present(false);
        return;
    }
    // The quadrilateral of half the width on either side of the centre line.
    const double nx = -dy / len * (width - 1) / 2.0, ny = dx / len * (width - 1) / 2.0;
    const int xs[4] = {static_cast<int>(std::lround(x1 + nx)), static_cast<int>(std::lround(x2 + nx)),
                       static_cast<int>(std::lround(x2 - nx)), static_cast<int>(std::lround(x1 - nx))};
    const int ys[4] = {static_cast<int>(std::lround(y1 + ny)), static_cast<int>(std::lround(y2 + ny)),
                       static_cast<int>(std::lround(y2 - ny)), static_cast<int>(std::lround(y1 - ny))};
    pxFill(4, xs, ys);
}

namespace {

// Points of a circle arc from a1 to a2 degrees (counter-clockwise, 0 to the right, screen y
// downwards), one every few pixels of arc length.
void Arc_Points(int x, int y, int r, double a1, double a2, std::vector<int> &xs, std::vector<int> &ys) {
    while (a2 < a1) a2 += 360.0;
    const double span = std::min(a2 - a1, 360.0);
    const int steps = std::max(8, static_cast<int>(std::ceil(span / 360.0 * 2 * M_PI * r / 3.0)));
    for (int i = 0; i <= steps; ++i) {
        const double a = (a1 + span * i / steps) * M_PI / 180.0;
        xs.push_back(x + static_cast<int>(std::lround(r * std::cos(a))));
        ys.push_back(y - static_cast<int>(std::lround(r * std::sin(a))));
    }
}

}  // namespace

void pxArc(int x, int y, int r, double a1, double a2, int mode) {
    PixelCall rec("pxArc", "%d %d %d %g %g %d", x, y, r, a1, a2, mode);
    if (r < 0) return;
    std::vector<int> xs, ys;
    Arc_Points(x, y, r, a1, a2, xs, ys);
    ScreenGuard g;
    Painter pt(Fg_Rgb());
    // Mode 0 fills the sector; any other mode draws the arc line.
    if (mode == 0) {
        xs.push_back(x);
        ys.push_back(y);
        Fill_Polygon(pt, static_cast<int>(xs.size()), xs.data(), ys.data(), true);
    } else {
        for (size_t i = 0; i + 1 < xs.size(); ++i) Line_To(pt, xs[i], ys[i], xs[i + 1], ys[i + 1], 0xFFFFFFFFu);
    }
    pt.flush();
    Present(false);
}

void pxCrcl(int x, int y, int r) {
    PixelCall rec("pxCrcl", "%d %d %d", x, y, r);
    // The outline of the circle (midpoint algorithm).
    if (r < 0) return;
    ScreenGuard g;
    Painter pt(Fg_Rgb());
    int dx = r, dy = 0, err = 1 - r;
    while (dx >= dy) {
        const int pts[8][2] = {{dx, dy}, {dy, dx}, {-dy, dx}, {-dx, dy}, {-dx, -dy}, {-dy, -dx}, {dy, -dx}, {dx, -dy}};
        for (const auto &p : pts) pt.put(x + p[0], y + p[1]);
        ++dy;
        if (err < 0) {
            err += 2 * dy + 1;
        } else {
            --dx;
            err += 2 * (dy - dx) + 1;
        }
    }
    pt.flush();
    Present(false);
}

void pxDot(int x, int y) {
    PixelCall rec("pxDot", "%d %d", x, y);
    ScreenGuard g;
    Painter pt(Fg_Rgb());
    pt.put(x, y);
    pt.flush();
    Present(false);
}

void pxMask(int x1, int y1, int x2, int y2, const void *bits, int bytes_per_row) {
    if (!bits || bytes_per_row <= 0) return;
    ScreenGuard g;
    Painter pt(Fg_Rgb());
    const auto *b = static_cast<const uint8_t *>(bits);
    const int w = std::min(std::abs(x2 - x1) + 1, bytes_per_row * 8), h = std::abs(y2 - y1) + 1;
    const int ox = std::min(x1, x2), oy = std::min(y1, y2);
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
            if (b[row * bytes_per_row + col / 8] & (0x80 >> (col % 8))) pt.put(ox + col, oy + row);
    pt.flush();
    Present(false);
}

void pxSLn(int style) {
    PixelCall rec("pxSLn", "%d", style);
    px().line_style = style;
}
void pxSULn(unsigned pattern) {
    PixelCall rec("pxSULn", "%08x", pattern);
    px().line_pattern = pattern;
    px().line_style = pattern == 0xFFFFFFFFu ? 0 : 1;
}
void pxSFA(int style) {
    PixelCall rec("pxSFA", "%d", style);
    px().fill_style = style;
}
// The user fill pattern: 16 ints, one a row from the top, whose low 16 bits are the row's pixels
// (most significant of them leftmost); fills use it from now on until pxSFA (0).
void pxSUFA(const void *pattern) {
    PixelCall rec("pxSUFA");
    PixelState &s = px();
    if (!pattern) {
        s.fill_pattern_set = false;
        return;
    }
    const int *rows = static_cast<const int *>(pattern);
    for (int r = 0; r < 16; ++r) {
        const unsigned bits = static_cast<unsigned>(rows[r]) & 0xFFFFu;
        s.fill_pattern[r * 2] = static_cast<uint8_t>(bits >> 8);
        s.fill_pattern[r * 2 + 1] = static_cast<uint8_t>(bits & 0xFFu);
        char word[8];
        std::snprintf(word, sizeof word, "%04x", bits);
        rec.arg(word);
    }
    s.fill_pattern_set = true;
    s.fill_style = 1;
}
void pxSBop(int op) {
    PixelCall rec("pxSBop", "%d", op);
    px().raster_op = op;
}

// ---- Text ----------------------------------------------------------------------------------

namespace {

int Text_Length(const char *text, int n) {
    if (!text) return 0;
    const int len = static_cast<int>(std::strlen(text));
    return n < 0 || n > len ? len : n;
}

// Draws text with its baseline starting at (x, y) in the current font and colour, turned by
// quarter turns; upright text is recorded as on screen.
void Text_At(int x, int y, const char *text, int n, int turns) {
    n = Text_Length(text, n);
    if (n <= 0) return;
    ScreenGuard g;
    Painter pt(Fg_Rgb());
    const int font = Current_Font();
    const int w = Render_Text(x, y, text, n, font, turns, [&pt](int a, int b) { pt.put(a, b); });
    if (turns == 0) {
        const FontLine line = Font_Line(font);
        Screen &s = Scr();
        std::erase_if(s.texts, [&](const ScreenText &t) { return t.x1 == x && t.base == y; });
        s.texts.push_back({std::string(text, static_cast<size_t>(n)), x, y - line.ascent, x + std::max(w, 1) - 1,
                           y + line.descent, y, font});
    }
    pt.flush();
    Present(false);
}

// The text and the placement code of a placed text, for the record.
void Record_Placed_Text(PixelCall &rec, const char *text, int n, int code) {
    rec.text(text, Text_Length(text, n));
    char word[16];
    std::snprintf(word, sizeof word, "%d", code);
    rec.arg(word);
}

}  // namespace

void pxText(int x, int y, const char *text, int n) {
    PixelCall rec("pxText", "%d %d", x, y);
    rec.text(text, Text_Length(text, n));
    Text_At(x, y, text, n, 0);
}

// Placed text: code c >= 200 counts as c - 200; c & 7 is 1 left, 2 centre, 4 right; c & 24 is
// 0 top, 8 centre, 16 baseline, 24 bottom, in the box x1..x2, y1..y2 (a point when they are
// equal); 0x100, 0x200, 0x400 turn the text by 90, 180, 270 degrees counter-clockwise.
void pxBTxt(int x1, int y1, int x2, int y2, const char *text, int n, int code) {
    PixelCall rec("pxBTxt", "%d %d %d %d", x1, y1, x2, y2);
    Record_Placed_Text(rec, text, n, code);
    n = Text_Length(text, n);
    if (n <= 0) return;
    const int turns = code & 0x100 ? 1 : code & 0x200 ? 2 : code & 0x400 ? 3 : 0;
    int c = code & 0xFF;
    if (c >= 200) c -= 200;
    const int font = Current_Font();
    const int w = Text_Width(font, text, n);
    const FontLine line = Font_Line(font);
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // Extent along the reading direction (w) and across it (ascent + descent), in screen axes.
    const bool upright = turns % 2 == 0;
    const int along = w, across = line.ascent + line.descent;
    const int ew = upright ? along : across, eh = upright ? across : along;
    int left = x1;
    if (c & 2) left = (x1 + x2 + 1 - ew) / 2;
    else if (c & 4) left = x2 - ew + 1;
    int top = y1;
    switch (c & 24) {
        case 8: top = (y1 + y2 + 1 - eh) / 2; break;
        case 16: top = upright ? y2 - line.ascent : y2 - eh + 1; break;
        case 24: top = y2 - eh + 1; break;
        default: break;
    }
    // The pen's start for the turn: the glyphs lie right of and below the pen before turning.
    int px0 = left, py0 = top + line.ascent;
    switch (turns) {
        case 1: px0 = left + line.ascent; py0 = top + eh - 1; break;
        case 2: px0 = left + ew - 1; py0 = top + line.descent; break;
        case 3: px0 = left + line.descent; py0 = top; break;
        default: break;
    }
    Text_At(px0, py0, text, n, turns);
}

// Scalable text: the face of the current font code in the height, expansion, spacing and
// orientation of pxChH, pxExpF, pxSpac and pxOrnt, placed on the box or point by the code as
// pxBTxt places (the turns of 0x100 ... are the orientation's business here).
void pxGBTt(int x1, int y1, int x2, int y2, const char *text, int n, int code) {
    PixelCall rec("pxGBTt", "%d %d %d %d", x1, y1, x2, y2);
    Record_Placed_Text(rec, text, n, code);
    n = Text_Length(text, n);
    if (n <= 0) return;
    ScreenGuard g;
    Painter pt(Fg_Rgb());
    Render_Scalable_Text(x1, y1, x2, y2, text, n, code, [&pt](int a, int b) { pt.put(a, b); });
    pt.flush();
    Present(false);
}

// ---- Saved rectangles ---------------------------------------------------------------------------

int pxQSvR(int x1, int y1, int x2, int y2) {
    const int w = std::abs(x2 - x1) + 1, h = std::abs(y2 - y1) + 1;
    return w * h * 4 + 16;  // 32-bit pixels and a header of four ints
}

void pxSvRc(int x1, int y1, int x2, int y2, void *buffer) {
    if (!buffer) return;
    ScreenGuard g;
    Screen &s = Scr();
    const int ax = std::min(x1, x2), ay = std::min(y1, y2);
    const int w = std::abs(x2 - x1) + 1, h = std::abs(y2 - y1) + 1;
    auto *head = static_cast<int32_t *>(buffer);
    head[0] = ax;
    head[1] = ay;
    head[2] = w;
    head[3] = h;
    auto *out = reinterpret_cast<uint32_t *>(head + 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int sx = ax + x, sy = ay + y;
            out[y * w + x] = sx >= 0 && sy >= 0 && sx < s.w && sy < s.h ? s.pixels[static_cast<size_t>(sy) * s.w + sx] : 0;
        }
}

void pxStRc(int x1, int y1, int x2, int y2, const void *buffer) {
    if (!buffer) return;
    ScreenGuard g;
    Screen &s = Scr();
    const auto *head = static_cast<const int32_t *>(buffer);
    const int w = head[2], h = head[3];
    const auto *in = reinterpret_cast<const uint32_t *>(head + 4);
    const int ax = std::min(x1, x2), ay = std::min(y1, y2);
    const int cw = std::min(w, std::abs(x2 - x1) + 1), ch = std::min(h, std::abs(y2 - y1) + 1);
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x) {
            const int sx = ax + x, sy = ay + y;
            if (sx >= 0 && sy >= 0 && sx < s.w && sy < s.h) s.pixels[static_cast<size_t>(sy) * s.w + sx] = in[y * w + x];
        }
    Forget_Texts(ax, ay, ax + cw - 1, ay + ch - 1);
    Mark_Dirty(ax, ay, ax + cw - 1, ay + ch - 1);
    Present(false);
}

void Save_Screen_Rectangle(int x1, int y1, int x2, int y2) {
    px().saved_rects.push_back(Save_Pixels(x1, y1, x2, y2));
}

void Restore_Screen_Rectangle(void) {
    PixelState &s = px();
    if (s.saved_rects.empty()) return;
    Restore_Pixels(s.saved_rects.back());
    s.saved_rects.pop_back();
    Present(false);
}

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

namespace zqhost::detail {

void Draw_Image(const HostImage *img, int x, int y, bool clipped) {
    if (!img || !img->planes || img->width <= 0 || img->height <= 0) return;
    ScreenGuard g;
    Screen &s = Scr();
    int cx1 = 0, cy1 = 0, cx2 = s.w - 1, cy2 = s.h - 1;
    if (clipped) Clip_Rect(cx1, cy1, cx2, cy2);
    const int bpr = (img->width + 7) / 8;
    const int n = std::clamp(img->ncolours, 0, 8);
    for (int plane = 0; plane < n; ++plane) {
        const uint32_t rgb = Rgb_Of(img->colour[plane]);
        const uint8_t *bits = img->planes + static_cast<size_t>(plane) * bpr * img->height;
        for (int row = 0; row < img->height; ++row)
            for (int col = 0; col < img->width; ++col) {
                if (!(bits[row * bpr + col / 8] & (0x80 >> (col % 8)))) continue;
                const int sx = x + col, sy = y + row;
                if (sx >= cx1 && sy >= cy1 && sx <= cx2 && sy <= cy2) s.pixels[static_cast<size_t>(sy) * s.w + sx] = rgb;
            }
    }
    Mark_Dirty(x, y, x + img->width - 1, y + img->height - 1);
}

}  // namespace zqhost::detail
