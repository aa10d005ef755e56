// Circle intersections and lens areas of the plane-geometry toolbox: where a circle meets a line,
// a segment, a ray or an open polyline, whether a point lies on it, and the overlap (lens) of two
// circles with its area, width and chord.
#pragma once

// 0 outside, 1 inside, 2 on the circle (5e-6).
int Point_Circle_Relation(double xc, double yc, double r, double x, double y);
// Number of points 0, 1 (tangent: both slots hold it) or 2 (the first one met going from the
// line's first towards its second point); the outputs stay untouched for 0.
int Intersect_Circle_Line(double xc, double yc, double r, const double lx[2], const double ly[2],
                          double ox[2], double oy[2]);
// The crossings of the circle with the segment (a tangent counts none); outputs set to 0 first.
// With with_ends 0 a crossing at an end point of the segment is left out.
int Intersect_Circle_Segment(double xc, double yc, double r, const double sx[2],
                             const double sy[2], int with_ends, double ox[2], double oy[2]);
int Intersect_Circle_Segment_Ends(double xc, double yc, double r, const double sx[2],
                                  const double sy[2], double ox[2], double oy[2]);
// Points on the ray from (sx[0], sy[0]) through (sx[1], sy[1]).
int Intersect_Circle_Ray(double xc, double yc, double r, const double sx[2], const double sy[2],
                         double ox[2], double oy[2]);
// Crossings over the edges of the open point list (the closing edge is never tested; the closed
// flag is accepted for the family's common argument list and ignored). Managed arrays as the
// collections of intersections.h; returns the number of points.
int Intersect_Circle_Polyline(int n, const double x[], const double y[], int closed, double xc,
                              double yc, double r, double **ox, double **oy);
// The same into caller arrays of INTERSECT_MAX_POINTS (10) points, never beyond: the number of
// points stored, or -1 when there are more crossings than that (the first 10 are stored).
int Intersect_Circle_Polyline_Max(int n, const double x[], const double y[], int closed,
                                  double xc, double yc, double r, double ox[], double oy[]);
// Lens of two circles of radii r1, r2 whose centres lie d apart: 1 when they overlap or touch
// (r1 + r2 - d >= 0), else 0; area, width and chord set to 0 first. A circle of radius 0 or less
// has no area and forms no lens (0).
int Circle_Lens(double r1, double r2, double d, double *area, double *width, double *chord);
double Circle_Lens_Area(double r1, double r2, double d);
