// Dimension lines of the print-list drawings: a line parallel to the measured distance with
// extension lines and end marks, and the measured value along it, as whole units with a raised
// "5" for a half unit, as metres with two decimals, or with the tenths digit raised. Drawn
// through the graphic primitives, so they reach the plot file too. The text size e is a paper
// length in cm.
#pragma once

// Style flags.
enum {
    DIM_NO_FIRST = 0x1,    // no extension line and end mark at the first point
    DIM_NO_SECOND = 0x2,   // none at the second point
    DIM_DOTS = 0x8,        // round dots instead of oblique ticks
    DIM_KEEP_UNIT = 0x10,  // whole units also from 100 on; metres also below 1 m
};

void Grafik_Set_Dimension_Style(int flags);
// Staggering of numbers that do not fit between the ends (on at start).
void Grafik_Dimension_Switch_Off(void);
void Grafik_Dimension_Switch_On(void);

// The length divided by the divisor as the number; nothing and 0 when |divisor| < 0.00001.
// Placement -2 / 2: beyond the first / second point when the number does not fit, else centred;
// -1 / 1: always beyond that point; 0: centred.
double Grafik_Dimension(double x1, double y1, double x2, double y2, double e, double divisor,
                        int placement);
double Grafik_Dimension_Unit(int placement, double x1, double y1, double x2, double y2, double e,
                             double divisor);
// World lengths in metres: below 1 m in cm.
double Grafik_Dimension_Metric(double x1, double y1, double x2, double y2, double e);
double Grafik_Dimension_Tenths(double x1, double y1, double x2, double y2, double e,
                               int placement);
// Both points moved by the distance to the left of the direction from the first to the second.
double Grafik_Dimension_Tenths_Offset(double x1, double y1, double x2, double y2, double distance,
                                      double e, int placement);
// Metric dimensions between neighbours of the n points projected onto the line.
void Grafik_Dimension_Chain(int n, const double x[], const double y[], double x1, double y1,
                            double x2, double y2, double e);
// One dimension: side -1 puts the number beyond the first point, +1 beyond the second, 0 between
// them. Returns 2.0 or 3.2 when a number that did not fit was staggered, else 0.
double Grafik_Dimension_Core(double x1, double y1, double x2, double y2, double e,
                             const char *number, const char *raised, double number_width,
                             int side);
