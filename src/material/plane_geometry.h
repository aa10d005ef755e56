// Plane geometry toolbox: points against polygons, interpolation on segments and between two lines,
// rounding to a step, the scale of a drawing, polygon area and centroid, offsetting, intersections
// of lines, segments, circles and polygons, distances, the Simpson rule and a quadratic's roots.
//
// Points are (x, y) in any consistent unit (the program uses cm). A polygon is n points in two
// parallel arrays, once around, without repeating the first point; the closing edge is implied.
// Its signed area S = Σ (x_prev·y_i − y_prev·x_i)/2 is positive counter-clockwise.
// Every function is stateless; the tolerances stated per function are part of its contract.
//
// The drawings' geometry (printlist/geometry/) answers some of the same questions with other
// tolerances: its containment test reports the boundary apart and treats 1e-5 as zero, its line
// meeting point works in slope form. Where the results agree (area, perimeter and centroid of a
// polygon) this toolbox uses those sums; where the tolerances differ, each caller keeps the one
// its results were checked with.
#pragma once

// 1 inside or on the boundary (within 0.01), 0 outside or n < 1.
int Point_In_Polygon(int n, const double x[], const double y[], double px, double py);
// The same with the caller's tolerance; a point on the boundary counts only when tol > -1e-6.
int Point_In_Polygon_Tol(int n, const double x[], const double y[], double px, double py, double tol);

// Linear interpolation on the segment (x1, y1)-(x2, y2) at x into *y. 1 when x lies in the range
// (with a slack of 0.0001·|y|), else 0; 0 with *y = 0 for a vertical segment away from x.
int Interpolate_In_Range(double x1, double y1, double x2, double y2, double x, double *y);
int Interpolate_Linear(double x1, double y1, double x2, double y2, double x, double *y);
// Between two segments A and B that belong to the parameters t1 and t2: mode 1 reads *x and
// writes the y at parameter t; any other mode reads *y and writes the x. 1 when all three
// interpolations lie in range.
int Interpolate_Between_Lines(double t1, double xa1, double xa2, double ya1, double ya2, double t2,
                              double xb1, double xb2, double yb1, double yb2, double t, double *y,
                              double *x, int mode);

// -1, 0 or 1 with a dead band of 1e-6.
int Sign_With_Tolerance(double x);
// x rounded to a multiple of step (step 0 counts as 1), magnitude + 5/9 truncated, sign kept.
double Round_To_Step(double x, double step);
double Square(double x);
double Cube(double x);
double Point_Distance(double x1, double y1, double x2, double y2);
void Swap_Doubles(double *a, double *b);

// Paper units per world unit for a drawing that needs need_x × need_y (world units) on a paper of
// avail_x × avail_y: the scale 1 : count/100 with count = ⌈need/avail·100⌉; fixed 0 rounds count up
// to a standard scale (1, 2, 3, 4, 5, 10, 15, 20, 25, 30, then multiples of 5).
double Drawing_Scale_Factor(double need_x, double need_y, double avail_x, double avail_y, int fixed);

// x² + p·x + q = 0: 0 with both real roots (x1 ≥ x2), 1 without (x1 = x2 = 0). Outputs may be null.
int Quadratic_Roots(double p, double q, double *x1, double *x2);
// Simpson rule over n equidistant values from a to b (n = 1: the value; n = 2: the mean; an even n
// leaves out the last value).
double Simpson_Integral(double a, double b, int n, const double values[]);

// 1 when (x, y) lies on the line through P1 and P2.
int Point_On_Line(double x1, double y1, double x2, double y2, double x, double y, double tol);
// 1 when (x, y) lies strictly inside the segment P1-P2 (more than tol from both ends).
int Point_On_Segment(double x1, double y1, double x2, double y2, double x, double y, double tol);

// Centroid, area and perimeter of a polygon in either orientation; any output may be null.
void Polygon_Area_Centroid(int n, const double x[], const double y[], double *cx, double *cy,
                           double *area, double *perimeter);
// Moves every vertex outward by d (inward for d < 0) along the bisector of its corner, in place.
// 0 done; 1 for a degenerate polygon (no area, all points equal, a corner without direction) or
// when no working memory is left, the arrays then unchanged.
int Polygon_Offset(int n, double x[], double y[], double d);

// Intersection of the lines P1P2 and P3P4: 0 found, 1 parallel (x = y = 0).
int Line_Intersection(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                      double y4, double *x, double *y);
// Intersection of the segments P1P2 and P3P4: 0 on both segments, -1 outside one of them
// (x = y = 0), 1 parallel or degenerate.
int Segment_Intersection(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                         double y4, double *x, double *y);
double Point_Segment_Distance(double x1, double y1, double x2, double y2, double px, double py);
// Intersection of two circles: which 0 the point right of the direction P1→P2, else the left one.
// 0 found (one point for touching circles), 1 none. Outputs may be null.
int Circle_Circle_Intersection(double x1, double y1, double r1, double x2, double y2, double r2,
                               int which, double *x, double *y);
// Common part of two polygons (convex, or with one connected overlap), at most max points into
// x[], y[] and its count into *n; both arrays must hold max entries. Without working memory the
// outputs stay untouched.
void Polygon_Intersection(const double xa[], const double ya[], int na, const double xb[],
                          const double yb[], int nb, double x[], double y[], int *n, int max);
// 1 when the segments cross properly (not at an end point, not collinear).
int Segments_Cross(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                   double y4);
