// Axes, direction arrow, level marks, support, ground hatch; dimension arrow, bar mark, section
// line; hatched band and leader texts.
#include "extras/zoduvera/symbols.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "extras/zoduvera/symbol_commands.h"
#include "itools/numeric.h"
#include "itools/textfile.h"
#include "printlist/geometry/plane.h"
#include "printlist/plot_file.h"
#include "printlist/shapes.h"
#include "zqhost/cp850.h"

namespace zoduvera {

using namespace detail;

namespace {

// Bar diameters of the bar mark, mm, and the steel grades it names.
constexpr int kBarDiameters[12] = {6, 8, 12, 14, 16, 18, 20, 22, 25, 28, 0, 0};
constexpr const char *kGrades[3] = {"BSt 220/340", "BSt 420S", "BSt 500S"};

// A bar shorter than 5 world units gets no mark (the largest double below 25 as squared length).
constexpr double kShortestBarSquared = 24.999999999999996;

// A leader text keeps at most 254 characters.
constexpr size_t kLeaderTextLimit = 254;

void Triangle(double ax, double ay, double bx, double by, double cx, double cy) {
    const double x[3] = {ax, bx, cx}, y[3] = {ay, by, cy};
    Grafik_Triangle_Area(x, y);
}

void Closed_Triangle(double ax, double ay, double bx, double by, double cx, double cy) {
    const double x[3] = {ax, bx, cx}, y[3] = {ay, by, cy};
    Grafik_Polyline(3, x, y);
}

void Text_Right(double x, double y, const char *text) { Grafik_Text_Right(x, y, text ? text : ""); }
void Rotated_Right(double x, double y, const char *text) {
    Grafik_Text_Rotated_Right(x, y, text ? text : "");
}
void Rotated(double x, double y, const char *text) { Grafik_Text_Rotated(x, y, text ? text : ""); }

// One axis arrow of the axes symbol, given in the system's local coordinates.
void Axis_Arrow(const double lx[6], const double ly[6], double x0, double y0, double angle,
                const char *label) {
    double x[6], y[6];
    std::copy(lx, lx + 6, x);
    std::copy(ly, ly + 6, y);
    Points_to_Global_System(x, y, 6, x0, y0, angle, 1.0);
    Grafik_Line(x[0], y[0], x[1], y[1]);
    if (Patterns_On()) Triangle(x[2], y[2], x[3], y[3], x[4], y[4]);
    Text_Right(x[5], y[5], label);
}

// The three corners of a level mark: apex on the point, the triangle above it on paper.
void Level_Corners(double x0, double y0, double size, double x[3], double y[3]) {
    const GrafikState &g = G();
    x[0] = x0;
    y[0] = y0;
    x[1] = x0 + 0.16 * Ex() * size / g.sx;
    y[1] = y0 + 0.22 * Ey() * size / g.sy;
    x[2] = x0 - 0.16 * Ex() * size / g.sx;
    y[2] = y[1];
}

// A point at a paper offset (p, q) cm from (x0, y0), turned with the axes.
double Px(double x0, double p) { return x0 + p * Ex() / G().sx; }
double Py(double y0, double q) { return y0 + q * Ey() / G().sy; }

}  // namespace

void Grafik_Axes_Symbol(double x0, double y0, const char *label_x, const char *label_y, double size,
                        double angle) {
    Grafik_Group_Begin();
    Pen(4);
    Solid();
    Pattern(55);
    Text_Height(size > 0.75 ? 0.25 * size : 0.1875);
    Text_Style(6);
    const double s = size / G().s_max, a = 0.2 * s, b = 0.1 * s;
    const double x1[6] = {0, s - b, s, s - a, s - a, s}, y1[6] = {0, 0, 0, b, -b, -1.5 * a};
    Axis_Arrow(x1, y1, x0, y0, angle, label_x);
    const double x2[6] = {0, 0, 0, -b, b, -1.5 * a}, y2[6] = {0, s - b, s, s - a, s - a, s};
    Axis_Arrow(x2, y2, x0, y0, angle, label_y);
    Grafik_Group_End();
}

void Grafik_Direction_Arrow(double x0, double y0, double size, double angle, const char *text) {
    const GrafikState &g = G();
    Grafik_Group_Begin();
    Pen(4);
    Solid();
    Pattern(55);
    Text_Height(0.25 * size);
    Text_Style(6);
    const double hx = 0.1 * size / g.sx, ax = 0.2 * size / g.sx, hy = 0.1 * size / g.sy;
    double L = size / g.s_max;
    if (angle == 0.0 || angle == PI) L = size / g.sx;
    else if (Round_Decimals(angle - PI / 2, 4) == 0.0 || Round_Decimals(angle - 3 * PI / 2, 4) == 0.0)
        L = size / g.sy;
    double x[6] = {0, L - hx, L, L - ax, L - ax, L + ax}, y[6] = {0, 0, 0, hy, -hy, 0};
    Points_to_Global_System(x, y, 6, x0, y0, angle, 1.0);
    Grafik_Line(x[0], y[0], x[1], y[1]);
    if (Patterns_On()) Triangle(x[2], y[2], x[3], y[3], x[4], y[4]);
    Rotated_Right(x[5], y[5], text);
    double tx[2] = {-hx, hx}, ty[2] = {0, 0};
    Points_to_Global_System(tx, ty, 2, x0, y0, angle + PI / 2, 1.0);
    Grafik_Line(tx[0], ty[0], tx[1], ty[1]);
    Grafik_Group_End();
}

void Grafik_Level_Mark_Line(double x0, double y0, double length, const char *text_top,
                            const char *text_right, int pattern, double size) {
    Grafik_Group_Begin();
    Line_Width(0.035 * size);
    Pattern(pattern);
    double x[3], y[3];
    Level_Corners(x0, y0, size, x, y);
    Grafik_Polyline(3, x, y);
    if (Patterns_On()) Grafik_Triangle_Area(x, y);
    Grafik_Line(Px(x0, -0.17 * size), y0, Px(x0, length * size), y0);
    Text_Height(0.24 * size);
    Text_Angle_Zero();
    Rotated(Px(x0, -0.14 * size), Py(y0, 0.33 * size), text_top);
    Text_Height(0.2 * size);
    Text_Style(0);
    Line_Width(0.02 * size);
    Command_16(0.05 * size / G().sx);
    Rotated(Px(x0, 0.25 * size), Py(y0, 0.1 * size), text_right);
    Grafik_Group_End();
}

void Grafik_Level_Mark(double x0, double y0, const char *text, int filled, double size) {
    Grafik_Group_Begin();
    Pattern(filled ? 64 : 0);
    double x[3], y[3];
    Level_Corners(x0, y0, size, x, y);
    if (Patterns_On()) Grafik_Triangle_Area(x, y);
    Grafik_Polyline(3, x, y);
    Text_Height(0.24 * size);
    Text_Angle_Zero();
    Rotated(Px(x0, -0.14 * size), Py(y0, 0.33 * size), text);
    Grafik_Group_End();
}

void Grafik_Level_Mark_Base(double x0, double y0, const char *text, double size) {
    Grafik_Group_Begin();
    Grafik_Level_Mark(x0, y0, text, 1, size);
    Grafik_Line(Px(x0, -0.16 * size), Py(y0, -0.08 * size), Px(x0, 0.16 * size), Py(y0, -0.08 * size));
    Grafik_Line(Px(x0, -0.1 * size), Py(y0, -0.16 * size), Px(x0, 0.1 * size), Py(y0, -0.16 * size));
    Grafik_Group_End();
}

void Grafik_Support_Symbol(double x0, double y0, double angle, int pattern, int hinge, int slide_line,
                           double size) {
    const GrafikState &g = G();
    // The slide line lies 0.04 size beyond the triangle's base on paper, for either y direction.
    const double dx = 0.08 * Ex() * size / g.sx, dy = -0.15 * Ey() * size / g.sy;
    const double dz = dy - 0.04 * Ey() * size / g.sy;
    double x[5] = {0, dx, -dx, dx, -dx}, y[5] = {0, dy, dy, dz, dz};
    Points_to_Global_System(x, y, 5, x0, y0, -angle * PI / 180.0, 1.0);
    Grafik_Group_Begin();
    Pattern(pattern);
    if (Patterns_On()) Triangle(x[0], y[0], x[1], y[1], x[2], y[2]);
    Line_Width(0.015 * size);
    Closed_Triangle(x[0], y[0], x[1], y[1], x[2], y[2]);
    if (slide_line) Grafik_Line(x[3], y[3], x[4], y[4]);
    if (hinge) {
        Pattern(0);
        Grafik_Arc(x0, y0, 0.065 * size / g.sx, 0.0, 360.0);
        Grafik_Fill_Circle(x0, y0, 0.065 * size / g.sx);
    }
    Grafik_Group_End();
}

void Grafik_Ground_Hatch(double x0, double y0, double angle, double size) {
    const double w = 0.15 * size / G().sx, h = 0.1 * size / G().sy;
    double x[4] = {w, w, -w, -w}, y[4] = {0, h, h, 0};
    Points_to_Global_System(x, y, 4, x0, y0, -angle * PI / 180.0, 1.0);
    Grafik_Group_Begin();
    Line_Width(0.015 * size);
    Grafik_Line(x[0], y[0], x[3], y[3]);
    Pen(1);
    const double dx = (x[0] - x[3]) / 6.0, dy = (y[0] - y[3]) / 6.0;
    for (int k = 1; k <= 6; ++k)
        Grafik_Line(x[3] + k * dx, y[3] + k * dy, x[2] + (k - 1) * dx, y[2] + (k - 1) * dy);
    Grafik_Group_End();
}

void Grafik_Dimension_Arrow(double x1, double y1, double x2, double y2, const char *text_above,
                            const char *text_below) {
    const GrafikState &g = G();
    const char *above = text_above ? text_above : "";
    const char *below = text_below ? text_below : "";
    Grafik_Group_Begin();
    Line_Width(0.017);
    const double a = Line_Angle(x1, y1, x2, y2), ux = std::cos(a), uy = std::sin(a);
    const double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
    const double gap = above[0] ? 0.0 : double(std::strlen(below)) * 0.0625 / g.s_max;
    if (gap == 0.0) {
        Grafik_Line(x1, y1, x2, y2);
    } else {
        Grafik_Line(x1, y1, mx - gap * ux, my - gap * uy);
        Grafik_Line(mx + gap * ux, my + gap * uy, x2, y2);
    }
    const double L = 0.35 / g.s_max;
    const double px = std::cos(a + 0.1 * PI), py = std::sin(a + 0.1 * PI);
    const double qx = std::cos(a - 0.1 * PI), qy = std::sin(a - 0.1 * PI);
    Grafik_Line(x1 + L * px, y1 + L * py, x1, y1);
    Grafik_Line(x1 + L * qx, y1 + L * qy, x1, y1);
    Grafik_Line(x2 - L * px, y2 - L * py, x2, y2);
    Grafik_Line(x2 - L * qx, y2 - L * qy, x2, y2);
    Grafik_Set_Text_Angle(a);
    Text_Height(0.25);
    const double nx = -std::sin(a), ny = std::cos(a), off = 0.2 / g.sy;
    Rotated_Right(mx + off * nx, my + off * ny, above);
    if (above[0]) Rotated_Right(mx - off * nx, my - off * ny, below);
    else Rotated_Right(mx, my, below);
    Grafik_Group_End();
}

void Grafik_Bar_Mark(double x1, double y1, double x2, double y2, double size, int grade,
                     int diameter_index, double spacing, double area, double c, double v, int number) {
    if ((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1) < kShortestBarSquared) return;
    if (grade < 0 || grade > 2 || diameter_index < 0 || diameter_index > 11) return;
    const GrafikState &g = G();
    Grafik_Group_Begin();
    Pen(1);
    Solid();
    const double a = Line_Angle(x1, y1, x2, y2);
    const double C = size * std::cos(a), S = size * std::sin(a);
    Grafik_Line(x1 - C / g.sx, y1 - S / g.sy, x2 + C / g.sx, y2 + S / g.sy);
    const double px[2] = {x1, x2}, py[2] = {y1, y2};
    for (int k = 0; k < 2; ++k)
        Grafik_Line(px[k] - 6 * S / g.sx, py[k] + 6 * C / g.sy, px[k] + 4.4 * S / g.sx,
                    py[k] - 4.4 * C / g.sy);
    const double t = 1.5 * 0.5656854249492381 * size;
    const double tx = t * std::cos(a + PI / 4) / g.sx, ty = t * std::sin(a + PI / 4) / g.sy;
    for (int k = 0; k < 2; ++k) Grafik_Line(px[k] - tx, py[k] - ty, px[k] + tx, py[k] + ty);
    Grafik_Set_Text_Angle(a);
    Text_Height(2.1 * size);
    Text_Style(6);
    const double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
    auto at_x = [&](double k) { return mx - k * size * std::sin(a) / g.sy; };
    auto at_y = [&](double k) { return my + k * size * std::cos(a) / g.sy; };
    char text[128];
    std::snprintf(text, sizeof text, "%5.2f cm²"_cp, area);
    Rotated_Right(at_x(1.6), at_y(1.6), text);
    const double t2x = at_x(4.8), t2y = at_y(4.8);
    Grafik_Printf(" 27 %.1f %.1f %%FONT%%\\%s\n", t2x * g.sx - 8.48 * size, t2y * g.sy + 1.3 * size,
                  "DURCHM.OCM");
    std::snprintf(text, sizeof text, "   %d/%4.1f", kBarDiameters[diameter_index], spacing);
    Rotated_Right(t2x, t2y, text);
    Text_Height(1.8 * size);
    std::snprintf(text, sizeof text, "C=%.0fcm V=%.0f", c * 100.0, v);
    Rotated_Right(at_x(-1.6), at_y(-1.6), text);
    if (number > 0) std::snprintf(text, sizeof text, "%s Nr. %i", kGrades[grade], number);
    else std::snprintf(text, sizeof text, "%s", kGrades[grade]);
    Rotated_Right(at_x(-4.0), at_y(-4.0), text);
    Grafik_Group_End();
}

void Grafik_Section_Line(double x1, double y1, double x2, double y2, double d, const char *text1,
                         const char *text2) {
    const GrafikState &g = G();
    Grafik_Group_Begin();
    Line_Width(0.025);
    Dash(4, "0.2 0.07 0.008 0.07");
    const double a = Line_Angle(x1, y1, x2, y2), sa = std::sin(a), ca = std::cos(a);
    const double q1x = x1 - 2 * d * sa / g.sx, q1y = y1 + 2 * d * ca / g.sy;
    const double q2x = x2 - 2 * d * sa / g.sx, q2y = y2 + 2 * d * ca / g.sy;
    if (text1) Grafik_Line(q1x, q1y, x1, y1);
    Grafik_Line(x1, y1, x2, y2);
    if (text2) Grafik_Line(x2, y2, q2x, q2y);
    double r = 0.26 / g.s_max;
    if (d > 0) r = -r;
    Pattern(64);
    Solid();
    const double r60 = PI / 3, r120 = 2 * PI / 3;
    if (text1 && Patterns_On())
        Triangle(q1x, q1y, q1x + r * std::cos(a + r120), q1y + r * std::sin(a + r120),
                 q1x + r * std::cos(a + r60), q1y + r * std::sin(a + r60));
    if (text2 && Patterns_On())
        Triangle(q2x, q2y, q2x - r * std::cos(a - r60), q2y - r * std::sin(a - r60),
                 q2x - r * std::cos(a - r120), q2y - r * std::sin(a - r120));
    Text_Height(0.25);
    Text_Style(6);
    const char *texts[2] = {text1, text2};
    const double qx[2] = {q1x, q2x}, qy[2] = {q1y, q2y};
    for (int k = 0; k < 2; ++k) {
        if (!texts[k] || !texts[k][0]) continue;
        double t = (double(std::strlen(texts[k])) + 0.5) * 0.09259259259259259 / g.sx;
        if (d < 0) t = -t;
        Rotated_Right(qx[k] - t * sa, qy[k] + t * ca, texts[k]);
    }
    Grafik_Group_End();
}

void Grafik_Hatched_Band(double x1, double y1, double x2, double y2, double w, int side) {
    const GrafikState &g = G();
    const double a = Line_Angle(x1, y1, x2, y2), sa = std::sin(a), ca = std::cos(a);
    const double k = 1.41 * w, m = a - PI / 4, p = a + PI / 4;
    double ox = 0, oy = 0, dx = 0, dy = 0;
    switch (side) {
        case 0: ox = -w * sa, oy = -w * ca, dx = k * std::sin(m), dy = -k * std::cos(m); break;
        case 1: ox = w * sa, oy = w * ca, dx = k * std::sin(m), dy = k * std::cos(m); break;
        case 2: ox = w * sa, oy = -w * ca, dx = k * std::sin(p), dy = k * std::cos(p); break;
        case 3: ox = -w * sa, oy = w * ca, dx = k * std::sin(m), dy = k * std::cos(m); break;
        default: break;
    }
    double ax = x1, ay = y1, bx = x2, by = y2, cx = x1 + ox, cy = y1 + oy, ex = x2 + ox, ey = y2 + oy;
    Grafik_Group_Begin();
    Line_Width(0.0);
    Dash(2, "0.01 0.55");
    Pattern(45);
    if (ax <= bx) {
        std::swap(ax, bx);
        std::swap(cx, ex);
    }
    const bool mirrored = Y_Reversed();
    if (ay == by || (ay < by && !mirrored) || (ay > by && mirrored)) {
        std::swap(ay, by);
        std::swap(cy, ey);
    }
    PlotState *plot = Plot_State();
    if (plot->stream) {
        Plot_Set_Linetype(0);
        Plot_Set_Pen(0);
        auto py = [&](double y) { return mirrored ? g.mirror_sum - y : y; };
        const double lox = std::min(bx, cx), loy = std::min(py(by), py(cy));
        const double hix = std::max(bx, cx), hiy = std::max(py(by), py(cy));
        const double step_x = std::fabs(oy), step_y = std::fabs(ox);
        // The strokes start along the band's inner edge; a band without width has none, and no
        // band gets more than the symbols' stroke limit.
        if (ax >= lox && py(ay) >= loy && (step_x > 0 || step_y > 0)) {
            double sx = lox, sy = loy;
            for (int n = 0; n < GRAFIK_SYMBOL_COUNT_LIMIT && sx <= ax && sy <= py(ay); ++n) {
                if (sx + dx < hix && sy + dy < hiy) {
                    Fprintf_Checked(plot->stream, "-line @%d ( @%d %lf %lf ) #%d %d %d 1 0.0\n",
                                    plot->next_entity, plot->next_point, sx, sy, plot->next_point + 1, 0, 0);
                    Fprintf_Checked(plot->stream, "-point @%d %lf %lf\n", plot->next_point + 1, sx + dx,
                                    sy + dy);
                    plot->next_entity += 1;
                    plot->next_point += 2;
                }
                sx += step_x;
                sy += step_y;
            }
        }
    }
    FILE *saved = plot->stream;
    plot->stream = nullptr;
    if (Patterns_On()) {
        const double qx[4] = {bx, ax, cx, ex}, qy[4] = {by, ay, cy, ey};
        Grafik_Quad_Area(qx, qy);
    }
    plot->stream = saved;
    Grafik_Group_End();
}

namespace {

// Formats the leader's text without its trailing blanks and opens the leader's group.
std::string Leader_Begin(const char *format, va_list args) {
    char text[kLeaderTextLimit + 1];
    std::vsnprintf(text, sizeof text, format ? format : "", args);
    std::string s = text;
    while (!s.empty() && s.back() == ' ') s.pop_back();
    Grafik_Group_Begin();
    Pen(1);
    Solid();
    return s;
}

// Leader from P1 to the knee, or to the underline's end E when that lies nearer to P1; the
// underline from the knee to E. True when the leader went to E.
bool Leader_Lines(double x1, double y1, double x2, double y2, double ex) {
    const bool near = (x1 - ex) * (x1 - ex) + (y1 - y2) * (y1 - y2) <
                      (x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2);
    if (near) Grafik_Line(x1, y1, ex, y2);
    else Grafik_Line(x1, y1, x2, y2);
    Grafik_Line(x2, y2, ex, y2);
    return near;
}

}  // namespace

void Grafik_Leader_Text(double x1, double y1, double x2, double y2, double h, const char *format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = Leader_Begin(format, args);
    va_end(args);
    const GrafikState &g = G();
    const double n = double(text.size());
    const double ex = x2 + (h + n * h) / g.sy;
    if (Plot_State()->stream) {
        Plot_Set_Linetype(0);
        Plot_Set_Pen(0);
        Plot_Set_Filling(5);
        Plot_Set_Font(4);
    }
    const bool near = Leader_Lines(x1, y1, x2, y2, ex);
    const double base = Y_Reversed() ? y2 - 0.2 * h / g.sy : y2 + 0.2 * h / g.sy;
    if (near) Grafik_Text_Rotated_Aligned(ex - 0.6 * h / g.sy, base, 2, 1, "%s", text.c_str());
    else Grafik_Text_Rotated_Aligned(x2 + 0.6 * h / g.sy, base, 2, 3, "%s", text.c_str());
    Grafik_Group_End();
}

void Grafik_Leader_Text_Flag(double x1, double y1, double x2, double y2, int mode, double h,
                             const char *format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = Leader_Begin(format, args);
    va_end(args);
    const GrafikState &g = G();
    const double n = double(text.size());
    Text_Height(h);
    const double ex = x2 + 0.82 * h * (n + 2) / g.sy;
    Leader_Lines(x1, y1, x2, y2, ex);
    const double hh = Y_Reversed() ? -h : h;
    const double base = y2 + 0.2 * hh / g.sy;
    Grafik_Text_Rotated_Aligned(x2 + 0.1 * h / g.sy, base, 2, 3, "%s", text.c_str());
    Pattern(1);
    const double t0x = x2 + 0.96 * n * h / g.sy, t1x = t0x + h / g.sy, t2y = base + hh / g.sy;
    if (Plot_State()->stream) Plot_Set_Filling(0);
    if (mode == 0 && Patterns_On()) Triangle(t0x, base, t1x, base, t0x, t2y);
    Pen(2);
    if (mode == 0) {
        Grafik_Line(t0x, base, t1x, base);
        Grafik_Line(t1x, base, t0x, t2y);
        Grafik_Line(t0x, base, t0x, t2y);
    }
    Grafik_Group_End();
}

}  // namespace zoduvera
