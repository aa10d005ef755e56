// Sketches on the screen in world coordinates: the module-wide transform and pen, and the lines,
// rectangles, circles, polygons, bands and arrows drawn through the host's pixel calls.
#include "extras/pixel/sketch.h"

#include <cmath>

#include "itools/memory.h"
#include "printlist/geometry/plane.h"
#include "zqhost/host.h"

namespace {

struct SketchState {
    double x0 = 0.0, y0 = 0.0;  // world point at pixel (0, 0)
    double angle = 0.0;
    double sx = 1.0, sy = 1.0;
    int line_width = 1;
    int line_style = 0;  // host line style; 0 solid
};
SketchState sk;

// Circles and dots are 72-gons: a corner every 5 degrees.
constexpr int kCircleCorners = 72;
constexpr double kCornerStep = 5.0 * M_PI / 180.0;

// A band steeper than this (in world units of x over its length) counts as vertical.
constexpr double kVerticalBand = 0.00001;

const int kDots[16] = {0x5555, 0, 0x5555, 0, 0x5555, 0, 0x5555, 0,
                       0x5555, 0, 0x5555, 0, 0x5555, 0, 0x5555, 0};
const int kGravel[16] = {0x0810, 0x0660, 0x9189, 0x6006, 0x0810, 0x0660, 0x9189, 0x6006,
                         0x0810, 0x0660, 0x9189, 0x6006, 0x0810, 0x0660, 0x9189, 0x6006};
const int kVertical[16] = {0x1111, 0x1111, 0x1111, 0x1111, 0x1111, 0x1111, 0x1111, 0x1111,
                           0x1111, 0x1111, 0x1111, 0x1111, 0x1111, 0x1111, 0x1111, 0x1111};

void to_pixels(double x, double y, int *px, int *py) {
    Sketch_to_Pixel(&x, &y);
    *px = Sketch_Round(x);
    *py = Sketch_Round(y);
}

// Fills the corners given in world units.
void fill_world(int n, const double *x, const double *y) {
    if (n < 1) return;
    int *px = static_cast<int *>(Mem_Realloc(nullptr, n * static_cast<int>(sizeof(int)), 0));
    int *py = static_cast<int *>(Mem_Realloc(nullptr, n * static_cast<int>(sizeof(int)), 0));
    for (int i = 0; i < n; ++i) to_pixels(x[i], y[i], &px[i], &py[i]);
    pxFill(n, px, py);
    Mem_Free(&px);
    Mem_Free(&py);
}

void circle_corners(double xc, double yc, double r, double *x, double *y) {
    for (int k = 0; k < kCircleCorners; ++k) {
        x[k] = xc + r * std::cos(k * kCornerStep);
        y[k] = yc + r * std::sin(k * kCornerStep);
    }
}

}  // namespace

// ---- Transform ------------------------------------------------------------------------------

void Sketch_Set_Transform(double x0, double y0, double angle, double sx, double sy) {
    sk.x0 = x0;
    sk.y0 = y0;
    sk.angle = angle;
    sk.sx = sx;
    sk.sy = sy;
}

double Sketch_Scale_X(void) { return sk.sx; }
double Sketch_Scale_Y(void) { return sk.sy; }

void Sketch_to_Pixel(double *x, double *y) {
    const double c = std::cos(sk.angle), s = std::sin(sk.angle);
    const double dx = *x - sk.x0, dy = *y - sk.y0;
    *x = (dx * c + dy * s) * sk.sx;
    *y = (-dx * s + dy * c) * sk.sy;
}

void Sketch_to_Pixel_Safe(double *x, double *y) {
    if (x && y) Sketch_to_Pixel(x, y);
    else if (x) *x *= sk.sx;
    else if (y) *y *= sk.sy;
}

void Pixel_to_Sketch(double *x, double *y) {
    const double c = std::cos(sk.angle), s = std::sin(sk.angle);
    const double u = *x / sk.sx, v = *y / sk.sy;
    *x = u * c - v * s + sk.x0;
    *y = v * c + u * s + sk.y0;
}

double Sketch_Pixel_Distance(double x1, double y1, double x2, double y2) {
    Sketch_to_Pixel(&x1, &y1);
    Sketch_to_Pixel(&x2, &y2);
    return std::hypot(x2 - x1, y2 - y1);
}

int Sketch_Round(double v) {
    // A point far off the screen (a tiny scale, a zero one) is held inside the int range.
    if (std::isnan(v)) return 0;
    if (v > 1e9) return 1000000000;
    if (v < -1e9) return -1000000000;
    return static_cast<int>(v >= 0 ? v + 0.5 : v - 0.5);
}

// ---- Pen ----------------------------------------------------------------------------------

void Sketch_Set_Line_Width(int pixels) { sk.line_width = pixels; }

void Sketch_Set_Line_Style(int style) {
    sk.line_style = style;
    pxSLn(style);
}

int Sketch_Line_Style(void) { return sk.line_style; }

const int *Sketch_Dots_Rows(void) { return kDots; }
const int *Sketch_Gravel_Rows(void) { return kGravel; }
const int *Sketch_Vertical_Rows(void) { return kVertical; }
void Sketch_Pattern_Dots(void) { pxSUFA(kDots); }
void Sketch_Pattern_Gravel(void) { pxSUFA(kGravel); }
void Sketch_Pattern_Vertical(void) { pxSUFA(kVertical); }

// ---- Drawing --------------------------------------------------------------------------------

