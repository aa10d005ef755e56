// Drawing shapes of the print-list drawings: arcs, circles, rings, sectors, oblongs, frames,
// polygons with holes, bands, rectangles, arrows and labels.
#include "printlist/shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "itools/numeric.h"
#include "printlist/geometry/plane.h"
#include "printlist/grafik.h"
#include "printlist/plot_file.h"

static constexpr double PI = 3.141592653589793;
static constexpr double TWO_PI = 6.283185307179586;
static constexpr double FOUR_PI = 2 * TWO_PI;
static constexpr double STEP_FINE = 0.09817477042468103;    // pi/32
static constexpr double STEP_COARSE = 0.19634954084936207;  // pi/16
static constexpr double DEG = 0.017453292519943295;         // pi/180

static bool finite(double a, double b) { return std::isfinite(a) && std::isfinite(b); }
static bool plotting() { return Plot_State()->stream != nullptr; }
static bool plotting_areas() { return plotting() && Plot_State()->filling >= 0; }

// Start and end of an arc in radians: the start raised by whole turns to 0 or above, the end to
// the start or beyond. False for angles that are not finite numbers.
static bool arc_range(double start, double sweep, double *a0, double *a1) {
    if (!std::isfinite(start) || !std::isfinite(sweep)) return false;
    *a0 = start * DEG;
    *a1 = *a0 + sweep * DEG;
    if (*a0 < -1e3) {  // far below: bring both down to size by whole turns (fmod is exact)
        const double shift = *a0 - std::fmod(*a0, TWO_PI);
        *a0 -= shift;
        *a1 -= shift;
    }
    while (*a0 < 0) *a0 += TWO_PI;
    if (*a0 - *a1 > 1e3) *a1 = *a0 - std::fmod(*a0 - *a1, TWO_PI);
    while (*a1 < *a0) *a1 += TWO_PI;
    return true;
}

// The angles of an arc's vertices: its start, the grid angles k * step after it up to the end
// (the walk stops at the first grid angle that reaches the end within 5e-6), and its end.
static std::vector<double> arc_angles(double a0, double a1, double step) {
    std::vector<double> t{a0};
    for (int k = 0;; ++k) {
        const double grid = k * step;
        if (grid >= FOUR_PI || Round_Decimals(grid - a1, 5) >= 0) break;
        if (grid > a0) t.push_back(grid);
    }
    t.push_back(a1);
    return t;
}

// The chords of an arc inside a plot group; as plot lines too, or (unplotted) in the print list
// only, with the chord ends relative to the centre.
static void arc_chords(double xc, double yc, double diameter, double start, double sweep,
                       bool plotted) {
    double a0, a1;
    if (!arc_range(start, sweep, &a0, &a1) || !finite(xc, yc) || !std::isfinite(diameter)) return;
    const double r = diameter / 2;
    Plot_Open_Group();
    const std::vector<double> t = arc_angles(a0, a1, sweep <= 180 ? STEP_FINE : STEP_COARSE);
    for (size_t i = 1; i < t.size(); ++i) {
        const double dx1 = r * std::cos(t[i - 1]), dy1 = r * std::sin(t[i - 1]);
        const double dx2 = r * std::cos(t[i]), dy2 = r * std::sin(t[i]);
        if (plotted) Grafik_Line(xc + dx1, yc + dy1, xc + dx2, yc + dy2);
        else Grafik_Line_Offset(dx1, dy1, dx2, dy2, xc, yc);
    }
    Plot_Close_Group();
}

void Grafik_Arc(double xc, double yc, double diameter, double start, double sweep) {
    arc_chords(xc, yc, diameter, start, sweep, true);
}

void Grafik_Arc_Unplotted(double xc, double yc, double diameter, double start, double sweep) {
    arc_chords(xc, yc, diameter, start, sweep, false);
}

void Grafik_Line_Offset(double dx1, double dy1, double dx2, double dy2, double x0, double y0) {
    double x1 = x0 + dx1, y1 = y0 + dy1, x2 = x0 + dx2, y2 = y0 + dy2;
    if (!finite(x1, y1) || !finite(x2, y2)) return;
    Grafik_Widen_Box(x1, y1);
    Grafik_Widen_Box(x2, y2);
    Grafik_Turn(&x1, &y1);
    Grafik_Turn(&x2, &y2);
    const GrafikState *g = Grafik_State();
    Grafik_Printf(" 1  %lf %lf %lf %lf\n", x1 * g->sx, y1 * g->sy, x2 * g->sx, y2 * g->sy);
}

