// World-coordinate drawing into the widget kit's current view area: the transform and the shapes
// built on it, each becoming line, filled-rectangle or draw-callback items of the area.
#include "extras/widgetkit/world_drawing.h"

#include <cmath>
#include <vector>

#include "extras/widgetkit/widgetkit.h"
#include "printlist/geometry/plane.h"
#include "screenkit/sva.h"

namespace {

struct WorldState {
    double x0 = 0.0, y0 = 0.0;  // pixels
    double angle = 0.0;
    double scale = 1.0;         // pixels per world unit
    int line_mode = 1;
};
WorldState ws;

// Circles and arcs: a point every 5 degrees, 72 to the turn.
constexpr int kCirclePoints = 72;
constexpr double kPointStep = 0.08726646259971647;

// Discs: finer strips for larger radii (the radius in world units as given).
constexpr double kDiscStepSmall = 0.09817477042468103;   // pi / 32 below r = 10
constexpr double kDiscStepMedium = 0.04908738521234052;  // pi / 64
constexpr double kDiscStepLarge = 0.02454369260617026;   // pi / 128 from r = 100 on
constexpr double kQuarterTurn = 1.5707963267948966;

// Dimension lines reach 5 pixels beyond their points; the ticks start 5 pixels before them.
constexpr double kDimensionOvershoot = 5.0;

int round_pixel(double v) {
    if (std::isnan(v)) return 0;
    if (v > 1e9) return 1000000000;
    if (v < -1e9) return -1000000000;
    return static_cast<int>(v >= 0 ? v + 0.5 : v - 0.5);
}

void to_pixels(double x, double y, int *px, int *py) {
    World_To_Pixel(&x, &y);
    *px = round_pixel(x);
    *py = round_pixel(y);
}

void add_line(double x1, double y1, double x2, double y2) {
    int X1, Y1, X2, Y2;
    to_pixels(x1, y1, &X1, &Y1);
    to_pixels(x2, y2, &X2, &Y2);
    Add_Line_to_SVA(Widget_Area(), X1, Y1, X2, Y2, Widget_Colour());
}

// The world value of a pixel coordinate whose partner is taken as pixel 0.
double pixel_x_to_world(double x) {
    double y = 0.0;
    Pixel_To_World(&x, &y);
    return x;
}
double pixel_y_to_world(double y) {
    double x = 0.0;
    Pixel_To_World(&x, &y);
    return y;
}

}  // namespace

void Set_Widget_Transform(double x0, double y0, double angle, double scale) {
    ws.x0 = x0;
    ws.y0 = y0;
    ws.angle = angle;
    ws.scale = scale;
}

double Get_Widget_Scale(void) { return ws.scale; }
void Set_Widget_Line_Mode(int mode) { ws.line_mode = mode; }

void World_To_Pixel(double *x, double *y) {
    const double c = std::cos(ws.angle), s = std::sin(ws.angle);
    const double X = ws.scale * *x - ws.x0, Y = ws.scale * *y - ws.y0;
    *x = c * X + s * Y;
    *y = c * Y - s * X;
}

void Pixel_To_World(double *x, double *y) {
    const double c = std::cos(ws.angle), s = std::sin(ws.angle);
    const double px = *x, py = *y;
    *x = (c * px - s * py + ws.x0) / ws.scale;
    *y = (c * py + s * px + ws.y0) / ws.scale;
}

double Pixel_Distance(double x1, double y1, double x2, double y2) {
    World_To_Pixel(&x1, &y1);
    World_To_Pixel(&x2, &y2);
    return std::hypot(x2 - x1, y2 - y1);
}

void World_Line(double x1, double y1, double x2, double y2) {
    if (ws.line_mode != 1) return;
    add_line(x1, y1, x2, y2);
}

void World_Rectangle(double x1, double y1, double x2, double y2) {
    World_Line(x1, y1, x2, y1);
    World_Line(x2, y1, x2, y2);
    World_Line(x2, y2, x1, y2);
    World_Line(x1, y2, x1, y1);
}

void World_Filled_Rectangle(double x1, double y1, double x2, double y2) {
    int X1, Y1, X2, Y2;
    to_pixels(x1, y1, &X1, &Y1);
    to_pixels(x2, y2, &X2, &Y2);
    Add_Filled_Rect_to_SVA(Widget_Area(), X1, Y1, X2, Y2, Widget_Fill_Colour());
}

