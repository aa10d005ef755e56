// Section values of a plane polygon: area, perimeter, centroid, first and second moments and the
// equivalent rectangle of its principal axes, as closed-form shoelace sums over the edges.
// Moments are taken about the coordinate origin and keep the sign of the orientation (a clockwise
// polygon gives the negated values); only the area and the equivalent rectangle are unsigned.
#pragma once

#include "printlist/geometry/plane.h"

// Centroid into *xs, *ys. Returns 0; for a polygon without area (no points, one or two points,
// all points on one line) the centroid is the mean of its points ((0, 0) without points) and the
// result is 1.
int Polygon_Centroid(int n, const double x[], const double y[], double *xs, double *ys);
PlanePoint Polygon_Centroid_Point(int n, const double x[], const double y[]);
double Polygon_Area(int n, const double x[], const double y[]);       // |1/2 sum c_i|
double Polygon_Perimeter(int n, const double x[], const double y[]);  // closing edge included
double Polygon_Moment_Sx(int n, const double x[], const double y[]);  // integral y dA
double Polygon_Moment_Sy(int n, const double x[], const double y[]);  // integral x dA
double Polygon_Moment_Ix(int n, const double x[], const double y[]);  // integral y^2 dA
double Polygon_Moment_Iy(int n, const double x[], const double y[]);  // integral x^2 dA
double Polygon_Moment_Ixy(int n, const double x[], const double y[]); // integral xy dA
// Shifts the points in place to the centroid and gives the principal-axis angle (radians, in
// [-pi/4, pi/4]) and the sides a, b of the rectangle with the polygon's area and the ratio of its
// principal second moments. Returns 0; a polygon without area gives a = b = angle = 0 and 1.
int Polygon_Equivalent_Rectangle(int n, double x[], double y[], double *a, double *b,
                                 double *angle);