// The 32 corners of a filled circle on paper, after " 18 32".
static void write_circle_points(double xc, double yc, double r, bool round_on_paper) {
    const GrafikState *g = Grafik_State();
    Grafik_Printf(" 18 %d", 32);
    for (int k = 0; k < 32; ++k) {
        const double t = k * STEP_COARSE;
        const double py = round_on_paper ? yc * g->sy + r * g->sx * std::sin(t)
                                         : (yc + r * std::sin(t)) * g->sy;
        Grafik_Printf(" %lf %lf", (xc + r * std::cos(t)) * g->sx, py);
    }
    Grafik_Printf("\n");
}

static void fill_circle(double xc, double yc, double diameter, bool round_on_paper) {
    if (!finite(xc, yc) || !std::isfinite(diameter)) return;
    const double r = diameter * 0.5;
    // The box takes the full diameter on each side of the centre.
    Grafik_Widen_Box(xc - diameter, yc - diameter);
    Grafik_Widen_Box(xc + diameter, yc + diameter);
    Grafik_Turn(&xc, &yc);
    write_circle_points(xc, yc, r, round_on_paper);
    if (plotting_areas()) {
        Plot_Open_Group();
        Plot_Write_Area_Head(0);
        Plot_Write_Circle_Boundary(xc, Grafik_Plot_Y(yc), r);
        Plot_Close_Group();
    }
}

void Grafik_Fill_Circle(double xc, double yc, double diameter) {
    fill_circle(xc, yc, diameter, false);
}

void Grafik_Fill_Round_Circle(double xc, double yc, double diameter) {
    fill_circle(xc, yc, diameter, true);
}

void Grafik_Fill_Ring(double xc, double yc, double outer_diameter, double inner_diameter) {
    if (!finite(xc, yc) || !finite(outer_diameter, inner_diameter)) return;
    const double R = outer_diameter / 2, r = inner_diameter / 2;
    Grafik_Widen_Box(xc - outer_diameter, yc - outer_diameter);
    Grafik_Widen_Box(xc + outer_diameter, yc + outer_diameter);
    Grafik_Turn(&xc, &yc);
    const GrafikState *g = Grafik_State();
    Grafik_Printf(" 18 %d", 66);
    for (double radius : {R, r})
        for (int k = 0; k <= 32; ++k) {  // 0 to 2 pi: first and last point equal
            const double t = k * STEP_COARSE;
            Grafik_Printf(" %lf %lf", (xc + radius * std::cos(t)) * g->sx,
                          (yc + radius * std::sin(t)) * g->sy);
        }
    Grafik_Printf("\n");
    if (plotting_areas()) {
        const double py = Grafik_Plot_Y(yc);
        Plot_Open_Group();
        Plot_Write_Area_Head(1);
        Plot_Write_Circle_Boundary(xc, py, R);
        Plot_Write_Circle_Boundary(xc, py, r);
        Plot_Close_Group();
    }
}

void Grafik_Fill_Sector(double xc, double yc, double diameter, double start, double sweep) {
    double a0, a1;
    if (!arc_range(start, sweep, &a0, &a1) || !finite(xc, yc) || !std::isfinite(diameter)) return;
    const double r = diameter / 2;
    Grafik_Widen_Box(xc - diameter, yc - diameter);
    Grafik_Widen_Box(xc + diameter, yc + diameter);
    // Grid angles after the start up to the end (a grid angle on the end is written, and the end
    // point after it again), at most 65 of them.
    std::vector<double> grid;
    for (int k = 0; k <= 64; ++k) {
        const double t = k * STEP_COARSE;
        if (t > a0 && Round_Decimals(t - a1, 5) <= 0) grid.push_back(t);
    }
    const GrafikState *g = Grafik_State();
    Plot_Open_Group();
    Grafik_Printf(" 18 %d", 3 + static_cast<int>(grid.size()));
    Grafik_Printf(" %lf %lf", xc * g->sx, yc * g->sy);
    auto point = [&](double t) {
        Grafik_Printf(" %lf %lf", (xc + r * std::cos(t)) * g->sx, (yc + r * std::sin(t)) * g->sy);
    };
    point(a0);
    for (double t : grid) point(t);
    point(a1);
    Grafik_Printf("\n");
    Plot_Close_Group();
}

namespace {
// The two half circles and their centres of an oblong.
struct Oblong {
    double xl, xr;          // centres' x of the two halves (w > h), as the fill's box uses them
    double c1x, c1y, a1;    // first half circle: centre and start angle (degrees)
    double c2x, c2y, a2;
    double r;
    double s1x1, s1y1, s1x2, s1y2;  // the two straight sides
    double s2x1, s2y1, s2x2, s2y2;
};
}  // namespace

