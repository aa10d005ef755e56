// Pen table and bar drawings: the 30 numbered pens from which the print-list drawings take their
// colours, and the composite shapes of reinforcement: a line or a circle in a pen, a polygon
// ring, a bar as a band of its real width, a bent bar along an arc, and the label of a bar group.
// Every shape is one graphic group, so the drawing state it changes is put back after it.
#pragma once

constexpr int GRAFIK_PEN_COUNT = 30;

// Red, green, blue of each pen (0..255); a pen with a negative component is undefined.
struct PenTable {
    int rgb[GRAFIK_PEN_COUNT][3];
};

// The pen numbers and fill patterns the drawings read, set together with the pen table.
constexpr int PEN_ROLE_COUNT = 28;
constexpr int PEN_ROLE_CURRENT_A = 19;  // the two entries Grafik_Set_Current_Pens replaces
constexpr int PEN_ROLE_CURRENT_B = 23;
constexpr int PEN_ROLE_LABEL = 22;      // pen of the bar labels
constexpr int PEN_ROLE2_COUNT = 37;

const PenTable *Grafik_Pen_Table(void);
const int *Grafik_Pen_Roles(void);
const PenTable *Grafik_Pen_Table2(void);
const int *Grafik_Pen_Roles2(void);

// Fills the pen table (pens 0 to 28; 21 to 28 undefined) and the pen roles.
void Grafik_Init_Pens(void);
// 0 and the components of a defined pen 0..29; 1 and zeros otherwise.
int Grafik_Pen_Colour(int pen, int *red, int *green, int *blue);
// The pen's colour becomes the drawing colour; an undefined pen changes nothing.
void Grafik_Select_Pen(int pen);
void Grafik_Set_Current_Pens(int a, int b);
// The second table, all 30 pens defined, with its own roles.
void Grafik_Init_Pens2(void);
void Grafik_Select_Pen2(int pen);

// A line in its own group, in the pen's colour and the line weight; nothing for a negative pen or
// weight.
void Grafik_Line_Pen(double x1, double y1, double x2, double y2, int pen, int weight);
// A circle of radius r: filled in the fill pen and pattern (fill pen not negative), outlined with
// the weight in the outline pen (weight not negative), else in the colour in force.
void Grafik_Circle_Pens(double xc, double yc, double r, int fill_pen, int pattern, int weight,
                        int outline_pen);
// A regular n-gon (1..64 corners) of radius R, or a ring between R and r, filled and outlined.
void Grafik_Ring(double xc, double yc, double outer_radius, double inner_radius, int n,
                 int fill_pen, int pattern, int outline, int outline_pen);
// A bar from (x1, y1) to (x2, y2): a filled band of its width, or a line when the width is below
// 0.01 or the mode is not 0.
void Grafik_Bar_Band(double x1, double y1, double x2, double y2, double width, int mode);
// A bar bent along an arc (angles in degrees, in steps of 11.25 degrees).
void Grafik_Bar_Arc(double xc, double yc, double r, double start, double sweep, int fill_pen,
                    int pattern, int bar_pen, double width, int mode);
// The label of a bar group, "4ø12/15": count, diameter in cm, spacing in cm (none at most 0.01).
void Grafik_Bar_Label(double x, double y, int count, double diameter_cm, double spacing_cm);