void Sketch_Line(double x1, double y1, double x2, double y2) {
    int X1, Y1, X2, Y2;
    to_pixels(x1, y1, &X1, &Y1);
    to_pixels(x2, y2, &X2, &Y2);
    const int w = sk.line_width;
    if (w == 0) return;
    if (w == 1) {
        pxLine(X1, Y1, X2, Y2);
        return;
    }
    if (w > 3 || sk.line_style == 0) {
        pxTkLn(X1, Y1, X2, Y2, w);
        return;
    }
    if (w < 0) return;  // a dashed line of negative width has nothing to draw
    // Two or three dashed copies one pixel apart, each starting its pattern afresh, so that the
    // dashes of a thick dashed line stay in step; shifted across the flatter direction.
    const bool shift_y = Y2 - Y1 < X2 - X1;
    for (int k = 1; k >= 2 - w; --k) {
        pxSLn(sk.line_style);
        if (shift_y) pxLine(X1, Y1 + k, X2, Y2 + k);
        else pxLine(X1 + k, Y1, X2 + k, Y2);
    }
}

void Sketch_Dot(double x, double y) {
    Sketch_to_Pixel(&x, &y);
    const int r = Sketch_Round(sk.line_width / 2.0);
    if (r > 1) {
        int px[kCircleCorners], py[kCircleCorners];
        for (int k = 0; k < kCircleCorners; ++k) {
            px[k] = Sketch_Round(x + r * std::cos(k * kCornerStep));
            py[k] = Sketch_Round(y + r * std::sin(k * kCornerStep));
        }
        pxFill(kCircleCorners, px, py);
    } else {
        pxDot(static_cast<int>(x), static_cast<int>(y));
    }
}

void Sketch_Rect(double x1, double y1, double x2, double y2) {
    Sketch_Line(x1, y1, x2, y1);
    Sketch_Line(x2, y1, x2, y2);
    Sketch_Line(x2, y2, x1, y2);
    Sketch_Line(x1, y2, x1, y1);
}

void Sketch_Rect_Centred(double xc, double yc, double width, double height) {
    const double x1 = xc - width / 2, y1 = yc - height / 2;
    Sketch_Rect(x1, y1, x1 + width, y1 + height);
}

void Sketch_Fill_Rect(double x1, double y1, double x2, double y2) {
    int X1, Y1, X2, Y2;
    to_pixels(x1, y1, &X1, &Y1);
    to_pixels(x2, y2, &X2, &Y2);
    pxRect(X1, Y1, X2, Y2);
}

void Sketch_Fill_Rect_Centred(double xc, double yc, double width, double height) {
    const double x1 = xc - width / 2, y1 = yc - height / 2;
    Sketch_Fill_Rect(x1, y1, x1 + width, y1 + height);
}

void Sketch_Clear_Rect(double x1, double y1, double x2, double y2) {
    const int colour = pxQFgc();
    pxFgc(-1);
    Sketch_Fill_Rect(x1, y1, x2, y2);
    pxFgc(colour);
}

void Sketch_Circle(double xc, double yc, double r) {
    double x[kCircleCorners], y[kCircleCorners];
    circle_corners(xc, yc, r, x, y);
    for (int k = 0; k < kCircleCorners; ++k) {
        const int next = (k + 1) % kCircleCorners;
        Sketch_Line(x[k], y[k], x[next], y[next]);
    }
}

void Sketch_Fill_Circle(double xc, double yc, double r) {
    double x[kCircleCorners], y[kCircleCorners];
    circle_corners(xc, yc, r, x, y);
    fill_world(kCircleCorners, x, y);
}

void Sketch_Polygon(int n, const double *x, const double *y) {
    if (n < 1 || !x || !y) return;
    for (int i = 0; i < n; ++i) {
        const int next = i + 1 < n ? i + 1 : 0;
        Sketch_Line(x[i], y[i], x[next], y[next]);
    }
}

void Sketch_Fill_Polygon(int n, const double *x, const double *y) {
    if (!x || !y) return;
    fill_world(n, x, y);
}

void Sketch_Band(double x1, double y1, double x2, double y2, double width, const int *pattern) {
    // The vertical test comes first: the slope of a vertical band would divide by zero.
    double sin_a = 1.0, cos_a = 0.0;
    if (std::fabs(x2 - x1) >= kVerticalBand) {
        const double a = std::atan((y2 - y1) / (x2 - x1));
        sin_a = std::sin(a);
        cos_a = std::cos(a);
    }
    const double s = sin_a * width / 2, c = cos_a * width / 2;
    const double x[4] = {x1 - s, x2 - s, x2 + s, x1 + s};
    const double y[4] = {y1 + c, y2 + c, y2 - c, y1 - c};
    if (pattern) pxSUFA(pattern);
    fill_world(4, x, y);
    if (pattern) pxSFA(0);
}

void Sketch_Arrow(double x1, double y1, double x2, double y2, double head_length,
                  double head_width, int filled) {
    const double length = std::hypot(x2 - x1, y2 - y1);
    const double h = std::fmin(head_length, length);  // a head no longer than the arrow
    const double b = std::fmin(head_width, h);
    const double a = Line_Angle(x1, y1, x2, y2);
    double x[4] = {x1, x2, x2, x2}, y[4] = {y1, y2, y2, y2};
    Points_to_Local_System(x, y, 4, 0.0, 0.0, a, 1.0);
    x[2] -= h;
    y[2] -= b / 2;
    x[3] -= h;
    y[3] += b / 2;
    Points_to_Global_System(x, y, 4, 0.0, 0.0, a, 1.0);
    Sketch_Line(x[0], y[0], x[1], y[1]);
    if (filled == 1) {
        fill_world(3, x + 1, y + 1);
    } else {
        Sketch_Line(x[2], y[2], x[1], y[1]);
        Sketch_Line(x[3], y[3], x[1], y[1]);
    }
}

void Sketch_Reset_For_Tests(void) { sk = SketchState{}; }