void World_Circle(double xc, double yc, double r) {
    for (int k = 0; k < kCirclePoints; ++k) {
        const int next = (k + 1) % kCirclePoints;
        World_Line(xc + r * std::cos(k * kPointStep), yc + r * std::sin(k * kPointStep),
                   xc + r * std::cos(next * kPointStep), yc + r * std::sin(next * kPointStep));
    }
}

void World_Arc(double xc, double yc, double r, double a1, double a2) {
    if (!(a2 > a1)) return;
    double px = 0.0, py = 0.0;
    for (int k = 0; k < kCirclePoints; ++k) {
        const double a = a1 + k * kPointStep;
        if (!(a < a2)) break;
        const double x = xc + r * std::cos(a), y = yc + r * std::sin(a);
        if (k > 0) World_Line(px, py, x, y);
        px = x;
        py = y;
    }
}

void World_Polyline(int n, double *xs, double *ys) {
    if (n < 1 || !xs || !ys) return;
    if (n == 1) {
        World_Line(xs[0], ys[0], xs[0], ys[0]);
        return;
    }
    for (int i = 0; i + 1 < n; ++i) World_Line(xs[i], ys[i], xs[i + 1], ys[i + 1]);
}

void World_Filled_Circle(double xc, double yc, double r) {
    const double step = r < 10 ? kDiscStepSmall : r >= 100 ? kDiscStepLarge : kDiscStepMedium;
    // Strips from the top of the disc towards its middle, each as wide as the disc at its
    // height; the steps are whole fractions of a quarter turn, so k step is exact.
    for (int k = 0; k * step + step < kQuarterTurn; ++k) {
        const double t = k * step;
        World_Filled_Rectangle(xc + r * std::sin(t), yc + r * std::cos(t), xc - r * std::sin(t), yc - r * std::cos(t));
    }
}

void World_Filled_Polygon(int n, double *xs, double *ys) {
    if (n < 1 || !xs || !ys) return;
    std::vector<int> px(static_cast<size_t>(n)), py(static_cast<size_t>(n));
    int min_x = 0, min_y = 0;
    for (int i = 0; i < n; ++i) {
        to_pixels(xs[i], ys[i], &px[static_cast<size_t>(i)], &py[static_cast<size_t>(i)]);
        min_x = std::min(min_x, px[static_cast<size_t>(i)]);
        min_y = std::min(min_y, py[static_cast<size_t>(i)]);
    }
    Set_Widget_Polygon(n, px.data(), py.data());
    Add_Draw_Callback_to_SVA(Widget_Area(), 0, 0, min_x, min_y, nullptr, Draw_Widget_Polygon);
}

void World_Dimension_Line(int mode, double x1, double y1, double x2, double y2, double length) {
    // Pixel coordinates become world values as the sketch's dimension lines take them: each with
    // its partner coordinate at pixel 0; in mode 3 both points are pixel points.
    if (mode == 0) {
        y1 = pixel_y_to_world(y1);
        y2 = pixel_y_to_world(y2);
    } else if (mode == 1) {
        x1 = pixel_x_to_world(x1);
        x2 = pixel_x_to_world(x2);
    } else if (mode == 3) {
        Pixel_To_World(&x1, &y1);
        Pixel_To_World(&x2, &y2);
    }
    const double d = kDimensionOvershoot / ws.scale;
    const double a = Line_Angle(x1, y1, x2, y2);
    double u[2] = {x1, x2}, w[2] = {y1, y2};
    Points_to_Local_System(u, w, 2, 0.0, 0.0, a, 1.0);
    const double e = u[1] < u[0] ? -d : d;
    const double tick = length / ws.scale;
    double x[6] = {u[0] - e, u[1] + e, u[0], u[0], u[1], u[1]};
    double y[6] = {w[0], w[1], w[0] - d, w[0] + tick, w[1] - d, w[1] + tick};
    Points_to_Global_System(x, y, 6, 0.0, 0.0, a, 1.0);
    for (int i = 0; i < 6; i += 2) add_line(x[i], y[i], x[i + 1], y[i + 1]);
}

void World_Drawing_Reset_For_Tests(void) { ws = WorldState{}; }
