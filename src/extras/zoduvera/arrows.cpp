// Arrow symbols, pointer marks, line-load bands and distributed loads on a member.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "extras/zoduvera/symbol_commands.h"
#include "extras/zoduvera/symbols.h"
#include "printlist/geometry/plane.h"
#include "printlist/shapes.h"

namespace zoduvera {

using namespace detail;

namespace {

// The points of an arrow with its tip at (x, y) pointing in the direction angle: tip, two head
// corners, tail, centre of the head base and (n = 6) the label anchor one head width behind the
// tail.
void Arrow_Points(double x, double y, double angle, double L, double a, double b, int n, double px[6],
                  double py[6]) {
    const double lx[6] = {0, -a, -a, -L, -a, -L - b}, ly[6] = {0, -b / 2, b / 2, 0, 0, 0};
    std::copy(lx, lx + n, px);
    std::copy(ly, ly + n, py);
    Points_to_Global_System(px, py, n, 0.0, 0.0, angle, 1.0);
    Points_to_Global_System(px, py, n, x, y, 0.0, 1.0);
}

void Arrow_Body(const double px[], const double py[], int style) {
    switch (style) {
        case ARROW_OPEN:
            Grafik_Line(px[0], py[0], px[3], py[3]);
            Grafik_Line(px[0], py[0], px[1], py[1]);
            Grafik_Line(px[0], py[0], px[2], py[2]);
            break;
        case ARROW_CLOSED:
            Grafik_Line(px[4], py[4], px[3], py[3]);
            Grafik_Polyline(3, px, py);
            break;
        case ARROW_FILLED:
            Pattern(55);
            Grafik_Line(px[4], py[4], px[3], py[3]);
            if (Patterns_On()) Grafik_Triangle_Area(px, py);
            break;
        default: break;
    }
}

// A direction in [0, 2 pi) for a negative one; a positive one stays as it is.
double Raised_Angle(double angle) {
    if (angle >= 0.0 || !std::isfinite(angle)) return angle;
    double a = std::fmod(angle, 2 * PI);
    if (a < 0.0) a += 2 * PI;
    return a;
}

// Alignment of an arrow's label by the arrow's direction: the label lies behind the tail.
void Label_Alignment(double angle, int *h, int *v) {
    if (angle < 0.7853981633974483) *h = 4, *v = 1;
    else if (angle < 2.356194490192345) *h = 2, *v = 4;
    else if (angle < 3.9269908169872414) *h = 4, *v = 3;
    else if (angle < 5.497787143782138) *h = 0, *v = 4;
    else *h = 4, *v = 1;
}

// Arrow count of a band: trunc(per_cm * S * dx + 0.0001), at least 2 and at most the limit.
int Band_Count(double per_cm, double dx) {
    const double n = per_cm * G().s_max * dx + 0.0001;
    if (!(n < GRAFIK_SYMBOL_COUNT_LIMIT)) return n != n ? 2 : GRAFIK_SYMBOL_COUNT_LIMIT;
    return std::max(int(std::trunc(n)), 2);
}

void Band_Box(double x1, double y1, double x2, double y2, double q, double text_height, const char *text) {
    Grafik_Printf(" 20  0\n");
    const double S = G().s_max;
    const char *t = text ? text : "";
    const double hb = 1.3 * text_height / S, wb = 0.75 * double(std::strlen(t)) * text_height / S;
    const double lx = (x1 + x2 - wb) / 2, ly = (y1 + y2 + q - hb) / 2;
    Grafik_Fill_Rectangle(lx, ly, lx + wb, ly + hb);
    Text_Angle_Zero();
    Grafik_Text_Rotated_Right((x1 + x2) / 2, (y1 + y2 + q) / 2, t);
}

void Pointer_Settings() {
    Pen(2);
    Solid();
    Pattern(55);
}

// Arrows per unit of member length, and the arrow count of a member of length L (at least 1, at
// most the symbols' limit).
constexpr double kTransverseSpacing = 0.005;
constexpr double kAxialSpacing = 0.0033333333333333335;
int Member_Count(double c, double L) {
    const double n = c * L;
    if (!(n < GRAFIK_SYMBOL_COUNT_LIMIT)) return n != n ? 1 : GRAFIK_SYMBOL_COUNT_LIMIT;
    return std::max(int(std::trunc(n)), 1);
}

enum Direction { LOAD_X, LOAD_Y, LOAD_NORMAL };

void Member_Load(Direction d, double x1, double y1, double x2, double y2, double p1, double p2) {
    const double L = std::hypot(x2 - x1, y2 - y1), theta = std::atan2(y2 - y1, x2 - x1);
    const int n = Member_Count(kTransverseSpacing, L);
    const double step = L / n, ct = std::cos(theta), st = std::sin(theta);
    // Offset of a point by the ordinate p in the load's direction.
    auto ox = [&](double p) { return d == LOAD_X ? -p : d == LOAD_Y ? 0.0 : -p * st; };
    auto oy = [&](double p) { return d == LOAD_X ? 0.0 : d == LOAD_Y ? p : p * ct; };
    const double b = d == LOAD_NORMAL ? std::fabs(0.22 * step) : 0.2 * step;
    Grafik_Line(x1, y1, x2, y2);
    Grafik_Line(x1 + ox(p1), y1 + oy(p1), x2 + ox(p2), y2 + oy(p2));
    for (int k = 0; k <= n; ++k) {
        const double xk = x1 + k * step * ct, yk = y1 + k * step * st;
        const double pk = p1 - k * (p1 - p2) / n;
        Grafik_Arrow(xk, yk, xk + ox(pk), yk + oy(pk), std::fabs(0.35 * pk), b);
    }
}

}  // namespace

void Grafik_Arrow_Symbol(double x, double y, double angle, double length, double head_length,
                         double head_width, int style) {
    Grafik_Group_Begin();
    double px[6], py[6];
    Arrow_Points(x, y, angle, length, head_length, head_width, 5, px, py);
    Arrow_Body(px, py, style);
    Grafik_Group_End();
}

void Grafik_Arrow_Label(double x, double y, double angle, double length, double head_length,
                        double head_width, int style, double text_height, const char *text) {
    Grafik_Group_Begin();
    const double a = Raised_Angle(angle);
    double px[6], py[6];
    Arrow_Points(x, y, a, length, head_length, head_width, 6, px, py);
    Arrow_Body(px, py, style);
    Text_Height(text_height);
    Text_Style(6);
    Text_Angle_Zero();
    int h, v;
    Label_Alignment(a, &h, &v);
    Grafik_Text_Rotated_Aligned(px[5], py[5], h, v, "%s", text ? text : "");
    Grafik_Group_End();
}

void Grafik_Arrow_Between(double x1, double y1, double x2, double y2, double head_length,
                          double head_width, int style) {
    Grafik_Arrow_Symbol(x1, y1, std::atan2(y2 - y1, x2 - x1) + PI, std::hypot(x2 - x1, y2 - y1),
                        head_length, head_width, style);
}

void Grafik_Moment_Arrow(double xc, double yc, double r, double start, double end,
                         double arrow_length, double head_width, int style, double text_height,
                         const char *text) {
    Grafik_Group_Begin();
    Grafik_Arc(xc, yc, 2 * std::fabs(r), start * DEG, (end - start) * DEG);
    const double t = end + PI / 2, A = arrow_length;
    Grafik_Arrow_Label(xc + r * std::cos(end) + A * std::cos(t), yc + r * std::sin(end) + A * std::sin(t),
                       t, A, A, head_width, style, text_height, text);
    Grafik_Group_End();
}

// A pointer standing upright (vertical) or lying along x. In a graphic whose y axis runs downwards
// the stem is turned over, so that the mark stands the same way on paper.
static void Pointer(double x, double y, double L, const char *text, bool vertical) {
    Grafik_Group_Begin();
    if (Y_Reversed()) L = -L;
    const double h = 0.15 * L;
    Pointer_Settings();
    if (vertical) Grafik_Line(x, y + h, x, y + L);
    else Grafik_Line(x + h, y, x + L, y);
    if (Patterns_On()) {
        const double vx[3] = {x, x + h / 2, x - h / 2}, vy[3] = {y, y + h, y + h};
        const double hx[3] = {x, x + h, x + h}, hy[3] = {y, y + h / 2, y - h / 2};
        Grafik_Triangle_Area(vertical ? vx : hx, vertical ? vy : hy);
    }
    Text_Height(0.22);
    Text_Style(6);
    if (vertical) Grafik_Text_Rotated_Aligned(x, y + L + 1.5 * h, 4, 4, "%s", text ? text : "");
    else Grafik_Text_Rotated_Aligned(x + L + 1.5 * h, y, 2, 4, "%s", text ? text : "");
    Grafik_Group_End();
}

void Grafik_Pointer_Vertical(double x, double y, double L, const char *text) { Pointer(x, y, L, text, true); }

void Grafik_Pointer_Horizontal(double x, double y, double L, const char *text) {
    Pointer(x, y, L, text, false);
}

void Grafik_Load_Band_Uniform(double x1, double y1, double x2, double y2, double q,
                              double text_height, const char *text) {
    const double dx = x2 - x1;
    if (dx > -0.00001 && dx < 0.00001) return;
    const int n = Band_Count(5.0, dx);
    Grafik_Group_Begin();
    Pen(2);
    Solid();
    Pattern(55);
    Text_Height(text_height);
    Text_Style(6);
    for (int k = 0; k <= n; ++k)
        Grafik_Arrow_Label(x1 + k * dx / n, y1 + k * (y2 - y1) / n, -PI / 2, q, 0.15 * q, 0.15 * q,
                           ARROW_FILLED, text_height, "");
    Grafik_Line(x1, y1, x2, y2);
    Grafik_Line(x1, y1 + q, x2, y2 + q);
    Band_Box(x1, y1, x2, y2, q, text_height, text);
    Grafik_Group_End();
}

void Grafik_Load_Band_Linear(double x1, double y1, double x2, double y2, double q1, double q2,
                             double text_height, const char *text) {
    const double dx = x2 - x1;
    if (dx > -0.00001 && dx < 0.00001) return;
    const int n = Band_Count(0.5, dx);
    // In a graphic whose y axis runs downwards every height is turned over, so that the band
    // stands above its segment on paper as a whole: arrows, top line and box alike.
    const double s = Y_Reversed() ? -1.0 : 1.0;
    const double q0 = s * q1, dq = s * (q2 - q1) / n;
    Grafik_Group_Begin();
    Pen(2);
    Solid();
    Pattern(55);
    Text_Height(text_height);
    Text_Style(6);
    for (int k = 0; k <= n; ++k) {
        const double q = q0 + k * dq;
        Grafik_Group_Begin();
        double px[6], py[6];
        Arrow_Points(x1 + k * dx / n, y1 + k * (y2 - y1) / n, -PI / 2, q, 0.15 * q, 0.15 * q, 5, px, py);
        Arrow_Body(px, py, ARROW_FILLED);
        Grafik_Group_End();
    }
    Grafik_Line(x1, y1, x2, y2);
    Grafik_Line(x1, y1 + s * q1, x2, y2 + s * q2);
    Band_Box(x1, y1, x2, y2, q0 + (n + 1) * dq, text_height, text);
    Grafik_Group_End();
}

void Grafik_Member_Load_X(double x1, double y1, double x2, double y2, double p1, double p2) {
    Member_Load(LOAD_X, x1, y1, x2, y2, p1, p2);
}
void Grafik_Member_Load_Y(double x1, double y1, double x2, double y2, double p1, double p2) {
    Member_Load(LOAD_Y, x1, y1, x2, y2, p1, p2);
}
void Grafik_Member_Load_Normal(double x1, double y1, double x2, double y2, double p1, double p2) {
    Member_Load(LOAD_NORMAL, x1, y1, x2, y2, p1, p2);
}

void Grafik_Member_Load_Axial(double x1, double y1, double x2, double y2, double p1, double p2) {
    const double L = std::hypot(x2 - x1, y2 - y1), theta = std::atan2(y2 - y1, x2 - x1);
    const int n = Member_Count(kAxialSpacing, L);
    const double step = L / n, ct = std::cos(theta), st = std::sin(theta);
    const double a = std::fabs(0.35 * step), b = std::fabs(0.22 * step);
    Grafik_Line(x1, y1, x2, y2);
    for (int k = 0; k <= n; ++k) {
        const double pk = p1 - k * (p1 - p2) / n;
        if (std::fabs(pk) <= 0.000001 && p2 == 0.0) break;
        const double xk = x1 + k * step * ct, yk = y1 + k * step * st;
        const double xn = x1 + (k + 1) * step * ct, yn = y1 + (k + 1) * step * st;
        if (pk > 0) Grafik_Arrow(xn, yn, xk, yk, a, b);
        else Grafik_Arrow(xk, yk, xn, yn, a, b);
    }
}

}  // namespace zoduvera
