// Sketches in the input sheets, drawn in world coordinates of the structure: one transform
// (origin in pixels, rotation, pixels per world unit) turns them into items of the widget kit's
// current view area: lines in the kit's text colour, fills in its fill colour, a filled polygon
// through the kit's polygon buffer, and a dimension line with end ticks.
#pragma once

void Set_Widget_Transform(double x0, double y0, double angle, double scale);
double Get_Widget_Scale(void);
// 1: lines (and rectangles, circles, arcs, polylines) are added; any other value suppresses them.
// Fills and dimension lines are always added.
void Set_Widget_Line_Mode(int mode);
void World_To_Pixel(double *x, double *y);
void Pixel_To_World(double *x, double *y);
double Pixel_Distance(double x1, double y1, double x2, double y2);

void World_Line(double x1, double y1, double x2, double y2);
void World_Rectangle(double x1, double y1, double x2, double y2);
void World_Filled_Rectangle(double x1, double y1, double x2, double y2);
void World_Circle(double xc, double yc, double r);
// Angles in radians; points every 5 degrees from a1 while below a2 (at most a full turn).
void World_Arc(double xc, double yc, double r, double a1, double a2);
void World_Polyline(int n, double *xs, double *ys);
// A disc of stacked filled rectangles.
void World_Filled_Circle(double xc, double yc, double r);
void World_Filled_Polygon(int n, double *xs, double *ys);
// Measuring line 5 pixels beyond both points, ticks across it from 5 pixels on one side to length
// pixels on the other. Mode 0: y1, y2 are pixels; 1: x1, x2 are pixels; 3: both points are pixel
// points; any other mode: world coordinates.
void World_Dimension_Line(int mode, double x1, double y1, double x2, double y2, double length);

// Test support: transform and line mode as at program start.
void World_Drawing_Reset_For_Tests(void);
