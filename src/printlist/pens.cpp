// Pen table and bar drawings of the print-list drawings.
#include "printlist/pens.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "printlist/grafik.h"
#include "printlist/shapes.h"

static constexpr double TWO_PI = 6.283185307179586;

// Before Grafik_Init_Pens every pen is black; pen 29 stays so afterwards.
static PenTable pens{};
static int roles[PEN_ROLE_COUNT];
static PenTable pens2{};
static int roles2[PEN_ROLE2_COUNT];

const PenTable *Grafik_Pen_Table(void) { return &pens; }
const int *Grafik_Pen_Roles(void) { return roles; }
const PenTable *Grafik_Pen_Table2(void) { return &pens2; }
const int *Grafik_Pen_Roles2(void) { return roles2; }

void Grafik_Init_Pens(void) {
    static const int table[29][3] = {
        {0, 0, 0},       {255, 255, 255}, {110, 110, 110}, {255, 100, 100}, {255, 50, 50},
        {125, 125, 255}, {30, 30, 255},   {30, 30, 150},   {100, 255, 100}, {0, 98, 0},
        {30, 150, 30},   {255, 255, 100}, {255, 255, 50},  {128, 64, 0},    {128, 128, 0},
        {224, 224, 224}, {72, 69, 0x7E},  {233, 233, 233}, {250, 250, 250}, {165, 75, 165},
        {171, 12, 36},   {-1, -1, -1},    {-1, -1, -1},    {-1, -1, -1},    {-1, -1, -1},
        {-1, -1, -1},    {-1, -1, -1},    {-1, -1, -1},    {-1, -1, -1}};
    static const int role_values[PEN_ROLE_COUNT] = {20, 19, 18, 17, 16, 15, 14, 13, 12, 11,
                                                    10, 9,  8,  7,  6,  5,  4,  3,  13, 1,
                                                    2,  1,  0,  0,  59, 26, 43, 34};
    for (int p = 0; p < 29; ++p)
        for (int c = 0; c < 3; ++c) pens.rgb[p][c] = table[p][c];
    for (int i = 0; i < PEN_ROLE_COUNT; ++i) roles[i] = role_values[i];
}

void Grafik_Init_Pens2(void) {
    static const int table[GRAFIK_PEN_COUNT][3] = {
        {0, 0, 0},       {255, 255, 255}, {110, 110, 110}, {255, 100, 100}, {255, 50, 50},
        {125, 125, 255}, {30, 30, 255},   {30, 30, 150},   {100, 255, 100}, {0, 98, 0},
        {30, 150, 30},   {30, 80, 30},    {255, 255, 100}, {255, 255, 50},  {185, 80, 0},
        {80, 130, 80},   {100, 100, 255}, {50, 50, 255},   {128, 64, 0},    {128, 128, 0},
        {224, 224, 224}, {192, 192, 192}, {138, 138, 138}, {106, 106, 106}, {233, 233, 233},
        {109, 167, 231}, {55, 134, 221},  {28, 92, 164},   {160, 115, 0},   {252, 250, 236}};
    static const int role_values[PEN_ROLE2_COUNT] = {
        29, 28, 27, 26, 25, 24, 23, 22, 43, 34, 21, 20, 19, 18, 13, 12, 11, 10, 9,
        17, 16, 15, 14, 8,  7,  6,  5,  4,  3,  2,  1,  0,  29, 59, 26, 43, 34};
    for (int p = 0; p < GRAFIK_PEN_COUNT; ++p)
        for (int c = 0; c < 3; ++c) pens2.rgb[p][c] = table[p][c];
    for (int i = 0; i < PEN_ROLE2_COUNT; ++i) roles2[i] = role_values[i];
}

static bool defined(const PenTable &t, int pen) {
    return pen >= 0 && pen < GRAFIK_PEN_COUNT && t.rgb[pen][0] >= 0 && t.rgb[pen][1] >= 0 &&
           t.rgb[pen][2] >= 0;
}

