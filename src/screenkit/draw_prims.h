// Screen drawing primitives for engineering sketches: polygon circles and rings, filled rectangles,
// labels, force and moment arrows, arrowheads, rounded corners, lines with round end marks and
// circular segments, drawn with the host's pixel graphics in screen pixels (y grows downwards).
//
// Arrow angles are radians, counter-clockwise on the screen (a point at angle a lies at
// x + cos a, y - sin a); the circle segment takes degrees. A fill colour below 0 means no fill, a
// line width or line colour below 0 no outline. Each routine keeps the current drawing colour,
// except the arrows and Draw_Dot_Line, which leave the colour they set.
#pragma once

// sign(x) * truncate(|x| + 5/9), 0 counting as positive.
int Round_To_Pixel(double x);
// 0, 1 or -1 when x lies within 0.001 of it, else x: horizontal and vertical arrows come out exact.
double Snap_Unit_Value(double x);

// Most corners of a polygon circle or ring (more draw nothing).
constexpr int DRAW_CIRCLE_MAX_CORNERS = 64;
// Most points of a circle segment: 360 degrees in steps of 11.25 degrees, both ends.
constexpr int DRAW_SEGMENT_MAX_POINTS = 33;

void Draw_Filled_Circle(int x, int y, double radius, int corners, int fill, int line_width, int line_colour);
void Draw_Ring(int x, int y, double outer, double inner, int corners, int fill, int line_width,
               int line_colour);
void Fill_Rect_Polygon(int x1, int y1, int x2, int y2, int colour);
// size 1: small font (5 px a character), 2: large (8 px), else normal (6.5 px); align 1 ends the
// text at x.
void Draw_Sized_Text(int x, int y, const char *text, int align, int colour, int size);
void Draw_Moment_Arrow(int x, int y, int diameter, int direction, const char *text, double angle);
void Draw_Force_Arrow(int x, int y, int length, int direction, const char *text, double angle);
void Draw_Arrow_From_Point(int x, int y, int length, const char *text, double angle);
void Draw_Arrowhead(int x, int y, double angle);
// quadrant 0..3: the corner piece whose round side faces away from the corner.
void Draw_Corner_Fillet(int x, int y, double radius, int quadrant, int fill, int line_width);
// label mode 0: centred above the line's middle; 1: right of the start at the middle's height;
// 2: beside the middle; other: none.
void Draw_Dot_Line(int x1, int y1, int x2, int y2, const char *label, int mode);
// Extent below 0.001 draws nothing; an extent above 360 degrees is drawn as the full circle.
void Draw_Circle_Segment(int x, int y, double radius, double start, double extent, int fill,
                         int line_width, int line_colour);

// ---- The geometry the routines draw, for their callers and tests ------------------------------

// Corner points of Draw_Filled_Circle (n <= 64); answers n, or 0 when nothing is drawn.
int Circle_Polygon_Points(int x, int y, double radius, int corners, int *px, int *py);
// Points of Draw_Circle_Segment into arrays of DRAW_SEGMENT_MAX_POINTS; answers the count.
int Circle_Segment_Points(int x, int y, double radius, double start, double extent, int *px, int *py);
// Tip and base corners of the arrowhead with its tip at (x, y) whose shaft runs along the axis
// (c, -s) from the tip (c, s: the snapped cosine and sine).
void Arrowhead_Corners(int x, int y, double c, double s, int *px, int *py);
