// Screen drawing primitives: polygon circles, rings, rectangles, labels, arrows, arrowheads,
// rounded corners, dotted-end lines and circle segments on the host's pixel graphics.
#include "screenkit/draw_prims.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "zqhost/host.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// Pixel rounding lifts by 5/9 rather than 1/2: a value just below .45 already counts as the next
// pixel, which keeps thin sketch lines from collapsing onto their neighbours.
constexpr double kFiveNinths = 0.5555555555555556;
constexpr double kSnap = 0.001;
constexpr double kStepDeg = 11.25;  // polygon step of segments and fillets: 32 steps to the circle
constexpr double kStepRad = 0.19634954084936207;
constexpr double kMomentHeadTurn = 0.17453292519943295;  // 10 degrees

int Trunc(double v) {
    if (!(v > INT_MIN) || !(v < INT_MAX)) return v > 0 ? INT_MAX : v < 0 ? INT_MIN : 0;
    return static_cast<int>(v);
}

// Keeps the caller's drawing colour around a routine.
struct KeepColour {
    int colour = pxQFgc();
    ~KeepColour() { pxFgc(colour); }
};

// Reduces the angle into -pi/2 .. pi/2 by whole half turns; answers how many (the arrow's
// direction flips with each). An angle that is no finite number answers -1.
long Reduce_Half_Turns(double &angle) {
    if (!std::isfinite(angle)) return -1;
    // Whole turns change neither the axis nor the direction: a huge angle is taken modulo 2 pi first.
    if (std::fabs(angle) > 2 * kPi) angle = std::fmod(angle, 2 * kPi);
    long turns = 0;
    if (angle > kPi / 2) turns = static_cast<long>(std::ceil((angle - kPi / 2) / kPi));
    else if (angle < -kPi / 2) turns = -static_cast<long>(std::ceil((-kPi / 2 - angle) / kPi));
    angle -= static_cast<double>(turns) * kPi;
    for (int guard = 0; guard < 4 && angle > kPi / 2; ++guard, ++turns) angle -= kPi;
    for (int guard = 0; guard < 4 && angle < -kPi / 2; ++guard, --turns) angle += kPi;
    return turns < 0 ? -turns : turns;
}

void Head(int x, int y, double c, double s) {
    int px[3], py[3];
    Arrowhead_Corners(x, y, c, s, px, py);
    pxTri(px[0], py[0], px[1], py[1], px[2], py[2]);
}

void Outline(int n, const int *px, const int *py, int width, bool closed) {
    for (int i = 1; i < n; ++i) pxTkLn(px[i - 1], py[i - 1], px[i], py[i], width);
    if (closed && n > 1) pxTkLn(px[n - 1], py[n - 1], px[0], py[0], width);
}

// Fills the polygon (fill colour >= 0) and outlines it (width and colour >= 0), keeping the
// caller's colour.
void Fill_And_Outline(int n, const int *px, const int *py, int fill, int line_width, int line_colour, bool closed) {
    KeepColour keep;
    if (fill >= 0) {
        pxFgc(fill);
        pxFill(n, px, py);
    }
    if (line_width >= 0 && line_colour >= 0) {
        pxFgc(line_colour);
        Outline(n, px, py, line_width, closed);
    }
}

int Text_Len(const char *text) { return text ? static_cast<int>(std::strlen(text)) : 0; }

}  // namespace

int Round_To_Pixel(double x) {
    if (std::isnan(x)) return 0;
    return x >= 0 ? Trunc(x + kFiveNinths) : -Trunc(-x + kFiveNinths);
}

double Snap_Unit_Value(double x) {
    if (std::fabs(x) < kSnap) return 0;
    if (std::fabs(x - 1) < kSnap) return 1;
    if (std::fabs(x + 1) < kSnap) return -1;
    return x;
}

int Circle_Polygon_Points(int x, int y, double radius, int corners, int *px, int *py) {
    // A polygon needs a corner; more than 64 would overflow the point arrays.
    if (corners <= 0 || corners > DRAW_CIRCLE_MAX_CORNERS) return 0;
    px[0] = Trunc(x + radius);
    py[0] = y;
    for (int i = 1; i < corners; ++i) {
        const double a = 2 * kPi * i / corners;
        px[i] = Trunc(x + radius * std::cos(a));
        py[i] = Trunc(y + radius * std::sin(a));
    }
    return corners;
}

void Draw_Filled_Circle(int x, int y, double radius, int corners, int fill, int line_width, int line_colour) {
    int px[DRAW_CIRCLE_MAX_CORNERS], py[DRAW_CIRCLE_MAX_CORNERS];
    const int n = Circle_Polygon_Points(x, y, radius, corners, px, py);
    if (n) Fill_And_Outline(n, px, py, fill, line_width, line_colour, true);
}