static Oblong oblong(double xc, double yc, double w, double h) {
    Oblong o{};
    if (w > h) {
        o.r = h / 2;
        o.xl = xc - w / 2 + o.r;
        o.xr = o.xl + (w - h);
        o.c1x = o.xl; o.c1y = yc; o.a1 = 90;    // left half first
        o.c2x = o.xr; o.c2y = yc; o.a2 = 270;
        o.s1x1 = o.xl; o.s1y1 = yc + o.r; o.s1x2 = o.xr; o.s1y2 = yc + o.r;  // top
        o.s2x1 = o.xr; o.s2y1 = yc - o.r; o.s2x2 = o.xl; o.s2y2 = yc - o.r;  // bottom
    } else {
        o.r = w / 2;
        o.xl = xc - w / 2 + o.r;
        o.xr = o.xl + (w - h);
        o.c1x = xc; o.c1y = yc + h / 2; o.a1 = 0;      // top half first
        o.c2x = xc; o.c2y = yc - h / 2; o.a2 = 180;
        o.s1x1 = xc - o.r; o.s1y1 = yc + h / 2; o.s1x2 = xc - o.r; o.s1y2 = yc - h / 2;  // left
        o.s2x1 = xc + o.r; o.s2y1 = yc - h / 2; o.s2x2 = xc + o.r; o.s2y2 = yc + h / 2;  // right
    }
    return o;
}

void Grafik_Oblong(double xc, double yc, double width, double height) {
    const Oblong o = oblong(xc, yc, width, height);
    Grafik_Line(o.s1x1, o.s1y1, o.s1x2, o.s1y2);
    Grafik_Line(o.s2x1, o.s2y1, o.s2x2, o.s2y2);
    const double cx[2] = {o.c1x, o.c2x}, cy[2] = {o.c1y, o.c2y}, a[2] = {o.a1, o.a2};
    for (int half = 0; half < 2; ++half)
        for (int k = 0; k < 16; ++k) {  // 16 chords of pi/16
            const double t0 = a[half] * DEG + k * STEP_COARSE, t1 = t0 + STEP_COARSE;
            Grafik_Line(cx[half] + o.r * std::cos(t0), cy[half] + o.r * std::sin(t0),
                        cx[half] + o.r * std::cos(t1), cy[half] + o.r * std::sin(t1));
        }
}

void Grafik_Fill_Oblong(double xc, double yc, double width, double height) {
    if (!finite(xc, yc) || !finite(width, height)) return;
    const Oblong o = oblong(xc, yc, width, height);
    Grafik_Widen_Box(o.xl, yc - height / 2);
    Grafik_Widen_Box(o.xr, yc + height / 2);
    const GrafikState *g = Grafik_State();
    const double cx[2] = {o.c1x, o.c2x}, cy[2] = {o.c1y, o.c2y}, a[2] = {o.a1, o.a2};
    Grafik_Printf(" 18 %d", 34);
    for (int half = 0; half < 2; ++half)
        for (int k = 0; k <= 16; ++k) {  // 17 points from the start angle to the end angle
            const double t = a[half] * DEG + k * STEP_COARSE;
            Grafik_Printf(" %lf %lf", (cx[half] + o.r * std::cos(t)) * g->sx,
                          (cy[half] + o.r * std::sin(t)) * g->sy);
        }
    Grafik_Printf("\n");
}