int Grafik_Pen_Colour(int pen, int *red, int *green, int *blue) {
    if (!defined(pens, pen)) {
        *red = *green = *blue = 0;
        return 1;
    }
    *red = pens.rgb[pen][0];
    *green = pens.rgb[pen][1];
    *blue = pens.rgb[pen][2];
    return 0;
}

void Grafik_Select_Pen(int pen) {
    if (defined(pens, pen)) Grafik_Set_Colour(pens.rgb[pen][0], pens.rgb[pen][1], pens.rgb[pen][2]);
}

void Grafik_Select_Pen2(int pen) {
    if (defined(pens2, pen))
        Grafik_Set_Colour(pens2.rgb[pen][0], pens2.rgb[pen][1], pens2.rgb[pen][2]);
}

void Grafik_Set_Current_Pens(int a, int b) {
    roles[PEN_ROLE_CURRENT_A] = a;
    roles[PEN_ROLE_CURRENT_B] = b;
}

void Grafik_Line_Pen(double x1, double y1, double x2, double y2, int pen, int weight) {
    if (pen < 0 || weight < 0) return;
    Grafik_Group_Begin();
    Grafik_Select_Pen(pen);
    Grafik_Printf(" 4 %d\n", weight);
    Grafik_Line(x1, y1, x2, y2);
    Grafik_Group_End();
}

void Grafik_Circle_Pens(double xc, double yc, double r, int fill_pen, int pattern, int weight,
                        int outline_pen) {
    Grafik_Group_Begin();
    if (fill_pen >= 0) {
        Grafik_Select_Pen(fill_pen);
        Grafik_Set_Pattern(pattern);
        Grafik_Fill_Circle(xc, yc, 2 * r);
    }
    if (weight >= 0) {
        Grafik_Printf(" 4 %d\n", weight);
        Grafik_Select_Pen(outline_pen);
    }
    Grafik_Arc(xc, yc, 2 * r, 0, 360);
    Grafik_Group_End();
}

// Closed outline through the points.
static void closed_lines(const std::vector<double> &x, const std::vector<double> &y) {
    const size_t n = x.size();
    for (size_t k = 0; k < n; ++k) {
        const size_t j = k + 1 < n ? k + 1 : 0;
        Grafik_Line(x[k], y[k], x[j], y[j]);
    }
}

void Grafik_Ring(double xc, double yc, double R, double r, int n, int fill_pen, int pattern,
                 int outline, int outline_pen) {
    // At most 64 corners; fewer than one has no step angle.
    if (fill_pen < 0 || n > 64 || n < 1 || (outline < 0 && outline_pen < 0)) return;
    Grafik_Group_Begin();
    const double t = TWO_PI / n;
    std::vector<double> ox, oy, ix, iy;
    for (int k = 0; k < n; ++k) {
        ox.push_back(xc + R * std::cos(k * t));
        oy.push_back(yc + R * std::sin(k * t));
        ix.push_back(xc + r * std::cos(k * t));
        iy.push_back(yc + r * std::sin(k * t));
    }
    const bool ring = (0 < r && r < R) || (R < r && r < 0);
    std::vector<double> px = ox, py = oy;
    if (ring) {  // out along the outer circle, in along a cut at angle 0, back along the inner
        px.push_back(xc + R);
        py.push_back(yc);
        px.push_back(xc + r);
        py.push_back(yc);
        for (int k = n - 1; k >= 1; --k) {
            px.push_back(ix[k]);
            py.push_back(iy[k]);
        }
        px.push_back(xc + r);
        py.push_back(yc);
    }
    Grafik_Select_Pen(fill_pen);
    Grafik_Set_Pattern(pattern);
    Grafik_Fill_Polygon(static_cast<int>(px.size()), px.data(), py.data());
    if (outline >= 0 && outline_pen >= 0) {
        Grafik_Select_Pen(outline_pen);
        Grafik_Printf(" 4 %d\n", 2);
        closed_lines(ox, oy);
        if (ring) closed_lines(ix, iy);
    }
    Grafik_Group_End();
}