void Draw_Ring(int x, int y, double outer, double inner, int corners, int fill, int line_width, int line_colour) {
    int ox[DRAW_CIRCLE_MAX_CORNERS], oy[DRAW_CIRCLE_MAX_CORNERS];
    int ix[DRAW_CIRCLE_MAX_CORNERS], iy[DRAW_CIRCLE_MAX_CORNERS];
    const int n = Circle_Polygon_Points(x, y, outer, corners, ox, oy);
    if (n == 0) return;
    const bool hole = (inner > 0 && inner < outer) || (outer < 0 && inner < 0 && outer < inner);
    // The outer circle, closed; then across to the inner circle and round it the other way, so that
    // an even-odd fill leaves the hole.
    int px[2 * DRAW_CIRCLE_MAX_CORNERS + 2], py[2 * DRAW_CIRCLE_MAX_CORNERS + 2];
    int m = 0;
    for (int i = 0; i < n; ++i, ++m) px[m] = ox[i], py[m] = oy[i];
    if (hole) {
        Circle_Polygon_Points(x, y, inner, corners, ix, iy);
        px[m] = Trunc(x + outer), py[m++] = y;
        px[m] = Trunc(x + inner), py[m++] = y;
        for (int i = n - 1; i >= 1; --i, ++m) px[m] = ix[i], py[m] = iy[i];
        px[m] = Trunc(x + inner), py[m++] = y;
    }
    KeepColour keep;
    if (fill >= 0) {
        pxFgc(fill);
        pxFill(m, px, py);
    }
    if (line_width >= 0 && line_colour >= 0) {
        pxFgc(line_colour);
        Outline(n, ox, oy, line_width, true);
        if (hole) Outline(n, ix, iy, line_width, true);
    }
}

void Fill_Rect_Polygon(int x1, int y1, int x2, int y2, int colour) {
    if (colour < 0) return;
    const int px[4] = {x1, x1, x2, x2}, py[4] = {y1, y2, y2, y1};
    KeepColour keep;
    pxFgc(colour);
    pxFill(4, px, py);
}

void Draw_Sized_Text(int x, int y, const char *text, int align, int colour, int size) {
    const int n = Text_Len(text);
    if (n == 0) return;
    const int font = size == 1 ? 4098 : size == 2 ? 4097 : 4096;
    const double per_char = size == 1 ? 5.0 : size == 2 ? 8.0 : 6.5;
    if (align == 1) x -= Trunc(n * per_char);
    KeepColour keep;
    if (colour >= 0) pxFgc(colour);
    Pop_RFont(font);
    pxBTxt(x, y, x, y, text, n, 17);
    Push_RFont();
}

void Arrowhead_Corners(int x, int y, double c, double s, int *px, int *py) {
    px[0] = x;
    py[0] = y;
    const double bx = x + 15 * c, by = y - 15 * s;
    px[1] = Trunc(bx + 5 * s);
    py[1] = Trunc(by + 5 * c);
    px[2] = Trunc(bx - 5 * s);
    py[2] = Trunc(by - 5 * c);
}

void Draw_Arrowhead(int x, int y, double angle) {
    const long turns = Reduce_Half_Turns(angle);
    if (turns < 0) return;
    const double s = Snap_Unit_Value(std::sin(angle)), c = Snap_Unit_Value(std::cos(angle));
    if (turns % 2) Head(x, y, -c, -s);
    else Head(x, y, c, s);
}

void Draw_Force_Arrow(int x, int y, int length, int direction, const char *text, double angle) {
    const long turns = Reduce_Half_Turns(angle);
    if (turns < 0) return;
    if (turns % 2) direction = direction == 0 ? 1 : 0;
    const double s = Snap_Unit_Value(std::sin(angle)), c = Snap_Unit_Value(std::cos(angle));
    const int r = length / 2;
    pxTkLn(Trunc(x - c * r), Trunc(y + s * r), Trunc(x + c * r), Trunc(y - s * r), 2);
    int tx, ty;
    if (direction == 0) {  // the head at the end, pointing along the angle
        tx = Trunc(x + c * (r + 5));
        ty = Trunc(y - s * (r + 5));
        Head(tx, ty, -c, -s);
    } else {
        tx = Trunc(x - c * (r + 5));
        ty = Trunc(y + s * (r + 5));
        Head(tx, ty, c, s);
    }
    const int n = Text_Len(text);
    if (n) pxText(direction == 0 ? tx + 2 : tx - 8 * n, ty + Trunc(8 * c), text, n);
}

void Draw_Arrow_From_Point(int x, int y, int length, const char *text, double angle) {
    if (!std::isfinite(angle)) return;
    const double s = Snap_Unit_Value(std::sin(angle)), c = Snap_Unit_Value(std::cos(angle));
    const int ninth = length / 9, third = length / 3;
    pxTkLn(x, y, Trunc(x - c * length), Trunc(y + s * length), 2);
    // The tip lies a ninth of the length beyond the shaft; the head is a third long, two ninths wide.
    const int tx = Trunc(x - c * (length + ninth)), ty = Trunc(y + s * (length + ninth));
    const double bx = tx + third * c, by = ty - third * s;
    pxTri(tx, ty, Trunc(bx + ninth * s), Trunc(by + ninth * c), Trunc(bx - ninth * s), Trunc(by - ninth * c));
    const int n = Text_Len(text);
    if (n) pxText(Trunc(tx - 8 * c), Trunc(ty + 8 * s), text, n);
}