void Grafik_Fill_Frame(double ox1, double oy1, double ox2, double oy2, double ix1, double iy1,
                       double ix2, double iy2) {
    if (!finite(ox1, oy1) || !finite(ox2, oy2) || !finite(ix1, iy1) || !finite(ix2, iy2)) return;
    const GrafikState *g = Grafik_State();
    Grafik_Widen_Box(ox1, oy1);
    Grafik_Widen_Box(ox2, oy2);
    Grafik_Turn(&ox1, &oy1);
    Grafik_Turn(&ox2, &oy2);
    Grafik_Turn(&ix1, &iy1);
    Grafik_Turn(&ix2, &iy2);
    if ((ox1 > ox2 && g->x_dir == 1) || (ox1 < ox2 && g->x_dir == 3)) std::swap(ox1, ox2);
    if ((oy1 > oy2 && g->y_dir == 0) || (oy1 < oy2 && g->y_dir == 2)) std::swap(oy1, oy2);
    Grafik_Printf(" 24  %lf %lf %lf %lf\n", ox1 * g->sx, oy2 * g->sy, ox2 * g->sx, oy1 * g->sy);
    Grafik_Set_Pattern(0);  // the hole is blank
    if (ix1 > ix2) std::swap(ix1, ix2);
    if (iy1 > iy2) std::swap(iy1, iy2);
    const double lo_x = std::min(ox1, ox2), hi_x = std::max(ox1, ox2);
    const double lo_y = std::min(oy1, oy2), hi_y = std::max(oy1, oy2);
    const int holes = (ix1 > lo_x && ix2 < hi_x && iy1 > lo_y && iy2 < hi_y) ? 1 : 0;
    if (holes) Grafik_Printf(" 24  %lf %lf %lf %lf\n", ix1 * g->sx, iy2 * g->sy, ix2 * g->sx, iy1 * g->sy);
    if (plotting_areas()) {
        const double p1 = Grafik_Plot_Y(oy1), p2 = Grafik_Plot_Y(oy2);
        const double px[4] = {ox1, ox1, ox2, ox2}, py[4] = {p1, p2, p2, p1};
        Plot_Write_Area_Head(holes);
        Plot_Write_Boundary(4, px, py, 0, 1);
        if (holes) {
            const double q1 = Grafik_Plot_Y(iy1), q2 = Grafik_Plot_Y(iy2);
            const double qx[4] = {ix1, ix1, ix2, ix2}, qy[4] = {q1, q2, q2, q1};
            Plot_Write_Boundary(4, qx, qy, 0, 0);
        }
    }
}

// " 18" with the turned points of one boundary, ended by " \n".
static void write_polygon_points(int n, const double x[], const double y[]) {
    const GrafikState *g = Grafik_State();
    Grafik_Printf(" 18 %d", n);
    for (int i = 0; i < n; ++i) Grafik_Printf(" %lf %lf", x[i] * g->sx, y[i] * g->sy);
    Grafik_Printf(" \n");
}

void Grafik_Polygon_With_Holes(int n, const double x[], const double y[], int hole_count,
                               const int points_per_hole[], const double hx[], const double hy[],
                               int circle_count, const double cx[], const double cy[],
                               const double circle_areas[]) {
    if (n < 1) return;
    for (int i = 0; i < n; ++i)
        if (!finite(x[i], y[i])) return;
    const GrafikState *g = Grafik_State();
    Grafik_Widen_Box(*std::min_element(x, x + n), *std::min_element(y, y + n));
    Grafik_Widen_Box(*std::max_element(x, x + n), *std::max_element(y, y + n));
    auto turned = [&](int k, const double *px, const double *py, std::vector<double> &tx,
                      std::vector<double> &ty) {
        tx.assign(px, px + k);
        ty.assign(py, py + k);
        Points_to_Local_System(tx.data(), ty.data(), k, 0.0, 0.0, g->angle, 1.0);
    };
    std::vector<double> tx, ty;
    turned(n, x, y, tx, ty);
    write_polygon_points(n, tx.data(), ty.data());
    const bool plot_area = plotting_areas();
    auto plot_boundary = [&](int k) {
        for (int i = 0; i < k; ++i) ty[i] = Grafik_Plot_Y(ty[i]);
        Plot_Write_Boundary(k, tx.data(), ty.data(), 0, 0);
    };
    if (plot_area) {
        Plot_Write_Area_Head(std::max(0, hole_count) + std::max(0, circle_count));
        plot_boundary(n);
    }
    Grafik_Set_Pattern(0);
    int first = 0;
    for (int h = 0; h < hole_count; ++h) {
        const int k = points_per_hole[h];
        if (k < 1) continue;
        turned(k, hx + first, hy + first, tx, ty);
        first += k;
        write_polygon_points(k, tx.data(), ty.data());
        if (plot_area) plot_boundary(k);
    }
    for (int c = 0; c < circle_count; ++c) {
        // Radius of the circle of that area (1/pi stored); a negative area counts as none.
        const double r = std::sqrt(std::max(0.0, circle_areas[c] * 0.3183098861837907));
        double px = cx[c], py = cy[c];
        if (!finite(px, py)) continue;
        Grafik_Turn(&px, &py);
        write_circle_points(px, py, r, false);
        if (plot_area) Plot_Write_Circle_Boundary(px, Grafik_Plot_Y(py), r);
    }
}

