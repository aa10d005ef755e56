// Dimension lines of the print-list drawings.
#include "printlist/dimensions.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "itools/memory.h"
#include "itools/numeric.h"
#include "printlist/geometry/plane.h"
#include "printlist/grafik.h"
#include "printlist/plot_file.h"
#include "printlist/shapes.h"

static constexpr double PI = 3.141592653589793;
static constexpr double TWO_PI = 6.283185307179586;

void Grafik_Set_Dimension_Style(int flags) { Grafik_State()->dim_style = flags; }
void Grafik_Dimension_Switch_Off(void) { Grafik_State()->dim_switch = 0; }
void Grafik_Dimension_Switch_On(void) { Grafik_State()->dim_switch = 1; }

static bool plotting() { return Plot_State()->stream != nullptr; }

// Extension line at one end: 4e to the left of the direction, 2e to the right.
static void extension_line(double x, double y, double c, double s, double e) {
    const GrafikState *g = Grafik_State();
    Grafik_Line(x - 4 * s * e / g->sx, y + 4 * c * e / g->sy, x + 2 * s * e / g->sx,
                y - 2 * c * e / g->sy);
}

// End mark at one end: a round dot, or an oblique tick.
static void end_mark(double x, double y, double tick_x, double tick_y, int dots) {
    const GrafikState *g = Grafik_State();
    if (dots) {
        Grafik_Fill_Circle(x, y, 0.075 / g->sx);
        Grafik_Arc(x, y, 0.075 / g->sx, 0, 360);
    } else {
        Grafik_Line(x - tick_x, y - tick_y, x + tick_x, y + tick_y);
    }
}

double Grafik_Dimension_Core(double x1, double y1, double x2, double y2, double e,
                             const char *number, const char *raised, double number_width,
                             int side) {
    GrafikState *g = Grafik_State();
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return 0;
    Grafik_Turn(&x1, &y1);
    Grafik_Turn(&x2, &y2);
    const double L = Round_Decimals(std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1)), 2);
    if (!(L >= 0.01) || !std::isfinite(L)) return 0;
    Grafik_Group_Begin();
    g->angle = 0.0;  // the points are turned already; the group end puts the rotation back
    Grafik_Printf(" 4 %d\n", 1);
    if (plotting()) Plot_Set_Pen(1);
    Grafik_Printf(" 38 %d %s %d\n", 0, " ", 0);
    if (plotting()) Plot_Set_Linetype(0);
    const double phi = Line_Angle(x1, y1, x2, y2);
    const double c = std::cos(phi), s = std::sin(phi);
    // The dimension line overshoots both points by e on paper.
    Grafik_Line(x1 - c * e / g->sx, y1 - s * e / g->sy, x2 + c * e / g->sx, y2 + s * e / g->sy);
    const int style = g->dim_style;
    const int dots = (style & DIM_DOTS) != 0;
    // Oblique ticks at 45 degrees to the line, 1.5 * 0.4 sqrt 2 e long on each side.
    const double tick_x = std::cos(phi + PI / 4) * e * 0.5656854249492381 / g->sx * 1.5;
    double tick_y = std::sin(phi + PI / 4) * e * 0.5656854249492381 / g->sy * 1.5;
    if (g->y_reversed) tick_y = -tick_y;
    if (!(style & DIM_NO_FIRST)) extension_line(x1, y1, c, s, e);
    if (!(style & DIM_NO_SECOND)) extension_line(x2, y2, c, s, e);
    if (dots) Grafik_Set_Pattern(0);
    if (!(style & DIM_NO_FIRST)) end_mark(x1, y1, tick_x, tick_y, dots);
    if (!(style & DIM_NO_SECOND)) end_mark(x2, y2, tick_x, tick_y, dots);
    // The number runs along the line, upright also in blocks whose y axis runs downwards.
    double text_angle = (phi + (g->y_reversed ? PI : 0.0)) * g->angle_sign;
    while (text_angle > TWO_PI) text_angle -= TWO_PI;
    g->text_angle = text_angle;
    if (plotting()) Plot_Set_Font(2);
    const double h = 2.1 * e;
    Grafik_Printf(" 13 %lf\n", h);
    Grafik_Printf(" 8 %d\n", 6);
    const int n = static_cast<int>(strlen(number));
    double result = 0, k, px, py;
    if (side != 0 || number_width <= L) {
        g->dim_toggle = 0;
        k = 2 * e * 0.8 / g->sy;
        if (side < 0) {
            px = x1 - s * k - c * n * e / g->sx;
            py = y1 + c * k - s * n * e / g->sy;
        } else if (side > 0) {
            px = x2 - s * k + c * n * e / g->sx;
            py = y2 + c * k + s * n * e / g->sy;
        } else {
            px = (x1 + x2) / 2 - s * k;
            py = (y1 + y2) / 2 + c * k;
        }
    } else {
        // A number that does not fit stands above the line; successive ones alternate between
        // two heights while staggering is on.
        if (g->dim_switch && g->dim_toggle == 1) {
            k = 2 * e * 4.0 / g->sy;
            g->dim_toggle = 0;
            result = 3.2;
        } else {
            k = 2 * e * 2.8 / g->sy;
            g->dim_toggle = 1;
            result = 2.0;
        }
        px = (x1 + x2) / 2 - s * k;
        py = (y1 + y2) / 2 + c * k;
    }
    Grafik_Text_Rotated_Centred(px, py, number);
    if (raised != nullptr && raised[0] != 0) {
        const double u = g->angle_sign * 0.4 * n * h / g->sx, v = 0.25 * h / g->sy;
        Grafik_Printf(" 13 %lf\n", 0.75 * h);
        Grafik_Text_Rotated(px + c * u - s * v, py + s * u + c * v, raised);
    }
    Grafik_Group_End();
    return result;
}

