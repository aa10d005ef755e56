// Value diagram along an axis, x-y diagram frame and quick plot, value diagram over a vertical
// position axis.
#include "extras/zoduvera/diagrams.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "extras/zoduvera/symbol_commands.h"
#include "extras/zoduvera/symbols.h"
#include "itools/memory.h"
#include "itools/numeric.h"
#include "itools/text_copies.h"
#include "printlist/geometry/plane.h"
#include "printlist/plot_file.h"
#include "printlist/shapes.h"

namespace zoduvera {

using namespace detail;

namespace {

int diagram_open = 1;

// Vertical diagram: at most this many values; the rows of the evenly spaced form.
constexpr int kMaxValues = 100;
double even_x[kMaxValues + 2];
double even_y[kMaxValues + 2];

// The number format of a value label with the given decimals (held to 0..15).
std::string Decimal_Format(int decimals) {
    char format[16];
    std::snprintf(format, sizeof format, "%%.%df", std::clamp(decimals, 0, 15));
    return format;
}

}  // namespace

// ---- value diagram along an axis ---------------------------------------------------------------

void ValueDiagram_Init(ValueDiagram *d, int count) {
    if (!d) return;
    std::memset(d->name, 0, sizeof d->name);
    d->fill_pattern = 11;
    d->x1 = d->y1 = d->x2 = d->y2 = 0.0;
    d->dashed_fibre = 1;
    d->reserved = 2;
    d->count = count;
    d->positions = d->values = nullptr;
    if (count > 0) {
        d->positions = static_cast<double *>(Mem_Realloc(nullptr, count * int(sizeof(double)), 1));
        d->values = static_cast<double *>(Mem_Realloc(nullptr, count * int(sizeof(double)), 1));
    }
    d->value_scale = 1.0;
    d->label_offset = 0.3;
    d->decimals = 2;
    d->flip = 1;
}

void ValueDiagram_Copy(ValueDiagram *to, const ValueDiagram *from) {
    if (!to || !from || to == from) return;
    Str_Copy_Zero_Fill(to->name, from->name, sizeof to->name);
    double *positions = to->positions, *values = to->values;
    const int count = from->count;
    std::memcpy(reinterpret_cast<char *>(to) + sizeof to->name,
                reinterpret_cast<const char *>(from) + sizeof from->name,
                sizeof(ValueDiagram) - sizeof to->name);
    to->positions = positions;
    to->values = values;
    if (count >= 1) {
        Mem_Copy_Doubles(count, &to->positions, from->positions);
        Mem_Copy_Doubles(count, &to->values, from->values);
    } else {
        Mem_Free(&to->positions);
        Mem_Free(&to->values);
    }
}

void ValueDiagram_Free(ValueDiagram *d) {
    if (!d) return;
    Mem_Free(&d->positions);
    Mem_Free(&d->values);
}

void Grafik_Bold_Text(double x, double y, const char *text) {
    const GrafikState &g = G();
    Plot_Open_Group();
    Grafik_Text(x, y, text);
    Grafik_Text(x + 0.01 / g.sx, y, text);
    Grafik_Text(x, y + 0.01 / g.sy, text);
    Grafik_Text(x + 0.01 / g.sx, y + 0.01 / g.sy, text);
    Plot_Close_Group();
}

void Grafik_Value_Diagram(const ValueDiagram *d) {
    if (!d) return;
    const GrafikState &g = G();
    const double L = std::hypot(d->x2 - d->x1, d->y2 - d->y1);
    const int n = d->count;
    if (L * g.sy < 0.1 || n <= 0 || !d->positions || !d->values) return;
    const size_t m = static_cast<size_t>(n);
    std::vector<double> X(m + 2), Y(m + 2), bx(m), by(m), lx(m), ly(m);
    const double a = Line_Angle(d->x1, d->y1, d->x2, d->y2);
    X[size_t(n)] = d->x2, Y[size_t(n)] = d->y2, X[size_t(n) + 1] = d->x1, Y[size_t(n) + 1] = d->y1;
    Points_to_Local_System(&X[size_t(n)], &Y[size_t(n)], 2, 0.0, 0.0, a, 1.0);
    const double E = d->flip ? -1.0 : 1.0, C = d->label_offset / g.sy;
    for (int i = 0; i < n; ++i) {
        const size_t k = size_t(i);
        bx[k] = X[size_t(n) + 1] + std::min(d->positions[i], L);
        by[k] = Y[size_t(n) + 1];
        X[k] = bx[k];
        Y[k] = by[k] + E * d->value_scale * d->values[i];
        lx[k] = bx[k];
        ly[k] = d->values[i] > 0 ? Y[k] + E * C : Y[k] - E * C;
    }
    Points_to_Global_System(X.data(), Y.data(), n + 2, 0.0, 0.0, a, 1.0);
    Points_to_Global_System(bx.data(), by.data(), n, 0.0, 0.0, a, 1.0);
    Points_to_Global_System(lx.data(), ly.data(), n, 0.0, 0.0, a, 1.0);
    Solid();
    Pen(1);
    if (d->fill_pattern >= 0) Pattern(d->fill_pattern);
    if (Patterns_On()) Grafik_Polygon_Area(n + 2, X.data(), Y.data());
    Grafik_Polyline(n + 2, X.data(), Y.data());
    const std::string format = Decimal_Format(d->decimals);
    double prev = 0.0;
    for (int i = 0; i < n; ++i) {
        const size_t k = size_t(i);
        const double cur = i < n - 1 ? d->values[i + 1] - d->values[i] : prev;
        Grafik_Line(bx[k], by[k], X[k], Y[k]);
        const bool change = (prev < 0) != (cur < 0);
        if (i == 0 || i == n - 1 || change) {
            char label[64];
            std::snprintf(label, sizeof label, format.c_str(), d->values[i]);
            Grafik_Text_Aligned(lx[k], ly[k], 4, 4, "%s", label);
        }
        if (change) {
            const double cx = (bx[k] + X[k]) / 2, cy = (by[k] + Y[k]) / 2;
            Pattern(0);
            Grafik_Fill_Circle(cx, cy, 0.25 / g.sy);
            Pen(1);
            Grafik_Arc(cx, cy, 0.25 / g.sy, 0.0, 360.0);
            Grafik_Text_Aligned(cx, cy, 4, 4, "%c", d->values[i] < 0 ? '-' : '+');
        }
        prev = cur;
    }
    Solid();
    Pen(3);
    Grafik_Line(d->x1, d->y1, d->x2, d->y2);
    if (d->dashed_fibre) {
        double fx[2] = {d->x1, d->x2}, fy[2] = {d->y1, d->y2};
        Points_to_Local_System(fx, fy, 2, 0.0, 0.0, a, 1.0);
        fy[0] -= 0.1 / g.sy;
        fy[1] -= 0.1 / g.sy;
        Points_to_Global_System(fx, fy, 2, 0.0, 0.0, a, 1.0);
        Pen(1);
        Dash(2, "0.1 0.1");
        Grafik_Line(fx[0], fy[0], fx[1], fy[1]);
    }
}

// ---- x-y diagram -------------------------------------------------------------------------------

XyDiagram *XyDiagram_Init(XyDiagram *d) {
    if (!d) return d;
    d->width = d->height = 5.0;
    d->top_margin = d->right_margin = d->bottom_margin = d->left_margin = 0.5;
    d->x_min = 0.0, d->x_max = 100.0, d->y_min = 0.0, d->y_max = 100.0;
    d->x_direction = 1;
    d->y_direction = 0;
    d->x_step = d->y_step = -1.0;
    d->grid = 0;
    d->x_title[0] = '\0';
    d->y_title[0] = '\0';
    return d;
}

namespace {

// Decimals of the tick labels of a step.
int Tick_Decimals(double step) {
    if (Round_Decimals(step - 0.1, 2) < 0) return 2;
    if (Round_Decimals(step - 1.0, 1) < 0) return 1;
    return 0;
}

// Tick positions t = -step, -2 step, ... above lo, then step, 2 step, ... below hi (no tick at
// 0), at most the symbols' limit on each side.
template <class Draw>
void Ticks(double step, double lo, double hi, Draw draw) {
    for (int k = 1; k <= GRAFIK_SYMBOL_COUNT_LIMIT && -k * step > lo; ++k) draw(-k * step);
    for (int k = 1; k <= GRAFIK_SYMBOL_COUNT_LIMIT && k * step < hi; ++k) draw(k * step);
}

void Grid_Line(double x1, double y1, double x2, double y2) {
    Pen(1);
    Dash(2, "0.03 0.05");
    Grafik_Line(x1, y1, x2, y2);
}

}  // namespace

int Grafik_Diagram_Begin(FILE *file, const XyDiagram *d) {
    diagram_open = 1;
    if (!d || Round_Decimals(d->x_max - d->x_min, 3) <= 0 || Round_Decimals(d->y_max - d->y_min, 3) <= 0) {
        diagram_open = 0;
        return 1;
    }
    const double sx = (d->width - (d->left_margin + d->right_margin)) / (d->x_max - d->x_min);
    const double sy = (d->height - (d->top_margin + d->bottom_margin)) / (d->y_max - d->y_min);
    const double u = 1.0 / sx, v = 1.0 / sy;
    double xa, xb, ya, yb;
    if (d->x_direction == 1) xa = d->x_min - d->left_margin * u, xb = d->x_max + d->right_margin * u;
    else xa = d->x_max + d->left_margin * u, xb = d->x_min - d->right_margin * u;
    if (d->y_direction == 0) ya = d->y_min - d->bottom_margin * v, yb = d->y_max + d->top_margin * v;
    else ya = d->y_max + d->bottom_margin * v, yb = d->y_min - d->top_margin * v;
    Grafik_Begin(file, xa, ya, xb, yb, sx, sy, 0.0, nullptr);
    Text_Height(0.25);
    Command_16(2.0);
    Solid();

    // x axis, its head, title and ticks.
    const double xmax = d->x_max, ymax = d->y_max;
    Grafik_Line(d->x_min, 0.0, xmax, 0.0);
    if (Patterns_On()) {
        const double hx[3] = {xmax + 0.2 * u, xmax, xmax}, hy[3] = {0.0, -0.1 * v, 0.1 * v};
        Grafik_Triangle_Area(hx, hy);
    }
    Grafik_Text_Rotated_Aligned(xmax + 0.3 * u, 0.0, 4, d->x_direction == 3 ? 1 : 3, "%s", d->x_title);
    if (d->x_step > 0) {
        const std::string format = Decimal_Format(Tick_Decimals(d->x_step));
        Text_Height(0.2);
        Ticks(d->x_step, d->x_min, xmax, [&](double t) {
            char label[64];
            std::snprintf(label, sizeof label, format.c_str(), t);
            if (d->y_direction == 0) Grafik_Text_Rotated_Aligned(t, -0.2 * v, t < 0 ? 2 : 0, 4, "%s", label);
            else if (t < 0) Grafik_Text_Rotated_Aligned(t, 0.15 * v, 0, 4, "%s", label);
            else Grafik_Text_Rotated_Aligned(t, -0.15 * v, 2, 4, "%s", label);
            Pen(2);
            Solid();
            Grafik_Line(t, -0.1 * v, t, 0.1 * v);
            if (d->grid) Grid_Line(t, d->y_min, t, ymax);
        });
    }

    // y axis.
    Pen(2);
    Text_Height(0.25);
    Solid();
    Grafik_Line(0.0, d->y_min, 0.0, ymax);
    if (Patterns_On()) {
        const double hx[3] = {0.0, -0.1 * u, 0.1 * u}, hy[3] = {ymax + 0.2 * v, ymax, ymax};
        Grafik_Triangle_Area(hx, hy);
    }
    Grafik_Text_Rotated_Aligned(0.0, ymax + 0.25 * v, d->y_direction == 2 ? 0 : 2, 4, "%s", d->y_title);
    if (d->y_step > 0) {
        const std::string format = Decimal_Format(Tick_Decimals(d->y_step));
        Text_Height(0.2);
        Ticks(d->y_step, d->y_min, ymax, [&](double t) {
            char label[64];
            std::snprintf(label, sizeof label, format.c_str(), t);
            const double lx = d->x_direction == 1 ? -0.15 * u : 0.15 * u;
            Grafik_Text_Rotated_Aligned(lx, t, 4, d->x_direction == 1 ? 1 : 3, "%s", label);
            Pen(2);
            Solid();
            Grafik_Line(-0.1 * u, t, 0.1 * u, t);
            if (d->grid) Grid_Line(d->x_min, t, d->x_max, t);
        });
    }
    return 0;
}

int Grafik_Diagram_End(void) {
    if (!diagram_open) return 0;
    return Grafik_Printf(" -1\n");
}

void Grafik_Quick_Plot(FILE *file, int n, const double *x, const double *y, int x_direction,
                       int y_direction, double width, double height) {
    if (!diagram_open) return;
    const int m = x && y ? std::max(n, 0) : 0;
    double xlo = 0, xhi = 0, ylo = 0, yhi = 0;
    if (m > 0) {
        xlo = std::min(0.0, x[Index_of_Extreme_Value(m, x, 0)]);
        xhi = std::max(0.0, x[Index_of_Extreme_Value(m, x, 1)]);
        ylo = std::min(0.0, y[Index_of_Extreme_Value(m, y, 0)]);
        yhi = std::max(0.0, y[Index_of_Extreme_Value(m, y, 1)]);
    }
    // A range without extent would make the scale infinite: it is drawn as the unit range.
    if (!(xhi - xlo > 0)) xhi = xlo + 1.0;
    if (!(yhi - ylo > 0)) yhi = ylo + 1.0;
    GrafikState &g = G();
    g.stream = file;
    g.sx = width / (xhi - xlo);
    g.sy = height / (yhi - ylo);
    g.s_min = std::min(g.sx, g.sy);
    g.s_max = std::max(g.sx, g.sy);
    g.text_size = 0.3 / g.s_max;
    g.dim_toggle = 0;
    g.text_angle = 0.0;
    g.angle = 0.0;
    g.angle_sign = 1.0;
    Grafik_Printf("#SHOWGRAFIC\n 0 0 0\n 0 0 0\n");
    Grafik_Printf("%d\n", -1);
    const double xa = x_direction == 1 ? xlo * g.sx - 1 : xhi * g.sx + 1;
    const double xb = x_direction == 1 ? xhi * g.sx + 1 : xlo * g.sx - 1;
    const double ya = y_direction == 0 ? ylo * g.sy - 1 : yhi * g.sy + 1;
    const double yb = y_direction == 0 ? yhi * g.sy + 1 : ylo * g.sy - 1;
    Grafik_Printf("%lf %lf %lf %lf\n", xa, xb, ya, yb);
    Grafik_Line(xlo, 0.0, xhi, 0.0);
    Grafik_Line(0.0, ylo, 0.0, yhi);
    for (int i = 0; i + 1 < m; ++i) Grafik_Line(x[i], y[i], x[i + 1], y[i + 1]);
    Grafik_Printf(" -1\n");
}

// ---- value diagram over a vertical position axis ------------------------------------------------

namespace {

enum Case { POSITIVE, NEGATIVE, MIXED, ZERO };

// Distance of the ticks along the value axis from the value range R, and the format of their
// numbers: the half range cut down to its first significant digit.
double Tick_Step(double R, std::string *format) {
    double r = R / 2;
    if (R <= 0.0000002 || (R >= 2 && R <= 20)) {
        *format = "%.0lf";
        return std::trunc(r + 0.0001);
    }
    if (R < 2) {
        int j = 1;
        for (int k = 0; k < 999 && r < 0.1; ++k) r = 10 * r, ++j;
        const double m = std::trunc(10 * r + 0.0001);
        char f[16];
        std::snprintf(f, sizeof f, "%%.%dlf", j);
        *format = f;
        return m * std::pow(10.0, -j);
    }
    int i = 1;
    for (int k = 0; k < 9999 && r > 100; ++k) r = r / 10, ++i;
    const double m = std::trunc(r / 10 + 0.0001);
    *format = "%.0lf";
    return m * std::exp(i * std::log(10.0));
}

struct Layout {
    bool even;        // evenly spaced positions: the frame gives the edges and the axis
    double x0, x2;    // value axis
    double y_lo, y_hi;  // position axis (y1' and y2)
};

// Shared drawing of both forms; X and Y hold n + 2 entries with Y[1..n] set.
int Draw_Vertical(const Layout &f, double *X, double *Y, double *val, int n, const char *label,
                  const char *caption, double h, double x1) {
    Grafik_Group_Begin();
    double vmin = val[0], vmax = val[0];
    for (int i = 1; i < n; ++i) vmin = std::min(vmin, val[i]), vmax = std::max(vmax, val[i]);
    double R = vmax - vmin;
    const double W = f.x2 - f.x0;
    double k;
    if (R > -0.00001 && R < 0.00001) {
        val[0] = 0.0;
        val[n - 1] = 0.0;
        if (vmax > 0) vmin = 0, R = vmax;
        else if (vmin < 0) vmax = 0, R = -vmin;
        k = R >= 0.00001 ? W / R : 1.0;
    } else {
        k = W / R;
    }
    const Case c = vmin >= 0 && vmax > 0 ? POSITIVE : vmin < 0 && vmax <= 0 ? NEGATIVE : vmin < 0 ? MIXED : ZERO;
    const double zx = f.x0 - k * vmin;
    Pattern(11);
    Line_Width(0.015);
    for (int i = 1; i <= n; ++i) X[i] = (val[i - 1] - vmin) * k + f.x0;
    X[0] = X[n + 1] = c == POSITIVE ? f.x0 : c == MIXED ? zx : f.x2;
    Y[0] = Y[1];
    Y[n + 1] = Y[n];
    double xmin = 1e51, xmax = -1e51, ymin = 1e51, ymax = -1e51;
    for (int i = 0; i < n + 2; ++i) {
        xmin = std::min(xmin, X[i]), xmax = std::max(xmax, X[i]);
        ymin = std::min(ymin, Y[i]), ymax = std::max(ymax, Y[i]);
    }
    const bool drawn = R > 0.00001;
    if (drawn) {
        if (Patterns_On()) Grafik_Polygon_Area(n + 2, X, Y);
        Grafik_Polyline(n + 2, X, Y);
    }
    // The edges and the value axis: of the frame for even positions, of the drawing otherwise.
    const double e_lo = f.even ? f.y_lo : ymin, e_hi = f.even ? f.y_hi : ymax;
    const double left = f.even ? f.x0 : xmin, right = f.even ? f.x2 : xmax;
    Line_Width(0.04);
    const double edge = c == NEGATIVE ? right : c == MIXED ? zx : left;
    Grafik_Line(edge, e_lo, edge, e_hi);
    Grafik_Line(left, e_hi, left + R * k, e_hi);
    Line_Width(0.01);
    std::string format;
    const double d = Tick_Step(R, &format);
    Text_Angle_Zero();
    Text_Style(6);
    Text_Height(0.8 * h);
    const double ty = f.even ? 0.4 * h + f.y_hi + 0.08 : 0.4 * h + 0.02 + ymax + 0.06;
    auto tick = [&](double tx, double v, bool line) {
        if (line) Grafik_Line(tx, e_hi - 0.06, tx, e_hi + 0.06);
        char number[64];
        std::snprintf(number, sizeof number, format.c_str(), v);
        Grafik_Text_Rotated_Right(tx, ty, number);
    };
    if (drawn && d > 0) {
        const int limit = GRAFIK_SYMBOL_COUNT_LIMIT;
        if (c == POSITIVE) {
            for (int j = 1; j <= limit && vmax >= d && j * d <= vmax; ++j)
                if (j * d > vmin) tick(left + k * (j * d - vmin), j * d, true);
        } else if (c == NEGATIVE) {
            for (int j = 1; j <= limit && -j * d >= vmin; ++j) tick((right - k * vmax) - j * d * k, -j * d, true);
        } else if (c == MIXED) {
            tick(zx, 0.0, false);
            for (int j = 1; j <= limit && -j * d >= vmin; ++j) tick(zx - j * d * k, -j * d, true);
            for (int j = 1; j <= limit && j * d <= vmax; ++j) tick(zx + k * j * d, j * d, true);
        }
    }
    Grafik_Printf(" 7 %d\n", 7);
    Grafik_Printf(" 20  0\n");
    Grafik_Printf(" 23 %d %d\n", 1, 0);
    const char *l = label ? label : "";
    if (!f.even) {
        Text_Height(h);
        G().text_angle = G().angle_sign * PI / 2;
        const double lx = c == NEGATIVE ? xmax + 0.04 + 0.8 * h
                        : c == MIXED    ? zx - 0.04 - 0.8 * h
                                        : (xmin - 0.04) - 0.8 * h;
        Grafik_Text_Rotated_Right(lx, (ymin + ymax) / 2, l);
        Text_Angle_Zero();
        if (caption && caption[0]) Grafik_Text_Rotated_Right((xmin + xmax) / 2, ymin - 0.95 * h, caption);
    } else {
        const double lx = c == NEGATIVE ? f.x2 + 0.04 + 0.8 * h
                        : c == MIXED    ? (x1 + h - 0.08) - (vmin * k + 0.8 * h)
                                        : (x1 + h - 0.08) - 0.8 * h;
        Grafik_Text_Vertical(lx, (f.y_lo + f.y_hi) / 2, l);
        if (caption && caption[0]) Grafik_Text_Right((f.x0 + f.x2) / 2, f.y_lo - 0.95 * h, caption);
    }
    Grafik_Group_End();
    return 1;
}

// The frame with the caption's room below it; false when it is too small.
bool Frame(double x1, double y1, double x2, double y2, const char *caption, double h, Layout *f) {
    f->y_lo = caption && caption[0] ? y1 + 1.3 * h : y1;
    f->y_hi = y2;
    f->x0 = x1 + h - 0.04;
    f->x2 = x2;
    const double W = (x2 + 0.04) - (x1 + h), H = y2 - f->y_lo;
    return !(W < 0.1) && !(H < 0.1);
}

}  // namespace

int Grafik_Vertical_Diagram(double x1, double y1, double x2, double y2, const double *pos, double *val,
                            int n, const char *label, const char *caption, double h) {
    if (n < 1 || !pos || !val) return 0;
    const double pmin = *std::min_element(pos, pos + n), pmax = *std::max_element(pos, pos + n);
    Layout f{false, 0, 0, 0, 0};
    const bool frame = Frame(x1, y1, x2, y2, caption, h, &f);
    if (pmax - pmin < 0.1 || !frame || n < 2 || n > kMaxValues) return 0;
    const size_t m = static_cast<size_t>(n);
    std::vector<double> X(m + 2), Y(m + 2);
    const double s = (f.y_hi - f.y_lo) / (pmax - pmin);
    for (int i = 1; i <= n; ++i) Y[size_t(i)] = (pos[i - 1] - pmin) * s + f.y_lo;
    return Draw_Vertical(f, X.data(), Y.data(), val, n, label, caption, h, x1);
}

int Grafik_Vertical_Diagram_Even(double x1, double y1, double x2, double y2, double p_start,
                                 double p_end, double *val, int n, const char *label,
                                 const char *caption, double h) {
    Layout f{true, 0, 0, 0, 0};
    const bool frame = Frame(x1, y1, x2, y2, caption, h, &f);
    if (p_end - p_start < 0.1 || !frame || n < 2 || n > kMaxValues || !val) return 0;
    for (int i = 1; i <= n; ++i) even_y[i] = f.y_lo + (i - 1) * (f.y_hi - f.y_lo) / (n - 1);
    return Draw_Vertical(f, even_x, even_y, val, n, label, caption, h, x1);
}

}  // namespace zoduvera
