// Outlines derived from a polygon or polyline: the part left of a directed line, scaling about
// the centroid, growing away from it, corners moved along their bisectors, and parallel offsets.
#pragma once

// The outline of the polygon's part left of the line (lx[0], ly[0]) -> (lx[1], ly[1]) into *ox,
// *oy (blocks of the memory layer of 2n points, owned by the caller) with *count points. Returns
// 1 when the line crosses an edge, else 0 (all vertices when the polygon lies left, none when it
// lies right). A vertex within 5e-5 of the line comes back as the crossing of both its edges.
int Clip_Polygon_Left_Of_Line(int n, const double x[], const double y[], const double lx[2],
                              const double ly[2], int *count, double **ox, double **oy);
// In place: p = (p - c) f + c with c the centroid. Returns 0.
int Scale_Polygon_About_Centroid(int n, double x[], double y[], double f);
// In place: each point moves by dx away from the centroid in x and by dy in y (points within
// 5e-5 of the centroid's x or y keep that coordinate). Returns 0.
int Grow_Polygon_From_Centroid(int n, double x[], double y[], double dx, double dy);
// In place: each corner moves by d along its bisector, to the outside. Returns 0.
int Offset_Polygon_Vertices(int n, double x[], double y[], double d);
// Most points of a parallel offset.
constexpr int OFFSET_POLYLINE_MAX_POINTS = 99;
// In place: the parallel offset by d to the left (inwards for a counter-clockwise polygon).
// n > 0 a closed polygon of n points, n < 0 an open polyline of -n points. Returns 0, or -1 with
// the points unchanged when there is no edge (n of -1, 0, 1) or more than 99 points.
int Offset_Polyline(double x[], double y[], int n, double d);
