// Line, segment and polyline intersections of the plane-geometry toolbox.
// All routines share one slope-form meeting point with fixed tolerances (a line is vertical, two
// lines parallel, when the difference lies within 1e-5). Point lists are open (edges (0,1) ...
// (n-2,n-1)) or closed (plus the edge (n-1,0)); edges are visited in order and results follow it.
// Managed result arrays: *ox, *oy may be null or hold an earlier block from the memory layer; they
// are resized with Mem_Realloc, finally cut to the number of points, or released and set to null
// when none was found. The caller releases them with Mem_Free.
#pragma once

// 0: the lines through P1P2 and P3P4 meet, point written; 1: parallel, point (0, 0).
int Intersect_Lines(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                    double y4, double *ox, double *oy);
// 1 when the meeting point lies on both segments (5e-6 tolerance); the point is written whenever
// the lines meet; parallel: 0 and (0, 0).
int Intersect_Segments(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                       double y4, double *ox, double *oy);
// As Intersect_Segments for the ray from P1 through P2 against the segment P3P4.
int Intersect_Ray_Segment(double x1, double y1, double x2, double y2, double x3, double y3,
                          double x4, double y4, double *ox, double *oy);
// The unbounded line (lx, ly) against the segment (sx, sy): 1 meets the segment (5e-9), 0 meets
// the line outside it or is parallel beside it, 2 parallel with the segment on the line; a
// parallel case writes (0, 0).
int Intersect_Line_Segment(double *ox, double *oy, const double lx[2], const double ly[2],
                           const double sx[2], const double sy[2]);
// Common box of two parallel segments (each reduced to the rising diagonal of its box): 1 and the
// box corners, else 0 (the x values may already be written when only the y ranges miss).
int Overlap_Parallel_Segments(double x1, double y1, double x2, double y2, double x3, double y3,
                              double x4, double y4, double *ox1, double *oy1, double *ox2,
                              double *oy2);

// Crossings of the unbounded line with the edges; a point equal to the one kept before it (5e-7)
// is kept once. Managed arrays; returns the number of points.
int Intersect_Polygon_Line(int n, const double x[], const double y[], int closed,
                           const double lx[2], const double ly[2], double **ox, double **oy);
// Crossings of the segment with the edges, every one kept (a cut through a vertex twice, except
// the closing pair of a closed list). Managed arrays; returns the number of points.
int Intersect_Polygon_Segment(int n, const double x[], const double y[], int closed, double sx1,
                              double sy1, double sx2, double sy2, double **ox, double **oy);
// Crossings between the edges of the two point lists, edge by edge of the first list. The arrays
// grow as needed; returns the number of points.
int Intersect_Polylines(int na, const double xa[], const double ya[], int closed_a, int nb,
                        const double xb[], const double yb[], int closed_b, double **ox,
                        double **oy);

// Capacity of the caller arrays of the bounded collections.
constexpr int INTERSECT_MAX_POINTS = 10;
// The bounded forms write into caller arrays of INTERSECT_MAX_POINTS points and never beyond.
// They return the number of points stored, or -1 when the figures cross more often than the
// arrays hold: the first INTERSECT_MAX_POINTS crossings are then stored, the rest is lost.
int Intersect_Polygon_Line_Max(int n, const double x[], const double y[], int closed,
                               const double lx[2], const double ly[2], double ox[], double oy[]);
int Intersect_Polygon_Segment_Max(int n, const double x[], const double y[], int closed,
                                  double sx1, double sy1, double sx2, double sy2, double ox[],
                                  double oy[]);