void Grafik_Band(double x1, double y1, double x2, double y2, double width, int outline) {
    const double angle = Direction_Angle(x1, y1, x2, y2);
    double x[4] = {x1, x2, x2, x1}, y[4] = {y1, y2, y2, y1};
    Points_to_Local_System(x, y, 4, x1, y1, angle, 1.0);
    y[0] -= width / 2;
    y[1] -= width / 2;
    y[2] += width / 2;
    y[3] += width / 2;
    Points_to_Global_System(x, y, 4, x1, y1, angle, 1.0);
    if (Grafik_State()->patterns) Grafik_Quad_Area(x, y);
    if (outline) Grafik_Polyline(4, x, y);
}

void Grafik_Centred_Rectangle(double xc, double yc, double width, double height) {
    const double x1 = xc - width / 2, y1 = yc - height / 2;
    const double x2 = xc + width / 2, y2 = yc + height / 2;
    Grafik_Line(x1, y1, x1, y2);  // left
    Grafik_Line(x1, y2, x2, y2);  // top
    Grafik_Line(x2, y2, x2, y1);  // right
    Grafik_Line(x2, y1, x1, y1);  // bottom
}

void Grafik_Fill_Centred_Rectangle(double xc, double yc, double width, double height) {
    Grafik_Fill_Rectangle(xc - width / 2, yc - height / 2, xc + width / 2, yc + height / 2);
}

void Grafik_Arrow(double tip_x, double tip_y, double tail_x, double tail_y, double head_length,
                  double head_width) {
    const double theta = std::atan2(tail_y - tip_y, tail_x - tip_x);
    const double L = std::sqrt((tail_x - tip_x) * (tail_x - tip_x) +
                               (tail_y - tip_y) * (tail_y - tip_y));
    // Tip, the two ends of the head strokes, the tail and the head's middle, in the arrow's own
    // system (pointing along +x at the origin), then turned and moved to the tip.
    double x[5] = {0, -head_length, -head_length, -L, -head_length};
    double y[5] = {0, -head_width / 2, head_width / 2, 0, 0};
    Points_to_Global_System(x, y, 5, 0.0, 0.0, theta + PI, 1.0);
    Points_to_Global_System(x, y, 5, tip_x, tip_y, 0.0, 1.0);
    Grafik_Group_Begin();
    Grafik_Line(x[0], y[0], x[3], y[3]);
    Grafik_Line(x[0], y[0], x[1], y[1]);
    Grafik_Line(x[0], y[0], x[2], y[2]);
    Grafik_Group_End();
}

void Grafik_Text_Box(const char *text, double x, double y, double height, double divisor) {
    const int n = static_cast<int>(strlen(text));
    const double e = (height / divisor) * 0.8;  // half height of the box
    const double f = n < 2 ? n * e : 0.8 * n * e;
    Grafik_Group_Begin();
    Grafik_Set_Pattern(0);
    Grafik_Fill_Rectangle(x - f, y - e, x + f, y + e);
    Grafik_Line(x - f, y - e, x - f, y + e);
    Grafik_Line(x - f, y + e, x + f, y + e);
    Grafik_Line(x + f, y + e, x + f, y - e);
    Grafik_Line(x + f, y - e, x - f, y - e);
    Grafik_Text_Rotated_Centred(x, y, text);
    Grafik_Group_End();
}

void Grafik_Text_Box_Heavy(double x, double y, double height, double divisor, const char *text) {
    Grafik_Printf(" 4 %d\n", 2);
    Grafik_Text_Box(text, x, y, height, divisor);
}

void Grafik_Label_Box(double x, double y, double height, const char *text) {
    Grafik_Printf(" 13 %lf\n", height);
    Grafik_Text_Box(text, x, y, height, Grafik_State()->sy);
}

void Grafik_Number_Box(double x, double y, double height, int number) {
    char text[16];
    snprintf(text, sizeof text, "%d", number);
    Grafik_Label_Box(x, y, height, text);
}

void Grafik_Label_Circle(double x, double y, double height, double divisor, const char *text) {
    const int n = static_cast<int>(strlen(text));
    double d = n * (height / divisor) * 1.52;
    if (n <= 1) d *= 1.5;
    Grafik_Group_Begin();
    Grafik_Printf(" 38 %d %s %d\n", 0, " ", 0);  // solid
    Grafik_Set_Pattern(0);
    Grafik_Printf(" 4 %d\n", 2);
    Grafik_Fill_Circle(x, y, d);
    Grafik_Arc(x, y, d, 0, 360);
    Grafik_Text_Rotated_Centred(x, y, text);
    Grafik_Group_End();
}

void Grafik_Number_Circle(double x, double y, double height, double divisor, int number) {
    char text[16];
    snprintf(text, sizeof text, "%d", number);
    Grafik_Label_Circle(x, y, height, divisor, text);
}