void Grafik_Bar_Band(double x1, double y1, double x2, double y2, double width, int mode) {
    if (std::fabs(width) >= 0.01 && mode == 0) {
        const double a = std::atan2(y2 - y1, x2 - x1), h = width / 2;
        const double s = h * std::sin(a), c = h * std::cos(a);
        const double x[4] = {x1 - s, x2 - s, x2 + s, x1 + s};
        const double y[4] = {y1 + c, y2 + c, y2 - c, y1 - c};
        Grafik_Fill_Polygon(4, x, y);
    } else {
        Grafik_Line(x1, y1, x2, y2);  // a thin bar, or the plot's line form
    }
}

// Index of an arc angle on the 11.25 degree grid: |angle| / 11.25 + 5/9, truncated, signed.
static int grid_index(double angle) {
    const int i = static_cast<int>(std::fabs(angle / 11.25) + 5.0 / 9.0);
    return angle < 0 ? -i : i;
}

void Grafik_Bar_Arc(double xc, double yc, double r, double start, double sweep, int fill_pen,
                    int pattern, int bar_pen, double width, int mode) {
    // A sweep below 0.001 degrees draws nothing; beyond a few turns the arc only repeats itself.
    if (!(sweep >= 0.001) || !std::isfinite(start) || std::fabs(start) > 3600 || sweep > 3600) return;
    Grafik_Group_Begin();
    const int i0 = grid_index(start), i1 = grid_index(start + sweep);
    std::vector<double> x, y;
    for (int k = i0; k <= i1; ++k) {
        const double t = k * 11.25 * 0.017453292519943295;
        x.push_back(xc - r * std::cos(t));
        y.push_back(yc + r * std::sin(t));
    }
    const int count = static_cast<int>(x.size());
    if (fill_pen >= 0) {
        Grafik_Select_Pen(fill_pen);
        Grafik_Set_Pattern(pattern);
        Grafik_Fill_Polygon(count, x.data(), y.data());
    }
    if (bar_pen >= 0) {
        Grafik_Select_Pen(bar_pen);
        Grafik_Set_Pattern(64);
        for (int k = 1; k < count; ++k) Grafik_Bar_Band(x[k - 1], y[k - 1], x[k], y[k], width, mode);
    }
    Grafik_Group_End();
}

void Grafik_Bar_Label(double x, double y, int count, double diameter_cm, double spacing_cm) {
    const double D = 10 * diameter_cm;  // mm
    if (!(diameter_cm >= 0.001)) return;  // also a negative diameter, or one that is no number
    if (count == 0 && spacing_cm < 0.01) return;
    Grafik_Group_Begin();
    // The diameter counts as whole mm when within 0.01 of its 5/9-rounded value.
    const int m = static_cast<int>(std::fabs(D) + 5.0 / 9.0);
    const bool whole = std::fabs(m - D) < 0.01;
    const bool spaced = spacing_cm > 0.01;
    char label[64] = "";
    const char *box = "";
    if (count >= 1) {
        if (spaced && whole) {
            snprintf(label, sizeof label, "%d\x8c%d/%.0lf", count, m, spacing_cm);
            box = "    ";
        } else if (spaced) {
            snprintf(label, sizeof label, "%d\x8c%.1lf/%.1lf", count, D, spacing_cm);
            box = "     ";
        } else if (whole) {
            snprintf(label, sizeof label, "%d\x8c%d", count, m);
            box = "   ";
        } else {
            snprintf(label, sizeof label, "%d\x8c%.1lf", count, D);
            box = "    ";
        }
    } else if (spaced) {
        if (whole) {
            snprintf(label, sizeof label, "\x8c%d/%.0lf", m, spacing_cm);
            box = "   ";
        } else {
            snprintf(label, sizeof label, "\x8c%.1lf/%.1lf", D, spacing_cm);
            box = "    ";
        }
    }
    if (box[0] != 0) Grafik_Label_Box(x, y, 0.2, box);  // blank field behind the label
    Grafik_Select_Pen(roles[PEN_ROLE_LABEL]);
    Grafik_Text_Centred(x, y, label);
    Grafik_Group_End();
}