void Draw_Moment_Arrow(int x, int y, int diameter, int direction, const char *text, double angle) {
    if (!std::isfinite(angle)) return;
    const double s = Snap_Unit_Value(std::sin(angle)), c = Snap_Unit_Value(std::cos(angle));
    const int r = diameter / 2;
    // A half circle round the centre, bulging towards the angle, from (x - s r, y - c r) to
    // (x + s r, y + c r); drawn three times, offset by a pixel right and up, for a heavier stroke.
    const double deg = std::atan2(s, c) * 180.0 / kPi;
    pxArc(x, y, r, deg - 90, deg + 90, 1);
    pxArc(x + 1, y, r, deg - 90, deg + 90, 1);
    pxArc(x, y - 1, r, deg - 90, deg + 90, 1);
    const int ex = direction == 0 ? Trunc(x - s * r) : Trunc(x + s * r);
    const int ey = direction == 0 ? Trunc(y - c * r) : Trunc(y + c * r);
    // The head lies along the arc's end, turned by 10 degrees so that it sits on the curve.
    const double b = direction == 0 ? angle - kMomentHeadTurn : angle + kMomentHeadTurn;
    const double hc = std::cos(b), hs = std::sin(b);
    const int tx = Trunc(ex - 5 * hc), ty = Trunc(ey + 5 * hs);
    Head(tx, ty, hc, hs);
    const int n = Text_Len(text);
    if (n) {
        const int lx = direction == 0 ? tx : tx + 3;
        pxBTxt(lx, ty, lx, ty, text, n, 18);
    }
}

void Draw_Corner_Fillet(int x, int y, double radius, int quadrant, int fill, int line_width) {
    if (quadrant < 0 || quadrant > 3) return;
    static const int kCx[4] = {1, -1, -1, 1}, kCy[4] = {-1, -1, 1, 1};
    const double cx = x + kCx[quadrant] * radius, cy = y + kCy[quadrant] * radius;
    int px[10], py[10];
    px[0] = x;
    py[0] = y;
    for (int k = 0; k < 9; ++k) {
        const double a = (-90.0 + 90.0 * quadrant - kStepDeg * k) * kPi / 180.0;
        px[k + 1] = Trunc(cx + radius * std::cos(a));
        py[k + 1] = Trunc(cy - radius * std::sin(a));
    }
    KeepColour keep;
    if (fill >= 0) {
        pxFgc(fill);
        pxFill(10, px, py);
    }
    if (line_width >= 0) {
        if (fill >= 0) {
            pxFgc(fill);
            pxTkLn(px[0], py[0], px[1], py[1], line_width);
            pxTkLn(px[0], py[0], px[9], py[9], line_width);
        }
        pxFgc(BLACK_CI);
        Outline(9, px + 1, py + 1, line_width, false);
    }
}

void Draw_Dot_Line(int x1, int y1, int x2, int y2, const char *label, int mode) {
    static const uint8_t kDisc[5] = {0x70, 0xF8, 0xF8, 0xF8, 0x70};
    pxFgc(BLACK_CI);
    pxSFnt(4096);
    pxTkLn(x1, y1, x2, y2, 1);
    for (int e = 0; e < 2; ++e) {
        const int ex = e ? x2 : x1, ey = e ? y2 : y1;
        if (WHITE_CI >= 0) {
            pxFgc(WHITE_CI);
            pxMask(ex - 2, ey - 2, ex + 2, ey + 2, kDisc, 1);
        }
        pxFgc(BLACK_CI);
        pxCrcl(ex, ey, 2);
    }
    const int n = Text_Len(label);
    if (!n) return;
    const int mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
    if (mode == 0) pxText(mx - 3 * n, y1 - 2, label, n);
    else if (mode == 1) pxText(x1 + 4, my + 3, label, n);
    else if (mode == 2) pxText(mx + 2, my + 2, label, n);
}

int Circle_Segment_Points(int x, int y, double radius, double start, double extent, int *px, int *py) {
    if (!(extent >= 0.001) || !std::isfinite(start)) return 0;
    extent = std::min(extent, 360.0);  // a full circle at most: the point arrays hold 33
    const double lo = std::trunc((start + 0.001) / kStepDeg);
    const double hi = std::trunc((start + extent + 0.001) / kStepDeg + 1);
    const int n = static_cast<int>(std::clamp(hi - lo, 0.0, static_cast<double>(DRAW_SEGMENT_MAX_POINTS)));
    for (int i = 0; i < n; ++i) {
        const double a = (lo + i) * kStepRad;
        px[i] = x - Round_To_Pixel(radius * std::cos(a));
        py[i] = y + Round_To_Pixel(radius * std::sin(a));
    }
    return n;
}

void Draw_Circle_Segment(int x, int y, double radius, double start, double extent, int fill, int line_width,
                         int line_colour) {
    int px[DRAW_SEGMENT_MAX_POINTS], py[DRAW_SEGMENT_MAX_POINTS];
    const int n = Circle_Segment_Points(x, y, radius, start, extent, px, py);
    if (n) Fill_And_Outline(n, px, py, fill, line_width, line_colour, false);
}