static double distance(double x1, double y1, double x2, double y2) {
    return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

// Side and width of the number by the placement: +-2 put a number that does not fit (size
// greater than room) beyond that end and centre it otherwise, +-1 always put it beyond that end,
// anything else centres it. The number's width counts only where it may fall back to the middle.
static void placement_side(int placement, double size, double room, double width, int *side,
                           double *number_width) {
    if (placement == -2 || placement == 2) {
        *side = size > room ? (placement < 0 ? -1 : 1) : 0;
        *number_width = 0;
    } else {
        *side = (placement == -1 || placement == 1) ? placement : 0;
        *number_width = width;
    }
}

double Grafik_Dimension_Unit(int placement, double x1, double y1, double x2, double y2, double e,
                             double divisor) {
    const GrafikState *g = Grafik_State();
    const double q = std::fabs(distance(x1, y1, x2, y2) / divisor);
    if (!std::isfinite(q)) return 0;  // no number to write
    const double w = Round_Decimals(q, 1);
    double whole = std::trunc(w + 0.0001);
    const double f = w - whole;
    char raised[16] = "";
    if (divisor > 0) {
        if (f >= 0.74999)
            whole = Round_Decimals(w, 0);  // three quarters and more: the next unit
        else if (f >= 0.25)
            snprintf(raised, sizeof raised, "5");  // a half unit
    } else {
        snprintf(raised, sizeof raised, "%.0lf", f * 10);  // the tenths digit
    }
    char number[64];
    if (whole < 100 || (g->dim_style & DIM_KEEP_UNIT))
        snprintf(number, sizeof number, "%.0f", whole);
    else
        snprintf(number, sizeof number, "%.2f", whole * 0.01);
    const double width = static_cast<double>(strlen(number)) * 2 * e / g->s_max;
    int side;
    double number_width;
    placement_side(placement, width / std::fabs(divisor), whole, width, &side, &number_width);
    return Grafik_Dimension_Core(x1, y1, x2, y2, e, number, raised, number_width, side);
}

double Grafik_Dimension(double x1, double y1, double x2, double y2, double e, double divisor,
                        int placement) {
    if (!(std::fabs(divisor) >= 0.00001)) return 0;
    return Grafik_Dimension_Unit(placement, x1, y1, x2, y2, e, divisor);
}

double Grafik_Dimension_Metric(double x1, double y1, double x2, double y2, double e) {
    const GrafikState *g = Grafik_State();
    const double L = Round_Decimals(distance(x1, y1, x2, y2), 3);
    if (!(L >= 0.01)) return 0;
    const double cm = L * 100;
    const double t = std::trunc(cm + 0.0001);
    const double F = Round_Decimals(cm - t, 2);
    const bool half = F >= 0.25 && F < 0.74999;
    char number[64], raised[4] = "";
    if (L < 1 && !(g->dim_style & DIM_KEEP_UNIT)) {
        snprintf(number, sizeof number, "%.0f", cm);
        if (half) {
            snprintf(raised, sizeof raised, "5");
            snprintf(number, sizeof number, "%d", static_cast<int>(t));
        }
    } else {
        const double m = Round_Decimals(cm - 0.75 - t, 2) >= 0 ? (t + 1) * 0.01 : t * 0.01;
        snprintf(number, sizeof number, "%.2f", m);
        if (half) snprintf(raised, sizeof raised, "5");
    }
    const double width = static_cast<double>(strlen(number)) * 1.6800000000000002 * e / g->sx;
    return Grafik_Dimension_Core(x1, y1, x2, y2, e, number, raised, width, 0);
}

double Grafik_Dimension_Tenths(double x1, double y1, double x2, double y2, double e,
                               int placement) {
    const GrafikState *g = Grafik_State();
    const double w = Round_Decimals(distance(x1, y1, x2, y2), 1);
    if (!std::isfinite(w)) return 0;
    const double v = std::trunc(w + 0.0001);
    char number[64], raised[16];
    if (w - v < 0.05)
        snprintf(raised, sizeof raised, " ");
    else
        snprintf(raised, sizeof raised, "%.0lf", (w - v) * 10);
    snprintf(number, sizeof number, "%.0f", v);
    const double width = static_cast<double>(strlen(number)) * 2 * e / g->s_max;
    int side;
    double number_width;
    placement_side(placement, width, v, width, &side, &number_width);
    return Grafik_Dimension_Core(x1, y1, x2, y2, e, number, raised, number_width, side);
}

double Grafik_Dimension_Tenths_Offset(double x1, double y1, double x2, double y2, double distance,
                                      double e, int placement) {
    const double theta = std::atan2(y2 - y1, x2 - x1);
    const double dx = -distance * std::sin(theta), dy = distance * std::cos(theta);
    return Grafik_Dimension_Tenths(x1 + dx, y1 + dy, x2 + dx, y2 + dy, e, placement);
}

void Grafik_Dimension_Chain(int n, const double x[], const double y[], double x1, double y1,
                            double x2, double y2, double e) {
    if (n < 2) return;
    double *px = nullptr, *py = nullptr;
    Mem_Copy_Doubles(n, &px, x);
    Mem_Copy_Doubles(n, &py, y);
    Project_Points_to_Line(n, px, py, x1, y1, x2, y2);
    int *index = static_cast<int *>(Mem_Realloc(nullptr, n * static_cast<int>(sizeof(int)), 0));
    // Along the line: by x in the line's direction, or by y for a vertical line.
    if (Round_Decimals(x2 - x1, 5) == 0)
        Sort_Index_by_Value_Dir(n, py, index, y1 < y2 ? 1 : 0);
    else
        Sort_Index_by_Value_Dir(n, px, index, x1 < x2 ? 1 : 0);
    for (int i = 1; i < n; ++i)
        Grafik_Dimension_Metric(px[index[i - 1]], py[index[i - 1]], px[index[i]], py[index[i]], e);
    Mem_Free(&index);
    Mem_Free(&px);
    Mem_Free(&py);
}
