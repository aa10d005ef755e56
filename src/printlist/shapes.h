// Drawing shapes of the print-list drawings, built on the graphic primitives (grafik.h) and
// writing the matching plot entities: arcs, filled circles and rings, a filled sector, oblongs, a
// rectangle with a rectangular hole, a polygon with polygonal and circular holes, a band along a
// segment, centred rectangles, an arrow, and boxes and circles with a centred label. Coordinates
// are world coordinates, angles degrees, diameters world lengths.
#pragma once

// Arc as chords (steps of pi/32, pi/16 for sweeps over 180 degrees), in a plot group.
void Grafik_Arc(double xc, double yc, double diameter, double start, double sweep);
// The same arc in the print list only (the plot file gets an empty group).
void Grafik_Arc_Unplotted(double xc, double yc, double diameter, double start, double sweep);
// Line from (x0 + dx1, y0 + dy1) to (x0 + dx2, y0 + dy2), print list only.
void Grafik_Line_Offset(double dx1, double dy1, double dx2, double dy2, double x0, double y0);
// Filled 32-gon; in the plot file an area of two half circles.
void Grafik_Fill_Circle(double xc, double yc, double diameter);
// The same, round on paper when the two scales differ.
void Grafik_Fill_Round_Circle(double xc, double yc, double diameter);
void Grafik_Fill_Ring(double xc, double yc, double outer_diameter, double inner_diameter);
void Grafik_Fill_Sector(double xc, double yc, double diameter, double start, double sweep);
void Grafik_Oblong(double xc, double yc, double width, double height);
void Grafik_Fill_Oblong(double xc, double yc, double width, double height);
// Filled rectangle with a rectangular hole (the hole only when it lies strictly inside).
void Grafik_Fill_Frame(double ox1, double oy1, double ox2, double oy2, double ix1, double iy1,
                       double ix2, double iy2);
// Filled polygon with polygonal holes (their points one after the other in hx, hy, their counts
// in points_per_hole) and circular holes given by centre and area.
void Grafik_Polygon_With_Holes(int n, const double x[], const double y[], int hole_count,
                               const int points_per_hole[], const double hx[], const double hy[],
                               int circle_count, const double cx[], const double cy[],
                               const double circle_areas[]);
// Band of the given width along the segment (filled while patterns are on), outlined on request.
void Grafik_Band(double x1, double y1, double x2, double y2, double width, int outline);
void Grafik_Centred_Rectangle(double xc, double yc, double width, double height);
void Grafik_Fill_Centred_Rectangle(double xc, double yc, double width, double height);
// Arrow whose head points at the tip, in a group.
void Grafik_Arrow(double tip_x, double tip_y, double tail_x, double tail_y, double head_length,
                  double head_width);
// Labels in a blank box or circle; height / divisor is the text height in world units.
void Grafik_Text_Box(const char *text, double x, double y, double height, double divisor);
void Grafik_Text_Box_Heavy(double x, double y, double height, double divisor, const char *text);
// height in paper cm.
void Grafik_Label_Box(double x, double y, double height, const char *text);
void Grafik_Number_Box(double x, double y, double height, int number);
void Grafik_Label_Circle(double x, double y, double height, double divisor, const char *text);
void Grafik_Number_Circle(double x, double y, double height, double divisor, int number);
