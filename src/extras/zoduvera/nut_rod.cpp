// Nut, plate and rod symbol.
#include "extras/zoduvera/symbol_commands.h"
#include "extras/zoduvera/symbols.h"
#include "printlist/plot_file.h"
#include "printlist/shapes.h"

namespace zoduvera {

using namespace detail;

namespace {

// The plate's thickness and overhang and the length of the rod's end, in world units.
constexpr double kPlate = 4.0;
constexpr double kRodEnd = 5.0;

// An area: its pattern in the print list and its filling in the plot file.
void Area_Settings(int pattern, int filling) {
    Pattern(pattern);
    if (Plot_State()->stream) {
        Plot_Set_Linetype(0);
        Plot_Set_Pen(1);
        Plot_Set_Filling(filling);
    }
}

void Box(double xa, double xb, double yc, double yd, int pattern, int filling) {
    Area_Settings(pattern, filling);
    if (!Patterns_On()) return;
    const double x[4] = {xa, xb, xb, xa}, y[4] = {yc, yc, yd, yd};
    Grafik_Quad_Area(x, y);
}

void Hexagon(double x, double y, double half_width, double a, int pattern, int filling) {
    Area_Settings(pattern, filling);
    if (!Patterns_On()) return;
    const double hx[6] = {x + half_width, x, x - half_width, x - half_width, x, x + half_width};
    const double hy[6] = {y - a / 4, y - a / 2, y - a / 4, y + a / 4, y + a / 2, y + a / 4};
    Grafik_Polygon_Area(6, hx, hy);
}

// Plate and the three faces of the nut seen from the side; the faces' shading follows the y axis
// direction so that the lit face is the upper one on paper.
void Side_View(double x, double y, double a, double plate_end, double face_a, double face_b) {
    const bool r = Y_Reversed();
    const double lo = y - a / 2, hi = y + a / 2;
    Box(x, plate_end, lo - kPlate, hi + kPlate, 1, 4);
    Box(face_a, face_b, lo, lo + a / 4, r ? 1 : 19, r ? 4 : 1);
    Box(face_a, face_b, lo + a / 4, lo + 3 * a / 4, 11, 3);
    Box(face_a, face_b, lo + 3 * a / 4, hi, r ? 19 : 1, r ? 1 : 4);
}

void Axis_Line(double xa, double y, double xb) {
    Line_Width(0.015);
    Dash(4, "0.28 0.05 0.04 0.05");
    Plot_Set_Linetype(2);
    Grafik_Line(xa, y, xb, y);
}

void Rod_Settings() {
    Line_Width(0.035);
    Solid();
    Plot_Set_Pen(3);
    Plot_Set_Linetype(0);
}

}  // namespace

void Grafik_Nut_Rod_Symbol(int, int kind, double a, double x, double y, double e) {
    Grafik_Group_Begin();
    Line_Width(0.02);
    const double s = Y_Reversed() ? -1.0 : 1.0;
    switch (kind) {
        case 0: {
            const double x0 = x - kPlate, x1 = x0 - a / 2;
            Side_View(x, y, a, x0, x1, x0);
            Axis_Line(x1 - a, y, x0 + a);
            break;
        }
        case 1: {
            const double x0 = x + kPlate, x1 = x0 + a / 2;
            Side_View(x, y, a, x0, x0, x1);
            Box(x1, x1 + kRodEnd, y - a / 2 + 0.16 * a, y + a / 2 - 0.16 * a, 20, 3);
            Axis_Line(x0 - a, y, x1 + a);
            break;
        }
        case 2:
        case 3:
            Hexagon(x, y, 0.433 * a, a, 43, 3);
            if (kind == 3) Hexagon(x, y, 0.216 * a, a / 2, 1, 4);
            Line_Width(0.015);
            Solid();
            Grafik_Line(x - 0.8 * a, y, x + 0.8 * a, y);
            Grafik_Line(x, y - 0.8 * a, x, y + 0.8 * a);
            break;
        case 4:
        case 5: {
            const double xl = x - a / 2, xr = x + e + a / 2;
            Rod_Settings();
            Grafik_Line(xl, y, xr, y);
            Grafik_Line(xl + a / 4, y - a / 4, xl + a / 4, y + a / 4);
            Grafik_Line(xr - a / 4, y - a / 4, xr - a / 4, y + a / 4);
            if (kind == 4) {
                Grafik_Line(xr - a / 4, y + s * a / 4, xr, y + s * a / 2);
                Grafik_Line(xr, y + s * a / 2, xr + 0.12 * a, y + s * 0.38 * a);
            }
            break;
        }
        case 6:
        case 7:
            Rod_Settings();
            Grafik_Line(x, y - 0.6 * a, x, y + 0.6 * a);
            Grafik_Line(x - 0.6 * a, y, x + 0.6 * a, y);
            Pattern(64);
            Plot_Set_Filling(0);
            Grafik_Fill_Circle(x, y, 0.2 * a);
            if (kind == 6) {
                Grafik_Line(x, y, x + 0.426 * a, y + s * 0.426 * a);
                Grafik_Line(x + 0.426 * a, y + s * 0.426 * a, x + 0.546 * a, y + s * 0.246 * a);
            }
            break;
        default: break;
    }
    Grafik_Group_End();
}

}  // namespace zoduvera
