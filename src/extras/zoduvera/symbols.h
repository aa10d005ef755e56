// Drawing symbols of the print-list drawings: ready-made structural symbols that a program places
// into the graphic block it opened with Grafik_Begin (printlist/grafik.h). Each symbol is one call
// that writes one command group: the plot settings, the text angle and the rotation it changes are
// put back at the group's end, so a caller's text angle is the same after the symbol as before.
//
// Units: points are world coordinates of the graphic. The symbols of the first block take their
// size in paper cm (a paper length p is p/sx along x, p/sy along y); the arrows, pointers and loads
// take world units and text heights in paper cm. Symbols that must look the same on paper whatever
// the axis directions turn their offsets with the axes, so they stand upright on paper.
//
// Texts are data: a label is drawn as it stands, "%" included. Only the leader texts format their
// text from the caller's format and values, and draw the result as it stands.
#pragma once

#include "dezovo/ptrarr.h"

namespace zoduvera {

// ---- axes, arrows, level marks, supports --------------------------------------------------------

// Two labelled arrows along the local x and y axes of a system at (x0, y0) turned by angle (rad).
void Grafik_Axes_Symbol(double x0, double y0, const char *label_x, const char *label_y, double size,
                        double angle);
// Arrow of length size from (x0, y0) in direction angle (rad), a cross tick at its start, the text
// beyond the tip.
void Grafik_Direction_Arrow(double x0, double y0, double size, double angle, const char *text);
// Level triangle standing on the point, a level line of length × size, a text above and one right.
void Grafik_Level_Mark_Line(double x0, double y0, double length, const char *text_top,
                            const char *text_right, int pattern, double size);
void Grafik_Level_Mark(double x0, double y0, const char *text, int filled, double size);
// Filled level mark with two short base lines under the point.
void Grafik_Level_Mark_Base(double x0, double y0, const char *text, double size);
// Support triangle under the point (angle in degrees, clockwise), optional slide line and hinge.
void Grafik_Support_Symbol(double x0, double y0, double angle, int pattern, int hinge, int slide_line,
                           double size);
// Ground line with six oblique strokes (angle in degrees, clockwise).
void Grafik_Ground_Hatch(double x0, double y0, double angle, double size);

// ---- dimension arrow, bar mark, section line ----------------------------------------------------

// Line P1-P2 with open heads at both ends; text_above beside the middle, text_below on the other
// side, or in a gap of the line when text_above is empty.
void Grafik_Dimension_Arrow(double x1, double y1, double x2, double y2, const char *text_above,
                            const char *text_below);
// Mark of a reinforcing bar between two points at least 5 world units apart: the bar line with
// end lines and ticks, the area, diameter and spacing, c and v, and the grade with its number.
// grade 0..2 and diameter index 0..11 index the mark's tables; any other index draws nothing.
void Grafik_Bar_Mark(double x1, double y1, double x2, double y2, double size, int grade,
                     int diameter_index, double spacing, double area, double c, double v, int number);
// Dash-dot section line; at each end with a text (not null) a stub, a filled head and the text;
// d (cm) is the stub length, its sign the side.
void Grafik_Section_Line(double x1, double y1, double x2, double y2, double d, const char *text1,
                         const char *text2);

// ---- hatched band, leader texts -----------------------------------------------------------------

// Band of width w (world units) beside the line P1-P2 on side 0..3 (0 and 2 below a horizontal
// line, 1 and 3 above; 0 and 3 left of a vertical line, 1 and 2 right); explicit hatch strokes in
// the plot file.
void Grafik_Hatched_Band(double x1, double y1, double x2, double y2, double w, int side);
// Leader from P1 to the knee P2 and a text (formatted, at most 254 characters) on an underline.
void Grafik_Leader_Text(double x1, double y1, double x2, double y2, double h, const char *format, ...)
    __attribute__((format(printf, 6, 7)));
// The same with a flag triangle after the text when mode is 0.
void Grafik_Leader_Text_Flag(double x1, double y1, double x2, double y2, int mode, double h,
                             const char *format, ...) __attribute__((format(printf, 7, 8)));

// ---- arrows ------------------------------------------------------------------------------------

// Head styles: 0 open, 1 closed outline, 2 filled; any other draws no arrow.
enum ArrowHeadStyle { ARROW_OPEN = 0, ARROW_CLOSED = 1, ARROW_FILLED = 2 };

// Tip at (x, y), pointing in the direction angle (rad); the tail the length behind the tip.
void Grafik_Arrow_Symbol(double x, double y, double angle, double length, double head_length,
                         double head_width, int style);
// The same and a label one head width beyond the tail, aligned by the direction.
void Grafik_Arrow_Label(double x, double y, double angle, double length, double head_length,
                        double head_width, int style, double text_height, const char *text);
// Arrow from (x2, y2) to its tip at (x1, y1).
void Grafik_Arrow_Between(double x1, double y1, double x2, double y2, double head_length,
                          double head_width, int style);
// Arc about (xc, yc) from start to end (rad), closed by a labelled arrow along the arc.
void Grafik_Moment_Arrow(double xc, double yc, double r, double start, double end,
                         double arrow_length, double head_width, int style, double text_height,
                         const char *text);

// ---- pointer marks and line-load bands ---------------------------------------------------------

// Pointer whose triangle tip touches (x, y), a stem of length L and the text at its end; both
// stand the same way on paper whatever the y axis direction.
void Grafik_Pointer_Vertical(double x, double y, double L, const char *text);
void Grafik_Pointer_Horizontal(double x, double y, double L, const char *text);
// Arrows of length q onto the segment (about five per paper cm, at most 1000), base and top line,
// the text in a blank box.
void Grafik_Load_Band_Uniform(double x1, double y1, double x2, double y2, double q,
                              double text_height, const char *text);
// The same with the arrow length varying from q1 to q2 (about one arrow per two paper cm).
void Grafik_Load_Band_Linear(double x1, double y1, double x2, double y2, double q1, double q2,
                             double text_height, const char *text);

// ---- distributed loads on a member (world units; one arrow per 200 or 300 units, at most 1001) --

void Grafik_Member_Load_X(double x1, double y1, double x2, double y2, double p1, double p2);
void Grafik_Member_Load_Y(double x1, double y1, double x2, double y2, double p1, double p2);
void Grafik_Member_Load_Normal(double x1, double y1, double x2, double y2, double p1, double p2);
void Grafik_Member_Load_Axial(double x1, double y1, double x2, double y2, double p1, double p2);

// ---- nut, plate and rod ------------------------------------------------------------------------

// Kinds: 0 nut and plate from the side, nut towards -x; 1 the same towards +x with the rod end;
// 2 nut end-on; 3 nut end-on with an inner hexagon; 4 rod from the side with a flag; 5 rod from
// the side; 6 rod end-on with a flag; 7 rod end-on. a is the size, e the rod length of kinds 4, 5.
void Grafik_Nut_Rod_Symbol(int reserved, int kind, double a, double x, double y, double e);

// The largest number of arrows or strokes any symbol draws.
constexpr int GRAFIK_SYMBOL_COUNT_LIMIT = 1000;

}  // namespace zoduvera
