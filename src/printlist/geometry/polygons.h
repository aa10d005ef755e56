// Polygon orientation, containment, overlap and clean-up of the plane-geometry toolbox.
// A polygon is n points in two parallel arrays; the closing edge from point n-1 to point 0 is
// implicit. Counter-clockwise order (positive signed area) is the positive orientation.
#pragma once

// In place: reverses the point order when the signed area is negative and flag bit 0 is set, or
// positive and bit 0 is clear; zero area or n < 1: unchanged.
void Orient_Polygon(int n, double x[], double y[], int flag);
void Make_Polygon_CCW(int n, double x[], double y[]);
void Make_Polygon_CW(int n, double x[], double y[]);
// xo = x, yo = c - y (mirrored at y = c/2), then made counter-clockwise.
void Mirror_Polygon_Y(int n, const double x[], const double y[], double c, double xo[],
                      double yo[]);
// -1 for null arrays or n < 1; 0 outside (also for n of 1 or 2); 1 inside; 2 on the boundary
// (1e-5). Either orientation.
int Point_In_Polygon_Ray(int n, const double x[], const double y[], double px, double py);
// Length of the boundary of polygon A that lies in polygon B (points on B's boundary count as
// inside).
double Polygon_Boundary_Inside_Length(int n, const double ax[], const double ay[], int m,
                                      const double bx[], const double by[]);
// Common area of A and B estimated on a sampling grid of at most 100 x 200 cells, and the extent
// of the common samples (-2e100 each without one). 1 when the area is above 0, else 0.
int Polygon_Overlap_Sampled(int n, const double ax[], const double ay[], int m, const double bx[],
                            const double by[], double *area, double *width, double *height);
double Polygon_Overlap_Area(int n, const double ax[], const double ay[], int m, const double bx[],
                            const double by[]);
// In place: drops the corners that turn right (reflex corners of a counter-clockwise polygon);
// returns the new count (0 with the arrays unchanged when none remains).
int Drop_Reflex_Vertices(int n, double x[], double y[]);
// In place: drops every point equal (5e-6) to its successor, the last compared with the first;
// returns the new count (0 with the arrays unchanged when all points are equal).
int Drop_Duplicate_Points(int n, double x[], double y[]);
// Number of crossings between the edges of the polyline (closed 0) or polygon (closed non-zero).
int Count_Self_Crossings(int n, const double x[], const double y[], int closed);
